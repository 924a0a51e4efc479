/*
 * Derives the home page's short lists in two stages. The first filters, ranks and cuts the stored
 * records, classes, groups and forms; the second turns the results into rows of one common shape,
 * each with the route it opens. The row functions don't rank anything, so their input must already
 * be in the order to show.
 */
#include "state/home/home_lists.h"

#include <QHash>

#include <algorithm>

namespace sk {
namespace {

// With limit 2 and items created at 5, 7 (deleted), 3 and 6, the result is 6, 5. Equal creation
// times fall back to the smaller id.
template <class T>
std::vector<T> liveNewestCreatedFirst(const std::vector<T>& items, std::size_t limit) {
    // Ranked by pointer and only the first `limit` places: a save derives the page again over the
    // same classes and groups, and the page shows only the newest few.
    std::vector<const T*> live;
    live.reserve(items.size());
    for (const T& item : items)
        if (!item.deletedAt) live.push_back(&item);
    // Clamped to the live items, since partial_sort needs a middle that lies within the range.
    const auto end = live.begin() + std::ptrdiff_t(std::min(limit, live.size()));
    // Equal times and ids keep the order given, as a stable sort would.
    std::partial_sort(live.begin(), end, live.end(), [](const T* a, const T* b) {
        if (a->createdAt != b->createdAt) return a->createdAt > b->createdAt;
        if (a->id != b->id) return a->id < b->id;
        // The pointers lead into one vector, so a lower address means an earlier place in `items`.
        return a < b;
    });
    std::vector<T> kept;
    kept.reserve(std::size_t(end - live.begin()));
    for (auto item = live.begin(); item != end; ++item) kept.push_back(**item);
    return kept;
}

}  // namespace

// An item that holds no form template is taken to hold a table form, which is dereferenced without
// a check.
bool isActiveForm(const CombinedFormItem& item) {
    if (const FormTemplate* form = item.formTemplate()) return !form->deletedAt && !form->archived;
    const TransitTable& table = item.tableForm()->table;
    return !table.deletedAt && !table.archived;
}

// With no records to go by, the form's own update time stands in as its last use, which lets a
// freshly edited form rank among the used ones.
RecentFormUsage unusedFormUsage(const CombinedFormItem& form) {
    return {form.id(),
            form.displayTitle(),
            form.updatedAt(),
            0,
            form.openRoute(),
            form.tableForm() != nullptr,
            form.displayCode().value_or(form.displayTitle()),
            form.displayColor()};
}

// Doesn't sort: it keeps the order given, so `records` must come newest first for the limit to
// keep the newest. The walk stops once the limit is reached.
SavedRecordList sortedRecords(const SavedRecordList& records, std::size_t limit) {
    SavedRecordList kept;
    kept.reserve(std::min(limit, records.size()));
    for (auto record = records.begin(); record != records.end() && kept.size() < limit; ++record)
        if (!(*record)->deletedAt) kept.push_back(*record);
    return kept;
}

std::vector<ClassGroup> sortedClasses(const std::vector<ClassGroup>& classes, std::size_t limit) {
    return liveNewestCreatedFirst(classes, limit);
}

std::vector<Group> sortedGroups(const std::vector<Group>& groups, std::size_t limit) { return liveNewestCreatedFirst(groups, limit); }

std::vector<CombinedFormItem> activeForms(const std::vector<CombinedFormItem>& forms) {
    std::vector<CombinedFormItem> kept;
    for (const CombinedFormItem& form : forms)
        if (isActiveForm(form)) kept.push_back(form);
    return kept;
}

// Tallies records per form, adds the forms without records, then ranks them together by last use
// and cuts the list to kHomeRecentLimit.
std::vector<RecentFormUsage> buildRecentFormUsage(const SavedRecordList& records,
                                                  const std::vector<CombinedFormItem>& forms) {
    // Each active form by id with its entry, once it has one: one lookup per record.
    struct Slot {
        const CombinedFormItem* form = nullptr;
        // An index rather than a pointer, because `usage` may reallocate as it grows.
        std::size_t entry = 0;
        bool used = false;
    };
    QHash<QString, Slot> byForm;
    byForm.reserve(qsizetype(forms.size()));
    for (const CombinedFormItem& form : forms) byForm.insert(form.id(), Slot{&form});
    std::vector<RecentFormUsage> usage;
    for (const SharedSavedRecord& record : records) {
        if (!record->templateRefId || record->templateRefId->isEmpty()) continue;
        const auto slot = byForm.find(*record->templateRefId);
        // Records whose form isn't in `forms` are left out of the tally.
        if (slot == byForm.end()) continue;
        if (!slot->used) {
            slot->used = true;
            slot->entry = usage.size();
            usage.push_back(unusedFormUsage(*slot->form));
            // Replaces the update time set by unusedFormUsage. A form edited at 9 with saves at 3
            // and 5 gets 5; without this line the max below would leave it at 9.
            usage.back().lastUsed = record->savedAt;
        }
        RecentFormUsage& used = usage[slot->entry];
        ++used.recordCount;
        used.lastUsed = std::max(used.lastUsed, record->savedAt);
    }
    for (const CombinedFormItem& form : forms)
        if (!byForm.value(form.id()).used) usage.push_back(unusedFormUsage(form));
    // Stable, so on equal times used forms stay ahead of unused ones, used forms keep the order of
    // their first record and unused ones their order in `forms`.
    std::stable_sort(usage.begin(), usage.end(),
                     [](const RecentFormUsage& a, const RecentFormUsage& b) { return a.lastUsed > b.lastUsed; });
    if (usage.size() > kHomeRecentLimit) usage.resize(kHomeRecentLimit);
    return usage;
}

std::vector<HomeItemRow> recentFormRows(const std::vector<RecentFormUsage>& usage) {
    std::vector<HomeItemRow> rows;
    for (const RecentFormUsage& used : usage)
        rows.push_back({used.isTableForm ? HomeItemKind::tableForm : HomeItemKind::form, used.formId, used.title,
                        used.lastUsed, used.recordCount, std::nullopt, std::nullopt, used.openRoute});
    return rows;
}

std::vector<HomeItemRow> recentRecordRows(const SavedRecordList& sorted, std::size_t limit) {
    std::vector<HomeItemRow> rows;
    // Bounded by both sizes, so a list shorter than the limit gives fewer rows.
    for (std::size_t i = 0; i < std::min(limit, sorted.size()); ++i) {
        const SavedRecord& record = *sorted[i];
        std::optional<QString> className;
        // An empty name is treated like a missing snapshot, so the row carries no class name
        // instead of a blank one.
        if (record.classSnapshot && !record.classSnapshot->name.isEmpty()) className = record.classSnapshot->name;
        rows.push_back({HomeItemKind::record, record.id, record.templateSnapshot.title, record.savedAt, 0,
                        std::move(className), std::nullopt, QStringLiteral("/records/") + record.id});
    }
    return rows;
}

std::vector<HomeItemRow> recentClassRows(const std::vector<ClassGroup>& sorted) {
    std::vector<HomeItemRow> rows;
    for (std::size_t i = 0; i < std::min(kHomeRecentLimit, sorted.size()); ++i) {
        const ClassGroup& group = sorted[i];
        // A missing or empty code falls back to the class name, so the avatar is given the name to
        // work with.
        const QString code = group.code && !group.code->isEmpty() ? *group.code : group.name;
        rows.push_back({HomeItemKind::classGroup, group.id, group.name, group.createdAt, 0, std::nullopt,
                        HomeCodeAvatar{code, group.color, group.id}, QStringLiteral("/classes/") + group.id});
    }
    return rows;
}

// Takes the first entries as they stand, so pass the output of sortedGroups to show the newest.
std::vector<HomeItemRow> recentGroupRows(const std::vector<Group>& sorted) {
    std::vector<HomeItemRow> rows;
    for (std::size_t i = 0; i < std::min(kHomeRecentLimit, sorted.size()); ++i)
        rows.push_back({HomeItemKind::group, sorted[i].id, sorted[i].name, sorted[i].createdAt, 0, std::nullopt,
                        std::nullopt, QStringLiteral("/groups/") + sorted[i].id});
    return rows;
}

}  // namespace sk
