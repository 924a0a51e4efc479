#include "domain/entities/transit/transit_sheet_json.h"

#include "domain/common/json_fields.h"

namespace sk {

Json transitStudentRowToJson(const TransitStudentRow& row) {
    return Json{{"subtopicValues", textMapToJson(row.subtopicValues)},
                {"tpValue", toJson(row.tpValue)},
                {"tpValuesByPageId", textMapToJson(row.tpValuesByPageId)},
                {"columnNotes", textMapToJson(row.columnNotes)},
                {"rowUpdatedAt", timeToJson(row.rowUpdatedAt)}};
}

TransitStudentRow transitStudentRowFromJson(const Json& json) {
    TransitStudentRow row;
    row.subtopicValues = readTextMap(json, "subtopicValues");
    row.tpValue = readText(json, "tpValue");
    row.tpValuesByPageId = readTextMap(json, "tpValuesByPageId");
    row.columnNotes = readTextMap(json, "columnNotes");
    row.rowUpdatedAt = readTime(json, "rowUpdatedAt").value_or(Timestamp());
    return row;
}

Json transitSheetToJson(const TransitSheet& sheet) {
    Json rows = Json::object();
    for (auto it = sheet.rows.cbegin(); it != sheet.rows.cend(); ++it) {
        rows[it.key().toStdString()] = transitStudentRowToJson(it.value());
    }
    return Json{{"id", toJson(sheet.id)},
                {"tableId", toJson(sheet.tableId)},
                {"rows", std::move(rows)},
                {"subtopicSharedFormValues", sheet.subtopicSharedFormValues},
                {"updatedAt", timeToJson(sheet.sheetUpdatedAt)},
                {"schemaVersion", sheet.schemaVersion}};
}

TransitSheet transitSheetFromJson(const Json& json) {
    TransitSheet sheet;
    sheet.id = readText(json, "id");
    sheet.tableId = readText(json, "tableId");
    const Json rows = readObject(json, "rows");
    for (const auto& [studentId, row] : rows.items()) {
        sheet.rows.insert(QString::fromStdString(studentId), transitStudentRowFromJson(row));
    }
    sheet.subtopicSharedFormValues = readObject(json, "subtopicSharedFormValues");
    sheet.sheetUpdatedAt = readTime(json, "updatedAt").value_or(Timestamp());
    sheet.schemaVersion = readInteger(json, "schemaVersion", 3);
    return sheet;
}

}  // namespace sk
