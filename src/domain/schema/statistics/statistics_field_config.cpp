/*
 * A statistics field's options are converted between JSON and a typed configuration here. Reading
 * goes through one helper per list: it skips entries that are not maps, reads the others through
 * the item type's own fromMap and normalises the result. Breakdown rows and charts can fail with a
 * shape error, which ends the read and is passed on unchanged; summary metrics cannot. Writing
 * does no normalising, so a configuration edited in memory should go through normalized() before
 * toMap().
 */
#include "domain/schema/statistics/statistics_field_config.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/schema/statistics/statistics_option_io.h"

namespace sk {
namespace {

template <typename Item>
Json itemsToJson(const QList<Item>& items) {
    return listToJson(items, [](const Item& item) { return item.toMap(); });
}

Result<QList<StatisticsBreakdownItemConfig>, OptionShapeError> readBreakdownItems(const Json& stored) {
    QList<StatisticsBreakdownItemConfig> items;
    // A missing list gives no rows, unlike charts and metrics, which have default sets.
    if (!stored.is_array()) return Success(items);
    for (const Json& entry : stored) {
        if (!entry.is_object()) continue;
        // The position is the number of rows read so far, not the index in the stored array,
        // because skipped entries take no place. In [5, {"label": "A"}] the row gets position 0,
        // the same index the normaliser sees, so both would give it the same id.
        auto item = StatisticsBreakdownItemConfig::fromMap(entry, static_cast<int>(items.size()));
        if (item.isFailure()) return Failure(item.error());
        items.append(item.value());
    }
    return Success(normalizeStatisticsBreakdownItems(items));
}

Result<QList<StatisticsVisualStyleConfig>, OptionShapeError> readVisualStyles(const Json& stored) {
    // Only a value that is no list takes the defaults here; an empty list goes on to the
    // normaliser.
    if (!stored.is_array()) return Success(defaultStatisticsVisualStyles());
    QList<StatisticsVisualStyleConfig> styles;
    for (const Json& entry : stored) {
        if (!entry.is_object()) continue;
        auto style = StatisticsVisualStyleConfig::fromMap(entry);
        if (style.isFailure()) return Failure(style.error());
        styles.append(style.value());
    }
    return Success(normalizeStatisticsVisualStyles(styles));
}

QList<StatisticsSummaryMetricConfig> readSummaryMetrics(const Json& stored) {
    if (!stored.is_array()) return defaultStatisticsSummaryMetrics();
    QList<StatisticsSummaryMetricConfig> metrics;
    for (const Json& entry : stored) {
        if (entry.is_object()) metrics.append(StatisticsSummaryMetricConfig::fromMap(entry));
    }
    return normalizeStatisticsSummaryMetrics(metrics);
}

}  // namespace

Result<StatisticsFieldConfig, OptionShapeError> StatisticsFieldConfig::fromMap(const Json& options) {
    StatisticsFieldConfig config;
    // The member initialisers already hold the default metrics, charts and version, so a fresh
    // object is the default configuration.
    if (!options.is_object() || options.empty()) return Success(config);
    const auto version = readStatisticsWholeNumber(options, "version", 1);
    if (version.isFailure()) return Failure(version.error());
    // Everything that can fail is read before the configuration is filled. With several faults the
    // first in this order is reported: version, breakdown rows, charts.
    auto items = readBreakdownItems(jsonMember(options, "breakdownItems"));
    if (items.isFailure()) return Failure(items.error());
    auto styles = readVisualStyles(jsonMember(options, "visualStyles"));
    if (styles.isFailure()) return Failure(styles.error());
    config.sourceFieldId = JsonReader(options).textForm("sourceFieldId");
    config.frozenSourceLabel = JsonReader(options).textForm("frozenSourceLabel");
    config.summaryTitleOverride = JsonReader(options).textForm("summaryTitleOverride");
    config.breakdownTitleOverride = JsonReader(options).textForm("breakdownTitleOverride");
    config.chartsTitleOverride = JsonReader(options).textForm("chartsTitleOverride");
    config.summaryMetrics = readSummaryMetrics(jsonMember(options, "summaryMetrics"));
    config.breakdownItems = std::move(items.value());
    config.visualStyles = std::move(styles.value());
    config.version = version.value();
    return Success(config);
}

Json StatisticsFieldConfig::toMap() const {
    Json map = {{"version", version}};
    // The source id and the frozen label are written whenever they are set, even when blank; the
    // title overrides below are dropped when blank.
    if (sourceFieldId) map["sourceFieldId"] = toJson(*sourceFieldId);
    if (frozenSourceLabel) map["frozenSourceLabel"] = toJson(*frozenSourceLabel);
    putStatisticsOverride(map, "summaryTitleOverride", summaryTitleOverride);
    putStatisticsOverride(map, "breakdownTitleOverride", breakdownTitleOverride);
    putStatisticsOverride(map, "chartsTitleOverride", chartsTitleOverride);
    map["summaryMetrics"] = itemsToJson(summaryMetrics);
    map["breakdownItems"] = itemsToJson(breakdownItems);
    map["visualStyles"] = itemsToJson(visualStyles);
    return map;
}

StatisticsFieldConfig StatisticsFieldConfig::normalized() const {
    // The copy carries over the source, titles and version untouched; the object itself stays as
    // it was.
    StatisticsFieldConfig config = *this;
    config.summaryMetrics = normalizeStatisticsSummaryMetrics(summaryMetrics);
    config.breakdownItems = normalizeStatisticsBreakdownItems(breakdownItems);
    config.visualStyles = normalizeStatisticsVisualStyles(visualStyles);
    return config;
}

Result<StatisticsFieldConfig, OptionShapeError> extractStatisticsFieldConfig(const Json& options) {
    return StatisticsFieldConfig::fromMap(options);
}

}  // namespace sk
