#include "domain/entities/transit/transit_sheet_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"

namespace sk {

Json transitStudentRowToJson(const TransitStudentRow& row) {
    return Json{{"subtopicValues", textMapToJson(row.subtopicValues)},
                {"tpValue", toJson(row.tpValue)},
                {"tpValuesByPageId", textMapToJson(row.tpValuesByPageId)},
                {"columnNotes", textMapToJson(row.columnNotes)},
                {"rowUpdatedAt", timeToJson(row.rowUpdatedAt)}};
}

TransitStudentRow transitStudentRowFromJson(const Json& json) {
    const JsonReader in(json);
    TransitStudentRow row;
    row.subtopicValues = in.textMap("subtopicValues");
    row.tpValue = in.text("tpValue", QString());
    row.tpValuesByPageId = in.textMap("tpValuesByPageId");
    row.columnNotes = in.textMap("columnNotes");
    row.rowUpdatedAt = in.time("rowUpdatedAt").value_or(Timestamp());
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
    const JsonReader in(json);
    TransitSheet sheet;
    sheet.id = in.text("id", QString());
    sheet.tableId = in.text("tableId", QString());
    const Json rows = in.object("rows");
    for (const auto& [studentId, row] : rows.items()) {
        sheet.rows.insert(QString::fromStdString(studentId), transitStudentRowFromJson(row));
    }
    sheet.subtopicSharedFormValues = in.object("subtopicSharedFormValues");
    sheet.sheetUpdatedAt = in.time("updatedAt").value_or(Timestamp());
    sheet.schemaVersion = in.wholeNumber("schemaVersion", 3);
    return sheet;
}

}  // namespace sk
