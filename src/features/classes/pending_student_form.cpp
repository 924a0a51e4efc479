/*
 * Holds the input fields for one pending student and converts between them and a PendingStudent.
 * The constructor fills the fields from a starting student, checkName validates the name, and
 * applyTo writes the fields over a copy of a base student. applyTo does no validation, so callers
 * run checkName first and stop when it returns false. The edited signal tells a surrounding dialog
 * to refresh what it derives from the form.
 */
#include "features/classes/pending_student_form.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/switch_button.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace sk {
namespace {

AppTextField* textField(const QString& label, const QString& hint, const QString& value, bool autofocus,
                        std::function<std::optional<QString>(const QString&)> validator, QWidget* parent) {
    AppTextField::Options options;
    options.initialValue = value;
    options.decoration.labelText = label;
    options.decoration.hintText = hint;
    options.decoration.outlined = true;
    options.autofocus = autofocus;
    options.validator = std::move(validator);
    return new AppTextField(std::move(options), parent);
}

}  // namespace

PendingStudentForm::PendingStudentForm(const PendingStudent& start, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    name_ = textField(tr("Student Name"), tr("Enter full name"), start.displayName, true,
                      [](const QString& text) -> std::optional<QString> {
                          if (text.trimmed().isEmpty()) return tr("Student name is required");
                          return std::nullopt;
                      },
                      this);
    code_ = textField(tr("Student Code (Optional)"), tr("e.g., STU001"), start.studentCode.value_or(QString()), false,
                      {}, this);
    AppColorPickerField::Options colorOptions;
    colorOptions.title = [] { return tr("Student Color"); };
    colorOptions.noneLabel = tr("Default");
    colorOptions.chooseLabel = tr("Select Color");
    // An absent colour becomes an invalid QColor, which is how the picker holds "Default"; applyTo
    // makes the reverse step. A stored colour is a 32-bit ARGB number in a wider integer:
    // 4280391411 is 0xFF2196F3, opaque with red 0x21, green 0x96 and blue 0xF3.
    color_ = new AppColorPickerField(start.color ? QColor::fromRgba(static_cast<QRgb>(*start.color)) : QColor(),
                                     std::move(colorOptions), this);
    active_ = new SwitchButton(tr("Active Student"), this);
    active_->setChecked(start.isActive);

    column->addWidget(name_);
    column->addWidget(code_);
    column->addWidget(dialogText(tr("Student Color"), DialogTextStyle::small, this));
    column->addWidget(color_);
    column->addWidget(active_);

    // Validates again only while an error is showing, so this handler raises no complaint about a
    // name that has not been checked yet. The signals are connected after the starting values are
    // set, so filling the form emits no edit.
    connect(name_, &AppTextField::textChanged, this, [this] {
        if (!name_->errorText().isEmpty()) {
            name_->validate();
            Q_EMIT edited();
        }
    });
    connect(color_, &AppColorPickerField::colorChanged, this, &PendingStudentForm::edited);
    connect(active_, &QAbstractButton::toggled, this, &PendingStudentForm::edited);
}

// Emits edited for a valid and an invalid name alike, and does so before returning, so a connected
// preview is already up to date when the caller goes on.
bool PendingStudentForm::checkName() {
    const bool valid = name_->validate();
    Q_EMIT edited();
    return valid;
}

// Starts from a full copy of `base`, so whatever the form has no field for passes through
// unchanged. "  Ana " becomes "Ana", and a code of blanks becomes no code, not an empty one. A
// blank name comes out as an empty string.
PendingStudent PendingStudentForm::applyTo(const PendingStudent& base) const {
    PendingStudent student = base;
    student.displayName = name_->text().trimmed();
    const QString code = code_->text().trimmed();
    student.studentCode = code.isEmpty() ? std::nullopt : std::optional<QString>(code);
    const QColor chosen = color_->color();
    student.color = chosen.isValid() ? std::optional<std::int64_t>(chosen.rgba()) : std::nullopt;
    student.isActive = active_->isChecked();
    return student;
}

}  // namespace sk
