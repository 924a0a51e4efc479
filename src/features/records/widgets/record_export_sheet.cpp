/*
 * Lays out the export sheet and ties it to its controller. Clicks on the tiles and buttons go to
 * the controller, whose changed signal brings control back to showState, which redraws the sheet
 * from the controller's state; the sheet keeps no copy of that state. Texts take a separate path
 * through retranslate, run once at construction and again on each language change. The static show
 * builds the sheet on the heap, runs it modally and deletes it afterwards.
 */
#include "features/records/widgets/record_export_sheet.h"

#include "features/records/widgets/export_format_tiles.h"
#include "features/records/widgets/record_export_controller.h"
#include "features/records/widgets/record_export_option_cards.h"
#include "features/records/widgets/record_export_outcome_cards.h"
#include "features/records/widgets/record_export_texts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/export_settings_dialog.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace sk {

namespace {

// Indexed by summary row, in the order retranslate fills them: records, students, templates. It
// needs as many entries as summaryRows_ has labels.
constexpr QStringView kSummaryIcons[] = {u"description", u"people", u"article"};

QPushButton* actionButton(ButtonRole role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    applyButtonRole(*button, role);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    button->setAutoDefault(false);
    button->setIconSize(QSize(18, 18));
    button->setMinimumHeight(44);
    return button;
}

}  // namespace

RecordExportSheet::RecordExportSheet(QList<SavedRecord> records, RecordExportSheetSeams seams, QWidget* parent)
    : BottomSheetDialog(parent, {.fitsContent = true}) {
    // Taken out of `seams` first, so that the lambda below refers to the desktop object itself and
    // not to the parameter, which ends with the constructor.
    DesktopSeam& desktop = seams.desktop;
    // Has to exist before the options view, retranslate and showState, which all use it.
    controller_ = std::make_unique<RecordExportController>(
        std::move(records), seams.actions,
        [this, &desktop](const TemplateExportSettingsOffer& offer, const TemplateExportSettings& current) {
            return ExportSettingsDialog::ask(desktop, this, offer, current);
        });

    QVBoxLayout* body = bodyLayout();
    body->addWidget(buildSummaryCard());
    auto* formats = new QVBoxLayout;
    formats->setSpacing(8);
    selectFormat_ = dialogText({}, DialogTextStyle::entryTitle, this);
    formats->addWidget(selectFormat_);
    tiles_ = new ExportFormatTiles(this);
    formats->addWidget(tiles_);
    body->addLayout(formats);
    options_ = new RecordExportOptionsView(*controller_, this);
    body->addWidget(options_);
    errorCard_ = new RecordExportErrorCard(this);
    body->addWidget(errorCard_);
    successCard_ = new RecordExportSuccessCard(this);
    body->addWidget(successCard_);
    // Adds the buttons below the cards and sets save_ and print_, which the shortcuts below need.
    buildButtons();
    body->addStretch(1);

    connect(tiles_, &ExportFormatTiles::chosen, controller_.get(), &RecordExportController::selectFormat);
    connect(controller_.get(), &RecordExportController::changed, this, &RecordExportSheet::showState);
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    // Going through the button means the shortcut does nothing while an export runs, since click()
    // has no effect on a disabled button.
    connect(saveKey, &QShortcut::activated, save_, &QPushButton::click);
    auto* printKey = new QShortcut(QKeySequence::Print, this);
    connect(printKey, &QShortcut::activated, print_, [this] {
        // A hidden button still reacts to click(), so without this test the shortcut would print
        // in formats that don't offer it.
        if (print_->isVisible()) print_->click();
    });
    retranslate();
    showState();
    // Keyboard use starts on the tile of the format already selected.
    tiles_->tile(controller_->state().selectedFormat)->setFocus();
}

// Defined here because the header only forward-declares the controller, and unique_ptr needs the
// full type to delete it.
RecordExportSheet::~RecordExportSheet() = default;

