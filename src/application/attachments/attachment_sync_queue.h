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
// upserts carrying their bytes; links as "attachment_link" upserts and deletes, but only for
// record entries that sync: links of drafts (an empty id, or one beginning with "draft:") stay
// on this device. A link's upsert is queued right after its blob's, so the receiving side has
// the bytes before the link that names them. Logs under "AttachmentService". Main thread only.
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

    // Queues the blob with the given bytes. Fails only when the outbox cannot be written.
    Result<Unit, RepositoryError> queueBlob(const AttachmentBlob& blob, const QByteArray& bytes,
                                            const std::optional<QByteArray>& thumbnailBytes);
    // Queues the stored blob with the bytes of its files; a blob without record or file is
    // skipped with a log line (success), a thumbnail that cannot be read is left out.
    Result<Unit, RepositoryError> queueStoredBlob(const QString& sha256);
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
