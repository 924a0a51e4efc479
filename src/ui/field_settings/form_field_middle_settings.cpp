/*
 * Stacks the parts of a field's settings in one column and keeps them in step with the inputs. New
 * inputs of the same type refresh the parts in place, while a new type replaces all but the label
 * and description part.
 */
#include "ui/field_settings/form_field_middle_settings.h"

#include "ui/field_settings/field_base_settings_section.h"
#include "ui/field_settings/field_type_settings_section.h"
#include "ui/field_settings/shared_field_toggles.h"
#include "ui/field_settings/text_input_extra_settings.h"

#include <QVBoxLayout>

namespace sk {
namespace {

bool showsLabelAndDescription(FormFieldType type) {
    return type != FormFieldType::divider && type != FormFieldType::spacer;
}

}  // namespace

FormFieldMiddleSettings::FormFieldMiddleSettings(FieldSettingsInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(16);
    // Reads the member, because the parameter has already been moved from. Both controllers are
    // dereferenced here, so they must not be null.
    base_ = new FieldBaseSettingsSection(*inputs_.controllers.label, *inputs_.controllers.description, this);
    column_->addWidget(base_);
    buildTypeParts();
}

void FormFieldMiddleSettings::setInputs(FieldSettingsInputs inputs) {
    // Compared before the move below, which overwrites the old type.
    const bool typeChanged = inputs.field.type != inputs_.field.type;
    // Stored before the rebuild, since buildTypeParts() reads only the member.
    inputs_ = std::move(inputs);
    if (typeChanged) {
        buildTypeParts();
        return;
    }
    if (typeSection_) typeSection_->refresh(inputs_);
    sharedToggles_->refresh(inputs_);
}

// Also runs from the constructor, where the three pointers are still null and deleting them does
// nothing.
void FormFieldMiddleSettings::buildTypeParts() {
    // The parts of the previous type go first, so that the new ones bind the card's controllers;
    // made anew in their order, they are also reached with Tab in that order.
    delete textInputExtras_;
    textInputExtras_ = nullptr;
    delete typeSection_;
    typeSection_ = nullptr;
    delete sharedToggles_;

    const FormFieldType type = inputs_.field.type;
    const bool named = showsLabelAndDescription(type);
    base_->setShown(named, named);
    // Counts on from the label part at index 0. A text input puts its extras at 1, its section at
    // 2 and the toggles at 3; a divider has its section at 1 and the toggles at 2.
    int at = column_->indexOf(base_) + 1;
    if (type == FormFieldType::textInput) {
        const FieldSettingsControllers& controllers = inputs_.controllers;
        textInputExtras_ = new TextInputExtraSettings(*controllers.textboxName, *controllers.hintText,
                                                      *controllers.defaultText, this);
        column_->insertWidget(at++, textInputExtras_);
    }
    typeSection_ = buildFieldTypeSettingsSection(inputs_, this);
    if (typeSection_) column_->insertWidget(at++, typeSection_);
    sharedToggles_ = new SharedFieldToggles(inputs_, this);
    column_->insertWidget(at, sharedToggles_);
    // The toggles are made for every type and only hidden when they don't apply, so setInputs()
    // can refresh them without a null check.
    sharedToggles_->setVisible(canBeRequired(type));
}

}  // namespace sk
