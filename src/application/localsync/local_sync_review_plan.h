#pragma once

#include "application/archive/archive_import_preview.h"
#include "application/archive/archive_package_types.h"
#include "application/localsync/local_sync_conflicts.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

namespace sk {

// What a received full backup brings and where it meets this device's data, kept by the Sync
// screen while the teacher decides: the checked backup (which the import reads again), the items
// per section (all five present), the items on both sides in review order, notes to show, and
// where and from whom the backup came.
struct LocalSyncReviewPlan {
    ArchiveImportPreview preview;
    std::map<LocalSyncSection, std::int64_t> incomingCounts;
    std::vector<LocalSyncConflictItem> conflicts;
    QStringList warnings;
    QString sourceAddress;  // host, ":" and port
    QString sourceLabel;    // the sender's device label

    // The sum of the counts.
    std::int64_t totalIncomingCount() const;
    // The same plan with the conflict of that key taking `choice`; an unknown key changes nothing.
    LocalSyncReviewPlan updateConflictChoice(const QString& key, LocalSyncConflictChoice choice) const;
    // The import's per-item decisions: the profile comes in and every local item may be
    // replaced, except those whose conflict keeps the local copy.
    ArchiveImportConflictOverrides toConflictOverrides() const;

    bool operator==(const LocalSyncReviewPlan&) const = default;
};

}  // namespace sk
