/*
 * Lets the user pick a format for a table export and runs it through a controller that holds the
 * state. Clicks and keys go to the controller; its changed signal comes back to showState(), which
 * redraws the selection, error and button, and its finished signal stores the result and closes
 * the sheet. The constructor creates the labels without text, and retranslate() fills them both
 * then and after a language change. Callers normally use show(), which runs the sheet modally,
 * takes the result out and deletes it.
 */
#include "features/transit/transit_table_export_sheet.h"

#include "application/errors/user_facing_error.h"
#include "features/transit/transit_export_cards.h"
#include "features/transit/transit_export_texts.h"
#include "state/transit/transit_table_export_controller.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/choice/choice_tiles.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

namespace {

// This order is the meaning of a tile's index: index 1 is PDF in the tile icons, the titles and
// the descriptions alike. A new or moved format must change in all of those places, and in the
// loops that count to 3.
constexpr TransitTableExportFormat kFormats[] = {TransitTableExportFormat::kfrm, TransitTableExportFormat::pdf,
                                                 TransitTableExportFormat::xlsx};

int tableFormatIndex(TransitTableExportFormat format) {
    for (int index = 0; index < 3; ++index)
        if (kFormats[index] == format) return index;
    // A format that isn't in the list falls back to the first tile, so callers always get an index
    // they can use.
    return 0;
}

}  // namespace

TransitTableExportSheet::TransitTableExportSheet(const TransitTableExportService& exports, TransitTableExportInput input,
                                                 QWidget* parent)
    : BottomSheetDialog(parent, kStops),
      controller_(std::make_unique<TransitTableExportController>(exports, std::move(input))) {
    setObjectName(QStringLiteral("TransitTableExportSheet"));
    QVBoxLayout* body = bodyLayout();
    body->addWidget(buildSummaryCard());
    selectFormat_ = dialogText({}, DialogTextStyle::entryTitle, this);
    body->addWidget(selectFormat_);
    tiles_ = new ChoiceTiles(
        {QStringLiteral("inventory_2"), QStringLiteral("picture_as_pdf"), QStringLiteral("grid_on")}, this);
    body->addWidget(tiles_);
    errorCard_ = transitExportErrorCard(error_, this);
    body->addWidget(errorCard_);
    export_ = new QPushButton(this);
    export_->setObjectName(QStringLiteral("TransitTableExportButton"));
    applyButtonRole(*export_, ButtonRole::filled);
    // Enter is handled in keyPressEvent(), so the button must not act as the dialog's automatic
    // default too.
    export_->setAutoDefault(false);
    export_->setMinimumHeight(44);
    body->addWidget(export_);
    body->addStretch(1);

    // The click only tells the controller; the tile is marked as selected by showState() when the
    // change comes back.
    connect(tiles_, &ChoiceTiles::chosenIndex, controller_.get(),
            [this](int index) { controller_->select(kFormats[index]); });
    connect(export_, &QPushButton::clicked, this, [this] { controller_->exportSelected(); });
    connect(controller_.get(), &TransitTableExportController::changed, this, &TransitTableExportSheet::showState);
    connect(controller_.get(), &TransitTableExportController::finished, this,
            [this](const TransitTableExportResult& result) {
                // The result is stored before accept(), because accepting ends the modal run and
                // show() then reads it.
                result_ = result;
                accept();
            });
    retranslate();
    showState();
    // Focus starts on the selected tile, so the arrow keys and Space work without a click or Tab
    // first.
    tiles_->tileAt(tableFormatIndex(controller_->state().selected))->setFocus();
}

// Members are destroyed after this body, so the controller still exists when it is told to close.
TransitTableExportSheet::~TransitTableExportSheet() { controller_->close(); }

std::optional<TransitTableExportResult> TransitTableExportSheet::show(QWidget* parent,
                                                                      const TransitTableExportService& exports,
                                                                      TransitTableExportInput input,
                                                                      DesktopSeam& desktop) {
    // With no visible window to lie over, the sheet isn't created, and the caller gets the same
    // empty answer as for a sheet closed without exporting.
    if (!parent || !parent->isVisible()) return std::nullopt;
    // The window may close while the sheet is open: the sheet then goes with its parent.
    QPointer<TransitTableExportSheet> sheet = new TransitTableExportSheet(exports, std::move(input), parent);
    desktop.runModal(*sheet);
    if (!sheet) return std::nullopt;
    // Copied out before the delete, since exportResult() returns a reference into the sheet.
    std::optional<TransitTableExportResult> result = sheet->exportResult();
    delete sheet.data();
    return result;
}

// The call also fills summaryTitle_ and summaryLines_, so it must run before retranslate(). The
// icons stand in the order of the lines: title, class, students, columns.
QWidget* TransitTableExportSheet::buildSummaryCard() {
    return transitExportSummaryCard(summaryTitle_, summaryLines_,
                                    {QStringLiteral("description"), QStringLiteral("groups"), QStringLiteral("person"),
                                     QStringLiteral("table_chart")},
                                    this);
}

// Draws the controller's state in full, so it can run at any time. The button is disabled during
// an export, which also stops Enter from starting a second one, and its icon becomes a progress
// ring. An error's text goes through the sanitiser, with a general message as its fallback.
void TransitTableExportSheet::showState() {
    const TransitTableExportController::State& state = controller_->state();
    tiles_->setSelected(tableFormatIndex(state.selected));
    errorCard_->setVisible(state.error.has_value());
    if (state.error) error_->setText(sanitizeUserFacingErrorMessage(*state.error, TransitExportTexts::unexpectedError()));
    export_->setEnabled(!state.exporting);
    const QColor onFilled = installedColorScheme().onPrimary;
    export_->setIcon(state.exporting ? progressRingIcon(onFilled) : materialIcon(u"download", onFilled));
}

// A plain Enter exports from wherever the focus is, unless the focused widget takes the key
// itself. It is swallowed even while the button is disabled, so the base dialog never acts on it
// during an export.
void TransitTableExportSheet::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (export_->isEnabled()) export_->click();
        return;
    }
    BottomSheetDialog::keyPressEvent(event);
}

void TransitTableExportSheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BottomSheetDialog::changeEvent(event);
}

// Sets the texts by position, so the arrays below must keep the order of kFormats and the summary
// lines that of their icons. It ends with showState() because the fallback error message is
// translated as well.
void TransitTableExportSheet::retranslate() {
    setTitle(TransitExportTexts::exportTitle());
    summaryTitle_->setText(TransitExportTexts::exportSummary());
    const TransitTableExportSummary summary = controller_->summary();
    summaryLines_[0]->setText(summary.title);
    summaryLines_[1]->setText(summary.className);
    summaryLines_[2]->setText(TransitExportTexts::studentCount(summary.studentCount));
    summaryLines_[3]->setText(TransitExportTexts::columnsExported(summary.columnCount));
    selectFormat_->setText(TransitExportTexts::selectFormat());
    const QString titles[] = {TransitExportTexts::archiveTitle(), TransitExportTexts::pdfTitle(),
                              TransitExportTexts::excelTitle()};
    const QString descriptions[] = {TransitExportTexts::archiveDescription(), TransitExportTexts::pdfDescription(),
                                    TransitExportTexts::excelDescription()};
    for (int index = 0; index < 3; ++index) {
        tiles_->tileAt(index)->setText(titles[index]);
        tiles_->tileAt(index)->setAccessibleName(titles[index]);
        tiles_->tileAt(index)->setDescription(descriptions[index]);
    }
    export_->setText(TransitExportTexts::exportTitle());
    showState();
}

}  // namespace sk
