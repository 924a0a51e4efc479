#include "features/fill/class_selector/cells/text_on_ground.h"

#include "features/fill/class_selector/cells/kept_fills.h"

#include <QCache>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace sk {
namespace {

// Places within a pixel are told apart in 64ths, as the painter places glyphs.
constexpr double kPlaceSteps = 64;
// The most lines a cell's text takes.
constexpr std::size_t kMostLines = 3;

// Everything the kept picture's pixels depend on.
struct TextKey {
    QString lines;
    QFont font;
    QRgb color;
    QRgb ground;
    QImage::Format format;
    int hints;
    // Each line's place from the whole pixel at the first line's place, in 64ths of a pixel.
    std::array<QPoint, kMostLines> places{};
    bool operator==(const TextKey&) const = default;
    friend size_t qHash(const TextKey& key, size_t seed) {
        seed = qHashMulti(seed, key.lines, key.font, key.color, key.ground, key.format, key.hints);
        for (const QPoint& place : key.places) seed = qHashMulti(seed, place.x(), place.y());
        return seed;
    }
};

// The ink of a text drawn on its ground: the smallest rectangle holding every pixel it changed,
// from the whole pixel at the first line's place; none when its ink reaches the picture's edge.
struct KeptText {
    QImage ink;
    QPoint at;
    bool whole = false;
};

// Pictures of a few thousand short texts at a time, counted in pixels.
constexpr qsizetype kKeptTextPixels = 2'000'000;

KeptText drawnOnGround(const TextKey& key, const PlacedTextLines& lines, const std::array<QPointF, kMostLines>& places) {
    // Room around the lines for glyphs that reach out of their boxes.
    const int room = QFontMetrics(key.font).height();
    QRectF reach;
    for (std::size_t index = 0; index < lines.size(); ++index) reach |= QRectF(places.at(index), lines.at(index).second->size());
    const QRect area = reach.toAlignedRect().adjusted(-room, -room, room, room);
    QImage picture(area.size(), key.format);
    picture.fill(QColor::fromRgb(key.ground));
    {
        QPainter onPicture(&picture);
        onPicture.setRenderHints(QPainter::RenderHints(key.hints));
        onPicture.setFont(key.font);
        onPicture.setPen(QColor::fromRgba(key.color));
        for (std::size_t index = 0; index < lines.size(); ++index)
            onPicture.drawStaticText(places.at(index) - QPointF(area.topLeft()), *lines.at(index).second);
    }
    const QRgb ground = picture.pixel(0, 0);
    const int width = picture.width();
    const int height = picture.height();
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int first = 0;
        while (first < width && line[first] == ground) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (line[last] == ground) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    KeptText kept;
    if (right < 0) {
        kept.whole = true;
        return kept;
    }
    if (left == 0 || top == 0 || right == picture.width() - 1 || bottom == picture.height() - 1) return kept;
    const QRect ink(QPoint(left, top), QPoint(right, bottom));
    kept.ink = picture.copy(ink);
    kept.at = area.topLeft() + ink.topLeft();
    kept.whole = true;
    return kept;
}

}  // namespace

bool drawTextOnGround(QPainter& painter, const PlacedTextLines& lines, const CellGround& ground) {
    // A font sized in points would be sized anew for the picture's resolution.
    if (lines.empty() || lines.size() > kMostLines || ground.color.alpha() != 255 || painter.font().pixelSize() <= 0)
        return false;
    const QTransform& device = painter.deviceTransform();
    const QPointF first = lines.front().first;
    // The whole pixel at the first line's place, where the kept picture is placed from.
    const QPointF origin(std::floor(first.x() + device.dx()) - device.dx(), std::floor(first.y() + device.dy()) - device.dy());
    const std::optional<QImage::Format> format = opaqueTargetOnWholePixels(painter, QRectF(origin, QSizeF(1, 1)));
    if (!format) return false;
    // The lines as they are shown, cut or broken.
    QString shown = lines.front().second->text();
    for (std::size_t index = 1; index < lines.size(); ++index) shown += QChar::LineSeparator + lines.at(index).second->text();
    TextKey key{shown, painter.font(), painter.pen().color().rgba(), ground.color.rgb(), *format,
                static_cast<int>(painter.renderHints()), {}};
    std::array<QPointF, kMostLines> places{};
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const QPointF place = lines.at(index).first - origin;
        const QPointF steps = place * kPlaceSteps;
        // A place between 64ths is not drawn from a picture: the painter's own rounding decides it.
        if (steps.x() != std::round(steps.x()) || steps.y() != std::round(steps.y())) return false;
        key.places.at(index) = steps.toPoint();
        places.at(index) = place;
    }
    static QCache<TextKey, KeptText> kept(kKeptTextPixels);
    const KeptText* picture = kept.object(key);
    if (!picture) {
        auto made = std::make_unique<KeptText>(drawnOnGround(key, lines, places));
        const qsizetype pixels = std::max<qsizetype>(1, made->ink.width() * made->ink.height());
        kept.insert(key, made.release(), pixels);
        picture = kept.object(key);
        if (!picture) return false;
    }
    if (!picture->whole) return false;
    if (picture->ink.isNull()) return true;
    const QRectF ink(origin + QPointF(picture->at), QSizeF(picture->ink.size()));
    if (!ground.clear.contains(ink)) return false;
    painter.drawImage(ink.topLeft(), picture->ink);
    return true;
}

}  // namespace sk
