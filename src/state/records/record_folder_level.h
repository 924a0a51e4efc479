#pragma once

#include "application/settings/page_view_settings.h"
#include "state/providers/kit/async_value.h"
#include "state/records/record_folder_notifier.h"
#include "state/records/saved_record_folders.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace sk {

// What the records browser shows below its root: the saved and imported levels, a transit table,
// one of its topic pages and a template folder. The pure rules here decide what a level lists,
// how it is searched and sorted, what "Select All" selects, what deleting the selection deletes
// and where a folder leads; the level's view only shows them.

// How a level is framed: where its search and sort are kept, its selection scope, and whether it
// lists folders (by key) or records (by id).
struct RecordFolderLevel {
    PageViewContext context = PageViewContext::recordsHome;
    QString selectionScope;
    bool listsFolders = false;

    bool operator==(const RecordFolderLevel&) const = default;
};
// The level of a folder state; the root's is that of its recent records.
RecordFolderLevel recordFolderLevel(const RecordFolderState& state);

// The streams a level reads, each as it stands.
struct RecordFolderInputs {
    const AsyncValue<SavedRecordList>& manualRecords;
    const AsyncValue<SavedRecordList>& importedRecords;
    const AsyncValue<std::vector<FormTemplate>>& formTemplates;
    const AsyncValue<std::vector<TransitTable>>& transitTables;  // archived ones too
};

// Everything a level holds, before any search: worked out once per change of the streams.
struct RecordFolderListing {
    enum class Status { loading, error, ready };
    Status status = Status::loading;
    std::vector<SavedRecordFolderEntry> folders;  // folder levels, in list order
    SavedRecordList records;                      // record levels, in list order
    std::vector<QString> searchTexts;             // beside `records`: what each is found by
    QStringList selectableIds;                    // every folder key or record id of the level
};
// The saved level waits for the templates and the records (the tables count as none while they
// load or fail); the others wait for their records only.
RecordFolderListing listRecordFolder(const RecordFolderState& state, const RecordFolderInputs& inputs);

// What a level shows for a search text and a sort.
struct RecordFolderContent {
    enum class Shown { loading, error, list, noMatch, empty };
    Shown shown = Shown::loading;
    std::vector<SavedRecordFolderEntry> folders;
    SavedRecordList records;
};
// Folders are found by their title, records by their template title, class name and the names
// and codes of their students (ignoring case). Folders sort by title (code unit by code unit) or
// their newest record; imported records by template title, those of a template folder by class
// name (no class first); both by save time for the date orders. Equals keep their list order.
RecordFolderContent showRecordFolder(const RecordFolderState& state, const RecordFolderListing& listing,
                                     const QString& search, PageSortOption sort);

// The lower-cased texts a record is found by, one per line.
QString recordSearchText(const SavedRecord& record);

// The ids of the records that deleting the selected ids (folder keys or record ids) of the level
// deletes, in list order.
QStringList recordIdsToDelete(const RecordFolderState& state, const SavedRecordList& manualRecords,
                              const QStringList& selectedIds);

// Opens a folder of the level: a table folder of the saved level its table, any other of it its
// template folder (without transit context), a topic page folder its page, a template folder of a
// topic page that template within the page.
void openRecordFolderEntry(RecordFolderNotifier& folder, const RecordFolderState& level,
                           const SavedRecordFolderEntry& entry);

}  // namespace sk
