#pragma once

#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/schema/option_shape_error.h"
#include "domain/schema/statistics/statistics_kinds.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// One row of a statistics field's breakdown table. The kind and the counted key never change
// on a copy.
struct StatisticsBreakdownItemConfig {
    // Unique within the configuration and never blank once normalised; charts key their colour
    // overrides by it, so it must not change between two reads of the same options.
    QString id;
    StatisticsBreakdownItemKind kind = StatisticsBreakdownItemKind::sourceValue;
    std::optional<QString> sourceValueKey;  // the source value a sourceValue row counts
    QString label;                          // blank: the source value's own label
    bool enabled = true;
    std::optional<std::uint32_t> colorValue;  // ARGB32
    std::int64_t sortOrder = 0;               // the row's position once normalised

    // Reads the row at `position` of the stored list. A blank id becomes the id of that
    // position (statisticsBreakdownItemIdForPosition), the one the normaliser gives, so the
    // same options always give the same ids. An unknown kind reads as sourceValue; "enabled" is
    // off only for the boolean false. Fails for an empty map (no row) and when "sortOrder" is
    // present and not a number.
    static Result<StatisticsBreakdownItemConfig, OptionShapeError> fromMap(const Json& map, int position);
    // {"id", "kind", "sourceValueKey" when set, "label", "enabled", "sortOrder", "colorValue"
    //  when set}.
    Json toMap() const;

    // The kind's name, ":" and the counted key (empty when none): "notFilled:", "sourceValue:A".
    // No two rows of a valid configuration share one.
    QString selection() const;
};

// "statistics-breakdown-" and the position.
QString statisticsBreakdownItemIdForPosition(int position);

// Ids trimmed, a blank id replaced by the id of the item's position in the given list, items
// whose id an earlier item has dropped, the rest ordered by sort order (ties keep their list
// order) and renumbered 0..n-1.
QList<StatisticsBreakdownItemConfig> normalizeStatisticsBreakdownItems(
    const QList<StatisticsBreakdownItemConfig>& items);

}  // namespace sk
