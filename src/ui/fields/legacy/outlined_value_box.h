#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

namespace sk {

// "Not filled" in the active language: what a read-only view shows for a value that is not set.
QString notFilledText();

// An outlined box showing one line of text (cut with an ellipsis; the whole text in the tooltip),
// in the muted colour when `muted`, with an optional icon at its end: the face of the read-only
// choice, date and time views. An interactive box takes the focus and emits activated() on a
// click, Space, Enter, F4 or Alt+Down.
class OutlinedValueBox final : public QWidget {
    Q_OBJECT
public:
    explicit OutlinedValueBox(QIcon trailingIcon = {}, bool interactive = false, QWidget* parent = nullptr);

    void setValue(const QString& text, bool muted);
    QString text() const { return text_; }
    bool isMuted() const { return muted_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect textRect() const;

    QIcon trailingIcon_;
    QString text_;
    bool muted_ = false;
};

}  // namespace sk
