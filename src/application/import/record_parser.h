#pragma once

#include "application/import/import_error.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// One record read from a package: its id, the record, and whether a record of that id is stored
// here already (false when read; the import service sets it).
struct ParsedRecord {
    QString recordId;
    SavedRecord record;
    bool existsLocally = false;

    bool operator==(const ParsedRecord&) const = default;
};

// What reading a package's "records" gave: the records that read, in order, and one
// RecordValidationError for each that did not (under its "id", or "unknown").
struct ParsedRecords {
    QList<ParsedRecord> records;
    ImportErrors errors;
};

// Reads the saved-record JSON that record packages carry and online sync sends (see
// savedRecordSyncPayload) back into saved records. Strict about what a record cannot do without
// ("id", "savedAt", "status", "template" with "title" and "fields", "students", "values", each
// field's "id", "label" and "type", each student's "id" and "displayName", the class's "name")
// and about the type of every value present; lenient elsewhere: missing optional keys and nulls
// take defaults, an unknown status reads as draft and an unknown or missing source as import, an
// optional time that does not parse as none, and the older top-level "minValue", "maxValue" and
// "listOptions" of a field join its options under what "config" says. The parsed record has no
// package size; the template's code, colour and image-pick flags are what the package leaves out
// (none, none, false). Pure: any thread (each keeps the template snapshots it read lately, so
// the records of one form share theirs).
class RecordParser {
public:
    // Every element must be a JSON object (the file validator refuses packages where one is
    // not). With an override, every record's source reference is it, whatever the record says.
    // A record is only taken when it can be written back as the payload it came in.
    static ParsedRecords parseRecords(const Json& records, const std::optional<QString>& sourceReferenceOverride);
    // One element of "records", read as parseRecords reads each.
    [[nodiscard]] static Result<ParsedRecord, RecordValidationError> parseListedRecord(
        const Json& element, const std::optional<QString>& sourceReferenceOverride);
    // One record, or the text of the first thing wrong with it.
    [[nodiscard]] static Result<SavedRecord, QString> parseRecord(const Json& record);
};

}  // namespace sk
