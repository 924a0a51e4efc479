#pragma once

#include "application/attachments/content_addressed_folder.h"
#include "application/sync/online_sync_outbox_service.h"
#include "data/repositories/attachment_blob_repository.h"
#include "domain/common/json.h"
#include "domain/entities/attachment.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sk {

// How the attachment store's changes enter the sync outbox. Blobs go as "attachment_blob"
// upserts; links as "attachment_link" upserts and deletes, but only for record entries that
// sync: links of drafts (an empty id, or one beginning with "draft:") stay on this device. A
// link's upsert is queued right after its blob's, so the receiving side has the bytes before the
// link that names them. A blob's upsert is queued without its payload, which the outbox takes
// from the stored blob when the queue is read (storedPayload): the bytes are in the blob's file
// already, and a copy of every picture in the settings box would make each queued picture cost
// its size again, and more each time the box is rewritten. Logs under "AttachmentService". Main
// thread only.
class AttachmentSyncQueue {
public:
    static inline const QString kBlobKind = QStringLiteral("attachment_blob");
    static inline const QString kLinkKind = QStringLiteral("attachment_link");

    // Everything given must outlive the queue.
    AttachmentSyncQueue(OnlineSyncOutboxService& outbox, AttachmentBlobRepository& blobs,
                        const ContentAddressedFolder& blobFiles,
                        const ContentAddressedFolder& thumbnailFiles);

    // A record entry that is not empty and does not begin with "draft:".
    static bool syncsRecordEntry(const QString& recordEntryId);

    // Queues the blob, whose file is written. Fails only when the outbox cannot be written.
    Result<Unit, RepositoryError> queueBlob(const AttachmentBlob& blob);
    // Queues the stored blob; a blob without record or file is skipped with a log line (success).
    Result<Unit, RepositoryError> queueStoredBlob(const QString& sha256);
    // The "attachment_blob" payload of the stored blob with the bytes of its files; none when the
    // record or the file is missing, or the file's length is not the blob's. A thumbnail that
    // cannot be read is left out.
    std::optional<Json> storedBlobPayload(const QString& sha256) const;
    // For a record entry that syncs: the stored blob, then the link. Otherwise nothing.
    Result<Unit, RepositoryError> queueLinkUpsert(const AttachmentLink& link);
    // For a record entry that syncs: the link's delete. Otherwise nothing.
    Result<Unit, RepositoryError> queueLinkDelete(const AttachmentLink& link);

private:
    OnlineSyncOutboxService& outbox_;
    AttachmentBlobRepository& blobs_;
    const ContentAddressedFolder& blobFiles_;
    const ContentAddressedFolder& thumbnailFiles_;
};

// The "attachment_blob" payload: the blob's fields ("sha256", "byteLength", "mimeType",
// "thumbnailSha256" when it has one, "createdAt"), then "bytesBase64" and, when thumbnail bytes
// are at hand, "thumbnailBytesBase64", both standard padded base64.
Json attachmentBlobSyncPayload(const AttachmentBlob& blob, const QByteArray& bytes,
                               const std::optional<QByteArray>& thumbnailBytes);
// The "attachment_link" payload: "id", "recordEntryId", "fieldId", "sha256", "originalFilename"
// and "caption" when present, "order", "createdAt". A deletion travels as an outbox delete.
Json attachmentLinkSyncPayload(const AttachmentLink& link);

}  // namespace sk
