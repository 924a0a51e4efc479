#include "ui/theme/app_style.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace scroll_bar_handle_test {
namespace {

constexpr QRgb kGround = 0xfff0f0f0;

// A tall page's scroll bar (a long handle), drawn by the program's style onto a plain ground,
// the painter clipped to `clip` when one is given.
QImage drawnBar(AppStyle& style, std::optional<QRect> clip) {
    QScrollBar bar(Qt::Vertical);
    bar.setStyle(&style);
    bar.resize(12, 900);
    bar.setRange(0, 2000);
    bar.setPageStep(900);
    bar.setValue(700);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.value();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    option.subControls = QStyle::SC_All;
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(kGround);
    QPainter painter(&image);
    if (clip) painter.setClipRect(*clip);
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    return image;
}

// The rows the handle covers, from its first to its last.
std::pair<int, int> handleRows(const QImage& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kGround) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// A long handle is one even pill however it is drawn: every row of its straight part is the same
// (no seam, no line blended twice), and a clip keeps it inside.
TEST(ScrollBarHandleTest, ALongHandleIsOneEvenPillAndStaysInsideAClip) {
    AppStyle style;
    const struct {
        std::optional<QRect> clip;
    } cases[] = {{std::nullopt}, {QRect(0, 300, 12, 150)}};
    for (const auto& drawCase : cases) {
        const QImage image = drawnBar(style, drawCase.clip);
        const auto [first, last] = handleRows(image);
        ASSERT_GE(first, 0);
        if (!drawCase.clip) {
            ASSERT_GT(last - first, 200) << "the handle is long";
        } else {
            EXPECT_GE(first, drawCase.clip->top());
            EXPECT_LE(last, drawCase.clip->bottom());
        }
        // The rounded ends take at most half the handle's width of rows each; the clip here cuts
        // through the straight part.
        const int middleFirst = drawCase.clip ? first : first + 8;
        const int middleLast = drawCase.clip ? last : last - 8;
        for (int y = middleFirst; y <= middleLast; ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), image.pixel(x, middleFirst)) << "row " << y << ", column " << x;
    }
}

}  // namespace
}  // namespace scroll_bar_handle_test
}  // namespace sk
