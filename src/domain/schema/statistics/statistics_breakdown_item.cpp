/*
 * Breakdown rows are read from stored JSON, written back and brought into a consistent order here.
 * Reading settles an id for a row, but duplicate ids and sort orders can only be settled over the
 * whole list, which normalizeStatisticsBreakdownItems does. Both steps derive a blank id from the
 * row's position through the same helper, so the position passed to fromMap must be the row's
 * index in the list that is normalised later.
 */
#include "domain/schema/statistics/statistics_breakdown_item.h"

#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/statistics/statistics_option_io.h"

#include <QSet>

#include <algorithm>

namespace sk {

Result<StatisticsBreakdownItemConfig, OptionShapeError> StatisticsBreakdownItemConfig::fromMap(
    const Json& map, int position) {
    if (!map.is_object() || map.empty()) {
        return Failure(
            OptionShapeError{QStringLiteral("breakdownItems"), QStringLiteral("a list without empty maps")});
    }
    const auto sortOrder = readStatisticsWholeNumber(map, "sortOrder", 0);
    if (sortOrder.isFailure()) return Failure(sortOrder.error());
    StatisticsBreakdownItemConfig item;
    item.id = trimUnicode(JsonReader(map).textForm("id").value_or(QString()));
    if (item.id.isEmpty()) item.id = statisticsBreakdownItemIdForPosition(position);
    item.kind = parseStatisticsBreakdownItemKind(JsonReader(map).textForm("kind"))
                    .value_or(StatisticsBreakdownItemKind::sourceValue);
    item.sourceValueKey = JsonReader(map).textForm("sourceValueKey");
    item.label = JsonReader(map).textForm("label").value_or(QString());
    item.enabled = JsonReader(map).flag("enabled", true);
    item.colorValue = readStatisticsColor(map, "colorValue");
    item.sortOrder = sortOrder.value();
    return Success(item);
}

Json StatisticsBreakdownItemConfig::toMap() const {
    Json map = {{"id", toJson(id)}, {"kind", toJson(statisticsBreakdownItemKindName(kind))}};
    // An unset key is left out rather than written as null, while a blank label is written as it
    // is.
    if (sourceValueKey) map["sourceValueKey"] = toJson(*sourceValueKey);
    map["label"] = toJson(label);
    map["enabled"] = enabled;
    map["sortOrder"] = sortOrder;
    putStatisticsColor(map, "colorValue", colorValue);
    return map;
}

QString StatisticsBreakdownItemConfig::selection() const {
    // Neither kind name contains a colon, so the first colon ends the kind even when the key has
    // colons of its own.
    return statisticsBreakdownItemKindName(kind) + QLatin1Char(':') + sourceValueKey.value_or(QString());
}

QString statisticsBreakdownItemIdForPosition(int position) {
    return QStringLiteral("statistics-breakdown-") + QString::number(position);
}

QList<StatisticsBreakdownItemConfig> normalizeStatisticsBreakdownItems(
    const QList<StatisticsBreakdownItemConfig>& items) {
    QList<StatisticsBreakdownItemConfig> kept;
    QSet<QString> taken;
    for (int position = 0; position < items.size(); ++position) {
        StatisticsBreakdownItemConfig item = items[position];
        item.id = trimUnicode(item.id);
        // The position counts in the given list, before duplicates are dropped or rows sorted, so
        // it matches the one fromMap was given.
        if (item.id.isEmpty()) item.id = statisticsBreakdownItemIdForPosition(position);
        if (taken.contains(item.id)) continue;
        taken.insert(item.id);
        kept.append(item);
    }
    // Sorting must follow the duplicate check, since the earlier item in list order wins, not the
    // one with the lower sort order. Rows a, b and c with orders 5, 2 and 5 become b, a, c,
    // numbered 0, 1, 2.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
    for (int position = 0; position < kept.size(); ++position) kept[position].sortOrder = position;
    return kept;
}

}  // namespace sk
