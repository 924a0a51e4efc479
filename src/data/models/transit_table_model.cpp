#include "data/models/transit_table_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<TransitTableModel> TransitTableModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<TransitTableModel>();
    model->id = fields.text(0);
    model->classGroupId = fields.text(1);
    model->subjectName = fields.optionalText(2).value_or(QString());
    model->subtopicsJson = fields.optionalText(3).value_or(model->subtopicsJson);
    model->tableType = fields.optionalText(4).value_or(model->tableType);
    model->createdAt = fields.dateTime(5);
    model->updatedAt = fields.dateTime(6);
    model->schemaVersion = fields.integer(7, 1);
    model->deletedAt = fields.optionalDateTime(8);
    model->exportTeacherName = fields.optionalText(9);
    model->exportSubjectName = fields.optionalText(10);
    model->exportClassName = fields.optionalText(11);
    model->isPinned = fields.boolean(12, false);
    model->archived = fields.boolean(13, false);
    model->formDetailsExpanded = fields.boolean(14, true);
    model->topicName = fields.optionalText(15).value_or(QString());
    model->topicPagesJson = fields.optionalText(16).value_or(model->topicPagesJson);
    model->tableLanguage = fields.optionalText(17).value_or(model->tableLanguage);
    model->subtopicStarChoiceSettingsJson =
        fields.optionalText(18).value_or(model->subtopicStarChoiceSettingsJson);
    model->tpStarChoiceSettingsJson = fields.optionalText(19).value_or(model->tpStarChoiceSettingsJson);
    model->headerOverridesJson = fields.optionalText(20).value_or(model->headerOverridesJson);
    model->description = fields.optionalText(21);
    model->codeColorValue = fields.optionalInteger(22);
    model->templateName = fields.optionalText(23).value_or(QString());
    // Records from before the table code existed take the topic name.
    model->tableCode = fields.optionalText(24).value_or(model->topicName);
    return model;
}

void TransitTableModelAdapter::write(borv::BinaryWriter& writer, const TransitTableModel& model) const {
    // The written order is part of the format: the indexes added later follow the ones they belong with.
    RecordWriter record(writer, kFieldCount);
    record.at(0).text(model.id);
    record.at(1).text(model.classGroupId);
    record.at(23).text(model.templateName);
    record.at(24).text(model.tableCode);
    record.at(2).text(model.subjectName);
    record.at(15).text(model.topicName);
    record.at(16).text(model.topicPagesJson);
    record.at(21).text(model.description);
    record.at(22).integer(model.codeColorValue);
    record.at(3).text(model.subtopicsJson);
    record.at(4).text(model.tableType);
    record.at(17).text(model.tableLanguage);
    record.at(18).text(model.subtopicStarChoiceSettingsJson);
    record.at(19).text(model.tpStarChoiceSettingsJson);
    record.at(20).text(model.headerOverridesJson);
    record.at(5).dateTime(model.createdAt);
    record.at(6).dateTime(model.updatedAt);
    record.at(7).integer(model.schemaVersion);
    record.at(8).dateTime(model.deletedAt);
    record.at(9).text(model.exportTeacherName);
    record.at(10).text(model.exportSubjectName);
    record.at(11).text(model.exportClassName);
    record.at(12).boolean(model.isPinned);
    record.at(13).boolean(model.archived);
    record.at(14).boolean(model.formDetailsExpanded);
}

}  // namespace sk
