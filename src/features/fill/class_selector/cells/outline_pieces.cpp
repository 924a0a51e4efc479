#include "features/fill/class_selector/cells/outline_pieces.h"

#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

// The colour of the line of pixels `at` (a row when `rows`, else a column) from `from` to `to`,
// exclusive, when it is one colour along its length and that colour is opaque or clear.
std::optional<QRgb> straightLineColor(const QImage& picture, bool rows, int at, int from, int to) {
    const auto pixel = [&](int along) { return rows ? picture.pixel(along, at) : picture.pixel(at, along); };
    const QRgb first = pixel(from);
    for (int along = from + 1; along < to; ++along)
        if (pixel(along) != first) return std::nullopt;
    if (first != 0 && qAlpha(first) != 255) return std::nullopt;
    return first;
}

}  // namespace

std::optional<OutlinePieces> OutlinePieces::of(const QImage& picture) {
    if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.devicePixelRatio() != 1.0) return std::nullopt;
    const int width = picture.width();
    const int height = picture.height();
    // The smallest corners outside which the middle is clear and each line along an edge straight.
    for (int side = 1; 2 * side < std::min(width, height); ++side) {
        const auto middleClear = [&] {
            for (int y = side; y < height - side; ++y)
                for (int x = side; x < width - side; ++x)
                    if (picture.pixel(x, y) != 0) return false;
            return true;
        };
        if (!middleClear()) continue;
        // Each piece is a blend or a fill of its own: on a small or square box the pieces cost more
        // than the clear pixels they leave out, so they are made only for a middle of a third or more.
        if (3 * (width - 2 * side) * (height - 2 * side) < width * height) return std::nullopt;
        OutlinePieces pieces;
        // The `side` lines of one edge from `first` on, rows or columns, each running from `from` to `to`.
        const auto edge = [&](bool rows, int first, int from, int to) {
            Fill* open = nullptr;
            for (int at = first; at < first + side; ++at) {
                const std::optional<QRgb> color = straightLineColor(picture, rows, at, from, to);
                if (!color) return false;
                if (*color == 0) {
                    open = nullptr;
                } else if (open && open->color.rgba() == *color) {
                    open->area = rows ? open->area.adjusted(0, 0, 0, 1) : open->area.adjusted(0, 0, 1, 0);
                } else {
                    pieces.fills_.push_back({rows ? QRect(from, at, to - from, 1) : QRect(at, from, 1, to - from),
                                             QColor::fromRgba(*color)});
                    open = &pieces.fills_.back();
                }
            }
            return true;
        };
        // At most a fill per line, so that an open fill stays where it is.
        pieces.fills_.reserve(static_cast<std::size_t>(4 * side));
        if (!edge(true, 0, side, width - side) || !edge(true, height - side, side, width - side) ||
            !edge(false, 0, side, height - side) || !edge(false, width - side, side, height - side))
            continue;
        for (const QPoint at : {QPoint(0, 0), QPoint(width - side, 0), QPoint(0, height - side), QPoint(width - side, height - side)})
            pieces.corners_.push_back({at, picture.copy(QRect(at, QSize(side, side)))});
        return pieces;
    }
    return std::nullopt;
}

void OutlinePieces::paint(QPainter& painter, const QPointF& topLeft) const {
    for (const Corner& corner : corners_) painter.drawImage(topLeft + corner.at, corner.picture);
    for (const Fill& fill : fills_) painter.fillRect(QRectF(fill.area).translated(topLeft), fill.color);
}

}  // namespace sk
