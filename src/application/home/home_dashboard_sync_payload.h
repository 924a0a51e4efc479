#pragma once

#include "application/attachments/attachment_service.h"
#include "domain/common/json.h"
#include "domain/entities/app_state/home_dashboard_state.h"

namespace sk {

// The outbox entry of the home dashboard: the whole document, entity id "singleton".
inline const QString kHomeDashboardDocumentKind = QStringLiteral("home_dashboard");

// The bytes of the dashboard's images, for a device that has none of them: under each image's
// SHA-256, in the images' order, {"sha256", "mimeType" (the image's), "bytesBase64"}, with
// "thumbnailSha256" and "thumbnailBytesBase64" after them when the image names a thumbnail whose
// file can be read. An image whose blob cannot be read is left out; a hash listed twice keeps
// its place and the later image's entry.
Json homeDashboardImageBlobsPayload(const HomeDashboardState& state, const AttachmentService& attachments);

// The payload of the dashboard's upsert, keys in this order: "updatedAt" (the document's, as
// ISO-8601 UTC text), "state" (the document's JSON), and "imageBlobs" only when it has entries.
Json homeDashboardSyncPayload(const HomeDashboardState& state, Json imageBlobs);

}  // namespace sk
