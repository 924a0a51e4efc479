/*
 * Drives an AppAnchorDropdownField by keys and clicks and checks its list, its popover and the
 * values it reports. The fixture's change handler stores a reported value in changes and sets it
 * on the field, so a test can follow a choice from the key press to the displayed text. Some tests
 * build a field of their own, where the options, the handler or the window have to differ.
 */
#include "ui/popover/app_anchor_dropdown_field.h"

#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/popover_window.h"
#include "ui/views/shell_popover_viewport_padding.h"
#include "ui/themed_reference_image.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace app_anchor_dropdown_field_test {
namespace {

// Values start at 1 and rows at 0, so value 3 is row 2 in the tests.
std::vector<AppAnchorDropdownOption> terms() {
    return {{1, "Term 1"}, {2, "Term 2"}, {3, "Term 3"}, {4, "Whole year"}};
}

class AppAnchorDropdownFieldTest : public ::testing::Test {
protected:
    AppAnchorDropdownFieldTest() {
        // The window is the field's parent and deletes it, which is why the fixture holds a plain
        // pointer.
        field = new AppAnchorDropdownField(terms(), 2, {.labelText = "Term", .hintText = "Choose a term"}, &screen.window);
        field->setGeometry(40, 40, 240, 54);
        field->setOnChanged([this](const QVariant& value) {
            changes.push_back(value);
            field->setValue(value);
        });
        field->show();
    }

