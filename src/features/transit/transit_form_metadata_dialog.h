#pragma once

#include "application/transit/transit_table_service.h"
#include "ui/widgets/colour/app_color_picker_field.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace sk {

class AppTextField;

// "Edit" of a transit table's name, code, description and colour: at most 420 wide, the fields
// checked only when saving. The code keeps only letters, digits and "-" as they are typed, in
// capitals, three at most; the description takes 3 to 4 lines and Enter breaks its line. "Save"
// closes with the result only while the name is there and the code is good; "Cancel" and Escape
// close without one. Nothing is stored here.
class TransitFormMetadataDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaximumWidth = 420;

    // `pickColor` opens the colour picker; the colour dialog when empty.
    TransitFormMetadataDialog(const TransitTable& table, AppColorPickerField::Picker pickColor,
                              QWidget* parent = nullptr);

    // What was saved: meaningful once the dialog was accepted.
    TransitFormMetadata metadata() const;

    AppTextField* nameField() const { return name_; }
    AppTextField* codeField() const { return code_; }
    AppTextField* descriptionField() const { return description_; }
    AppColorPickerField* colorField() const { return color_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Checks the fields as "Save" does and closes with the result when they pass.
    void save();

private:
    AppTextField* name_;
    AppTextField* code_;
    AppTextField* description_;
    AppColorPickerField* color_;
    QPushButton* save_;
    QPushButton* cancel_;
};

}  // namespace sk
