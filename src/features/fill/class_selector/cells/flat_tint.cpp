#include "features/fill/class_selector/cells/flat_tint.h"

#include "features/fill/class_selector/cells/kept_fills.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

struct BlendKey {
    QRgb tint;
    QRgb under;
    QImage::Format format;
    bool operator==(const BlendKey&) const = default;
    friend size_t qHash(const BlendKey& key, size_t seed) { return qHashMulti(seed, key.tint, key.under, key.format); }
};

// Few tints and grounds are shown at a time; the table starts again past this many.
constexpr qsizetype kKeptBlends = 64;
// Long enough that the blend runs through the same wide steps as a cell's lines do.
constexpr int kProbeWidth = 64;

// The colour `tint` blended over `under` gives in a picture of `format`, as the raster painter
// blends a fill: nothing when the line's pixels do not all come out the same.
std::optional<QRgb> blendedOver(const QColor& tint, const QColor& under, QImage::Format format) {
    static QHash<BlendKey, std::optional<QRgb>> kept;
    const BlendKey key{tint.rgba(), under.rgba(), format};
    if (const auto found = kept.constFind(key); found != kept.cend()) return *found;
    if (kept.size() >= kKeptBlends) kept.clear();
    QImage line(kProbeWidth, 1, format);
    line.fill(under);
    {
        QPainter onLine(&line);
        onLine.fillRect(line.rect(), tint);
    }
    const QRgb first = line.pixel(0, 0);
    const auto row = reinterpret_cast<const QRgb*>(line.constScanLine(0));
    std::optional<QRgb> blended;
    if (std::all_of(row, row + kProbeWidth, [row](QRgb pixel) { return pixel == row[0]; }) && qAlpha(first) == 255)
        blended = first;
    kept.insert(key, blended);
    return blended;
}

}  // namespace

std::optional<QColor> fillTintOver(QPainter& painter, const QRect& rect, const QColor& tint,
                                   const std::optional<QColor>& under) {
    if (under && under->alpha() == 255) {
        if (const std::optional<QImage::Format> format = opaqueTargetOnWholePixels(painter, rect)) {
            if (const std::optional<QRgb> blended = blendedOver(tint, *under, *format)) {
                const QColor shown = QColor::fromRgb(*blended);
                painter.fillRect(rect, shown);
                return shown;
            }
        }
    }
    painter.fillRect(rect, tint);
    return std::nullopt;
}

}  // namespace sk
