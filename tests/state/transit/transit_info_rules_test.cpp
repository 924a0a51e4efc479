/*
 * Pins down the rules that turn a transit table into what its info, export, metadata and
 * choice-setting screens show or store. Most tests build the table from one shared fixture, change
 * the few fields a rule reads, call the rule directly and compare the returned value. A recurring
 * theme is the difference between an absent value, which lets a default apply, and an empty
 * string, which can be a stored choice.
 */
#include "state/transit/transit_info_rules.h"

#include "domain/entities/transit/transit_star_choices.h"
#include "support/time_zone_guard.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_info_rules_test {
namespace {

// Gives each test a fresh table by value, so one test's edits can't reach another. The times are
// written in UTC, so a test that reads them as display text has to fix the local zone first.
TransitTable scienceTable() {
    TransitTable table;
    table.id = "table-1";
    table.templateName = "Sains Tahun 5";
    table.subjectName = "Science";
    table.tableLanguage = TransitTableLanguage::english;
    table.createdAt = *Timestamp::parseIso8601(u"2026-03-04T01:05:00.000Z");
    table.updatedAt = *Timestamp::parseIso8601(u"2026-03-14T07:30:00.000Z");
    return table;
}

// Each case starts from the same stored table: teacher "Cikgu Aminah", subject "Sains", no class
// label. The expected braces run class, subject, teacher. Typed text is trimmed and then compared
// with the default, so " Science " matches the subject name and stores nothing, which leaves the
// label following that name. An emptied subject or class is kept as "", whereas an emptied teacher
// becomes absent.
TEST(TransitExportLabelRulesTest, ACommitStoresItsLabelNormalisedAndTheOtherTwoAsStored) {
    TransitTable stored = scienceTable();
    stored.exportTeacherName = "Cikgu Aminah";
    stored.exportSubjectName = "Sains";
    stored.exportClassName = std::nullopt;
    const struct {
        const char* why;
        TransitExportLabel label;
        QString typed;
        TransitExportMetadata expected;
    } cases[] = {
        {"the subject typed as the subject name stores none", TransitExportLabel::subject, " Science ",
         {std::nullopt, std::nullopt, "Cikgu Aminah"}},
        {"an emptied subject stores an empty label", TransitExportLabel::subject, "  ", {std::nullopt, "", "Cikgu Aminah"}},
        {"a new subject, trimmed", TransitExportLabel::subject, " Biologi ", {std::nullopt, "Biologi", "Cikgu Aminah"}},
        {"an emptied teacher clears the name", TransitExportLabel::teacher, " ", {std::nullopt, "Sains", std::nullopt}},
        {"a teacher, trimmed", TransitExportLabel::teacher, " Encik Lim ", {std::nullopt, "Sains", "Encik Lim"}},
        {"the class over the class name", TransitExportLabel::className, "5B", {"5B", "Sains", "Cikgu Aminah"}},
        {"the class typed as the class name stores none", TransitExportLabel::className, "5 Bestari",
         {std::nullopt, "Sains", "Cikgu Aminah"}},
        {"an emptied class stores an empty label", TransitExportLabel::className, "", {"", "Sains", "Cikgu Aminah"}},
    };
    // Comparing all three labels in each case also catches a commit that changes a label other
    // than the one typed.
    for (const auto& row : cases) {
        const TransitExportMetadata made = exportMetadataAfterCommit(stored, "5 Bestari", row.label, row.typed);
        EXPECT_EQ(made.exportClassName, row.expected.exportClassName) << row.why;
        EXPECT_EQ(made.exportSubjectName, row.expected.exportSubjectName) << row.why;
        EXPECT_EQ(made.exportTeacherName, row.expected.exportTeacherName) << row.why;
    }
    // The match with the default is decided before emptiness: "" against a default of "" stores
    // nothing, while a blank against "Science" is a deliberate empty label.
    EXPECT_EQ(normalizeExportLabel("", ""), std::nullopt) << "both empty";
    EXPECT_EQ(normalizeExportLabel(" ", "Science"), QString(""));
}

// The expected braces here run teacher, subject, class, unlike the metadata in the test above. The
// teacher has no default to fall back on, so an absent name shows as empty text.
TEST(TransitExportLabelRulesTest, TheFieldsShowTheStoredLabelsElseTheDefaults) {
    TransitTable table = scienceTable();
    EXPECT_EQ(transitExportFieldTexts(table, "5 Bestari"), (TransitExportFieldTexts{"", "Science", "5 Bestari"}));
    table.exportTeacherName = "Cikgu Aminah";
    table.exportSubjectName = "";
    table.exportClassName = "5B";
    // The subject would read "Science" here if the rule tested for emptiness instead of absence,
    // and a label the user had cleared would come back.
    EXPECT_EQ(transitExportFieldTexts(table, "5 Bestari"), (TransitExportFieldTexts{"Cikgu Aminah", "", "5B"}))
        << "an empty stored subject stays empty";
}

TEST(TransitInfoSummaryTest, AnEmptyTableAndAFullOneGiveTheirRows) {
    // The guard must be in place before the rows are built, because the expected times are eight
    // hours ahead of the fixture's UTC values: 01:05 becomes 9:05 AM and 07:30 becomes 3:30 PM.
    // Without it the result would depend on the machine's zone.
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    TransitTable bare = scienceTable();
    bare.templateName = "  ";
    bare.tableCode = " ";
    bare.description = "  ";
    TransitTable full = scienceTable();
    full.tableCode = " SN ";
    full.description = " Penilaian bab 1 ";
    full.codeColorValue = 0xFF1E88E5;
    using Row = TransitInfoRow;
    // The list comparison fixes the order of the rows as well as their content, and blank fields
    // still keep their row. The type row reads "Borang Transit" although "Transit Form" is passed
    // in; that argument serves as a fallback for the name.
    const QList<TransitInfoSummaryRow> bareRows{{Row::formName, "Science", std::nullopt},
                                                {Row::code, "", std::nullopt},
                                                {Row::description, "", std::nullopt},
                                                {Row::formColor, "", std::nullopt},
                                                {Row::className, "", std::nullopt},
                                                {Row::tableType, "Borang Transit", std::nullopt},
                                                {Row::created, "4 Mar 2026, 9:05 AM", std::nullopt},
                                                {Row::updated, "14 Mar 2026, 3:30 PM", std::nullopt}};
    EXPECT_EQ(transitInfoSummaryRows(bare, "", "Transit Form"), bareRows) << "the subject names a table without a name";
    // The colour travels in the third member and its text stays empty, so a view has to read that
    // member to show it.
    const QList<TransitInfoSummaryRow> fullRows{{Row::formName, "Sains Tahun 5", std::nullopt},
                                                {Row::code, "SN", std::nullopt},
                                                {Row::description, "Penilaian bab 1", std::nullopt},
                                                {Row::formColor, "", 0xFF1E88E5},
                                                {Row::className, "5 Bestari", std::nullopt},
                                                {Row::tableType, "Borang Transit", std::nullopt},
                                                {Row::created, "4 Mar 2026, 9:05 AM", std::nullopt},
                                                {Row::updated, "14 Mar 2026, 3:30 PM", std::nullopt}};
    EXPECT_EQ(transitInfoSummaryRows(full, " 5 Bestari ", "Transit Form"), fullRows);
    // With the template name blank and the subject now empty too, the name falls through to its
    // last resort, the passed-in text.
    bare.subjectName = "";
    EXPECT_EQ(transitInfoSummaryRows(bare, "", "Transit Form").first().value, "Transit Form");
}

// Having data is not enough: a load that succeeded with no students keeps export disabled, just
// like loading and error.
TEST(TransitInfoSummaryTest, ExportNeedsLoadedStudents) {
    Student one;
    one.id = "s1";
    EXPECT_FALSE(transitExportActionsEnabled(AsyncValue<std::vector<Student>>::loading()));
    EXPECT_FALSE(transitExportActionsEnabled(AsyncValue<std::vector<Student>>::error("offline")));
    EXPECT_FALSE(transitExportActionsEnabled(AsyncValue<std::vector<Student>>::data({})));
    EXPECT_TRUE(transitExportActionsEnabled(AsyncValue<std::vector<Student>>::data({one})));
}

TEST(TransitInfoSummaryTest, TheExportInputCarriesTheResolvedLabels) {
    TransitTable table = scienceTable();
    table.headerOverrides = {{"header.tp", "Tahap"}};
    Student one;
    one.id = "s1";
    // The header labels are merged from three sources: "header.tp" comes from the table's own
    // overrides, "header.theme" from the map passed in, and "header.no" from the built-in
    // defaults.
    const TransitTableExportInput input = transitTableExportInput(table, "5 Bestari", {{"header.theme", "Bab"}},
                                                                  std::nullopt, {one});
    EXPECT_EQ(input.className, "5 Bestari");
    EXPECT_EQ(input.headerLabels.value("header.tp"), "Tahap");
    EXPECT_EQ(input.headerLabels.value("header.theme"), "Bab");
    EXPECT_EQ(input.headerLabels.value("header.no"), "No.");
    EXPECT_EQ(input.students.size(), 1);
    EXPECT_EQ(input.table, table);
}

TEST(TransitInfoSummaryTest, TheCopysRouteEncodesItsId) {
    EXPECT_EQ(transitTableEditorRoute("0a1b-2c"), "/forms/table/0a1b-2c");
    // The id has to remain one path segment. A raw slash would split it, and a raw "?" or "#"
    // would start a query or fragment and cut the id short.
    EXPECT_EQ(transitTableEditorRoute("a b/c?d#e"), "/forms/table/a%20b%2Fc%3Fd%23e");
}

TEST(TransitFormMetadataRulesTest, TheDialogChecksAndShapesItsResult) {
    EXPECT_TRUE(transitFormNameMissing("   "));
    EXPECT_FALSE(transitFormNameMissing(" Sains "));
    // A blank code is allowed, and padding is not counted towards the length. "5-B" shows that
    // three characters and a hyphen pass, "ABCD" is one too many, and "A!" is short enough to fail
    // on its character alone.
    const struct {
        QString code;
        std::optional<ShortCodeProblem> problem;
    } codes[] = {{"", std::nullopt},          {"  ", std::nullopt},
                 {" sn ", std::nullopt},      {"5-B", std::nullopt},
                 {"ABCD", ShortCodeProblem::tooLong}, {"A!", ShortCodeProblem::invalid}};
    for (const auto& row : codes) EXPECT_EQ(transitFormCodeProblem(row.code), row.problem) << row.code.toStdString();

    // The code is upper-cased as well as trimmed, so " sn " becomes "SN". The colour is packed
    // with alpha in the top byte, and an RGB QColor is opaque, hence the leading FF.
    const TransitFormMetadata full = transitFormMetadataResult(" Sains ", " sn ", " Bab 1 ", QColor(0x1E, 0x88, 0xE5));
    EXPECT_EQ(full.templateName, "Sains");
    EXPECT_EQ(full.tableCode, "SN");
    EXPECT_EQ(full.description, "Bab 1");
    EXPECT_EQ(full.codeColorValue, 0xFF1E88E5);
    // Blank inputs differ by field: the code becomes an empty string, the description becomes
    // absent. A default-constructed QColor is invalid, which stands for no colour chosen.
    const TransitFormMetadata bare = transitFormMetadataResult("Sains", " ", "  ", QColor());
    EXPECT_EQ(bare.tableCode, "");
    EXPECT_EQ(bare.description, std::nullopt);
    EXPECT_EQ(bare.codeColorValue, std::nullopt);
}

// Without overrides the table's language picks the headers. A label from the table or from the map
// replaces just the header it names, so overriding "header.tp" alone leaves "THEME" in place. The
// flag on the title switches to Malay wording, where the noun comes first.
TEST(TransitChoiceSettingsRulesTest, TheSectionsAreNamedByTheResolvedHeaders) {
    TransitTable english = scienceTable();
    TransitTable malay = scienceTable();
    malay.tableLanguage = TransitTableLanguage::bahasaMelayu;
    TransitTable renamed = scienceTable();
    renamed.headerOverrides = {{"header.theme", "Bab"}, {"header.tp", "Tahap"}};
    EXPECT_EQ(transitChoiceSectionLabels(english, {}), (TransitChoiceSectionLabels{"THEME", "ML"}));
    EXPECT_EQ(transitChoiceSectionLabels(malay, {}), (TransitChoiceSectionLabels{"TEMA", "TP"}));
    EXPECT_EQ(transitChoiceSectionLabels(renamed, {}), (TransitChoiceSectionLabels{"Bab", "Tahap"}));
    EXPECT_EQ(transitChoiceSectionLabels(english, {{"header.tp", "Level"}}), (TransitChoiceSectionLabels{"THEME", "Level"}));
    EXPECT_EQ(transitChoiceSectionTitle("THEME", false), "THEME Columns");
    EXPECT_EQ(transitChoiceSectionTitle("TEMA", true), "Lajur TEMA");
}

TEST(TransitChoiceSettingsRulesTest, ATableWithoutSettingsEditsTheDefaults) {
    const TransitTable table = scienceTable();
    const ClassSelectorFieldConfig subtopic = transitSubtopicChoiceConfig(table, "THEME Columns");
    EXPECT_EQ(subtopic.type, ClassSelectorFieldType::starChoices);
    EXPECT_EQ(subtopic.label, "THEME Columns");
    EXPECT_TRUE(subtopic.allowStudentNote);
    EXPECT_FALSE(subtopic.required);
    EXPECT_FALSE(subtopic.recordsCompiler.enabled);
    // Settings are compared as serialised text, so a failure prints both documents. The subtopic
    // defaults depend on the table's language; the TP defaults take none.
    EXPECT_EQ(dumpJson(subtopic.settings), dumpJson(defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage::english)));
    EXPECT_EQ(dumpJson(transitTpChoiceConfig(table, "ML Columns").settings), dumpJson(defaultTransitTpStarChoiceSettings()));
}

// Symbols are compared after trimming, so " TH" still collides with the absent mark "TH". Empty
// counts as a symbol too: the defaults already hold one blank option, and emptying a second one
// makes a clash.
TEST(TransitChoiceSettingsRulesTest, TwoOptionsOfOneSetSharingASymbolClash) {
    const Json defaults = defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage::english);
    const struct {
        const char* why;
        std::size_t option;
        QString symbol;
        bool clash;
    } cases[] = {
        {"the defaults", 0, "/", false},
        {"a new mark of its own", 0, "✓", false},
        {"the absent mark given to mastered", 0, "TH", true},
        {"the same, padded", 0, " TH", true},
        {"mastered emptied like the blank option", 0, "", true},
    };
    for (const auto& row : cases) {
        // Working on a copy keeps one case's symbol from leaking into the next.
        Json settings = defaults;
        settings["options"][row.option]["symbol"] = row.symbol.toStdString();
        EXPECT_EQ(transitStarChoiceSymbolsClash(settings), row.clash) << row.why;
    }
    EXPECT_FALSE(transitStarChoiceSymbolsClash(defaultTransitTpStarChoiceSettings()));
}

}  // namespace
}  // namespace transit_info_rules_test
}  // namespace sk
