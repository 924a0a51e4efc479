#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace sk {

// A colour choice row: an optional "none" chip, a button that opens the colour picker, and the
// chosen colour's hexadecimal text. An invalid colour means no colour.
class AppColorPickerField final : public QWidget {
    Q_OBJECT
public:
    // Opens a picker and returns the chosen colour, or an invalid one when cancelled. Tests give
    // one that answers at once.
    using Picker =
        std::function<QColor(QWidget* parent, const QColor& start, const std::function<QString()>& title)>;

    struct Options {
        std::function<QString()> title;  // the dialog's title in the current language
        QString noneLabel;
        QString chooseLabel;
        bool allowNone = true;
        Picker picker;  // the colour picker dialog when empty
    };

    explicit AppColorPickerField(QColor color, Options options, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    QPushButton* noneChip() const { return noneChip_; }  // null when "none" is not offered
    QPushButton* chooseButton() const { return chooseButton_; }
    QLabel* hexLabel() const { return hexLabel_; }

signals:
    void colorChanged(const QColor& color);
    // The picker answered a colour, also one equal to the colour shown; after colorChanged.
    void colorPicked(const QColor& color);

private:
    void choose();
    void showColor();

    QColor color_;
    Options options_;
    QPushButton* noneChip_ = nullptr;
    QPushButton* chooseButton_;
    QLabel* hexLabel_;
};

}  // namespace sk
