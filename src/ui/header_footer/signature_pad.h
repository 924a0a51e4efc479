#pragma once

#include <QByteArray>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>

namespace sk {

// A pad a signature or a sketch is drawn on with the mouse (or a pen): each press, move and
// release is one stroke, drawn as a painter path with a pen of 87 % black, 2.4 px wide, flat caps
// and mitre joins, on white. toPng() gives the strokes on white at the pad's size.
class SignaturePad final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kPenWidth = 2.4;
    static QColor penColor() { return QColor(0, 0, 0, 222); }

    explicit SignaturePad(QWidget* parent = nullptr);

    bool isEmpty() const { return strokes_.isEmpty(); }
    int strokeCount() const { return int(strokes_.size()); }
    // A stroke through the points (in the pad's coordinates), as a drag would draw it.
    void addStroke(const QList<QPointF>& points);
    void clear();
    // The strokes as a PNG on white; empty when there is no stroke.
    QByteArray toPng() const;

signals:
    void strokesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintStrokes(QPainter& painter) const;

    QList<QPainterPath> strokes_;
    bool drawing_ = false;
};

}  // namespace sk
