/*
 * Checks that the application's icon gives a pixmap of exactly the asked size, with a centre that
 * is not fully transparent, at three sizes.
 */
#include "ui/root/app_icon.h"

#include <QImage>

#include <gtest/gtest.h>

namespace sk {
namespace app_icon_test {
namespace {

TEST(AppIconTest, TheBuiltInIconDrawsAtTheSizesOfADesktop) {
    const QIcon icon = appIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 48, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 0) << size;
    }
}

}  // namespace
}  // namespace app_icon_test
}  // namespace sk
