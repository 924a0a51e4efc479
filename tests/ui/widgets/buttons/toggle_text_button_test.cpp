/*
 * Checks which colours a toggle button reports and whether it shows its check mark, both when
 * selected and when disabled.
 */
#include "ui/widgets/buttons/toggle_text_button.h"

#include <gtest/gtest.h>

namespace sk {
namespace toggle_text_button_test {
namespace {

TEST(ToggleTextButtonTest, ASelectedButtonShowsTheGivenColours) {
    // In order: the text and the background when selected, then the background when not selected.
    ToggleTextButton button(QIcon(), "Header", {QColor(0x112233), QColor(0x445566), QColor(0x778899)});
    EXPECT_EQ(button.currentBackground(), QColor(0x778899));
    button.setSelected(true);
    EXPECT_TRUE(button.showsCheckMark());
    EXPECT_EQ(button.currentForeground(), QColor(0x112233));
    EXPECT_EQ(button.currentBackground(), QColor(0x445566));
}

TEST(ToggleTextButtonTest, ADisabledSelectedButtonKeepsItsCheckMarkInFadedText) {
    ToggleTextButton button(QIcon(), "Footer");
    button.setSelected(true);
    button.setEnabled(false);
    EXPECT_TRUE(button.showsCheckMark());
    // The tolerance is there because a colour keeps its alpha as a whole number, so 0.38 may come
    // back slightly off.
    EXPECT_NEAR(button.currentForeground().alphaF(), 0.38, 0.01);
    EXPECT_EQ(button.iconSize(), QSize(18, 18));
}

}  // namespace
}  // namespace toggle_text_button_test
}  // namespace sk
