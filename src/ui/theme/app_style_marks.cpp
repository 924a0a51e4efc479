/*
 * Draws check boxes, radio buttons, the focus ring and sliders in colours taken from the option's
 * palette. Each mark is built on the largest centred square that fits its rectangle, so it stays
 * square or round in an oblong one. Two helpers pick the colours, one for outlines and empty marks
 * and one for marks that are on, and both fall back to the disabled text colour. The slider asks
 * the given style for its tick marks and part positions and paints the track, filled part and knob
 * itself.
 */
#include "ui/theme/app_style_parts.h"

#include <QPainter>
#include <QSlider>
#include <QStyleOption>

#include <algorithm>

namespace sk::app_style {
namespace {

// Also the width of the focus ring, whose inset of 1 in drawFocusRing is half of this value.
constexpr qreal kMarkStroke = 2.0;

// The colour an outline or an empty mark is drawn in.
QColor outlineColour(const QStyleOption& option) {
    return isEnabled(option) ? option.palette.color(QPalette::Dark)
                             : option.palette.color(QPalette::Disabled, QPalette::Text);
}

// The colour of a mark that is on.
QColor accentColour(const QStyleOption& option) {
    // The Active group is named outright, so a mark that is on keeps its accent when the palette's
    // current group is another one, as in an inactive window.
    return isEnabled(option) ? option.palette.color(QPalette::Active, QPalette::Highlight)
                             : option.palette.color(QPalette::Disabled, QPalette::Text);
}

// The square of side `side` in the middle of `rect`.
QRectF markSquare(const QRectF& rect, qreal side) {
    // A side of 16 in a rectangle of 20 by 16 at the origin gives a square at (2, 0).
    return {rect.center().x() - side / 2, rect.center().y() - side / 2, side, side};
}

}  // namespace

bool isEnabled(const QStyleOption& option) { return option.state & QStyle::State_Enabled; }

void drawCheckBox(const QStyleOption& option, QPainter& painter) {
    // Moved in by half the stroke so that the outline stays within the square: an 18 px indicator
    // gives a path of 16 px.
    const QRectF box = markSquare(option.rect, std::min(option.rect.width(), option.rect.height()))
                           .adjusted(kMarkStroke / 2, kMarkStroke / 2, -kMarkStroke / 2, -kMarkStroke / 2);
    const qreal radius = box.width() / 6;
    const bool on = option.state & QStyle::State_On;
    const bool partly = option.state & QStyle::State_NoChange;
    painter.setRenderHint(QPainter::Antialiasing);
    if (!on && !partly) {
        painter.setPen(QPen(outlineColour(option), kMarkStroke));
        painter.setBrush(option.palette.color(QPalette::Base));
        painter.drawRoundedRect(box, radius, radius);
        return;
    }
    const QColor fill = accentColour(option);
    painter.setPen(QPen(fill, kMarkStroke));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    // The mark lies on the accent fill, so it needs the colour meant for highlighted text; when
    // disabled, the fill is the disabled text colour and the field's base shows against it.
    QPen mark(isEnabled(option) ? option.palette.color(QPalette::Active, QPalette::HighlightedText)
                                : option.palette.color(QPalette::Base),
              kMarkStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    const qreal w = box.width();
    const QPointF origin = box.topLeft();
    // Tested before the tick, so an option with both State_On and State_NoChange shows the dash.
    if (partly) {
        painter.drawLine(origin + QPointF(w * 0.25, w * 0.5), origin + QPointF(w * 0.75, w * 0.5));
        return;
    }
    // The points are shares of the width in both directions, which works because the box is
    // square. At 16 px the tick runs from about (3.5, 8.3) down to (6.7, 11.5) and up to (12.5,
    // 4.8).
    const QPointF tick[] = {origin + QPointF(w * 0.22, w * 0.52), origin + QPointF(w * 0.42, w * 0.72),
                            origin + QPointF(w * 0.78, w * 0.3)};
    painter.drawPolyline(tick, 3);
}

void drawRadioButton(const QStyleOption& option, QPainter& painter) {
    const QRectF ring = markSquare(option.rect, std::min(option.rect.width(), option.rect.height()))
                            .adjusted(kMarkStroke / 2, kMarkStroke / 2, -kMarkStroke / 2, -kMarkStroke / 2);
    const bool on = option.state & QStyle::State_On;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(on ? accentColour(option) : outlineColour(option), kMarkStroke));
    painter.setBrush(option.palette.color(QPalette::Base));
    painter.drawEllipse(ring);
    if (!on) return;
    // Without a pen the dot is exactly as wide as computed: an 18 px indicator has a ring path of
    // 16 and a dot of 8.
    painter.setPen(Qt::NoPen);
    painter.setBrush(accentColour(option));
    const qreal dot = ring.width() * 0.5;
    painter.drawEllipse(markSquare(ring, dot));
}

// Does not look at State_HasFocus; the caller decides when the ring is due.
void drawFocusRing(const QStyleOption& option, QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(option.palette.color(QPalette::Active, QPalette::Highlight), kMarkStroke));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = QRectF(option.rect).adjusted(1, 1, -1, -1);
    painter.drawRoundedRect(ring, 4, 4);
}

