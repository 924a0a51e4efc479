/*
 * Opens the menu of an AppAnchorMenuButton and checks how it is placed, walked by keys and chosen
 * from. recordActions gives the entries whose row numbers the tests use, among them some that
 * cannot be chosen. Choices are observed through the selected signal, and positions by comparing
 * the card with the trigger's rectangle in window coordinates.
 */
#include "ui/popover/app_anchor_menu_button.h"

#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/popover_window.h"
#include "ui/views/shell_popover_viewport_padding.h"
#include "ui/widgets/icons/line_glyph.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace app_anchor_menu_button_test {
namespace {

// Rows by index: 0 is rename, 1 duplicate, which is disabled, 2 share, which has no value, 3 the
// divider, 4 sort, which is selected, and 5 delete. An entry added in between shifts the numbers
// in the tests below.
std::vector<AppAnchorMenuEntry> recordActions() {
    return {
        {"rename", "Rename", lineGlyphIcon(LineGlyph::check, 18, QColor(0x777777)), true, false, false, false},
        {"duplicate", "Duplicate", {}, false, false, false, false},
        {{}, "Share (coming soon)", {}, true, false, false, false},
        AppAnchorMenuEntry::separator(),
        {"sort", "Sort by name", {}, true, true, false, false},
        {"delete", "Delete", lineGlyphIcon(LineGlyph::close, 18, QColor(0x777777)), true, false, true, false},
    };
}

class AppAnchorMenuButtonTest : public ::testing::Test {
protected:
    AppAnchorMenuButtonTest() {
        auto* trigger = new QToolButton;
        trigger->setText("More");
        // 260 is the preferred width; the card becomes narrower when the window leaves less room.
        menu = new AppAnchorMenuButton(trigger, recordActions(), 260, &screen.window);
        menu->setGeometry(500, 40, 40, 32);
        menu->show();
    }

    // The trigger in the window's coordinates.
    QRect trigger() const { return {menu->trigger()->mapTo(&screen.window, QPoint()), menu->trigger()->size()}; }

    test::PopoverWindow screen;
    AppAnchorMenuButton* menu;
};

TEST_F(AppAnchorMenuButtonTest, OpensBelowItsTriggerAtItsEndEdgeAndClosesOnASecondPress) {
    QTest::mouseClick(menu->trigger(), Qt::LeftButton);
    ASSERT_TRUE(menu->popover().isShowing());
    const QRect card = menu->popover().cardGeometry();
    EXPECT_EQ(card.width(), 260);
    // QRect's right and bottom are the last pixels inside. Right against right needs no
    // correction, while the card's top lies one past the trigger's bottom plus the gap of 8.
    EXPECT_EQ(card.right(), trigger().right()) << "lined up with the trigger's end edge";
    EXPECT_EQ(card.top(), trigger().bottom() + 1 + 8);
    QTest::mouseClick(menu->trigger(), Qt::LeftButton);
    EXPECT_FALSE(menu->popover().isShowing());
}

TEST_F(AppAnchorMenuButtonTest, TheKeyboardSkipsWhatCannotBeChosenAndEnterChooses) {
    QSignalSpy selected(menu, &AppAnchorMenuButton::selected);
    menu->trigger()->setFocus();
    screen.press(Qt::Key_Space);
    ASSERT_TRUE(menu->popover().isShowing());
    EXPECT_EQ(menu->list().currentRow(), 4) << "starts on the selected entry";
    // A single press goes from row 4 over rows 3, 2 and 1 to row 0.
    screen.press(Qt::Key_Up);
    EXPECT_EQ(menu->list().currentRow(), 0) << "past the divider, the entry without a value and the disabled one";
    screen.press(Qt::Key_End);
    EXPECT_EQ(menu->list().currentRow(), 5);
    screen.press(Qt::Key_Return);
    EXPECT_FALSE(menu->popover().isShowing()) << "hidden before the choice is reported";
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "delete");
    EXPECT_EQ(QApplication::focusWidget(), menu->trigger());
}

TEST_F(AppAnchorMenuButtonTest, AFadedEntryDoesNothingWhenClicked) {
    QSignalSpy selected(menu, &AppAnchorMenuButton::selected);
    menu->toggle();
    AnchorChoiceList& list = menu->list();
    EXPECT_FALSE(list.rows()[1].active);
    EXPECT_FALSE(list.rows()[2].active);
    // Rows 1, 2 and 3 cannot be chosen, for three different reasons, and a click on them neither
    // reports a choice nor closes the menu. The later click on row 0 shows that the same open list
    // does respond.
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, list.rowRect(1).center());
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, list.rowRect(2).center());
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, list.rowRect(3).center());
    EXPECT_EQ(selected.count(), 0);
    EXPECT_TRUE(menu->popover().isShowing());
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, list.rowRect(0).center());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "rename");
}

TEST_F(AppAnchorMenuButtonTest, NearTheWindowsEdgesItFlipsAndShiftsInside) {
    screen.window.resize(600, 400);
    // The trigger ends at 382, and 382 + 8 = 390 is already past 400 - 12 = 388, so the card goes
    // above. Lined up with the end edge at 50 its left would be 50 - 260 = -210, so it is shifted
    // right to the margin.
    menu->setGeometry(10, 350, 40, 32);
    menu->toggle();
    const AnchoredPopover& popover = menu->popover();
    EXPECT_TRUE(popover.isFlipped());
    EXPECT_EQ(popover.cardGeometry().bottom() + 1, trigger().top() - 8);
    EXPECT_EQ(popover.cardGeometry().left(), popoverViewportMargin) << "shifted right to stay inside";
}

TEST_F(AppAnchorMenuButtonTest, ItsWidthFollowsTheRoomTheShellLeaves) {
    auto* padding = new ShellPopoverViewportPadding(&screen.window, {86, 0, 0, 0});
    // The room is the window less the insets less 24: 500 - 86 - 24 = 390 keeps the 260, while 250
    // - 86 - 24 = 140 cuts the card to 140.
    screen.window.resize(500, 400);
    menu->setGeometry(440, 40, 40, 32);
    menu->toggle();
    EXPECT_EQ(menu->popover().cardGeometry().width(), 260);
    menu->toggle();
    screen.window.resize(250, 400);
    menu->setGeometry(200, 40, 40, 32);
    menu->toggle();
    EXPECT_EQ(menu->popover().cardGeometry().width(), 140);
    // The menu stays open here, so the new width comes from the change of insets itself: 250 - 24
    // = 226, still below 260.
    padding->setInsets({});
    EXPECT_EQ(menu->popover().cardGeometry().width(), 226) << "placed again when the shell's insets change";
}

TEST_F(AppAnchorMenuButtonTest, LooksAsDesignedOpenInLightAndDark) {
    for (const bool dark : {false, true}) {
        screen.window.setPalette(test::schemePalette(dark));
        screen.window.setAutoFillBackground(true);
        screen.window.resize(580, 380);
        menu->toggle();
        const QImage shot = screen.window.grab().toImage();
        // Closing the menu lets the toggle of the next round open it again for the dark picture.
        menu->toggle();
        EXPECT_TRUE(test::matchesThemedReference(shot, "anchor_menu_open", dark));
    }
}

}  // namespace
}  // namespace app_anchor_menu_button_test
}  // namespace sk
