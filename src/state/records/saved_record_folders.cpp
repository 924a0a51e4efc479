/*
 * Sorts records into folder rows at three levels and finds the ids of the records that chosen
 * folder keys cover. The key functions turn a record into its template, table or topic page key;
 * the builders pass these keys to a FolderCollector, which creates or updates the row, and then
 * set the titles themselves. Selection and deletion go through the same key functions, so a change
 * to how a key is made must happen there, or a row's key would no longer find its records.
 */
#include "state/records/saved_record_folders.h"

#include "domain/entities/transit/transit_source_reference.h"

#include <QHash>

namespace sk {
namespace {

// Template keys and table keys share one level, and the prefixes keep a template title or a table
// id from being taken for a plain template id.
const QString kTitleKeyPrefix = QStringLiteral("title:");
const QString kTransitParentKeyPrefix = QStringLiteral("transit-parent:");

// Folders in the order their keys first appear, each taking its records in turn.
class FolderCollector {
public:
    // Counts the record into its folder, creating the folder first if the key is new. The
    // reference returned is good only until the next call, since adding an entry can move the
    // vector's storage; callers set the title and ids on it at once.
    SavedRecordFolderEntry& add(const QString& key, const SavedRecord& record) {
        auto found = indexOf_.constFind(key);
        if (found == indexOf_.constEnd()) {
            // The size before the push is the index the new entry will get. Positions are stored
            // rather than pointers because they survive the vector's growth.
            found = indexOf_.insert(key, entries_.size());
            SavedRecordFolderEntry entry;
            entry.key = key;
            // Starts from the first record's time, so the comparison below has a real value to
            // beat; the count starts at 0 and is raised for this record too.
            entry.latestSavedAt = record.savedAt;
            entries_.push_back(std::move(entry));
        }
        SavedRecordFolderEntry& entry = entries_[*found];
        ++entry.recordCount;
        // Keeps the maximum, so the time is right even when the records do not come newest first.
        if (record.savedAt > entry.latestSavedAt) entry.latestSavedAt = record.savedAt;
        return entry;
    }
    // Moves the rows out but leaves the index filled, so this must be the last call on a
    // collector.
    std::vector<SavedRecordFolderEntry> take() { return std::move(entries_); }

private:
    QHash<QString, std::size_t> indexOf_;
    std::vector<SavedRecordFolderEntry> entries_;
};

// A record without a reference is read as having an empty one, and a missing key gives an empty
// string, so callers need to test only for empty.
QString trimmedTopicPageValue(const SavedRecord& record, const QString& key) {
    return transitSourceReferenceMetadata(record.sourceReference.value_or(QString())).value(key).trimmed();
}

}  // namespace

QString templateFolderKeyOf(const SavedRecord& record) {
    // An absent id and an empty id are treated alike. Records without an id share a folder when
    // their titles match exactly: two titled "Quiz" both get "title:Quiz".
    if (record.templateRefId && !record.templateRefId->isEmpty()) return *record.templateRefId;
    return kTitleKeyPrefix + record.templateSnapshot.title;
}

QString transitParentFolderKey(const QString& transitTableId) { return kTransitParentKeyPrefix + transitTableId; }

std::optional<QString> transitTableIdOf(const SavedRecord& record) {
    if (!record.sourceReference) return std::nullopt;
    return transitTableIdFromSourceReference(*record.sourceReference);
}

QString transitTopicPageKeyOf(const SavedRecord& record) {
    const QString id = trimmedTopicPageValue(record, QStringLiteral("topicPageId"));
    return id.isEmpty() ? kLegacyTopicPageKey : id;
}

QString transitTableFolderTitle(const QString& transitTableId, const std::vector<TransitTable>& tables) {
    for (const TransitTable& table : tables) {
        // The first table with the id ends the search, even when it has no name and the fallback
        // title is used.
        if (table.id == transitTableId) return transitTableListName(table).value_or(kTransitTableFolderFallbackTitle);
    }
    return kTransitTableFolderFallbackTitle;
}

std::vector<SavedRecordFolderEntry> buildSavedRecordFolderEntries(const SavedRecordList& records,
                                                                  const std::vector<FormTemplate>& templates,
                                                                  const std::vector<TransitTable>& tables) {
    QHash<QString, QString> templateTitles;
    for (const FormTemplate& form : templates) {
        // The first template of a repeated id keeps its title; a plain insert would replace it
        // with a later one.
        if (!templateTitles.contains(form.id)) templateTitles.insert(form.id, form.title);
    }
    FolderCollector folders;
    for (const SharedSavedRecord& shared : records) {
        const SavedRecord& record = *shared;
        if (const std::optional<QString> tableId = transitTableIdOf(record)) {
            SavedRecordFolderEntry& entry = folders.add(transitParentFolderKey(*tableId), record);
            // A new row has no table id yet, so the search for the table's title runs once per
            // folder and not once per record.
            if (!entry.transitTableId) {
                entry.transitTableId = *tableId;
                entry.title = transitTableFolderTitle(*tableId, tables);
            }
            // A transit record is counted in its table's folder only, never also in a template
            // folder at this level.
            continue;
        }
        SavedRecordFolderEntry& entry = folders.add(templateFolderKeyOf(record), record);
        const auto live = record.templateRefId ? templateTitles.constFind(*record.templateRefId) : templateTitles.constEnd();
        // Set again for each record. With no live template, records titled "B" and then "A" leave
        // the folder titled "A".
        entry.title = live != templateTitles.constEnd() ? *live : record.templateSnapshot.title;
    }
    return folders.take();
}

std::vector<SavedRecordFolderEntry> buildTransitSubfolderEntries(const SavedRecordList& records,
                                                                 const QString& transitTableId) {
    FolderCollector folders;
    for (const SharedSavedRecord& shared : records) {
        const SavedRecord& record = *shared;
        // An absent table id never equals a given one, so records without a transit table drop out
        // here too.
        if (transitTableIdOf(record) != transitTableId) continue;
        const QString key = transitTopicPageKeyOf(record);
        SavedRecordFolderEntry& entry = folders.add(key, record);
        const QString title = trimmedTopicPageValue(record, QStringLiteral("topicPageTitle"));
        // Each record overwrites the title, so a last record without a page title leaves "Unknown
        // Topic Tab" even if an earlier one was named.
        entry.title = title.isEmpty() ? kUnknownTopicTabTitle : title;
        entry.transitTableId = transitTableId;
        entry.transitTopicPageId = key;
    }
    return folders.take();
}

std::vector<SavedRecordFolderEntry> buildTransitTopicPageSubfolderEntries(const SavedRecordList& records,
                                                                          const QString& transitTableId,
                                                                          const QString& topicPageKey) {
    FolderCollector folders;
    for (const SharedSavedRecord& shared : records) {
        const SavedRecord& record = *shared;
        // The page is compared by key and not by raw id, so passing kLegacyTopicPageKey finds the
        // records that have no page id.
        if (transitTableIdOf(record) != transitTableId || transitTopicPageKeyOf(record) != topicPageKey) continue;
        SavedRecordFolderEntry& entry = folders.add(templateFolderKeyOf(record), record);
        entry.title = record.templateSnapshot.title;
        entry.transitTableId = transitTableId;
        entry.transitTopicPageId = topicPageKey;
    }
    return folders.take();
}

bool belongsToTemplateFolder(const SavedRecord& record, const QString& templateKey,
                             const std::optional<QString>& transitTableId, const std::optional<QString>& topicPageKey) {
    if (templateFolderKeyOf(record) != templateKey) return false;
    // An absent table or page means no restriction, not that the record must lack one.
    if (transitTableId && transitTableIdOf(record) != *transitTableId) return false;
    if (topicPageKey && transitTopicPageKeyOf(record) != *topicPageKey) return false;
    return true;
}

QStringList recordIdsInSavedFolders(const SavedRecordList& records, const QSet<QString>& keys) {
    QStringList ids;
    for (const SharedSavedRecord& record : records) {
        const std::optional<QString> tableId = transitTableIdOf(*record);
        // Both tests sit in one condition, so a record whose table folder and template folder are
        // both selected is still listed once.
        if ((tableId && keys.contains(transitParentFolderKey(*tableId))) || keys.contains(templateFolderKeyOf(*record)))
            ids.append(record->id);
    }
    return ids;
}

QStringList recordIdsInTopicPageFolders(const SavedRecordList& records, const QString& transitTableId,
                                        const QSet<QString>& topicPageKeys) {
    QStringList ids;
    for (const SharedSavedRecord& record : records) {
        if (transitTableIdOf(*record) == transitTableId && topicPageKeys.contains(transitTopicPageKeyOf(*record)))
            ids.append(record->id);
    }
    return ids;
}

QStringList recordIdsInTopicPageTemplateFolders(const SavedRecordList& records, const QString& transitTableId,
                                                const QString& topicPageKey, const QSet<QString>& templateKeys) {
    QStringList ids;
    for (const SharedSavedRecord& record : records) {
        // The set decides whether the template is selected. The call then gets the record's own
        // key, which matches itself, so what it really checks is the table and the page.
        if (templateKeys.contains(templateFolderKeyOf(*record)) &&
            belongsToTemplateFolder(*record, templateFolderKeyOf(*record), transitTableId, topicPageKey))
            ids.append(record->id);
    }
    return ids;
}

}  // namespace sk