void drawSlider(const QStyle& style, const QStyleOptionSlider& slider, QPainter& painter, const QWidget* widget) {
    if ((slider.subControls & QStyle::SC_SliderTickmarks) && slider.tickPosition != QSlider::NoTicks) {
        QStyleOptionSlider ticks = slider;
        // The copy asks for the tick marks alone, so the style does not paint its own groove and
        // handle under the ones drawn here. The style must draw the ticks itself: if it passed the
        // call back to this function, the copy would ask for ticks again without end.
        ticks.subControls = QStyle::SC_SliderTickmarks;
        style.drawComplexControl(QStyle::CC_Slider, &ticks, &painter, widget);
    }
    const bool horizontal = slider.orientation == Qt::Horizontal;
    const QRectF groove = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove, widget);
    const QRectF handle = style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle, widget);
    constexpr qreal kTrack = 4;
    // Centred across the groove, whatever its thickness: a horizontal groove 20 px high from y = 0
    // gets a track from 8 to 12.
    const QRectF track = horizontal ? QRectF(groove.left(), groove.center().y() - kTrack / 2, groove.width(), kTrack)
                                    : QRectF(groove.center().x() - kTrack / 2, groove.top(), kTrack, groove.height());
    // The part from the minimum up to the handle; the minimum is at the left (the bottom of an
    // upright slider) unless the slider runs the other way.
    const bool fromStart = horizontal ? !slider.upsideDown : slider.upsideDown;
    // Starts as the whole track and has one end moved to the middle of the handle, where the knob
    // painted later covers the cut.
    QRectF filled = track;
    if (horizontal) {
        if (fromStart) filled.setRight(handle.center().x());
        else filled.setLeft(handle.center().x());
    } else {
        if (fromStart) filled.setBottom(handle.center().y());
        else filled.setTop(handle.center().y());
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(outlineColour(slider));
    painter.drawRoundedRect(track, kTrack / 2, kTrack / 2);
    painter.setBrush(accentColour(slider));
    painter.drawRoundedRect(filled, kTrack / 2, kTrack / 2);
    const qreal side = std::min(handle.width(), handle.height());
    // One pixel smaller on each side than the handle's square: a handle of 16 by 20 gives a knob
    // path 14 px across.
    const QRectF knob = markSquare(handle, side).adjusted(1, 1, -1, -1);
    if (slider.state & QStyle::State_HasFocus) {
        QColor halo = accentColour(slider);
        halo.setAlphaF(0.35f);
        painter.setBrush(halo);
        // Painted before the knob and 3 px wider on each side, so only its rim shows: a 14 px knob
        // gets a 20 px halo. It relies on the pen still being off.
        painter.drawEllipse(knob.adjusted(-3, -3, 3, 3));
    }
    // The knob and the filled track share the accent colour, so this outline in the base colour is
    // what sets them apart.
    painter.setPen(QPen(slider.palette.color(QPalette::Base), 1.5));
    painter.setBrush(accentColour(slider));
    painter.drawEllipse(knob);
    painter.restore();
}

}  // namespace sk::app_style
