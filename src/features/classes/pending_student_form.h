#pragma once

#include "application/import/pending_student.h"

#include <QWidget>

namespace sk {

class AppColorPickerField;
class AppTextField;
class SwitchButton;

// The fields of one student in the add and edit dialogs: "Student Name" (focused first; a blank
// one shows "Student name is required" once checked, cleared as the teacher types), "Student Code
// (Optional)", "Student Color" with "Default", and "Active Student".
class PendingStudentForm final : public QWidget {
    Q_OBJECT
public:
    explicit PendingStudentForm(const PendingStudent& start, QWidget* parent = nullptr);

    // Shows the name error when the trimmed name is empty; true when it is not.
    bool checkName();
    // The student with the form's values: the trimmed name, the trimmed code (none when blank),
    // the chosen colour (none for "Default") and the switch; id and seeds from `base`.
    PendingStudent applyTo(const PendingStudent& base) const;

    AppTextField* nameField() const { return name_; }
    AppTextField* codeField() const { return code_; }
    AppColorPickerField* colorField() const { return color_; }
    SwitchButton* activeSwitch() const { return active_; }

signals:
    // The name, colour or switch changed what a preview shows.
    void edited();

private:
    AppTextField* name_;
    AppTextField* code_;
    AppColorPickerField* color_;
    SwitchButton* active_;
};

}  // namespace sk
