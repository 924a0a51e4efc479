#pragma once

#include "domain/common/json.h"

#include <QMap>
#include <QString>

#include <algorithm>
#include <cmath>

namespace sk {

// What the custom header and footer editors decide alike.

// The count a block slider shows, taken to the nearest whole number and held to 1..3.
inline int roundedBlockCount(double count) {
    return std::isfinite(count) ? static_cast<int>(std::lround(std::clamp(count, 1.0, 3.0))) : 1;
}

// The values typed into an editor's preview that survive a change of the settings from `before`
// to `after` (runtime field id -> its type): those whose id still has the same type. So a value
// outlives label and option edits, and goes with its field's type, its id or its visibility.
template <class FieldType>
QMap<QString, Json> reconcilePreviewValues(const QMap<QString, Json>& values, const QMap<QString, FieldType>& before,
                                           const QMap<QString, FieldType>& after) {
    QMap<QString, Json> kept;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto now = after.constFind(it.key());
        const auto then = before.constFind(it.key());
        if (now != after.cend() && then != before.cend() && *now == *then) kept.insert(it.key(), it.value());
    }
    return kept;
}

}  // namespace sk
