/*
 * Checks how answers to a source field become a statistics model with totals, metrics, breakdown
 * rows and chart entries. A test builds the source field and a statistics field that points at it
 * by id, then asks either for a record model from given answers or for a preview model, where the
 * service supplies sample answers itself. The kind of source decides what counts as filled, how
 * answers are ranked and which metrics apply. Sources that cannot be counted give an empty model
 * with a status and a message.
 */
#include "application/statistics/class_selector_statistics_service.h"

#include "statistics_fixtures.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_statistics_service_test {
namespace {

using Status = StatisticsRenderStatus;
using test::classSelectorSource;
using test::rowsAnswering;
using test::statisticsFieldWith;

// Every metric shown, and one breakdown row per listed source value key.
const char* const kAllMetrics =
    R"([{"kind":"total","enabled":true},{"kind":"notFilled","enabled":true},{"kind":"average","enabled":true},)"
    R"({"kind":"majority","enabled":true},{"kind":"minority","enabled":true},{"kind":"minimum","enabled":true},)"
    R"({"kind":"maximum","enabled":true}])";

// Builds a statistics field connected to the source "cs", with one breakdown row per key in the
// order given. The rows set no label or colour, so tests using this helper see the ones the
// service chooses.
FormField statisticsOver(const QStringList& keys, const char* metrics = kAllMetrics) {
    // Starts as an explicit array because a default Json is null, and an empty key list would then
    // be dumped as null instead of [].
    Json items = Json::array();
    for (const QString& key : keys) {
        items.push_back({{"id", ("row-" + key).toStdString()},
                         {"kind", "sourceValue"},
                         {"sourceValueKey", key.toStdString()}});
    }
    Json options = {
        {"sourceFieldId", "cs"}, {"breakdownItems", items}, {"summaryMetrics", Json::parse(metrics)}};
    // The temporary string from dump() lives until the end of this full expression, so the pointer
    // stays valid while statisticsFieldWith runs.
    return statisticsFieldWith(options.dump().c_str());
}

// The map is sorted by label, so these comparisons check which metrics are shown and their values
// but not their order.
QMap<QString, QString> metricsOf(const StatisticsRenderModel& model) {
    QMap<QString, QString> values;
    for (const StatisticsMetricDisplay& metric : model.metrics) values.insert(metric.label, metric.value);
    return values;
}

// Unlike metricsOf, this keeps the model's order, so comparisons also fix the order of the
// breakdown rows.
QList<std::pair<QString, int>> countsOf(const StatisticsRenderModel& model) {
    QList<std::pair<QString, int>> counts;
    for (const StatisticsBreakdownDisplay& row : model.breakdown) counts.append({row.label, row.count});
    return counts;
}

const ClassSelectorStatisticsService kService;

// An unchecked box is ambiguous: it counts as No only if the student's row was touched, which the
// second argument of rowsAnswering says for s4. The null of s5 is not filled. That leaves 4 filled
// answers, and the average is the checked share of those: 3 / 4 = 75%.
TEST(ClassSelectorStatisticsServiceTest, AttendanceCountsCheckedBoxesAndTouchedUncheckedOnes) {
    const FormField source = classSelectorSource("attendance");
    const StatisticsRenderModel model = kService.buildRecordModel(
        {source}, statisticsOver({"true", "false"}),
        rowsAnswering(R"({"s1":true,"s2":true,"s3":true,"s4":false,"s5":null})", {"s4"}));

    EXPECT_EQ(model.status, Status::ready);
    EXPECT_EQ(model.message, QString());
    EXPECT_EQ(model.sourceFieldId, QStringLiteral("cs"));
    EXPECT_EQ(model.sourceLabel, QStringLiteral("Attendance"));
    EXPECT_EQ(model.totalCount, 5);
    EXPECT_EQ(model.filledCount, 4);
    EXPECT_EQ(model.notFilledCount, 1);
    EXPECT_EQ(countsOf(model), (QList<std::pair<QString, int>>{{"Yes", 3}, {"No", 1}}));
    // Minimum and maximum are not shown for attendance.
    EXPECT_EQ(metricsOf(model), (QMap<QString, QString>{{"Total", "5"},
                                                        {"Not Filled", "1"},
                                                        {"Average", "75%"},
                                                        {"Majority", "Yes"},
                                                        {"Minority", "No"}}));
    ASSERT_EQ(model.breakdown.size(), 2);
    // No colours are configured, so these are the service's own for Yes and No.
    EXPECT_EQ(model.breakdown[0].colorValue, 0xFF2E7D32u);
    EXPECT_EQ(model.breakdown[1].colorValue, 0xFFC62828u);
}

// Of six sample answers, the three unchecked ones count as not filled rather than as No. The
// average therefore divides by 3, not 6: 3 / 3 = 100%.
TEST(ClassSelectorStatisticsServiceTest, AttendancePreviewCountsOnlyTheCheckedSampleAnswers) {
    const StatisticsRenderModel model =
        kService.buildPreviewModel({classSelectorSource("attendance")}, statisticsOver({"true", "false"}));

    EXPECT_EQ(model.status, Status::ready);
    EXPECT_EQ(model.totalCount, 6);
    EXPECT_EQ(model.filledCount, 3);
    EXPECT_EQ(model.notFilledCount, 3);
    EXPECT_EQ(metricsOf(model).value("Average"), QStringLiteral("100%"));
    EXPECT_EQ(countsOf(model), (QList<std::pair<QString, int>>{{"Yes", 3}, {"No", 0}}));
}

TEST(ClassSelectorStatisticsServiceTest, SliderStepsAreTheBreakdownAndOffStepAnswersCountOnlyAsNumbers) {
    // Four divisions over 0 to 10 give steps of 10 / 4 = 2.5, so the countable values are 0, 2.5,
    // 5, 7.5 and 10. The sixth configured row, 3, matches none of them and must vanish.
    const FormField source = classSelectorSource("slider", R"({"min":0,"max":10,"divisions":4})", "Score");
    const FormField statistics = statisticsOver({"0", "2.5", "5", "7.5", "10", "3"});

    const StatisticsRenderModel preview = kService.buildPreviewModel({source}, statistics);
    EXPECT_EQ(countsOf(preview),
              (QList<std::pair<QString, int>>{{"0", 1}, {"2.5", 1}, {"5", 1}, {"7.5", 1}, {"10", 1}}));
    EXPECT_EQ(preview.notFilledCount, 1);

    // The answer "7.5" is text but is read as a number and lands in the 7.5 row. The answer 3 has
    // no row, yet it still takes part in the filled count and in the average.
    const StatisticsRenderModel model = kService.buildRecordModel(
        {source}, statistics, rowsAnswering(R"({"a":0,"b":3,"c":10,"d":"7.5","e":2.5})"));
    // No row for 3: the source offers no such step.
    EXPECT_EQ(countsOf(model),
              (QList<std::pair<QString, int>>{{"0", 1}, {"2.5", 1}, {"5", 0}, {"7.5", 1}, {"10", 1}}));
    // One more than the row counts add up to, because of the 3 that fell between steps.
    EXPECT_EQ(model.filledCount, 5);
    const auto metrics = metricsOf(model);
    EXPECT_EQ(metrics.value("Average"), QStringLiteral("4.6"));  // (0 + 3 + 10 + 7.5 + 2.5) / 5
    EXPECT_EQ(metrics.value("Minimum"), QStringLiteral("0"));
    EXPECT_EQ(metrics.value("Maximum"), QStringLiteral("10"));
    // Four steps tie at one answer each and are all named, joined by " / ". Step 5 has no answers
    // and is not among them.
    EXPECT_EQ(metrics.value("Majority"), QStringLiteral("0 / 2.5 / 7.5 / 10"));
}

// Choices are ranked from 1 in the order listed, so Low, Mid, High are 1, 2, 3 and the average is
// a mean rank. The first case gives (3 + 1 + 3 + 1) / 4 = 2, which is Mid; the second gives (2 + 3
// + 3) / 3 = 2.67, which is nearest to High. Minority looks only at choices that were given: in
// the second case it is Mid with one answer, not Low with none.
TEST(ClassSelectorStatisticsServiceTest, DropdownMetricsNameTheChoices) {
    const FormField source = classSelectorSource("dropdown", R"({"choices":["Low","Mid","High"]})", "Level");
    const FormField statistics = statisticsOver({"Low", "Mid", "High"});
    const struct {
        const char* answers;
        QMap<QString, QString> metrics;
    } rows[] = {
        // A tie at the top lists both, in choice order; the average names the nearest choice,
        // given or not.
        {R"({"a":"High","b":"Low","c":"High","d":"Low"})",
         {{"Total", "4"},
          {"Not Filled", "0"},
          {"Average", "Mid (2)"},
          {"Majority", "Low / High"},
          {"Minority", "Low / High"},
          {"Minimum", "Low"},
          {"Maximum", "High"}}},
        {R"({"a":"Mid","b":"High","c":"High"})",
         {{"Total", "3"},
          {"Not Filled", "0"},
          {"Average", "High (2.67)"},
          {"Majority", "High"},
          {"Minority", "Mid"},
          {"Minimum", "Mid"},
          {"Maximum", "High"}}},
        // An answer the choices no longer list is no answer.
        {R"({"a":null,"b":"Unlisted"})",
         {{"Total", "2"},
          {"Not Filled", "2"},
          {"Average", "-"},
          {"Majority", "-"},
          {"Minority", "-"},
          {"Minimum", "-"},
          {"Maximum", "-"}}},
    };
    // The whole metric map is compared, so metrics without a result must still be present with "-"
    // as their value.
    for (const auto& row : rows) {
        const StatisticsRenderModel model =
            kService.buildRecordModel({source}, statistics, rowsAnswering(row.answers));
        EXPECT_EQ(metricsOf(model), row.metrics) << row.answers;
    }
}

// Counts are per student, not per mark: the doubled Pen of a counts once, so Pen has 2 (a and b)
// and Ink has 1. The empty list of c counts as not filled.
TEST(ClassSelectorStatisticsServiceTest, MultiCheckboxCountsEachItemOnceAndShowsNoMinimum) {
    const FormField source = classSelectorSource("multiCheckbox", R"({"choices":["Pen","Ink"]})", "Tools");
    const StatisticsRenderModel model =
        kService.buildRecordModel({source}, statisticsOver({"Pen", "Ink"}),
                                  rowsAnswering(R"({"a":["Pen","Pen","Ink"],"b":["Pen"],"c":[]})"));

    EXPECT_EQ(countsOf(model), (QList<std::pair<QString, int>>{{"Pen", 2}, {"Ink", 1}}));
    EXPECT_EQ(model.filledCount, 2);
    // All seven metrics are enabled in the options, but the average, minimum and maximum are left
    // out altogether for this type, rather than shown as "-".
    EXPECT_EQ(metricsOf(model),
              (QMap<QString, QString>{
                  {"Total", "3"}, {"Not Filled", "1"}, {"Majority", "Pen"}, {"Minority", "Ink"}}));
}

// Breakdown keys and answers use the option id, while the shown name is its value, or its symbol
// when the value is empty, as for "ok". Ranks follow option order, so the average is (1 + 2 + 2) /
// 3 = 1.67, nearest to the second option.
TEST(ClassSelectorStatisticsServiceTest, StarChoicesCountByIdAndNameByValue) {
    const FormField source = classSelectorSource(
        "starChoices",
        R"({"options":[{"id":"ex","value":"Excellent","symbol":"EX"},{"id":"ok","value":"","symbol":"OK"}]})",
        "Effort");
    const StatisticsRenderModel model = kService.buildRecordModel(
        {source}, statisticsOver({"ex", "ok"}), rowsAnswering(R"({"a":"ex","b":"ok","c":"ok"})"));

    EXPECT_EQ(countsOf(model), (QList<std::pair<QString, int>>{{"Excellent", 1}, {"OK", 2}}));
    EXPECT_EQ(metricsOf(model).value("Average"), QStringLiteral("OK (1.67)"));

    // The sample answers must use option ids as well, or the preview rows would stay at zero.
    const StatisticsRenderModel preview = kService.buildPreviewModel({source}, statisticsOver({"ex", "ok"}));
    EXPECT_EQ(countsOf(preview), (QList<std::pair<QString, int>>{{"Excellent", 3}, {"OK", 2}}));
}

TEST(ClassSelectorStatisticsServiceTest, BreakdownRowsFollowTheirConfiguration) {
    const FormField source = classSelectorSource("dropdown", R"({"choices":["A","B"]})");
    // Four rows are configured and two survive: "gone" names a choice the source lacks and "off"
    // is disabled. The label " Bees " is trimmed, and the blank label falls back to Not Filled.
    // The configured colour 4278190335 is 0xFF0000FF, and the chart override 4294901760 is
    // 0xFFFF0000.
    const FormField statistics = statisticsFieldWith(R"({"sourceFieldId":"cs","breakdownItems":[
        {"id":"gone","kind":"sourceValue","sourceValueKey":"Z"},
        {"id":"b","kind":"sourceValue","sourceValueKey":"B","label":" Bees ","colorValue":4278190335},
        {"id":"off","kind":"sourceValue","sourceValueKey":"A","enabled":false},
        {"id":"blank","kind":"notFilled","label":"  "}],
      "visualStyles":[{"kind":"barChart","enabled":true,"itemColorOverrides":{"blank":4294901760}},
                      {"kind":"pieChart","enabled":true,"showPercentage":true}]})");
    const StatisticsRenderModel model = kService.buildRecordModel(
        {source}, statistics, rowsAnswering(R"({"a":"B","b":null,"c":null,"d":"A"})"));

    ASSERT_EQ(model.breakdown.size(), 2);
    EXPECT_EQ(model.breakdown[0], (StatisticsBreakdownDisplay{"b", "Bees", 1, 0xFF0000FFu}));
    // The row keeps its own colour here; the override belongs to the bar chart and shows up only
    // in that chart's entries.
    EXPECT_EQ(model.breakdown[1], (StatisticsBreakdownDisplay{"blank", "Not Filled", 2, 0xFF78909Cu}));
    ASSERT_EQ(model.visuals.size(), 2);
    // The bar chart does not ask for percentages, so its values are the plain counts.
    EXPECT_EQ(model.visuals[0].entries,
              (QList<StatisticsChartEntry>{{"b", "Bees", 1.0, 0xFF0000FFu},
                                           {"blank", "Not Filled", 2.0, 0xFFFF0000u}}));
    ASSERT_EQ(model.visuals[1].entries.size(), 2);
    // Shares are taken of the rows shown, not of all four students: 1 + 2 = 3, so they are a third
    // and two thirds. The A answer behind the disabled row is not in the divisor, which lets the
    // slices add up to 100.
    EXPECT_DOUBLE_EQ(model.visuals[1].entries[0].value, 100.0 / 3.0);
    EXPECT_DOUBLE_EQ(model.visuals[1].entries[1].value, 200.0 / 3.0);
}

