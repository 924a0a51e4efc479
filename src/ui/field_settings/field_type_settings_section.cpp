#include "ui/field_settings/field_type_settings_section.h"

#include "ui/field_settings/boolean_field_settings.h"
#include "ui/field_settings/class_selector/class_selector_settings_section.h"
#include "ui/field_settings/class_selector/fields_list_settings_section.h"

namespace sk {

FieldSettingsSection* buildFieldTypeSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent) {
    switch (inputs.field.type) {
    case FormFieldType::toggle: return makeToggleFieldSettings(inputs, parent);
    case FormFieldType::checkbox: return makeCheckboxFieldSettings(inputs, parent);
    case FormFieldType::classSelector: return new ClassSelectorSettingsSection(inputs, parent);
    case FormFieldType::fieldsList: return new FieldsListSettingsSection(inputs, parent);
    // Sections not built yet: these types show nothing here for now.
    case FormFieldType::textInput:
    case FormFieldType::number:
    case FormFieldType::checkboxGroup:
    case FormFieldType::radioGroup:
    case FormFieldType::dropdown:
    case FormFieldType::classesDropdown:
    case FormFieldType::date:
    case FormFieldType::time:
    case FormFieldType::dateTime:
    case FormFieldType::rating:
    case FormFieldType::slider:
    case FormFieldType::image:
    case FormFieldType::file:
    case FormFieldType::fileAndImages:
    case FormFieldType::sectionHeader:
    case FormFieldType::divider:
    case FormFieldType::spacer:
    case FormFieldType::statistics: return nullptr;
    // These types have no settings of their own.
    case FormFieldType::section:
    case FormFieldType::pageBreak: return nullptr;
    }
    return nullptr;
}

}  // namespace sk
