/*
 * Exercises the statistics chart code at three levels: the number formatting and axis scale as
 * plain functions, the chart card as a live widget, and the capture that turns a chart into PNG
 * bytes. The helpers build the chart descriptions that both the widget and the capture tests
 * consume. The capture test checks the decoded picture's size first and then compares its pixels
 * with a stored reference, so a change in the drawing shows up there.
 */
#include "ui/statistics/statistics_chart_card.h"

#include "application/await_task.h"
#include "support/image_comparison.h"
#include "ui/statistics/statistics_chart_card_capture.h"
#include "ui/statistics/statistics_chart_numbers.h"
#include "ui/statistics/statistics_legend_chip.h"

#include <QChartView>
#include <QImage>

#include <gtest/gtest.h>

namespace sk {
namespace statistics_chart_card_test {
namespace {

const QList<StatisticsChartEntry> kAnswers = {{"p", "Present", 31, 0xFF43A047u},
                                               {"l", "Late", 6, 0xFFFB8C00u},
                                               {"a", "Absent with a letter from home", 3, 0xFFE53935u}};

// The height is fixed at 220 because the frame heights expected further down are written as sums
// that start from it.
StatisticsVisualDisplay chartOf(StatisticsVisualStyleKind kind, QList<StatisticsChartEntry> entries, bool legend = true) {
    StatisticsVisualDisplay visual;
    visual.style.kind = kind;
    visual.style.showLegend = legend;
    visual.style.height = 220;
    visual.entries = std::move(entries);
    return visual;
}

QList<StatisticsChartEntry> sevenEntries() {
    QList<StatisticsChartEntry> entries;
    const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Values run from 1 to 7, so no two slices are equal. The colour step stays below the alpha
    // byte: the last entry is 0xFF1E88E5 + 6 * 0x151000 = 0xFF9CE8E5, still opaque.
    for (int i = 0; i < 7; ++i)
        entries.append({QString::number(i), QString::fromLatin1(names[i]), double(i + 1), 0xFF1E88E5u + std::uint32_t(i) * 0x151000u});
    return entries;
}

TEST(StatisticsChartNumbers, ValuesShowAsWholeNumbersWhenCloseAndElseWithOneDecimal) {
    struct Case {
        double value;
        const char* text;
    };
    // The pairs 2.98 and 2.9 bracket the tolerance: 0.02 away from a whole number is dropped, 0.1
    // away is kept. The last row makes sure a tiny negative gives "0" without a minus sign.
    for (const Case& row : {Case{2.98, "3"}, Case{3.0, "3"}, Case{0.02, "0"}, Case{2.9, "2.9"}, Case{66.6667, "66.7"},
                            Case{12.5, "12.5"}, Case{-0.02, "0"}}) {
        EXPECT_EQ(formatChartNumber(row.value).toStdString(), row.text) << row.value;
    }
    EXPECT_EQ(formatChartDisplayValue(true, 33.333).toStdString(), "33.3%");
    EXPECT_EQ(formatChartDisplayValue(false, 4).toStdString(), "4");
}

TEST(StatisticsChartNumbers, TheValueAxisRunsPastTheLargestBarInQuarterSteps) {
    const auto scaleOf = [](QList<double> values) {
        QList<StatisticsChartEntry> entries;
        for (const double value : values) entries.append({"i", "I", value, std::nullopt});
        return statisticsBarScale(entries);
    };
    // Zeros and an empty list both give an axis from 0 to 1, so the scale has a usable height and
    // a step above zero even without data.
    EXPECT_EQ(scaleOf({0, 0, 0}), (StatisticsBarScale{1, 1}));
    EXPECT_EQ(scaleOf({}), (StatisticsBarScale{1, 1}));
    // The top is the largest value plus one, and the step is a quarter of the top brought up to a
    // whole number: 5 + 1 = 6 and 6 / 4 = 1.5 gives 2; 66.67 + 1 = 67.67 and 67.67 / 4 = 16.9
    // gives 17.
    EXPECT_EQ(scaleOf({5, 2}), (StatisticsBarScale{6, 2}));
    const StatisticsBarScale shares = scaleOf({66.67, 33.33});
    EXPECT_NEAR(shares.top, 67.67, 1e-9);
    EXPECT_EQ(shares.step, 17);
}

TEST(StatisticsChartCardTest, TheLegendListsEveryEntryAndTheCardTakesNoFocus) {
    QList<StatisticsChartEntry> zeros = kAnswers;
    for (StatisticsChartEntry& entry : zeros) entry.value = 0;
    StatisticsVisualDisplay ring = chartOf(StatisticsVisualStyleKind::pieChart, zeros);
    ring.style.showPercentage = true;
    StatisticsChartCard card(ring, {QStringLiteral("Pie chart"), {}});
    card.resize(600, card.heightForWidth(600));
    QStringList chips;
    for (const StatisticsLegendChip* chip : card.findChildren<StatisticsLegendChip*>()) chips << chip->text();
    EXPECT_EQ(chips, (QStringList{"Present: 0%", "Late: 0%", "Absent with a letter from home: 0%"}));
    EXPECT_TRUE(card.findChildren<QChartView*>().isEmpty()) << "a ring of zeros says \"No chart data\" instead";
    EXPECT_EQ(card.focusPolicy(), Qt::NoFocus);
    // The policy is a set of bits, and Qt::StrongFocus contains Qt::TabFocus, so the mask also
    // catches children that accept focus by click and by Tab.
    for (const QWidget* child : card.findChildren<QWidget*>()) EXPECT_FALSE(child->focusPolicy() & Qt::TabFocus);
}

TEST(StatisticsChartCardTest, TheFrameOfACapturedChartIsTallEnoughForItsLegend) {
    EXPECT_EQ(statisticsCaptureFrameMinimumHeight(chartOf(StatisticsVisualStyleKind::barChart, kAnswers, false)), 220 + 84);
    // Seven entries with a legend need 220 + 102 + 54 + 48 = 424, against 304 for the chart above
    // that hides its legend.
    EXPECT_EQ(statisticsCaptureFrameMinimumHeight(chartOf(StatisticsVisualStyleKind::pieChart, sevenEntries())),
              220 + 3 * 34 + 54 + 48);
}

TEST(StatisticsChartCardTest, ACapturedChartIsAPngOfTheCardInItsFrameAsItsReferenceShows) {
    // One capture object serves both rows in turn, so the second picture also shows that an
    // earlier capture leaves nothing behind in it.
    StatisticsChartCardCapture capture;
    struct Case {
        const char* name;
        StatisticsVisualDisplay visual;
    };
    for (const Case& row : {Case{"statistics_chart_capture_bars", chartOf(StatisticsVisualStyleKind::barChart, kAnswers)},
                            Case{"statistics_chart_capture_ring", chartOf(StatisticsVisualStyleKind::pieChart, sevenEntries())}}) {
        const std::optional<QByteArray> png = test::awaitTask(capture.captureVisual(row.visual));
        // Both assertions stop the test before the optional is dereferenced or a null image is
        // asked for its pixels.
        ASSERT_TRUE(png.has_value()) << row.name;
        const QImage image = QImage::fromData(*png, "PNG");
        ASSERT_FALSE(image.isNull()) << row.name;
        // 868 * 2.2 is 1909.6, which rounds to 1910. The height has just a lower bound, since the
        // card may need more than the frame's minimum.
        EXPECT_EQ(image.width(), 1910) << "868 logical pixels at 2.2";
        EXPECT_GE(image.height(), qRound(statisticsCaptureFrameMinimumHeight(row.visual) * 2.2)) << row.name;
        EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white)) << "the frame is white, as on paper";
        EXPECT_TRUE(test::matchesReferenceImage(
            image, QStringLiteral(SK_FIXTURES_DIR "/ui/%1.png").arg(QString::fromLatin1(row.name)), {48, 0.02}))
            << row.name;
    }
}

}  // namespace
}  // namespace statistics_chart_card_test
}  // namespace sk
