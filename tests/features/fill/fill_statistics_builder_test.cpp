/*
 * Drives a statistics block through a real fill session and checks that its counts follow the
 * session. The block is built once, before a class is chosen, and every later step changes the
 * session alone and reads lastBuild() of that same block. A passing test therefore shows that the
 * block updates itself with no new call of the builder.
 */
#include "features/fill/statistics/fill_statistics_builder.h"

#include "features/fill/statistics/statistics_field_block.h"
#include "state/fill/inline_fill_fixture.h"

#include <memory>

namespace sk {
namespace fill_statistics_builder_test {
namespace {

class FillStatisticsBuilderTest : public test::InlineFillFixture {};

TEST_F(FillStatisticsBuilderTest, TheStatisticsOfAFormCountTheClassesAnswersAsTheyAreTyped) {
    const FormField attendance =
        test::fieldOf(QStringLiteral("cs"), FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})");
    const FormField statistics =
        test::fieldOf(QStringLiteral("stats"), FormFieldType::statistics, R"({"sourceFieldId":"cs"})");
    start(test::templateOf(QStringLiteral("t1"), {attendance, statistics}));
    // Four students are stored, one of them inactive, which leaves the three that totalCount
    // expects below.
    const QStringList studentIds = storeClass(QStringLiteral("c1"), 4, 1);

    // The class is looked up when the function is called, not when it is made, so the one function
    // serves before and after selectClass. No class and a failed read both give an empty list.
    const auto students = [this]() -> QList<Student> {
        if (!state().selectedClassId) return {};
        const auto listed = container->read(studentServiceProvider).getStudentsByClassGroup(*state().selectedClassId);
        return listed.isSuccess() ? QList<Student>(listed.value().begin(), listed.value().end()) : QList<Student>();
    };
    const auto builder = fillStatisticsBuilder(fill(), students);
    std::unique_ptr<QWidget> shown(builder(statistics, 2));
    auto* block = qobject_cast<StatisticsFieldBlock*>(shown.get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->lastBuild().model.status, StatisticsRenderStatus::noStudents) << "no class chosen yet";

    fill().selectClass(QStringLiteral("c1"));
    EXPECT_EQ(block->lastBuild().model.status, StatisticsRenderStatus::ready);
    EXPECT_EQ(block->lastBuild().model.totalCount, 3) << "the inactive student is not counted";
    EXPECT_EQ(block->lastBuild().model.filledCount, 0);

    fill().updateStudentValue(studentIds[0], QStringLiteral("cs"), true);
    EXPECT_EQ(block->lastBuild().model.filledCount, 1);
    fill().updateStudentValue(studentIds[1], QStringLiteral("cs"), true);
    EXPECT_EQ(block->lastBuild().model.filledCount, 2);
    // Stops the test here on an empty breakdown, since the next line indexes its first entry.
    ASSERT_FALSE(block->lastBuild().model.breakdown.isEmpty());
    EXPECT_EQ(block->lastBuild().model.breakdown[0].count, 2);
}

}  // namespace
}  // namespace fill_statistics_builder_test
}  // namespace sk
