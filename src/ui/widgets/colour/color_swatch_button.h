#pragma once

#include <QAbstractButton>
#include <QColor>

namespace sk {

// A round colour swatch; a ring marks it when checked.
class ColorSwatchButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorSwatchButton(const QColor& color, int diameter, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    int diameter_;
};

}  // namespace sk
