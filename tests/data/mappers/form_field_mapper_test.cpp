/*
 * Checks the two directions between a form field and its stored row: FormFieldEntityMapper writes
 * the row, with JSON parts as text, and FormFieldModelMapper reads it back. Reading is lenient, so
 * old codes, missing requiredness names and damaged JSON turn into defaults. Writing is strict: a
 * value that JSON cannot express raises JsonEncodingError. The parameterised suites run one table
 * row per test, each starting from a freshly built field or row.
 */
#include "data/mappers/form_field_mapper.h"

#include "data/mappers/json_text.h"
#include "support/form_field_fixture.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <limits>

namespace sk {
namespace form_field_mapper_test {
namespace {

// Builds the smallest row the reading tests need; the type stays a raw 64-bit code, so codes that
// match no field type can be stored too.
FormFieldModel storedField(std::int64_t code) {
    FormFieldModel model;
    model.id = QStringLiteral("f1");
    model.type = code;
    return model;
}

TEST(FormFieldMapper, RoundTripGivesAnEqualField) {
    FormField field = test::fieldWithOptions(FormFieldType::slider, R"({"min":1,"max":10.0,"step":0.5})");
    field.label = QStringLiteral("Effort");
    field.description = QStringLiteral("How hard");
    field.moreInfo = QStringLiteral("1 is low");
    field.defaultValue = Json(5);
    field.order = 4;
    field.conditionalFieldId = QStringLiteral("f0");
    field.conditionalValue = Json::parse(R"({"a":[true,null]})");
    field.setRequiredness(FormFieldRequirementState::required);

    const auto model = FormFieldEntityMapper::toModel(field);
    // The text must match byte for byte: min, max, step is not alphabetical order, and 10.0 must
    // not shrink to 10.
    EXPECT_EQ(model->options, R"({"min":1,"max":10.0,"step":0.5})");
    EXPECT_EQ(model->defaultValue, "5");
    // Requiredness is stored twice, as a name and as the plain flag, and the two must agree.
    EXPECT_EQ(model->requiredness, "required");
    EXPECT_TRUE(model->required);

    const FormField back = FormFieldModelMapper::toEntity(*model);
    EXPECT_EQ(back, field);
    EXPECT_EQ(back.options.dump(), field.options.dump());  // key order and 10.0 kept
    EXPECT_FALSE(back.legacyRequired);
}

// The field has only the old yes/no flag, set to false. For a checkbox that resolves to
// notApplicable, and the resolved state is what gets stored, not the bare flag. Empty options are
// stored as no text at all, not as "{}".
TEST(FormFieldMapper, StoresTheEffectiveRequirednessOfALegacyField) {
    FormField field = test::fieldWithOptions(FormFieldType::checkbox, "{}");
    field.setRequired(false);
    const auto model = FormFieldEntityMapper::toModel(field);
    EXPECT_EQ(model->requiredness, "notApplicable");
    EXPECT_FALSE(model->required);
    EXPECT_FALSE(model->options.has_value());
}

// One stored name and flag with the state they must resolve to. An exact name wins over the flag:
// "notApplicable" with true stays notApplicable. With no name, an empty one or an unknown one, the
// flag decides: true gives required, and false gives optional for a number but notApplicable for a
// divider. Names are case-sensitive, so "Required" with false reads as optional.
struct LegacyRequirednessCase {
    FormFieldType type;
    std::optional<QString> storedName;
    bool storedRequired;
    FormFieldRequirementState expected;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type; otherwise a failure prints raw bytes.
void PrintTo(const LegacyRequirednessCase& row, std::ostream* out) {
    *out << formFieldTypeName(row.type).toStdString() << ", stored "
         << (row.storedName ? row.storedName->toStdString() : "no name") << ", required "
         << (row.storedRequired ? "true" : "false");
}

class FormFieldMapperRequiredness : public ::testing::TestWithParam<LegacyRequirednessCase> {};

TEST_P(FormFieldMapperRequiredness, ResolvesTheStoredState) {
    FormFieldModel model = storedField(formFieldTypeToStorageCode(GetParam().type));
    model.requiredness = GetParam().storedName;
    model.required = GetParam().storedRequired;
    const FormField field = FormFieldModelMapper::toEntity(model);
    EXPECT_EQ(field.storedRequiredness, GetParam().expected);
    // Even a row without a usable name comes back as a field with a settled state, so it no longer
    // counts as legacy.
    EXPECT_FALSE(field.legacyRequired);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormFieldMapperRequiredness,
    ::testing::Values(LegacyRequirednessCase{FormFieldType::number, std::nullopt, false,
                                             FormFieldRequirementState::optional},
                      LegacyRequirednessCase{FormFieldType::divider, std::nullopt, false,
                                             FormFieldRequirementState::notApplicable},
                      LegacyRequirednessCase{FormFieldType::divider, std::nullopt, true,
                                             FormFieldRequirementState::required},
                      LegacyRequirednessCase{FormFieldType::number, QStringLiteral(""), true,
                                             FormFieldRequirementState::required},
                      LegacyRequirednessCase{FormFieldType::number, QStringLiteral("Required"), false,
                                             FormFieldRequirementState::optional},
                      LegacyRequirednessCase{FormFieldType::number, QStringLiteral("notApplicable"), true,
                                             FormFieldRequirementState::notApplicable}),
    [](const ::testing::TestParamInfo<LegacyRequirednessCase>& row) {
        // Two rows are a number that resolves to optional, so type and state alone would give the
        // same name twice. googletest requires unique names within a suite, which is why the index
        // is passed as well.
        return test::paramName(row.index, (formFieldTypeName(row.param.type) + QLatin1Char('_') +
                                           formFieldRequirementStateName(row.param.expected)).toStdString());
    });

// Codes 15 and 14 are given the same options text. The retired code 15 still reads as a section
// header but loses its options, while 14 keeps them.
TEST(FormFieldMapper, RetiredSectionHeaderCodeDropsItsOptions) {
    FormFieldModel legacy = storedField(15);
    legacy.options = QStringLiteral(R"({"level":2})");
    const FormField field = FormFieldModelMapper::toEntity(legacy);
    EXPECT_EQ(field.type, FormFieldType::sectionHeader);
    EXPECT_EQ(field.options, Json::object());

    FormFieldModel current = storedField(14);
    current.options = QStringLiteral(R"({"level":2})");
    EXPECT_EQ(FormFieldModelMapper::toEntity(current).options, Json::parse(R"({"level":2})"));
}

// The largest 64-bit value would turn into -1 if it were narrowed to 32 bits before the lookup, so
// the code has to be judged at its full width.
TEST(FormFieldMapper, UnknownAndOutOfRangeCodesReadAsTextInput) {
    EXPECT_EQ(FormFieldModelMapper::toEntity(storedField(999)).type, FormFieldType::textInput);
    EXPECT_EQ(FormFieldModelMapper::toEntity(storedField(std::numeric_limits<std::int64_t>::max())).type,
              FormFieldType::textInput);
}

// Covers both kinds of damage: options that are valid JSON but a list, and texts that do not
// parse. Options fall back to an empty object because they always hold one; the default and
// conditional values become absent, which differs from holding null.
TEST(FormFieldMapper, DamagedJsonFallsBackQuietly) {
    FormFieldModel model = storedField(formFieldTypeToStorageCode(FormFieldType::dropdown));
    model.options = QStringLiteral(R"(["a","b"])");
    model.defaultValue = QStringLiteral(R"({"cut":)");
    model.conditionalValue = QStringLiteral("");
    const FormField field = FormFieldModelMapper::toEntity(model);
    EXPECT_EQ(field.options, Json::object());
    EXPECT_FALSE(field.defaultValue.has_value());
    EXPECT_FALSE(field.conditionalValue.has_value());

    model.options = QStringLiteral("not json");
    EXPECT_EQ(FormFieldModelMapper::toEntity(model).options, Json::object());
}

struct UnencodableCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(FormField&);
};
void PrintTo(const UnencodableCase& row, std::ostream* out) { *out << row.name; }

class FormFieldMapperUnencodable : public ::testing::TestWithParam<UnencodableCase> {};

// Storing null in place of the value would lose it while the write answers success.
TEST_P(FormFieldMapperUnencodable, FailsInsteadOfStoringNull) {
    FormField field = test::fieldWithOptions(FormFieldType::textInput, R"({"hint":"x"})");
    GetParam().spoil(field);
    EXPECT_THROW(FormFieldEntityMapper::toModel(field), JsonEncodingError);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormFieldMapperUnencodable,
    ::testing::Values(UnencodableCase{"OptionsWithBrokenUtf8",
                                      [](FormField& f) { f.options["hint"] = std::string("\xff\xfe"); }},
                      UnencodableCase{
                          "OptionsWithNaN",
                          [](FormField& f) { f.options["max"] = std::numeric_limits<double>::quiet_NaN(); }},
                      UnencodableCase{"DefaultWithInfinity",
                                      [](FormField& f) {
                                          // The infinity sits inside a list, so looking at the
                                          // top-level value alone would not find it.
                                          f.defaultValue =
                                              Json::array({std::numeric_limits<double>::infinity()});
                                      }},
                      UnencodableCase{"ConditionalWithBrokenUtf8",
                                      [](FormField& f) { f.conditionalValue = Json(std::string("a\xc3")); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace form_field_mapper_test
}  // namespace sk
