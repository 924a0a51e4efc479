#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "domain/schema/statistics/statistics_sources.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The decisions of a statistics field's settings, apart from the widgets that show them.

// The "Connected Field" value that stands for no source.
inline const QString kStatisticsNotConnectedValue = QStringLiteral("__statistics_not_connected__");

// One choice of "Connected Field": the source's id and how it is listed.
struct StatisticsConnectedFieldOption {
    QString fieldId;
    QString label;

    bool operator==(const StatisticsConnectedFieldOption&) const = default;
};

// "Marks (Fields List)": the trimmed label and the type's name in brackets; the type's name alone
// ("Class Selector") for a field without a label.
QString statisticsSourceDisplayLabel(const FormField& candidate);

// The candidates as listed, in their order. A display label that several candidates share is
// numbered from 1 in field order ("Marks (Fields List) 1", "Marks (Fields List) 2").
QList<StatisticsConnectedFieldOption> statisticsConnectedFieldOptions(const QList<FormField>& candidates);

// What the settings show of a statistics field, worked out afresh on every build: the stored
// configuration re-bound to the template's fields (the working configuration every change
// starts from), the fields that can be its source, the connected source with its values, and
// the metrics that source supports. Options that cannot be read give the default configuration.
struct StatisticsSettingsView {
    StatisticsFieldConfig working;
    QList<FormField> candidates;
    std::optional<FormField> source;
    QList<StatisticsSourceOption> sourceOptions;
    QList<StatisticsSummaryMetricKind> supportedMetrics;

    static StatisticsSettingsView of(const Json& options, const QList<FormField>& allFields,
                                     const QString& statisticsFieldId);

    // The label of an item's source value, "Not Filled" for the item that counts empty values;
    // the item's stored label when the source offers no such value.
    QString defaultItemLabel(const StatisticsBreakdownItemConfig& item) const;
    // The item's trimmed label, or its default label when the label is blank.
    QString shownItemLabel(const StatisticsBreakdownItemConfig& item) const;
};

// The working configuration connected to the candidate `fieldId` (its breakdown items that the
// new source does not offer dropped), or disconnected for kStatisticsNotConnectedValue (its
// items kept). None for a value that names no candidate.
std::optional<StatisticsFieldConfig> connectStatisticsSource(const StatisticsSettingsView& view,
                                                             const QList<FormField>& allFields,
                                                             const QString& statisticsFieldId, const QString& value);

// The items with the one at `from` moved to `to`, counted in the list without it, renumbered
// 0, 1, 2...; the items as they are when the two are equal or out of range.
QList<StatisticsBreakdownItemConfig> moveStatisticsBreakdownItem(QList<StatisticsBreakdownItemConfig> items, int from,
                                                                 int to);
// Every item's sortOrder set to its position.
QList<StatisticsBreakdownItemConfig> reindexStatisticsBreakdownItems(QList<StatisticsBreakdownItemConfig> items);

// What the add dialog offers: "Not Filled" (key "not-filled", grey) unless an item counts the
// empty values, then the source values no item counts, disabled items included, in source order.
QList<StatisticsSourceOption> statisticsBreakdownCandidates(const StatisticsFieldConfig& config,
                                                            const QList<StatisticsSourceOption>& sourceOptions);

// The item the add dialog appends for a candidate: its id the kind, the key and the time in
// microseconds joined by "-" ("sourceValue-true-1767225600000000"), enabled, at `position`.
StatisticsBreakdownItemConfig newStatisticsBreakdownItem(const StatisticsSourceOption& candidate,
                                                         std::int64_t nowMicros, int position);

}  // namespace sk
