#pragma once

#include "core/time/timestamp.h"
#include "features/records/record_browser_list_model.h"
#include "state/records/saved_record_folders.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace sk {

// The rows of the records browser's lists, in the installed language.

// One card of folder rows: the folder icon in the secondary colour, the title and the count.
std::vector<RecordBrowserRow> folderRows(const std::vector<SavedRecordFolderEntry>& folders);

// The package names of record files, formatted once per record and kept while its save time and
// the language stay: a list rebuilt after a change formats only the records that are new to it.
class RecordFileNames {
public:
    const QString& nameOf(const SavedRecord& record, const QString& locale);

private:
    QString locale_;
    QHash<QString, std::pair<Timestamp, QString>> names_;
};

// The records as package files under the heading of their save day (in `locale`), a card per day,
// 16 apart; a file without a known size looks its size up when it is shown.
std::vector<RecordBrowserRow> recordFileRows(const SavedRecordList& records, const QString& locale,
                                             RecordFileNames& names);

// The root: "Saved Records" and "Imported Records" on one card with their counts, then the
// "Recent Saved Records" heading and, when given, the recent records as tiles labelled with their
// age at `now`, each on a card of its own.
struct RootRowsInput {
    std::int64_t manualCount = 0;
    std::int64_t importedCount = 0;
    const SavedRecordList* recent = nullptr;
    QList<TransitTable> transitTables;
    Timestamp now;
};
std::vector<RecordBrowserRow> rootRows(const RootRowsInput& input);

// The ids of the root's two folders.
inline const QString kSavedRecordsFolderRowId = QStringLiteral("saved-records");
inline const QString kImportedRecordsFolderRowId = QStringLiteral("imported-records");

}  // namespace sk
