#pragma once

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

// The longest side of a PDF's thumbnail: that of an attached picture's thumbnail.
inline constexpr int kPdfThumbnailLongestSide = 384;

// The first page of a PDF rendered at 72 dpi, scaled down to fit kPdfThumbnailLongestSide, as PNG
// bytes, in a background worker. None when the PDF has no page that can be rendered; an exception
// prints "PDF thumbnail generation failed: <error>" and gives none.
QCoro::Task<std::optional<QByteArray>> renderPdfFirstPagePng(QByteArray pdf);

// The thumbnail's pixels for a page of `points`: a pixel a point, scaled down so that the longer
// side is at most kPdfThumbnailLongestSide, never enlarged; empty for a page without a size.
QSize pdfThumbnailPixels(QSizeF points);

}  // namespace sk
