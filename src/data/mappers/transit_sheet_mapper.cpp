#include "data/mappers/transit_sheet_mapper.h"

#include "data/mappers/json_text.h"
#include "data/mappers/strict_json_readers.h"

namespace sk {

namespace {

constexpr const char* kRowPart = "transit sheet row";

TransitStudentRow rowFromJson(const Json& json, const Timestamp& sheetUpdatedAt) {
    TransitStudentRow row;
    row.subtopicValues = strictTextMap(strictMember(json, "subtopicValues", kRowPart), kRowPart);
    row.tpValue = strictOptionalText(json, "tpValue", kRowPart).value_or(QString());
    row.tpValuesByPageId = strictTextMap(strictMember(json, "tpValuesByPageId", kRowPart), kRowPart);
    row.columnNotes = strictTextMap(strictMember(json, "columnNotes", kRowPart), kRowPart);
    const auto time = strictOptionalText(json, "rowUpdatedAt", kRowPart);
    row.rowUpdatedAt = (time ? Timestamp::parseIso8601(*time) : std::nullopt).value_or(sheetUpdatedAt);
    return row;
}

}  // namespace

std::shared_ptr<TransitSheetModel> TransitSheetEntityMapper::toModel(const TransitSheet& sheet) {
    auto model = std::make_shared<TransitSheetModel>();
    model->id = sheet.id;
    model->tableId = sheet.tableId;
    Json rows = Json::object();
    for (auto it = sheet.rows.cbegin(); it != sheet.rows.cend(); ++it)
        rows[it.key().toStdString()] = transitStudentRowToJson(it.value());
    model->rowsJson = encodeJsonText(rows);
    model->sheetUpdatedAt = sheet.sheetUpdatedAt;
    model->schemaVersion = sheet.schemaVersion;
    model->subtopicSharedFormValuesJson = encodeJsonText(
        sheet.subtopicSharedFormValues.is_object() ? sheet.subtopicSharedFormValues : Json::object());
    return model;
}

TransitSheet TransitSheetModelMapper::toEntity(const TransitSheetModel& model) {
    TransitSheet sheet;
    sheet.id = model.id;
    sheet.tableId = model.tableId;
    sheet.sheetUpdatedAt = model.sheetUpdatedAt;
    sheet.schemaVersion = model.schemaVersion;
    const Json rows = parseStoredJson(model.rowsJson, "transit sheet rows");
    if (!rows.is_object()) throw StoredJsonError("The stored transit sheet rows are not a JSON object.");
    for (auto it = rows.begin(); it != rows.end(); ++it)
        sheet.rows.insert(QString::fromStdString(it.key()), rowFromJson(it.value(), model.sheetUpdatedAt));
    Json shared = parseStoredJson(model.subtopicSharedFormValuesJson, "shared form values");
    sheet.subtopicSharedFormValues = shared.is_object() ? std::move(shared) : Json::object();
    return sheet;
}

}  // namespace sk
