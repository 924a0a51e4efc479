#include "domain/entities/attachment_json.h"

#include "domain/common/json_fields.h"

namespace sk {

Json attachmentBlobToJson(const AttachmentBlob& blob) {
    Json json = Json::object();
    json["sha256"] = toJson(blob.sha256);
    json["byteLength"] = blob.byteLength;
    json["mimeType"] = toJson(blob.mimeType);
    putOptional(json, "thumbnailSha256", blob.thumbnailSha256);
    json["createdAt"] = timeToJson(blob.createdAt);
    return json;
}

std::optional<AttachmentBlob> attachmentBlobFromJson(const Json& json) {
    const auto sha256 = readSha256(json, "sha256");
    if (!sha256) return std::nullopt;
    AttachmentBlob blob;
    blob.sha256 = *sha256;
    blob.byteLength = readInteger(json, "byteLength", 0);
    blob.mimeType = readText(json, "mimeType", QStringLiteral("application/octet-stream"));
    blob.thumbnailSha256 = readSha256(json, "thumbnailSha256");
    blob.createdAt = readTime(json, "createdAt").value_or(Timestamp());
    return blob;
}

Json attachmentLinkToJson(const AttachmentLink& link) {
    Json json = Json::object();
    json["id"] = toJson(link.id);
    json["recordEntryId"] = toJson(link.recordEntryId);
    json["fieldId"] = toJson(link.fieldId);
    json["sha256"] = toJson(link.sha256);
    putOptional(json, "originalFilename", link.originalFilename);
    putOptional(json, "caption", link.caption);
    json["order"] = link.order;
    json["createdAt"] = timeToJson(link.createdAt);
    putOptional(json, "deletedAt", link.deletedAt);
    return json;
}

std::optional<AttachmentLink> attachmentLinkFromJson(const Json& json) {
    const auto sha256 = readSha256(json, "sha256");
    if (!sha256) return std::nullopt;
    AttachmentLink link;
    link.id = readText(json, "id");
    link.recordEntryId = readText(json, "recordEntryId");
    link.fieldId = readText(json, "fieldId");
    link.sha256 = *sha256;
    link.originalFilename = readOptionalText(json, "originalFilename");
    link.caption = readOptionalText(json, "caption");
    link.order = readInteger(json, "order", 0);
    link.createdAt = readTime(json, "createdAt").value_or(Timestamp());
    link.deletedAt = readTime(json, "deletedAt");
    return link;
}

}  // namespace sk
