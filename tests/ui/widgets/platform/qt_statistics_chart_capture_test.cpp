/*
 * Tests that a statistics chart is captured as a PNG of the expected size on a white card. Each
 * case builds a visual with made-up entries, captures it, decodes the PNG and compares its pixel
 * size with the logical size times 2.2.
 */
#include "ui/widgets/platform/qt_statistics_chart_capture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace sk {
namespace qt_statistics_chart_capture_test {
namespace {

StatisticsVisualDisplay visualOf(StatisticsVisualStyleKind kind, bool legend, int entries) {
    StatisticsVisualDisplay visual;
    visual.style.kind = kind;
    visual.style.showLegend = legend;
    visual.style.height = 220;
    // Values run 1, 2, 3 and so on, so none is zero. Each colour raises the green channel by 0x10,
    // from 0x88 to 0xE8 at the seventh entry; a ninth would carry into red.
    for (int i = 0; i < entries; ++i)
        visual.entries.append({QStringLiteral("i%1").arg(i), QStringLiteral("Answer %1").arg(i), double(i + 1),
                               0xFF1E88E5u + static_cast<std::uint32_t>(i) * 0x1000u});
    return visual;
}

TEST(QtStatisticsChartCapture, DrawsBarsAndPiesAsPngsTallEnoughForTheirLegend) {
    QtStatisticsChartCapture capture;
    struct Case {
        StatisticsVisualStyleKind kind;
        bool legend;
        int entries;
        int logicalHeight;  // the chart's height, its legend rows (three entries a row) and the card's padding
    };
    // The bar chart has no legend and is 304 high. The pie's seven entries need three legend rows,
    // as two hold only six, which gives 220 + 102 + 54 + 48 = 424.
    for (const Case& row : {Case{StatisticsVisualStyleKind::barChart, false, 4, 220 + 84},
                            Case{StatisticsVisualStyleKind::pieChart, true, 7, 220 + 3 * 34 + 54 + 48}}) {
        const auto png = QCoro::waitFor(capture.captureVisual(visualOf(row.kind, row.legend, row.entries)));
        ASSERT_TRUE(png.has_value());
        const QImage image = QImage::fromData(*png, "PNG");
        ASSERT_FALSE(image.isNull());
        // Both sides are rounded to whole pixels: 868 wide gives 1910, and the heights 304 and 424
        // give 669 and 933.
        EXPECT_EQ(image.size(), QSize(qRound(868 * 2.2), qRound(row.logicalHeight * 2.2)));
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)) << "a white card, as on paper";
    }
}

}  // namespace
}  // namespace qt_statistics_chart_capture_test
}  // namespace sk
