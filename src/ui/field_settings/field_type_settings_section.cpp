/*
 * Maps a field's type to the widget that edits its settings, and tells which types' widgets depend
 * on the form's other fields. FormFieldMiddleSettings calls the factory when it is created and
 * when the type changes, and refreshes the section it got for other changes.
 */
#include "ui/field_settings/field_type_settings_section.h"

#include "ui/field_settings/attachments/attachment_field_settings_section.h"
#include "ui/field_settings/boolean_field_settings.h"
#include "ui/field_settings/class_selector/class_selector_settings_section.h"
#include "ui/field_settings/class_selector/fields_list_settings_section.h"
#include "ui/field_settings/date_time_field_settings_section.h"
#include "ui/field_settings/divider_settings_section.h"
#include "ui/field_settings/number_field_settings_section.h"
#include "ui/field_settings/options_field_settings_section.h"
#include "ui/field_settings/rating_field_settings_section.h"
#include "ui/field_settings/section_header_settings_section.h"
#include "ui/field_settings/slider_field_settings_section.h"
#include "ui/field_settings/spacer_settings_section.h"
#include "ui/field_settings/statistics/statistics_settings_section.h"
#include "ui/field_settings/text_input_field_settings_section.h"

namespace sk {

// Makes a new section on every call, as a child of the parent; the caller puts it in a layout and
// deletes it before asking for the next one. The switch has no default, so the compiler can warn
// about a new type without a case.
FieldSettingsSection* buildFieldTypeSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent) {
    switch (inputs.field.type) {
    case FormFieldType::toggle: return makeToggleFieldSettings(inputs, parent);
    case FormFieldType::checkbox: return makeCheckboxFieldSettings(inputs, parent);
    case FormFieldType::textInput: return new TextInputFieldSettingsSection(inputs, parent);
    case FormFieldType::number: return new NumberFieldSettingsSection(inputs, parent);
    case FormFieldType::classSelector: return new ClassSelectorSettingsSection(inputs, parent);
    case FormFieldType::fieldsList: return new FieldsListSettingsSection(inputs, parent);
    // The four choice types share one class, which gets the type through the inputs. Moving a
    // field from radioGroup to dropdown still builds a new section, because the settings body
    // compares types, not classes.
    case FormFieldType::checkboxGroup:
    case FormFieldType::radioGroup:
    case FormFieldType::dropdown:
    case FormFieldType::classesDropdown: return new OptionsFieldSettingsSection(inputs, parent);
    case FormFieldType::date:
    case FormFieldType::time:
    case FormFieldType::dateTime: return new DateTimeFieldSettingsSection(inputs, parent);
    case FormFieldType::rating: return new RatingFieldSettingsSection(inputs, parent);
    case FormFieldType::slider: return new SliderFieldSettingsSection(inputs, parent);
    case FormFieldType::sectionHeader: return new SectionHeaderSettingsSection(inputs, parent);
    case FormFieldType::divider: return new DividerSettingsSection(inputs, parent);
    case FormFieldType::spacer: return new SpacerSettingsSection(inputs, parent);
    case FormFieldType::image:
    case FormFieldType::file:
    case FormFieldType::fileAndImages: return new AttachmentFieldSettingsSection(inputs, parent);
    case FormFieldType::statistics: return new StatisticsSettingsSection(inputs, parent);
    // These types have no settings of their own.
    case FormFieldType::section:
    // Null is a normal answer here, so a caller must test the result before using it.
    case FormFieldType::pageBreak: return nullptr;
    }
    return nullptr;
}

// Must be kept in step with the sections: one that begins to read the other fields has to be added
// here, or a caller relying on this answer would leave it showing old data. For example, a change
// to another field matters to a statistics section but not to a slider's.
bool fieldTypeSettingsReadAllFields(FormFieldType type) {
    // Of the choice settings only the classes dropdown's link to a Class Selector looks at the
    // other fields.
    return type == FormFieldType::classesDropdown || type == FormFieldType::statistics;
}

}  // namespace sk