void RecordExportSheet::show(QWidget* parent, QList<SavedRecord> records, RecordExportSheetSeams seams) {
    if (!parent || !parent->isVisible()) return;
    // The window may close while the sheet is open: the sheet then goes with its parent, so it
    // lives on the heap and is deleted here only when it is still there.
    QPointer<RecordExportSheet> sheet = new RecordExportSheet(std::move(records), seams, parent);
    // The sheet is deleted right after this call, so the call has to last as long as the sheet is
    // open.
    seams.desktop.runModal(*sheet);
    delete sheet.data();
}

QWidget* RecordExportSheet::buildSummaryCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    summaryTitle_ = dialogText({}, DialogTextStyle::entryTitle, content);
    column->addWidget(summaryTitle_);
    const QColor iconColor = installedColorScheme().primary;
    for (std::size_t row = 0; row < summaryRows_.size(); ++row) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* icon = new QLabel(content);
        icon->setPixmap(materialIcon(kSummaryIcons[row], iconColor).pixmap(20, 20));
        icon->setFixedSize(20, 20);
        line->addWidget(icon);
        // Stays empty until retranslate runs, which therefore has to come after this method.
        summaryRows_[row] = dialogText({}, DialogTextStyle::body, content);
        line->addWidget(summaryRows_[row], 1);
        column->addLayout(line);
    }
    return new ContentCard(content, {16, 14, 16, 14}, this);
}

void RecordExportSheet::buildButtons() {
    save_ = actionButton(ButtonRole::filled, this);
    share_ = actionButton(ButtonRole::outlined, this);
    print_ = actionButton(ButtonRole::outlined, this);
    const QColor outlinedIcon = installedColorScheme().primary;
    share_->setIcon(materialIcon(u"share", outlinedIcon));
    print_->setIcon(materialIcon(u"print", outlinedIcon));
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    for (QPushButton* button : {save_, share_, print_}) column->addWidget(button);
    bodyLayout()->addLayout(column);
    connect(save_, &QPushButton::clicked, this, [this] { controller_->save(); });
    connect(share_, &QPushButton::clicked, this, [this] { controller_->share(); });
    connect(print_, &QPushButton::clicked, this, [this] { controller_->print(); });
}

// Redraws everything from the state, whatever changed, so it can run any number of times. The
// outcome cards follow their optionals: a card without a value is hidden and keeps its old
// content.
void RecordExportSheet::showState() {
    const RecordExportController::State& state = controller_->state();
    tiles_->setSelected(state.selectedFormat);
    options_->refresh();
    errorCard_->setVisible(state.errorMessage.has_value());
    if (state.errorMessage) errorCard_->setMessage(*state.errorMessage);
    successCard_->setVisible(state.lastResult.has_value());
    if (state.lastResult) successCard_->setResult(*state.lastResult);
    share_->setVisible(RecordExportController::offersShare(state.selectedFormat));
    print_->setVisible(RecordExportController::offersPrint(state.selectedFormat));
    // One running action blocks all three buttons, so no second one can be started from them; the
    // save icon turns into a progress ring meanwhile.
    for (QPushButton* button : {save_, share_, print_}) button->setEnabled(!state.isExporting);
    const QColor onFilled = installedColorScheme().onPrimary;
    save_->setIcon(state.isExporting ? progressRingIcon(onFilled) : materialIcon(u"save", onFilled));
}

void RecordExportSheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BottomSheetDialog::changeEvent(event);
}

void RecordExportSheet::retranslate() {
    setTitle(tr("Export Records"));
    summaryTitle_->setText(tr("Export Summary"));
    const RecordExportSummary& summary = controller_->summary();
    summaryRows_[0]->setText(RecordExportTexts::recordCount(summary.recordCount));
    summaryRows_[1]->setText(RecordExportTexts::studentCount(summary.studentCount));
    // A single template is shown by its own title, while 3 templates give "3 templates" and none
    // gives "0 templates".
    summaryRows_[2]->setText(summary.templateTitles.size() == 1
                                 ? summary.templateTitles.front()
                                 : RecordExportTexts::templateCount(summary.templateTitles.size()));
    selectFormat_->setText(tr("Select Format"));
    save_->setText(tr("Save to Device"));
    share_->setText(tr("Share"));
    print_->setText(tr("Print"));
}

}  // namespace sk
