#pragma once

#include "data/models/attachment_link_model.h"
#include "domain/entities/attachment.h"

#include <memory>

namespace sk {

// Both directions copy the nine fields unchanged.
struct AttachmentLinkEntityMapper {
    static std::shared_ptr<AttachmentLinkModel> toModel(const AttachmentLink& link);
};

struct AttachmentLinkModelMapper {
    static AttachmentLink toEntity(const AttachmentLinkModel& model);
};

}  // namespace sk
