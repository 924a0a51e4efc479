#pragma once

#include <QAbstractButton>

namespace sk {

// One of the two tabs under a narrow window's app bar: rounded top corners, an outline, and the
// label on one line; the selected one stands on the highest surface container in bold.
class MobileSwitchTabButton final : public QAbstractButton {
    Q_OBJECT
public:
    MobileSwitchTabButton(const QString& label, bool selected, QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    QSize sizeHint() const override { return {120, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_;
};

}  // namespace sk
