/*
 * Turns the dashboard document and the bytes of its images into the JSON used for sync. One
 * function reads the blob of each listed image from the attachment store into an object keyed by
 * hash; the other takes such an object and wraps it together with the document.
 */
#include "application/home/home_dashboard_sync_payload.h"

#include "domain/common/json_fields.h"
#include "domain/entities/app_state/home_dashboard_json.h"

namespace sk {
namespace {

Json base64Text(const QByteArray& bytes) { return toJson(QString::fromLatin1(bytes.toBase64())); }

}  // namespace

Json homeDashboardImageBlobsPayload(const HomeDashboardState& state, const AttachmentService& attachments) {
    Json blobs = Json::object();
    for (const HomeDashboardImage& image : state.images) {
        const auto bytes = attachments.readBlobBytes(image.sha256);
        // An unreadable blob costs its own entry alone; the other images still go into the result.
        if (bytes.isFailure()) continue;
        Json entry{{"sha256", toJson(image.sha256)},
                   {"mimeType", toJson(image.mimeType)},
                   {"bytesBase64", base64Text(bytes.value())}};
        // When the thumbnail cannot be read, the entry keeps the full image without the two
        // thumbnail keys.
        if (image.thumbnailSha256 && !image.thumbnailSha256->isEmpty()) {
            const auto thumbnail = attachments.readThumbnailBytes(*image.thumbnailSha256);
            if (thumbnail.isSuccess()) {
                entry["thumbnailSha256"] = toJson(*image.thumbnailSha256);
                entry["thumbnailBytesBase64"] = base64Text(thumbnail.value());
            }
        }
        blobs[image.sha256.toStdString()] = std::move(entry);
    }
    return blobs;
}

Json homeDashboardSyncPayload(const HomeDashboardState& state, Json imageBlobs) {
    Json payload{{"updatedAt", timeToJson(state.updatedAt.toUtc())}, {"state", homeDashboardStateToJson(state)}};
    if (!imageBlobs.empty()) payload["imageBlobs"] = std::move(imageBlobs);
    return payload;
}

}  // namespace sk
