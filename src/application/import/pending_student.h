#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// A student that exists only on a screen until the class or its student list is saved. Its
// default colour follows `classScopeId`, `displayName` and `rosterPosition` until a colour is
// chosen. A value; a copy with changed fields is how it is edited, and `id` never changes.
struct PendingStudent {
    QString id;  // microseconds since the epoch in decimal; from a list, followed by "_" and the index
    QString displayName;
    std::optional<QString> studentCode;
    std::optional<std::int64_t> color;  // ARGB32; none: the generated default colour
    std::optional<QString> classScopeId;
    std::int64_t rosterPosition = 0;
    bool isActive = true;

    bool operator==(const PendingStudent&) const = default;
};

}  // namespace sk
