/*
 * Builds the statistics block of one fixed record with three fields and checks which rows are
 * counted and which field comes back. StatisticsExport prepares the record, derives its fields and
 * passes in recording models, so a test can compare the calls those models received with the block
 * that was returned. Only the sourceFieldId in the options changes which rows are expected: the
 * students, or the items of the list. The last test swaps the recorder for the real counting
 * service and checks finished counts.
 */
#include "application/export/report_statistics_block.h"

#include "domain/schema/statistics/statistics_field_config.h"
#include "export_fixtures.h"
#include "recording_statistics_models.h"

#include <gtest/gtest.h>

namespace sk {
namespace report_statistics_block_test {
namespace {

using test::RecordingStatisticsModels;
using test::recordOf;
using test::snapshotOf;

// The item id i1 has to match the key under valuesByItemId in statisticsRecord, as that is the row
// the list source is expected to give.
const char* const kListOptions =
    R"({"version":1,"fieldType":"attendance","items":[{"id":"i1","label":"Sweep"}]})";

// Keeps the snapshot order, which the tests rely on when they take fields[2] as the statistics
// field. Each conversion is dereferenced unchecked, so every snapshot used here must be one that
// converts.
QList<FormField> fieldsOf(const SavedRecord& record) {
    QList<FormField> fields;
    for (const FieldSnapshot& snapshot : record.templateSnapshot.fields)
        fields.append(*fieldSnapshotToFormField(snapshot));
    return fields;
}

// The statistics field must stay third, and its options are the only part that varies. Student s1
// answers true and s2 false, so a count over the students gives one of each.
SavedRecord statisticsRecord(const char* statisticsOptions) {
    SavedRecord record = recordOf(
        {snapshotOf("cs", "classSelector", "Hadir", R"({"version":3,"fieldType":"attendance"})"),
         snapshotOf("lst", "fieldsList", "Tasks", kListOptions),
         snapshotOf("stats", "statistics", "Summary", statisticsOptions)},
        R"({"lst":{"valuesByItemId":{"i1":true}}})", R"({"s1":{"field":true},"s2":{"field":false}})");
    // Marks s2's selector as touched, so its false is a given answer; the service test counts it
    // as one "No".
    FieldInputStates touched;
    touched.insert(QStringLiteral("cs"), StudentFieldInputState{true, std::nullopt});
    record.inputStatesByStudentId.insert(QStringLiteral("s2"), touched);
    return record;
}

// The statistics block of a record whose statistics field has the given options.
struct StatisticsExport {
    // With hasBreakdownRows false the recorder reports no breakdown, which is what leads to a
    // second build when the source can be seeded.
    StatisticsExport(const char* statisticsOptions, bool hasBreakdownRows)
        : record(statisticsRecord(statisticsOptions)),
          fields(fieldsOf(record)),
          statistics(hasBreakdownRows),
          block(buildStatisticsReportBlock(record, fields[2], fields, statistics)) {}

