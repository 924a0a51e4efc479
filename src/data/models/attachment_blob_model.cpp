#include "data/models/attachment_blob_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<AttachmentBlobModel> AttachmentBlobModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<AttachmentBlobModel>();
    model->sha256 = fields.text(0);
    model->byteLength = fields.integer(1);
    model->mimeType = fields.text(2);
    model->thumbnailSha256 = fields.optionalText(3);
    model->createdAt = fields.dateTime(4);
    return model;
}

void AttachmentBlobModelAdapter::write(borv::BinaryWriter& writer, const AttachmentBlobModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.sha256)
        .integer(model.byteLength)
        .text(model.mimeType)
        .text(model.thumbnailSha256)
        .dateTime(model.createdAt);
}

}  // namespace sk
