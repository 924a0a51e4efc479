/*
 * Works out what one level of the records browser lists, shows, deletes and opens.
 * `listRecordFolder` turns the loaded data into folders or records with their selectable ids and
 * search texts; `showRecordFolder` then narrows and sorts that listing for the current search and
 * sort option, without touching the source data again. `recordIdsToDelete` and
 * `openRecordFolderEntry` take the ids and entries of such a listing back to records or to the
 * next level. All of them branch on the state's location, so a new location has to be handled in
 * each.
 */
#include "state/records/record_folder_level.h"

#include "state/lists/bulk_selection_notifier.h"

#include <algorithm>

namespace sk {
namespace {

// An absent value becomes an empty string, so absent and empty can no longer be told apart after
// this.
QString fieldOf(const std::optional<QString>& value) { return value.value_or(QString()); }

// Keeps the items `matches` accepts and sorts them stably with `before`.
template <class Items, class Matches, class Before>
std::vector<typename Items::value_type> narrowed(const Items& items, Matches matches, Before before) {
    std::vector<typename Items::value_type> kept;
    kept.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (matches(i)) kept.push_back(items[i]);
    }
    // Stable, so items that compare equal stay in the order of the listing.
    std::stable_sort(kept.begin(), kept.end(), before);
    return kept;
}

QString classNameOf(const SavedRecord& record) {
    return record.classSnapshot ? record.classSnapshot->name : QString();
}

}  // namespace

// The last value says whether the level lists folders; it has to agree with which list
// `listRecordFolder` fills for the location. The scope of a subfolder ends in its ids, so each
// folder has a selection of its own: table "t1" with topic page "p2" gives the topic prefix
// followed by "t1:p2".
RecordFolderLevel recordFolderLevel(const RecordFolderState& state) {
    switch (state.location) {
        case RecordLocation::root:
            return {PageViewContext::recordsHome, kRecordsRecentSavedSelectionScope, false};
        case RecordLocation::savedRecords:
            return {PageViewContext::recordsSaved, kRecordsSavedFoldersSelectionScope, true};
        case RecordLocation::importedRecords:
            return {PageViewContext::recordsImported, kRecordsImportedSelectionScope, false};
        case RecordLocation::transitTableSubfolder:
            return {PageViewContext::recordsHome, kRecordsTransitTableSelectionScopePrefix + fieldOf(state.transitTableId),
                    true};
        case RecordLocation::transitTopicPageSubfolder:
            return {PageViewContext::recordsHome,
                    kRecordsTransitTopicSelectionScopePrefix + fieldOf(state.transitTableId) + u':' +
                        fieldOf(state.transitTopicPageId),
                    true};
        case RecordLocation::templateSubfolder:
            return {PageViewContext::recordsHome, kRecordsTemplateSelectionScopePrefix + fieldOf(state.templateRefId),
                    false};
    }
    return {};
}

// Joins title, class and students in lower case. The line breaks stop a one-line search from
// matching across two fields. Title "Trip Form", class "4B" and student "Ann Lee" without a code
// give "trip form", "4b", "ann lee" and an empty last line.
QString recordSearchText(const SavedRecord& record) {
    QString text = record.templateSnapshot.title;
    text += u'\n';
    text += classNameOf(record);
    for (const StudentSnapshot& student : record.students) {
        text += u'\n';
        text += student.displayName;
        text += u'\n';
        text += student.studentCode.value_or(QString());
    }
    return text.toLower();
}

RecordFolderListing listRecordFolder(const RecordFolderState& state, const RecordFolderInputs& inputs) {
    RecordFolderListing listing;
    const bool saved = state.location == RecordLocation::savedRecords;
    // Only the imported level reads the imported records; all others, the root included, depend on
    // the manual ones.
    const AsyncValue<SavedRecordList>& records =
        state.location == RecordLocation::importedRecords ? inputs.importedRecords : inputs.manualRecords;
    // Loading is tested before errors, so an error shows only once nothing needed is still
    // loading. Form templates count only for the saved folders, which are built from them.
    if (records.isLoading() || (saved && inputs.formTemplates.isLoading())) return listing;
    if (records.hasError() || (saved && inputs.formTemplates.hasError())) {
        listing.status = RecordFolderListing::Status::error;
        return listing;
    }
    listing.status = RecordFolderListing::Status::ready;
    const QString tableId = fieldOf(state.transitTableId);
    switch (state.location) {
        case RecordLocation::root:
            break;
        case RecordLocation::savedRecords: {
            static const std::vector<TransitTable> kNoTables;
            // The transit tables are not waited for: while they have no data, or failed to load,
            // the folders are built with an empty list of them.
            const auto& tables = inputs.transitTables.hasData() ? inputs.transitTables.data() : kNoTables;
            listing.folders = buildSavedRecordFolderEntries(records.data(), inputs.formTemplates.data(), tables);
            break;
        }
        case RecordLocation::transitTableSubfolder:
            listing.folders = buildTransitSubfolderEntries(records.data(), tableId);
            break;
        case RecordLocation::transitTopicPageSubfolder:
            listing.folders =
                buildTransitTopicPageSubfolderEntries(records.data(), tableId, fieldOf(state.transitTopicPageId));
            break;
        case RecordLocation::importedRecords:
            listing.records = records.data();
            break;
        case RecordLocation::templateSubfolder: {
            const QString key = fieldOf(state.templateRefId);
            for (const SharedSavedRecord& record : records.data()) {
                // The table and topic page go in as optionals, unlike in the calls above, so a
                // template folder opened outside any transit table differs from one with an empty
                // id.
                if (belongsToTemplateFolder(*record, key, state.transitTableId, state.transitTopicPageId))
                    listing.records.push_back(record);
            }
            break;
        }
    }
    // Each location fills folders or records but not both, so the ids are all folder keys or all
    // record ids. `recordIdsToDelete` relies on this to read a selection.
    for (const SavedRecordFolderEntry& entry : listing.folders) listing.selectableIds.append(entry.key);
    listing.searchTexts.reserve(listing.records.size());
    for (const SharedSavedRecord& record : listing.records) {
        listing.selectableIds.append(record->id);
        // Added in step with the records: `showRecordFolder` looks up the text of record i at
        // index i.
        listing.searchTexts.push_back(recordSearchText(*record));
    }
    return listing;
}

