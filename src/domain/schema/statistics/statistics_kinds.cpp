/*
 * Statistics kinds are turned into their stored names and back through one table per enum. Both
 * directions search the same table, so a name that is written reads back as the same kind. The
 * public functions only pick the table, and the toText overloads put the enum's name in front for
 * logs. Since the names are stored in options, changing one makes existing data unreadable under
 * it: a breakdown row with an unknown kind, for example, turns into a sourceValue row.
 */
#include "domain/schema/statistics/statistics_kinds.h"

#include <utility>

namespace sk {
namespace {

template <typename Kind>
using KindNames = std::pair<Kind, const char*>;

constexpr KindNames<StatisticsSummaryMetricKind> kSummaryMetricNames[] = {
    {StatisticsSummaryMetricKind::total, "total"},
    {StatisticsSummaryMetricKind::notFilled, "notFilled"},
    {StatisticsSummaryMetricKind::average, "average"},
    {StatisticsSummaryMetricKind::majority, "majority"},
    {StatisticsSummaryMetricKind::minority, "minority"},
    {StatisticsSummaryMetricKind::minimum, "minimum"},
    {StatisticsSummaryMetricKind::maximum, "maximum"},
};
constexpr KindNames<StatisticsBreakdownItemKind> kBreakdownItemNames[] = {
    {StatisticsBreakdownItemKind::sourceValue, "sourceValue"},
    {StatisticsBreakdownItemKind::notFilled, "notFilled"},
};
constexpr KindNames<StatisticsVisualStyleKind> kVisualStyleNames[] = {
    {StatisticsVisualStyleKind::barChart, "barChart"},
    {StatisticsVisualStyleKind::pieChart, "pieChart"},
};

// The table is taken by reference so that its length is deduced and a new row needs no other
// change. A kind without a row gives an empty name and no error, so a new enum value must be added
// to its table too.
template <typename Kind, std::size_t N>
QString nameIn(const KindNames<Kind> (&names)[N], Kind kind) {
    for (const auto& [candidate, name] : names) {
        if (candidate == kind) return QString::fromLatin1(name);
    }
    return {};
}

// Matching is exact and case-sensitive: "pieChart" is found, "piechart" is not. No match is left
// to the caller to handle, such as by value_or with a default kind.
template <typename Kind, std::size_t N>
std::optional<Kind> parseIn(const KindNames<Kind> (&names)[N], const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    for (const auto& [kind, name] : names) {
        if (*text == QLatin1String(name)) return kind;
    }
    return std::nullopt;
}

}  // namespace

QString statisticsSummaryMetricKindName(StatisticsSummaryMetricKind kind) {
    return nameIn(kSummaryMetricNames, kind);
}
QString statisticsBreakdownItemKindName(StatisticsBreakdownItemKind kind) {
    return nameIn(kBreakdownItemNames, kind);
}
QString statisticsVisualStyleKindName(StatisticsVisualStyleKind kind) {
    return nameIn(kVisualStyleNames, kind);
}

std::optional<StatisticsSummaryMetricKind> parseStatisticsSummaryMetricKind(
    const std::optional<QString>& name) {
    return parseIn(kSummaryMetricNames, name);
}
std::optional<StatisticsBreakdownItemKind> parseStatisticsBreakdownItemKind(
    const std::optional<QString>& name) {
    return parseIn(kBreakdownItemNames, name);
}
std::optional<StatisticsVisualStyleKind> parseStatisticsVisualStyleKind(const std::optional<QString>& name) {
    return parseIn(kVisualStyleNames, name);
}

// The prefixed text is not a stored name; the parse functions do not accept it.
QString toText(StatisticsSummaryMetricKind kind) {
    return QStringLiteral("StatisticsSummaryMetricKind.") + statisticsSummaryMetricKindName(kind);
}
QString toText(StatisticsBreakdownItemKind kind) {
    return QStringLiteral("StatisticsBreakdownItemKind.") + statisticsBreakdownItemKindName(kind);
}
QString toText(StatisticsVisualStyleKind kind) {
    return QStringLiteral("StatisticsVisualStyleKind.") + statisticsVisualStyleKindName(kind);
}

}  // namespace sk
