#include "domain/entities/app_state/activity_log_state.h"

#include <algorithm>

namespace sk {

ActivityLogState ActivityLogState::recordEntry(const ActivityLogEntry& entry) const {
    ActivityLogState next = *this;
    next.entries.insert(next.entries.begin(), entry);
    return next.normalized();
}

ActivityLogState ActivityLogState::normalized() const {
    ActivityLogState next = *this;
    std::stable_sort(
        next.entries.begin(), next.entries.end(),
        [](const ActivityLogEntry& a, const ActivityLogEntry& b) { return a.timestamp > b.timestamp; });
    if (next.entries.size() > kMaxEntries) next.entries.resize(kMaxEntries);
    return next;
}

}  // namespace sk
