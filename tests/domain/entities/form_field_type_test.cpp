/*
 * Runs one table row per field type through the storage code, name, display name and predicate
 * functions, checking codes and names in both directions. The plain tests after it cover what the
 * table cannot: inputs that belong to no row, the declared order of the types, and parsing of
 * class selector types. A new type needs a row here, and the count of requirable types further
 * down changes if it can be required.
 */
#include "domain/entities/form_field_type.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_field_type_test {
namespace {

// Expected results for one field type; PrintTo and the test names below also use its name.
struct TypeRow {
    FormFieldType type;
    // The storage code is not the position in the declared order: fileAndImages has 24 but stands
    // between 13 and 14.
    int code;
    // Also becomes the suffix of the test name, where GoogleTest allows no spaces or punctuation.
    const char* name;
    const char* displayName;
    bool dataField;
    // Separate from dataField, since a toggle holds data but cannot be required. No row has it the
    // other way round.
    bool requirable;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypeRow. Without it a failure would show the row as raw bytes.
void PrintTo(const TypeRow& row, std::ostream* out) { *out << row.name; }

class FormFieldTypeTable : public testing::TestWithParam<TypeRow> {};

TEST_P(FormFieldTypeTable, CodesNamesAndPredicates) {
    const TypeRow& row = GetParam();
    EXPECT_EQ(formFieldTypeToStorageCode(row.type), row.code);
    // Together with the line before, this proves that code and type map back to each other, so two
    // rows cannot share a code.
    EXPECT_EQ(formFieldTypeFromStorageCode(row.code), row.type);
    EXPECT_EQ(formFieldTypeName(row.type), QLatin1String(row.name));
    EXPECT_EQ(parseFormFieldTypeName(QString::fromLatin1(row.name)), row.type);
    EXPECT_EQ(displayName(row.type), QLatin1String(row.displayName));
    EXPECT_EQ(isDataField(row.type), row.dataField);
    EXPECT_EQ(canBeRequired(row.type), row.requirable);
    EXPECT_EQ(toText(row.type), QStringLiteral("FormFieldType.") + QLatin1String(row.name));
}

// Rows follow the declared order, not the codes, and no row uses 15. The lambda at the end names
// each test after its type, so one can be run alone, for example with a filter ending in /slider.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, FormFieldTypeTable,
    testing::Values(
        TypeRow{FormFieldType::textInput, 0, "textInput", "Text Input", true, true},
        TypeRow{FormFieldType::number, 1, "number", "Number", true, true},
        TypeRow{FormFieldType::toggle, 2, "toggle", "Toggle", true, false},
        TypeRow{FormFieldType::checkbox, 3, "checkbox", "Checkbox", true, false},
        TypeRow{FormFieldType::checkboxGroup, 4, "checkboxGroup", "Checkbox Group", true, true},
        TypeRow{FormFieldType::radioGroup, 5, "radioGroup", "Radio Group", true, true},
        TypeRow{FormFieldType::dropdown, 6, "dropdown", "Dropdown", true, true},
        TypeRow{FormFieldType::date, 7, "date", "Date", true, true},
        TypeRow{FormFieldType::time, 8, "time", "Time", true, true},
        TypeRow{FormFieldType::dateTime, 9, "dateTime", "Date & Time", true, true},
        TypeRow{FormFieldType::rating, 10, "rating", "Rating", true, true},
        TypeRow{FormFieldType::slider, 11, "slider", "Slider", true, true},
        TypeRow{FormFieldType::image, 12, "image", "Image", true, true},
        TypeRow{FormFieldType::file, 13, "file", "File", true, true},
        TypeRow{FormFieldType::fileAndImages, 24, "fileAndImages", "File & Images", true, true},
        TypeRow{FormFieldType::sectionHeader, 14, "sectionHeader", "Section Header", false, false},
        TypeRow{FormFieldType::divider, 16, "divider", "Divider", false, false},
        TypeRow{FormFieldType::spacer, 17, "spacer", "Spacer", false, false},
        TypeRow{FormFieldType::classSelector, 18, "classSelector", "Class Selector", true, false},
        TypeRow{FormFieldType::fieldsList, 19, "fieldsList", "Fields List", true, false},
        TypeRow{FormFieldType::statistics, 20, "statistics", "Statistics", false, false},
        TypeRow{FormFieldType::section, 21, "section", "Section", false, false},
        TypeRow{FormFieldType::pageBreak, 22, "pageBreak", "Page", false, false},
        TypeRow{FormFieldType::classesDropdown, 23, "classesDropdown", "Classes Dropdown", true, true}),
    [](const testing::TestParamInfo<TypeRow>& row) { return std::string(row.param.name); });

TEST(FormFieldType, OlderAndUnknownCodes) {
    // Code 15 can still be read but is not written: sectionHeader itself is stored as 14, and the
    // last loop checks that no type produces 15.
    EXPECT_EQ(formFieldTypeFromStorageCode(15), FormFieldType::sectionHeader);
    // Covers the values just outside the table's range of 0 to 24 and one far beyond it.
    for (const int code : {-1, 25, 1000})
        EXPECT_EQ(formFieldTypeFromStorageCode(code), FormFieldType::textInput);
    for (const FormFieldType type : kAllFormFieldTypes) EXPECT_NE(formFieldTypeToStorageCode(type), 15);
}

TEST(FormFieldType, DeclaredOrderAndCounts) {
    EXPECT_EQ(kAllFormFieldTypes.front(), FormFieldType::textInput);
    // Pins the declared order apart from the codes, since index 14 holds the type whose code is
    // 24.
    EXPECT_EQ(kAllFormFieldTypes[14], FormFieldType::fileAndImages);
    EXPECT_EQ(kAllFormFieldTypes.back(), FormFieldType::classesDropdown);
    int requirable = 0;
    // Each bool adds 0 or 1, so the sum is the number of types that can be required; it matches
    // the rows whose last column is true.
    for (const FormFieldType type : kAllFormFieldTypes) requirable += canBeRequired(type);
    EXPECT_EQ(requirable, 14);
}

TEST(FormFieldType, NameParsing) {
    // An accepted alias. It works for reading only, as formFieldTypeName gives "sectionHeader" for
    // this type.
    EXPECT_EQ(parseFormFieldTypeName(QStringLiteral("logoHeader")), FormFieldType::sectionHeader);
    EXPECT_FALSE(parseFormFieldTypeName(QStringLiteral("PageBreak")).has_value());
    EXPECT_FALSE(parseFormFieldTypeName(QString()).has_value());
    EXPECT_FALSE(parseFormFieldTypeName(std::nullopt).has_value());
    // Spaces are not trimmed here, unlike in the class selector parser tested next.
    EXPECT_FALSE(parseFormFieldTypeName(QStringLiteral(" number")).has_value());
}

TEST(ClassSelectorFieldType, NameParsing) {
    EXPECT_FALSE(parseClassSelectorFieldType(QStringLiteral("Slider")).has_value());
    // "grade" is an alias for dropdown, and the spaces around it are trimmed before matching.
    EXPECT_EQ(parseClassSelectorFieldType(QStringLiteral(" grade ")), ClassSelectorFieldType::dropdown);
    EXPECT_EQ(parseClassSelectorFieldType(QStringLiteral("multiCheckbox")),
              ClassSelectorFieldType::multiCheckbox);
    EXPECT_EQ(parseClassSelectorFieldType(QStringLiteral(" starChoices")),
              ClassSelectorFieldType::starChoices);
    EXPECT_FALSE(parseClassSelectorFieldType(QStringLiteral("  ")).has_value());
    EXPECT_FALSE(parseClassSelectorFieldType(std::nullopt).has_value());
    EXPECT_EQ(toText(ClassSelectorFieldType::numeric), QStringLiteral("ClassSelectorFieldType.numeric"));
}

}  // namespace
}  // namespace form_field_type_test
}  // namespace sk
