#pragma once

#include <QString>
#include <QWidget>

namespace sk {

// The outlined, rounded box of the footer's drawing slots, on the lowest surface colour: around
// the drawing pad, and, with a centred text, where a drawing will be made.
class FooterOutlinedBox final : public QWidget {
public:
    explicit FooterOutlinedBox(int height, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace sk
