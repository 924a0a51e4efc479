/*
 * Checks the insets that a window's side area takes from popovers. One function works them out
 * from the window's width and whether the panel is expanded. An object attached to a widget holds
 * insets for that widget and those below it, and a lookup climbs from a widget to the closest
 * holder without leaving its window. The holder signals when its insets change.
 */
#include "ui/views/shell_popover_viewport_padding.h"

#include <QDialog>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace shell_popover_viewport_padding_test {
namespace {

TEST(ShellPopoverViewportPaddingForWidthTest, GivesTheRailAndPanelWidthForEachWindowClass) {
    struct Case {
        bool panelExpanded;
        int width;
        QMargins expected;
    };
    // The rows sit on both sides of each limit. Below 600 there is no inset; from 600 to 899 it is
    // 320, but only with the panel expanded; from 900 it is 352 either way.
    const std::vector<Case> cases = {
        {false, 0, {}},
        {true, 599, {}},
        {false, 600, {}},
        {true, 600, {320, 0, 0, 0}},
        {true, 899, {320, 0, 0, 0}},
        {false, 899, {}},
        {false, 900, {352, 0, 0, 0}},
        {true, 900, {352, 0, 0, 0}},
        {false, 1600, {352, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shellPopoverViewportPaddingForWidth(c.panelExpanded, c.width), c.expected)
            << c.width << (c.panelExpanded ? " with the panel" : " without the panel");
}

TEST(ShellPopoverViewportPaddingTest, AWidgetReadsTheNearestPaddingAboveItInItsWindow) {
    QWidget shell;
    auto* branch = new QWidget(&shell);
    auto* field = new QWidget(branch);
    EXPECT_EQ(ShellPopoverViewportPadding::of(field), QMargins()) << "no shell above: zero insets";

    new ShellPopoverViewportPadding(&shell, {352, 0, 0, 0});
    // This holder is closer to the field than the one on the shell, so its 320 wins over 352; the
    // two are not added.
    auto* inner = new ShellPopoverViewportPadding(branch, {320, 0, 0, 0});
    EXPECT_EQ(ShellPopoverViewportPadding::of(field), QMargins(320, 0, 0, 0));
    EXPECT_EQ(ShellPopoverViewportPadding::nearest(field), inner);
    // The climb starts at the widget itself, so a holder attached to it directly counts.
    EXPECT_EQ(ShellPopoverViewportPadding::of(&shell), QMargins(352, 0, 0, 0));

    // The dialog is a child of the field but a window of its own, so the climb ends there and
    // never reaches the 320 on the branch.
    QDialog dialog(field);
    auto* inDialog = new QWidget(&dialog);
    EXPECT_EQ(ShellPopoverViewportPadding::of(inDialog), QMargins()) << "a dialog above the shell";
}

TEST(ShellPopoverViewportPaddingTest, TellsItsDependantsOnlyOfARealChange) {
    QWidget shell;
    ShellPopoverViewportPadding padding(&shell);
    QSignalSpy changed(&padding, &ShellPopoverViewportPadding::changed);
    // The insets start at zero, so this call changes nothing. The next one sets 320, the third
    // repeats it and the last returns to zero: four calls, two signals.
    padding.setInsets({});
    padding.setInsets({320, 0, 0, 0});
    padding.setInsets({320, 0, 0, 0});
    padding.setInsets({});
    EXPECT_EQ(changed.count(), 2);
}

}  // namespace
}  // namespace shell_popover_viewport_padding_test
}  // namespace sk
