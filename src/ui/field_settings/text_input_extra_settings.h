#pragma once

#include <QWidget>

namespace sk {

class AppTextField;
class SettingsTextController;

// The three inputs a text input field's settings show below its label and description:
// "Textbox Name", then "Hint Text" and "Default text" side by side in two equal halves (a number
// field's settings show the pair first). All three are single-line and give up the focus on
// Enter; the card commits them to "textboxName", "hintText" and "placeholder".
class TextInputExtraSettings final : public QWidget {
    Q_OBJECT
public:
    enum class Order { nameFirst, hintsFirst };

    TextInputExtraSettings(SettingsTextController& textboxName, SettingsTextController& hintText,
                           SettingsTextController& defaultText, QWidget* parent = nullptr,
                           Order order = Order::nameFirst);

    AppTextField* textboxNameField() const { return textboxName_; }
    AppTextField* hintTextField() const { return hintText_; }
    AppTextField* defaultTextField() const { return defaultText_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AppTextField* textboxName_;
    AppTextField* hintText_;
    AppTextField* defaultText_;
};

}  // namespace sk
