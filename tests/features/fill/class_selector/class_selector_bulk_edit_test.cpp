/*
 * Checks the rules of a bulk edit as plain functions, without a window or a dialog. They take a
 * field's configuration and a set of rows in which ids and answers belong together by position.
 * One function picks the value the dialog starts on, another lists the answered students, and that
 * list is then handed to the one that works out what an apply writes. Clearing and the description
 * used for log lines are checked on their own.
 */
#include "features/fill/class_selector/class_selector_bulk_edit.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_bulk_edit_test {
namespace {

ClassSelectorFieldConfig configOf(const char* options) { return ClassSelectorFieldConfig::fromMap(Json::parse(options)); }

const char* const kTicks = R"({"version":3,"fieldType":"multiCheckbox","settings":{"choices":["Art","Music","Dance"]}})";
// Same choices as above plus a default, which shows when the answers don't agree or there are no
// rows.
const char* const kTicksWithDefault =
    R"({"version":3,"fieldType":"multiCheckbox","settings":{"choices":["Art","Music","Dance"],"defaultValue":["Dance"]}})";

// Gives the answers the ids s1, s2 and so on by position, so {null, 4} becomes s1 without an
// answer and s2 with 4. The ids are made before the answers are moved away, as the loop needs
// their count.
ClassSelectorBulkRows rowsOf(QList<Json> answers) {
    ClassSelectorBulkRows rows;
    for (qsizetype at = 0; at < answers.size(); ++at) rows.ids << QStringLiteral("s%1").arg(at + 1);
    rows.answers = std::move(answers);
    return rows;
}

// One row of the table below: the answers of the shown students and the value the dialog should
// start on.
struct StartCase {
    const char* name;
    const char* options;
    QList<Json> answers;
    Json starts;
};

class ClassSelectorBulkStart : public testing::TestWithParam<StartCase> {};

// The order of choice is the answer all rows share, then the field's default, then the empty
// answer of its type.
TEST_P(ClassSelectorBulkStart, StartsOnTheCommonAnswerOrElseOnTheDefaultOrTheEmptyAnswer) {
    const StartCase& c = GetParam();
    EXPECT_EQ(initialClassSelectorBulkValue(configOf(c.options), rowsOf(c.answers)), c.starts);
}

// Equality is strict: a list in another order or a text in another case counts as different. Two
// nulls do count as equal, so a class without answers starts on null. With no rows there is
// nothing in common, and the default is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassSelectorBulkStart,
    testing::Values(
        StartCase{"EqualLists", kTicks, {Json::parse(R"(["Music","Art"])"), Json::parse(R"(["Music","Art"])")},
                  Json::parse(R"(["Music","Art"])")},
        StartCase{"ListsInAnotherOrderDiffer", kTicks, {Json::parse(R"(["Music","Art"])"), Json::parse(R"(["Art","Music"])")},
                  Json::array()},
        StartCase{"OneDifferenceWithADefault", kTicksWithDefault, {Json::parse(R"(["Art"])"), Json::array()},
                  Json::parse(R"(["Dance"])")},
        StartCase{"NoRowsWithADefault", kTicksWithDefault, {}, Json::parse(R"(["Dance"])")},
        StartCase{"OneDifferenceInText", R"({"version":3,"fieldType":"text"})", {Json("Hadir"), Json("hadir")}, Json("")},
        StartCase{"EveryoneWithoutAnAnswer", R"({"version":3,"fieldType":"numeric"})", {Json(), Json()}, Json()},
        StartCase{"EqualNumbers", R"({"version":3,"fieldType":"numeric"})", {Json(7), Json(7), Json(7)}, Json(7)}),
    [](const testing::TestParamInfo<StartCase>& row) { return row.param.name; });

// The expected ids are those of the rows that would make an apply ask first.
struct AnsweredCase {
    const char* name;
    const char* options;
    QList<Json> answers;
    QStringList answered;
};

class ClassSelectorBulkAnswered : public testing::TestWithParam<AnsweredCase> {};

TEST_P(ClassSelectorBulkAnswered, CountsOnlyRealAnswers) {
    const AnsweredCase& c = GetParam();
    EXPECT_EQ(answeredClassSelectorBulkRows(configOf(c.options), rowsOf(c.answers)), c.answered);
}

