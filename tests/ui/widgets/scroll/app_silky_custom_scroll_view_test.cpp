/*
 * Checks a scroll view that stacks a list of widgets, here called slivers, from top to bottom in
 * one scrolled page. The fixture shows two of them in a small view and takes the time from a
 * manual animation, so a wheel glide moves only when a test advances it. The tests cover geometry
 * and scroll range, a sliver added later, the smooth wheel, and the page's accessible name and
 * focus ring in both themes.
 */
#include "ui/widgets/scroll/app_silky_custom_scroll_view.h"

#include "ui/theme/focus_visibility.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/wheel_events.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace app_silky_custom_scroll_view_test {
namespace {

QWidget* sliver(int height) {
    auto* block = new QWidget;
    block->setFixedHeight(height);
    return block;
}

class AppSilkyCustomScrollViewTest : public ::testing::Test {
protected:
    AppSilkyCustomScrollViewTest() {
        header = sliver(120);
        grid = sliver(500);
        view = std::make_unique<AppSilkyCustomScrollView>(QList<QWidget*>{header, grid}, nullptr,
                                                          animation.seams());
        view->resize(240, 200);
        view->show();
    }

    // Declared before view, so it outlives the view that runs on its seams.
    test::ManualAnimation animation;
    QWidget* header;
    QWidget* grid;
    std::unique_ptr<AppSilkyCustomScrollView> view;
};

TEST_F(AppSilkyCustomScrollViewTest, LaysTheSliversEndToEndAcrossTheFullWidth) {
    EXPECT_EQ(header->geometry(), QRect(0, 0, view->viewport()->width(), 120));
    EXPECT_EQ(grid->geometry(), QRect(0, 120, view->viewport()->width(), 500));
    // The scroll range is the content height, 120 + 500 = 620, less what the viewport shows.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 620 - view->viewport()->height());
}

TEST_F(AppSilkyCustomScrollViewTest, AnAppendedSliverComesLastAndLengthensTheScroll) {
    QWidget* footer = sliver(80);
    view->appendSliver(footer);
    // The new height reaches the scroll bar through posted layout events; without an event loop
    // the test has to resize the content and deliver them itself.
    view->widget()->adjustSize();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(footer->y(), 620);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 700 - view->viewport()->height());
}

TEST_F(AppSilkyCustomScrollViewTest, ScrollsSmoothlyWithTheWheel) {
    test::sendWheel(view->viewport(), {0, -120});
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    // The glide takes 700 ms, so this lands on its end. The target is one notch times 1.05, cut at
    // the maximum and rounded because the bar holds whole pixels.
    animation.advanceMilliseconds(700);
    EXPECT_EQ(
        view->verticalScrollBar()->value(),
        int(std::lround(std::min(test::notchPixels() * 1.05, 1.0 * view->verticalScrollBar()->maximum()))));
}

TEST(AppSilkyCustomScrollViewShortTest, ShortSliversStayAtTheTop) {
    test::ManualAnimation animation;
    QWidget* only = sliver(50);
    AppSilkyCustomScrollView view({only}, nullptr, animation.seams());
    view.resize(240, 300);
    view.show();
    // The view is 300 tall, yet the sliver keeps its 50 pixels at y = 0 and is neither stretched
    // nor centred.
    EXPECT_EQ(only->geometry(), QRect(0, 0, view.viewport()->width(), 50));
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

// The page itself is a Tab stop (the keys scroll it from there): a screen reader reads it as "Page
// content", and reached by Tab it shows a ring, as every control shows its focus; clicked, it
// shows nothing.
TEST_F(AppSilkyCustomScrollViewTest, ThePageReachedByTheKeyboardIsNamedAndShowsItsFocus) {
    for (const bool dark : {false, true}) {
        const test::InstalledTheme theme(dark);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* page = new AppSilkyCustomScrollView({sliver(300)}, nullptr, animation.seams());
        column->addWidget(page);
        // Somewhere to park the focus: it lies outside the visible window, so its own focus look
        // cannot appear in the pictures, and ClickFocus keeps it out of the Tab order.
        QLineEdit elsewhere(&window);
        elsewhere.setFocusPolicy(Qt::ClickFocus);
        elsewhere.setGeometry(-200, -200, 40, 20);
        window.resize(300, 200);
        window.show();
        // Keyboard focus goes to the active window, so without this the page might not receive it.
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(page);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), "Page content");
        elsewhere.setFocus(Qt::OtherFocusReason);  // the window's first stop took the focus as it opened
        QApplication::processEvents();
        EXPECT_TRUE(test::focusShowsOn(window, *page, elsewhere)) << (dark ? "dark" : "light");

        elsewhere.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // Taken with the focus parked elsewhere, so the whole picture can be compared after the
        // click focus.
        const QImage before = window.grab().toImage();
        page->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(window.grab().toImage(), before) << "a click shows no ring";
    }
}

}  // namespace
}  // namespace app_silky_custom_scroll_view_test
}  // namespace sk
