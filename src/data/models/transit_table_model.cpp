/*
 * Converts a transit table's definition between its model and its stored record. Reading gathers
 * the fields and looks them up by index, so it does not depend on the order they were stored in;
 * writing follows a fixed order that differs from the index order. Many fields may be absent, and
 * their fallbacks come from the fresh model's initialisers, from literals, or in one case from
 * another field already read.
 */
#include "data/models/transit_table_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<TransitTableModel> TransitTableModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = TransitTableModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<TransitTableModel>();
    model->id = fields.text(Field::id);
    model->classGroupId = fields.text(Field::classGroupId);
    // Absent names become an empty string, since the model holds them as plain text and not as
    // optionals.
    model->subjectName = fields.optionalText(Field::subjectName).value_or(QString());
    // Passing the fresh model's own value as the fallback keeps the default in the header alone:
    // without a stored text, this stays "[]".
    model->subtopicsJson = fields.optionalText(Field::subtopicsJson).value_or(model->subtopicsJson);
    model->tableType = fields.optionalText(Field::tableType).value_or(model->tableType);
    model->createdAt = fields.dateTime(Field::createdAt);
    model->updatedAt = fields.dateTime(Field::updatedAt);
    model->schemaVersion = fields.integer(Field::schemaVersion, 1);
    model->deletedAt = fields.optionalDateTime(Field::deletedAt);
    model->exportTeacherName = fields.optionalText(Field::exportTeacherName);
    model->exportSubjectName = fields.optionalText(Field::exportSubjectName);
    model->exportClassName = fields.optionalText(Field::exportClassName);
    model->isPinned = fields.boolean(Field::isPinned, false);
    model->archived = fields.boolean(Field::archived, false);
    // The only switch here that falls back to true; the literal must match the model's
    // initialiser.
    model->formDetailsExpanded = fields.boolean(Field::formDetailsExpanded, true);
    // Has to be read before the table code below, which may borrow it.
    model->topicName = fields.optionalText(Field::topicName).value_or(QString());
    model->topicPagesJson = fields.optionalText(Field::topicPagesJson).value_or(model->topicPagesJson);
    model->tableLanguage = fields.optionalText(Field::tableLanguage).value_or(model->tableLanguage);
    model->subtopicStarChoiceSettingsJson = fields.optionalText(Field::subtopicStarChoiceSettingsJson)
                                                .value_or(model->subtopicStarChoiceSettingsJson);
    model->tpStarChoiceSettingsJson =
        fields.optionalText(Field::tpStarChoiceSettingsJson).value_or(model->tpStarChoiceSettingsJson);
    model->headerOverridesJson =
        fields.optionalText(Field::headerOverridesJson).value_or(model->headerOverridesJson);
    // Stays optional, so an absent description remains distinct from an empty one.
    model->description = fields.optionalText(Field::description);
    model->codeColorValue = fields.optionalInteger(Field::codeColorValue);
    model->templateName = fields.optionalText(Field::templateName).value_or(QString());
    // Records from before the table code existed take the topic name.
    model->tableCode = fields.optionalText(Field::tableCode).value_or(model->topicName);
    return model;
}

void TransitTableModelAdapter::write(borv::BinaryWriter& writer, const TransitTableModel& model) const {
    using Field = TransitTableModel::Field;
    // The written order is part of the format: the indexes added later follow the ones they belong with.
    RecordWriter record(writer, Field::count);
    // The indexes run 0, 1, 23, 24, 2, 15, 16, 21, 22, 3, 4, 17 to 20, then 5 to 14: 25 fields,
    // matching the count. Sorting these lines by index would change the bytes written, though not
    // what a read by index returns.
    record.text(Field::id, model.id);
    record.text(Field::classGroupId, model.classGroupId);
    record.text(Field::templateName, model.templateName);
    // The code is written even when it was borrowed from the topic name, so once saved again the
    // record has its own code and no longer follows the topic.
    record.text(Field::tableCode, model.tableCode);
    record.text(Field::subjectName, model.subjectName);
    record.text(Field::topicName, model.topicName);
    record.text(Field::topicPagesJson, model.topicPagesJson);
    record.text(Field::description, model.description);
    record.integer(Field::codeColorValue, model.codeColorValue);
    record.text(Field::subtopicsJson, model.subtopicsJson);
    record.text(Field::tableType, model.tableType);
    record.text(Field::tableLanguage, model.tableLanguage);
    record.text(Field::subtopicStarChoiceSettingsJson, model.subtopicStarChoiceSettingsJson);
    record.text(Field::tpStarChoiceSettingsJson, model.tpStarChoiceSettingsJson);
    record.text(Field::headerOverridesJson, model.headerOverridesJson);
    // From here to the end the indexes run upwards without gaps, 5 to 14.
    record.dateTime(Field::createdAt, model.createdAt);
    record.dateTime(Field::updatedAt, model.updatedAt);
    record.integer(Field::schemaVersion, model.schemaVersion);
    record.dateTime(Field::deletedAt, model.deletedAt);
    record.text(Field::exportTeacherName, model.exportTeacherName);
    record.text(Field::exportSubjectName, model.exportSubjectName);
    record.text(Field::exportClassName, model.exportClassName);
    record.boolean(Field::isPinned, model.isPinned);
    record.boolean(Field::archived, model.archived);
    record.boolean(Field::formDetailsExpanded, model.formDetailsExpanded);
    // Closes the record and so has to come after the last field.
    record.finish();
}

}  // namespace sk