    test::PopoverWindow screen;
    AppAnchorDropdownField* field;
    std::vector<QVariant> changes;
};

TEST_F(AppAnchorDropdownFieldTest, IsChosenFromTheKeyboardAlone) {
    field->setFocus();
    screen.press(Qt::Key_Space);
    ASSERT_TRUE(field->popover().isShowing());
    EXPECT_EQ(QApplication::focusWidget(), &field->list());
    EXPECT_EQ(field->list().currentRow(), 1) << "starts on the chosen option";

    // From row 1 the first two presses reach rows 2 and 3, and the third stays at 3 instead of
    // wrapping round. Up then gives row 2, so Return reports value 3.
    screen.press(Qt::Key_Down);
    screen.press(Qt::Key_Down);
    screen.press(Qt::Key_Down);
    EXPECT_EQ(field->list().currentRow(), 3) << "stops at the last option";
    screen.press(Qt::Key_Up);
    screen.press(Qt::Key_Return);
    EXPECT_EQ(changes, (std::vector<QVariant>{3}));
    EXPECT_FALSE(field->popover().isShowing());
    EXPECT_EQ(QApplication::focusWidget(), field) << "the focus comes back to the field";
    EXPECT_EQ(field->displayedText(), "Term 3");

    // Alt with Down opens the list as well. Home moves to another row before Escape, so changes
    // would grow if closing took over the current row.
    screen.press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(field->popover().isShowing());
    screen.press(Qt::Key_Home);
    screen.press(Qt::Key_Escape);
    EXPECT_FALSE(field->popover().isShowing());
    EXPECT_EQ(changes.size(), 1u) << "Escape chooses nothing";
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(AppAnchorDropdownFieldTest, AClickChoosesAndAClickOutsideCloses) {
    screen.clickAt(field->geometry().center());
    ASSERT_TRUE(field->popover().isShowing());
    const QRect card = field->popover().cardGeometry();
    // The field ends at 40 + 54 = 94, and the gap of 8 follows.
    EXPECT_EQ(card.topLeft(), QPoint(40, 94 + 8)) << "below the field, at its start edge, 8 away";
    EXPECT_EQ(card.width(), 240);

    screen.clickAt({700, 500});
    EXPECT_FALSE(field->popover().isShowing());
    EXPECT_TRUE(changes.empty());

    screen.clickAt(field->geometry().center());
    AnchorChoiceList& list = field->list();
    // rowRect is in the list's own coordinates, so the click is sent to the list and not through
    // the window.
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, list.rowRect(0).center());
    EXPECT_EQ(changes, (std::vector<QVariant>{1}));
    EXPECT_FALSE(field->popover().isShowing());
}

TEST_F(AppAnchorDropdownFieldTest, OpensOnlyWhileInteractiveAndClosesWhenItStopsBeing) {
    struct Case {
        const char* what;
        std::function<void(AppAnchorDropdownField&)> change;
    };
    const std::vector<Case> cases = {
        {"disabled", [](auto& f) { f.setEnabled(false); }},
        {"no change handler", [](auto& f) { f.setOnChanged(nullptr); }},
        {"no choices", [](auto& f) { f.setChoices({}); }},
    };
    for (const Case& c : cases) {
        // Each case gets a new field, as its change is not undone. The handler is set first
        // because a field without one does not open, as the second case shows.
        AppAnchorDropdownField other(terms(), 1, {}, &screen.window);
        other.setOnChanged([](const QVariant&) {});
        other.setGeometry(40, 200, 240, 48);
        other.show();
        other.togglePopover();
        ASSERT_TRUE(other.popover().isShowing()) << c.what;
        c.change(other);
        EXPECT_FALSE(other.popover().isShowing()) << c.what << " while open closes the list";
        other.togglePopover();
        EXPECT_FALSE(other.popover().isShowing()) << c.what << " cannot be opened";
    }
}

TEST_F(AppAnchorDropdownFieldTest, AValueThatMatchesNoChoiceShowsTheHintAndChecksNothing) {
    field->setValue(9);
    EXPECT_EQ(field->selectedIndex(), -1);
    EXPECT_TRUE(field->showsHint());
    EXPECT_EQ(field->displayedText(), "Choose a term");
    for (const AnchorChoiceRow& row : field->list().rows()) EXPECT_FALSE(row.selected);
    field->togglePopover();
    // With no chosen option the list opens on its first row, so the keyboard still has a place to
    // start.
    EXPECT_EQ(field->list().currentRow(), 0);
}

TEST_F(AppAnchorDropdownFieldTest, FlipsAboveNearTheBottomAndStaysClearOfTheShell) {
    new ShellPopoverViewportPadding(&screen.window, {352, 0, 0, 0});
    // The left edge at 360 lies inside the margin beside the inset of 352, so the card has to
    // shift right as well as flip.
    field->setGeometry(360, 500, 240, 54);
    field->togglePopover();
    const AnchoredPopover& popover = field->popover();
    EXPECT_TRUE(popover.isFlipped());
    // QRect::bottom is the last pixel row inside the card, so one is added to get its edge: 492, 8
    // above the field.
    EXPECT_EQ(popover.cardGeometry().bottom() + 1, 500 - 8);
    EXPECT_GE(popover.cardGeometry().left(), 352 + popoverViewportMargin);
}

TEST_F(AppAnchorDropdownFieldTest, AShortListShowsWholeWithoutAScrollBar) {
    for (const int count : {2, 4}) {
        std::vector<AppAnchorDropdownOption> options = terms();
        options.erase(options.begin() + count, options.end());
        AppAnchorDropdownField picker(options, 1, {}, &screen.window);
        picker.setOnChanged([](const QVariant&) {});
        picker.setGeometry(40, 40, 240, 54);
        picker.show();
        picker.togglePopover();
        ASSERT_TRUE(picker.popover().isShowing());
        const AnchorChoiceList& list = picker.list();
        QAbstractScrollArea* scroll = nullptr;
        // Climbs from the list to the nearest scroll area around it. If there is none the loop
        // ends at the top window, and the assertion stops the test before the null pointer is
        // used.
        for (QWidget* up = list.parentWidget(); up && !scroll; up = up->parentWidget()) {
            scroll = qobject_cast<QAbstractScrollArea*>(up);
        }
        ASSERT_NE(scroll, nullptr);
        EXPECT_GE(scroll->viewport()->height(), list.sizeHint().height()) << count << " rows";
        // A maximum of 0 means that the scroll bar has no range, so nothing of the list is hidden.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << count << " rows";
        picker.togglePopover();
    }
}

TEST_F(AppAnchorDropdownFieldTest, TheListIsAtLeast56HighInAVeryShortWindow) {
    // The field ends at 40, and 90 - 12 - 48 = 30 pixels remain below it, too few for the list, so
    // the minimum height decides.
    test::PopoverWindow small({400, 90});
    AppAnchorDropdownField shortField(terms(), 1, {}, &small.window);
    shortField.setOnChanged([](const QVariant&) {});
    shortField.setGeometry(10, 10, 200, 30);
    shortField.show();
    shortField.togglePopover();
    EXPECT_EQ(shortField.popover().cardGeometry().height(), 56);
}

TEST_F(AppAnchorDropdownFieldTest, LooksAsDesignedOpenInLightAndDark) {
    for (const bool dark : {false, true}) {
        screen.window.setPalette(test::schemePalette(dark));
        screen.window.setAutoFillBackground(true);
        screen.window.resize(340, 340);
        field->setFocus();
        field->togglePopover();
        const QImage shot = screen.window.grab().toImage();
        // The list is closed before the next round; otherwise the toggle there would close it and
        // the dark picture would show no list.
        field->togglePopover();
        EXPECT_TRUE(test::matchesThemedReference(shot, "anchor_dropdown_open", dark));
    }
}

}  // namespace
}  // namespace app_anchor_dropdown_field_test
}  // namespace sk
