#pragma once

#include "domain/entities/form_template.h"
#include "state/home/home_lists.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// The teaching timeline: the latest things the teacher did.
inline constexpr std::size_t kHomeTimelineLimit = 7;

enum class HomeTimelineKind { recordSaved, formCreated, classCreated, groupCreated };

// One entry, in no language: a record's subtitle is `subject` (its template's title), " • " and
// its class (or "Saved Record" without a class name); the others' is `subject` alone.
struct HomeTimelineEntry {
    HomeTimelineKind kind = HomeTimelineKind::recordSaved;
    QString subject;
    std::optional<QString> className;
    Timestamp time;
    QString route;

    bool operator==(const HomeTimelineEntry&) const = default;
};

// The 7 newest of: the first 5 sorted records, the 3 newest live templates by creation time (a
// form made today shows however its title sorts), the first 3 sorted classes and groups.
std::vector<HomeTimelineEntry> buildTimelineEntries(const std::vector<ClassGroup>& sortedClasses,
                                                    const std::vector<Group>& sortedGroups,
                                                    const SavedRecordList& sortedRecords,
                                                    const std::vector<FormTemplate>& templates);

}  // namespace sk
