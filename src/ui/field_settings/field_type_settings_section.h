#pragma once

#include "ui/field_settings/field_settings_section.h"

namespace sk {

// The settings section of `inputs.field.type` (FieldSettingsSection tells what a section must
// keep), or null when the type has none to show. The settings body builds it once per field type
// and refreshes it with every new set of inputs.
//
// The one place where a type's section plugs in: each type has its case in the .cpp, and a new
// section is a class of this folder built there from the inputs. Every section is given
// `options` and `onOptionsChanged`; what else each one takes from the inputs:
//
//   textInput                                  the text input's own settings; the body itself
//                                              shows "Textbox Name", "Hint Text" and "Default
//                                              text" above it
//   number                                     the hint, default text, textbox name, min and max
//                                              controllers
//   toggle, checkbox                           BooleanFieldSettings, on the toggle-name or the
//                                              checkbox-name controller
//   checkboxGroup, radioGroup, dropdown,       the choice settings, given the type; the classes
//   classesDropdown                            dropdown's also `allFields` (is there a Class
//                                              Selector to link to)
//   date, time, dateTime                       the date and time settings, given the type
//   rating                                     the rating settings
//   slider                                     the step and initial-value controllers
//   image, file, fileAndImages                 the attachment settings
//   sectionHeader, divider, spacer             the layout settings of each
//   classSelector, fieldsList                  their configuration editors (they replace the
//                                              whole options map on every change)
//   statistics                                 the statistics settings, given `field` and
//                                              `allFields`
//   section, pageBreak                         none
FieldSettingsSection* buildFieldTypeSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent);

// Whether the type's section reads `allFields` (the classes dropdown's and the statistics
// settings, as above):
// the sections of other types need no refresh when only other fields change.
bool fieldTypeSettingsReadAllFields(FormFieldType type);

}  // namespace sk
