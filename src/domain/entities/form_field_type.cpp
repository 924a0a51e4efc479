/*
 * Answers questions about a field type (its stored code, JSON name, label, and whether it holds
 * data or can be required) from one constant table with a row per type. Lookups by type go through
 * info(), while the two parsers scan the rows and first map older codes and names to current
 * types. An unknown code falls back to a text input, but an unknown name gives none, so the caller
 * picks the fallback. A second, smaller table serves the slot types of class selectors in the same
 * way.
 */
#include "domain/entities/form_field_type.h"

#include "domain/common/unicode_text.h"

#include <algorithm>

namespace sk {
namespace {

// The code is independent of the row's place: fileAndImages stands right after file (13) but is
// stored as 24. Moving a row therefore changes the declared order but no stored record.
struct FormFieldTypeInfo {
    FormFieldType type;
    int storageCode;
    const char* name;
    const char* displayName;
    bool dataField;
    // Narrower than dataField: a toggle holds data and yet cannot be required.
    bool requirable;
};

// In declared order.
constexpr std::array<FormFieldTypeInfo, 24> kFormFieldTypes = {{
    {FormFieldType::textInput, 0, "textInput", "Text Input", true, true},
    {FormFieldType::number, 1, "number", "Number", true, true},
    {FormFieldType::toggle, 2, "toggle", "Toggle", true, false},
    {FormFieldType::checkbox, 3, "checkbox", "Checkbox", true, false},
    {FormFieldType::checkboxGroup, 4, "checkboxGroup", "Checkbox Group", true, true},
    {FormFieldType::radioGroup, 5, "radioGroup", "Radio Group", true, true},
    {FormFieldType::dropdown, 6, "dropdown", "Dropdown", true, true},
    {FormFieldType::date, 7, "date", "Date", true, true},
    {FormFieldType::time, 8, "time", "Time", true, true},
    {FormFieldType::dateTime, 9, "dateTime", "Date & Time", true, true},
    {FormFieldType::rating, 10, "rating", "Rating", true, true},
    {FormFieldType::slider, 11, "slider", "Slider", true, true},
    {FormFieldType::image, 12, "image", "Image", true, true},
    {FormFieldType::file, 13, "file", "File", true, true},
    {FormFieldType::fileAndImages, 24, "fileAndImages", "File & Images", true, true},
    {FormFieldType::sectionHeader, 14, "sectionHeader", "Section Header", false, false},
    {FormFieldType::divider, 16, "divider", "Divider", false, false},
    {FormFieldType::spacer, 17, "spacer", "Spacer", false, false},
    {FormFieldType::classSelector, 18, "classSelector", "Class Selector", true, false},
    {FormFieldType::fieldsList, 19, "fieldsList", "Fields List", true, false},
    {FormFieldType::statistics, 20, "statistics", "Statistics", false, false},
    {FormFieldType::section, 21, "section", "Section", false, false},
    {FormFieldType::pageBreak, 22, "pageBreak", "Page", false, false},
    {FormFieldType::classesDropdown, 23, "classesDropdown", "Classes Dropdown", true, true},
}};

// No row has this code; the table goes from 14 to 16. A new type must not take it, because
// formFieldTypeFromStorageCode tests it before the rows and would still answer sectionHeader.
constexpr int kLegacySectionHeaderCode = 15;

// The search result is dereferenced without a test for the end, so each enumerator must have a row
// in the table.
const FormFieldTypeInfo& info(FormFieldType type) {
    return *std::find_if(kFormFieldTypes.begin(), kFormFieldTypes.end(),
                         [type](const FormFieldTypeInfo& entry) { return entry.type == type; });
}

struct ClassSelectorFieldTypeInfo {
    ClassSelectorFieldType type;
    const char* name;
};

constexpr std::array<ClassSelectorFieldTypeInfo, 7> kClassSelectorFieldTypes = {{
    {ClassSelectorFieldType::attendance, "attendance"},
    {ClassSelectorFieldType::dropdown, "dropdown"},
    {ClassSelectorFieldType::starChoices, "starChoices"},
    {ClassSelectorFieldType::numeric, "numeric"},
    {ClassSelectorFieldType::slider, "slider"},
    {ClassSelectorFieldType::text, "text"},
    {ClassSelectorFieldType::multiCheckbox, "multiCheckbox"},
}};

}  // namespace

// Copied from the table so that the two orders cannot drift apart. A new type needs the size 24
// raised here, in the table and in the header's declaration.
const std::array<FormFieldType, 24> kAllFormFieldTypes = [] {
    std::array<FormFieldType, 24> types{};
    std::transform(kFormFieldTypes.begin(), kFormFieldTypes.end(), types.begin(),
                   [](const FormFieldTypeInfo& entry) { return entry.type; });
    return types;
}();

int formFieldTypeToStorageCode(FormFieldType type) { return info(type).storageCode; }

FormFieldType formFieldTypeFromStorageCode(int code) {
    // Without this test code 15 would match no row and read as a text input. Writing the result
    // back stores 14.
    if (code == kLegacySectionHeaderCode) return FormFieldType::sectionHeader;
    for (const FormFieldTypeInfo& entry : kFormFieldTypes) {
        if (entry.storageCode == code) return entry.type;
    }
    // Reached by any code without a row, such as 99 or -1.
    return FormFieldType::textInput;
}

QString formFieldTypeName(FormFieldType type) { return QString::fromLatin1(info(type).name); }

std::optional<FormFieldType> parseFormFieldTypeName(const std::optional<QString>& name) {
    // The name is not trimmed, unlike in parseClassSelectorFieldType, so " date " gives none.
    if (!name || name->isEmpty()) return std::nullopt;
    if (*name == QLatin1String("logoHeader")) return FormFieldType::sectionHeader;
    for (const FormFieldTypeInfo& entry : kFormFieldTypes) {
        if (*name == QLatin1String(entry.name)) return entry.type;
    }
    return std::nullopt;
}

QString displayName(FormFieldType type) { return QString::fromLatin1(info(type).displayName); }

bool isDataField(FormFieldType type) { return info(type).dataField; }

bool canBeRequired(FormFieldType type) { return info(type).requirable; }

QString toText(FormFieldType type) { return QStringLiteral("FormFieldType.") + formFieldTypeName(type); }

// A value without a row gives an empty string, whereas info() relies on finding one.
QString classSelectorFieldTypeName(ClassSelectorFieldType type) {
    for (const ClassSelectorFieldTypeInfo& entry : kClassSelectorFieldTypes) {
        if (entry.type == type) return QString::fromLatin1(entry.name);
    }
    return {};
}

std::optional<ClassSelectorFieldType> parseClassSelectorFieldType(const std::optional<QString>& name) {
    if (!name) return std::nullopt;
    const QString trimmed = trimUnicode(*name);
    if (trimmed.isEmpty()) return std::nullopt;
    // Tested after trimming, so " grade " matches too. The result is then named "dropdown", so the
    // older name is not written again.
    if (trimmed == QLatin1String("grade")) return ClassSelectorFieldType::dropdown;
    for (const ClassSelectorFieldTypeInfo& entry : kClassSelectorFieldTypes) {
        if (trimmed == QLatin1String(entry.name)) return entry.type;
    }
    return std::nullopt;
}

QString toText(ClassSelectorFieldType type) {
    return QStringLiteral("ClassSelectorFieldType.") + classSelectorFieldTypeName(type);
}

}  // namespace sk
