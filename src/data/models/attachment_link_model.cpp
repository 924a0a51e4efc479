/*
 * Converts attachment links to and from their stored form. Reading first loads the record and then
 * looks values up by Field index; writing sends the same nine fields back under the same indexes.
 * The blob is carried only as its hash and is not looked up here.
 */
#include "data/models/attachment_link_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<AttachmentLinkModel> AttachmentLinkModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = AttachmentLinkModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<AttachmentLinkModel>();
    model->id = fields.text(Field::id);
    model->recordEntryId = fields.text(Field::recordEntryId);
    model->fieldId = fields.text(Field::fieldId);
    model->sha256 = fields.text(Field::sha256);
    model->originalFilename = fields.optionalText(Field::originalFilename);
    model->caption = fields.optionalText(Field::caption);
    // The fallback 0 equals the model's own initial value, so a link without a stored position
    // reads like a newly built one.
    model->order = fields.integer(Field::order, 0);
    model->createdAt = fields.dateTime(Field::createdAt);
    // Absence has to survive the round trip as nullopt, so this must not be read with the plain
    // dateTime call used for createdAt.
    model->deletedAt = fields.optionalDateTime(Field::deletedAt);
    return model;
}

void AttachmentLinkModelAdapter::write(borv::BinaryWriter& writer, const AttachmentLinkModel& model) const {
    using Field = AttachmentLinkModel::Field;
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .text(Field::recordEntryId, model.recordEntryId)
        .text(Field::fieldId, model.fieldId)
        .text(Field::sha256, model.sha256)
        .text(Field::originalFilename, model.originalFilename)
        .text(Field::caption, model.caption)
        .integer(Field::order, model.order)
        .dateTime(Field::createdAt, model.createdAt)
        .dateTime(Field::deletedAt, model.deletedAt)
        .finish();
}

}  // namespace sk
