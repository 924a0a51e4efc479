/*
 * Checks that a widget's share origin is its rectangle in global screen coordinates, and that
 * there is none for a null widget or one not yet shown.
 */
#include "ui/widgets/platform/share_position_origin.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace share_position_origin_test {
namespace {

TEST(ResolveSharePositionOriginTest, AViewNotYetShownHasNone) {
    QWidget view;
    EXPECT_EQ(resolveSharePositionOrigin(&view), std::nullopt);
    EXPECT_EQ(resolveSharePositionOrigin(nullptr), std::nullopt);
}

TEST(ResolveSharePositionOriginTest, AShownViewGivesItsScreenRectangle) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(10, 20, 10, 10);
    auto* button = new QWidget;
    button->setFixedSize(80, 30);
    layout->addWidget(button);
    window.show();
    // show() has laid the window out, so the button already stands inside the margins; its
    // position must include both those and the window's place on the screen.
    const auto origin = resolveSharePositionOrigin(button);
    ASSERT_TRUE(origin.has_value());
    EXPECT_EQ(origin->topLeft(), button->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(origin->size(), QSize(80, 30));
}

}  // namespace
}  // namespace share_position_origin_test
}  // namespace sk
