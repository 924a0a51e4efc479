#pragma once

#include <QAbstractButton>

namespace sk {

// An on-off switch with its title after it: a rounded track in the primary colour when on (the
// outline colour when off) with a round thumb at its end. Space toggles it from the keyboard,
// like a checkbox.
class SwitchButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit SwitchButton(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sk
