/*
 * Compares two ways of reading a JSON list of forms: scanning its text member by member, and
 * parsing the whole text first. The parameterised test sends each fixture through both, compares
 * the resulting sections, then builds a source entry from the first form on either side and
 * compares those too. The plain tests pin down concrete results: texts the scan declines, the
 * titles and count of a mixed list, and the source built from a full form. Tests that build source
 * entries set the time zone first, because a date without an offset reads as local time.
 */
#include "application/catalog/starter_forms_section.h"

#include "application/catalog/template_catalog_source_entry.h"
#include "domain/common/json.h"
#include "support/param_name.h"
#include "support/time_zone_guard.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

// A file that can't be opened gives an empty string rather than a failure, so a caller has to
// check for that itself.
std::string fixtureText(const char* name) {
    QFile file(QStringLiteral(SK_FIXTURES_DIR "/application/catalog/forms_sections/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

using SourceReading = Result<TemplateCatalogSourceEntry, TemplateCatalogFormatError>;

// Success or failure must agree before anything else is looked at, since the branch below takes
// error() or value() from both sides. The fatal assertion leaves only this helper, not the calling
// test.
void expectSameReading(const SourceReading& scanned, const SourceReading& whole) {
    ASSERT_EQ(scanned.isFailure(), whole.isFailure());
    if (whole.isFailure())
        EXPECT_EQ(scanned.error(), whole.error()) << scanned.error().message.toStdString();
    else
        EXPECT_EQ(scanned.value(), whole.value());
}

class StarterFormsSectionTest : public ::testing::TestWithParam<const char*> {};

// The section read member by member gives what the section read whole gives, and its first
// form the same source entry (or the same failure) as that form read as it stands.
TEST_P(StarterFormsSectionTest, ScannedGivesWhatTheWholeReadingGives) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    const std::string text = fixtureText(GetParam());
    // Stops on a missing or misnamed fixture, which would otherwise show up as a puzzling scan
    // result.
    ASSERT_FALSE(text.empty());
    const Json whole = parseJsonText(text);

    const std::optional<StarterFormsSection> scanned = scanStarterFormsSection(text);
    ASSERT_TRUE(scanned.has_value());
    const StarterFormsSection read = starterFormsSectionFromList(whole);
    EXPECT_EQ(*scanned, read);

    // Counts by hand what formCount should be: objects are forms, and any other item in the list
    // is passed over.
    std::int64_t maps = 0;
    const Json* first = nullptr;
    for (const Json& item : whole) {
        if (!item.is_object()) continue;
        ++maps;
        // Points into whole, which therefore has to stay alive and unmodified until the last
        // comparison.
        if (!first) first = &item;
    }
    EXPECT_EQ(scanned->formCount, maps);
    ASSERT_EQ(scanned->firstForm.has_value(), first != nullptr);
    // Without an object in the list neither side has a first form, and dereferencing firstForm
    // below would be invalid.
    if (!first) return;
    const QString id = QStringLiteral("starter");
    // The scan hands over the form and its fields separately, so they go in as two arguments. The
    // parsed form still holds its own fields list and needs only the id.
    expectSameReading(TemplateCatalogSourceEntry::fromRuntimeForm(*scanned->firstForm, scanned->firstFormFields, id),
                      TemplateCatalogSourceEntry::fromRuntimeForm(*first, id));
}

// The file names contain dots, which GoogleTest does not accept in test names, so paramName builds
// the name from index and file.
INSTANTIATE_TEST_SUITE_P(Fixtures, StarterFormsSectionTest,
                         ::testing::Values("every_member.json", "three_forms_one_untitled.json", "repeated_keys.json",
                                           "fields_not_a_list.json", "bare_form.json", "no_forms.json",
                                           "a_field_that_fails.json", "wrong_kinds.json"),
                         [](const auto& row) { return test::paramName(row.index, row.param); });

TEST(StarterFormsSectionScanTest, LeavesToTheWholeReadingWhatIsNoListOrNoJson) {
    // In turn: no text, an object, a string, a list that is never closed, a second list after the
    // first, and a stray comma deep inside a form. Each must give no section at all, not a partial
    // one.
    for (const char* text : {"", "{}", "\"forms\"", "[{\"title\": \"a\"}", "[] []", "[{\"fields\": [1,]}]"})
        EXPECT_FALSE(scanStarterFormsSection(text).has_value()) << text;
}

TEST(StarterFormsSectionScanTest, ListsTheTitlesAsTheyStandAndCountsEveryForm) {
    const std::optional<StarterFormsSection> section = scanStarterFormsSection(fixtureText("three_forms_one_untitled.json"));
    ASSERT_TRUE(section.has_value());
    // Five forms yield only three titles, so formTitles can't be matched to forms by index. Blanks
    // around a title stay, and 42 is listed as text.
    EXPECT_EQ(section->formCount, 5);
    EXPECT_EQ(section->formTitles, (QStringList{QStringLiteral(" First "), QStringLiteral("42"), QStringLiteral("Last again")}));
    ASSERT_TRUE(section->firstFormFields.has_value());
    EXPECT_EQ(section->firstFormFields->size(), 2u);
}

// Scanned, the form of every member reads into its source: texts trimmed and unescaped, numbers
// truncated, a blank text and null values absent, members of no use dropped.
TEST(StarterFormsSectionScanTest, ReadsEveryMemberOfAFormIntoItsSource) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    std::optional<StarterFormsSection> section = scanStarterFormsSection(fixtureText("every_member.json"));
    ASSERT_TRUE(section.has_value());
    // The fields are moved out of section, which is why it isn't const; its firstFormFields must
    // not be read afterwards.
    const auto source = TemplateCatalogSourceEntry::fromRuntimeForm(*section->firstForm,
                                                                    std::move(section->firstFormFields), QStringLiteral("s"));
    ASSERT_FALSE(source.isFailure()) << source.error().message.toStdString();
    EXPECT_EQ(source.value().title, QStringLiteral("Exit tickets \u00e9t\u00e9"));
    EXPECT_EQ(source.value().colorValue, 4283215696);
    EXPECT_EQ(source.value().packTier, TemplateCatalogPackTier::professional);
    ASSERT_EQ(source.value().fields.size(), 3);
    const TemplateCatalogSourceField& first = source.value().fields[0];
    EXPECT_EQ(first.id, QStringLiteral("f1"));
    EXPECT_EQ(first.order, 3);
    EXPECT_TRUE(first.required);
    EXPECT_EQ(first.requiredness, QStringLiteral("required"));
    EXPECT_EQ(first.options, parseJsonText(R"({"maxLength": 40, "choices": ["a", "b"]})"));
    // The four escaped bytes are one character in UTF-8 but two UTF-16 units in a QString.
    EXPECT_EQ(first.label, QString::fromUtf8("Name \xF0\x9F\x98\x80 \\ /"));
    EXPECT_FALSE(first.description.has_value());
    EXPECT_EQ(first.moreInfo, QStringLiteral("Line one\nline two\ttab"));
    EXPECT_EQ(first.conditionalValue, parseJsonText(R"({"equals": [1, "two"]})"));
    const TemplateCatalogSourceField& second = source.value().fields[1];
    EXPECT_EQ(second.id, QStringLiteral("7"));
    EXPECT_EQ(second.options, Json::object());
    EXPECT_EQ(second.label, QStringLiteral("12.5"));
    // A default of 0 is a real value and must not be confused with an absent one, as in the third
    // field below.
    EXPECT_EQ(second.defaultValue, Json(0));
    EXPECT_FALSE(second.conditionalValue.has_value());
    EXPECT_FALSE(source.value().fields[2].defaultValue.has_value());
    EXPECT_FALSE(source.value().fields[2].label.has_value());
}

}  // namespace
}  // namespace sk
