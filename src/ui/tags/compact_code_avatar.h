#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

class QPainter;

namespace sk {

// A short code (at most three characters, derived from a code or a name) centred in an
// outlined square with corners of radius 8, as the leading mark of list rows and panels. The
// font size follows the character count and shrinks further, never grows, to fit the box.
class CompactCodeAvatar final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString text;
        int size = 36;
        double borderWidth = 2;
        QColor borderColor;           // unset: the theme's primary
        std::optional<QFont> font;    // unset: the widget's font at weight 700
        QColor textColor;             // unset: the on-surface colour
    };

    explicit CompactCodeAvatar(Options options, QWidget* parent = nullptr);

    // The characters shown, upper-cased.
    QString characters() const { return characters_; }
    // The font size before it is scaled down to fit.
    double fontSize() const;

    QSize sizeHint() const override { return {options_.size, options_.size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options options_;
    QString characters_;
};

// Paints the avatar of `options` filling `bounds` (the widget paints through it, and so do views
// that draw avatars without a widget). `widgetFont` stands in for an unset font.
void paintCompactCodeAvatar(QPainter& painter, const QRectF& bounds, const CompactCodeAvatar::Options& options,
                            const QFont& widgetFont);

}  // namespace sk
