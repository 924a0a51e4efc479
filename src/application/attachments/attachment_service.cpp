/*
 * Keeps three things in step: files named by the SHA-256 of their bytes, blob records that
 * describe them, and links that tie a blob to a field of a record. Storing writes the files, then
 * the record, then a queue entry for the other devices; deleting removes the files first and the
 * records last. Changes to links made here are queued too, while the methods for synced data apply
 * what arrived and queue nothing. Errors of the repositories, folders and queue are folded into a
 * few AttachmentError values, with the cause left in the log.
 */
#include "application/attachments/attachment_service.h"

#include "application/attachments/watched_streams_change_source.h"
#include "core/logging/log.h"
#include "data/locations/app_directories.h"
#include "domain/common/digest.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace sk {
namespace {

// attachmentStorageError spells out the same name in its own file, so a change here has to be made
// there too if both are to log under one source.
const QString kAttachmentServiceLog = QStringLiteral("AttachmentService");

void logLine(const QString& message, LogLevel level = LogLevel::info, const QString& error = {}) {
    log(message, kAttachmentServiceLog, level, error);
}

// Cause is either a QString with the detail or an error enum with a text form; overload resolution
// picks the matching attachmentStorageError, which also writes the warning.
template <class Cause>
Failure<AttachmentError> storageError(const QString& operation, const Cause& cause) {
    return attachmentStorageError(operation, cause);
}

// A missing file is an expected answer and returns notFound without a log line; any other read
// error is logged and becomes storageError.
Result<QByteArray, AttachmentError> readFile(const ContentAddressedFolder& folder, const QString& sha256) {
    auto bytes = folder.read(sha256);
    if (bytes.isSuccess()) return Success(std::move(bytes.value()));
    if (bytes.error() == ContentFileError::missing) return Failure(AttachmentError::notFound);
    return storageError(QStringLiteral("read"), bytes.error());
}

// Checks that a regular file is there, not that its bytes still match the hash. A hash the folder
// cannot turn into a path is a storageError, not notFound.
Result<QString, AttachmentError> existingFile(const ContentAddressedFolder& folder, const QString& sha256) {
    auto path = folder.pathFor(sha256);
    if (path.isFailure()) return storageError(QStringLiteral("filePath"), path.error());
    if (!QFileInfo(path.value()).isFile()) return Failure(AttachmentError::notFound);
    return Success(std::move(path.value()));
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// queue_ is built from blobFiles_ and thumbnailFiles_, so both have to be declared before it. The
// repositories, outbox, id source and clock belong to the caller.
AttachmentService::AttachmentService(AttachmentBlobRepository& blobs, AttachmentLinkRepository& links,
                                     OnlineSyncOutboxService& outbox, const ImageReferenceChecker& references,
                                     const QString& appDataDirectory, UuidSource& ids, const Clock& clock)
    : blobs_(blobs),
      links_(links),
      references_(references),
      blobFiles_(appDataDirectory + QLatin1Char('/') + app_data_folder::attachments),
      thumbnailFiles_(appDataDirectory + QLatin1Char('/') + app_data_folder::thumbnails),
      trash_(appDataDirectory),
      queue_(outbox, blobs, blobFiles_, thumbnailFiles_),
      ids_(ids),
      clock_(clock) {}

// Only blobs have a payload to look up here; for any other kind the empty answer says that there
// is none, not that something failed.
std::optional<Json> AttachmentService::storedPayload(const QString& entityKind, const QString& entityId) const {
    if (entityKind != AttachmentSyncQueue::kBlobKind) return std::nullopt;
    return queue_.storedBlobPayload(entityId);
}

// The batch gives one answer for each blob, so a list of one makes front() valid.
Result<AttachmentBlob, AttachmentError> AttachmentService::storeBlob(
    const QByteArray& bytes, const QString& mimeType, const std::optional<QByteArray>& thumbnailBytes) {
    return storeBlobs({NewBlob{bytes, mimeType, thumbnailBytes}}).front();
}

// Does the slow part of storeBlobs, hashing and writing, on a pool thread before the caller
// commits to storing. No record is created and nothing is queued, so the result has to be handed
// to storeBlobs with the same blobs in the same order.
BlobFilesAhead AttachmentService::startWritingBlobFiles(std::vector<NewBlob> blobs) const {
    // The task works on its own copies of the folders and owns the blobs, so it does not touch
    // this service or the caller's list while it runs.
    return QtConcurrent::run([blobFiles = blobFiles_, thumbnailFiles = thumbnailFiles_, blobs = std::move(blobs)] {
        std::vector<BlobFileAhead> ahead;
        ahead.reserve(blobs.size());
        std::vector<ContentAddressedFolder::NewFile> files;
        std::vector<ContentAddressedFolder::NewFile> thumbnails;
        for (const NewBlob& blob : blobs) {
            BlobFileAhead file{sha256Hex(blob.bytes), std::nullopt, false};
            files.push_back({file.sha256, blob.bytes});
            if (blob.thumbnailBytes) {
                file.thumbnailSha256 = sha256Hex(*blob.thumbnailBytes);
                thumbnails.push_back({*file.thumbnailSha256, *blob.thumbnailBytes});
            }
            ahead.push_back(std::move(file));
        }
        // The results are read by position: filesWritten[i] belongs to ahead[i], as exactly one
        // file was pushed for each blob.
        const auto filesWritten = blobFiles.writeAll(files);
        const auto thumbnailsWritten = thumbnailFiles.writeAll(thumbnails);
        std::size_t thumbnail = 0;
        for (std::size_t i = 0; i < ahead.size(); ++i) {
            ahead[i].written = filesWritten[i].isSuccess() &&
                               (!ahead[i].thumbnailSha256 || thumbnailsWritten[thumbnail++].isSuccess());
        }
        return ahead;
    });
}

// A default-constructed future is not valid, which the other overload takes to mean that nothing
// was written ahead.
std::vector<Result<AttachmentBlob, AttachmentError>> AttachmentService::storeBlobs(const std::vector<NewBlob>& blobs) {
    return storeBlobs(blobs, BlobFilesAhead());
}

// Works in three passes: plan each blob, write all files in two batches, then create records and
// settle the answers in the order given. One blob's failure does not stop the others. A valid
// future is waited for and used up by takeResult. Its results count only if there are as many as
// blobs, and beyond that the match is by position and not checked.
std::vector<Result<AttachmentBlob, AttachmentError>> AttachmentService::storeBlobs(const std::vector<NewBlob>& blobs,
                                                                                   BlobFilesAhead ahead) {
    const QString operation = QStringLiteral("storeBlob");
    // What each blob needs once the files are written: a new record, or the one stored already.
    struct Plan {
        std::optional<AttachmentBlob> stored;      // the record already there
        std::optional<AttachmentBlob> created;     // the record to create
        std::optional<std::size_t> blobFile;       // its place in blobFiles
        std::optional<std::size_t> thumbnailFile;  // its place in thumbnailFiles
        std::optional<std::size_t> sameAs;         // an earlier blob of the list with the same bytes
        // Set during planning when an error or an intact stored file has already decided the
        // outcome; otherwise it stays empty until the writes are done.
        std::optional<Result<AttachmentBlob, AttachmentError>> answer;
    };
    std::vector<Plan> plans(blobs.size());
    std::vector<ContentAddressedFolder::NewFile> blobFiles;
    std::vector<ContentAddressedFolder::NewFile> thumbnailFiles;
    QHash<QString, std::size_t> firstOfHash;
    // Files written ahead are those of these blobs, hashed there.
    const std::vector<BlobFileAhead> writtenAhead = ahead.isValid() ? ahead.takeResult() : std::vector<BlobFileAhead>();
    std::vector<QString> hashes;
    if (writtenAhead.size() == blobs.size()) {
        for (const BlobFileAhead& file : writtenAhead) hashes.push_back(file.sha256);
    } else {
        // Hashing is most of the work the bytes ask of the processor: several blobs are hashed side by side.
        const auto hashOf = [](const NewBlob& given) { return sha256Hex(given.bytes); };
        // blockingMapped returns the hashes in the order of the blobs, which the later indexing
        // relies on. A single blob is hashed on the calling thread, as there is nothing to share
        // out. An empty list does not get here, because zero blobs equal zero results written
        // ahead.
        hashes = blobs.size() == 1 ? std::vector<QString>{hashOf(blobs.front())}
                                   : QtConcurrent::blockingMapped<std::vector<QString>>(blobs, hashOf);
    }
    // A file written ahead is written again only when it is gone since.
    const auto onDisk = [&](std::size_t i) {
        // The size test comes first because writtenAhead is empty when nothing was written ahead,
        // and indexing it would then be out of range.
        if (writtenAhead.size() != blobs.size() || !writtenAhead[i].written) return false;
        const BlobFileAhead& file = writtenAhead[i];
        return blobFiles_.holdsFile(file.sha256) &&
               (!file.thumbnailSha256 || thumbnailFiles_.holdsFile(*file.thumbnailSha256));
    };
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        const NewBlob& given = blobs[i];
        Plan& plan = plans[i];
        const QString& sha256 = hashes[i];
        // Equal bytes are handled once. For the blobs A, B, A the third plan gets sameAs = 0 and
        // later copies the first answer, so its own MIME type and thumbnail are not used.
        if (const auto earlier = firstOfHash.constFind(sha256); earlier != firstOfHash.constEnd()) {
            plan.sameAs = *earlier;
            continue;
        }
        firstOfHash.insert(sha256, i);
        const auto existing = blobs_.getBySha256(sha256);
        if (existing.isSuccess()) {
            // Nothing is queued and no thumbnail added; only a missing or damaged file is written again.
            plan.stored = existing.value();
            // The content is checked, not just the presence of the file, so storing the same bytes
            // again repairs a file that was cut short or altered.
            const auto intact = blobFiles_.holdsContent(sha256);
            if (intact.isFailure()) {
                plan.answer = storageError(operation, intact.error());
            } else if (intact.value()) {
                plan.answer = Success(existing.value());
            } else {
                logLine(operation + ": writing missing or damaged blob file sha=" + sha256);
                plan.blobFile = blobFiles.size();
                blobFiles.push_back({sha256, given.bytes});
            }
            continue;
        }
        // Only notFound means that the blob is new. After any other error it is unknown whether a
        // record exists, so nothing is written for this blob.
        if (existing.error() != RepositoryError::notFound) {
            plan.answer = storageError(operation, existing.error());
            continue;
        }
        // Asked once and kept, so that the blob file and its thumbnail are treated alike: both are
        // taken from the work done ahead, or both are written again.
        const bool written = onDisk(i);
        if (!written) {
            plan.blobFile = blobFiles.size();
            blobFiles.push_back({sha256, given.bytes});
        }
        std::optional<QString> thumbnailSha256;
        if (given.thumbnailBytes) {
            // The hash worked out ahead is reused only along with its file; otherwise the
            // thumbnail is hashed here, on the calling thread.
            thumbnailSha256 = written ? writtenAhead[i].thumbnailSha256 : sha256Hex(*given.thumbnailBytes);
            if (!written) {
                plan.thumbnailFile = thumbnailFiles.size();
                thumbnailFiles.push_back({*thumbnailSha256, *given.thumbnailBytes});
            }
        }
        // The record is only prepared here. It reaches the repository in the last pass, once its
        // files are known to be written.
        plan.created = AttachmentBlob{sha256, given.bytes.size(), given.mimeType, thumbnailSha256, clock_.now().toUtc()};
    }

    // Every file is on disk before any record names it: a record that outlived a power cut
    // would otherwise name a blob whose bytes were lost with it.
    const auto blobsWritten = blobFiles_.writeAll(blobFiles);
    const auto thumbnailsWritten = thumbnailFiles_.writeAll(thumbnailFiles);

    std::vector<Result<AttachmentBlob, AttachmentError>> answers;
    answers.reserve(blobs.size());
    for (Plan& plan : plans) {
        if (plan.sameAs) {
            // sameAs points to an earlier index, so that answer is already in the list. A failure
            // is shared in the same way as a success.
            answers.push_back(answers[*plan.sameAs]);
            continue;
        }
        if (!plan.answer) {
            // blobFile is an index into the batch, not into blobs. With three blobs of which only
            // the last needs writing, its blobFile is 0.
            if (plan.blobFile && blobsWritten[*plan.blobFile].isFailure()) {
                plan.answer = storageError(operation, blobsWritten[*plan.blobFile].error());
            } else if (plan.thumbnailFile && thumbnailsWritten[*plan.thumbnailFile].isFailure()) {
                plan.answer = storageError(operation, thumbnailsWritten[*plan.thumbnailFile].error());
            } else if (plan.created) {
                plan.answer = recordNewBlob(*plan.created);
            } else {
                // The blob had a record and only its file was written again, so the stored record
                // is the answer and nothing is queued.
                plan.answer = Success(*plan.stored);
            }
        }
        answers.push_back(std::move(*plan.answer));
    }
    return answers;
}

// Expects the files named by the record to be on disk already. Either the record and its queue
// entry both come into being, or the record is taken back and the caller gets a failure.
Result<AttachmentBlob, AttachmentError> AttachmentService::recordNewBlob(const AttachmentBlob& blob) {
    const auto created = blobs_.create(blob);
    if (created.isFailure()) {
        if (created.error() != RepositoryError::alreadyExists) {
            return storageError(QStringLiteral("storeBlob"), created.error());
        }
        // The record appeared after storeBlobs looked for it. The stored one is returned, as its
        // MIME type, thumbnail and time may differ from those given, and it is not queued from
        // here.
        const auto stored = blobs_.getBySha256(blob.sha256);
        if (stored.isFailure()) return storageError(QStringLiteral("storeBlob"), stored.error());
        return Success(stored.value());
    }

    const auto queued = queue_.queueBlob(blob);
    if (queued.isFailure()) {
        // Without its upsert the blob would never reach the other devices: take the record back
        // so that the next store of these bytes stores and queues it again.
        const auto undone = blobs_.deleteBySha256(blob.sha256);
        if (undone.isFailure()) {
            // The record now exists without a queue entry, and a later store of the same bytes
            // will find it and not queue it either, hence the severe level.
            logLine("storeBlob: blob stays unqueued sha=" + blob.sha256, LogLevel::severe, toText(undone.error()));
        }
        return storageError(QStringLiteral("storeBlob"), queued.error());
    }
    return Success(blob);
}

// The caller must have made sure that the bytes belong to the hash. An intact file is left alone,
// so repeating the call costs a check but no write.
Result<Unit, AttachmentError> AttachmentService::restoreBlobFile(const QString& operation,
                                                                 const QString& sha256,
                                                                 const QByteArray& bytes) {
    const auto intact = blobFiles_.holdsContent(sha256);
    if (intact.isFailure()) return storageError(operation, intact.error());
    if (intact.value()) return Success(Unit{});
    logLine(operation + ": writing missing or damaged blob file sha=" + sha256);
    const auto written = blobFiles_.write(sha256, bytes);
    if (written.isFailure()) return storageError(operation, written.error());
    return Success(Unit{});
}

Result<QByteArray, AttachmentError> AttachmentService::readBlobBytes(const QString& sha256) const {
    return readFile(blobFiles_, sha256);
}

Result<QByteArray, AttachmentError> AttachmentService::readThumbnailBytes(
    const QString& thumbnailSha256) const {
    return readFile(thumbnailFiles_, thumbnailSha256);
}

Result<QString, AttachmentError> AttachmentService::blobFilePath(const QString& sha256) const {
    return existingFile(blobFiles_, sha256);
}

Result<QString, AttachmentError> AttachmentService::thumbnailFilePath(const QString& thumbnailSha256) const {
    return existingFile(thumbnailFiles_, thumbnailSha256);
}

// One hash in gives one answer out, so front() is valid.
Result<Unit, AttachmentError> AttachmentService::deleteStoredBlob(const QString& sha256) {
    return deleteStoredBlobs({sha256}).front();
}

// Carries one deletion through its steps. blobFiles, blobAnswer and blobThumbnail run in parallel,
// as do thumbnailFiles and thumbnailAnswer, so each group must grow together. For three hashes of
// which the first has no record, blobAnswer is {1, 2}: the first file to remove settles the second
// answer.
struct AttachmentService::BlobDeletion {
    std::vector<std::optional<Result<Unit, AttachmentError>>> answers;  // in the order asked; none while pending
    std::vector<ContentAddressedFolder::FileRemoval> blobFiles;
    std::vector<std::size_t> blobAnswer;                   // the answer of each blob file
    std::vector<std::optional<QString>> blobThumbnail;     // the thumbnail each blob file's record names
    std::vector<ContentAddressedFolder::FileRemoval> thumbnailFiles;
    std::vector<std::size_t> thumbnailAnswer;              // the answer of each thumbnail file
    QStringList sha256s;
};

// The order matters: thumbnails are planned from the blob files that really went, and records are
// deleted after both kinds of file. A record whose files could not be removed stays, so the
// deletion can be asked for again.
std::vector<Result<Unit, AttachmentError>> AttachmentService::deleteStoredBlobs(const QStringList& sha256s) {
    BlobDeletion deletion = planBlobDeletion(sha256s);
    blobFiles_.removeEach(deletion.blobFiles);
    planThumbnailRemovals(deletion);
    thumbnailFiles_.removeEach(deletion.thumbnailFiles);
    return finishBlobDeletion(deletion);
}

// Follows the same steps as deleteStoredBlobs but moves the files away instead of deleting them in
// place. The list is taken by value because a reference could dangle once the coroutine suspends.
// The service itself has to outlive the task, since its members are used after each co_await.
QCoro::Task<std::vector<Result<Unit, AttachmentError>>> AttachmentService::deleteStoredBlobsInBackground(
    QStringList sha256s) {
    BlobDeletion deletion = planBlobDeletion(sha256s);
    // The blob files and the thumbnails each go into a place of their own: one hash may name both.
    QStringList places;
    if (!deletion.blobFiles.empty()) {
        const QString place = trash_.makePlace();
        places << place;
        co_await blobFiles_.moveAllInto(place, deletion.blobFiles);
    }
    // Must wait for the move of the blob files, because it reads the error that the move left in
    // each entry.
    planThumbnailRemovals(deletion);
    if (!deletion.thumbnailFiles.empty()) {
        const QString place = trash_.makePlace();
        places << place;
        co_await thumbnailFiles_.moveAllInto(place, deletion.thumbnailFiles);
    }
    auto answers = finishBlobDeletion(deletion);
    // Emptying the places starts only after the records are dealt with and is not awaited, so the
    // caller does not wait for it. An empty name is passed over, as it stands for no folder.
    for (const QString& place : places)
        if (!place.isEmpty()) DataFolderTrash::removeInBackground(place);
    co_return answers;
}

// Changes nothing in the store. Each hash either gets its final answer here, when it has no
// record, cannot be looked up or is still in use, or gets an entry among the files to remove.
AttachmentService::BlobDeletion AttachmentService::planBlobDeletion(const QStringList& sha256s) const {
    BlobDeletion deletion;
    deletion.sha256s = sha256s;
    deletion.answers.resize(std::size_t(sha256s.size()));
    for (qsizetype at = 0; at < sha256s.size(); ++at) {
        const QString& sha256 = sha256s[at];
        auto& answer = deletion.answers[std::size_t(at)];
        const auto blob = blobs_.getBySha256(sha256);
        if (blob.isFailure()) {
            if (blob.error() == RepositoryError::notFound) answer = Failure(AttachmentError::notFound);
            else answer = storageError(QStringLiteral("deleteStoredBlob"), blob.error());
            continue;
        }
        // Asked after the record was found, so a hash without a record is answered notFound even
        // if something still names it.
        if (references_.isImageReferenced(sha256)) {
            logLine("deleteStoredBlob: kept, still referenced sha=" + sha256);
            answer = Failure(AttachmentError::stillReferenced);
            continue;
        }
        // These three lines belong together: leaving one out would shift the later entries onto
        // the wrong answer or thumbnail.
        deletion.blobFiles.push_back({sha256, std::nullopt});
        deletion.blobAnswer.push_back(std::size_t(at));
        deletion.blobThumbnail.push_back(blob.value().thumbnailSha256);
    }
    return deletion;
}

// Expects the blob files to have been through removal, with any error noted in their entries. The
// records are still in the store at this point, so the counts include the blobs being deleted and
// have to be lowered here one by one.
void AttachmentService::planThumbnailRemovals(BlobDeletion& deletion) const {
    // Counts the stored blobs that name each thumbnail, read at the first thumbnail; each blob
    // whose file went no longer counts.
    std::optional<Result<std::map<QString, std::int64_t>, RepositoryError>> thumbnailNamers;
    for (std::size_t n = 0; n < deletion.blobFiles.size(); ++n) {
        auto& answer = deletion.answers[deletion.blobAnswer[n]];
        // The blob keeps its record, so it still counts as a user of its thumbnail and the count
        // is not lowered.
        if (const auto& error = deletion.blobFiles[n].error) {
            answer = storageError(QStringLiteral("deleteStoredBlob"), *error);
            continue;
        }
        const auto& thumbnailSha256 = deletion.blobThumbnail[n];
        if (!thumbnailSha256) continue;
        // Blobs whose thumbnails are equal bytes share the file: it goes with the last of them.
        if (!thumbnailNamers) thumbnailNamers = blobs_.countByThumbnailSha256s();
        // Without counts another blob might still need the thumbnail, so it is kept. The blob's
        // own deletion goes on and can still succeed.
        if (thumbnailNamers->isFailure()) {
            logLine("deleteStoredBlob: thumbnail kept, its blobs cannot be counted sha=" + deletion.blobFiles[n].sha256,
                    LogLevel::warning, toText(thumbnailNamers->error()));
        } else if (--thumbnailNamers->value()[*thumbnailSha256] <= 0) {
            // With two blobs naming one thumbnail the count starts at 2. Deleting the first lowers
            // it to 1 and the file stays; deleting the second brings it to 0 and the file is
            // planned for removal, with its outcome charged to the second blob.
            deletion.thumbnailFiles.push_back({*thumbnailSha256, std::nullopt});
            deletion.thumbnailAnswer.push_back(deletion.blobAnswer[n]);
        }
    }
}

// Runs once both kinds of file have been dealt with, and deletes the records of those blobs for
// which nothing failed.
std::vector<Result<Unit, AttachmentError>> AttachmentService::finishBlobDeletion(BlobDeletion& deletion) {
    // A thumbnail that stays names the blob whose record stays with it.
    for (std::size_t n = 0; n < deletion.thumbnailFiles.size(); ++n) {
        if (const auto& error = deletion.thumbnailFiles[n].error)
            deletion.answers[deletion.thumbnailAnswer[n]] = storageError(QStringLiteral("deleteStoredBlob"), *error);
    }
    std::vector<Result<Unit, AttachmentError>> answers;
    answers.reserve(deletion.answers.size());
    QStringList filesRemoved;
    for (std::size_t n = 0; n < deletion.answers.size(); ++n) {
        // An answer still empty here means that no step objected. For a, b, c where a has no
        // record and the file of c could not be removed, only b becomes a success and goes into
        // filesRemoved.
        answers.push_back(deletion.answers[n].value_or(Success(Unit{})));
        if (answers.back().isSuccess()) filesRemoved << deletion.sha256s[qsizetype(n)];
    }
    if (filesRemoved.isEmpty()) return answers;
    // One call deletes all the records, so its failure cannot be pinned on a single hash: each
    // answer that was a success turns into a storageError, and earlier failures keep their own
    // reason.
    const auto deleted = blobs_.deleteAllBySha256(filesRemoved);
    if (deleted.isFailure()) {
        for (auto& answer : answers)
            if (answer.isSuccess()) answer = storageError(QStringLiteral("deleteStoredBlob"), deleted.error());
    }
    return answers;
}

// The blob must have a record before a link may name it. The link is written to the repository
// first and queued after that, so nothing is queued for a link that was not stored.
Result<AttachmentLink, AttachmentError> AttachmentService::createLink(
    const QString& recordEntryId, const QString& fieldId, const QString& sha256, std::int64_t order,
    const std::optional<QString>& originalFilename, const std::optional<QString>& caption) {
    const auto blob = blobs_.getBySha256(sha256);
    if (blob.isFailure()) {
        if (blob.error() == RepositoryError::notFound) return Failure(AttachmentError::blobNotFound);
        return storageError(QStringLiteral("createLink"), blob.error());
    }
    const AttachmentLink link{ids_.next(), recordEntryId,        fieldId,
                              sha256,      originalFilename,     caption,
                              order,       clock_.now().toUtc(), std::nullopt};
    const auto created = links_.create(link);
    if (created.isFailure()) return storageError(QStringLiteral("createLink"), created.error());
    const auto queued = queue_.queueLinkUpsert(link);
    if (queued.isFailure()) return storageError(QStringLiteral("createLink"), queued.error());
    return Success(link);
}

// Stores the blob first, because createLink refuses a hash without a record. If linking then
// fails, the blob stays stored, and another try finds it by its hash.
Result<AttachmentLink, AttachmentError> AttachmentService::addAttachment(const NewAttachment& attachment) {
    const auto blob = storeBlob(attachment.bytes, attachment.mimeType, attachment.thumbnailBytes);
    // Passed on without another log line, as storeBlob has already logged the cause.
    if (blob.isFailure()) return Failure(blob.error());
    return addLinkAtEndOfField(attachment.recordEntryId, attachment.fieldId, blob.value().sha256,
                               attachment.originalFilename, attachment.caption);
}

// The new order is the number of links the field has: with orders 0, 1 and 2 in use the next is 3.
// This puts it last as long as the orders run from 0 without a gap. If the links cannot be read,
// the order is 0 and the link is still created.
Result<AttachmentLink, AttachmentError> AttachmentService::addLinkAtEndOfField(
    const QString& recordEntryId, const QString& fieldId, const QString& sha256,
    const std::optional<QString>& originalFilename, const std::optional<QString>& caption) {
    const auto siblings = links_.getByRecordEntryAndField(recordEntryId, fieldId);
    const std::int64_t order = siblings.isSuccess() ? static_cast<std::int64_t>(siblings.value().size()) : 0;
    return createLink(recordEntryId, fieldId, sha256, order, originalFilename, caption);
}

Result<std::vector<AttachmentWithBlob>, AttachmentError> AttachmentService::getAttachmentsForField(
    const QString& fieldId, const QString& recordEntryId) const {
    const auto links = links_.getByRecordEntryAndField(recordEntryId, fieldId);
    if (links.isFailure()) return storageError(QStringLiteral("getAttachmentsForField"), links.error());
    return joinBlobs(links.value(), QStringLiteral("getAttachmentsForField"), true);
}

Result<std::vector<AttachmentWithBlob>, AttachmentError> AttachmentService::getAttachmentsForRecord(
    const QString& recordEntryId) const {
    const auto links = links_.getByRecordEntry(recordEntryId);
    if (links.isFailure()) return storageError(QStringLiteral("getAttachmentsForRecord"), links.error());
    return joinBlobs(links.value(), QStringLiteral("getAttachmentsForRecord"), false);
}

// Keeps the order of the links. A link whose blob has no record is logged and left out, so the
// result can be shorter than the list given, while any other error ends the whole call. namesField
// only decides whether the warning mentions the field.
Result<std::vector<AttachmentWithBlob>, AttachmentError> AttachmentService::joinBlobs(
    const std::vector<AttachmentLink>& links, const QString& operation, bool namesField) const {
    std::vector<AttachmentWithBlob> joined;
    for (const AttachmentLink& link : links) {
        const auto blob = blobs_.getBySha256(link.sha256);
        if (blob.isSuccess()) {
            joined.push_back({link, blob.value()});
        } else if (blob.error() == RepositoryError::notFound) {
            logLine(operation + ": missing blob for sha=" + link.sha256 + " recordEntryId=" +
                        link.recordEntryId + (namesField ? " fieldId=" + link.fieldId : QString()),
                    LogLevel::warning);
        } else {
            return storageError(operation, blob.error());
        }
    }
    return Success(std::move(joined));
}

// Two sources of change are joined: the links of this field and the blobs as a whole. The value
// read holds links only, but a blob that arrives or goes can change what a link shows without
// touching the link.
WatchStream<std::vector<AttachmentLink>> AttachmentService::watchFieldAttachments(
    const QString& fieldId, const QString& recordEntryId) const {
    // The lambdas capture the repositories through these references rather than through this, so
    // the stream needs the repositories to stay alive but not the service.
    AttachmentLinkRepository& links = links_;
    AttachmentBlobRepository& blobs = blobs_;
    auto changes =
        std::make_shared<WatchedStreamsChangeSource>(std::vector<WatchedStreamsChangeSource::Listen>{
            WatchedStreamsChangeSource::listenTo<std::vector<AttachmentLink>>(
                [&links, recordEntryId, fieldId] {
                    return links.watchByRecordEntryAndField(recordEntryId, fieldId);
                }),
            WatchedStreamsChangeSource::listenTo<std::vector<AttachmentBlob>>(
                [&blobs] { return blobs.watchAll(); }),
        });
    return WatchStream<std::vector<AttachmentLink>>(changes, [&links, recordEntryId, fieldId] {
        auto live = links.getByRecordEntryAndField(recordEntryId, fieldId);
        // The stream has no way to report an error, so a failed read looks the same as a field
        // without attachments.
        return live.isSuccess() ? std::move(live.value()) : std::vector<AttachmentLink>{};
    });
}

// The repository sets the new positions, and the links are then queued one by one because each
// carries its own order.
Result<Unit, AttachmentError> AttachmentService::reorderAttachments(const QString& fieldId,
                                                                    const QStringList& orderedLinkIds,
                                                                    const QString& recordEntryId) {
    const auto reordered = links_.reorder(recordEntryId, fieldId, orderedLinkIds);
    if (reordered.isFailure()) return storageError(QStringLiteral("reorderAttachments"), reordered.error());
    // Read again after the reorder, since the ids passed in do not hold the links with their new
    // orders.
    const auto links = links_.getByRecordEntryAndField(recordEntryId, fieldId);
    if (links.isFailure()) return Success(Unit{});
    return queueLinkUpserts(links.value());
}

Result<AttachmentLink, AttachmentError> AttachmentService::updateCaption(
    const std::optional<QString>& caption, const QString& linkId) {
    auto link = links_.getById(linkId);
    if (link.isFailure()) {
        if (link.error() == RepositoryError::notFound) return Failure(AttachmentError::notFound);
        return storageError(QStringLiteral("updateCaption"), link.error());
    }
    AttachmentLink changed = link.value();
    // An absent caption leaves the stored one as it is; the link is still written and queued.
    if (caption) changed.caption = caption;
    const auto updated = links_.update(changed);
    if (updated.isFailure()) return storageError(QStringLiteral("updateCaption"), updated.error());
    const auto queued = queue_.queueLinkUpsert(changed);
    if (queued.isFailure()) return storageError(QStringLiteral("updateCaption"), queued.error());
    return Success(changed);
}

// The link is read before it is deleted, because the queue entry is made from the whole link and
// afterwards only the id would be left. Whether it existed is judged by the deletion, not by this
// read.
Result<Unit, AttachmentError> AttachmentService::deleteLink(const QString& linkId) {
    const auto link = links_.getById(linkId);
    const auto deleted = links_.deleteById(linkId);
    if (deleted.isFailure()) {
        if (deleted.error() == RepositoryError::notFound) return Failure(AttachmentError::notFound);
        return storageError(QStringLiteral("deleteLink"), deleted.error());
    }
    if (link.isFailure()) return Success(Unit{});
    const auto queued = queue_.queueLinkDelete(link.value());
    if (queued.isFailure()) return storageError(QStringLiteral("deleteLink"), queued.error());
    return Success(Unit{});
}

// Reads the links before deleting them, as their queue entries need the full links. The number
// returned is the one the repository reports for the deletion.
Result<int, AttachmentError> AttachmentService::deleteFieldAttachments(const QString& fieldId,
                                                                       const QString& recordEntryId) {
    const auto links = links_.getByRecordEntryAndField(recordEntryId, fieldId);
    const auto deleted = links_.deleteByRecordEntryAndField(recordEntryId, fieldId);
    if (deleted.isFailure()) return storageError(QStringLiteral("deleteFieldAttachments"), deleted.error());
    if (links.isSuccess()) {
        const auto queued = queueLinkDeletes(links.value());
        // queueLinkDeletes has already logged the cause, so the error is passed on as it is.
        if (queued.isFailure()) return Failure(queued.error());
    }
    return Success(deleted.value());
}

// Stops at the first link that cannot be queued; those before it stay in the queue.
Result<Unit, AttachmentError> AttachmentService::queueLinkUpserts(const std::vector<AttachmentLink>& links) {
    for (const AttachmentLink& link : links) {
        const auto queued = queue_.queueLinkUpsert(link);
        if (queued.isFailure())
            return storageError(QStringLiteral("enqueue attachment_link upsert"), queued.error());
    }
    return Success(Unit{});
}

// Takes links that are already gone from the repository, so the list has to be read before the
// deletion. It also stops at the first failure.
Result<Unit, AttachmentError> AttachmentService::queueLinkDeletes(const std::vector<AttachmentLink>& links) {
    for (const AttachmentLink& link : links) {
        const auto queued = queue_.queueLinkDelete(link);
        if (queued.isFailure())
            return storageError(QStringLiteral("enqueue attachment_link delete"), queued.error());
    }
    return Success(Unit{});
}

// Stores a blob that came from another device. Everything is checked before the first write, then
// the files are written and the record comes last, so a rejected blob leaves no trace and a record
// does not precede its file. Nothing is queued, as that would send the blob back to where it came
// from.
Result<AttachmentBlob, AttachmentError> AttachmentService::upsertSyncedBlob(
    const AttachmentBlob& blob, const QByteArray& bytes, const std::optional<QByteArray>& thumbnailBytes) {
    const bool wellFormed =
        isSha256Hex(blob.sha256) && (!blob.thumbnailSha256 || isSha256Hex(*blob.thumbnailSha256));
    if (!wellFormed)
        return storageError(QStringLiteral("upsertSyncedBlob"), QStringLiteral("malformed hash"));
    // The file is named by this hash, so bytes that do not match would be stored under a wrong
    // name. The length is compared too, because the record keeps it separately.
    if (sha256Hex(bytes) != blob.sha256 || bytes.size() != blob.byteLength) {
        return storageError(QStringLiteral("upsertSyncedBlob"), "bytes do not match sha=" + blob.sha256);
    }
    // A thumbnail is written only if both its hash and its bytes are there. A hash without bytes
    // is accepted and stays in the record; bytes without a hash are ignored.
    const bool writesThumbnail = blob.thumbnailSha256 && thumbnailBytes;
    if (writesThumbnail && sha256Hex(*thumbnailBytes) != *blob.thumbnailSha256) {
        return storageError(QStringLiteral("upsertSyncedBlob"),
                            "thumbnail does not match sha=" + *blob.thumbnailSha256);
    }

    // Done before looking for a record, so that a blob already known gets a missing or damaged
    // file repaired as well.
    const auto restored = restoreBlobFile(QStringLiteral("upsertSyncedBlob"), blob.sha256, bytes);
    if (restored.isFailure()) return Failure(restored.error());
    if (writesThumbnail) {
        const auto intact = thumbnailFiles_.holdsContent(*blob.thumbnailSha256);
        if (intact.isFailure()) return storageError(QStringLiteral("upsertSyncedBlob"), intact.error());
        if (!intact.value()) {
            const auto written = thumbnailFiles_.write(*blob.thumbnailSha256, *thumbnailBytes);
            if (written.isFailure()) return storageError(QStringLiteral("upsertSyncedBlob"), written.error());
        }
    }

    const auto existing = blobs_.getBySha256(blob.sha256);
    // A record already here wins: it is returned unchanged, even if the one that arrived has
    // another MIME type or thumbnail.
    if (existing.isSuccess()) return Success(existing.value());
    if (existing.error() != RepositoryError::notFound) {
        return storageError(QStringLiteral("upsertSyncedBlob"), existing.error());
    }
    const auto created = blobs_.create(blob);
    // alreadyExists means that the record came in between the look-up and this call, which is as
    // good as having created it.
    if (created.isFailure() && created.error() != RepositoryError::alreadyExists) {
        return storageError(QStringLiteral("upsertSyncedBlob"), created.error());
    }
    return Success(blob);
}

// Updates the link if it can be read and otherwise tries to create it. There is no check that its
// blob has a record, so a link may arrive before its blob; until then joinBlobs leaves it out with
// a warning. Nothing is queued.
Result<AttachmentLink, AttachmentError> AttachmentService::upsertSyncedLink(const AttachmentLink& link) {
    const auto live = links_.getById(link.id);
    if (live.isSuccess()) {
        const auto updated = links_.update(link);
        if (updated.isFailure()) return storageError(QStringLiteral("upsertSyncedLink"), updated.error());
        return Success(link);
    }
    const auto created = links_.create(link);
    if (created.isFailure() && created.error() != RepositoryError::alreadyExists) {
        return storageError(QStringLiteral("upsertSyncedLink"), created.error());
    }
    return Success(link);
}

// A link that is already gone counts as deleted, so the same deletion can be applied more than
// once. Unlike deleteLink it queues nothing.
Result<Unit, AttachmentError> AttachmentService::deleteSyncedLinkIfExists(const QString& linkId) {
    const auto deleted = links_.deleteById(linkId);
    if (deleted.isFailure() && deleted.error() != RepositoryError::notFound) {
        return storageError(QStringLiteral("deleteSyncedLinkIfExists"), deleted.error());
    }
    return Success(Unit{});
}

}  // namespace sk
