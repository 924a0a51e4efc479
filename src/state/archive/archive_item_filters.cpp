#include "state/archive/archive_item_filters.h"

#include "domain/common/unicode_text.h"
#include "state/lists/list_search.h"

#include <algorithm>

namespace sk {
namespace {

template <class Item, class Title, class Date, class Finds>
std::vector<Item> searchAndSort(const std::vector<Item>& items, const QString& search, PageSortOption sort,
                                Title title, Date date, Finds finds) {
    std::vector<Item> kept;
    const QString query = trimUnicode(search);
    if (query.isEmpty()) {
        kept = items;
    } else {
        const ListSearch searching(query);
        std::copy_if(items.cbegin(), items.cend(), std::back_inserter(kept),
                     [&](const Item& item) { return finds(searching, item); });
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const Item& a, const Item& b) {
        switch (sort) {
            case PageSortOption::nameAsc: return title(a) < title(b);
            case PageSortOption::nameDesc: return title(b) < title(a);
            case PageSortOption::dateDesc: return date(b) < date(a);
            case PageSortOption::dateAsc: return date(a) < date(b);
        }
        return false;
    });
    return kept;
}

}  // namespace

std::vector<ClassGroup> filterArchiveClasses(const std::vector<ClassGroup>& classes, const QString& search,
                                             PageSortOption sort) {
    return searchAndSort(
        classes, search, sort, [](const ClassGroup& item) -> const QString& { return item.name; },
        [](const ClassGroup& item) { return item.updatedAt; },
        [](const ListSearch& searching, const ClassGroup& item) {
            return searching.finds(item.name) || searching.finds(item.code) || searching.finds(item.notes);
        });
}

std::vector<Group> filterArchiveGroups(const std::vector<Group>& groups, const QString& search, PageSortOption sort) {
    return searchAndSort(
        groups, search, sort, [](const Group& item) -> const QString& { return item.name; },
        [](const Group& item) { return item.updatedAt; },
        [](const ListSearch& searching, const Group& item) {
            return searching.finds(item.name) || searching.finds(item.description) ||
                   std::any_of(item.items.cbegin(), item.items.cend(),
                               [&](const GroupItem& entry) { return searching.finds(entry.value); });
        });
}

std::vector<FormTemplate> filterArchiveTemplates(const std::vector<FormTemplate>& templates, const QString& search,
                                                 PageSortOption sort) {
    return searchAndSort(
        templates, search, sort, [](const FormTemplate& item) -> const QString& { return item.title; },
        [](const FormTemplate& item) { return item.updatedAt; },
        [](const ListSearch& searching, const FormTemplate& item) {
            return searching.finds(item.title) || searching.finds(item.description);
        });
}

SavedRecordList filterArchiveRecords(const SavedRecordList& records, const QString& search, PageSortOption sort) {
    return searchAndSort(
        records, search, sort,
        [](const SharedSavedRecord& item) -> const QString& { return item->templateSnapshot.title; },
        [](const SharedSavedRecord& item) { return item->savedAt; },
        [](const ListSearch& searching, const SharedSavedRecord& item) {
            if (searching.finds(item->templateSnapshot.title)) return true;
            if (item->classSnapshot && searching.finds(item->classSnapshot->name)) return true;
            return std::any_of(item->students.cbegin(), item->students.cend(),
                               [&](const StudentSnapshot& student) { return searching.finds(student.displayName); });
        });
}

std::vector<CombinedFormItem> filterArchivedFormItems(const std::vector<CombinedFormItem>& items,
                                                      const QString& search, PageSortOption sort) {
    return filterCombinedFormItems(orderCombinedFormItems(items, {}, sort), search);
}

}  // namespace sk
