/*
 * Checks the title shown for a saved record, built from the title of its template snapshot, an
 * optional version label and, for records tied to a transit table, the table's name and a column
 * label. One parameterised test runs over a table of named cases, each giving the record's parts,
 * the known tables and the expected text. A new rule is covered by adding a row.
 */
#include "domain/entities/saved_record_display_title.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_display_title_test {
namespace {

// The subject name may be left out, since it matters only when the template name is blank.
TransitTable table(const char* id, const char* templateName, const char* subjectName = "") {
    TransitTable transit;
    transit.id = QString::fromUtf8(id);
    transit.templateName = QString::fromUtf8(templateName);
    transit.subjectName = QString::fromUtf8(subjectName);
    return transit;
}

// One row of the table. The members must stay in this order, because the rows below are filled by
// position.
struct TitleCase {
    const char* name;
    const char* templateTitle;
    std::optional<std::int64_t> version;
    std::optional<QString> sourceReference;
    std::optional<QString> templateRefId;
    QList<TransitTable> tables;
    bool includeVersion;
    std::optional<QString> versionLabel;
    const char* expected;
};
// Found by the test library through the argument's namespace; failures then show the row's name
// instead of its raw bytes.
void PrintTo(const TitleCase& row, std::ostream* out) { *out << row.name; }

class SavedRecordDisplayTitleTest : public testing::TestWithParam<TitleCase> {};

// The version lives in the record, while its label comes in as an argument. The label is used only
// when it is asked for, not blank, and the record has a version.
TEST_P(SavedRecordDisplayTitleTest, GivesTheListedTitle) {
    const TitleCase& c = GetParam();
    SavedRecord record;
    record.templateSnapshot.title = QString::fromUtf8(c.templateTitle);
    record.templateSnapshot.version = c.version;
    record.sourceReference = c.sourceReference;
    record.templateRefId = c.templateRefId;
    EXPECT_EQ(buildSavedRecordDisplayTitle(record, c.tables, c.includeVersion, c.versionLabel),
              QString::fromUtf8(c.expected));
}

// Segments are separated by "|": the first carries the table id, a later one the column label in
// percent-encoded form, so "Week%201" is shown as "Week 1".
const QString kWeekOne = QStringLiteral("transit_table:T1|columnLabel=Week%201");
// T1 is not the first table, so a lookup that ignored the id would show "Science".
const QList<TransitTable> kMathTables{table("T0", "Science"), table("T1", "Math Year 4")};

// The full pattern is table, title, column: T1 with "rpm" and Week 1 gives "Math Year 4: rpm -
// Week 1", and a part that is not known drops out with its separator. "TP" gets no version
// although "Quiz" does with the same kind of arguments, so the template title alone can rule the
// label out. Without a source reference, the table id is taken from the template id. In the last
// row the first T2 table has only blank names and is passed over for the second, whose subject
// name stands in. Row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Records, SavedRecordDisplayTitleTest,
    testing::Values(
        TitleCase{"BlankTitleReadsRecord", "   ", std::nullopt, std::nullopt, std::nullopt, {}, false, std::nullopt,
                  "Record"},
        TitleCase{"TitleIsTrimmed", "  Quiz ", std::nullopt, std::nullopt, std::nullopt, {}, false, std::nullopt,
                  "Quiz"},
        TitleCase{"VersionLabelWhenAsked", "Quiz", 3, std::nullopt, std::nullopt, {}, true, QStringLiteral("v3"),
                  "Quiz - v3"},
        TitleCase{"NoVersionLabelUnlessAsked", "Quiz", 3, std::nullopt, std::nullopt, {}, false,
                  QStringLiteral("v3"), "Quiz"},
        TitleCase{"BlankVersionLabelIsLeftOut", "Quiz", 3, std::nullopt, std::nullopt, {}, true, QStringLiteral("  "),
                  "Quiz"},
        TitleCase{"NoVersionNoLabel", "Quiz", std::nullopt, std::nullopt, std::nullopt, {}, true,
                  QStringLiteral("v3"), "Quiz"},
        TitleCase{"TransitTableAndColumn", "rpm", std::nullopt, kWeekOne, std::nullopt, kMathTables, false,
                  std::nullopt, "Math Year 4: rpm - Week 1"},
        TitleCase{"TransitColumnWithoutKnownTables", "rpm", std::nullopt, kWeekOne, std::nullopt, {}, false,
                  std::nullopt, "rpm - Week 1"},
        TitleCase{"TransitTitleNeverCarriesTheVersion", "TP", 2, std::nullopt, std::nullopt, {}, true,
                  QStringLiteral("v2"), "TP"},
        TitleCase{"EmptyColumnLabelGivesNone", "rpm", std::nullopt, QStringLiteral("transit_table:T1|columnLabel= "),
                  std::nullopt, kMathTables, false, std::nullopt, "Math Year 4: rpm"},
        TitleCase{"ColumnLabelInTheFirstSegmentIsNotLookedAt", "rpm", std::nullopt,
                  QStringLiteral("transit_table:columnLabel=Week"), std::nullopt, kMathTables, false, std::nullopt,
                  "rpm"},
        TitleCase{"TableFoundFromTheSubpageTemplateId", "RPM", std::nullopt, std::nullopt,
                  QStringLiteral("transit-subpage-template-T1-page2"), kMathTables, false, std::nullopt,
                  "Math Year 4: RPM"},
        TitleCase{"FirstNamedTableOfTheIdGivesTheSubjectName", "Fill full form TP", std::nullopt,
                  QStringLiteral("transit_table:T2|x=1|columnLabel=Term%202"), std::nullopt,
                  {table("T2", " ", " "), table("T2", "", "History")}, false, std::nullopt,
                  "History: Fill full form TP - Term 2"}),
    [](const testing::TestParamInfo<TitleCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace saved_record_display_title_test
}  // namespace sk
