/*
 * Prints a statistics field in two stages. Drawing charts is asynchronous, so
 * captureStatisticsImages does it ahead of layout and keeps the PNG bytes under the field's id;
 * statisticsBlockElements then builds one block's elements from its model and the pictures passed
 * in, without waiting for anything. One function gives the picture height both for drawing a chart
 * and for reserving its free space, so the page breaks follow what is drawn.
 */
#include "application/export/pdf/pdf_statistics_block.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/image_box_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/page_break_element.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/text_element.h"
#include "application/export/pdf/wrap_element.h"
#include "application/export/report_field_texts.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "domain/schema/statistics/statistics_presentation.h"

#include <QImage>

#include <algorithm>

namespace sk {
namespace {

const QColor kDefaultColour(69, 90, 100);
const QColor kFrameColour(207, 216, 220);
const QColor kBreakdownFill(245, 245, 245);
const pdf::TextStyle kGreyText{.size = 10, .colour = pdf::kSecondaryTextGrey};
const QString kPreviewUnavailable = QStringLiteral("Statistics preview unavailable.");

// fromRgba keeps the opacity in the top byte, where fromRgb would make the colour opaque. An item
// without a colour gets the default.
QColor statisticsColourOf(const std::optional<std::uint32_t>& argb) {
    return argb ? QColor::fromRgba(*argb) : kDefaultColour;
}

pdf::Element sectionTitle(const QString& text) { return pdf::text(text, {.size = 12, .bold = true}); }

pdf::Element metricCard(const StatisticsMetricDisplay& metric) {
    const QColor colour = statisticsColourOf(metric.colorValue);
    // The fill multiplies the colour's lightness by 1.4 and the border by 1.15, so the border
    // stands out darker unless both reach full lightness.
    return pdf::box({.width = 122,
                     .fill = shadedColour(colour, 0.1),
                     .border = pdf::BoxBorder::all({1, shadedColour(colour, 0.35)}),
                     .radius = 8},
                    pdf::padding(pdf::Insets::all(10),
                                 pdf::column({pdf::text(metric.label, {.size = 9}), pdf::gap(6),
                                              pdf::text(metric.value, {.size = 14, .bold = true})})));
}

// The last row has no line below it, as the box around the list already draws that edge. The label
// takes the free width, which puts the counts at the right.
pdf::Element breakdownRow(const StatisticsBreakdownDisplay& item, bool isLast) {
    pdf::BoxBorder border;
    if (!isLast) border.bottom = {1, kFrameColour};
    const pdf::Element dot = pdf::box({.width = 8, .height = 8, .fill = statisticsColourOf(item.colorValue), .radius = 4});
    return pdf::box({.border = border},
                    pdf::padding(pdf::Insets::symmetric(10, 8),
                                 pdf::row({dot, pdf::box({.width = 8, .height = 0}), pdf::flex(1, pdf::text(item.label, {.size = 10})),
                                           pdf::text(QString::number(item.count), {.size = 11, .bold = true})},
                                          {.align = pdf::VAlign::center})));
}

pdf::Element chartFrame(const CapturedStatisticsVisual& captured, double contentWidth) {
    const StatisticsVisualStyleConfig& style = captured.visual.style;
    std::vector<pdf::Element> parts;
    if (style.showChartName) {
        const QString fallback = style.kind == StatisticsVisualStyleKind::pieChart ? QStringLiteral("Pie Chart")
                                                                                  : QStringLiteral("Bar Chart");
        parts.push_back(pdf::text(resolveStatisticsTextOverride(style.chartNameOverride, fallback), {.size = 12, .bold = true}));
        parts.push_back(pdf::gap(8));
    }
    // The picture gets what the frame's 1 pt lines and 10 pt padding leave on both sides, 478 of
    // 500; a content width below 22 gives 0, not a negative size.
    const double innerWidth = std::max(0.0, contentWidth - 2 * 1 - 2 * 10);
    parts.push_back(pdf::imageBox(QImage::fromData(captured.pngBytes, "PNG"),
                                  QSizeF(innerWidth, statisticsChartImageHeight(style))));
    return pdf::box({.border = pdf::BoxBorder::all({1, kFrameColour}), .radius = 8},
                    pdf::padding(pdf::Insets::all(10), pdf::column(std::move(parts))));
}

}  // namespace

// The blocks and the check are taken by value because the coroutine reads them after suspending,
// when the caller's own may be gone.
QCoro::Task<CapturedStatistics> captureStatisticsImages(QList<ReportExportBlock> blocks,
                                                        StatisticsChartCapture& capture,
                                                        PdfExportCancelCheck isCancelled) {
    CapturedStatistics captured;
    for (const ReportExportBlock& block : blocks) {
        throwIfCancelled(isCancelled);
        const auto* statistics = std::get_if<ReportStatisticsBlock>(&block);
        // Tested in this order because a block of another kind gives a null pointer and a
        // statistics block may have no model.
        if (!statistics || !statistics->model || statistics->model->status != StatisticsRenderStatus::ready) continue;
        QList<CapturedStatisticsVisual> charts;
        for (const StatisticsVisualDisplay& visual : statistics->model->visuals) {
            throwIfCancelled(isCancelled);
            auto capturing = capture.captureVisual(visual);
            std::optional<QByteArray> png = co_await std::move(capturing);
            // Catches a cancellation that came while the chart was being drawn, before its picture
            // is kept.
            throwIfCancelled(isCancelled);
            // The visual is stored with its bytes: once a chart is left out, positions here no
            // longer match the model's list.
            if (png && !png->isEmpty()) charts.append({visual, std::move(*png)});
        }
        if (!charts.isEmpty()) captured.insert(statistics->field.id, std::move(charts));
    }
    co_return captured;
}

// A configured height of 200 gives 244; 150 is raised to 220 and 300 is held at 280.
double statisticsChartImageHeight(const StatisticsVisualStyleConfig& style) {
    return std::clamp(style.height + 44.0, 220.0, 280.0);
}

// With a configured height of 200 the first chart asks for 48 + 244 + 48 = 340 and a later one for
// 312.
double statisticsChartBlockMinimumFreeSpace(const StatisticsVisualDisplay& visual, bool includeSectionHeader) {
    return (includeSectionHeader ? 48 : 20) + statisticsChartImageHeight(visual.style) + 48;
}

QColor shadedColour(const QColor& colour, double strength) {
    const QColor hsl = colour.toHsl();
    // A strength below 0.5 lightens and one above it darkens: at 0.1 a lightness of 0.4 becomes
    // 0.56, and anything from about 0.72 up becomes 1.
    const double lightness = std::min(1.0, hsl.lightnessF() * (1.5 - strength));
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(lightness), hsl.alphaF()).toRgb();
}

