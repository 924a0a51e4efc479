#include "data/models/attachment_link_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<AttachmentLinkModel> AttachmentLinkModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<AttachmentLinkModel>();
    model->id = fields.text(0);
    model->recordEntryId = fields.text(1);
    model->fieldId = fields.text(2);
    model->sha256 = fields.text(3);
    model->originalFilename = fields.optionalText(4);
    model->caption = fields.optionalText(5);
    model->order = fields.integer(6, 0);
    model->createdAt = fields.dateTime(7);
    model->deletedAt = fields.optionalDateTime(8);
    return model;
}

void AttachmentLinkModelAdapter::write(borv::BinaryWriter& writer, const AttachmentLinkModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .text(model.recordEntryId)
        .text(model.fieldId)
        .text(model.sha256)
        .text(model.originalFilename)
        .text(model.caption)
        .integer(model.order)
        .dateTime(model.createdAt)
        .dateTime(model.deletedAt);
}

}  // namespace sk
