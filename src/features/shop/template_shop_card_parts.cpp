/*
 * Supplies the pieces that the shop card and the preview sheet share, so that both describe an
 * entry in the same way. One predicate decides whether an entry is a bundle, and the summary text
 * and the chip row both follow it. The widgets are filled at construction from the entry and the
 * counts passed in, and keep no link to them afterwards.
 */
#include "features/shop/template_shop_card_parts.h"

#include "features/shop/shop_chip_label.h"
#include "features/shop/template_shop_texts.h"
#include "ui/colour/scheme_colors.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

// The value is read as alpha, red, green, blue, so the leading FF makes the colour opaque. Both
// colours are fixed and do not follow the theme.
const QColor kInstalledBackground = QColor::fromRgba(0xFFC8E6C9);
const QColor kInstalledForeground = QColor::fromRgba(0xFF1B5E20);

QWidget* plainChips(const QStringList& labels, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* flow = new FlowLayout(row, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    // Only the label is given, so the other options keep their defaults: not highlighted, no icon,
    // and invalid colours that leave the choice to the chip.
    for (const QString& label : labels) flow->addWidget(new ShopChipLabel({label}, row));
    return row;
}

QLabel* smallLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(sizedFont(label->font(), 12, QFont::DemiBold));
    return label;
}

}  // namespace

// Either condition is enough: one form with one group is a bundle, one form without groups is not.
bool entryHasBundleContents(const TemplateCatalogEntry& entry) {
    return entry.templateCount > 1 || !entry.bundledGroupNames.isEmpty();
}

// With 3 forms and no groups the text stops after the forms; the bullet and the group count are
// added only when there are groups. An entry that is no bundle gets its field count instead.
QString bundleSummaryText(const TemplateCatalogEntry& entry) {
    if (!entryHasBundleContents(entry)) return TemplateShopScreenTexts::fieldsIncluded(entry.fieldCount);
    QString text = TemplateShopScreenTexts::formsBundled(entry.templateCount);
    if (!entry.bundledGroupNames.isEmpty())
        text += QStringLiteral(" • ") + TemplateShopScreenTexts::groupsIncluded(entry.bundledGroupNames.size());
    return text;
}

// The order is fixed: bundle, installed, then tags in the entry's order. An entry with none of
// these still returns a row, just an empty one, so callers can add the result without a check.
QWidget* makeShopChipRow(const TemplateCatalogEntry& entry, int installedCount, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* flow = new FlowLayout(row, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    if (entryHasBundleContents(entry))
        flow->addWidget(new ShopChipLabel({TemplateShopScreenTexts::bundle(), true, QStringLiteral("layers")}, row));
    // A count of 0 gives no chip at all.
    if (installedCount > 0)
        flow->addWidget(new ShopChipLabel({TemplateShopScreenTexts::installedChip(installedCount), false,
                                           QStringLiteral("check"), kInstalledBackground, kInstalledForeground},
                                          row));
    for (const QString& tag : entry.tags) flow->addWidget(new ShopChipLabel({tag}, row));
    return row;
}

QWidget* makeShopBulletLine(const QString& text, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 6);
    row->setSpacing(3);
    auto* arrow = new QLabel(line);
    arrow->setPixmap(materialIcon(u"subdirectory_arrow_right", SchemeColors::of(line).onSurfaceVariant).pixmap(15, 15));
    arrow->setAlignment(Qt::AlignTop);
    auto* label = new QLabel(text, line);
    label->setWordWrap(true);
    label->setFont(sizedFont(label->font(), 12, QFont::Normal));
    row->addWidget(arrow, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    return line;
}

TemplateBundleContents::TemplateBundleContents(const TemplateCatalogEntry& entry, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = new QLabel(TemplateShopScreenTexts::bundleContents(), this);
    heading->setFont(sizedFont(heading->font(), 13, QFont::Bold));
    column->addWidget(heading);
    // Tests the list of titles and not templateCount, so the label never stands above an empty row
    // of chips. The groups below follow the same rule.
    if (!entry.bundledFormTitles.isEmpty()) {
        column->addWidget(smallLabel(TemplateShopScreenTexts::forms(), this));
        column->addWidget(plainChips(entry.bundledFormTitles, this));
    }
    if (!entry.bundledGroupNames.isEmpty()) {
        // This gap comes on top of the column's own spacing of 6 px, and is added even when there
        // is no forms section above.
        column->addSpacing(8);
        column->addWidget(smallLabel(TemplateShopScreenTexts::groups(), this));
        column->addWidget(plainChips(entry.bundledGroupNames, this));
    }
}

// The text depends on the count and the icon on the installing flag, independently: a second copy
// being installed shows "Install another copy" with the ring. Both are set once, so a change of
// state needs a new button.
TemplateInstallButton::TemplateInstallButton(int installedCount, bool installing, QWidget* parent)
    : QPushButton(installedCount > 0 ? TemplateShopScreenTexts::installAnotherCopy()
                                     : TemplateShopScreenTexts::installTemplate(),
                  parent) {
    applyButtonRole(*this, ButtonRole::filled);
    const QColor foreground = buttonRoleForeground(ButtonRole::filled);
    setIcon(installing ? progressRingIcon(foreground) : materialIcon(u"download_done", foreground));
    setIconSize({18, 18});
    // A disabled button emits no clicks, so a running install cannot be started again from here.
    setEnabled(!installing);
}

}  // namespace sk
