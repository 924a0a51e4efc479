#include "ui/theme/app_style_parts.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QStyleOption>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>

namespace sk::app_style {
namespace {

// A scroll bar's handle across the bar, at rest and while the pointer is on the bar.
constexpr int kHandleThickness = 6;
constexpr int kHandleThicknessHovered = 10;

bool isHorizontal(const QStyleOptionSlider& bar) { return bar.orientation == Qt::Horizontal; }

// The handle's start and length along a bar of `length` pixels.
std::pair<int, int> handleSpan(const QStyle& style, const QStyleOptionSlider& bar, int length, const QWidget* widget) {
    if (bar.maximum == bar.minimum) return {0, length};
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    const int least = style.pixelMetric(QStyle::PM_ScrollBarSliderMin, &bar, widget);
    int handle = int(std::clamp<qint64>(qint64(bar.pageStep) * length / (range + bar.pageStep), 0, length));
    if (handle < least || range > INT_MAX / 2) handle = least;
    handle = std::min(handle, length);
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - handle,
                                                      bar.upsideDown);
    return {start, handle};
}

// `rect` cut along the bar to the span from `start`, `length` long.
QRect along(const QStyleOptionSlider& bar, int start, int length) {
    const QRect& rect = bar.rect;
    return isHorizontal(bar) ? QRect(rect.left() + start, rect.top(), length, rect.height())
                             : QRect(rect.left(), rect.top() + start, rect.width(), length);
}

// The selection's colours in every enabled state: the scheme's secondary container, so that a
// chosen row reads as chosen without the weight of the primary.
QPalette selectionPalette(QPalette palette) {
    const ColorScheme scheme = installedColorScheme();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, scheme.secondaryContainer);
        palette.setColor(group, QPalette::HighlightedText, scheme.onSecondaryContainer);
    }
    return palette;
}

}  // namespace

QRect scrollBarPart(const QStyle& style, const QStyleOptionSlider& bar, QStyle::SubControl part, const QWidget* widget) {
    const int length = isHorizontal(bar) ? bar.rect.width() : bar.rect.height();
    const auto [start, handle] = handleSpan(style, bar, length, widget);
    switch (part) {
    case QStyle::SC_ScrollBarSlider: return along(bar, start, handle);
    case QStyle::SC_ScrollBarSubPage: return along(bar, 0, start);
    case QStyle::SC_ScrollBarAddPage: return along(bar, start + handle, length - start - handle);
    case QStyle::SC_ScrollBarGroove: return bar.rect;
    // No arrow buttons: the whole bar is the track.
    default: return {};
    }
}

void drawScrollBar(const QStyle& style, const QStyleOptionSlider& bar, QPainter& painter, const QWidget* widget) {
    const ColorScheme scheme = installedColorScheme();
    const bool enabled = bar.state & QStyle::State_Enabled;
    const bool hovered = enabled && (bar.state & QStyle::State_MouseOver);
    const bool dragged = enabled && (bar.activeSubControls & QStyle::SC_ScrollBarSlider) &&
                         (bar.state & QStyle::State_Sunken);
    if (bar.minimum == bar.maximum) return;
    const QRect handle = scrollBarPart(style, bar, QStyle::SC_ScrollBarSlider, widget);
    const int thickness = hovered || dragged ? kHandleThicknessHovered : kHandleThickness;
    const int across = isHorizontal(bar) ? handle.height() : handle.width();
    const int inset = std::max(1, (across - thickness) / 2);
    const QRectF pill = isHorizontal(bar) ? QRectF(handle).adjusted(2, inset, -2, -inset)
                                          : QRectF(handle).adjusted(inset, 2, -inset, -2);
    const QColor colour = !enabled ? withOpacity(scheme.onSurface, 0.12)
                          : dragged ? scheme.onSurface
                          : hovered ? scheme.onSurfaceVariant
                                    : withOpacity(scheme.outline, 0.7);
    painter.save();
    if (hovered || dragged) painter.fillRect(bar.rect, withOpacity(scheme.onSurface, 0.04));
    fillPill(painter, pill, colour);
    painter.restore();
}

void fillPill(QPainter& painter, const QRectF& pill, const QColor& colour) {
    const qreal radius = std::min(pill.width(), pill.height()) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Qt hands a fill of more than about a hundred lines to worker threads, and waking them costs
    // more than the few pixels of a handle: the handle is drawn in bands of fewer lines.
    constexpr int kBandLines = 48;
    // Where the painter moves by whole pixels and the pill's sides lie on them, the straight part
    // between its rounded ends covers its lines' pixels wholly, and a plain fill of them gives what
    // the antialiased fill gives: only the ends are the rounded shape's, each clipped to its lines.
    const QTransform device = painter.deviceTransform();
    const QRect whole = pill.toAlignedRect();
    const bool wholePixels = device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx()) &&
                             device.dy() == std::floor(device.dy()) && QRectF(whole) == pill;
    const bool across = whole.width() > whole.height();
    const int length = across ? whole.width() : whole.height();
    // The lines each rounded end reaches into.
    const int end = static_cast<int>(std::ceil(radius));
    const auto lines = [&](int from, int count) {
        return across ? QRect(whole.left() + from, whole.top(), count, whole.height())
                      : QRect(whole.left(), whole.top() + from, whole.width(), count);
    };
    const Qt::ClipOperation operation = painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    // `shape` clipped to `part`: a short pill with the same end, its straight part cut out, gives
    // that end's lines as the whole pill does, and costs a fill of its own few lines.
    const auto rounded = [&](const QRectF& shape, const QRect& part) {
        painter.save();
        painter.setClipRect(part, operation);
        painter.drawRoundedRect(shape, radius, radius);
        painter.restore();
    };
    if (!wholePixels || length <= 2 * end) {
        // Between pixels, or with no straight part, the pill is one fill.
        rounded(pill, whole);
    } else {
        const QRect first = lines(0, end);
        const QRect last = lines(length - end, end);
        rounded(QRectF(first.united(lines(end, end))), first);
        // A pill across the bar is a few lines tall: its straight part is one band.
        const int band = across ? length : kBandLines;
        for (int from = end; from < length - end; from += band)
            painter.fillRect(lines(from, std::min(band, length - end - from)), colour);
        rounded(QRectF(last.united(lines(length - 2 * end, end))), last);
    }
    painter.restore();
}

QStyleOptionViewItem itemOption(const QStyleOptionViewItem& item) {
    QStyleOptionViewItem chosen = item;
    chosen.palette = selectionPalette(item.palette);
    return chosen;
}

QStyleOption rowOption(const QStyleOption& row) {
    QStyleOption chosen = row;
    chosen.palette = selectionPalette(row.palette);
    return chosen;
}

void washHoveredItem(const QStyleOption& item, QPainter& painter) {
    const bool hovered = (item.state & QStyle::State_MouseOver) && (item.state & QStyle::State_Enabled) &&
                         !(item.state & QStyle::State_Selected);
    if (hovered) painter.fillRect(item.rect, withOpacity(installedColorScheme().onSurface, 0.06));
}

}  // namespace sk::app_style
