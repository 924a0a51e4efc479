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

// The number of pages; none when the bytes are no PDF Qt PDF can open (a password-protected one
// included).
QCoro::Task<std::optional<int>> countPdfPages(QByteArray pdf);

// Page `index` (from 0) rendered at 144 dots per inch on white; none when it cannot be rendered.
QCoro::Task<std::optional<QImage>> rasterizePdfPage(QByteArray pdf, int index);

// Page `index` rendered on white as large as fits in `box` (in pixels) with its proportions kept,
// for a printer's page; none when it cannot be rendered.
QCoro::Task<std::optional<QImage>> rasterizePdfPageToFit(QByteArray pdf, int index, QSize box);

// The size in points of a page raster made by rasterizePdfPage.
inline QSizeF rasterSizeInPoints(const QImage& raster) { return QSizeF(raster.size()) / kRasterPixelsPerPoint; }

}  // namespace sk::pdf
