/*
 * Turns a transit sheet into its stored record and back. On the way out the student rows are
 * gathered into one JSON object keyed by student id, and on the way in that object is split again.
 * Each row is read strictly, with the sheet's own update time handed down as its fallback.
 */
#include "data/mappers/transit_sheet_mapper.h"

#include "data/mappers/json_text.h"
#include "domain/common/json_reader.h"
#include "domain/entities/transit/transit_sheet_json.h"

namespace sk {

namespace {

TransitStudentRow rowFromJson(const Json& json, const Timestamp& sheetUpdatedAt) {
    const JsonReader stored = JsonReader::strict(json, QStringLiteral("transit sheet row"));
    TransitStudentRow row;
    row.subtopicValues = stored.textMap("subtopicValues");
    row.tpValue = stored.text("tpValue").value_or(QString());
    row.tpValuesByPageId = stored.textMap("tpValuesByPageId");
    row.columnNotes = stored.textMap("columnNotes");
    const auto time = stored.text("rowUpdatedAt");
    // An absent time and one that does not parse both end as nullopt here, so a single fallback
    // covers the two cases.
    row.rowUpdatedAt = (time ? Timestamp::parseIso8601(*time) : std::nullopt).value_or(sheetUpdatedAt);
    return row;
}

}  // namespace

std::shared_ptr<TransitSheetModel> TransitSheetEntityMapper::toModel(const TransitSheet& sheet) {
    auto model = std::make_shared<TransitSheetModel>();
    model->id = sheet.id;
    model->tableId = sheet.tableId;
    // Starts as an object so that a sheet without rows is stored as {}, which `toEntity` accepts;
    // a null would fail its object check.
    Json rows = Json::object();
    for (auto it = sheet.rows.cbegin(); it != sheet.rows.cend(); ++it)
        rows[it.key().toStdString()] = transitStudentRowToJson(it.value());
    model->rowsJson = encodeJsonText(rows);
    model->sheetUpdatedAt = sheet.sheetUpdatedAt;
    model->schemaVersion = sheet.schemaVersion;
    // `toEntity` makes the same substitution, so a non-object value becomes {} in both directions.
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
    const Json rows = decodeRequiredJsonText(model.rowsJson, "transit sheet rows");
    // Must come before the loop, since it.key() has a meaning only for an object.
    if (!rows.is_object()) throw storedJsonError("transit sheet rows", "are not a JSON object");
    for (auto it = rows.begin(); it != rows.end(); ++it)
        sheet.rows.insert(QString::fromStdString(it.key()), rowFromJson(it.value(), model.sheetUpdatedAt));
    Json shared = decodeRequiredJsonText(model.subtopicSharedFormValuesJson, "shared form values");
    sheet.subtopicSharedFormValues = shared.is_object() ? std::move(shared) : Json::object();
    return sheet;
}

}  // namespace sk
