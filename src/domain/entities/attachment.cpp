#include "domain/entities/attachment.h"

#include "domain/common/json_fields.h"

#include <array>
#include <cmath>

namespace sk {
namespace {

// Halves round up, whatever printf's rounding of the nearest binary value would give.
QString oneDecimal(double value) {
    const double tenths = std::floor(value * 10.0 + 0.5);
    return QString::number(tenths / 10.0, 'f', 1);
}

}  // namespace

bool AttachmentBlob::isImage() const { return mimeType.startsWith(QLatin1String("image/")); }

QString AttachmentBlob::formattedSize() const {
    constexpr std::int64_t kKilo = 1024;
    if (byteLength < kKilo) return QString::number(byteLength) + QStringLiteral(" B");
    constexpr std::array<const char*, 3> kUnits{" KB", " MB", " GB"};
    std::int64_t unit = kKilo;
    std::size_t index = 0;
    while (index + 1 < kUnits.size() && byteLength >= unit * kKilo) {
        unit *= kKilo;
        ++index;
    }
    return oneDecimal(static_cast<double>(byteLength) / static_cast<double>(unit)) +
           QString::fromLatin1(kUnits[index]);
}

QString toText(const AttachmentBlob& blob) {
    return QStringLiteral("AttachmentBlob(sha256: %1, byteLength: %2, mimeType: %3, hasThumbnail: %4)")
        .arg(blob.sha256, QString::number(blob.byteLength), blob.mimeType,
             blob.thumbnailSha256 ? QStringLiteral("true") : QStringLiteral("false"));
}

QString toText(const AttachmentLink& link) {
    return QStringLiteral("AttachmentLink(id: %1, recordEntryId: %2, fieldId: %3, sha256: %4, filename: %5)")
        .arg(link.id, link.recordEntryId, link.fieldId, link.sha256,
             link.originalFilename.value_or(QStringLiteral("null")));
}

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
