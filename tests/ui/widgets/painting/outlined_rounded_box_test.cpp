#include "ui/widgets/painting/cached_picture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace sk {
namespace outlined_rounded_box_test {
namespace {

// A picture of `size` (in the painter's pixels) at `ratio`, on a background of its own, with the
// box painted by `paint` at (3, 2).
template <class Paint>
QImage painted(QSize size, qreal ratio, Paint paint) {
    QImage image(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(30, 90, 160));
    QPainter painter(&image);
    paint(painter);
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// Whatever way it takes (its corners copied and its stretches filled, or drawn directly), the box
// looks as the antialiased rounded rectangle on the half pixel does, or without an outline as the
// rounded rectangle of the box filled.
TEST(OutlinedRoundedBoxTest, LooksAsTheAntialiasedRoundedRectangle) {
    const struct {
        const char* name;
        QSize box;
        int radius;
        QColor fill;
        std::optional<QColor> outline;
        qreal ratio;
    } cases[] = {
        {"a row as wide as a page", {1336, 96}, 16, QColor(247, 242, 250), QColor(202, 196, 208), 1.0},
        {"the same at twice the pixels", {700, 96}, 16, QColor(247, 242, 250), QColor(202, 196, 208), 2.0},
        {"a small radius", {120, 40}, 4, QColor(255, 255, 255), QColor(0, 0, 0), 1.0},
        {"a translucent fill", {300, 80}, 12, QColor(255, 255, 255, 120), QColor(0, 0, 0), 1.0},
        {"a translucent outline", {300, 80}, 12, QColor(255, 255, 255), QColor(0, 0, 0, 90), 1.0},
        {"smaller than its two corners", {20, 50}, 16, QColor(200, 0, 0), QColor(0, 0, 0), 1.0},
        {"a fractional ratio", {300, 80}, 16, QColor(247, 242, 250), QColor(202, 196, 208), 1.5},
        {"a preview tile without an outline", {657, 34}, 12, QColor(247, 242, 250), std::nullopt, 1.0},
        {"the same at twice the pixels", {657, 34}, 12, QColor(247, 242, 250), std::nullopt, 2.0},
        {"a translucent fill without an outline", {300, 80}, 12, QColor(255, 255, 255, 120), std::nullopt, 1.0},
        {"too low for its corners without an outline", {300, 20}, 12, QColor(200, 0, 0), std::nullopt, 1.0},
    };
    for (const auto& c : cases) {
        const QSize canvas = c.box + QSize(7, 5);
        const QRect box(QPoint(3, 2), c.box);
        const QImage expected = painted(canvas, c.ratio, [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(c.fill);
            if (c.outline) {
                painter.setPen(QPen(*c.outline, 1));
                painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), c.radius, c.radius);
            } else {
                painter.setPen(Qt::NoPen);
                painter.drawRoundedRect(QRectF(box), c.radius, c.radius);
            }
        });
        // Twice, the second time from the kept corners.
        for (int time = 0; time < 2; ++time) {
            const QImage image = painted(canvas, c.ratio, [&](QPainter& painter) {
                if (c.outline) {
                    paintOutlinedRoundedBox(painter, box, c.radius, c.fill, *c.outline);
                } else {
                    paintFilledRoundedBox(painter, box, c.radius, c.fill);
                }
            });
            EXPECT_LE(largestDifference(image, expected), 2) << c.name << ", time " << time;
        }
    }
}

}  // namespace
}  // namespace outlined_rounded_box_test
}  // namespace sk
