/*
 * Checks how the statistics block turns a source field and the answers into counts, a breakdown, a
 * status text and a title. A block builds its result when constructed and again when its field or
 * inputs change; the tests read that result through lastBuild and the widget through card. Inputs
 * are written by hand with inputsFor or derived from a running fill or a saved record, and all
 * three ways lead to the same kind of build.
 */
#include "features/fill/statistics/statistics_field_block.h"

#include "support/log_capture.h"
#include "ui/statistics/statistics_field_body.h"
#include "ui/statistics/statistics_field_card.h"

#include <gtest/gtest.h>

namespace sk {
namespace statistics_field_block_test {
namespace {

FormField fieldOf(const char* id, FormFieldType type, const char* label, const char* options) {
    FormField field;
    field.id = QString::fromLatin1(id);
    field.type = type;
    field.label = QString::fromUtf8(label);
    field.options = Json::parse(options);
    return field;
}

const FormField kAttendance = fieldOf("cs", FormFieldType::classSelector, "Attendance",
                                      R"({"version":3,"fieldType":"attendance"})");
// Four items, which is where the totals of 4 in the tests below come from.
const FormField kTasks = fieldOf("lst", FormFieldType::fieldsList, "Tasks",
                                 R"({"version":1,"fieldType":"attendance","items":[{"id":"i1","label":"Sweep"},
                                     {"id":"i2","label":"Wipe"},{"id":"i3","label":"Water"},{"id":"i4","label":"Bins"}]})");

// The source id is placed into the options as JSON text. The temporary byte array lives until the
// call to fieldOf is over, so the pointer handed in stays valid for the parse.
FormField statisticsOf(const char* sourceId, const char* label = "Class summary") {
    return fieldOf("stats", FormFieldType::statistics, label,
                   QStringLiteral(R"({"sourceFieldId":"%1"})").arg(QString::fromLatin1(sourceId)).toUtf8().constData());
}

// The inputs hold both possible sources. Which one is counted depends on the field given to the
// block, not on the statistics field in this list.
StatisticsFieldInputs inputsFor(const QStringList& studentIds, const char* studentValues = "{}",
                                const char* commonValues = "{}") {
    return {{kAttendance, kTasks, statisticsOf("cs")}, studentIds, Json::parse(studentValues), {},
            Json::parse(commonValues)};
}

// Nothing is returned when no metric has the label, so a missing metric is told apart from one
// with an empty value. The first match wins.
std::optional<QString> metricValue(const StatisticsRenderModel& model, const QString& label) {
    for (const StatisticsMetricDisplay& metric : model.metrics) {
        if (metric.label == label) return metric.value;
    }
    return std::nullopt;
}

Student studentOf(const char* id, bool active = true) {
    Student student;
    student.id = QString::fromLatin1(id);
    student.classGroupId = QStringLiteral("c1");
    student.isActive = active;
    return student;
}

TEST(StatisticsFieldBlockTest, AFieldsListSourceCountsItsRowsWithOrWithoutAClass) {
    // Two of the four items are ticked, yet the total is 4 in both rounds: a list source counts
    // its items, and the number of students has no part in it.
    for (const QStringList& students : {QStringList(), QStringList{"s1", "s2", "s3"}}) {
        const StatisticsFieldBlock block(statisticsOf("lst"),
                                         inputsFor(students, "{}", R"({"lst":{"valuesByItemId":{"i1":true,"i3":true}}})"),
                                         3);
        const StatisticsRenderModel& model = block.lastBuild().model;
        EXPECT_EQ(model.status, StatisticsRenderStatus::ready) << students.size();
        EXPECT_EQ(model.totalCount, 4) << students.size();
        EXPECT_EQ(metricValue(model, "Total"), "4") << students.size();
    }
}

TEST(StatisticsFieldBlockTest, AClassSelectorSourceWithoutAClassAsksForOne) {
    const StatisticsFieldBlock block(statisticsOf("cs"), inputsFor({}), 1);
    // An empty class has a status of its own instead of a ready result with zeros, and the card
    // turns that status into the request to select a class.
    EXPECT_EQ(block.lastBuild().model.status, StatisticsRenderStatus::noStudents);
    EXPECT_EQ(block.card()->body()->statusText(), "Select a class to view statistics.");
}

TEST(StatisticsFieldBlockTest, AnAttendanceSourceWithoutBreakdownRowsShowsSeededRowsAndSaysSo) {
    // The capture must exist before the block, because the build that writes the line runs in the
    // block's constructor.
    test::LogCapture logs;
    // Two of three students have a value, so filled is 2 and not filled is 3 - 2 = 1. The source
    // has no breakdown rows of its own, so two seeded rows take their place.
    const StatisticsFieldBlock block(statisticsOf("cs"),
                                     inputsFor({"s1", "s2", "s3"}, R"({"s1":{"field":true},"s2":{"field":true}})"), 2);
    const StatisticsRenderModel& model = block.lastBuild().model;
    ASSERT_EQ(model.breakdown.size(), 2);
    EXPECT_EQ(model.breakdown[0].count, 2);
    EXPECT_TRUE(block.lastBuild().seededBreakdownFallback);
    EXPECT_EQ(block.lastBuild().config.breakdownItems.size(), 2) << "the labels come from the seeded configuration";

    const QList<LogRecord> lines = logs.withPrefix("build | fieldId=stats");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].component, "statistics.field_block");
    const QString line = lines[0].message;
    // initialBreakdownItems=0 is the count before seeding and breakdownItems=2 the count after it.
    // The fragment pins both the order and the spelling of the entries.
    EXPECT_TRUE(line.contains(", sourceFieldId=cs, sourceType=classSelector, sourceOptions=2, initialBreakdownItems=0, "
                              "status=ready, totalStudents=3, filledStudents=2, notFilledStudents=1, breakdownItems=2, "
                              "visuals=1, visualEntryCounts=[2]"))
        << line.toStdString();
    EXPECT_TRUE(line.endsWith(", seededBreakdownFallback=true")) << line.toStdString();
}

