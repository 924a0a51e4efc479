/*
 * Builds the path bar steps for one record by choosing between an imported path and a saved path.
 * The saved path starts with the two fixed steps, gains the table and topic page steps when the
 * record's source reference names a transit table, and ends with the template folder and the file.
 * Each folder step carries the full state needed to open it, so no step depends on the one before
 * it.
 */
#include "state/records/saved_record_detail_path.h"

#include "domain/entities/transit/transit_source_reference.h"
#include "domain/text/record_package_text.h"
#include "state/records/saved_record_folders.h"

namespace sk {
namespace {

// A missing key reads as an empty string, so missing, empty and blank values all become none.
std::optional<QString> presentTrimmed(const QHash<QString, QString>& metadata, const QString& key) {
    const QString value = metadata.value(key).trimmed();
    if (value.isEmpty()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<RecordPathSegment> savedRecordDetailPathSegments(const SavedRecord& record,
                                                             const std::vector<TransitTable>& tables) {
    using Name = RecordPathSegment::Name;
    // The file step has no folder state, which is what makes it lead nowhere.
    const RecordPathSegment file{Name::title, recordPackageDisplayName(record.savedAt), std::nullopt};
    const RecordPathSegment records{Name::records, {}, RecordFolderState{}};
    // Tested before the source reference is read, so an imported record gets these three steps
    // whatever its reference or template says.
    if (record.source == RecordSource::import_)
        return {records, {Name::importedRecords, {}, RecordFolderState{.location = RecordLocation::importedRecords}},
                file};

    const QString title = record.templateSnapshot.title;
    const QString templateKey = templateFolderKeyOf(record);
    std::vector<RecordPathSegment> segments{
        records, {Name::savedRecords, {}, RecordFolderState{.location = RecordLocation::savedRecords}}};
    // Kept aside rather than pushed, because the transit branch still adds its table and page to
    // it and pushes its own steps first.
    RecordFolderState templateFolder{
        .location = RecordLocation::templateSubfolder, .templateRefId = templateKey, .templateTitle = title};
    if (const std::optional<QString> tableId = transitTableIdOf(record)) {
        const QHash<QString, QString> metadata =
            transitSourceReferenceMetadata(record.sourceReference.value_or(QString()));
        const std::optional<QString> pageId = presentTrimmed(metadata, QStringLiteral("topicPageId"));
        const std::optional<QString> pageTitle = presentTrimmed(metadata, QStringLiteral("topicPageTitle"));
        const QString tableTitle = transitTableFolderTitle(*tableId, tables);
        segments.push_back({Name::title, tableTitle,
                            RecordFolderState{.location = RecordLocation::transitTableSubfolder,
                                              .transitTableId = *tableId,
                                              .transitTableTitle = tableTitle}});
        if (pageId && pageTitle)
            segments.push_back({Name::title, *pageTitle,
                                RecordFolderState{.location = RecordLocation::transitTopicPageSubfolder,
                                                  .transitTableId = *tableId,
                                                  .transitTableTitle = tableTitle,
                                                  .transitTopicPageId = pageId,
                                                  .transitTopicPageTitle = pageTitle}});
        templateFolder.transitTableId = *tableId;
        templateFolder.transitTableTitle = tableTitle;
        // Copied even when the page step was left out: with an id "p1" and no title, the bar shows
        // no page, yet the template folder still carries "p1".
        templateFolder.transitTopicPageId = pageId;
        templateFolder.transitTopicPageTitle = pageTitle;
    }
    segments.push_back({Name::title, title, templateFolder});
    segments.push_back(file);
    return segments;
}

}  // namespace sk
