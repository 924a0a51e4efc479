/*
 * Opens a modal sheet over a 1000 by 800 parent window and checks where its panel stands, how far
 * its handle drags it and what closes it. The fixture shows the window first, and geometry is read
 * after processEvents so that pending show and resize events have taken effect. In the closing
 * test the answer is registered with whenModalOpens before exec, because exec blocks until the
 * sheet is closed.
 */
#include "ui/dialogs/bottom_sheet_dialog.h"

#include "ui/dialogs/modal_answer.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace bottom_sheet_dialog_test {
namespace {

using test::whenModalOpens;

class BottomSheetDialogTest : public ::testing::Test {
protected:
    BottomSheetDialogTest() {
        window.resize(1000, 800);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
};

TEST_F(BottomSheetDialogTest, TheSheetStandsOnTheWindowsBottomEdgeAtSeventyPercentOfItsHeight) {
    BottomSheetDialog sheet(&window);
    sheet.show();
    QApplication::processEvents();
    EXPECT_EQ(sheet.geometry(), window.geometry()) << "the barrier covers the window";
    // 70 % of 800 is 560, so the top lies at 800 - 560 = 240. The 640 cap leaves (1000 - 640) / 2
    // = 180 at either side.
    EXPECT_EQ(sheet.panelGeometry(), QRect(180, 240, 640, 560)) << "centred, at most 640 wide, 70 % high";

    window.resize(500, 600);
    QApplication::processEvents();
    // A width of 500 is under the 640 cap, so the panel fills it; 70 % of 600 is 420, which puts
    // the top at 180.
    EXPECT_EQ(sheet.panelGeometry(), QRect(0, 180, 500, 420)) << "it follows the window";
}

TEST_F(BottomSheetDialogTest, TheHandleDragsTheSheetBetweenHalfAndNinetyFivePercent) {
    BottomSheetDialog sheet(&window);
    sheet.show();
    QApplication::processEvents();
    QWidget* handle = sheet.dragHandle();
    const QPoint grip = handle->rect().center();
    struct Case {
        int dragBy;
        double share;
    };
    // Each drag starts where the last one ended.
    const Case cases[] = {{-80, 0.8}, {-400, 0.95}, {480, 0.5}, {-80, 0.6}};
    // With 800 pixels of height, 80 up takes 0.7 to 0.8, 400 up would give 1.3 and stops at 0.95,
    // 480 down would give 0.35 and stops at 0.5, and 80 up gives 0.6.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.dragBy);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(0, row.dragBy)),
                         handle->mapToGlobal(QPointF(grip + QPoint(0, row.dragBy))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, row.dragBy));
        // The tolerance is 1.6 pixels of 800, which leaves room for rounding to whole pixels.
        EXPECT_NEAR(sheet.heightShare(), row.share, 0.002);
        EXPECT_EQ(sheet.panelGeometry().bottom(), sheet.rect().bottom());
    }
}

TEST_F(BottomSheetDialogTest, TheCloseButtonEscapeAndAPressBesideTheSheetEachCloseIt) {
    whenModalOpens<BottomSheetDialog>([](BottomSheetDialog& sheet) { sheet.closeButton()->click(); });
    BottomSheetDialog byButton(&window);
    EXPECT_EQ(byButton.exec(), BottomSheetDialog::kClosedByButton);

    whenModalOpens<BottomSheetDialog>([](BottomSheetDialog& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); });
    BottomSheetDialog byEscape(&window);
    EXPECT_EQ(byEscape.exec(), QDialog::Rejected);

    whenModalOpens<BottomSheetDialog>([](BottomSheetDialog& sheet) {
        QTest::mouseClick(sheet.panel(), Qt::LeftButton, {}, QPoint(300, 200));
        EXPECT_TRUE(sheet.isVisible()) << "a press on the sheet itself keeps it open";
        // This point is in the sheet's own coordinates, above and to the left of the panel, so the
        // press lands on the barrier.
        QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(20, 20));
    });
    BottomSheetDialog byPress(&window);
    EXPECT_EQ(byPress.exec(), QDialog::Rejected);
    EXPECT_EQ(byPress.closeButton()->toolTip(), "Close");
}

}  // namespace
}  // namespace bottom_sheet_dialog_test
}  // namespace sk
