#pragma once

#include "domain/common/json.h"
#include "domain/entities/attachment.h"

namespace sk {

// One key per field, named as the field and in its order; optional fields only when present,
// times as UTC ISO-8601 texts. A hash is accepted only as 64 lower-case hex digits: a blob or
// link whose own hash is anything else reads as none, a thumbnail hash as absent.
Json attachmentBlobToJson(const AttachmentBlob& blob);
std::optional<AttachmentBlob> attachmentBlobFromJson(const Json& json);
Json attachmentLinkToJson(const AttachmentLink& link);
std::optional<AttachmentLink> attachmentLinkFromJson(const Json& json);

}  // namespace sk
