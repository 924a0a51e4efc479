/*
 * Converts attachment blobs between entity and stored model, passing the thumbnail hash through
 * one shared check in both directions, so a malformed hash is neither stored nor read back.
 */
#include "data/mappers/attachment_blob_mapper.h"

#include "domain/common/digest.h"

namespace sk {

namespace {

std::optional<QString> thumbnailHash(const std::optional<QString>& hash) {
    // The empty case is tested before the dereference; a hash of 63 digits, for instance, comes
    // back as nullopt.
    if (!hash || !isSha256Hex(*hash)) return std::nullopt;
    return hash;
}

}  // namespace

std::shared_ptr<AttachmentBlobModel> AttachmentBlobEntityMapper::toModel(const AttachmentBlob& blob) {
    auto model = std::make_shared<AttachmentBlobModel>();
    model->sha256 = blob.sha256;
    model->byteLength = blob.byteLength;
    model->mimeType = blob.mimeType;
    model->thumbnailSha256 = thumbnailHash(blob.thumbnailSha256);
    model->createdAt = blob.createdAt;
    return model;
}

AttachmentBlob AttachmentBlobModelMapper::toEntity(const AttachmentBlobModel& model) {
    return AttachmentBlob{model.sha256, model.byteLength, model.mimeType,
                          thumbnailHash(model.thumbnailSha256), model.createdAt};
}

}  // namespace sk
