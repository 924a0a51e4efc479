/*
 * Turns stored blobs and links into outbox entries, and rebuilds a blob's payload from its record
 * and files. A link upsert goes through queueStoredBlob, which checks the record and the file, and
 * then queueBlob, before the link itself is queued. Blob entries hold just a hash and a kind,
 * while link entries hold their JSON as it was when queued. Nothing is cached here, so each call
 * sees the repository and the folders as they are at that time.
 */
#include "application/attachments/attachment_sync_queue.h"

#include "core/logging/log.h"
#include "domain/common/json_fields.h"
#include "domain/entities/attachment_json.h"

#include <QFileInfo>

namespace sk {
namespace {

void logQueueLine(const QString& message) { log(message, QStringLiteral("AttachmentService")); }

}  // namespace

Json attachmentBlobSyncPayload(const AttachmentBlob& blob, const QByteArray& bytes,
                               const std::optional<QByteArray>& thumbnailBytes) {
    Json payload = attachmentBlobToJson(blob);
    // JSON text cannot hold raw bytes. Base64 output is plain ASCII, so fromLatin1 loses nothing;
    // 300 bytes become 400 characters.
    payload["bytesBase64"] = toJson(QString::fromLatin1(bytes.toBase64()));
    putOptional(payload, "thumbnailBytesBase64", thumbnailBytes);
    return payload;
}

Json attachmentLinkSyncPayload(const AttachmentLink& link) {
    Json payload = attachmentLinkToJson(link);
    payload.erase("deletedAt");
    return payload;
}

AttachmentSyncQueue::AttachmentSyncQueue(OnlineSyncOutboxService& outbox, AttachmentBlobRepository& blobs,
                                         const ContentAddressedFolder& blobFiles,
                                         const ContentAddressedFolder& thumbnailFiles)
    : outbox_(outbox), blobs_(blobs), blobFiles_(blobFiles), thumbnailFiles_(thumbnailFiles) {}

bool AttachmentSyncQueue::syncsRecordEntry(const QString& recordEntryId) {
    // An empty id needs its own test, since it does not begin with "draft:". The match is
    // case-sensitive: "draft:7" stays local, "7" syncs, and so would "Draft:7".
    return !recordEntryId.isEmpty() && !recordEntryId.startsWith(QStringLiteral("draft:"));
}

Result<Unit, RepositoryError> AttachmentSyncQueue::queueBlob(const AttachmentBlob& blob) {
    auto queued = outbox_.enqueueUpsertOfStored(blob.sha256, kBlobKind);
    if (queued.isSuccess()) {
        logQueueLine("enqueue attachment_blob upsert sha=" + blob.sha256 +
                " bytes=" + QString::number(blob.byteLength));
    }
    return queued;
}

Result<Unit, RepositoryError> AttachmentSyncQueue::queueStoredBlob(const QString& sha256) {
    const auto blob = blobs_.getBySha256(sha256);
    // Answers success so that queueLinkUpsert goes on and queues the link without a blob entry.
    if (blob.isFailure()) {
        logQueueLine("skip attachment_blob enqueue; blob missing sha=" + sha256);
        return Success(Unit{});
    }
    const auto path = blobFiles_.pathFor(sha256);
    // A malformed hash has no path, so that is tested before value() is used. Only existence is
    // checked here; the length is compared in storedBlobPayload.
    if (path.isFailure() || !QFileInfo::exists(path.value())) {
        logQueueLine("skip attachment_blob enqueue; blob bytes missing sha=" + sha256);
        return Success(Unit{});
    }
    return queueBlob(blob.value());
}

std::optional<Json> AttachmentSyncQueue::storedBlobPayload(const QString& sha256) const {
    const auto blob = blobs_.getBySha256(sha256);
    if (blob.isFailure()) return std::nullopt;
    const auto bytes = blobFiles_.read(sha256);
    // A file cut short or written over is not sent. Its bytes are not hashed again here: the queue
    // is read whole for every push and count, and the receiving side checks the hash itself.
    if (bytes.isFailure() || bytes.value().size() != blob.value().byteLength) return std::nullopt;
    std::optional<QByteArray> thumbnail;
    // Unlike the blob's own bytes, the thumbnail is not required: after a failed read the payload
    // still goes out, without the thumbnail's bytes.
    if (const auto& thumbnailSha = blob.value().thumbnailSha256) {
        auto thumbnailBytes = thumbnailFiles_.read(*thumbnailSha);
        if (thumbnailBytes.isSuccess()) thumbnail = std::move(thumbnailBytes.value());
    }
    return attachmentBlobSyncPayload(blob.value(), bytes.value(), thumbnail);
}

Result<Unit, RepositoryError> AttachmentSyncQueue::queueLinkUpsert(const AttachmentLink& link) {
    if (!syncsRecordEntry(link.recordEntryId)) return Success(Unit{});
    const auto blobQueued = queueStoredBlob(link.sha256);
    // Stops before the link is queued, so that no link entry follows a blob entry that could not
    // be written.
    if (blobQueued.isFailure()) return blobQueued;
    auto queued = outbox_.enqueueUpsert(link.id, kLinkKind, attachmentLinkSyncPayload(link));
    if (queued.isSuccess()) {
        logQueueLine("enqueue attachment_link upsert id=" + link.id + " recordEntryId=" + link.recordEntryId +
                " fieldId=" + link.fieldId);
    }
    return queued;
}

Result<Unit, RepositoryError> AttachmentSyncQueue::queueLinkDelete(const AttachmentLink& link) {
    if (!syncsRecordEntry(link.recordEntryId)) return Success(Unit{});
    // The blob gets no entry of its own, as other links may share it.
    auto queued = outbox_.enqueueDelete(link.id, kLinkKind);
    if (queued.isSuccess()) {
        logQueueLine("enqueue attachment_link delete id=" + link.id + " recordEntryId=" + link.recordEntryId +
                " fieldId=" + link.fieldId);
    }
    return queued;
}

}  // namespace sk
