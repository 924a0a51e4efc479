#pragma once

#include "domain/common/json.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QString>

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

// What online sync sends of a sheet: "id" (the sheet's own), "tableId", "rows" (student id -> the
// row object the sheet store keeps: "subtopicValues", "tpValue", "tpValuesByPageId",
// "columnNotes", "rowUpdatedAt"), "subtopicSharedFormValues", "updatedAt", "schemaVersion".
Json transitSheetSyncPayload(const TransitSheet& sheet);

}  // namespace sk
