/*
 * Merges the latest records, templates, classes and groups into one list, newest first. Records,
 * classes and groups must come in sorted, since only their first places are read, while templates
 * may come in any order and are ranked here. Each kind adds its few candidates, and the joint sort
 * and cut at the end decide which of them stay.
 */
#include "state/home/home_timeline.h"

#include "domain/text/title_format.h"

#include <algorithm>

namespace sk {
namespace {

// At most 5 + 3 + 3 + 3 = 14 entries compete for the 7 places.
constexpr std::size_t kTimelineRecords = 5;
constexpr std::size_t kTimelineOthers = 3;

}  // namespace

std::vector<HomeTimelineEntry> buildTimelineEntries(const std::vector<ClassGroup>& sortedClasses,
                                                    const std::vector<Group>& sortedGroups,
                                                    const SavedRecordList& sortedRecords,
                                                    const std::vector<FormTemplate>& templates) {
    std::vector<HomeTimelineEntry> entries;
    for (const HomeItemRow& record : recentRecordRows(sortedRecords, kTimelineRecords))
        entries.push_back({HomeTimelineKind::recordSaved, record.title, record.className, record.time, record.route});
    std::vector<const FormTemplate*> newest;
    newest.reserve(templates.size());
    for (const FormTemplate& form : templates)
        if (!form.deletedAt) newest.push_back(&form);
    // Only the first places are ranked; equal times keep the library's order, as a stable sort would.
    const auto ranked = newest.begin() + std::ptrdiff_t(std::min(kTimelineOthers, newest.size()));
    // std::partial_sort does not keep equal elements in order, so the comparison falls back on the
    // addresses: all point into the one vector `templates`, where a lower address means an earlier
    // place.
    std::partial_sort(newest.begin(), ranked, newest.end(), [](const FormTemplate* a, const FormTemplate* b) {
        if (a->createdAt != b->createdAt) return a->createdAt > b->createdAt;
        return a < b;
    });
    // Only these first places are in order after the partial sort; what lies behind them is
    // unordered.
    for (std::size_t i = 0; i < std::min(kTimelineOthers, newest.size()); ++i)
        entries.push_back({HomeTimelineKind::formCreated, formatGroupTitleWithVersion(newest[i]->title, newest[i]->version),
                           std::nullopt, newest[i]->createdAt, QStringLiteral("/forms/templates/") + newest[i]->id});
    for (std::size_t i = 0; i < std::min(kTimelineOthers, sortedClasses.size()); ++i)
        entries.push_back({HomeTimelineKind::classCreated, sortedClasses[i].name, std::nullopt,
                           sortedClasses[i].createdAt, QStringLiteral("/classes/") + sortedClasses[i].id});
    for (std::size_t i = 0; i < std::min(kTimelineOthers, sortedGroups.size()); ++i)
        entries.push_back({HomeTimelineKind::groupCreated, sortedGroups[i].name, std::nullopt,
                           sortedGroups[i].createdAt, QStringLiteral("/groups/") + sortedGroups[i].id});
    // Entries with equal times keep the order they were added in: record, form, class, group.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HomeTimelineEntry& a, const HomeTimelineEntry& b) { return a.time > b.time; });
    // The check matters because resize would pad a shorter list with default entries; 14 entries
    // are cut to 7, while 4 stay 4.
    if (entries.size() > kHomeTimelineLimit) entries.resize(kHomeTimelineLimit);
    return entries;
}

}  // namespace sk
