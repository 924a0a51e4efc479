/*
 * Collects mouse drags as painter paths and draws them through paintStrokes() for both the screen
 * and the PNG, so the two match. A press appends a path, moves lengthen the last one and the
 * release adds the final point. strokesChanged() goes out on press, release and clear, but not on
 * moves.
 */
#include "ui/header_footer/signature_pad.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace sk {

SignaturePad::SignaturePad(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("signature-pad"));
    // Qt no longer erases the background, so paintEvent() has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setMinimumHeight(60);
}

void SignaturePad::addStroke(const QList<QPointF>& points) {
    if (points.isEmpty()) return;
    QPainterPath path(points.first());
    // A single point still leaves a dot.
    if (points.size() == 1) path.lineTo(points.first() + QPointF(0.1, 0.1));
    for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    strokes_.append(path);
    update();
    Q_EMIT strokesChanged();
}

void SignaturePad::clear() {
    if (strokes_.isEmpty()) return;
    strokes_.clear();
    // Ends a drag in progress, so its remaining moves cannot lengthen a stroke added after the
    // clear.
    drawing_ = false;
    update();
    Q_EMIT strokesChanged();
}

QByteArray SignaturePad::toPng() const {
    if (strokes_.isEmpty() || width() <= 0 || height() <= 0) return {};
    // The format has no alpha: the translucent pen is blended with the white fill, which must
    // therefore come first.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintStrokes(painter);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void SignaturePad::paintStrokes(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(penColor(), kPenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    for (const QPainterPath& stroke : strokes_) painter.drawPath(stroke);
}

void SignaturePad::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintStrokes(painter);
}

void SignaturePad::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    drawing_ = true;
    // Starting with a single point makes a click without movement leave a dot.
    addStroke({event->position()});
}

void SignaturePad::mouseMoveEvent(QMouseEvent* event) {
    // The check for an empty list protects last(), which needs at least one stroke.
    if (!drawing_ || strokes_.isEmpty()) return QWidget::mouseMoveEvent(event);
    QPainterPath& path = strokes_.last();
    path.lineTo(event->position());
    update();
}

void SignaturePad::mouseReleaseEvent(QMouseEvent* event) {
    if (drawing_ && !strokes_.isEmpty()) {
        strokes_.last().lineTo(event->position());
        update();
        Q_EMIT strokesChanged();
    }
    drawing_ = false;
}

}  // namespace sk
