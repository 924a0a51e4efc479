#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class QGraphicsOpacityEffect;

namespace sk {

// The floating pill that follows the pointer while an item of a list is dragged: a drag-indicator
// icon and the item's title, on the surface colour with a soft shadow.
class DragReorderFeedback final : public QWidget {
    Q_OBJECT
public:
    DragReorderFeedback(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

// The handle an item of a list (a Form Note block, a builder field card) is dragged by: a 28 by 28
// drag-indicator icon, "Drag to reorder". Pressing it and moving past the desktop's drag distance
// lifts the item: the handle fades to 35 % and the feedback floats over the window, keeping the
// offset at which the handle was grabbed. dragStarted() tells when; releasing anywhere ends the
// drag with dragEnded() and the feedback's global top-left corner; Escape cancels it (with
// dragCancelled()). No drop target takes part: the list decides where the item goes
// (reorder_drop_geometry.h).
//
// With `keyboardMoves` the handle takes the focus (Tab or a click), and Alt+Up / Alt+Down on it ask the
// list to move the item one place (moveRequested(-1 / +1)); without, the pointer is its only user.
class DragReorderHandle final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 28;

    explicit DragReorderHandle(const QString& title, bool keyboardMoves = false, QWidget* parent = nullptr);
    ~DragReorderHandle() override;

    void setTitle(const QString& title) { title_ = title; }
    bool isDragging() const { return feedback_ != nullptr; }
    // The floating feedback while a drag runs, else none.
    DragReorderFeedback* feedback() const { return feedback_; }

    QSize sizeHint() const override { return {kSize, kSize}; }

signals:
    void dragStarted();
    void dragEnded(QPoint feedbackGlobalTopLeft);
    void dragCancelled();
    void moveRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void lift(QPoint globalPointer);
    void follow(QPoint globalPointer);
    void drop();
    void cancel();
    void end();
    void retranslate();

    QString title_;
    std::optional<QPoint> pressedAt_;  // global, while the button is held
    QPoint grabOffset_;                // the pointer's place within the feedback
    QPointer<DragReorderFeedback> feedback_;
    QGraphicsOpacityEffect* fade_;
};

}  // namespace sk