TEST(StatisticsFieldBlockTest, CountsAgainOnlyWhenItsInputsChange) {
    test::LogCapture logs;
    StatisticsFieldBlock block(statisticsOf("cs"), inputsFor({"s1"}), 1);
    // These inputs are built anew but equal in content, so the comparison has to go by value. The
    // log then still has the one line from the constructor.
    block.setInputs(inputsFor({"s1"}));
    EXPECT_EQ(logs.withPrefix("build |").size(), 1) << "the same inputs are not counted again";
    block.setInputs(inputsFor({"s1"}, R"({"s1":{"field":true}})"));
    EXPECT_EQ(logs.withPrefix("build |").size(), 2);
    EXPECT_EQ(block.lastBuild().model.filledCount, 1);
    // Changing the field alone also causes a build: the inputs stay as they are, but the source is
    // now the list with its four items.
    block.setField(statisticsOf("lst"));
    EXPECT_EQ(block.lastBuild().model.totalCount, 4);
}

TEST(StatisticsFieldBlockTest, TheFillCountsOnlyTheClassesActiveStudents) {
    FormTemplate formTemplate;
    formTemplate.id = QStringLiteral("t1");
    formTemplate.fields = {kAttendance, statisticsOf("cs")};
    InlineFillState fill = resetFillState(formTemplate);
    // s2 has an answer but is inactive, so it must drop out of both numbers: 2 of 2 and not 3 of
    // 3.
    fill.studentValues = Json::parse(R"({"s1":{"field":true},"s2":{"field":true},"s3":{"field":true}})");
    const StatisticsFieldInputs inputs =
        StatisticsFieldBlock::inputsOfFill(fill, {studentOf("s1"), studentOf("s2", false), studentOf("s3")});
    EXPECT_EQ(inputs.studentIds, (QStringList{"s1", "s3"}));
    const StatisticsFieldBlock block(statisticsOf("cs"), inputs, 2);
    EXPECT_EQ(block.lastBuild().model.totalCount, 2);
    EXPECT_EQ(block.lastBuild().model.filledCount, 2);
}

