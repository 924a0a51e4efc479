#pragma once

#include "application/attachments/attachment_error.h"
#include "application/attachments/attachment_sync_queue.h"
#include "application/attachments/content_addressed_folder.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/sync/sync_payload_source.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/locations/data_folder_trash.h"
#include "data/repositories/attachment_blob_repository.h"
#include "data/repositories/attachment_link_repository.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/image_reference_checker.h"
#include "domain/entities/attachment.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// A file to attach to one field of a record entry.
struct NewAttachment {
    QString recordEntryId;  // a saved record id, or a draft's "draft:…" id
    QString fieldId;
    QByteArray bytes;
    QString mimeType;  // as the caller says; not checked
    std::optional<QString> originalFilename;
    std::optional<QByteArray> thumbnailBytes;
    std::optional<QString> caption;
};

// Bytes to store as a blob, with storeBlobs.
struct NewBlob {
    QByteArray bytes;
    QString mimeType;
    std::optional<QByteArray> thumbnailBytes;
};

// A blob whose files were written ahead of storeBlobs (AttachmentService::startWritingBlobFiles).
struct BlobFileAhead {
    QString sha256;
    std::optional<QString> thumbnailSha256;
    bool written = false;  // the blob's file, and its thumbnail's when it has one, are on disk
};
using BlobFilesAhead = QFuture<std::vector<BlobFileAhead>>;

// Maps a source field id to a target field id when links are copied between record entries.
using FieldIdMap = QHash<QString, QString>;

// The one store of every attached file: images and files of form fields, signatures, note
// images, avatars, home images, the school logo, the profile photo, wallpapers. Bytes are kept
// once per SHA-256, as a blob record and a file "attachments/<first 2>/<sha256>" under the data
// folder, with an optional thumbnail "thumbnails/<first 2>/<thumbnail sha256>". Attachment links
// tie blobs to the fields of a record entry. Local changes are queued in the sync outbox
// (AttachmentSyncQueue: links of drafts stay local); the `…Synced…` operations apply what sync
// pulled and queue nothing.
//
// A blob is deleted only by deleteStoredBlob, and only when the reference check says nothing
// names it any more. Deleting links never deletes blobs. Files are written through a flushed
// temporary file renamed over the target. A hash from outside that is not 64 characters of
// 0-9a-f fails with `storageError` before any file or folder is touched.
//
// Main thread only; every call is done when it returns, and watchers hear of it through the event
// loop. Operations are not transactions: a failure part-way leaves what was already written, as
// each operation says.
//
// Blob upserts are queued without their bytes: the outbox that online sync pushes from takes
// them from here (storedPayload, for the kind "attachment_blob").
class AttachmentService : public SyncPayloadSource {
public:
    // Everything given must outlive the service. `appDataDirectory` is the program's data folder.
    AttachmentService(AttachmentBlobRepository& blobs, AttachmentLinkRepository& links,
                      OnlineSyncOutboxService& outbox, const ImageReferenceChecker& references,
                      const QString& appDataDirectory, UuidSource& ids, const Clock& clock);
    AttachmentService(const AttachmentService&) = delete;
    AttachmentService& operator=(const AttachmentService&) = delete;

    // The "attachment_blob" payload of the stored blob of that hash, with the bytes of its files
    // (attachmentBlobSyncPayload); none for another kind, a missing blob or file, or a file whose
    // length is not the blob's.
    std::optional<Json> storedPayload(const QString& entityKind, const QString& entityId) const override;
    // How this store's blobs and links enter the sync outbox, for a caller that queues what is
    // stored already (everything on the device, after a sign-in).
    AttachmentSyncQueue& syncQueue() { return queue_; }

    // --- Blobs ---

