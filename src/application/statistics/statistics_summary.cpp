/*
 * Turns a finished tally into what the field displays: summary metrics, breakdown rows and charts.
 * Metrics and breakdown rows read the tally directly, while the charts are built from the
 * breakdown rows, so statisticsBreakdownDisplays has to run before statisticsVisualDisplays, and a
 * row left out of the breakdown is missing from the charts and their percentages too. The text
 * helpers for averages, extremes and bounds return "-" when there is no number or count to show.
 * Nothing is kept between calls.
 */
#include "application/statistics/statistics_summary.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/statistics/statistics_presentation.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sk {
namespace {

using Type = ClassSelectorFieldType;
using Metric = StatisticsSummaryMetricKind;

const QString kNothing = QStringLiteral("-");
constexpr std::uint32_t kNotFilledColor = 0xFF78909C;

QString defaultMetricLabel(Metric kind) {
    switch (kind) {
        case Metric::total:
            return QStringLiteral("Total");
        case Metric::notFilled:
            return QStringLiteral("Not Filled");
        case Metric::average:
            return QStringLiteral("Average");
        case Metric::majority:
            return QStringLiteral("Majority");
        case Metric::minority:
            return QStringLiteral("Minority");
        case Metric::minimum:
            return QStringLiteral("Minimum");
        case Metric::maximum:
            return QStringLiteral("Maximum");
    }
    return {};
}

// Formats the mean by source type. For attendance, the numbers 1, 1, 1 and 0 have the mean 0.75,
// which gives 75 before the percent sign. A choice shows the answer nearest the mean: with answers
// numbered 1, 2 and 5 and a mean of 3, the answer 2 wins with a distance of 1 against 2.
QString averageText(Type type, const StatisticsAnswerTally& tally) {
    const QList<double>& numbers = tally.numericValues;
    if (numbers.isEmpty()) return kNothing;
    // The start value 0.0 makes accumulate add in double; an int 0 would cut off fractions at each
    // step. The check above keeps this from being 0 divided by 0.
    const double mean = std::accumulate(numbers.begin(), numbers.end(), 0.0) / double(numbers.size());
    if (type == Type::attendance) return statisticsSliderValueText(mean * 100.0) + QLatin1Char('%');
    const QString number = statisticsSliderValueText(mean);
    if (type == Type::slider) return number;
    const StatisticsSourceOption* nearest = nullptr;
    for (const StatisticsAnswerCount& each : tally.answers) {
        if (!each.answer.numericValue) continue;
        // The strict comparison keeps the earlier answer on a tie, so a mean of 1.5 between 1 and
        // 2 names whichever is listed first.
        if (!nearest || std::abs(*each.answer.numericValue - mean) < std::abs(*nearest->numericValue - mean))
            nearest = &each.answer;
    }
    if (!nearest) return number;
    return nearest->label + QStringLiteral(" (") + number + QLatin1Char(')');
}

// The labels of the given answers with the highest (or lowest) count above 0.
QString extremeText(const StatisticsAnswerTally& tally, bool highest) {
    std::optional<int> extreme;
    for (const StatisticsAnswerCount& each : tally.answers) {
        // Answers nobody gave are passed over, or they would win as the minority. Counts of 3, 0,
        // 3 and 1 give a highest of 3 and a lowest of 1.
        if (each.count <= 0) continue;
        if (!extreme || (highest ? each.count > *extreme : each.count < *extreme)) extreme = each.count;
    }
    if (!extreme) return kNothing;
    QStringList labels;
    // A second pass gathers ties in source order: for the counts 3, 0, 3 and 1 the majority joins
    // the first and third labels.
    for (const StatisticsAnswerCount& each : tally.answers) {
        if (each.count == *extreme) labels.append(each.answer.label);
    }
    return labels.join(QStringLiteral(" / "));
}

// The smallest (or largest) number, as the label of the first (or last) answer that has it.
QString boundText(Type type, const StatisticsAnswerTally& tally, bool largest) {
    const QList<double>& numbers = tally.numericValues;
    if (numbers.isEmpty()) return kNothing;
    const double bound = largest ? *std::max_element(numbers.begin(), numbers.end())
                                 : *std::min_element(numbers.begin(), numbers.end());
    if (type != Type::slider) {
        const StatisticsSourceOption* named = nullptr;
        for (const StatisticsAnswerCount& each : tally.answers) {
            // Exact comparison is enough here because tallyStatisticsAnswers copies these numbers
            // from the answers themselves; an answer without a number compares unequal and is
            // skipped.
            if (each.answer.numericValue != bound) continue;
            named = &each.answer;
            // Stopping here keeps the first match for the minimum; running on leaves the last one
            // for the maximum.
            if (!largest) break;
        }
        if (named) return named->label;
    }
    return statisticsSliderValueText(bound);
}

QString metricValue(Metric kind, Type type, int totalCount, const StatisticsAnswerTally& tally) {
    switch (kind) {
        case Metric::total:
            return QString::number(totalCount);
        case Metric::notFilled:
            return QString::number(tally.notFilledCount);
        case Metric::average:
            return averageText(type, tally);
        case Metric::majority:
            return extremeText(tally, true);
        case Metric::minority:
            return extremeText(tally, false);
        case Metric::minimum:
            return boundText(type, tally, false);
        case Metric::maximum:
            return boundText(type, tally, true);
    }
    return {};
}

}  // namespace

