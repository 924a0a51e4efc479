/*
 * Shows a catalog entry as a form that can be tried out before installing. The constructor derives
 * the template and the sample values first, then builds the form column and the info panel from
 * them. The form reads and writes its values through callbacks on the sheet, so typed input lives
 * in one hash and ends with the sheet. One info panel serves both layouts: it moves between the
 * row beside the form and an overlay on the sheet's panel as the width crosses the limit. The two
 * actions record a choice and then accept the dialog.
 */
#include "features/shop/template_preview_sheet.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"
#include "features/fill/class_selector/class_selector_preview.h"
#include "features/fill/fields_list/fields_list_block.h"
#include "features/fill/statistics/statistics_field_block.h"
#include "features/shop/template_catalog_preview.h"
#include "features/shop/template_shop_card_parts.h"
#include "features/shop/template_shop_texts.h"
#include "state/catalog/template_catalog_entry_filter.h"
#include "ui/colour/template_catalog_entry_color.h"
#include "ui/drawers/form_info_cards.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/fields/body/shared_form_body.h"
#include "ui/tags/compact_code_avatar.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Converts to local time before formatting, unlike shopCardDateText, which formats the time as
// stored. Near midnight the sheet and the card can therefore show different days for the same
// entry.
QString localDate(const Timestamp& time) {
    return formatWithLocaleFallback(time.toLocal(), QStringLiteral("d MMM y"), defaultFormattingLocale());
}

}  // namespace

// The order of the steps matters. The template and values come first because the builders read
// them, and args_ is used throughout because args has been moved from. placeInfoPanel runs last,
// since it needs row_, the "Form Info" button and the info panel to exist.
TemplatePreviewSheet::TemplatePreviewSheet(TemplatePreviewSheetArgs args, const FieldInputEnvironment& environment,
                                           const ClassSelectorRecordsCompilerService& compiler, QWidget* parent,
                                           const AnimationSeams& animation)
    : BottomSheetDialog(parent, kStops), args_(std::move(args)) {
    template_ = catalogPreviewTemplate(args_.entry, catalogPreviewFields(args_.entry));
    // Values are keyed by field id, so if two fields share an id the later one's sample replaces
    // the earlier one's.
    for (const FormField& field : template_.fields) values_.insert(field.id, previewValueForField(field));
    setTitle(TemplateShopScreenTexts::preview());
    row_ = new QWidget;
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(buildContent(environment, compiler, animation), 1);
    buildInfoPanel();
    bodyLayout()->addWidget(row_);
    placeInfoPanel();
}

