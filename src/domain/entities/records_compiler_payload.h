#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/ordered_map.h"
#include "domain/common/ordered_map_json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace sk {

// One saved record compiled into a class selector's grid.
struct ClassSelectorCompiledRecordSnapshot {
    QString sourceRecordId;
    QString recordTypeLabel;
    std::optional<QString> customLabel;
    std::optional<Timestamp> connectedDate;  // UTC, from the source's connected date field
    Timestamp savedAt;                       // UTC; the epoch when unknown
    OrderedMap<QString> valuesByStudentId;   // display texts
    OrderedMap<bool> touchedByStudentId;

    // Lenient: texts are taken untrimmed, times that do not parse give the epoch (savedAt) or
    // none, a touched flag holds only for the boolean true.
    static ClassSelectorCompiledRecordSnapshot fromMap(const Json& map);
    // Times as ISO-8601 UTC; "connectedDate" only when set, "customLabel" trimmed and only
    // when not blank.
    Json toMap() const;
};

// What a filled form keeps for a records-compiler class selector: the compiled records and the
// filter chosen while filling. Stored as the field's common value.
struct ClassSelectorRecordsCompilerPayload {
    QList<ClassSelectorCompiledRecordSnapshot> records;
    std::optional<QString> dateHeader;
    std::optional<QString> customLabelHeader;
    std::optional<QString> filterFieldId;
    std::optional<QString> filterFieldLabel;
    std::optional<QString> filterHeader;
    std::optional<QString> filterValue;

    // Texts are kept untrimmed; "records" items that are not maps are skipped.
    static ClassSelectorRecordsCompilerPayload fromMap(const Json& map);
    // The six texts trimmed and only when not blank, then "records" (always, maybe empty).
    Json toMap() const;

    // The records' ids as stored, leaving out blank ones.
    QStringList sourceRecordIds() const;
    // Whether the payload is worth keeping: a record, or a filter field or value that is not
    // blank.
    bool hasPersistedState() const;
};

// Writes a payload's JSON as `toMap` writes it, for a compiler that finds each student's cells of
// every record together and need not keep them first: a record's fields first, then its cells in
// any order of records, each record's in its students' order.
class ClassSelectorRecordsCompilerPayloadWriter {
public:
    // The payload's texts as `toMap` writes them; its records are not read.
    explicit ClassSelectorRecordsCompilerPayloadWriter(const ClassSelectorRecordsCompilerPayload& texts);

    // A record's fields without its cells (its maps are not read), room made for `cellCount`
    // cells; its index.
    qsizetype addRecord(const ClassSelectorCompiledRecordSnapshot& record, qsizetype cellCount);
    // A student's cell of the record, last in its map; a student has one cell of each kind.
    void addValue(qsizetype record, const std::string& studentId, const Json& value);
    void addTouched(qsizetype record, const std::string& studentId, bool touched);

    Json finish() &&;

private:
    struct Cells {
        Json::object_t::Container* values;
        Json::object_t::Container* touched;
    };
    Json map_ = Json::object();
    Json records_ = Json::array();
    std::vector<Cells> cells_;
    RepeatedTimeJson times_;
};

}  // namespace sk