RecordFolderContent showRecordFolder(const RecordFolderState& state, const RecordFolderListing& listing,
                                     const QString& search, PageSortOption sort) {
    RecordFolderContent content;
    if (listing.status == RecordFolderListing::Status::loading) return content;
    if (listing.status == RecordFolderListing::Status::error) {
        content.shown = RecordFolderContent::Shown::error;
        return content;
    }
    // Lowered once, to match texts that are lowered too. It is not trimmed, so a search of a
    // single space counts as a search.
    const QString query = search.toLower();
    if (recordFolderLevel(state).listsFolders) {
        content.folders = narrowed(
            listing.folders,
            [&](std::size_t i) { return query.isEmpty() || listing.folders[i].title.toLower().contains(query); },
            [sort](const SavedRecordFolderEntry& a, const SavedRecordFolderEntry& b) {
                switch (sort) {
                    // Titles compare by code unit and with case, unlike the search: "Zoo" comes
                    // before "apple".
                    case PageSortOption::nameAsc: return a.title < b.title;
                    // Swaps the operands instead of negating the test, which keeps the ordering
                    // strict and leaves equal titles in listing order.
                    case PageSortOption::nameDesc: return b.title < a.title;
                    case PageSortOption::dateDesc: return a.latestSavedAt > b.latestSavedAt;
                    case PageSortOption::dateAsc: return a.latestSavedAt < b.latestSavedAt;
                }
                return false;
            });
    } else {
        const bool byClass = state.location == RecordLocation::templateSubfolder;
        // Within a template folder, names are class names; elsewhere they are template titles. A
        // record without a class snapshot has an empty name and comes first in ascending order.
        const auto name = [byClass](const SharedSavedRecord& record) {
            return byClass ? classNameOf(*record) : record->templateSnapshot.title;
        };
        content.records = narrowed(
            listing.records, [&](std::size_t i) { return query.isEmpty() || listing.searchTexts[i].contains(query); },
            [sort, &name](const SharedSavedRecord& a, const SharedSavedRecord& b) {
                switch (sort) {
                    case PageSortOption::nameAsc: return name(a) < name(b);
                    case PageSortOption::nameDesc: return name(b) < name(a);
                    case PageSortOption::dateDesc: return a->savedAt > b->savedAt;
                    case PageSortOption::dateAsc: return a->savedAt < b->savedAt;
                }
                return false;
            });
    }
    const bool none = content.folders.empty() && content.records.empty();
    if (!none) content.shown = RecordFolderContent::Shown::list;
    else content.shown = query.isEmpty() ? RecordFolderContent::Shown::empty : RecordFolderContent::Shown::noMatch;
    return content;
}

// At the record levels the selected ids are record ids already and go back unchanged. At the
// folder levels they are folder keys, which are resolved to the ids of the manual records inside
// those folders.
QStringList recordIdsToDelete(const RecordFolderState& state, const SavedRecordList& manualRecords,
                              const QStringList& selectedIds) {
    const QSet<QString> keys(selectedIds.begin(), selectedIds.end());
    const QString tableId = fieldOf(state.transitTableId);
    switch (state.location) {
        case RecordLocation::root:
        case RecordLocation::importedRecords:
        case RecordLocation::templateSubfolder:
            return selectedIds;
        case RecordLocation::savedRecords:
            return recordIdsInSavedFolders(manualRecords, keys);
        case RecordLocation::transitTableSubfolder:
            return recordIdsInTopicPageFolders(manualRecords, tableId, keys);
        case RecordLocation::transitTopicPageSubfolder:
            return recordIdsInTopicPageTemplateFolders(manualRecords, tableId, fieldOf(state.transitTopicPageId), keys);
    }
    return {};
}

void openRecordFolderEntry(RecordFolderNotifier& folder, const RecordFolderState& level,
                           const SavedRecordFolderEntry& entry) {
    switch (level.location) {
        case RecordLocation::savedRecords:
            // An entry with a table id leads to that table's subfolder; without one its key is the
            // template's.
            if (entry.transitTableId) return folder.goToTransitTableSubfolder(*entry.transitTableId, entry.title);
            return folder.goToTemplateSubfolder(entry.key, entry.title);
        case RecordLocation::transitTableSubfolder:
            // The current table's id and title go along, since the next level needs both its
            // parent and itself. An entry without a topic page id is opened by its key.
            return folder.goToTransitTopicPageSubfolder(fieldOf(level.transitTableId), fieldOf(level.transitTableTitle),
                                                        entry.transitTopicPageId.value_or(entry.key), entry.title);
        case RecordLocation::transitTopicPageSubfolder:
            // Carries the table and topic page into the template folder, where `listRecordFolder`
            // uses their ids to choose the records.
            return folder.goToTemplateSubfolder(entry.key, entry.title,
                                                {level.transitTableId, level.transitTableTitle,
                                                 level.transitTopicPageId, level.transitTopicPageTitle});
        // These levels list no folders, so there is nothing to open.
        case RecordLocation::root:
        case RecordLocation::importedRecords:
        case RecordLocation::templateSubfolder:
            return;
    }
}

}  // namespace sk
