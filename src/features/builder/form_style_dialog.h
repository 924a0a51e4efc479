#pragma once

#include "features/builder/form_style_choice.h"
#include "ui/widgets/colour/app_color_picker_field.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace sk {

class DesktopSeam;

// The box that shows the working colours as a page would get them: 96 px high, corners 16, a thin
// outline, the tint (or the neutral surface-container colour without one) and "Form Style" at
// its bottom left.
class FormStylePreview final : public QWidget {
    Q_OBJECT
public:
    explicit FormStylePreview(QWidget* parent = nullptr);

    void setColors(std::optional<std::uint32_t> startColor, std::optional<std::uint32_t> endColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<std::uint32_t> start_;
    std::optional<std::uint32_t> end_;
};

// "Form Style": the form's background, set by three modes ("Background", "Gradient", "Use app
// default"), the primary colour and, in gradient mode, the secondary one, with a preview that
// follows every change. "Save" closes with the selection, "Cancel" and Escape without one.
class FormStyleDialog final : public QDialog {
    Q_OBJECT
public:
    // `picker` answers the colour fields (the colour dialog when empty).
    FormStyleDialog(std::optional<std::uint32_t> startColor, std::optional<std::uint32_t> endColor,
                    AppColorPickerField::Picker picker = {}, QWidget* parent = nullptr);

    // Runs the dialog through the desktop: the selection when saved, none when cancelled.
    static std::optional<FormBackgroundStyleSelection> ask(DesktopSeam& desktop, QWidget* parent,
                                                           std::optional<std::uint32_t> startColor,
                                                           std::optional<std::uint32_t> endColor);

    const FormStyleChoice& choice() const { return choice_; }
    const std::optional<FormBackgroundStyleSelection>& answer() const { return answer_; }

    QToolButton* backgroundButton() const { return background_; }
    QToolButton* gradientButton() const { return gradient_; }
    QToolButton* appDefaultButton() const { return appDefault_; }
    AppColorPickerField* primaryField() const { return primary_; }
    // Shown only in gradient mode.
    AppColorPickerField* secondaryField() const { return secondary_; }
    FormStylePreview* preview() const { return preview_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void change(void (FormStyleChoice::*step)());
    void showChoice();
    void restyle();
    void retranslate();

    FormStyleChoice choice_;
    std::optional<FormBackgroundStyleSelection> answer_;
    bool showing_ = false;
    QLabel* title_;
    QToolButton* background_;
    QToolButton* gradient_;
    QToolButton* appDefault_;
    QLabel* primaryTitle_;
    AppColorPickerField* primary_;
    QLabel* secondaryTitle_;
    AppColorPickerField* secondary_;
    QLabel* previewTitle_;
    FormStylePreview* preview_;
    QPushButton* cancel_;
    QPushButton* save_;
};

}  // namespace sk
