#pragma once

#include <QString>

#include <array>
#include <optional>

namespace sk {

// The 24 field types, in their declared order. Storage codes and JSON names come from the
// table in form_field_type.cpp, never from the enum's integer value.
enum class FormFieldType {
    textInput,
    number,
    toggle,
    checkbox,
    checkboxGroup,
    radioGroup,
    dropdown,
    date,
    time,
    dateTime,
    rating,
    slider,
    image,
    file,
    fileAndImages,
    sectionHeader,
    divider,
    spacer,
    classSelector,
    fieldsList,
    statistics,
    section,
    pageBreak,
    classesDropdown,
};

// Every type in declared order.
extern const std::array<FormFieldType, 24> kAllFormFieldTypes;

// The integer under which stored field records keep the type. These numbers are written to
// disk and never change meaning: `fileAndImages` is 24 and `sectionHeader` 14.
int formFieldTypeToStorageCode(FormFieldType type);

// Reads a stored code. Code 15 is an older code of `sectionHeader` (read, never written);
// any code no type has reads as `textInput`.
FormFieldType formFieldTypeFromStorageCode(int code);

// The JSON name of the type: its identifier, such as "fileAndImages".
QString formFieldTypeName(FormFieldType type);

// The type whose name equals the text exactly (letter case counts); "logoHeader", a name of
// earlier versions, gives `sectionHeader`. None for an absent, empty or unknown text; JSON
// readers fall back to `textInput` then.
std::optional<FormFieldType> parseFormFieldTypeName(const std::optional<QString>& name);

// The English label of the type, used wherever a field has no label of its own ("Page" for a
// page break).
QString displayName(FormFieldType type);

// Whether a field of this type holds a value in a filled record; layout and display-only
// types (section header, divider, spacer, statistics, section, page break) do not.
bool isDataField(FormFieldType type);

// Whether a field of this type can be marked required: every data field but toggles,
// checkboxes, class selectors and fields lists (14 types).
bool canBeRequired(FormFieldType type);

// "FormFieldType." followed by the name.
QString toText(FormFieldType type);

// The slot type of a class selector and of a fields list, stored by name under "fieldType".
enum class ClassSelectorFieldType { attendance, dropdown, starChoices, numeric, slider, text, multiCheckbox };

QString classSelectorFieldTypeName(ClassSelectorFieldType type);

// The type whose name equals the trimmed text exactly; the older name "grade" gives
// `dropdown`. None for an absent or blank text, or an unknown name.
std::optional<ClassSelectorFieldType> parseClassSelectorFieldType(const std::optional<QString>& name);

// "ClassSelectorFieldType." followed by the name.
QString toText(ClassSelectorFieldType type);

}  // namespace sk
