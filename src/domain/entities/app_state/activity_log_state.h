#pragma once

#include "core/time/timestamp.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// One change to a class or its students, as the history views list it.
struct ActivityLogEntry {
    QString id;
    Timestamp timestamp;
    QString title;
    QString subtitle;
    std::optional<QString> classGroupId;
    QStringList studentIds;  // never an empty text once read

    bool operator==(const ActivityLogEntry&) const = default;
};

// The history of changes to classes and students.
struct ActivityLogState {
    static constexpr int kMaxEntries = 5'000;

    int schemaVersion = 1;
    std::vector<ActivityLogEntry> entries;  // newest first once normalised

    static ActivityLogState empty() { return {}; }

    // The log with the entry put in front of the others, then normalised; the order follows
    // the timestamps, so an entry older than the rest ends up last.
    ActivityLogState recordEntry(const ActivityLogEntry& entry) const;

    // Entries newest first (equal times keep their order), the newest 5,000.
    ActivityLogState normalized() const;

    bool operator==(const ActivityLogState&) const = default;
};

}  // namespace sk
