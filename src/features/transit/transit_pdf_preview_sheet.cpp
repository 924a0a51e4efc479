/*
 * Runs a modal preview of a PDF that the caller is already building. show() keeps the sheet for
 * the length of the modal loop, the constructor hands the pending build to the controller, and
 * exportPressed() asks for a format and gives the work to that same controller, whose state the
 * base class displays.
 */
#include "features/transit/transit_pdf_preview_sheet.h"

#include "features/transit/transit_export_texts.h"
#include "features/transit/transit_preview_export_sheet.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QPointer>

namespace sk {

TransitPdfPreviewSheet::TransitPdfPreviewSheet(const TransitTableExportService& exports, DesktopSeam& desktop,
                                               QString pdfFileName, Actions actions,
                                               QCoro::Task<std::optional<QByteArray>> pending, QWidget* parent)
    : TransitPdfPreviewFrame(std::make_unique<TransitPdfPreviewController>(
                                 exports, [name = std::move(pdfFileName)] { return name; }),
                             parent),
      desktop_(desktop),
      actions_(std::move(actions)) {
    setObjectName(QStringLiteral("TransitPdfPreviewSheet"));
    // Comes last, when the base has connected `changed` and the actions are stored.
    controller().open(std::move(pending));
}

void TransitPdfPreviewSheet::show(QWidget* parent, const TransitTableExportService& exports, DesktopSeam& desktop,
                                  QString pdfFileName, Actions actions,
                                  QCoro::Task<std::optional<QByteArray>> pending) {
    if (!parent || !parent->isVisible()) return;
    // The parent owns the sheet and may destroy it during the modal loop; the pointer is then null
    // and the delete below does nothing.
    QPointer<TransitPdfPreviewSheet> sheet = new TransitPdfPreviewSheet(exports, desktop, std::move(pdfFileName),
                                                                        std::move(actions), std::move(pending), parent);
    desktop.runModal(*sheet);
    delete sheet.data();
}

void TransitPdfPreviewSheet::exportPressed() {
    if (!controller().canExport()) return;
    // The picker runs a modal loop of its own in which this sheet can go, so `self` is tested
    // before a member is touched again.
    QPointer<TransitPdfPreviewSheet> self(this);
    const std::optional<TransitPreviewExportFormat> chosen =
        showTransitPreviewExportSheet(this, TransitExportTexts::exportTitle(), desktop_);
    if (!self || !chosen) return;
    switch (*chosen) {
        case TransitPreviewExportFormat::pdf: controller().savePdf(); break;
        case TransitPreviewExportFormat::csv: controller().runAction(actions_.csv); break;
        case TransitPreviewExportFormat::xlsx: controller().runAction(actions_.xlsx); break;
    }
}

}  // namespace sk
