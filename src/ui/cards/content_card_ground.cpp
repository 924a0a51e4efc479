#include "ui/cards/content_card_ground.h"

#include "ui/cards/content_card.h"
#include "ui/widgets/painting/cached_picture.h"

#include <QFrame>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace sk {
namespace {

// The bands the ground is kept in: a widget's repaint of a few cells asks for one or two. A band's
// fill is short enough that Qt paints it on the painting thread: handing a few lines to its other
// threads and waiting for them costs more than the lines. A card as wide as a large window keeps
// about fifty bands: most of a class of 40, about three pages' worth of a longer one.
constexpr int kBandRows = 64;
constexpr qsizetype kKeptBytes = qsizetype(16) << 20;

bool hasOpaqueGradient(const ContentCardDecoration& look) {
    return look.gradient && look.gradient->isOpaque();
}

// Whether nothing of the card shows through the look where the card's shape covers a pixel whole.
bool coversOpaquely(const ContentCardDecoration& look) { return look.fill.alpha() == 255 || hasOpaqueGradient(look); }

// Where the circle of a card of `size` may leave ink: its box and a pixel around it.
QRectF circleReach(const QSize& size) {
    const double diameter = kContentCardCircleDiameter;
    return QRectF(size.width() + kContentCardCircleBeyond - diameter, -kContentCardCircleAbove, diameter, diameter)
        .adjusted(-1, -1, 1, 1);
}

// Whether every pixel of `area` (the card's coordinates) lies where the card of `size` paints its
// fill and gradient whole and nothing else: a pixel inside its outline, its rounded corners with
// the outline's half pixel and a pixel of antialiasing within them, and its circle's box.
bool liesOnPlainMiddle(const QRect& area, const QSize& size, const ContentCardDecoration& look) {
    if (!coversOpaquely(look) || !QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2).contains(area)) return false;
    if (look.circle && QRectF(area).intersects(circleReach(size))) return false;
    // The corners' arcs are centred a radius inside the card's box, which lies on the half pixel;
    // the area's farthest reach into a corner is the corner of it nearest that corner.
    const double radius = kContentCardRadius;
    const QRectF box(0.5 + radius, 0.5 + radius, size.width() - 1 - 2 * radius, size.height() - 1 - 2 * radius);
    const QRectF edges(area);
    const double dx = std::max({box.left() - edges.left(), edges.right() - box.right(), 0.0});
    const double dy = std::max({box.top() - edges.top(), edges.bottom() - box.bottom(), 0.0});
    return std::hypot(dx, dy) <= radius - 1;
}

// Whether nothing but the widget's own painting lies between it and the card: no background, no
// frame, no effect of its own on the way.
bool paintsNothingOfItsOwn(const QWidget& widget) {
    const auto* frame = qobject_cast<const QFrame*>(&widget);
    return !widget.autoFillBackground() && !widget.testAttribute(Qt::WA_StyledBackground) && !widget.graphicsEffect() &&
           (!frame || frame->frameShape() == QFrame::NoFrame);
}

// The format of the bands whose pixels copied onto the painter's device are the ones painting the
// card there puts down: a raster picture of 32-bit pixels (its own format, so that a copy is a
// plain copy of memory), written on whole pixels at full opacity; none on any other.
std::optional<QImage::Format> bandFormatFor(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.opacity() != 1 || !paintsOnWholePixels(painter))
        return std::nullopt;
    const QPaintDevice* device = engine->paintDevice();
    if (!device) return std::nullopt;
    if (device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage*>(device)->format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) return format;
        return std::nullopt;
    }
    if (device->devType() == QInternal::Pixmap && device->depth() == 32) return QImage::Format_ARGB32_Premultiplied;
    return std::nullopt;
}

}  // namespace

ContentCardGround::ContentCardGround(const ContentCard& card) : card_(card) {}

