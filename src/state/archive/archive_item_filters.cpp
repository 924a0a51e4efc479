/*
 * Narrows and orders the lists of archived items. The filters for classes, groups, templates and
 * records hand searchAndSort three small callables (title, date, searchable texts); it drops the
 * items without a hit and sorts the rest through archiveSortsBefore. Archived form items take
 * another path: the combined form list's own functions order them first and search them second. No
 * state is kept between calls.
 */
#include "state/archive/archive_item_filters.h"

#include "domain/common/unicode_text.h"
#include "state/lists/list_search.h"

#include <algorithm>

namespace sk {
namespace {

// An absent field adds nothing, rather than an empty string that the search would have to look in.
void addPresent(QStringList& texts, const std::optional<QString>& text) {
    if (text) texts.push_back(*text);
}

// `texts` gives what the search looks in of an item.
template <class Items, class Title, class Date, class Texts>
std::vector<typename Items::value_type> searchAndSort(const Items& items, const QString& search, PageSortOption sort,
                                                      Title title, Date date, Texts texts) {
    using Item = typename Items::value_type;
    std::vector<Item> kept;
    // Trimmed before the emptiness test, so a search of blanks alone keeps everything and " math "
    // looks for "math".
    const QString query = trimUnicode(search);
    if (query.isEmpty()) {
        kept.assign(items.begin(), items.end());
    } else {
        // Built once from the query and used for every item, not made again per text.
        const ListSearch searching(query);
        std::copy_if(items.cbegin(), items.cend(), std::back_inserter(kept), [&](const Item& item) {
            // Held in a variable because cbegin and cend must come from the same list; calling
            // texts(item) for each would mix iterators of two temporaries.
            const QStringList searched = texts(item);
            return std::any_of(searched.cbegin(), searched.cend(),
                               [&](const QString& text) { return searching.finds(text); });
        });
    }
    // Stable, as ties compare false in both directions: under nameDesc, two items named "Art"
    // around one named "Bio" give "Bio", then both "Art" in their incoming order.
    std::stable_sort(kept.begin(), kept.end(), [&](const Item& a, const Item& b) {
        return archiveSortsBefore(sort, title(a), date(a), title(b), date(b));
    });
    return kept;
}

}  // namespace

QStringList archiveSearchTexts(const ClassGroup& item) {
    QStringList texts{item.name};
    addPresent(texts, item.code);
    addPresent(texts, item.notes);
    return texts;
}

QStringList archiveSearchTexts(const Group& item) {
    QStringList texts{item.name};
    addPresent(texts, item.description);
    // Entry values are searched too, so a group can be found by an entry alone, even when its name
    // does not match.
    for (const GroupItem& entry : item.items) texts.push_back(entry.value);
    return texts;
}

QStringList archiveSearchTexts(const FormTemplate& item) {
    QStringList texts{item.title};
    addPresent(texts, item.description);
    return texts;
}

QStringList archiveSearchTexts(const SavedRecord& item) {
    QStringList texts{item.templateSnapshot.title};
    // A record may have no class snapshot; the check must come before the dereference.
    if (item.classSnapshot) texts.push_back(item.classSnapshot->name);
    for (const StudentSnapshot& student : item.students) texts.push_back(student.displayName);
    return texts;
}

// The descending options swap the operands instead of negating the ascending result. A negated
// "less than" would be true for equal items, which breaks the strict ordering std::stable_sort
// requires.
bool archiveSortsBefore(PageSortOption sort, const QString& titleA, const Timestamp& dateA, const QString& titleB,
                        const Timestamp& dateB) {
    switch (sort) {
        case PageSortOption::nameAsc: return titleA < titleB;
        case PageSortOption::nameDesc: return titleB < titleA;
        case PageSortOption::dateDesc: return dateB < dateA;
        case PageSortOption::dateAsc: return dateA < dateB;
    }
    // Reached only with a value outside the four options; with false for every pair the stable
    // sort leaves the order as it came.
    return false;
}

std::vector<ClassGroup> filterArchiveClasses(const std::vector<ClassGroup>& classes, const QString& search,
                                             PageSortOption sort) {
    // The title callable names its return type as a reference; without it the lambda would return
    // a QString by value for every comparison.
    return searchAndSort(
        classes, search, sort, [](const ClassGroup& item) -> const QString& { return item.name; },
        [](const ClassGroup& item) { return item.updatedAt; },
        [](const ClassGroup& item) { return archiveSearchTexts(item); });
}

std::vector<Group> filterArchiveGroups(const std::vector<Group>& groups, const QString& search, PageSortOption sort) {
    return searchAndSort(
        groups, search, sort, [](const Group& item) -> const QString& { return item.name; },
        [](const Group& item) { return item.updatedAt; }, [](const Group& item) { return archiveSearchTexts(item); });
}

std::vector<FormTemplate> filterArchiveTemplates(const std::vector<FormTemplate>& templates, const QString& search,
                                                 PageSortOption sort) {
    return searchAndSort(
        templates, search, sort, [](const FormTemplate& item) -> const QString& { return item.title; },
        [](const FormTemplate& item) { return item.updatedAt; },
        [](const FormTemplate& item) { return archiveSearchTexts(item); });
}

// The elements are pointer-like handles, dereferenced here without a check, so each must be
// non-null. The result holds copies of the handles, and dates compare by `savedAt`.
SavedRecordList filterArchiveRecords(const SavedRecordList& records, const QString& search, PageSortOption sort) {
    return searchAndSort(
        records, search, sort,
        [](const SharedSavedRecord& item) -> const QString& { return item->templateSnapshot.title; },
        [](const SharedSavedRecord& item) { return item->savedAt; },
        [](const SharedSavedRecord& item) { return archiveSearchTexts(*item); });
}

std::vector<CombinedFormItem> filterArchivedFormItems(const std::vector<CombinedFormItem>& items,
                                                      const QString& search, PageSortOption sort) {
    return filterCombinedFormItems(orderCombinedFormItems(items, {}, sort), search);
}

}  // namespace sk
