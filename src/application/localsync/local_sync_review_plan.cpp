/*
 * Adds up what a received backup brings, records the user's choice for a conflict and turns the
 * choices into instructions for the import.
 */
#include "application/localsync/local_sync_review_plan.h"

namespace sk {

std::int64_t LocalSyncReviewPlan::totalIncomingCount() const {
    std::int64_t total = 0;
    for (const auto& [section, count] : incomingCounts) total += count;
    return total;
}

LocalSyncReviewPlan LocalSyncReviewPlan::updateConflictChoice(const QString& key, LocalSyncConflictChoice choice) const {
    // The change is made on a copy, so a caller must keep the returned plan for the choice to
    // count.
    LocalSyncReviewPlan next = *this;
    for (LocalSyncConflictItem& conflict : next.conflicts) {
        if (conflict.key() == key) conflict = conflict.withChoice(choice);
    }
    return next;
}

ArchiveImportConflictOverrides LocalSyncReviewPlan::toConflictOverrides() const {
    ArchiveImportConflictOverrides overrides;
    for (const LocalSyncConflictItem& conflict : conflicts) {
        // With form "f1" set to keepLocal and class "c2" to useIncoming, keepLocalFormIds gets
        // "f1" and "c2" leaves no entry.
        if (conflict.choice != LocalSyncConflictChoice::keepLocal) continue;
        switch (conflict.section) {
        case LocalSyncSection::profile: overrides.applyIncomingProfile = false; break;
        case LocalSyncSection::forms: overrides.keepLocalFormIds.insert(conflict.id); break;
        case LocalSyncSection::classes: overrides.keepLocalClassIds.insert(conflict.id); break;
        case LocalSyncSection::groups: overrides.keepLocalGroupIds.insert(conflict.id); break;
        case LocalSyncSection::records: overrides.keepLocalRecordIds.insert(conflict.id); break;
        }
    }
    return overrides;
}

}  // namespace sk
