/*
 * Shows one transit table as a PDF in a modal sheet. show() builds the sheet and runs it through
 * the desktop seam; the constructor hands the controller a function for the file name and starts
 * tablePdf, whose bytes, or nullopt on failure, go to the preview. Export goes back to the same
 * controller.
 */
#include "features/transit/transit_table_pdf_preview_sheet.h"

#include "application/support/event_loop_turn.h"
#include "state/transit/transit_pdf_preview_controller.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QPointer>

namespace sk {
namespace {

// Made after the sheet is on screen, so that "Generating PDF preview" shows while it is made.
QCoro::Task<std::optional<QByteArray>> tablePdf(const TransitTableExportService& exports,
                                                TransitTableExportInput input) {
    co_await nextEventLoopTurn();
    auto building = exports.buildPdfBytes(std::move(input));
    const Result<QByteArray, ExportError> built = co_await std::move(building);
    if (built.isFailure()) co_return std::nullopt;
    co_return built.value();
}

}  // namespace

TransitTablePdfPreviewSheet::TransitTablePdfPreviewSheet(const TransitTableExportService& exports,
                                                         TransitTableExportInput input, QWidget* parent)
    : TransitPdfPreviewFrame(std::make_unique<TransitPdfPreviewController>(
                                 exports,
                                 [&exports, className = input.className, table = input.table] {
                                     return exports.buildFilename(className, TransitTableExportFormat::pdf, table);
                                 }),
                             parent) {
    setObjectName(QStringLiteral("TransitTablePdfPreviewSheet"));
    // The file name function above has already copied className and table, so the input can be
    // moved away here.
    controller().open(tablePdf(exports, std::move(input)));
}

void TransitTablePdfPreviewSheet::show(QWidget* parent, const TransitTableExportService& exports,
                                       TransitTableExportInput input, DesktopSeam& desktop) {
    if (!parent || !parent->isVisible()) return;
    QPointer<TransitTablePdfPreviewSheet> sheet = new TransitTablePdfPreviewSheet(exports, std::move(input), parent);
    desktop.runModal(*sheet);
    // The parent may delete the sheet while the modal loop runs; the QPointer is then null and the
    // delete does nothing.
    delete sheet.data();
}

void TransitTablePdfPreviewSheet::exportPressed() { controller().savePdf(); }

}  // namespace sk
