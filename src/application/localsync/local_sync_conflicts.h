#pragma once

#include "core/time/timestamp.h"

#include <QString>

#include <array>
#include <optional>

namespace sk {

// The kinds of item a received full backup brings, in the order a review lists them.
enum class LocalSyncSection { profile, forms, classes, groups, records };

inline constexpr std::array<LocalSyncSection, 5> kLocalSyncSections{LocalSyncSection::profile, LocalSyncSection::forms,
                                                                     LocalSyncSection::classes, LocalSyncSection::groups,
                                                                     LocalSyncSection::records};

// "profile", "forms", "classes", "groups", "records".
QString localSyncSectionName(LocalSyncSection section);

enum class LocalSyncConflictChoice { keepLocal, useIncoming };

// One item of a received backup that this device has too, with what the review proposes and
// what will be done.
struct LocalSyncConflictItem {
    LocalSyncSection section = LocalSyncSection::forms;
    QString id;  // "profile" for the profile
    QString title;
    std::optional<Timestamp> incomingUpdatedAt;
    // None when the local copy could not be read: the card shows the time as unknown.
    std::optional<Timestamp> localUpdatedAt;
    LocalSyncConflictChoice suggestedChoice = LocalSyncConflictChoice::keepLocal;
    LocalSyncConflictChoice choice = LocalSyncConflictChoice::keepLocal;

    // The section's name, ":" and the id ("forms:f1"): unique within a review, so that a class
    // and a group of one id are told apart.
    QString key() const { return localSyncSectionName(section) + QLatin1Char(':') + id; }
    // The same item with another choice; the suggestion stays.
    LocalSyncConflictItem withChoice(LocalSyncConflictChoice nextChoice) const {
        LocalSyncConflictItem next = *this;
        next.choice = nextChoice;
        return next;
    }

    bool operator==(const LocalSyncConflictItem&) const = default;
};

}  // namespace sk