ContentCardGround* ContentCardGround::beneath(const QWidget& widget) {
    if (widget.isWindow() || widget.graphicsEffect()) return nullptr;
    QPoint at = widget.pos();
    for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* card = qobject_cast<ContentCard*>(parent)) {
            const QRect area(at, widget.size());
            if (!liesOnPlainMiddle(area, card->size(), card->decoration())) return nullptr;
            ContentCardGround& ground = card->ground();
            ground.asked_ = true;
            return &ground;
        }
        if (parent->isWindow() || !paintsNothingOfItsOwn(*parent)) return nullptr;
        at += parent->pos();
    }
    return nullptr;
}

void ContentCardGround::paintBeneath(QPainter& painter, const QWidget& widget, const QRegion& region) {
    const QPoint at = widget.mapTo(&card_, QPoint(0, 0));
    const QRegion onCard = region.translated(at);
    const ContentCardDecoration look = card_.decoration();
    painter.save();
    painter.translate(-at);
    if (const std::optional<QImage::Format> format = bandFormatFor(painter)) {
        prepare(look, *format);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        copyEach(painter, onCard);
    } else {
        // As the card paints itself there on such a device.
        paintContentCardWithin(painter, card_.rect(), look, onCard);
    }
    painter.restore();
}

QRegion ContentCardGround::paintCardWithin(QPainter& painter, const ContentCardDecoration& look,
                                           const QRegion& region) {
    if (!asked_) return region;
    // Inside the outline and between the corners' rows the card's shape covers every pixel whole:
    // there the bands hold what the whole paint gives, around the widget as beside it (the rows
    // above it, which each return to the card's top uncovers).
    QRect copied = card_.rect().adjusted(1, kContentCardCornerRows, -1, -kContentCardCornerRows);
    // The rows the circle reaches into are left to the card's own paint, whole across: a copy
    // beside the circle would start the gradient's runs under it where the copy ends, a step off
    // the whole paint's. So is the rest of the circle's band, which is not painted for them.
    if (look.circle)
        copied.setTop(std::max(copied.top(), (int(circleReach(card_.size()).bottom()) / kBandRows + 1) * kBandRows));
    if (copied.isEmpty() || !coversOpaquely(look) || !region.intersects(copied)) return region;
    const std::optional<QImage::Format> format = bandFormatFor(painter);
    if (!format) return region;
    prepare(look, *format);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    copyEach(painter, region & copied);
    painter.restore();
    return region.subtracted(copied);
}

void ContentCardGround::prepare(const ContentCardDecoration& look, QImage::Format format) {
    if (card_.size() == size_ && look == look_ && format == format_) return;
    size_ = card_.size();
    look_ = look;
    format_ = format;
    bands_.assign((size_.height() + kBandRows - 1) / kBandRows, Band{});
    probe_ = QImage();
}

void ContentCardGround::copyEach(QPainter& painter, const QRegion& region) {
    // Qt copies a picture's lines as plain memory, and fills a colour as plain memory, only under
    // a clip of one rectangle: under the paint's region of several it goes span by span through
    // its blends. Each rectangle is copied under a clip of its own, within the painter's.
    const bool clipped = painter.hasClipping();
    for (const QRect& rect : region) {
        if (clipped) {
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
        } else {
            painter.setClipRect(rect);
        }
        copy(painter, rect);
        if (clipped) painter.restore();
    }
    if (!clipped) painter.setClipping(false);
}

void ContentCardGround::copy(QPainter& painter, const QRect& rect) {
    const QRect shown = rect & QRect(QPoint(0, 0), size_);
    if (shown.isEmpty()) return;
    for (int index = shown.top() / kBandRows; index <= shown.bottom() / kBandRows; ++index) {
        const int top = index * kBandRows;
        const QRect part = shown & QRect(shown.left(), top, shown.width(), kBandRows);
        const Band& kept = band(index);
        if (kept.colour) painter.fillRect(part, QColor::fromRgb(*kept.colour));
        else painter.drawImage(part, kept.picture, part.translated(0, -top));
    }
}

