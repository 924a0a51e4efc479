#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <qcoro/qcorotask.h>

#include <optional>

namespace sk::pdf {

// The pages of attached PDFs as pictures, rendered with the document module's PDF reader in
// short-lived background workers, one page per worker, so that only one page raster is held at a
// time and the screens stay responsive. Every call takes its own copy of the bytes. Without the
// module every call gives none.

// Pages are rendered at 144 dots per inch: two pixels per point, so a page keeps its size.
constexpr qreal kRasterPixelsPerPoint = 2.0;
// The most pixels one page picture may have (16 MiB in 32-bit colour): an A3 page at 144 dots per
// inch fits. A larger page, which a PDF of a few hundred bytes can declare, is rendered at a lower
// resolution so that it fits, keeping its size in points.
constexpr qint64 kMaxPageRasterPixels = 2048LL * 2048;
// The longest side of a page picture, so that a page of a point's height and miles of width is no
// picture of billions of pixels by one.
constexpr double kMaxPageRasterSide = 16'384;

// A page picture and the size in points of the page it shows.
struct PdfPageRaster {
    QImage image;
    QSizeF pointSize;
};

// The number of pages; none when the bytes are no PDF Qt PDF can open (a password-protected one
// included).
QCoro::Task<std::optional<int>> countPdfPages(QByteArray pdf);

// Page `index` (from 0) rendered on white at 144 dots per inch, or less where that would pass
// kMaxPageRasterPixels; none when it cannot be rendered.
QCoro::Task<std::optional<PdfPageRaster>> rasterizePdfPage(QByteArray pdf, int index);

// Page `index` rendered on white as large as fits in `box` (in pixels) with its proportions kept,
// for a printer's page; none when it cannot be rendered.
QCoro::Task<std::optional<QImage>> rasterizePdfPageToFit(QByteArray pdf, int index, QSize box);

// The pixels of a page picture of a page of `points`: two per point, or as many as
// kMaxPageRasterPixels and kMaxPageRasterSide allow with the page's proportions kept (at least one
// pixel a side); empty for a page without a size.
QSize pageRasterPixels(QSizeF points);

}  // namespace sk::pdf