    // Members are initialised in the order declared here, and block reads the other three, so it
    // must stay last. The structured bindings in the tests also follow this order.
    SavedRecord record;
    QList<FormField> fields;
    RecordingStatisticsModels statistics;
    ReportStatisticsBlock block;
};

// An item without a source key gives an empty string, so the list still has one entry per
// breakdown item.
QStringList breakdownKeysOf(const FormField& field) {
    const StatisticsFieldConfig config = extractStatisticsFieldConfig(field.options).value();
    QStringList keys;
    for (const auto& item : config.breakdownItems) keys.append(item.sourceValueKey.value_or(QString()));
    return keys;
}

TEST(ReportStatisticsBlockTest, AClassSelectorSourceCountsTheRecordsStudents) {
    const StatisticsExport exported(R"({"sourceFieldId":"cs"})", true);
    const auto& [record, fields, statistics, block] = exported;
    ASSERT_EQ(statistics.calls().size(), 1);
    const auto& call = statistics.calls()[0];
    EXPECT_EQ(call.allFields, fields);
    EXPECT_EQ(call.statisticsField, fields[2]);
    EXPECT_EQ(call.rows.rowIds, (QStringList{"s1", "s2"}));
    EXPECT_TRUE(jsonContentEquals(call.rows.valuesByRowId, record.valuesByStudentId));
    EXPECT_EQ(call.rows.inputStatesByRowId, record.inputStatesByStudentId);
    EXPECT_EQ(block.field, fields[2]);
    EXPECT_EQ(block.rows, call.rows);
}

TEST(ReportStatisticsBlockTest, AFieldsListSourceCountsTheListRows) {
    const StatisticsExport exported(R"({"sourceFieldId":"lst"})", true);
    const ReportStatisticsBlock& block = exported.block;
    EXPECT_EQ(block.rows.rowIds, (QStringList{"i1"}));
    EXPECT_TRUE(jsonContentEquals(block.rows.valuesByRowId, Json::parse(R"({"i1":{"field":true}})")));
    EXPECT_NE(block.rows.inputStatesByRowId.find("i1")->find("lst"), nullptr);
}

TEST(ReportStatisticsBlockTest, AnEmptyBreakdownIsSeededFromTheSourceAndBuiltAgain) {
    const StatisticsExport exported(R"({"sourceFieldId":"cs"})", false);
    const auto& [record, fields, statistics, block] = exported;

    // The first call sees the field as saved, the second the field with seeded items, and that
    // second field is the one the block returns.
    ASSERT_EQ(statistics.calls().size(), 2);
    EXPECT_EQ(statistics.calls()[0].statisticsField, fields[2]);
    EXPECT_EQ(statistics.calls()[1].statisticsField, block.field);
    EXPECT_EQ(breakdownKeysOf(block.field), (QStringList{"true", "false"}));
    EXPECT_EQ(block.field.id, QStringLiteral("stats"));
    EXPECT_EQ(block.field.options.value("sourceFieldId", Json()), Json("cs"));
}

// None of the three options names a field that exists, so there is nothing to seed from: even with
// an empty breakdown the models are called once, and the rows fall back to the students.
TEST(ReportStatisticsBlockTest, AStatisticsFieldWithoutASourceIsBuiltOnceOverTheStudents) {
    for (const char* options : {R"({})", R"({"sourceFieldId":"missing"})", R"({"version":"one"})"}) {
        SCOPED_TRACE(options);
        const StatisticsExport exported(options, false);
        const auto& [record, fields, statistics, block] = exported;
        EXPECT_EQ(statistics.calls().size(), 1);
        EXPECT_EQ(block.field, fields[2]);
        EXPECT_EQ(block.rows.rowIds, (QStringList{"s1", "s2"}));
    }
}

// The options hold no breakdown items, so both rows come from seeding: the keys true and false
// become the ids seed-true and seed-false, each with a count of one.
TEST(ReportStatisticsBlockTest, TheStatisticsServiceCountsTheSeededRows) {
    const ClassSelectorStatisticsService service;
    const ServiceReportStatisticsModels statistics(service);
    const SavedRecord record = statisticsRecord(R"({"sourceFieldId":"cs"})");
    const QList<FormField> fields = fieldsOf(record);

    const ReportStatisticsBlock block = buildStatisticsReportBlock(record, fields[2], fields, statistics);
    ASSERT_NE(block.model, nullptr);
    EXPECT_EQ(block.model->status, StatisticsRenderStatus::ready);
    ASSERT_EQ(block.model->breakdown.size(), 2);
    // s1 checked, s2 touched and left unchecked.
    EXPECT_EQ(block.model->breakdown[0], (StatisticsBreakdownDisplay{"seed-true", "Yes", 1, 0xFF2E7D32u}));
    EXPECT_EQ(block.model->breakdown[1], (StatisticsBreakdownDisplay{"seed-false", "No", 1, 0xFFC62828u}));
}

}  // namespace
}  // namespace report_statistics_block_test
}  // namespace sk
