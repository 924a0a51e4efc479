/*
 * Checks, through key presses, how a wrap of record chips handles the focus and reports what the
 * user asks for. The fixture shows the wrap in one window with a line edit and stores each remove
 * or move request; the tests then answer through setChips, as the owner would. Focus is the state
 * that links the steps: a handle must hold it before a key is pressed.
 */
#include "features/fill/class_selector/compiler/record_chip_wrap.h"

#include "features/fill/class_selector/focused_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace sk {
namespace record_chip_wrap_test {
namespace {

class RecordChipWrapTest : public ::testing::Test, protected test::FocusedKeys {
protected:
    void SetUp() override {
        auto* column = new QVBoxLayout(&window);
        elsewhere = new QLineEdit(&window);
        wrap = new RecordChipWrap(&window);
        column->addWidget(elsewhere);
        column->addWidget(wrap);
        window.resize(700, 300);
        window.show();
        // QApplication::focusWidget() answers for the active window, so the focus checks depend on
        // this window being active.
        QApplication::setActiveWindow(&window);
        QObject::connect(wrap, &RecordChipWrap::removeRequested, [this](int index) { removed << index; });
        QObject::connect(wrap, &RecordChipWrap::moveRequested, [this](int from, int to) { moved << std::pair(from, to); });
    }

    // `count` chips, each saved a day after the one before.
    static QList<RecordChipContent> chipsOf(int count) {
        QList<RecordChipContent> chips;
        for (int index = 0; index < count; ++index) {
            // The index fills one digit of the day, so `count` has to stay at 9 or below: a tenth
            // chip would give 2026-03-010, which is no valid date.
            const Timestamp savedAt = *Timestamp::parseIso8601(QStringLiteral("2026-03-0%1T08:00:00Z").arg(index + 1));
            chips.append({savedAt, {QStringLiteral("Weekly Quiz"), QStringLiteral("3/%1").arg(index + 1), std::nullopt, false},
                          true, std::nullopt});
        }
        return chips;
    }

    QWidget window;
    QLineEdit* elsewhere = nullptr;
    RecordChipWrap* wrap = nullptr;
    QList<int> removed;
    QList<std::pair<int, int>> moved;
};

TEST_F(RecordChipWrapTest, ALoneChipsHandleTakesTheFocusWhileItCanBeRemovedAndDeleteAsksToRemoveIt) {
    wrap->setChips(chipsOf(1), true, true);
    QWidget* handle = wrap->handleAt(0);
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(handle->focusPolicy(), Qt::NoFocus);
    handle->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), handle);
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(moved.isEmpty()) << "a lone chip has nowhere to move";
    press(Qt::Key_Delete);
    EXPECT_EQ(removed, QList<int>{0});

    wrap->setChips(chipsOf(1), false, false);
    EXPECT_EQ(wrap->handleAt(0)->focusPolicy(), Qt::NoFocus) << "a chip that cannot change offers no focus";
}

TEST_F(RecordChipWrapTest, AMoveAnsweredWithTheSameChipsLeavesALaterRebuildWhereTheFocusIs) {
    wrap->setChips(chipsOf(2), true, true);
    wrap->handleAt(0)->setFocus();
    press(Qt::Key_Right, Qt::AltModifier);
    // The wrap reports the wish as from 0 to 1; the new order, or the old one, comes back through
    // setChips.
    ASSERT_EQ(moved, (QList<std::pair<int, int>>{{0, 1}}));
    wrap->setChips(chipsOf(2), true, true);  // the owner kept the order
    elsewhere->setFocus();
    // If the move's claim on the focus outlived its answer, this rebuild would pull the focus from
    // the line edit back to a chip.
    wrap->setChips(chipsOf(3), true, true);  // a record added later
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
}

}  // namespace
}  // namespace record_chip_wrap_test
}  // namespace sk
