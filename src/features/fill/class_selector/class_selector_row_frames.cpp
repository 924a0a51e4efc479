#include "features/fill/class_selector/class_selector_row_frames.h"

#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "ui/cards/content_card_ground.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

bool drawsLegacyForm(const ClassSelectorStudentTableView& table) {
    return table.tableModel().columns().form == ClassSelectorTableForm::legacy;
}

// The corners' radius of the current form's frame and of the older form's strip.
constexpr double kFrameCornerRadius = 10;
constexpr double kLegacyCornerRadius = 9;
// How far in from a frame's edge its ink may reach: its 1 px outline and foot strip, both on
// half pixels, with a pixel to spare; the ends also hold the corners' curves.
constexpr double kFrameEdgeInk = 2;

}  // namespace

ClassSelectorRowFrames::ClassSelectorRowFrames(const ClassSelectorStudentTableView& table) : table_(table) {}

void ClassSelectorRowFrames::reshape() {
    if (table_.tableModel().rowCount() == 0) return;
    shapes_ = shapesFor(table_.frameRect(0).size(), drawsLegacyForm(table_));
    outline_ = QPixmap();
}

ClassSelectorRowFrames::Shapes ClassSelectorRowFrames::shapesFor(const QSizeF& size, bool legacyForm) {
    const QRectF frame = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    Shapes shapes;
    QPainterPath& shape = shapes.outline;
    if (legacyForm) {
        // Rounded at its start only.
        constexpr double radius = kLegacyCornerRadius;
        shape.moveTo(frame.right(), frame.top());
        shape.lineTo(frame.left() + radius, frame.top());
        shape.quadTo(frame.left(), frame.top(), frame.left(), frame.top() + radius);
        shape.lineTo(frame.left(), frame.bottom() - radius);
        shape.quadTo(frame.left(), frame.bottom(), frame.left() + radius, frame.bottom());
        shape.lineTo(frame.right(), frame.bottom());
        shape.closeSubpath();
    } else {
        shape.addRoundedRect(frame, kFrameCornerRadius, kFrameCornerRadius);
    }
    QPainterPath strips;
    strips.addRect(QRectF(frame.left(), frame.top(), borderWidth, frame.height()));
    strips.addRect(QRectF(frame.left(), frame.bottom() - 1, frame.width(), 1));
    strips = shape.intersected(strips);
    // Whole pixels: a pixel's ink is then all in one band.
    const double end = std::min(std::ceil(kFrameCornerRadius + kFrameEdgeInk), std::floor(size.width() / 2));
    const double edge = std::min(kFrameEdgeInk, std::floor(size.height() / 2));
    const double between = size.width() - 2 * end;
    const std::array<QRectF, 4> areas{QRectF(0, 0, end, size.height()), QRectF(size.width() - end, 0, end, size.height()),
                                      QRectF(end, 0, between, edge), QRectF(end, size.height() - edge, between, edge)};
    for (std::size_t index = 0; index < areas.size(); ++index) {
        InkBand& band = shapes.bands.at(index);
        band.area = areas.at(index);
        QPainterPath area;
        area.addRect(band.area);
        band.strips = strips.intersected(area);
    }
    return shapes;
}

void ClassSelectorRowFrames::paintStrips(QPainter& painter, InkBand& band, const QPointF& at, const QColor& color) {
    // Every row's band has the same strips, in its student's colour: on whole pixels they are
    // blended from a picture kept per colour.
    band.keptStrips.paint(painter, band.area.translated(at), 0, color, [&band](QPainter& onto, const QRectF& box) {
        onto.fillPath(band.strips.translated(box.topLeft() - band.area.topLeft()), onto.brush());
    });
}

void ClassSelectorRowFrames::paint(QPainter& painter, const QPaintEvent& event) {
    prepareOutline();
    painter.save();
    paintOwnBackground(painter, event.region());
    paintFrames(painter, event.region());
    painter.restore();
}

bool ClassSelectorRowFrames::paintsOwnBackground() const {
    const QBrush brush = table_.palette().brush(table_.backgroundRole());
    return table_.autoFillBackground() && !table_.testAttribute(Qt::WA_StyledBackground) &&
           brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
}

void ClassSelectorRowFrames::paintOwnBackground(QPainter& painter, const QRegion& region) {
    QWidget* viewport = table_.viewport();
    const bool opaque = viewport->testAttribute(Qt::WA_OpaquePaintEvent);
    const bool ownColour = paintsOwnBackground();
    // Otherwise, on a content card's plain middle (the fill page's class selector), the card's
    // ground is painted here, from its pictures.
    ContentCardGround* card = ownColour ? nullptr : ContentCardGround::beneath(*viewport);
    if (opaque && card) {
        card->paintBeneath(painter, *viewport, region);
    } else if (opaque) {
        // One rectangle at a time, each its own clip: a plain fill of memory, never split into
        // lines handed to other threads as a fill clipped to several rectangles is.
        const QBrush brush = table_.palette().brush(table_.backgroundRole());
        for (const QRect& rect : region) {
            painter.setClipRect(rect);
            painter.fillRect(rect, brush);
        }
        painter.setClipping(false);
    }
    // From the next paint on; a background that no longer qualifies is painted beneath again.
    const bool own = ownColour || card;
    if (own == opaque) return;
    viewport->setAttribute(Qt::WA_OpaquePaintEvent, own);
    if (!own) viewport->update();
}

void ClassSelectorRowFrames::paintFrames(QPainter& painter, const QRegion& region) {
    const ClassSelectorStudentTableModel& model = table_.tableModel();
    if (model.rowCount() == 0) return;
    const QRect area = region.boundingRect();
    const int first = std::max(0, table_.rowAt(area.top()));
    int last = table_.rowAt(area.bottom());
    if (last < 0) last = model.rowCount() - 1;
    const bool legacy = drawsLegacyForm(table_);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal ratio = outline_.devicePixelRatio();
    for (int row = first; row <= last; ++row) {
        const QPointF at = table_.frameRect(row).topLeft();
        // The bands do not overlap, so each pixel still takes its strip before the outline over it.
        for (InkBand& band : shapes_.bands) {
            // A band the repaint only passes by (the cells of a row between its ends) is not drawn:
            // a path is filled along all its length before the clip takes its pixels.
            const QRectF shown = band.area.translated(at).intersected(QRectF(area));
            if (shown.isEmpty() || !region.intersects(shown.toAlignedRect())) continue;
            if (!band.strips.isEmpty()) paintStrips(painter, band, at, model.rows().at(row).color);
            if (legacy) continue;
            const QRectF source = shown.translated(-at);
            painter.drawPixmap(shown, outline_, QRectF(source.topLeft() * ratio, source.size() * ratio));
        }
    }
}

void ClassSelectorRowFrames::prepareOutline() {
    if (table_.tableModel().rowCount() == 0 || drawsLegacyForm(table_)) return;
    const QSizeF size = table_.frameRect(0).size();
    const qreal ratio = table_.devicePixelRatioF();
    const QSize pixels(std::max(1, qRound(size.width() * ratio)), std::max(1, qRound(size.height() * ratio)));
    const QColor color = table_.paintColors().outlineVariant;
    if (outline_.size() == pixels && outline_.devicePixelRatio() == ratio && outlineColor_ == color) return;
    outline_ = QPixmap(pixels);
    outline_.setDevicePixelRatio(ratio);
    outline_.fill(Qt::transparent);
    outlineColor_ = color;
    QPainter painter(&outline_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outlineColor_, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shapes_.outline);
}

}  // namespace sk
