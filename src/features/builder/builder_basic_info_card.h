#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace sk {

class AppColorPickerField;
class AppTextField;
class FormBuilderController;
struct FormBuilderState;

// The first card of the builder page: the form's name (checked: not blank, at most 200
// characters), its code (112 px, what is typed kept to three of letters, digits and "-",
// upper-cased), the button that folds the card; and while it is unfolded the author, the
// description (up to three lines) and the form colour with "Default". Typing goes to the
// controller; the inputs show the controller's texts only where they differ, so typing is never
// overwritten.
class BuilderBasicInfoCard final : public QWidget {
    Q_OBJECT
public:
    explicit BuilderBasicInfoCard(FormBuilderController& controller, QWidget* parent = nullptr);

    void showState(const FormBuilderState& state);
    // Runs the name and code checks, showing their messages; true when both pass.
    bool validate();

    AppTextField* nameField() const { return name_; }
    AppTextField* codeField() const { return code_; }
    AppTextField* authorField() const { return author_; }
    AppTextField* descriptionField() const { return description_; }
    AppColorPickerField* colorField() const { return color_; }
    QToolButton* expandButton() const { return expand_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    FormBuilderController& controller_;
    AppTextField* name_;
    AppTextField* code_;
    QToolButton* expand_;
    QWidget* more_;
    AppTextField* author_;
    AppTextField* description_;
    QLabel* colorCaption_;
    AppColorPickerField* color_;
    bool expanded_ = true;
};

}  // namespace sk
