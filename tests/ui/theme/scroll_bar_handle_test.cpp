#include "ui/theme/app_style.h"
#include "ui/theme/app_style_parts.h"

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

// A handle's pill, however it is drawn, gives the pixels of one antialiased fill of it: upright
// and across, at rest and hovered, short and long, see-through and solid, on light and dark
// grounds, with its sides or ends on whole pixels and between them, whole and under a clip.
TEST(ScrollBarHandleTest, APillIsPixelForPixelOneAntialiasedFillOfIt) {
    const struct {
        const char* what;
        QRectF pill;
        QColor colour;
        QRgb ground;
        QPointF moved;
        std::optional<QRect> clip;
    } cases[] = {
        {"upright, long", {3, 2, 6, 700}, QColor(120, 120, 130, 178), kGround, {}, std::nullopt},
        {"upright, hovered", {1, 5, 10, 333}, QColor(60, 60, 70), kGround, {}, std::nullopt},
        {"across, long", {2, 3, 500, 6}, QColor(120, 120, 130, 178), 0xff202124, {}, std::nullopt},
        {"upright, short", {3, 4, 6, 40}, QColor(220, 220, 230, 31), 0xff202124, {}, std::nullopt},
        {"upright, hardly longer than wide", {3, 4, 6, 7}, QColor(120, 120, 130, 178), kGround, {}, std::nullopt},
        {"a circle of an odd width", {2, 2, 7, 7}, QColor(120, 120, 130, 178), kGround, {}, std::nullopt},
        {"upright, clipped in its straight part", {3, 2, 6, 700}, QColor(120, 120, 130, 178), kGround, {}, QRect(0, 300, 12, 150)},
        {"upright, clipped across an end", {3, 2, 6, 700}, QColor(120, 120, 130, 178), kGround, {}, QRect(0, 0, 12, 4)},
        {"moved by whole pixels", {3, 2, 6, 600}, QColor(120, 120, 130, 178), kGround, {7, 3}, std::nullopt},
        {"sides between pixels", {2.5, 2, 6, 300}, QColor(120, 120, 130, 178), kGround, {}, std::nullopt},
        {"ends between pixels", {3, 2.5, 6, 300}, QColor(120, 120, 130, 178), kGround, {}, std::nullopt},
    };
    for (const auto& drawCase : cases) {
        SCOPED_TRACE(drawCase.what);
        const auto drawn = [&](bool oneFill) {
            QImage image(520, 720, QImage::Format_ARGB32_Premultiplied);
            image.fill(drawCase.ground);
            QPainter painter(&image);
            painter.translate(drawCase.moved);
            if (drawCase.clip) painter.setClipRect(*drawCase.clip);
            if (oneFill) {
                const qreal radius = std::min(drawCase.pill.width(), drawCase.pill.height()) / 2;
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(drawCase.colour);
                painter.drawRoundedRect(drawCase.pill, radius, radius);
            } else {
                app_style::fillPill(painter, drawCase.pill, drawCase.colour);
            }
            return image;
        };
        const QImage expected = drawn(true);
        QImage ground(expected.size(), expected.format());
        ground.fill(drawCase.ground);
        ASSERT_NE(expected, ground) << "something is drawn";
        EXPECT_TRUE(drawn(false) == expected);
    }
}

}  // namespace
}  // namespace scroll_bar_handle_test
}  // namespace sk
