/*
 * Builds three cards for importing an archive: the summary of a checked package, the choice for
 * items that already exist, and the sections to restore. The summary is built once from its
 * preview. The other two are set from outside, through showMode() and showSections(), and report
 * changes through modeChosen and sectionToggled without storing a choice beyond their buttons.
 * Each card fills a content column first and then wraps it with inCard().
 */
#include "features/archive/archive_import_cards.h"

#include "domain/schema/date_field_language.h"
#include "features/archive/archive_import_outcome.h"
#include "features/archive/archive_import_texts.h"
#include "features/archive/widgets/archive_info_pill.h"
#include "features/settings/settings_page_parts.h"
#include "ui/cards/content_card.h"
#include "ui/texts/app_texts.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sk {
namespace {

QWidget* inCard(QWidget* content, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content, QMargins(16, 14, 16, 14)));
    return holder;
}

// No margins here, as inCard() already sets 16 and 14 around the content.
QVBoxLayout* importCardColumn(QWidget* content) {
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}

// A null colour leaves the labels in their default one, which is how warnings are shown. The
// pointer is read only during the call, so it may point at a local value.
void addProblems(QVBoxLayout& column, const QString& heading, const QStringList& lines, const QColor* colour,
                 QWidget* parent) {
    if (lines.isEmpty()) return;
    auto* title = new QLabel(heading, parent);
    title->setFont(sizedFont(title->font(), 13, QFont::DemiBold));
    if (colour) setTextColour(*title, *colour);
    column.addWidget(title);
    for (const QString& line : lines) {
        auto* text = settingsCardText(12, false, parent);
        text->setText(QStringLiteral("• ") + line);
        if (colour) setTextColour(*text, *colour);
        column.addWidget(text);
    }
}

QLabel* subtitleUnder(const QString& text, QWidget* parent) {
    auto* label = settingsCardText(12, true, parent);
    label->setText(text);
    label->setContentsMargins(26, 0, 0, 4);
    return label;
}

}  // namespace

QString formatExportedTime(const Timestamp& exportedAt) {
    // Qt's own locale data words this pattern as ICU's does in the app's two languages (the
    // Malay meridiem read as AM or PM alike), so a page that shows one date does not page in
    // ICU's formatting code and data, some 3 MB that a restore started here would carry.
    const QString locale = AppTexts::localeName();
    // With AP in the pattern, h counts in 12 hours: 15:04 local time gives 3:04 and 00:30 gives
    // 12:30, each with its marker.
    const QString text = QLocale(locale).toString(exportedAt.toLocal().toDateTime(),
                                                  QStringLiteral("MMM d, yyyy h:mm AP"));
    return normalizeMeridiemForLocale(text, locale);
}

ArchivePreviewCard::ArchivePreviewCard(const ArchiveImportPreview& preview, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ArchivePreviewCard"));
    const ColorScheme& scheme = installedColorScheme();
    auto* content = new QWidget;
    QVBoxLayout* column = importCardColumn(content);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    // Only errors turn the icon; a package with three warnings and no error still gets the check.
    const bool valid = preview.errors.isEmpty();
    auto* icon = new QLabel(content);
    icon->setPixmap(materialIcon(valid ? u"check_circle" : u"error", valid ? scheme.primary : scheme.error)
                        .pixmap(22, 22));
    icon->setFixedSize(22, 22);
    heading->addWidget(icon);
    auto* label = new QLabel(ArchiveImportTexts::packageLabel(preview.expectedKind), content);
    label->setObjectName(QStringLiteral("ArchivePreviewKind"));
    label->setFont(sizedFont(label->font(), 16, QFont::DemiBold));
    heading->addWidget(label, 1);
    column->addLayout(heading);
    // The export time is optional. Without it exported_ stays null and exportedLine() gives an
    // empty text.
    if (preview.exportedAt) {
        exported_ = settingsCardText(13, true, content);
        exported_->setText(ArchiveImportTexts::exported(formatExportedTime(*preview.exportedAt)));
        column->addWidget(exported_);
    }
    // Skipped when there are no counts, since an empty widget would still take the column's
    // spacing of 8.
    if (!preview.entityCounts.empty()) {
        auto* pills = new QWidget(content);
        auto* flow = new FlowLayout(pills, 8, 8);
        for (const auto& [key, count] : preview.entityCounts)
            flow->addWidget(new ArchiveInfoPill(humanizeKey(key), QString::number(count), pills));
        column->addWidget(pills);
    }
    addProblems(*column, ArchiveImportTexts::warnings(), preview.warnings, nullptr, content);
    addProblems(*column, ArchiveImportTexts::errors(), preview.errors, &scheme.error, content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inCard(content, this));
}

