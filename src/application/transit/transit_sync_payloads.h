#pragma once

#include "domain/common/json.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QString>

#include <optional>

namespace sk {

// The outbox kinds of a table and of its sheet; both are queued under the table id.
inline const QString kTransitTableEntityKind = QStringLiteral("transit_table");
inline const QString kTransitSheetEntityKind = QStringLiteral("transit_sheet");

// What online sync sends of a table, keys in this order: "id", "classGroupId", "templateName",
// "tableCode", "subjectName", "topicName", "description", "codeColorValue", "topicPages" ({"id",
// "title", "order"} each), "exportTeacherName", "exportSubjectName", "exportClassName", "isPinned",
// "archived", "formDetailsExpanded", "subtopics" ({"id", "label", "order", "tarikDate", "pageId"}
// each), "tableType", "tableLanguage", "subtopicStarChoiceSettings" and "tpStarChoiceSettings"
// (normalised: an empty map sends the defaults of the table's language), "createdAt",
// "updatedAt", "schemaVersion", "deletedAt". An absent value is written as null; times are UTC
// ISO-8601 texts. The header overrides stay on the device. The receiving devices read the same
// keys, so they never change.
Json transitTableSyncPayload(const TransitTable& table);

// transitTableSyncPayload with a memory of the last table: every sheet write queues its table
// again with a new `updatedAt` alone, whose payload is then the last one with that time rather
// than built whole again. Main thread only.
class TransitTableSyncPayloads {
public:
    // Equal to transitTableSyncPayload(table), keys in the same order; valid until the next call.
    const Json& payloadOf(const TransitTable& table);

private:
    std::optional<TransitTable> table_;
    Json payload_;
};

// What online sync sends of a sheet: "id" (the sheet's own), "tableId", "rows" (student id -> the
// row object the sheet store keeps: "subtopicValues", "tpValue", "tpValuesByPageId",
// "columnNotes", "rowUpdatedAt"), "subtopicSharedFormValues", "updatedAt", "schemaVersion".
Json transitSheetSyncPayload(const TransitSheet& sheet);

}  // namespace sk
