/*
 * Tests how statistics blocks reach a PDF, in two steps. captureStatisticsImages asks a chart
 * capture for a picture of each chart in the ready blocks and files the results by field id;
 * statisticsBlockElements then turns a block and its pictures into elements, or into a short
 * message where pictures are missing. The builders nest: chartOf makes a chart, readyModel puts
 * charts into a model and blockOf wraps the model as a block.
 */
#include "application/export/pdf/pdf_statistics_block.h"

#include "application/await_task.h"
#include "application/export/scripted_export_platform.h"
#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk {
namespace pdf_statistics_block_test {
namespace {

constexpr double kContentWidth = 515.28;

StatisticsVisualDisplay chartOf(int height, StatisticsVisualStyleKind kind = StatisticsVisualStyleKind::barChart) {
    StatisticsVisualDisplay visual;
    visual.style.kind = kind;
    visual.style.height = height;
    // One entry has a colour and the other has none, since an entry's colour is optional.
    visual.entries = {{"p", "Present", 3, 0xFF43A047u}, {"a", "Absent", 1, std::nullopt}};
    return visual;
}

ReportStatisticsBlock blockOf(StatisticsRenderModel model) {
    ReportStatisticsBlock block;
    // Each block built here gets the same id. Captured pictures are kept by this id, so a test
    // with two blocks has to rename one of them.
    block.field.id = QStringLiteral("stats");
    block.field.type = FormFieldType::statistics;
    block.model = std::make_shared<const StatisticsRenderModel>(std::move(model));
    return block;
}

StatisticsRenderModel readyModel(QList<StatisticsVisualDisplay> visuals) {
    StatisticsRenderModel model;
    model.status = StatisticsRenderStatus::ready;
    model.visuals = std::move(visuals);
    return model;
}

TEST(PdfStatisticsBlockTest, AChartPictureIsItsHeightAndFortyFourWithinLimits) {
    struct Case {
        int height;
        double picture;
    };
    // 220 + 44 = 264 is used as it is; 150 + 44 = 194 is raised to 220, and 300 + 44 = 344 is cut
    // to 280.
    for (const Case& row : {Case{220, 264}, Case{150, 220}, Case{300, 280}}) {
        EXPECT_EQ(statisticsChartImageHeight(chartOf(row.height).style), row.picture) << row.height;
    }
}

TEST(PdfStatisticsBlockTest, TheFirstChartAsksForRoomForTheChartsTitleTooAndLaterOnesLess) {
    // The first chart needs 48 + 264 + 48 = 360 pt and a later one 20 + 264 + 48 = 332, so the
    // title accounts for 28 pt. Without that extra room the title could be left at the foot of a
    // page with its chart on the next.
    EXPECT_EQ(statisticsChartBlockMinimumFreeSpace(chartOf(220), true), 48 + 264 + 48);
    EXPECT_EQ(statisticsChartBlockMinimumFreeSpace(chartOf(220), false), 20 + 264 + 48);
}

TEST(PdfStatisticsBlockTest, AMetricWithoutAColourIsDrawnInTheBlueGreyFamily) {
    const QColor grey(69, 90, 100);
    // A smaller second argument gives a lighter colour: 0.1 multiplies the lightness by 1.4 and
    // 0.35 by 1.15, which in both cases is 1.5 less the argument. The hue stays that of the base
    // colour.
    const QColor fill = shadedColour(grey, 0.1);
    const QColor border = shadedColour(grey, 0.35);
    EXPECT_EQ(fill.hslHue(), grey.hslHue());
    EXPECT_NEAR(fill.lightnessF(), grey.lightnessF() * 1.4, 0.005);
    EXPECT_NEAR(border.lightnessF(), grey.lightnessF() * 1.15, 0.005);
    // The lightness of 250 grey is about 0.98, and 0.98 * 1.4 would be 1.37, so it is held at 1.
    EXPECT_EQ(shadedColour(QColor(250, 250, 250), 0.1), QColor(255, 255, 255)) << "lightness stops at white";

    StatisticsRenderModel model = readyModel({});
    model.metrics = {{"Total", "40", std::nullopt}};
    const std::vector<pdf::Element> elements = statisticsBlockElements(blockOf(model), {}, kContentWidth);
    // Summary, 8, the cards, 14.
    ASSERT_EQ(elements.size(), 4u);
    const pdf::LayoutPtr cards = pdf::layoutOf(elements[2], pdf::test::testContext(), pdf::WidthRange::upTo(kContentWidth));
    // The layout may be as wide as the content, yet a single card keeps its own width and does not
    // stretch.
    EXPECT_EQ(cards->size().width(), 122);
    const QImage painted = pdf::test::paintedOnWhite(cards, QSize(130, 80));
    const QColor inside = painted.pixelColor(110, 20);  // right of the card's texts
    // The three channel differences are added up and may reach 3, which leaves room for rounding
    // when the colour is painted.
    EXPECT_LE(std::abs(inside.red() - fill.red()) + std::abs(inside.green() - fill.green()) +
                  std::abs(inside.blue() - fill.blue()),
              3);
}

TEST(PdfStatisticsBlockTest, WithoutPicturesABlockSaysWhyInPlaceOfItsCharts) {
    const auto textsOf = [](const ReportStatisticsBlock& block) {
        QStringList texts;
        pdf::PdfDocument document(pdf::test::testFonts());
        const pdf::PageFlow flow{{pdf::PageTheme::a4Size(), pdf::Insets::all(40), nullptr},
                                 statisticsBlockElements(block, {}, kContentWidth), nullptr, nullptr};
        // ASSERT_TRUE returns without a value and so cannot be used in a lambda that returns a
        // list; EXPECT_TRUE records the failure and goes on.
        EXPECT_TRUE(document.addFlow(flow).isSuccess());
        pdf::test::PdfReader reader(document.save().getOrThrow());
        return reader.lines(0);
    };
    StatisticsRenderModel noStudents;
    noStudents.status = StatisticsRenderStatus::noStudents;
    noStudents.message = QStringLiteral("Select a class to view statistics.");
    // A block that is not ready shows its model's message alone, without the "Charts" title.
    EXPECT_EQ(textsOf(blockOf(noStudents)), QStringList{"Select a class to view statistics."});
    EXPECT_EQ(textsOf(blockOf(readyModel({chartOf(220)}))), (QStringList{"Charts", "Statistics preview unavailable."}));
    EXPECT_TRUE(textsOf(blockOf(readyModel({}))).isEmpty()) << "ready, with nothing to show";
}

TEST(PdfStatisticsBlockTest, EachCapturedChartStandsInAFrameBehindItsOwnConditionalBreak) {
    // The bytes are no real picture. The test looks only at breaks and sizes, and those follow
    // from the heights in the charts' styles.
    const QList<CapturedStatisticsVisual> captured = {{chartOf(220), "png"}, {chartOf(300), "png"}};
    const std::vector<pdf::Element> elements =
        statisticsBlockElements(blockOf(readyModel({chartOf(220), chartOf(300)})), captured, kContentWidth);
    // Break, "Charts", 8, frame, 12, break, frame.
    ASSERT_EQ(elements.size(), 7u);
    // 48 + 264 + 48, the room for a first chart of height 220, title included.
    EXPECT_EQ(elements[0]->pageBreak()->minFreeSpace, 360);
    EXPECT_EQ(elements[5]->pageBreak()->minFreeSpace, 20 + 280 + 48);
    const pdf::LayoutPtr frame = pdf::layoutOf(elements[6], pdf::test::testContext(), pdf::WidthRange::upTo(kContentWidth));
    // The picture is 280 high after the limit; 10 pt of padding and a 1 pt border on each side
    // bring the frame to 302.
    EXPECT_EQ(frame->size(), QSizeF(kContentWidth, 280 + 2 * 10 + 2 * 1));
}

// The charts captured, or none when the capture was cancelled.
QCoro::Task<std::optional<CapturedStatistics>> captureUnlessCancelled(QList<ReportExportBlock> blocks,
                                                                      StatisticsChartCapture& capture,
                                                                      PdfExportCancelCheck isCancelled) {
    // A cancellation is thrown inside the task and comes out at the co_await, so the await has to
    // stand within the try. The capture is held by reference and must live until the task has
    // finished.
    try {
        auto capturing = captureStatisticsImages(std::move(blocks), capture, std::move(isCancelled));
        CapturedStatistics captured = co_await std::move(capturing);
        co_return captured;
    } catch (const SavedRecordPdfExportCancelled&) {
        co_return std::nullopt;
    }
}

TEST(PdfStatisticsBlockTest, CapturingChecksForCancellationBeforeAndAfterEachChart) {
    const QList<ReportExportBlock> blocks = {blockOf(readyModel({chartOf(220), chartOf(220, StatisticsVisualStyleKind::pieChart)}))};
    struct Case {
        const char* name;
        int cancelledAtCheck;  // 1 before the block, then before and after each chart; 0 never
        int drawn;
    };
    // Check 1 is for the block, 2 comes before the first chart and 3 after it. Cancelling at 2
    // therefore draws nothing, while cancelling at 3 comes when one chart is already drawn, and
    // its picture is dropped with the rest.
    for (const Case& row : {Case{"before the first chart", 2, 0}, Case{"after the first chart", 3, 1},
                            Case{"never", 0, 2}}) {
        test::ScriptedChartCapture charts;
        charts.png = QByteArray("png");
        int checks = 0;
        // The counter is raised before comparing and so starts at 1, which is why 0 never matches.
        // The answer is true at that one check only, so code that ignored it would go on and show
        // up in the number of charts drawn.
        const PdfExportCancelCheck cancelled = [&] { return ++checks == row.cancelledAtCheck; };
        const std::optional<CapturedStatistics> captured =
            test::awaitTask(captureUnlessCancelled(blocks, charts, cancelled));
        EXPECT_EQ(captured.has_value(), row.cancelledAtCheck == 0) << row.name;
        EXPECT_EQ(charts.asked.size(), row.drawn) << row.name;
        if (captured) {
            EXPECT_EQ(captured->value("stats").size(), 2) << row.name;
        }
    }
}

TEST(PdfStatisticsBlockTest, OnlyReadyBlocksAreDrawnAndChartsGivingNothingAreLeftOut) {
    // This model has a chart as well, so it is the status alone that keeps the block from being
    // drawn.
    StatisticsRenderModel notReady = readyModel({chartOf(220)});
    notReady.status = StatisticsRenderStatus::notConnected;
    ReportStatisticsBlock waiting = blockOf(notReady);
    waiting.field.id = QStringLiteral("waiting");
    test::ScriptedChartCapture charts;
    // No picture is set on the scripted capture, so the ready block's chart is asked for but
    // yields nothing, and its field gets no entry. The cancel check is left empty, which counts as
    // never cancelled.
    const CapturedStatistics captured =
        test::awaitTask(captureStatisticsImages({waiting, blockOf(readyModel({chartOf(220)}))}, charts, {}));
    EXPECT_EQ(charts.asked.size(), 1) << "the ready block's chart only";
    EXPECT_TRUE(captured.isEmpty()) << "a chart the capture gave nothing for has no picture";
}

}  // namespace
}  // namespace pdf_statistics_block_test
}  // namespace sk
