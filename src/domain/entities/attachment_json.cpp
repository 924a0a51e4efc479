/*
 * Writes blobs and links to JSON and reads them back. A value that cannot be read falls back to a
 * default or stays unset, except the hash: without it the reader returns nothing, since the hash
 * is a blob's identity and a link's only tie to its blob.
 */
#include "domain/entities/attachment_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"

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
    const JsonReader in(json);
    const auto sha256 = in.sha256("sha256");
    if (!sha256) return std::nullopt;
    AttachmentBlob blob;
    blob.sha256 = *sha256;
    blob.byteLength = in.wholeNumber("byteLength", 0);
    blob.mimeType = in.text("mimeType", QStringLiteral("application/octet-stream"));
    // An unusable thumbnail hash costs only the thumbnail, unlike the blob's own hash above.
    blob.thumbnailSha256 = in.sha256("thumbnailSha256");
    blob.createdAt = in.time("createdAt").value_or(Timestamp());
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
    const JsonReader in(json);
    const auto sha256 = in.sha256("sha256");
    if (!sha256) return std::nullopt;
    AttachmentLink link;
    // Missing ids become empty texts and the link is still returned; the hash alone decides
    // between a link and nothing.
    link.id = in.text("id", QString());
    link.recordEntryId = in.text("recordEntryId", QString());
    link.fieldId = in.text("fieldId", QString());
    link.sha256 = *sha256;
    // When this yields nothing the filename stays unset, and toText prints null for it.
    link.originalFilename = in.nonBlankText("originalFilename");
    link.caption = in.nonBlankText("caption");
    link.order = in.wholeNumber("order", 0);
    link.createdAt = in.time("createdAt").value_or(Timestamp());
    // No default, unlike "createdAt": any time put here would give a link without the key a
    // deletion time.
    link.deletedAt = in.time("deletedAt");
    return link;
}

}  // namespace sk
