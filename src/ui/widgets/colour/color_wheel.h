#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace sk {

// A hue and saturation disc at full value: the angle picks the hue, the distance from the
// centre the saturation. Pressing or dragging picks a colour.
class ColorWheel final : public QWidget {
    Q_OBJECT
public:
    explicit ColorWheel(int diameter, QWidget* parent = nullptr);

    // The colour at a point of the widget, or an invalid colour outside the disc.
    QColor colorAt(QPointF point) const;
    QSize sizeHint() const override;

signals:
    void colorPicked(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pick(QPointF point);

    int diameter_;
};

}  // namespace sk
