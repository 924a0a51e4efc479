/*
 * Converts blob metadata to and from its stored form. Only the hash, length, type, thumbnail hash
 * and time pass through here, not the content itself. Both directions address values by the same
 * Field indexes, so they have to change together.
 */
#include "data/models/attachment_blob_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<AttachmentBlobModel> AttachmentBlobModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = AttachmentBlobModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<AttachmentBlobModel>();
    model->sha256 = fields.text(Field::sha256);
    model->byteLength = fields.integer(Field::byteLength);
    model->mimeType = fields.text(Field::mimeType);
    // Stays nullopt when the record has no thumbnail hash, unlike the blob's own hash, which is a
    // plain string.
    model->thumbnailSha256 = fields.optionalText(Field::thumbnailSha256);
    model->createdAt = fields.dateTime(Field::createdAt);
    return model;
}

void AttachmentBlobModelAdapter::write(borv::BinaryWriter& writer, const AttachmentBlobModel& model) const {
    using Field = AttachmentBlobModel::Field;
    RecordWriter(writer, Field::count)
        .text(Field::sha256, model.sha256)
        .integer(Field::byteLength, model.byteLength)
        .text(Field::mimeType, model.mimeType)
        .text(Field::thumbnailSha256, model.thumbnailSha256)
        .dateTime(Field::createdAt, model.createdAt)
        .finish();
}

}  // namespace sk
