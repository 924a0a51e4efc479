#pragma once

#include "data/models/attachment_blob_model.h"
#include "domain/entities/attachment.h"

#include <memory>

namespace sk {

// Both directions copy the five fields, except that a thumbnail hash that is not 64 lower-case
// hex digits counts as no thumbnail: it names a file, so it must never steer a path.
struct AttachmentBlobEntityMapper {
    static std::shared_ptr<AttachmentBlobModel> toModel(const AttachmentBlob& blob);
};

struct AttachmentBlobModelMapper {
    static AttachmentBlob toEntity(const AttachmentBlobModel& model);
};

}  // namespace sk
