#include "application/export/pdf/pdf_page_rasterizer.h"

#include "application/documents/pdf_reader.h"
#include "application/images/background_work.h"

#include <QPainter>

namespace sk::pdf {
namespace {

// Page `index` rendered on white in a worker, at the size in pixels `pixelsOf` gives for its size in
// points.
template <class PixelsOf>
QCoro::Task<std::optional<QImage>> rasterizeInBackground(QByteArray pdf, int index, PixelsOf pixelsOf) {
    const PdfReader* reader = pdfReader();
    if (!reader) co_return std::nullopt;
    auto work = [reader, pdf = std::move(pdf), index, pixelsOf]() -> std::optional<QImage> {
        const std::unique_ptr<OpenedPdf> document = reader->open(pdf);
        if (!document || index < 0 || index >= document->pageCount()) return std::nullopt;
        const QSize pixels = pixelsOf(document->pagePointSize(index));
        if (pixels.isEmpty()) return std::nullopt;
        const QImage rendered = document->render(index, pixels);
        if (rendered.isNull()) return std::nullopt;
        // Pages are drawn on paper: no transparency reaches the export.
        QImage page(rendered.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter(&page).drawImage(0, 0, rendered);
        return page;
    };
    auto rendered = runInBackground<QImage>("PDF page rendering failed", std::move(work));
    co_return co_await std::move(rendered);
}

}  // namespace

QCoro::Task<std::optional<int>> countPdfPages(QByteArray pdf) {
    const PdfReader* reader = pdfReader();
    if (!reader) co_return std::nullopt;
    auto work = [reader, pdf = std::move(pdf)]() -> std::optional<int> {
        const std::unique_ptr<OpenedPdf> document = reader->open(pdf);
        if (!document) return std::nullopt;
        return document->pageCount();
    };
    auto counted = runInBackground<int>("PDF page count failed", std::move(work));
    co_return co_await std::move(counted);
}

QCoro::Task<std::optional<QImage>> rasterizePdfPage(QByteArray pdf, int index) {
    auto rendered = rasterizeInBackground(
        std::move(pdf), index, [](QSizeF points) { return (points * kRasterPixelsPerPoint).toSize(); });
    co_return co_await std::move(rendered);
}

QCoro::Task<std::optional<QImage>> rasterizePdfPageToFit(QByteArray pdf, int index, QSize box) {
    auto rendered = rasterizeInBackground(std::move(pdf), index, [box](QSizeF points) {
        return points.scaled(QSizeF(box), Qt::KeepAspectRatio).toSize();
    });
    co_return co_await std::move(rendered);
}

}  // namespace sk::pdf