    // Stores the bytes once and answers their blob record. When a record of the hash exists it
    // is answered as it is, nothing is queued (the thumbnail is not added), and the blob file is
    // rewritten when it is missing or no longer holds the bytes. A new blob writes its files,
    // creates its record stamped now and queues its upsert; when the queue cannot be written the
    // new record is taken back (the files stay), so that the next store of the same bytes
    // stores and queues it again, and the call fails with `storageError`. A record that a
    // concurrent store created first is answered without queueing.
    Result<AttachmentBlob, AttachmentError> storeBlob(
        const QByteArray& bytes, const QString& mimeType,
        const std::optional<QByteArray>& thumbnailBytes = std::nullopt);
    // storeBlob for each, answered in the same order, for a package's worth of pictures: the files
    // are written first and flushed to disk together (ContentAddressedFolder::writeAll), then the
    // new records are stored and queued one by one. The same bytes twice in the list give the
    // same answer twice.
    std::vector<Result<AttachmentBlob, AttachmentError>> storeBlobs(const std::vector<NewBlob>& blobs);
    // The files of storeBlobs started ahead: the blobs hashed and their files and thumbnails
    // written and flushed to disk on a worker thread while the caller goes on, touching no record
    // and queueing nothing. Hand the same blobs with its answer to storeBlobs, which then waits for
    // it and writes again only the files that are not there.
    BlobFilesAhead startWritingBlobFiles(std::vector<NewBlob> blobs) const;
    std::vector<Result<AttachmentBlob, AttachmentError>> storeBlobs(const std::vector<NewBlob>& blobs,
                                                                     BlobFilesAhead ahead);
    // The bytes of the blob file or the thumbnail file, not hashed again: `notFound` when there
    // is no file, `storageError` for a malformed hash or a read that fails.
    Result<QByteArray, AttachmentError> readBlobBytes(const QString& sha256) const;
    Result<QByteArray, AttachmentError> readThumbnailBytes(const QString& thumbnailSha256) const;
    // The path of the blob file or the thumbnail file, for a reader that streams it (a backup):
    // `notFound` when there is no file, `storageError` for a malformed hash.
    Result<QString, AttachmentError> blobFilePath(const QString& sha256) const;
    Result<QString, AttachmentError> thumbnailFilePath(const QString& thumbnailSha256) const;
    // Removes the blob's file, its thumbnail file and its record, queueing nothing. A thumbnail
    // file that another blob also names (equal thumbnail bytes) stays for that blob, and so does
    // one whose blobs cannot be counted. `notFound` when no record has the hash;
    // `stillReferenced`, changing nothing, when the reference check says something still names
    // it (or cannot tell); `storageError` otherwise.
    Result<Unit, AttachmentError> deleteStoredBlob(const QString& sha256);
    // deleteStoredBlob for each, answered in the same order, for a whole section's worth of
    // blobs: every file is removed first, then the records of the blobs whose files went are
    // deleted in one write (all of them answer `storageError` when that write fails). A thumbnail
    // file goes with the last blob that names it, counting those this call deletes.
    std::vector<Result<Unit, AttachmentError>> deleteStoredBlobs(const QStringList& sha256s);
    // deleteStoredBlobs, answering the same, with the files moved into the data folder's trash on
    // worker threads while the event loop goes on, then removed from there in the background
    // (removing a section's worth of attachments takes seconds on some disks).
    QCoro::Task<std::vector<Result<Unit, AttachmentError>>> deleteStoredBlobsInBackground(QStringList sha256s);

    // --- Links ---

    // A new link (new id, stamped now) to an existing blob, queued when its record entry syncs.
    // `blobNotFound` when no blob record has the hash (nothing stored); `storageError` when the
    // store or the queue fails (a link stored before a failed queue stays).
    Result<AttachmentLink, AttachmentError> createLink(
        const QString& recordEntryId, const QString& fieldId, const QString& sha256, std::int64_t order,
        const std::optional<QString>& originalFilename = std::nullopt,
        const std::optional<QString>& caption = std::nullopt);
    // storeBlob, then a link at the end of the field (order = its number of live links). Adding
    // the same bytes twice gives two links to one blob.
    Result<AttachmentLink, AttachmentError> addAttachment(const NewAttachment& attachment);
    // The link of addAttachment alone, to a blob that storeBlob or storeBlobs answered: a new link
    // at the end of the field, as createLink makes it.
    Result<AttachmentLink, AttachmentError> addLinkAtEndOfField(
        const QString& recordEntryId, const QString& fieldId, const QString& sha256,
        const std::optional<QString>& originalFilename = std::nullopt,
        const std::optional<QString>& caption = std::nullopt);
    // The live links with their blob records, in the link order; a link whose blob record is
    // missing is left out with a log line.
    Result<std::vector<AttachmentWithBlob>, AttachmentError> getAttachmentsForField(
        const QString& fieldId, const QString& recordEntryId) const;
    Result<std::vector<AttachmentWithBlob>, AttachmentError> getAttachmentsForRecord(
        const QString& recordEntryId) const;
    // The live links of the field now, then again after every change of the field's links and
    // of any blob record; a list that cannot be read is delivered empty. One listener.
    WatchStream<std::vector<AttachmentLink>> watchFieldAttachments(const QString& fieldId,
                                                                   const QString& recordEntryId) const;
    // Each listed live link of the field takes its position as its order; then every live link
    // of the field is queued in its new order (each after its blob).
    Result<Unit, AttachmentError> reorderAttachments(const QString& fieldId,
                                                     const QStringList& orderedLinkIds,
                                                     const QString& recordEntryId);
    // Sets the caption (none keeps the stored one; an empty text empties it) and queues the
    // link. `notFound` for a missing or deleted link.
    Result<AttachmentLink, AttachmentError> updateCaption(const std::optional<QString>& caption,
                                                          const QString& linkId);
    // Soft-deletes the link and queues its delete; the blob stays. `notFound` for a missing or
    // already deleted link.
    Result<Unit, AttachmentError> deleteLink(const QString& linkId);
    // Soft-deletes every live link of the field and queues each delete; answers how many went.
    Result<int, AttachmentError> deleteFieldAttachments(const QString& fieldId, const QString& recordEntryId);

    // --- All links of one record entry (a draft or a saved record); blobs are never copied,
    // moved or deleted here, and every failure is `storageError` ---

