#include "data/models/transit_sheet_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<TransitSheetModel> TransitSheetModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<TransitSheetModel>();
    model->id = fields.text(0);
    model->tableId = fields.text(1);
    model->rowsJson = fields.optionalText(2).value_or(model->rowsJson);
    model->sheetUpdatedAt = fields.dateTime(3);
    model->schemaVersion = fields.integer(4, 1);
    model->subtopicSharedFormValuesJson =
        fields.optionalText(5).value_or(model->subtopicSharedFormValuesJson);
    return model;
}

void TransitSheetModelAdapter::write(borv::BinaryWriter& writer, const TransitSheetModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .text(model.tableId)
        .text(model.rowsJson)
        .dateTime(model.sheetUpdatedAt)
        .integer(model.schemaVersion)
        .text(model.subtopicSharedFormValuesJson);
}

}  // namespace sk
