/*
 * Opens PDF bytes in background workers and returns a page count or page pictures through
 * coroutines. Both rasterizing functions share rasterizeInBackground and differ only in the
 * function that turns a page's size in points into pixels. A missing reader, bytes that do not
 * open, a bad index, an empty size and a failed render all come back as none.
 */
#include "application/export/pdf/pdf_page_rasterizer.h"

#include "application/documents/pdf_reader.h"
#include "application/images/background_work.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sk::pdf {
namespace {

// Page `index` rendered on white in a worker, at the size in pixels `pixelsOf` gives for its size in
// points.
template <class PixelsOf>
QCoro::Task<std::optional<PdfPageRaster>> rasterizeInBackground(QByteArray pdf, int index, PixelsOf pixelsOf) {
    const PdfReader* reader = pdfReader();
    if (!reader) co_return std::nullopt;
    // The worker owns its bytes and the size function, but holds the reader as a plain pointer, so
    // the reader must outlive the work.
    auto work = [reader, pdf = std::move(pdf), index, pixelsOf]() -> std::optional<PdfPageRaster> {
        const std::unique_ptr<OpenedPdf> document = reader->open(pdf);
        if (!document || index < 0 || index >= document->pageCount()) return std::nullopt;
        const QSizeF points = document->pagePointSize(index);
        const QSize pixels = pixelsOf(points);
        if (pixels.isEmpty()) return std::nullopt;
        const QImage rendered = document->render(index, pixels);
        if (rendered.isNull()) return std::nullopt;
        // Pages are drawn on paper: no transparency reaches the export.
        QImage page(rendered.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the page is moved out.
        QPainter(&page).drawImage(0, 0, rendered);
        return PdfPageRaster{std::move(page), points};
    };
    auto rendered = runInBackground<PdfPageRaster>("PDF page rendering failed", std::move(work));
    co_return co_await std::move(rendered);
}

// Rejects NaN and infinite sizes as well as zero, so that the divisions in pageRasterPixels are
// sound.
bool hasSize(QSizeF points) {
    return std::isfinite(points.width()) && std::isfinite(points.height()) && points.width() > 0 && points.height() > 0;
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

QSize pageRasterPixels(QSizeF points) {
    if (!hasSize(points)) return {};
    const double width = points.width();
    const double height = points.height();
    // The strictest limit wins. A page of 2000 x 3000 pt is held to about 0.836 pixels per point
    // by the pixel budget and becomes 1672 x 2508.
    const double perPoint = std::min({kRasterPixelsPerPoint, std::sqrt(static_cast<double>(kMaxPageRasterPixels) / (width * height)),
                                      kMaxPageRasterSide / width, kMaxPageRasterSide / height});
    // The exact comparison works because std::min returns one of its arguments unchanged.
    if (perPoint == kRasterPixelsPerPoint) return (points * kRasterPixelsPerPoint).toSize();
    // Rounded down, so that the picture stays within the budget.
    return QSize(std::max(1, static_cast<int>(width * perPoint)), std::max(1, static_cast<int>(height * perPoint)));
}

QCoro::Task<std::optional<PdfPageRaster>> rasterizePdfPage(QByteArray pdf, int index) {
    auto rendered = rasterizeInBackground(std::move(pdf), index, pageRasterPixels);
    co_return co_await std::move(rendered);
}

QCoro::Task<std::optional<QImage>> rasterizePdfPageToFit(QByteArray pdf, int index, QSize box) {
    // A page of 600 x 800 pt in a box of 1200 x 1200 becomes 900 x 1200. Only the box limits the
    // size here, not kMaxPageRasterPixels.
    auto rendered = rasterizeInBackground(std::move(pdf), index, [box](QSizeF points) {
        return hasSize(points) ? points.scaled(QSizeF(box), Qt::KeepAspectRatio).toSize() : QSize();
    });
    std::optional<PdfPageRaster> raster = co_await std::move(rendered);
    if (!raster) co_return std::nullopt;
    co_return std::move(raster->image);
}

}  // namespace sk::pdf
