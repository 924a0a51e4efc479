#include "ui/widgets/platform/qt_document_printer.h"

#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace sk {
namespace {

// Pages are drawn as pictures at no more than this many dots per inch: enough for text on
// paper, and a page of A4 stays a few megabytes.
constexpr int kMaxPrintDpi = 300;

bool printPages(QPdfDocument& document, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min(1.0, double(kMaxPrintDpi) / printer.resolution());
    for (int index = 0; index < document.pageCount(); ++index) {
        if (index > 0 && !printer.newPage()) return false;
        QSizeF size = document.pagePointSize(index);
        size.scale(page.size(), Qt::KeepAspectRatio);
        const QImage image = document.render(index, (size * scale).toSize());
        const QRectF target(QPointF(0, 0), size);
        painter.drawImage(target, image);
    }
    return painter.end();
}

}  // namespace

QCoro::Task<bool> QtDocumentPrinter::printPdf(QString documentName, QByteArray pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(documentName);
    if (desktop_.runModal(dialog) != QDialog::Accepted) co_return false;

    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready) co_return false;
    co_return printPages(document, printer);
}

}  // namespace sk
