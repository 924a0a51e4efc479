#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class QGraphicsOpacityEffect;

namespace sk {

// The floating pill that follows the pointer while a block is dragged: a drag-indicator icon and
// the block's title, on the surface colour with a soft shadow.
class FormNoteBlockDragFeedback final : public QWidget {
    Q_OBJECT
public:
    FormNoteBlockDragFeedback(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

// The handle a block is dragged by: a 28 by 28 drag-indicator icon, "Drag to reorder". Pressing it
// and moving past the desktop's drag distance lifts the block: the handle fades to 35 % and the
// feedback floats over the window, keeping the offset at which the handle was grabbed. Releasing
// anywhere ends the drag with dragEnded() and the feedback's global top-left corner; Escape
// cancels it. No drop target takes part: the list decides where the block goes.
class FormNoteBlockDragHandle final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 28;

    explicit FormNoteBlockDragHandle(const QString& title, QWidget* parent = nullptr);
    ~FormNoteBlockDragHandle() override;

    void setTitle(const QString& title) { title_ = title; }
    bool isDragging() const { return feedback_ != nullptr; }
    // The floating feedback while a drag runs, else none.
    FormNoteBlockDragFeedback* feedback() const { return feedback_; }

    QSize sizeHint() const override { return {kSize, kSize}; }

signals:
    void dragEnded(QPoint feedbackGlobalTopLeft);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void lift(QPoint globalPointer);
    void follow(QPoint globalPointer);
    void drop();
    void retranslate();

    QString title_;
    std::optional<QPoint> pressedAt_;  // global, while the button is held
    QPoint grabOffset_;                // the pointer's place within the feedback
    QPointer<FormNoteBlockDragFeedback> feedback_;
    QGraphicsOpacityEffect* fade_;
};

}  // namespace sk