std::vector<pdf::Element> statisticsBlockElements(const ReportStatisticsBlock& block,
                                                  const QList<CapturedStatisticsVisual>& captured, double contentWidth) {
    const std::optional<QString> label = reportFieldPrimaryText(block.field);
    const std::optional<QString> description = reportFieldSecondaryText(block.field);
    // Options of the wrong shape fall back to a default config, so the field still prints.
    const StatisticsFieldConfig config =
        extractStatisticsFieldConfig(block.field.options).getOrElse([](const OptionShapeError&) { return StatisticsFieldConfig(); });

    std::vector<pdf::Element> elements;
    const bool labelled = label && !label->isEmpty();
    if (labelled) elements.push_back(pdf::text(*label, {.size = 12, .bold = true}));
    // The 8 pt gap follows whichever of label and description comes last; a field with neither
    // starts right at its content.
    if (description && !description->isEmpty()) {
        elements.push_back(pdf::gap(4));
        elements.push_back(pdf::text(*description, kGreyText));
        elements.push_back(pdf::gap(8));
    } else if (labelled) {
        elements.push_back(pdf::gap(8));
    }
    if (!block.model) return elements;
    const StatisticsRenderModel& model = *block.model;

    if (!model.metrics.isEmpty()) {
        std::vector<pdf::Element> cards;
        for (const StatisticsMetricDisplay& metric : model.metrics) cards.push_back(metricCard(metric));
        elements.push_back(sectionTitle(resolveStatisticsTextOverride(config.summaryTitleOverride, QStringLiteral("Summary"))));
        elements.push_back(pdf::gap(8));
        elements.push_back(pdf::wrap(std::move(cards), 8, 8));
        elements.push_back(pdf::gap(14));
    }
    if (!model.breakdown.isEmpty()) {
        std::vector<pdf::Element> rows;
        for (qsizetype i = 0; i < model.breakdown.size(); ++i)
            rows.push_back(breakdownRow(model.breakdown[i], i + 1 == model.breakdown.size()));
        elements.push_back(sectionTitle(resolveStatisticsTextOverride(config.breakdownTitleOverride, QStringLiteral("Breakdown"))));
        elements.push_back(pdf::gap(8));
        // Stretched so that each row's line runs the full width of the frame.
        elements.push_back(pdf::box({.fill = kBreakdownFill, .border = pdf::BoxBorder::all({1, kFrameColour}), .radius = 8},
                                    pdf::column(std::move(rows), pdf::ColumnAlign::stretch)));
        elements.push_back(pdf::gap(14));
    }

    const QString chartsTitle = resolveStatisticsTextOverride(config.chartsTitleOverride, QStringLiteral("Charts"));
    if (captured.isEmpty()) {
        // Charts in the model but no pictures: the title stays, with a notice under it. Without
        // charts, a block that is not ready or has a message prints that message, or the notice
        // when it is empty; a ready block with neither adds nothing.
        if (!model.visuals.isEmpty()) {
            elements.push_back(sectionTitle(chartsTitle));
            elements.push_back(pdf::gap(8));
            elements.push_back(pdf::text(kPreviewUnavailable, kGreyText));
        } else if (model.status != StatisticsRenderStatus::ready || !model.message.isEmpty()) {
            elements.push_back(pdf::text(model.message.isEmpty() ? kPreviewUnavailable : model.message, kGreyText));
        }
        return elements;
    }
    // Stands before the title so that the title moves to the new page with the first chart.
    elements.push_back(pdf::pageBreakUnlessFree(statisticsChartBlockMinimumFreeSpace(captured.first().visual, true)));
    elements.push_back(sectionTitle(chartsTitle));
    elements.push_back(pdf::gap(8));
    for (qsizetype i = 0; i < captured.size(); ++i) {
        if (i > 0) {
            elements.push_back(pdf::gap(12));
            elements.push_back(pdf::pageBreakUnlessFree(statisticsChartBlockMinimumFreeSpace(captured[i].visual, false)));
        }
        elements.push_back(chartFrame(captured[i], contentWidth));
    }
    return elements;
}

}  // namespace sk