QString ArchivePreviewCard::exportedLine() const { return exported_ ? exported_->text() : QString(); }

ArchiveExistingItemsCard::ArchiveExistingItemsCard(QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("ArchiveExistingItemsCard"));
    auto* content = new QWidget;
    QVBoxLayout* column = importCardColumn(content);
    auto* title = settingsCardHeading(content);
    title->setText(ArchiveImportTexts::existingItems());
    column->addWidget(title);
    auto* hint = settingsCardText(13, true, content);
    hint->setText(ArchiveImportTexts::existingItemsHint());
    column->addWidget(hint);
    // The order here is the order on screen and, through the size of buttons_, gives the group ids
    // 0 for skip, 1 for replace and 2 for duplicate.
    const std::pair<ArchiveDuplicateMode, std::pair<QString, QString>> modes[] = {
        {ArchiveDuplicateMode::skip, {ArchiveImportTexts::skipTitle(), ArchiveImportTexts::skipSubtitle()}},
        {ArchiveDuplicateMode::replace,
         {ArchiveImportTexts::replaceTitle(), ArchiveImportTexts::replaceSubtitle()}},
        {ArchiveDuplicateMode::duplicate,
         {ArchiveImportTexts::duplicateTitle(), ArchiveImportTexts::duplicateSubtitle()}}};
    for (const auto& [mode, texts] : modes) {
        auto* button = new QRadioButton(texts.first, content);
        // The id is the number of buttons stored so far, so this has to come before the button
        // goes into the map.
        group_->addButton(button, static_cast<int>(buttons_.size()));
        buttons_[mode] = button;
        column->addWidget(button);
        column->addWidget(subtitleUnder(texts.second, content));
        // Moving from one button to another toggles both, the old one off and the new one on; the
        // test on checked lets a single modeChosen out per change. A change made by showMode()
        // emits it as well.
        connect(button, &QRadioButton::toggled, this, [this, mode](bool checked) {
            if (checked) Q_EMIT modeChosen(mode);
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inCard(content, this));
}

void ArchiveExistingItemsCard::showMode(ArchiveDuplicateMode mode) {
    // at() throws for a mode that has no button, so a new mode needs an entry in the constructor's
    // table first.
    QRadioButton* button = buttons_.at(mode);
    if (!button->isChecked()) button->setChecked(true);
}

ArchiveSectionsCard::ArchiveSectionsCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ArchiveSectionsCard"));
    auto* content = new QWidget;
    QVBoxLayout* column = importCardColumn(content);
    auto* title = settingsCardHeading(content);
    title->setText(ArchiveImportTexts::restoreSections());
    column->addWidget(title);
    auto* hint = settingsCardText(13, true, content);
    hint->setText(ArchiveImportTexts::restoreSectionsHint());
    column->addWidget(hint);
    // The rows get a layout of their own so that showSections() can replace them while the title
    // and hint stay. It is empty until the first call.
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(4);
    column->addLayout(rowsLayout_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inCard(content, this));
}

void ArchiveSectionsCard::showSections(const std::vector<ArchivePackageKind>& available,
                                       const std::set<ArchivePackageKind>& selected) {
    // The comparison covers order too: forms, classes after classes, forms counts as a change and
    // builds new rows.
    if (available != shown_) {
        // Deleting a box also takes it out of the layout. Pointers got from rows() earlier are
        // dangling after this.
        for (auto& [kind, row] : rows_) delete row;
        rows_.clear();
        shown_ = available;
        for (const ArchivePackageKind kind : available) {
            auto* row = new QCheckBox(ArchiveImportTexts::packageLabel(kind));
            rowsLayout_->addWidget(row);
            rows_.emplace_back(kind, row);
            connect(row, &QCheckBox::toggled, this,
                    [this, kind](bool checked) { Q_EMIT sectionToggled(kind, checked); });
        }
    }
    for (auto& [kind, row] : rows_) {
        const bool ticked = selected.contains(kind);
        if (row->isChecked() != ticked) {
            // Without the blocker, setting a tick from outside would come back as sectionToggled,
            // as if the user had clicked.
            const QSignalBlocker quiet(row);
            row->setChecked(ticked);
        }
    }
}

std::vector<QCheckBox*> ArchiveSectionsCard::rows() const {
    std::vector<QCheckBox*> boxes;
    for (const auto& [kind, row] : rows_) boxes.push_back(row);
    return boxes;
}

}  // namespace sk
