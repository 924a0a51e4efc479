#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;

namespace sk {

// The rounded 12 px panel, tinted with the primary colour, that the builder's artwork settings
// stand on; a widget's paintEvent draws it over its whole rectangle.
void paintTintedPanel(QWidget& panel);

// A widget standing on that panel (a block card of the custom header or footer editor).
class TintedPanel final : public QWidget {
public:
    // The panel takes `content`.
    TintedPanel(QWidget* content, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The 1..3 slider of a custom header or footer editor's block count, in whole steps, reached
// with Tab (the arrow keys, Home and End move it).
QSlider* blockCountSlider(QWidget* parent);

// A setting of an artwork card: a title with the value beside it, and a slider in whole steps
// (the arrow keys move it one step) whose tooltip is the value. `unit` turns a value into its
// text ("20 px", "80%").
class ArtworkSliderBlock final : public QWidget {
    Q_OBJECT
public:
    ArtworkSliderBlock(int least, int most, QString (*unit)(int), QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Shows the value without reporting it.
    void showValue(int value);

    QSlider* slider() const { return slider_; }
    QLabel* valueText() const { return value_; }

signals:
    void valueChanged(int value);

private:
    QString (*unit_)(int);
    QLabel* title_;
    QLabel* value_;
    QSlider* slider_;
};

// The padding panel of an artwork card, on a rounded tinted panel: "Add Padding", 5..50 px.
class ArtworkPaddingPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ArtworkPaddingPanel(QWidget* parent = nullptr);

    void showPadding(int px);
    ArtworkSliderBlock* padding() const { return padding_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ArtworkSliderBlock* padding_;
};

// The divider panel of an artwork card, on the same kind of panel: "Divider Length" (35..100 %)
// on the left; on the right, 120 to 160 px wide, "Divider Color", "Select Color" with the swatch,
// and "Clear" while a colour is set. The swatch is an 18 px circle of the colour with a faint
// outline; with no colour a neutral circle with a stronger outline and a 12 px blocked sign. It reports the teacher's wishes; the card's owner asks for
// the colour.
class ArtworkDividerPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ArtworkDividerPanel(QWidget* parent = nullptr);

    void showDivider(int lengthPercent, const std::optional<std::uint32_t>& color);

    ArtworkSliderBlock* length() const { return length_; }
    QPushButton* selectColorButton() const { return selectColor_; }
    QPushButton* clearColorButton() const { return clearColor_; }

signals:
    void selectColorRequested();
    void clearColorRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    ArtworkSliderBlock* length_;
    QLabel* colorTitle_;
    QPushButton* selectColor_;
    QPushButton* clearColor_;
    std::optional<std::uint32_t> color_;
};

}  // namespace sk