// A snapshot keeps the type as text, which is how a name that matches no known type can occur in a
// record. A missing label becomes an empty string.
FieldSnapshot snapshotOf(const FormField& field) {
    FieldSnapshot snapshot;
    snapshot.id = field.id;
    snapshot.type = formFieldTypeName(field.type);
    snapshot.label = field.label.value_or(QString());
    snapshot.options = field.options;
    return snapshot;
}

TEST(StatisticsFieldBlockTest, ASavedRecordWithoutATemplateIdStillShowsItsStatistics) {
    SavedRecord record;
    record.id = QStringLiteral("r1");
    // Given in UTC so that the moment does not shift with the time zone of the machine.
    record.savedAt = Timestamp::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
    record.templateSnapshot.title = QStringLiteral("Attendance week 10");
    FieldSnapshot unknown = snapshotOf(kTasks);
    unknown.type = QStringLiteral("hologram");
    record.templateSnapshot.fields = {snapshotOf(kAttendance), unknown, snapshotOf(statisticsOf("cs"))};
    record.students = {StudentSnapshot{QStringLiteral("s1"), QStringLiteral("Aina")},
                       StudentSnapshot{QStringLiteral("s2"), QStringLiteral("Badrul")}};
    record.valuesByStudentId = Json::parse(R"({"s1":{"field":true},"s2":{"field":false}})");

    const FormTemplate rebuilt = statisticsTemplateOfRecord(record);
    // No template reference is set yet, so the fixed id stands in. Once templateRefId is set
    // below, that one is used.
    EXPECT_EQ(rebuilt.id, "_locked-template");
    EXPECT_EQ(rebuilt.title, "Attendance week 10");
    // Three snapshots less the unknown one leaves the attendance field at index 0 and the
    // statistics field at index 1, the index used for the block below.
    EXPECT_EQ(rebuilt.fields.size(), 2) << "a field of an unknown type is left out";
    EXPECT_EQ(rebuilt.createdAt, record.savedAt);
    EXPECT_EQ(rebuilt.updatedAt, record.savedAt);
    record.templateRefId = QStringLiteral("t9");
    EXPECT_EQ(statisticsTemplateOfRecord(record).id, "t9");

    const StatisticsFieldBlock block(rebuilt.fields[1], StatisticsFieldBlock::inputsOfRecord(record, record.students), 3);
    EXPECT_EQ(block.lastBuild().model.status, StatisticsRenderStatus::ready);
    EXPECT_EQ(block.lastBuild().model.totalCount, 2);
    // The false for s2 counts as not filled, which leaves one of two students.
    EXPECT_EQ(block.lastBuild().model.filledCount, 1);
}

TEST(StatisticsFieldBlockTest, TheTitleIsTheOverrideUnchangedElseTheTrimmedLabelElseTheTypeName) {
    struct Case {
        const char* label;
        std::optional<QString> titleOverride;
        const char* title;
    };
    // An override that is present wins even when empty, so Marks with an empty override gives an
    // empty title, and the spaces around an override are kept. Without an override the label is
    // trimmed, and a label of two spaces falls through to Statistics.
    for (const Case& row : {Case{"  Class summary ", std::nullopt, "Class summary"}, Case{"  ", std::nullopt, "Statistics"},
                            Case{"Marks", QString(), ""}, Case{"Marks", QStringLiteral(" Marks "), " Marks "}}) {
        const StatisticsFieldBlock block(statisticsOf("cs", row.label), inputsFor({}), 1, row.titleOverride);
        EXPECT_EQ(block.card()->title(), row.title) << row.label;
    }
}

}  // namespace
}  // namespace statistics_field_block_test
}  // namespace sk
