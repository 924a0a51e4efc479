/*
 * Checks that wrapping a view in a tutorial target leaves its size and place as they would be
 * without the wrapper, and that the target hands back the title and compatible steps it was given.
 */
#include "ui/tutorials/guided_tutorial_target.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace sk {
namespace guided_tutorial_target_test {
namespace {

TEST(GuidedTutorialTargetTest, TheMarkedViewFillsTheTargetAndKeepsItsSize) {
    auto* button = new QPushButton(QStringLiteral("Add student"));
    // Read before the target takes the button, so the comparison below is with the size of the
    // bare button.
    const QSize alone = button->sizeHint();
    GuidedTutorialTarget target(button, QStringLiteral("General"), GuidedTutorialStepId::classDetailsStudentsTab,
                                {GuidedTutorialStepId::classDetailsOverview});
    target.resize(target.sizeHint());
    target.show();
    EXPECT_EQ(target.sizeHint(), alone);
    EXPECT_EQ(button->geometry(), target.rect());
    EXPECT_EQ(target.title(), "General");
    EXPECT_EQ(target.compatibleSteps().front(), GuidedTutorialStepId::classDetailsOverview);
}

}  // namespace
}  // namespace guided_tutorial_target_test
}  // namespace sk
