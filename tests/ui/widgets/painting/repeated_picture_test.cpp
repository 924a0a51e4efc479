#include "ui/widgets/painting/cached_picture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sk {
namespace repeated_picture_test {
namespace {

// A picture asked for once is drawn directly and made only at its second ask; from then on it is
// copied. Each way it shows alike, clipped to its bounds as a picture is, and leaves the painter's
// transform and clip as they were.
TEST(RepeatedPictureTest, IsDrawnDirectlyFirstThenMadeOnceAndCopied) {
    const QString key = QStringLiteral("sk-test-repeated-picture");
    const QRectF bounds(10, 6, 30, 20);
    for (const qreal ratio : {1.0, 2.0}) {
        int draws = 0;
        const auto draw = [&draws](QPainter& painter, const QRectF& area) {
            ++draws;
            // Reaches past the area on every side: only the area shows.
            painter.fillRect(area.adjusted(-8, -8, 8, 8), QColor(200, 40, 40));
        };
        for (const char* ask : {"first", "second", "third"}) {
            QImage image(QSize(60, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(30, 90, 160));
            QPainter painter(&image);
            paintRepeatedPicture(painter, bounds.topLeft(), bounds.size(), key, draw);
            EXPECT_TRUE(painter.transform().isIdentity()) << ask;
            EXPECT_FALSE(painter.hasClipping()) << ask;
            painter.end();
            const auto at = [&](QPointF point) { return image.pixelColor((point * ratio).toPoint()); };
            EXPECT_EQ(at({20, 16}), QColor(200, 40, 40)) << ask << " inside, ratio " << ratio;
            EXPECT_EQ(at({8, 16}), QColor(30, 90, 160)) << ask << " left of it, ratio " << ratio;
            EXPECT_EQ(at({20, 4}), QColor(30, 90, 160)) << ask << " above it, ratio " << ratio;
            EXPECT_EQ(at({42, 28}), QColor(30, 90, 160)) << ask << " below and right of it, ratio " << ratio;
        }
        EXPECT_EQ(draws, 2) << "drawn directly, then once onto its picture; ratio " << ratio;
    }
}

}  // namespace
}  // namespace repeated_picture_test
}  // namespace sk
