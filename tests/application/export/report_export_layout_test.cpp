/*
 * Checks how a saved record becomes the ordered blocks of an exported report, and how the custom
 * footer becomes columns of entries. Tests build a record from field snapshots and JSON texts, run
 * a builder, then compare the result. Where order and selection matter, the block list is
 * flattened into strings by describe; where one value matters, the block is taken out of its
 * variant and read directly. buildReportExportBlocks also needs a statistics model, and the one
 * passed in records its calls so that they can be counted.
 */
#include "application/export/report_export_layout.h"

#include "domain/entities/custom_footer_settings_json.h"
#include "export_fixtures.h"
#include "recording_statistics_models.h"

#include <gtest/gtest.h>

namespace sk {
namespace report_export_layout_test {
namespace {

using test::RecordingStatisticsModels;
using test::recordOf;
using test::snapshotOf;

// Each block as "<kind>:<field id>", a common field with "=<display value>".
QStringList describe(const QList<ReportExportBlock>& blocks) {
    QStringList described;
    for (const ReportExportBlock& block : blocks) {
        described.append(std::visit(
            [](const auto& value) -> QString {
                using Block = std::decay_t<decltype(value)>;
                // The generic lambda is instantiated once per block type, and if constexpr drops
                // the branches that do not match, so a branch may use members that other block
                // types lack. A type that matches none of the tests falls through to the footer
                // text, so a new kind of block would be described as "footer" until it gets its
                // own branch.
                if constexpr (std::is_same_v<Block, ReportCommonFieldBlock>)
                    return QStringLiteral("common:") + value.field.id + QLatin1Char('=') + value.displayValue;
                if constexpr (std::is_same_v<Block, ReportNonDataBlock>)
                    return QStringLiteral("layout:") + value.field.id;
                if constexpr (std::is_same_v<Block, ReportStatisticsBlock>)
                    return QStringLiteral("statistics:") + value.field.id;
                if constexpr (std::is_same_v<Block, ReportClassSelectorBlock>)
                    return QStringLiteral("table:") + value.field.id;
                return QStringLiteral("footer");
            },
            block));
    }
    return described;
}

// The order here is the template order that the tests expect back. The "hologram" type is
// deliberately unknown: "odd" gives no block, so these ten fields yield nine.
const QList<FieldSnapshot> kFields = {
    snapshotOf("title", "sectionHeader", "Week 1"),
    snapshotOf("name", "textInput", "Name"),
    snapshotOf("odd", "hologram", "Odd"),
    snapshotOf("score", "number", "Score", R"({"hideIfEmptyInExport":true})"),
    snapshotOf("cs", "classSelector", "Class", R"({"version":3,"fieldType":"text"})"),
    snapshotOf("lst", "fieldsList", "Tasks", R"({"version":1,"items":[]})"),
    snapshotOf("stats", "statistics", "Summary", R"({"sourceFieldId":"cs"})"),
    snapshotOf("line", "divider"),
    snapshotOf("break", "pageBreak"),
    snapshotOf("done", "toggle", "Done"),
};

TEST(ReportExportLayoutTest, EveryKnownFieldGivesItsBlockInTemplateOrder) {
    // The score is missing from the common values and present for s1, so the 7 in the expected
    // list can only come from the student values. The toggle's true is written as "Yes".
    const SavedRecord record = recordOf(kFields, R"({"name":"Aminah","done":true})", R"({"s1":{"score":7}})");
    const RecordingStatisticsModels statistics;
    EXPECT_EQ(describe(buildReportExportBlocks(record, {}, statistics)),
              (QStringList{"layout:title", "common:name=Aminah", "common:score=7", "table:cs", "table:lst",
                           "statistics:stats", "layout:line", "layout:break", "common:done=Yes"}));
    // The template has one statistics field, and building the whole list must ask the model for it
    // once.
    EXPECT_EQ(statistics.calls().size(), 1);
}

TEST(ReportExportLayoutTest, HiddenIdsLeaveOutPlainDataFieldsOnly) {
    const SavedRecord record = recordOf(kFields, R"({"name":"Aminah"})");
    const RecordingStatisticsModels statistics;
    // The list names data fields, tables, statistics and a section header alike. Only name, score
    // and done disappear; title, cs, lst and stats stay although their ids are listed. The order
    // of the hidden ids plays no part, and the remaining blocks keep the template order.
    const QStringList hidden = {"score", "name", "cs", "lst", "stats", "title", "done"};
    EXPECT_EQ(describe(buildReportExportBlocks(record, hidden, statistics)),
              (QStringList{"layout:title", "table:cs", "table:lst", "statistics:stats", "layout:line",
                           "layout:break"}));
}

TEST(ReportExportLayoutTest, ACommonValueComesFromTheCommonValuesElseTheFirstStudent) {
    const QList<FieldSnapshot> fields = {snapshotOf("remark", "textInput", "Remark")};
    struct Case {
        const char* common;
        const char* students;
        const char* shown;
    };
    // What decides is whether the common values contain the key, not whether the value is filled.
    // With {} the lookup moves on to the students and takes s1's "First", not s2's "Second"; with
    // an explicit null it stops there and shows an empty text.
    const Case cases[] = {
        {R"({"remark":"Common"})", R"({"s1":{"remark":"First"}})", "Common"},
        {R"({})", R"({"s1":{"remark":"First"},"s2":{"remark":"Second"}})", "First"},
        // A key with no value stays empty even when a student has one.
        {R"({"remark":null})", R"({"s1":{"remark":"First"}})", ""},
        {R"({})", R"({})", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.students);
        const RecordingStatisticsModels statistics;
        const auto blocks =
            buildReportExportBlocks(recordOf(fields, row.common, row.students), {}, statistics);
        // The assertion ends the test on a wrong size, so that blocks[0] below is not read out of
        // range.
        ASSERT_EQ(blocks.size(), 1);
        EXPECT_EQ(std::get<ReportCommonFieldBlock>(blocks[0]).displayValue, QString::fromUtf8(row.shown));
    }
}

TEST(ReportExportLayoutTest, ADatedValueThatNamesItsZoneIsWrittenInTheExportsZone) {
    const SavedRecord record = recordOf({snapshotOf("at", "dateTime", "Taken at")}, R"({"at":"2024-03-05T23:30:00Z"})");
    const RecordingStatisticsModels statistics;
    // QTimeZone takes its offset in seconds, so 8 * 3600 is UTC+8. There 23:30 on 5 March becomes
    // 07:30 on 6 March, which shows that the date moves along with the time; in UTC the stored
    // time stays as it is.
    for (const auto& [zone, shown] : {std::pair{QTimeZone(8 * 3600), "2024-03-06 07:30"},
                                      std::pair{QTimeZone::utc(), "2024-03-05 23:30"}}) {
        const auto blocks = buildReportExportBlocks(record, {}, statistics, zone);
        ASSERT_EQ(blocks.size(), 1);
        EXPECT_EQ(std::get<ReportCommonFieldBlock>(blocks[0]).displayValue, QString::fromUtf8(shown));
    }
}

// Gives a record with a single text field and the footer set up from JSON. The two switches are
// separate parameters so that each can be turned off alone. Footer slots take their values from
// commonValues under the slot's own id, though the template has no field with that id.
SavedRecord footerRecord(bool footerEnabled, bool customFooterEnabled, const char* footerJson,
                         const char* commonValues = "{}") {
    SavedRecord record = recordOf({snapshotOf("name", "textInput", "Name")}, commonValues);
    record.templateSnapshot.footerEnabled = footerEnabled;
    record.templateSnapshot.customFooterEnabled = customFooterEnabled;
    record.templateSnapshot.customFooterSettings = customFooterSettingsFromJson(Json::parse(footerJson));
    return record;
}

TEST(ReportExportLayoutTest, TheFooterBlockNeedsBothFooterSwitches) {
    const char* footer = R"({"contentCount":2})";
    EXPECT_FALSE(buildCustomFooterReportBlock(footerRecord(true, false, footer)).has_value());
    EXPECT_FALSE(buildCustomFooterReportBlock(footerRecord(false, true, footer)).has_value());
    // With contentCount 2 and no "blocks" in the settings, the footer still gets two columns,
    // filled with defaults: the fallback label and no entries.
    const auto block = buildCustomFooterReportBlock(footerRecord(true, true, footer));
    ASSERT_TRUE(block.has_value());
    ASSERT_EQ(block->columns.size(), 2);
    for (const ReportCustomFooterColumn& column : block->columns) {
        EXPECT_EQ(column.label, QStringLiteral("Footer Content"));
        EXPECT_DOUBLE_EQ(column.labelGap, 35.0);  // the first slot holds empty space by default
        EXPECT_TRUE(column.entries.isEmpty());
    }
    const RecordingStatisticsModels statistics;
    // The footer comes after the template's fields. The name field has no value here and still
    // gives a block with an empty text.
    EXPECT_EQ(describe(buildReportExportBlocks(footerRecord(true, true, footer), {}, statistics)),
              (QStringList{"common:name=", "footer"}));
}

TEST(ReportExportLayoutTest, FooterSlotsGiveEntriesInSlotOrder) {
    // Between them the three columns cover the slot rules: b1 has three filled slots of different
    // types, b2 mixes a blank label text, a number as text and the type "none", and b3 sets only
    // its first slot.
    const char* footer = R"({"contentCount":3,"blocks":[
        {"id":"b1","label":"  Signed by  ","field1":{"id":"sig","type":"drawing"},
         "field2":{"id":"who","type":"label","options":{"text":"  Cikgu Aminah "}},
         "field3":{"id":"when","type":"textInput"}},
        {"id":"b2","label":"   ","field1":{"id":"blank","type":"label","options":{"text":"  "}},
         "field2":{"id":"five","type":"label","options":{"text":5}},"field3":{"id":"n","type":"none"}},
        {"id":"b3","label":"Mark","field1":{"id":"grade","type":"dropdown","options":{"choices":["A","B"]}}}]})";
    const auto block = buildCustomFooterReportBlock(
        footerRecord(true, true, footer, R"({"sig":[{"sha256":"a"}],"when":"Friday","grade":"A"})"));
    ASSERT_TRUE(block.has_value());
    ASSERT_EQ(block->columns.size(), 3);

