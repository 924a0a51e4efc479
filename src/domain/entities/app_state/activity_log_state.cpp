/*
 * Adds entries to the activity log and normalises it, working on copies.
 */
#include "domain/entities/app_state/activity_log_state.h"

#include "domain/entities/app_state/newest_first.h"

namespace sk {

ActivityLogState ActivityLogState::recordEntry(const ActivityLogEntry& entry) const {
    ActivityLogState next = *this;
    // In front, so that among equal timestamps the new entry comes first; in a full log, one older
    // than all others is dropped at once.
    next.entries.insert(next.entries.begin(), entry);
    return next.normalized();
}

ActivityLogState ActivityLogState::normalized() const {
    ActivityLogState next = *this;
    keepNewestFirst(next.entries, kMaxEntries);
    return next;
}

}  // namespace sk