// What counts depends on the type: false is no attendance answer, while 0 is a real number and
// counts. Text is judged without its surrounding blanks, the wide space U+3000 included, so " ok "
// counts and " \t\n" does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassSelectorBulkAnswered,
    testing::Values(AnsweredCase{"Attendance", R"({"version":3,"fieldType":"attendance"})", {Json(false), Json(true), Json()},
                                 {"s2"}},
                    AnsweredCase{"EmptyTextIsNoAnswer", R"({"version":3,"fieldType":"text"})", {Json(), Json(""), Json("ok")},
                                 {"s3"}},
                    AnsweredCase{"BlanksOnlyAreNoAnswer", R"({"version":3,"fieldType":"text"})",
                                 {Json("   "), Json(" \t\n"), Json("\u3000"), Json(" ok ")}, {"s4"}},
                    AnsweredCase{"EmptyListIsNoAnswer", kTicks, {Json::array(), Json::parse(R"(["Art"])")}, {"s2"}},
                    AnsweredCase{"Numbers", R"({"version":3,"fieldType":"numeric"})", {Json(0), Json()}, {"s1"}}),
    [](const testing::TestParamInfo<AnsweredCase>& row) { return row.param.name; });

// The rows hold one answered and one unanswered student, and both ids must be in the write. The
// empty value differs by type: false, "", an empty list, or null for numbers and dropdowns.
TEST(ClassSelectorBulkWrites, ClearWritesTheSlotsEmptyAnswerToEveryRowAnsweredOrNot) {
    const ClassSelectorBulkRows rows = rowsOf({Json(true), Json()});
    const std::pair<const char*, Json> cases[] = {
        {R"({"version":3,"fieldType":"attendance"})", Json(false)},
        {R"({"version":3,"fieldType":"text"})", Json("")},
        {kTicks, Json::array()},
        {R"({"version":3,"fieldType":"numeric"})", Json()},
        {R"({"version":3,"fieldType":"dropdown"})", Json()},
    };
    for (const auto& [options, empty] : cases) {
        // The options are printed on failure, as the loop alone wouldn't tell which field type
        // went wrong.
        EXPECT_EQ(clearedClassSelectorBulkWrite(configOf(options), rows), (ClassSelectorBulkWrite{{"s1", "s2"}, empty}))
            << options;
    }
}

TEST(ClassSelectorBulkWrites, ApplyOverwritesAllOrOnlyTheUnansweredInTheOrderShown) {
    const ClassSelectorBulkRows rows = rowsOf({Json(), Json(4), Json(), Json(9)});
    // The answered ids come from the function under test rather than by hand, so this also checks
    // that its result fits what an apply expects.
    const QStringList answered = answeredClassSelectorBulkRows(configOf(R"({"version":3,"fieldType":"numeric"})"), rows);
    EXPECT_EQ(answered, (QStringList{"s2", "s4"}));
    EXPECT_EQ(appliedClassSelectorBulkWrite(rows, answered, Json(5), ClassSelectorBulkApplyMode::overwriteAll),
              (ClassSelectorBulkWrite{{"s1", "s2", "s3", "s4"}, Json(5)}));
    // Taking s2 and s4 out of the four rows leaves s1 and s3, still in the order of the table.
    EXPECT_EQ(appliedClassSelectorBulkWrite(rows, answered, Json(5), ClassSelectorBulkApplyMode::onlyUnanswered),
              (ClassSelectorBulkWrite{{"s1", "s3"}, Json(5)}));
    // When all rows are answered the write has no ids but keeps its value, so a caller has to be
    // ready for an empty list of students.
    EXPECT_EQ(appliedClassSelectorBulkWrite(rowsOf({Json(1)}), {"s1"}, Json(5), ClassSelectorBulkApplyMode::onlyUnanswered),
              (ClassSelectorBulkWrite{{}, Json(5)}));
}

// Answers are about students, so a log line gets a description instead. A list tells its length
// and nothing of its entries: ["Art","Music"] gives "list of 2".
TEST(ClassSelectorBulkWrites, ALogLineGetsTheKindOfTheValueNeverTheAnswer) {
    EXPECT_EQ(classSelectorBulkValueKind(Json::parse(R"(["Art","Music"])")), "list of 2");
    EXPECT_EQ(classSelectorBulkValueKind(Json("Aina is unwell")), "string");
    EXPECT_EQ(classSelectorBulkValueKind(Json(12.5)), "number");
    EXPECT_EQ(classSelectorBulkValueKind(Json(true)), "boolean");
    EXPECT_EQ(classSelectorBulkValueKind(Json()), "null");
}

}  // namespace
}  // namespace class_selector_bulk_edit_test
}  // namespace sk
