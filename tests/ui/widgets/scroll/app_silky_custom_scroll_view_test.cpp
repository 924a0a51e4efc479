#include "ui/widgets/scroll/app_silky_custom_scroll_view.h"

#include "ui/widgets/manual_animation.h"
#include "ui/widgets/wheel_events.h"

#include <QScrollBar>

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

    test::ManualAnimation animation;
    QWidget* header;
    QWidget* grid;
    std::unique_ptr<AppSilkyCustomScrollView> view;
};

TEST_F(AppSilkyCustomScrollViewTest, LaysTheSliversEndToEndAcrossTheFullWidth) {
    EXPECT_EQ(header->geometry(), QRect(0, 0, view->viewport()->width(), 120));
    EXPECT_EQ(grid->geometry(), QRect(0, 120, view->viewport()->width(), 500));
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 620 - view->viewport()->height());
}

TEST_F(AppSilkyCustomScrollViewTest, AnAppendedSliverComesLastAndLengthensTheScroll) {
    QWidget* footer = sliver(80);
    view->appendSliver(footer);
    view->widget()->adjustSize();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(footer->y(), 620);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 700 - view->viewport()->height());
}

TEST_F(AppSilkyCustomScrollViewTest, ScrollsSmoothlyWithTheWheel) {
    test::sendWheel(view->viewport(), {0, -120});
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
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
    EXPECT_EQ(only->geometry(), QRect(0, 0, view.viewport()->width(), 50));
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace app_silky_custom_scroll_view_test
}  // namespace sk
