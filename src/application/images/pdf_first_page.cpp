/*
 * Draws the first page of a PDF as a small PNG. The coroutine fetches the reader and hands the
 * work to a background worker, which opens the document, sizes page 0 in pixels, renders it and
 * encodes it in memory; a step that fails ends the work with no result.
 */
#include "application/images/pdf_first_page.h"

#include "application/documents/pdf_reader.h"
#include "application/images/background_work.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

std::optional<QByteArray> renderFirstPage(const PdfReader& reader, const QByteArray& pdf) {
    const std::unique_ptr<OpenedPdf> document = reader.open(pdf);
    if (!document || document->pageCount() < 1) return std::nullopt;
    const QSize size = pdfThumbnailPixels(document->pagePointSize(0));
    if (size.isEmpty()) return std::nullopt;
    const QImage page = document->render(0, size);
    if (page.isNull()) return std::nullopt;
    QByteArray png;
    QBuffer target(&png);
    target.open(QIODevice::WriteOnly);
    if (!page.save(&target, "PNG")) return std::nullopt;
    return png;
}

}  // namespace

QSize pdfThumbnailPixels(QSizeF points) {
    // NaN is false in every comparison, so the tests against 0 alone would let it through.
    if (!std::isfinite(points.width()) || !std::isfinite(points.height()) || points.width() <= 0 || points.height() <= 0)
        return {};
    // At 72 dpi a point is a pixel.
    const double scale = std::min(1.0, kPdfThumbnailLongestSide / std::max(points.width(), points.height()));
    // A page of 595 x 842 points has scale 384 / 842 and becomes 271 x 384. The lower bound of 1
    // keeps a very narrow page from rounding to an empty size.
    return QSize(std::max(1, qRound(points.width() * scale)), std::max(1, qRound(points.height() * scale)));
}

QCoro::Task<std::optional<QByteArray>> renderPdfFirstPagePng(QByteArray pdf) {
    const PdfReader* reader = pdfReader();
    if (!reader) co_return std::nullopt;
    // Only the pointer is captured, so the reader must live until the worker ends.
    auto rendering = runInBackground<QByteArray>("PDF thumbnail generation failed",
                                                 [reader, pdf = std::move(pdf)] { return renderFirstPage(*reader, pdf); });
    co_return co_await std::move(rendering);
}

}  // namespace sk
