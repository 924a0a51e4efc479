#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;

namespace sk {

// An information note: a glyph beside a bold title and a message. Given a bounded width (in a
// layout) it fills it, with the glyph and the text side by side, aligned at the top. In a parent
// that leaves its width open (a horizontally scrolling row) it sits as wide as its content, at
// most the window's width minus 32, clamped to 180..520, with the glyph above the text.
class AdaptiveInfoPanel final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QIcon glyph;
        std::optional<QString> title;
        QString message;
        QColor background;  // unset: the highest surface container at half opacity
        QColor textColor;   // unset: on-surface-variant
        int glyphSize = 20;
    };

    explicit AdaptiveInfoPanel(Options options, QWidget* parent = nullptr);

    // For parents that do not bound the panel's width.
    void setUnboundedWidth(bool unbounded);
    bool isUnboundedWidth() const { return unbounded_; }

    QColor backgroundColor() const;
    QColor textColor() const;
    // The most the panel may grow to in an unbounded parent.
    int unboundedWidthCap() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    int naturalTextWidth() const;

    Options options_;
    bool unbounded_ = false;
    QBoxLayout* layout_;
    QLabel* glyph_;
    QLabel* title_ = nullptr;
    QLabel* message_;
};

}  // namespace sk