    // Adds copies (new ids, stamped once now) of the source's links of the mapped fields, under
    // the mapped field ids; the target keeps what it has. An empty map returns 0 without
    // reading. Answers the number of copies.
    Result<int, AttachmentError> cloneRecordAttachments(const FieldIdMap& fieldIds,
                                                        const QString& sourceRecordEntryId,
                                                        const QString& targetRecordEntryId);
    // Moves every live link of the source to the target, keeping the ids, and queues an upsert
    // of each moved link (no delete: the receiving side sees the same link move). Answers how
    // many moved.
    Result<int, AttachmentError> reassignRecordAttachments(const QString& sourceRecordEntryId,
                                                           const QString& targetRecordEntryId);
    // The target's links become copies of the source's, same field ids, and the source is
    // emptied: copies stored, the target's old links deleted one by one (each queued after its
    // delete), the source's links deleted and then their deletes queued, then the copies queued.
    // Source equal to target returns 0 and changes nothing. Answers the number of copies.
    Result<int, AttachmentError> replaceRecordAttachments(const QString& sourceRecordEntryId,
                                                          const QString& targetRecordEntryId);
    // The target's links become copies of the source's, and the source stays: with an empty map
    // every link keeps its field id, otherwise only mapped fields are copied, to the mapped ids.
    // Every old link of the target goes, whatever its field. Answers the number of copies.
    Result<int, AttachmentError> mirrorRecordAttachments(const FieldIdMap& fieldIds,
                                                         const QString& sourceRecordEntryId,
                                                         const QString& targetRecordEntryId);
    // Soft-deletes every live link of the entry and queues each delete; answers how many went.
    Result<int, AttachmentError> deleteRecordAttachments(const QString& recordEntryId);

    // --- Applying what sync pulled (nothing is queued) ---

    // Stores a pulled blob. The record's hash (and thumbnail hash, when it names one) must be of
    // the accepted form, and the bytes must hash to the record's hash and have its length, and
    // given thumbnail bytes must hash to its thumbnail hash: otherwise `storageError` and nothing
    // is written. A file that already holds the right content is not rewritten. An existing
    // record is answered as it is; otherwise the incoming one is created.
    Result<AttachmentBlob, AttachmentError> upsertSyncedBlob(const AttachmentBlob& blob,
                                                             const QByteArray& bytes,
                                                             const std::optional<QByteArray>& thumbnailBytes);
    // Updates the live link of that id, or creates it (also over a soft-deleted one).
    Result<AttachmentLink, AttachmentError> upsertSyncedLink(const AttachmentLink& link);
    // Soft-deletes the link; success also when there is no live link of that id.
    Result<Unit, AttachmentError> deleteSyncedLinkIfExists(const QString& linkId);

private:
    // One call of deleteStoredBlobs on its way: the blobs whose files go, then the thumbnails
    // that go with them, then the records.
    struct BlobDeletion;
    // Answers the blobs that are not found or still referenced; the others' files are to go.
    BlobDeletion planBlobDeletion(const QStringList& sha256s) const;
    // Once the blob files were removed: answers those that could not be, and lists the thumbnail
    // files that go with the last stored blob that names them.
    void planThumbnailRemovals(BlobDeletion& deletion) const;
    // Once the thumbnail files were removed: deletes the records of the blobs whose files all
    // went, in one write, and gives every answer.
    std::vector<Result<Unit, AttachmentError>> finishBlobDeletion(BlobDeletion& deletion);
    // The record of a blob whose files are on disk, stored and queued as storeBlob says.
    Result<AttachmentBlob, AttachmentError> recordNewBlob(const AttachmentBlob& blob);
    // Writes the blob file unless it already holds the bytes of the hash.
    Result<Unit, AttachmentError> restoreBlobFile(const QString& operation, const QString& sha256,
                                                  const QByteArray& bytes);
    Result<std::vector<AttachmentWithBlob>, AttachmentError> joinBlobs(
        const std::vector<AttachmentLink>& links, const QString& operation, bool namesField) const;
    std::vector<AttachmentLink> copyLinks(const std::vector<AttachmentLink>& links,
                                          const QString& targetRecordEntryId, const FieldIdMap& fieldIds,
                                          bool unmappedKeepFieldId);
    // Stores the copies (one write), then soft-deletes the target's old links one by one, each
    // delete queued after it is written; the first failure stops it.
    Result<Unit, AttachmentError> storeCopiesOverTarget(const QString& operation,
                                                        const std::vector<AttachmentLink>& copies,
                                                        const std::vector<AttachmentLink>& oldTargetLinks);
    Result<Unit, AttachmentError> queueLinkUpserts(const std::vector<AttachmentLink>& links);
    Result<Unit, AttachmentError> queueLinkDeletes(const std::vector<AttachmentLink>& links);

    AttachmentBlobRepository& blobs_;
    AttachmentLinkRepository& links_;
    const ImageReferenceChecker& references_;
    ContentAddressedFolder blobFiles_;
    ContentAddressedFolder thumbnailFiles_;
    DataFolderTrash trash_;
    AttachmentSyncQueue queue_;
    UuidSource& ids_;
    const Clock& clock_;
};

}  // namespace sk
