#pragma once

#include <QColor>
#include <QDialog>
#include <QPointer>

namespace sk {

// A modal dialog drawn over its parent's whole window: a barrier of one colour covers the window
// (the screen when there is no parent) and follows it when it moves or changes size, and the
// dialog's own part, its panel, sits on top. A press on the barrier outside the panel closes the
// dialog as a rejection, as Escape does. Subclasses lay their panel out in resizeEvent (the
// dialog's rect is the covered window) and name it with panelGeometry().
class BarrierDialog : public QDialog {
    Q_OBJECT
public:
    BarrierDialog(QColor barrier, QWidget* parent);

    QColor barrierColor() const { return barrier_; }
    // The part of the dialog a press does not close it from, in the dialog's coordinates.
    virtual QRect panelGeometry() const = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void coverWindow();

    QColor barrier_;
    QPointer<QWidget> covered_;
};

}  // namespace sk
