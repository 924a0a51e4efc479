#pragma once

#include "ui/fields/field_input.h"
#include "ui/fields/field_input_environment.h"

namespace sk {

class AppTextField;
class CharacterFilter;

// The input of a number field: an outlined one-line field labelled "textboxName", hinted
// "hintText" (else "placeholder"), taking only digits, and a minus sign and a point where the
// options allow them, validated in fill mode once the user edits it. It reports none for a blank
// text, the number the trimmed text reads as, or else the trimmed text itself.
class PackageNumberInput final : public FieldInput {
    Q_OBJECT
public:
    PackageNumberInput(FieldInputArgs args, const FieldInputEnvironment& environment, QWidget* parent = nullptr);

    AppTextField* textField() const { return textField_; }

protected:
    void argsUpdated(const FieldInputArgs& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(const QString& text);
    void onTextChanged(const QString& text);

    const FieldInputEnvironment& environment_;
    AppTextField* textField_ = nullptr;
    CharacterFilter* filter_ = nullptr;
    bool applyingExternalValue_ = false;
};

}  // namespace sk