TEST(ClassSelectorStatisticsServiceTest, PercentagesOfNothingStayZero) {
    const FormField statistics = statisticsFieldWith(
        R"({"sourceFieldId":"cs","breakdownItems":[{"id":"t","kind":"sourceValue","sourceValueKey":"true"}],
            "visualStyles":[{"kind":"barChart","enabled":true,"showPercentage":true}]})");
    // The box is unchecked and no row is marked as touched, so the answer is not filled and the
    // only breakdown row has a count of 0.
    const StatisticsRenderModel model = kService.buildRecordModel(
        {classSelectorSource("attendance")}, statistics, rowsAnswering(R"({"a":false})"));
    ASSERT_EQ(model.visuals.size(), 1);
    // With a sum of 0 the share must be set to 0.0 rather than divided: 0 / 0 would give NaN,
    // which equals nothing and would fail this comparison.
    EXPECT_EQ(model.visuals[0].entries, (QList<StatisticsChartEntry>{{"t", "Yes", 0.0, 0xFF2E7D32u}}));
}

TEST(ClassSelectorStatisticsServiceTest, ModelsThatCannotCountSayWhy) {
    // Built by hand because the source must be a fields list here. Its label stays unset, so the
    // expected source label is the type name "Fields List".
    FormField list;
    list.id = QStringLiteral("cs");
    list.type = FormFieldType::fieldsList;
    list.options =
        Json::parse(R"({"version":1,"fieldType":"attendance","items":[{"id":"i1","label":"Sweep"}]})");
    // A source of a type that cannot be counted, here numeric, is reported just like a missing one
    // and gets no source label. A usable source without rows keeps its label, and the message
    // depends on whether students or list rows are lacking.
    const struct {
        const char* name;
        QList<FormField> fields;
        const char* statisticsOptions;
        Status status;
        QString message;
        std::optional<QString> sourceLabel;
    } rows[] = {
        {"no source chosen",
         {classSelectorSource("attendance")},
         "{}",
         Status::notConnected,
         "NOT CONNECTED TO ANY FIELD",
         std::nullopt},
        {"source gone",
         {classSelectorSource("attendance")},
         R"({"sourceFieldId":"other"})",
         Status::notConnected,
         "NOT CONNECTED TO ANY FIELD",
         std::nullopt},
        {"numbers cannot be counted",
         {classSelectorSource("numeric")},
         R"({"sourceFieldId":"cs"})",
         Status::notConnected,
         "NOT CONNECTED TO ANY FIELD",
         std::nullopt},
        {"no students",
         {classSelectorSource("attendance")},
         R"({"sourceFieldId":"cs"})",
         Status::noStudents,
         "Select a class to view statistics.",
         "Attendance"},
        {"no list rows",
         {list},
         R"({"sourceFieldId":"cs"})",
         Status::noStudents,
         "Add at least one list row to view statistics.",
         "Fields List"},
    };
    for (const auto& row : rows) {
        // Every case passes empty rows, so the first three also show that the source is checked
        // before the rows: they report notConnected, not noStudents. For the list, the rows passed
        // here decide, not the item in its options.
        const StatisticsRenderModel model = kService.buildRecordModel(
            row.fields, statisticsFieldWith(row.statisticsOptions), StatisticsRecordRows());
        EXPECT_EQ(model.status, row.status) << row.name;
        EXPECT_EQ(model.message, row.message) << row.name;
        EXPECT_EQ(model.sourceLabel, row.sourceLabel) << row.name;
        EXPECT_EQ(model.totalCount, 0) << row.name;
        EXPECT_TRUE(model.metrics.isEmpty() && model.breakdown.isEmpty() && model.visuals.isEmpty())
            << row.name;
    }
}

TEST(ClassSelectorStatisticsServiceTest, TheSourceLabelFallsBackToTheFrozenLabelThenTheTypeName) {
    // The order is the source's own label, then the label frozen in the statistics options, then
    // the type name. The first two are trimmed, and a label of spaces counts as missing. In the
    // first case the frozen "Old" is ignored because the source still has a label.
    const struct {
        const char* label;
        const char* statisticsOptions;
        const char* expected;
    } rows[] = {
        {" Hadir ", R"({"sourceFieldId":"cs","frozenSourceLabel":"Old"})", "Hadir"},
        {"  ", R"({"sourceFieldId":"cs","frozenSourceLabel":" Old "})", "Old"},
        {"", R"({"sourceFieldId":"cs"})", "Class Selector"},
    };
    for (const auto& row : rows) {
        // A preview needs no answers, so the label can be checked without building any record
        // rows.
        const StatisticsRenderModel model = kService.buildPreviewModel(
            {classSelectorSource("attendance", "{}", row.label)}, statisticsFieldWith(row.statisticsOptions));
        EXPECT_EQ(model.sourceLabel, QString::fromUtf8(row.expected)) << row.label;
    }
}

}  // namespace
}  // namespace class_selector_statistics_service_test
}  // namespace sk
