/*
 * Converts a transit sheet between its model and its stored record, looking fields up by index
 * when reading and writing all six in index order. The JSON texts pass through unparsed.
 */
#include "data/models/transit_sheet_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<TransitSheetModel> TransitSheetModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = TransitSheetModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<TransitSheetModel>();
    model->id = fields.text(Field::id);
    model->tableId = fields.text(Field::tableId);
    // The fallback is the new model's own initialiser, so this default is kept in the header
    // alone.
    model->rowsJson = fields.optionalText(Field::rowsJson).value_or(model->rowsJson);
    model->sheetUpdatedAt = fields.dateTime(Field::sheetUpdatedAt);
    // Here the fallback is a literal that must match the model's initialiser.
    model->schemaVersion = fields.integer(Field::schemaVersion, 1);
    model->subtopicSharedFormValuesJson = fields.optionalText(Field::subtopicSharedFormValuesJson)
                                              .value_or(model->subtopicSharedFormValuesJson);
    return model;
}

void TransitSheetModelAdapter::write(borv::BinaryWriter& writer, const TransitSheetModel& model) const {
    using Field = TransitSheetModel::Field;
    // The count must equal the fields written below.
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .text(Field::tableId, model.tableId)
        .text(Field::rowsJson, model.rowsJson)
        .dateTime(Field::sheetUpdatedAt, model.sheetUpdatedAt)
        .integer(Field::schemaVersion, model.schemaVersion)
        .text(Field::subtopicSharedFormValuesJson, model.subtopicSharedFormValuesJson)
        .finish();
}

}  // namespace sk