    const ReportCustomFooterColumn& signedBy = block->columns[0];
    EXPECT_EQ(signedBy.label, QStringLiteral("Signed by"));
    // The first slot holds a drawing, so the gap is 8 rather than the 35 of a column whose first
    // slot is empty space.
    EXPECT_DOUBLE_EQ(signedBy.labelGap, 8.0);
    ASSERT_EQ(signedBy.entries.size(), 3);
    // A drawing slot is exported as an image field. Its original type survives in the
    // customFooterFieldType option, which useEmptySpaceForMissingAttachmentsInExport reads to
    // treat footer drawings apart from ordinary images.
    EXPECT_EQ(signedBy.entries[0].field.type, FormFieldType::image);
    EXPECT_EQ(signedBy.entries[0].field.option("customFooterFieldType"), Json("drawing"));
    EXPECT_EQ(signedBy.entries[0].displayValue, QStringLiteral("1 image attached"));
    EXPECT_EQ(signedBy.entries[1].field.id, QStringLiteral("who"));
    // A label slot becomes a text field whose value is its own configured text, trimmed, rather
    // than a value from the record. The field carries the column's label and is not required.
    EXPECT_EQ(signedBy.entries[1].field.type, FormFieldType::textInput);
    EXPECT_EQ(signedBy.entries[1].field.label, QStringLiteral("Signed by"));
    EXPECT_FALSE(signedBy.entries[1].field.required());
    EXPECT_EQ(signedBy.entries[1].displayValue, QStringLiteral("Cikgu Aminah"));
    EXPECT_EQ(signedBy.entries[2].displayValue, QStringLiteral("Friday"));

    const ReportCustomFooterColumn& unnamed = block->columns[1];
    EXPECT_EQ(unnamed.label, QStringLiteral("Footer Content"));
    // Only "five" survives: the label text of "blank" is empty once trimmed, and "none" gives no
    // entry. The number 5 is accepted as text and written "5".
    ASSERT_EQ(unnamed.entries.size(), 1);
    EXPECT_EQ(unnamed.entries[0].displayValue, QStringLiteral("5"));

    ASSERT_EQ(block->columns[2].entries.size(), 1);
    EXPECT_EQ(block->columns[2].entries[0].field.type, FormFieldType::dropdown);
    EXPECT_EQ(block->columns[2].entries[0].displayValue, QStringLiteral("A"));
}

}  // namespace
}  // namespace report_export_layout_test
}  // namespace sk
