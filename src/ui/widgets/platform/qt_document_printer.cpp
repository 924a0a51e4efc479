#include "ui/widgets/platform/qt_document_printer.h"

#include "application/export/pdf/pdf_page_rasterizer.h"
#include "ui/documents/document_widgets.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QDialog>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

// Pages are drawn as pictures at the printer's resolution, but at no more than this many dots per
// inch: enough for text on paper, and a page of A4 stays a few megabytes.
constexpr int kMaxPrintDpi = 300;

}  // namespace

QCoro::Task<bool> QtDocumentPrinter::printPdf(QString documentName, QByteArray pdf) {
    const DocumentWidgets* widgets = documentWidgets();
    if (!widgets) co_return false;
    const std::unique_ptr<PaperPrinter> printer = widgets->makePaperPrinter(documentName, QApplication::activeWindow());
    if (desktop_.runModal(printer->dialog()) != QDialog::Accepted) co_return false;
    QPagedPaintDevice& paper = printer->paper();

    auto counting = pdf::countPdfPages(pdf);
    const std::optional<int> pages = co_await counting;
    if (!pages) co_return false;
    // Each page is rendered in a worker, one at a time, fitted to the page the dialog chose with its
    // proportions kept, and drawn at its top left.
    const QRect page = paper.pageLayout().paintRectPixels(printer->resolution());
    const double scale = std::min(1.0, double(kMaxPrintDpi) / printer->resolution());
    const QSize box = (QSizeF(page.size()) * scale).toSize();
    QPainter painter;
    if (!painter.begin(&paper)) co_return false;
    for (int index = 0; index < *pages; ++index) {
        auto rendering = pdf::rasterizePdfPageToFit(pdf, index, box);
        const std::optional<QImage> image = co_await rendering;
        if (!image || (index > 0 && !paper.newPage())) {
            painter.end();
            co_return false;
        }
        const QSizeF size = QSizeF(image->size()) / scale;
        painter.drawImage(QRectF(QPointF(0, 0), size), *image);
    }
    co_return painter.end();
}

}  // namespace sk
