/*
 * Builds the row values that the list model shows from folders, saved records and counts. Folders
 * of one list share card 0, the records of a day share a card below their heading, and each recent
 * record has its own; headings stay outside the cards. Text is settled here except for file sizes
 * not known yet, which are flagged so that the model looks them up.
 */
#include "features/records/record_browser_rows.h"

#include "domain/text/record_package_text.h"
#include "features/records/records_texts.h"
#include "state/records/recent_saved_records.h"
#include "state/records/save_date_groups.h"

namespace sk {

// No subtitle is set, so the delegate gives these rows its lower height of 56.
std::vector<RecordBrowserRow> folderRows(const std::vector<SavedRecordFolderEntry>& folders) {
    std::vector<RecordBrowserRow> rows;
    rows.reserve(folders.size());
    for (const SavedRecordFolderEntry& folder : folders) {
        RecordBrowserRow row;
        row.id = folder.key;
        row.selectable = true;
        row.title = folder.title;
        row.badge = RecordsTexts::recordCount(folder.recordCount);
        row.card = 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Caches names by record id. A changed save time replaces the one entry, and a changed locale
// empties the whole cache. The reference points into the cache, so copy the name before the next
// call, which may clear or replace it.
const QString& RecordFileNames::nameOf(const SavedRecord& record, const QString& locale) {
    if (locale != locale_) {
        names_.clear();
        locale_ = locale;
    }
    auto found = names_.find(record.id);
    if (found == names_.end() || found->first != record.savedAt)
        found = names_.insert(record.id, {record.savedAt, recordPackageDisplayName(record.savedAt)});
    return found->second;
}

std::vector<RecordBrowserRow> recordFileRows(const SavedRecordList& records, const QString& locale,
                                             RecordFileNames& names) {
    std::vector<RecordBrowserRow> rows;
    // Makes room for about one heading per 8 records: 80 records reserve 80 + 10 + 1 = 91 rows.
    // With more days than that, the vector simply grows.
    rows.reserve(records.size() + records.size() / 8 + 1);
    int card = 0;
    for (const SaveDateGroup& group : groupBySaveDate(records, locale)) {
        RecordBrowserRow heading;
        heading.kind = RecordRowKind::dateHeading;
        heading.title = group.label;
        // `card` is still 0 for the first day, which therefore gets no gap above it.
        heading.spaced = card > 0;
        rows.push_back(std::move(heading));
        for (const SharedSavedRecord& record : group.records) {
            RecordBrowserRow row;
            row.kind = RecordRowKind::recordFile;
            row.id = record->id;
            row.selectable = true;
            row.title = names.nameOf(*record, locale);
            if (record->vasoRecFileSizeBytes) row.subtitle = recordPackageSizeText(*record->vasoRecFileSizeBytes);
            // Set exactly when the subtitle was left empty above; a stored size is never looked up
            // again.
            row.awaitsSize = !record->vasoRecFileSizeBytes;
            row.card = card;
            rows.push_back(std::move(row));
        }
        ++card;
    }
    return rows;
}

std::vector<RecordBrowserRow> rootRows(const RootRowsInput& input) {
    std::vector<RecordBrowserRow> rows;
    RecordBrowserRow saved;
    saved.id = kSavedRecordsFolderRowId;
    saved.title = RecordsTexts::tr("Saved Records");
    saved.subtitle = RecordsTexts::tr("Records saved from form entries");
    saved.badge = RecordsTexts::recordCount(input.manualCount);
    saved.tone = RecordFolderTone::primary;
    saved.card = 0;
    // The copy carries over card 0 and the folder kind. Neither folder is selectable, so a tap
    // opens them even during a selection.
    RecordBrowserRow imported = saved;
    imported.id = kImportedRecordsFolderRowId;
    imported.title = RecordsTexts::tr("Imported Records");
    imported.subtitle = RecordsTexts::tr("Records imported from .krcd archives");
    imported.badge = RecordsTexts::recordCount(input.importedCount);
    imported.tone = RecordFolderTone::tertiary;
    RecordBrowserRow heading;
    heading.kind = RecordRowKind::sectionHeading;
    heading.title = RecordsTexts::tr("Recent Saved Records");
    rows = {std::move(saved), std::move(imported), std::move(heading)};
    // Without a list of recent records the heading is still there, as the last row.
    if (!input.recent) return rows;
    // Card 0 belongs to the two folders.
    int card = 1;
    for (const SharedSavedRecord& record : *input.recent) {
        SavedRecordTileOptions options;
        options.showStatusBadge = true;
        options.pillText = RecordsTexts::age(recentSavedRecordAge(record->savedAt, input.now));
        RecordBrowserRow row;
        row.kind = RecordRowKind::savedRecord;
        row.id = record->id;
        row.selectable = true;
        row.tile = buildSavedRecordTile(*record, input.transitTables, options, RecordTileDisplayMode::byDate);
        row.title = row.tile.title;
        row.card = card++;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace sk