// Builds the left column from top to bottom and sets formInfo_, body_, timeline_ and install_. The
// environment and the compiler are captured by reference in the builders below, so both must
// outlive the form body.
QWidget* TemplatePreviewSheet::buildContent(const FieldInputEnvironment& environment,
                                            const ClassSelectorRecordsCompilerService& compiler,
                                            const AnimationSeams& animation) {
    const TemplateCatalogEntry& entry = args_.entry;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new CompactCodeAvatar({templateCatalogEntryCode(entry), 36, 2, templateCatalogEntryColor(entry)}),
                      0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(entry.title);
    title->setWordWrap(true);
    title->setFont(sizedFont(title->font(), 22, QFont::ExtraBold));
    titles->addWidget(title);
    auto* description = new QLabel(entry.description);
    description->setWordWrap(true);
    titles->addWidget(description);
    header->addLayout(titles, 1);
    formInfo_ = new QPushButton(materialIcon(u"info_outline", buttonRoleForeground(ButtonRole::tonal)),
                                TemplateShopScreenTexts::formInfo());
    applyButtonRole(*formInfo_, ButtonRole::tonal);
    connect(formInfo_, &QPushButton::clicked, this, &TemplatePreviewSheet::openDrawer);
    header->addWidget(formInfo_, 0, Qt::AlignTop);
    column->addLayout(header);

    column->addWidget(makeShopChipRow(entry, args_.installedCount));
    if (entryHasBundleContents(entry)) column->addWidget(new TemplateBundleContents(entry));

    SharedFormBodyArgs body;
    body.fields = template_.fields;
    body.mode = FieldDisplayMode::fill;
    body.templateId = template_.id;
    // No record entry: an image or file field shows its empty state and stores nothing.
    body.valueForField = [this](const FormField& field) { return values_.value(field.id); };
    // Edits go back into values_, where valueForField finds them again. An id that is not in the
    // hash reads as no value.
    body.onFieldChanged = [this](const FormField& field, const std::optional<Json>& value) { values_[field.id] = value; };
    body.animateEntrance = true;
    body.hostViews.classSelectorBuilder = [&environment, &compiler](const FormField& field, int ordinal) -> QWidget* {
        return new ClassSelectorPreview(field, ordinal, environment, compiler);
    };
    // The block gets the value held at the moment the builder runs, so a list built again after an
    // edit starts from the edited value.
    body.hostViews.fieldsListBuilder = [this, &environment](const FormField& field, int ordinal) -> QWidget* {
        return new FieldsListBlock({field, values_.value(field.id), FieldDisplayMode::fill, std::nullopt, ordinal}, {},
                                   environment);
    };
    body.hostViews.statisticsBuilder = [this](const FormField& field, int ordinal) -> QWidget* {
        StatisticsFieldInputs inputs;
        inputs.templateFields = template_.fields;
        return new StatisticsFieldBlock(field, inputs, ordinal, field.label.value_or(QString()));
    };
    body_ = new SharedFormBody(std::move(body), environment, nullptr, animation);
    column->addWidget(body_);

    auto* buttons = new QWidget;
    auto* flow = new FlowLayout(buttons, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    timeline_ = new QPushButton(materialIcon(u"timeline", buttonRoleForeground(ButtonRole::outlined)),
                                TemplateShopScreenTexts::viewTimeline());
    applyButtonRole(*timeline_, ButtonRole::outlined);
    connect(timeline_, &QPushButton::clicked, this, [this] { closeWith(Choice::timeline); });
    flow->addWidget(timeline_);
    install_ = new TemplateInstallButton(args_.installedCount, args_.installing);
    connect(install_, &QPushButton::clicked, this, [this] { closeWith(Choice::install); });
    flow->addWidget(install_);
    column->addWidget(buttons);
    column->addStretch(1);
    return content;
}

// Creates the panel without a parent. placeInfoPanel takes the missing parent as the sign of a
// first placement, so it must run before the panel is used.
void TemplatePreviewSheet::buildInfoPanel() {
    const TemplateCatalogEntry& entry = args_.entry;
    info_ = new FormInfoDrawerShell;
    info_->setTitle(TemplateShopScreenTexts::formInfo());
    info_->setSubtitle(TemplateShopScreenTexts::formInfoSubtitle());
    QList<FormInfoDetailRowData> rows{
        {TemplateShopScreenTexts::formName(), entry.title},
        {TemplateShopScreenTexts::code(), templateCatalogEntryCode(entry)},
        {TemplateShopScreenTexts::description(), entry.description, true},
        {TemplateShopScreenTexts::version(), QStringLiteral("v") + QString::number(template_.version)},
        {TemplateShopScreenTexts::authorName(), entry.authorName, false, [this] { closeWith(Choice::timeline); },
         QStringLiteral("timeline")},
        {TemplateShopScreenTexts::created(), localDate(entry.createdAt)},
        {TemplateShopScreenTexts::updated(), localDate(entry.publishedAt)},
        {TemplateShopScreenTexts::fields(), TemplateShopScreenTexts::fieldCount(template_.fields.size())}};
    // This follows the bundle rule and not the list of titles, so a package of one form with a
    // group gets the row as well.
    if (entryHasBundleContents(entry))
        rows << FormInfoDetailRowData{TemplateShopScreenTexts::bundleForms(), entry.bundledFormTitles.join('\n'), true};
    if (!entry.bundledGroupNames.isEmpty())
        rows << FormInfoDetailRowData{TemplateShopScreenTexts::bundleGroups(), entry.bundledGroupNames.join('\n'), true};
    info_->addChild(new FormInfoSummaryCard(TemplateShopScreenTexts::basicInformation(), rows));
    connect(info_, &FormInfoDrawerShell::closeRequested, this, [this] {
        // Beside the form the panel ignores a close request: the button that would bring it back
        // is hidden in that layout.
        if (!sidePanel_) info_->hide();
    });
}

bool TemplatePreviewSheet::drawerOpen() const { return !sidePanel_ && info_->isVisible(); }

// Does nothing while the panel stands beside the form. Otherwise the geometry is refreshed before
// showing, raise() lifts the drawer above its siblings on the sheet's panel, and the focus moves
// into it.
void TemplatePreviewSheet::openDrawer() {
    if (sidePanel_) return;
    placeInfoPanel();
    info_->show();
    info_->raise();
    info_->setFocus();
}

// Chooses the layout by the sheet's width: 1080 px gives the side panel, 1079 px the drawer.
// Reparenting happens on a change of layout or on the first call, so ordinary resizes only update
// the button and the drawer's geometry. Going from wide to narrow leaves the drawer closed,
// because a panel in the side layout does not count as an open drawer.
void TemplatePreviewSheet::placeInfoPanel() {
    const bool side = width() >= kSidePanelFrom;
    if (side != sidePanel_ || !info_->parentWidget()) {
        // Has to be read before sidePanel_ is overwritten and before setParent, which hides the
        // widget.
        const bool wasOpen = info_->isVisible() && !sidePanel_;
        sidePanel_ = side;
        if (side) {
            info_->setParent(row_);
            info_->setFixedWidth(kPanelWidth);
            // The cast holds because the constructor gives row_ a QHBoxLayout. Stretch 0 leaves
            // the spare width to the form, which has stretch 1.
            static_cast<QHBoxLayout*>(row_->layout())->addWidget(info_, 0);
            // setParent hides a widget even if it was visible, so it must be shown again.
            info_->show();
        } else {
            // The row's layout must let go of the panel first, or it would go on managing a widget
            // that now belongs to another parent.
            row_->layout()->removeWidget(info_);
            info_->setParent(panel());
            info_->setFixedWidth(FormInfoDrawerShell::kWidth);
            info_->setVisible(wasOpen);
        }
    }
    formInfo_->setVisible(!sidePanel_);
    // No layout manages the drawer here, so it is placed by hand on each call, flush with the
    // right edge and at full height. With a 900 px panel and a 300 px drawer, x is 600.
    if (!sidePanel_) info_->setGeometry(panel()->width() - info_->width(), 0, info_->width(), panel()->height());
}

void TemplatePreviewSheet::resizeEvent(QResizeEvent* event) {
    BottomSheetDialog::resizeEvent(event);
    placeInfoPanel();
}

// Escape closes the drawer first and is consumed, so the sheet stays open; with no drawer open,
// the key goes to the base class.
void TemplatePreviewSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && drawerOpen()) {
        info_->hide();
        event->accept();
        return;
    }
    BottomSheetDialog::keyPressEvent(event);
}

// The choice is stored before accept(), so whatever runs on acceptance already reads it. Closing
// the sheet in another way leaves Choice::none.
void TemplatePreviewSheet::closeWith(Choice choice) {
    choice_ = choice;
    accept();
}

}  // namespace sk