QList<StatisticsMetricDisplay> statisticsMetricDisplays(const StatisticsFieldConfig& config,
                                                        ClassSelectorFieldType type, int totalCount,
                                                        const StatisticsAnswerTally& tally) {
    const QList<Metric> shown = supportedStatisticsMetricsForSourceType(type);
    QList<StatisticsMetricDisplay> displays;
    for (const StatisticsSummaryMetricConfig& metric : config.summaryMetrics) {
        if (!metric.enabled || !shown.contains(metric.kind)) continue;
        displays.append({resolveStatisticsTextOverride(metric.labelOverride, defaultMetricLabel(metric.kind)),
                         metricValue(metric.kind, type, totalCount, tally), metric.colorValue});
    }
    return displays;
}

QList<StatisticsBreakdownDisplay> statisticsBreakdownDisplays(const StatisticsFieldConfig& config,
                                                              const StatisticsAnswerTally& tally) {
    QList<StatisticsBreakdownDisplay> rows;
    for (const StatisticsBreakdownItemConfig& item : config.breakdownItems) {
        if (!item.enabled) continue;
        if (item.kind == StatisticsBreakdownItemKind::notFilled) {
            rows.append({item.id, resolveStatisticsTextOverride(item.label, QStringLiteral("Not Filled")),
                         tally.notFilledCount, item.colorValue.value_or(kNotFilledColor)});
            continue;
        }
        // Takes the first answer with the key, the same one Counter adds to if keys repeat.
        const auto counted =
            std::find_if(tally.answers.begin(), tally.answers.end(),
                         [&item](const auto& each) { return item.sourceValueKey == each.answer.key; });
        if (counted == tally.answers.end()) continue;
        rows.append({item.id, resolveStatisticsTextOverride(item.label, counted->answer.label),
                     counted->count, item.colorValue ? item.colorValue : counted->answer.colorValue});
    }
    return rows;
}

QList<StatisticsVisualDisplay> statisticsVisualDisplays(const StatisticsFieldConfig& config,
                                                        const QList<StatisticsBreakdownDisplay>& breakdown) {
    // Sums the rows shown, the not-filled one included, rather than the students, because a
    // multi-checkbox answer can count one student in several rows. Counts of 2, 1 and 1 make 4, so
    // the shares are 50, 25 and 25 even if three students gave them.
    const int grandTotal =
        std::accumulate(breakdown.begin(), breakdown.end(), 0,
                        [](int sum, const StatisticsBreakdownDisplay& row) { return sum + row.count; });
    QList<StatisticsVisualDisplay> visuals;
    for (const StatisticsVisualStyleConfig& style : config.visualStyles) {
        if (!style.enabled) continue;
        StatisticsVisualDisplay visual{style, {}};
        for (const StatisticsBreakdownDisplay& row : breakdown) {
            // With a sum of 0 the plain count is used, which avoids dividing by zero; counts from
            // a tally are not negative, so that count is 0 as well.
            const bool asShare = style.showPercentage && grandTotal > 0;
            const std::uint32_t* override = style.itemColorOverrides.find(row.itemId);
            visual.entries.append({row.itemId, row.label,
                                   asShare ? row.count * 100.0 / grandTotal : double(row.count),
                                   override ? std::optional(*override) : row.colorValue});
        }
        visuals.append(visual);
    }
    return visuals;
}

}  // namespace sk