const ContentCardGround::Band& ContentCardGround::band(int index) {
    Band& band = bands_.at(index);
    if (band.painted()) return band;
    const int top = index * kBandRows;
    const int rows = std::min(kBandRows, size_.height() - top);
    // The card's rows inside its outline, as its whole paint gives them (nothing copies the
    // outline's columns or the corners' pixels beyond their arcs, which show what lies under
    // the card); a see-through gradient's steps along a row are counted from the outline's
    // edge pixel, so such a band is painted from there.
    const int from = !look_.gradient || hasOpaqueGradient(look_) ? 1 : 0;
    const QRect area(from, top, size_.width() - 2 * from, rows);
    band.colour = oneColourOf(area);
    if (band.colour) return band;
    band.picture = pictureFor(index, rows);
    paintRows(band.picture, top, area);
    return band;
}

std::optional<QRgb> ContentCardGround::oneColourOf(const QRect& area) {
    // Only the opaque fill or gradient lies there, between the corners' rows, inside the outline
    // and away from the circle. The gradient runs from the card's top left to its bottom right,
    // so down each column of the band its colour moves one way (each channel only up or only
    // down): where a column's first and last pixels are one colour, so is every pixel between.
    const QRect middle = QRect(QPoint(0, 0), size_).adjusted(1, kContentCardCornerRows, -1, -kContentCardCornerRows);
    if (area.height() < 2 || !middle.contains(area) || (look_.circle && QRectF(area).intersects(circleReach(size_))))
        return std::nullopt;
    // Painted where the band's picture has those rows: a gradient's pixels are worked out from
    // where they lie on the device.
    if (probe_.isNull()) probe_ = QImage(size_.width(), kBandRows, format_);
    const int top = area.top() / kBandRows * kBandRows;
    paintRows(probe_, top, QRegion(area.left(), area.top(), area.width(), 1) +
                               QRegion(area.left(), area.bottom(), area.width(), 1));
    const auto* first = reinterpret_cast<const QRgb*>(probe_.constScanLine(area.top() - top));
    const auto* last = reinterpret_cast<const QRgb*>(probe_.constScanLine(area.bottom() - top));
    const QRgb colour = first[area.left()];
    if (qAlpha(colour) != 255) return std::nullopt;
    for (int x = area.left(); x <= area.right(); ++x)
        if (first[x] != colour || last[x] != colour) return std::nullopt;
    return colour;
}

QImage ContentCardGround::pictureFor(int index, int rows) {
    // Past the budget the band farthest from this one goes, and its picture is painted again for
    // this one: new memory for every band a scroll uncovers would cost its pages' first writes. A
    // teacher goes down the class and back to its top again and again, so the least recently used
    // band would be the very next one asked, and every pass down would paint every band again.
    QImage picture;
    qsizetype kept = qsizetype(size_.width()) * rows * 4;
    for (const Band& band : bands_) kept += band.picture.sizeInBytes();
    while (kept > kKeptBytes) {
        int farthest = -1;
        for (int other = 0; other < int(bands_.size()); ++other)
            if (!bands_.at(other).picture.isNull() && (farthest < 0 || std::abs(other - index) > std::abs(farthest - index)))
                farthest = other;
        if (farthest < 0) break;
        kept -= bands_.at(farthest).picture.sizeInBytes();
        picture = std::exchange(bands_.at(farthest).picture, QImage());
    }
    if (picture.size() != QSize(size_.width(), rows)) {
        picture = QImage(size_.width(), rows, format_);
        picture.fill(Qt::transparent);
    }
    return picture;
}

void ContentCardGround::paintRows(QImage& picture, int top, const QRegion& region) const {
    QPainter onPicture(&picture);
    onPicture.translate(0, -top);
    paintContentCardWithin(onPicture, QRect(QPoint(0, 0), size_), look_, region);
}

}  // namespace sk
