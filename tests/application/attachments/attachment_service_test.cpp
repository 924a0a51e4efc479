/*
 * Exercises the attachment service over real files, its blob and link records and the sync queue,
 * which the fixture supplies. Bytes are stored as blobs named by their SHA-256, and links tie a
 * blob to a field of a record. A typical test stores or links something, empties the queue when
 * only later changes matter, makes one call and then compares files, records and queued entries.
 * Local changes to blobs and links are expected in the queue in a fixed order, whereas pulled data
 * and the deletion of stored blobs must add nothing to it. Two parameterized fixtures run the same
 * expectations over the different ways of storing or deleting many blobs at once.
 */
#include "application/attachments/attachment_service.h"

#include "application/attachments/attachment_store_fixture.h"
#include "application/await_task.h"
#include "support/log_capture.h"
#include "support/watch_turns.h"

#include <QCoreApplication>
#include <QDir>
#include <QThreadPool>

#include <sys/stat.h>

namespace sk {
namespace attachment_service_test {
namespace {

using Queued = std::tuple<QString, QString, QString>;

class AttachmentServiceTest : public test::AttachmentStoreFixture {};

// Tells a file left alone from one replaced with equal bytes: a new file renamed over the old one
// has another inode number. Gives 0 when the path cannot be read.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(AttachmentServiceTest, TheSameBytesStoredTwiceGiveOneFileOneRecordAndOneQueuedUpsert) {
    const QByteArray bytes("photo bytes");
    const auto first = service().storeBlob(bytes, "image/png", QByteArray("thumb"));
    ASSERT_TRUE(first.isSuccess());
    const auto second = service().storeBlob(bytes, "image/jpeg");
    ASSERT_TRUE(second.isSuccess());

    // The first record wins: the second call's image/jpeg and its lack of a thumbnail change
    // nothing.
    EXPECT_EQ(second.value(), first.value());
    EXPECT_EQ(second.value().mimeType, "image/png");
    EXPECT_EQ(first.value().sha256, sha256Hex(bytes));
    EXPECT_EQ(fileBytes(blobPath(first.value().sha256)), bytes);
    EXPECT_EQ(fileBytes(thumbnailPath(sha256Hex(QByteArray("thumb")))), "thumb");
    EXPECT_EQ(
        QDir(dataFolder() + "/attachments/" + first.value().sha256.left(2)).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(queued(), (std::vector<Queued>{{"attachment_blob", first.value().sha256, "upsert"}}));
}

// How the files of blobs stored together are written: by storeBlobs, ahead of it, or ahead of it
// with files removed before storeBlobs is called.
enum class FilesWritten { byStoreBlobs, ahead, aheadThenRemoved };

class BlobsStoredTogetherTest : public AttachmentServiceTest, public ::testing::WithParamInterface<FilesWritten> {
protected:
    // Stores the blobs in the way the parameter names. When files are written ahead without
    // removal, storeBlobs is called without waiting, so it may meet writes that are still under
    // way.
    std::vector<Result<AttachmentBlob, AttachmentError>> store(const std::vector<NewBlob>& given) {
        if (GetParam() == FilesWritten::byStoreBlobs) return service().storeBlobs(given);
        BlobFilesAhead ahead = service().startWritingBlobFiles(given);
        if (GetParam() == FilesWritten::aheadThenRemoved) {
            // Without this wait a write still running could put a file back after its removal
            // below, and the case would no longer test missing files.
            ahead.waitForFinished();
            EXPECT_TRUE(queued().empty()) << "files written ahead queue nothing";
            // One blob file and one thumbnail go, so both kinds have to be noticed as missing and
            // written again.
            QFile::remove(blobPath(sha256Hex(QByteArray("second"))));
            QFile::remove(thumbnailPath(sha256Hex(QByteArray("thumb"))));
        }
        return service().storeBlobs(given, std::move(ahead));
    }
};

// A package's pictures stored together answer as one storeBlob after another would: in order,
// one record and one queued upsert per new blob, the same bytes twice the same blob, a stored
// blob answered as it is with its damaged file written again, and a blob whose file cannot be
// written failing alone, with no record that names it. Files written ahead change none of it,
// and those gone since are written again.
TEST_P(BlobsStoredTogetherTest, AnswerAsEachStoredAloneWould) {
    const QByteArray kept("kept picture");
    const auto earlier = service().storeBlob(kept, "image/png").value();
    {
        // Overwrites the stored file in place: it still exists under its hash but no longer holds
        // the bytes of that hash.
        QFile file(blobPath(earlier.sha256));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("damaged");
    }
    // Drops the upsert of the earlier blob, so the queue compared at the end holds only what the
    // joint call adds.
    clearQueue();
    // By position: 0 is new with a thumbnail, 1 is already stored with a damaged file, 2 is new,
    // and 3 repeats the bytes of 0 under another MIME type. The checks below rely on these
    // positions.
    std::vector<NewBlob> given{{"first", "image/png", QByteArray("thumb")},
                               {kept, "image/jpeg", std::nullopt},
                               {"second", "image/jpeg", std::nullopt},
                               {"first", "image/gif", std::nullopt}};
    // These take positions 4 to 43, and the unwritable blob added last takes 44.
    for (int i = 0; i < 40; ++i) given.push_back({QByteArray("more ") + QByteArray::number(i), "image/png", std::nullopt});
    // A plain file where the folder of this blob's hash should be.
    const QByteArray unwritable("unwritable");
    const QString blocked = sha256Hex(unwritable);
    QDir().mkpath(dataFolder() + "/attachments");
    {
        // The empty file blocks the shard folder for all hashes with these two first characters,
        // so a blob added to this test must not share them unless it is meant to fail too.
        QFile shard(dataFolder() + "/attachments/" + blocked.left(2));
        ASSERT_TRUE(shard.open(QIODevice::WriteOnly));
    }
    given.push_back({unwritable, "image/png", std::nullopt});

    const auto answers = store(given);
    ASSERT_EQ(answers.size(), given.size());
    EXPECT_EQ(fileBytes(blobPath(answers[2].value().sha256)), "second");
    EXPECT_EQ(answers[0].value().sha256, sha256Hex(QByteArray("first")));
    EXPECT_EQ(answers[0].value().thumbnailSha256, sha256Hex(QByteArray("thumb")));
    EXPECT_EQ(fileBytes(thumbnailPath(sha256Hex(QByteArray("thumb")))), "thumb");
    // The answer is the earlier record with its image/png, not the image/jpeg given now, and the
    // next line shows that its damaged file was repaired.
    EXPECT_EQ(answers[1].value(), earlier);
    EXPECT_EQ(fileBytes(blobPath(earlier.sha256)), kept);
    EXPECT_EQ(answers[2].value().mimeType, "image/jpeg");
    EXPECT_EQ(answers[3].value(), answers[0].value());
    EXPECT_EQ(answers.back().error(), AttachmentError::storageError);
    EXPECT_FALSE(blobs->exists(blocked));

    // Positions 1 and 3 are absent because they made no new blob. The loop ends at 43, as i + 1 <
    // 45 leaves out the blob that failed, and the order is that of the input.
    std::vector<Queued> expected{{"attachment_blob", answers[0].value().sha256, "upsert"},
                                 {"attachment_blob", answers[2].value().sha256, "upsert"}};
    for (std::size_t i = 4; i + 1 < given.size(); ++i) {
        EXPECT_EQ(fileBytes(blobPath(answers[i].value().sha256)), given[i].bytes);
        expected.emplace_back("attachment_blob", answers[i].value().sha256, "upsert");
    }
    EXPECT_EQ(queued(), expected);
}

INSTANTIATE_TEST_SUITE_P(FilesWrittenEachWay, BlobsStoredTogetherTest,
                         ::testing::Values(FilesWritten::byStoreBlobs, FilesWritten::ahead,
                                           FilesWritten::aheadThenRemoved));

TEST_F(AttachmentServiceTest, StoringTheBytesAgainRestoresAMissingOrDamagedBlobFile) {
    const QByteArray bytes("photo bytes");
    const QString sha256 = service().storeBlob(bytes, "image/png").value().sha256;
    // The three damages call for different checks: the first is seen by existence, the second by
    // length, and the third by length or content.
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"deleted by hand", [&] { QFile::remove(blobPath(sha256)); }},
        {"cut short",
         [&] {
             QFile file(blobPath(sha256));
             // Leaves "phot" of the eleven bytes. A failed ASSERT in these lambdas ends only the
             // lambda, not the test.
             ASSERT_TRUE(file.resize(4));
         }},
        {"other content",
         [&] {
             QFile file(blobPath(sha256));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("something else");
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        damage();
        ASSERT_TRUE(service().storeBlob(bytes, "image/png").isSuccess());
        EXPECT_EQ(fileBytes(blobPath(sha256)), bytes);
    }
    // The queue was never cleared, so this one entry is from the first store: repairing a file
    // queues nothing, as the blob itself has not changed.
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(AttachmentServiceTest, TheBlobPayloadCarriesTheRecordAndTheBytesInBase64) {
    // These microseconds are 2024-06-01T12:00:00.123Z; the payload writes the time with three
    // decimals.
    clock.set(Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'123'000));
    const auto blob = service().storeBlob(QByteArray("abc"), "image/png", QByteArray("t")).value();
    const Json payload = queuedPayload(blob.sha256);
    // Comparing the text rather than the parsed values also fixes the order of the keys. "abc" is
    // YWJj in Base64 and "t" is dA==.
    EXPECT_EQ(dumpJson(payload), "{\"sha256\":\"" + blob.sha256 +
                                     "\",\"byteLength\":3,\"mimeType\":\"image/png\",\"thumbnailSha256\":\"" +
                                     sha256Hex(QByteArray("t")) +
                                     "\",\"createdAt\":\"2024-06-01T12:00:00.123Z\",\"bytesBase64\":\"YWJj\","
                                     "\"thumbnailBytesBase64\":\"dA==\"}");
}

// The queue keeps no copy of a picture: its payload is read from the blob's file when the queue
// is read, and a file cut short or written over gives none rather than other bytes.
TEST_F(AttachmentServiceTest, AQueuedBlobKeepsNoCopyOfItsBytesAndIsReadFromItsFile) {
    const QByteArray bytes(64 * 1024, 'p');
    const auto blob = service().storeBlob(bytes, "image/png").value();
    // A second reader of the same settings, given nothing to fetch payloads from, shows what the
    // queue itself holds: an entry marked as stored elsewhere, with an empty payload.
    OnlineSyncOutboxService withoutPayloads{*settings, session, ids, clock};
    const auto pending = withoutPayloads.loadPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending[0].payloadIsStored);
    EXPECT_TRUE(pending[0].payload.empty());
    EXPECT_EQ(queuedPayload(blob.sha256)["bytesBase64"], bytes.toBase64().toStdString());

    // The hash is that of a stored blob, so it is the kind alone that gives no payload here.
    EXPECT_EQ(service().storedPayload("student", blob.sha256), std::nullopt);
    {
        QFile file(blobPath(blob.sha256));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("something else");
    }
    // The file still exists at this point, so only a check of its content can turn it down. Once
    // it is removed, the answer is the same.
    EXPECT_EQ(service().storedPayload(AttachmentSyncQueue::kBlobKind, blob.sha256), std::nullopt);
    QFile::remove(blobPath(blob.sha256));
    EXPECT_EQ(service().storedPayload(AttachmentSyncQueue::kBlobKind, blob.sha256), std::nullopt);
}

TEST_F(AttachmentServiceTest, ABlobWhoseQueueWriteFailedIsQueuedAtTheNextStoreOfTheSameBytes) {
    const QByteArray bytes("photo bytes");
    // Makes the next write of the settings file fail, which is where the queue is kept. The caller
    // gets an error although the bytes themselves could be written.
    files->failNextWriteTo = "app_settings.borv";
    EXPECT_EQ(service().storeBlob(bytes, "image/png").error(), AttachmentError::storageError);
    EXPECT_TRUE(queued().empty());

    // The retry must not take the blob for finished because of what the first attempt left behind;
    // otherwise it would never reach the queue.
    const auto again = service().storeBlob(bytes, "image/png");
    ASSERT_TRUE(again.isSuccess());
    EXPECT_EQ(queued(), (std::vector<Queued>{{"attachment_blob", sha256Hex(bytes), "upsert"}}));
    EXPECT_TRUE(blobs->getBySha256(sha256Hex(bytes)).isSuccess());
}

TEST_F(AttachmentServiceTest, AnAttachmentGoesToTheEndOfItsFieldAndADraftQueuesItsBlobButNoLink) {
    // These three take orders 0, 1 and 2, so the fourth link gets 3.
    for (const char* content : {"a", "b", "c"}) link("rec-1", "photos", content);
    const AttachmentLink fourth = link("rec-1", "photos", "d", QString("Front"));
    EXPECT_EQ(fourth.order, 3);
    EXPECT_EQ(queued().back(), Queued("attachment_link", fourth.id, "upsert"));
    EXPECT_EQ(dumpJson(queuedPayload(fourth.id)),
              "{\"id\":\"" + fourth.id +
                  "\",\"recordEntryId\":\"rec-1\",\"fieldId\":\"photos\",\"sha256\":\"" +
                  sha256Hex(QByteArray("d")) +
                  "\",\"originalFilename\":\"photo.png\",\"caption\":\"Front\",\"order\":3,\"createdAt\":"
                  "\"2024-06-01T12:00:00.000Z\"}");

    clearQueue();
    // A draft's id is another record id, so its order starts at 0 again. The blob is queued at
    // once, but no link is queued while the record is a draft.
    const AttachmentLink drafted = link("draft:template-7", "photos", "e");
    EXPECT_EQ(drafted.order, 0);
    EXPECT_EQ(queued(), (std::vector<Queued>{{"attachment_blob", sha256Hex(QByteArray("e")), "upsert"}}));
}

TEST_F(AttachmentServiceTest, ALinkToAHashWithoutBlobIsRefusedAndStoresNothing) {
    const QString unknown = sha256Hex(QByteArray("never stored"));
    // The hash is well formed and merely unknown, so the refusal comes from looking up the blob
    // record.
    EXPECT_EQ(service().createLink("rec-1", "photos", unknown, 0).error(), AttachmentError::blobNotFound);
    EXPECT_TRUE(liveLinks("rec-1").empty());
    EXPECT_TRUE(queued().empty());
}

TEST_F(AttachmentServiceTest, AHashThatIsNotSixtyFourLowerCaseHexDigitsTouchesNoFolder) {
    const QString valid = sha256Hex(QByteArray("x"));
    // One value is a digit short and another has 64 characters including a slash, so both the
    // length and the kind of characters have to be checked.
    for (const QString& hash : {QString("../../etc/passwd"), valid.toUpper(), valid.left(63),
                                QString("ab/") + valid.mid(3), QString()}) {
        SCOPED_TRACE(hash.toStdString());
        // A malformed hash is a storageError here, unlike the notFound that a well-formed hash
        // without a file gives.
        EXPECT_EQ(service().readBlobBytes(hash).error(), AttachmentError::storageError);
        EXPECT_EQ(service().readThumbnailBytes(hash).error(), AttachmentError::storageError);
        AttachmentBlob incoming{hash, 1, "image/png", std::nullopt, clock.now()};
        EXPECT_EQ(service().upsertSyncedBlob(incoming, "x", std::nullopt).error(),
                  AttachmentError::storageError);
    }
    // The data folder itself does not exist before the first write, so its absence shows that none
    // of these calls got as far as creating a folder.
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
}

TEST_F(AttachmentServiceTest, APulledBlobWhoseBytesDoNotMatchItsRecordIsRefusedAndWritesNothing) {
    const QByteArray bytes("pulled bytes");
    const QByteArray thumbnail("pulled thumb");
    const AttachmentBlob good{sha256Hex(bytes), bytes.size(), "image/jpeg", sha256Hex(thumbnail),
                              clock.now()};
    struct Case {
        const char* name;
        AttachmentBlob blob;
        QByteArray bytes;
        std::optional<QByteArray> thumbnail;
    };
    // The bytes are 12 long but the record says 5, while the hash is still right: the length must
    // be checked as well as the hash.
    AttachmentBlob wrongLength = good;
    wrongLength.byteLength = 5;
    // In the last case the blob's own bytes are correct and only the thumbnail is wrong.
    // Everything has to be checked before the first write, or the blob file would be left behind.
    const std::vector<Case> cases = {
        {"other bytes", good, "other bytes", thumbnail},
        {"other length", wrongLength, bytes, thumbnail},
        {"other thumbnail", good, bytes, QByteArray("other thumb")},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        EXPECT_EQ(service().upsertSyncedBlob(refused.blob, refused.bytes, refused.thumbnail).error(),
                  AttachmentError::storageError);
        EXPECT_FALSE(QFileInfo::exists(blobPath(good.sha256)));
        EXPECT_FALSE(QFileInfo::exists(thumbnailPath(*good.thumbnailSha256)));
        EXPECT_EQ(blobs->getBySha256(good.sha256).error(), RepositoryError::notFound);
    }

    // The matching blob is accepted after the refusals, so they left nothing that stands in its
    // way.
    ASSERT_EQ(service().upsertSyncedBlob(good, bytes, thumbnail).value(), good);
    EXPECT_EQ(fileBytes(blobPath(good.sha256)), bytes);
    EXPECT_EQ(fileBytes(thumbnailPath(*good.thumbnailSha256)), thumbnail);
    // A pulled blob is not queued, or it would be sent straight back to where it came from.
    EXPECT_TRUE(queued().empty());
}

TEST_F(AttachmentServiceTest, APulledBlobLeavesAFileThatAlreadyHoldsItsContentAndTheStoredRecordAlone) {
    const QByteArray bytes("shared bytes");
    const AttachmentBlob local = service().storeBlob(bytes, "image/png").value();
    const ino_t before = inodeOf(blobPath(local.sha256));
    AttachmentBlob incoming = local;
    incoming.mimeType = "image/webp";

    // The stored record wins over the pulled one, so the MIME type stays image/png.
    EXPECT_EQ(service().upsertSyncedBlob(incoming, bytes, std::nullopt).value(), local);
    // An unchanged inode number means that the file was not replaced by a new one with the same
    // bytes.
    EXPECT_EQ(inodeOf(blobPath(local.sha256)), before);
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(AttachmentServiceTest, AStoredBlobIsDeletedOnlyWhenNothingNamesItAnyMore) {
    const AttachmentBlob blob = service().storeBlob("avatar", "image/jpeg", QByteArray("small")).value();
    // The reference source below holds both flags by reference, so the test can change its answers
    // between deletions without adding it again.
    bool avatarNamesIt = true;
    bool avatarsReadable = true;
    references.addSource("student avatars", [&](const QString&) -> Result<bool, RepositoryError> {
        if (!avatarsReadable) return Failure(RepositoryError(RepositoryError::storageError));
        return Success(avatarNamesIt);
    });
    // Linking the same content names the blob already stored, so two separate things now hold it:
    // the link and the avatar source.
    const AttachmentLink linked = link("rec-1", "photos", "avatar");

    EXPECT_EQ(service().deleteStoredBlob(blob.sha256).error(), AttachmentError::stillReferenced);
    // Deleting the link removes one of the two holders, and the avatar source alone must still
    // keep the blob.
    ASSERT_TRUE(service().deleteLink(linked.id).isSuccess());
    EXPECT_EQ(service().deleteStoredBlob(blob.sha256).error(), AttachmentError::stillReferenced);
    // The avatar no longer names the blob, but the source cannot say so. A failed lookup counts as
    // a reference, because deleting on doubt could lose a picture still in use.
    avatarNamesIt = false;
    avatarsReadable = false;
    EXPECT_EQ(service().deleteStoredBlob(blob.sha256).error(), AttachmentError::stillReferenced);
    EXPECT_TRUE(QFileInfo::exists(blobPath(blob.sha256)));

    avatarsReadable = true;
    ASSERT_TRUE(service().deleteStoredBlob(blob.sha256).isSuccess());
    EXPECT_FALSE(QFileInfo::exists(blobPath(blob.sha256)));
    EXPECT_FALSE(QFileInfo::exists(thumbnailPath(*blob.thumbnailSha256)));
    EXPECT_EQ(blobs->getBySha256(blob.sha256).error(), RepositoryError::notFound);
    EXPECT_EQ(service().deleteStoredBlob(blob.sha256).error(), AttachmentError::notFound);
    // Deleting a stored blob is local: no delete of the blob may enter the queue.
    for (const auto& [kind, id, mutation] : queued())
        EXPECT_FALSE(kind == "attachment_blob" && mutation == "delete");
}

TEST_F(AttachmentServiceTest, AThumbnailSharedByTwoBlobsStaysUntilTheLastOfThemIsDeleted) {
    const QByteArray thumbnail("the same small picture");
    const AttachmentBlob first = service().storeBlob("first photo", "image/jpeg", thumbnail).value();
    const AttachmentBlob second = service().storeBlob("second photo", "image/jpeg", thumbnail).value();
    // The checks below mean something only if both blobs really name the same thumbnail file.
    ASSERT_EQ(first.thumbnailSha256, second.thumbnailSha256);
    const QString shared = *first.thumbnailSha256;

    // The blob's own file goes at once, but its thumbnail is kept because the second record still
    // names it.
    ASSERT_TRUE(service().deleteStoredBlob(first.sha256).isSuccess());
    EXPECT_FALSE(QFileInfo::exists(blobPath(first.sha256)));
    EXPECT_EQ(service().readThumbnailBytes(shared).value(), thumbnail) << "the second blob's thumbnail still opens";

    ASSERT_TRUE(service().deleteStoredBlob(second.sha256).isSuccess());
    EXPECT_FALSE(QFileInfo::exists(thumbnailPath(shared)));
    EXPECT_EQ(service().readThumbnailBytes(shared).error(), AttachmentError::notFound);
}

// Blobs deleted together, their files removed one after another or on worker threads.
class BlobsDeletedTogetherTest : public AttachmentServiceTest, public ::testing::WithParamInterface<bool> {
protected:
    // With the parameter true, the background task is run to its end first, so both ways give a
    // finished list of answers, one for each hash in the order given.
    std::vector<Result<Unit, AttachmentError>> deleteTogether(const QStringList& sha256s) {
        if (GetParam()) return test::awaitTask(service().deleteStoredBlobsInBackground(sha256s));
        return service().deleteStoredBlobs(sha256s);
    }
};

INSTANTIATE_TEST_SUITE_P(Removals, BlobsDeletedTogetherTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             // Names the runs by what they do; test names may hold only letters,
                             // digits and underscores.
                             return std::string(row.param ? "InBackground" : "OneAfterAnother");
                         });

// Blobs deleted together answer as each deleted alone would: a linked one and one another kind of
// data names are kept with their files, an unknown hash is not found, and the others go with
// their records; a thumbnail shared by two deleted blobs goes, one shared with a kept blob stays.
TEST_P(BlobsDeletedTogetherTest, AnswerAsEachDeletedAloneWould) {
    const QByteArray sharedThumbnail("thumbnail of two deleted");
    const QByteArray keptThumbnail("thumbnail of a deleted and a kept one");
    const AttachmentBlob first = service().storeBlob("first", "image/jpeg", sharedThumbnail).value();
    const AttachmentBlob second = service().storeBlob("second", "image/jpeg", sharedThumbnail).value();
    const AttachmentBlob third = service().storeBlob("third", "image/jpeg", keptThumbnail).value();
    const AttachmentBlob avatar = service().storeBlob("avatar", "image/jpeg", keptThumbnail).value();
    const AttachmentLink linked = link("rec-1", "photos", "linked");
    // The source names only the avatar blob, which no link holds, so that blob can be kept for
    // this reason alone.
    references.addSource("student avatars", [&](const QString& sha256) -> Result<bool, RepositoryError> {
        return Success(sha256 == avatar.sha256);
    });
    const QString unknown = sha256Hex(QByteArray("never stored"));

    // Kept and unknown hashes stand between the deletable ones, so an answer put at the wrong
    // position would show.
    const auto answers = deleteTogether({first.sha256, linked.sha256, second.sha256, unknown, avatar.sha256, third.sha256});
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_TRUE(answers[0].isSuccess());
    EXPECT_EQ(answers[1].error(), AttachmentError::stillReferenced);
    EXPECT_TRUE(answers[2].isSuccess());
    EXPECT_EQ(answers[3].error(), AttachmentError::notFound);
    EXPECT_EQ(answers[4].error(), AttachmentError::stillReferenced);
    EXPECT_TRUE(answers[5].isSuccess());
    for (const AttachmentBlob& gone : {first, second, third}) {
        EXPECT_FALSE(blobs->exists(gone.sha256));
        EXPECT_FALSE(QFileInfo::exists(blobPath(gone.sha256)));
    }
    for (const QString& kept : {linked.sha256, avatar.sha256}) {
        EXPECT_TRUE(blobs->exists(kept));
        EXPECT_TRUE(QFileInfo::exists(blobPath(kept)));
    }
    // While either of the first two blobs remained, its record would hold this thumbnail; it can
    // go only because both are deleted in the same call.
    EXPECT_FALSE(QFileInfo::exists(thumbnailPath(*first.thumbnailSha256)));
    // The third blob was deleted, but the kept avatar still names the same thumbnail.
    EXPECT_EQ(service().readThumbnailBytes(*avatar.thumbnailSha256).value(), keptThumbnail);
}

// The files deleted in the background wait in the data folder's trash, out of reach under their
// hashes, until a worker removes them; the same bytes stored at once are a new blob with its files.
TEST_F(AttachmentServiceTest, FilesDeletedInTheBackgroundLeaveTheTrashEmptyAndTheSameBytesStoreAgain) {
    const AttachmentBlob blob = service().storeBlob("photo", "image/jpeg", QByteArray("thumb")).value();
    // The answers may arrive before the files are gone from the trash; what counts already is that
    // they cannot be reached under their hashes.
    const auto answers = test::awaitTask(service().deleteStoredBlobsInBackground({blob.sha256}));
    ASSERT_TRUE(answers.front().isSuccess());
    EXPECT_FALSE(QFileInfo::exists(blobPath(blob.sha256)));
    EXPECT_EQ(service().readThumbnailBytes(*blob.thumbnailSha256).error(), AttachmentError::notFound);

    // Stored again before waiting for the workers, so a removal still under way meets the new
    // files.
    const AttachmentBlob again = service().storeBlob("photo", "image/jpeg", QByteArray("thumb")).value();
    EXPECT_EQ(again.sha256, blob.sha256);
    // Lets all pending removals finish before reading. If a worker removed files by their hash
    // path instead of from the trash, the new ones would be missing now.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(service().readBlobBytes(again.sha256).value(), "photo");
    EXPECT_EQ(service().readThumbnailBytes(*again.thumbnailSha256).value(), "thumb");
    EXPECT_EQ(QDir(dataFolder() + "/trash").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(AttachmentServiceTest, ReadingABlobWhoseFileWasRemovedIsNotFoundWhileItsLinkIsStillListed) {
    const AttachmentLink linked = link("rec-1", "photos", "gone");
    // Only the file goes; the blob record and the link stay. Listing works from the records, so it
    // still shows the link, while reading needs the file.
    ASSERT_TRUE(QFile::remove(blobPath(linked.sha256)));
    EXPECT_EQ(service().readBlobBytes(linked.sha256).error(), AttachmentError::notFound);
    const auto listed = service().getAttachmentsForField("photos", "rec-1").value();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].link, linked);
}

TEST_F(AttachmentServiceTest, ALinkWhoseBlobRecordIsMissingIsLeftOutOfTheListsWithALogLine) {
    test::LogCapture logs;
    const AttachmentLink kept = link("rec-1", "photos", "kept");
    // Copies a real link and gives it another id, hash and order, so it differs from a listed one
    // mainly by having no blob record.
    AttachmentLink orphan = kept;
    orphan.id = "orphan";
    orphan.sha256 = sha256Hex(QByteArray("no record"));
    orphan.order = 1;
    // A pulled link is accepted without its blob, unlike one made by createLink, so the lists have
    // to cope with such links.
    ASSERT_TRUE(service().upsertSyncedLink(orphan).isSuccess());

    const auto forField = service().getAttachmentsForField("photos", "rec-1").value();
    const auto forRecord = service().getAttachmentsForRecord("rec-1").value();
    ASSERT_EQ(forField.size(), 1u);
    ASSERT_EQ(forRecord.size(), 1u);
    EXPECT_EQ(forField[0].link.id, kept.id);
    // The text is matched in detail: both lines give the hash and the record, and only the one for
    // a field names the field.
    EXPECT_TRUE(logs.contains("getAttachmentsForField: missing blob for sha=" + orphan.sha256 +
                              " recordEntryId=rec-1 fieldId=photos"));
    EXPECT_TRUE(logs.contains("getAttachmentsForRecord: missing blob for sha=" + orphan.sha256 +
                              " recordEntryId=rec-1"));
}

TEST_F(AttachmentServiceTest, ReorderingQueuesEveryLinkOfTheFieldEachAfterItsBlob) {
    const AttachmentLink a = link("rec-1", "photos", "a");
    const AttachmentLink b = link("rec-1", "photos", "b");
    clearQueue();
    // The position in the list becomes the order: b gets 0 and a gets 1.
    ASSERT_TRUE(service().reorderAttachments("photos", {b.id, a.id}, "rec-1").isSuccess());
    // Each blob is queued again just ahead of its link, so whoever applies the queue in order has
    // the blob before a link that names it.
    EXPECT_EQ(queued(), (std::vector<Queued>{{"attachment_blob", b.sha256, "upsert"},
                                             {"attachment_link", b.id, "upsert"},
                                             {"attachment_blob", a.sha256, "upsert"},
                                             {"attachment_link", a.id, "upsert"}}));
    EXPECT_EQ(queuedPayload(b.id)["order"], 0);
    EXPECT_EQ(queuedPayload(a.id)["order"], 1);
}

TEST_F(AttachmentServiceTest, ACaptionUpdateWithoutCaptionKeepsTheOldOneAndStillQueuesTheLink) {
    const AttachmentLink linked = link("rec-1", "photos", "a", QString("Old"));
    clearQueue();
    // No value keeps the old caption, while the empty string further down clears it. The link is
    // queued even though nothing changed.
    EXPECT_EQ(service().updateCaption(std::nullopt, linked.id).value().caption, "Old");
    EXPECT_EQ(queued().back(), Queued("attachment_link", linked.id, "upsert"));
    EXPECT_EQ(service().updateCaption(QString(), linked.id).value().caption, "");
    EXPECT_EQ(service().updateCaption(QString("New"), "missing").error(), AttachmentError::notFound);
}

TEST_F(AttachmentServiceTest, DeletingLinksQueuesTheirDeletesAndKeepsTheBlobs) {
    const AttachmentLink a = link("rec-1", "photos", "a");
    const AttachmentLink b = link("rec-1", "photos", "b");
    const AttachmentLink c = link("rec-1", "photos", "c");
    clearQueue();
    ASSERT_TRUE(service().deleteLink(a.id).isSuccess());
    // The second deletion of the same link fails and adds nothing to the queue compared below.
    EXPECT_EQ(service().deleteLink(a.id).error(), AttachmentError::notFound);
    // Counts only links still present: a is already gone, so b and c make 2.
    EXPECT_EQ(service().deleteFieldAttachments("photos", "rec-1").value(), 2);
    EXPECT_EQ(queued(), (std::vector<Queued>{{"attachment_link", a.id, "delete"},
                                             {"attachment_link", b.id, "delete"},
                                             {"attachment_link", c.id, "delete"}}));
    // Deleting links never removes files; that is left to the deletion of stored blobs, which
    // first asks whether something still names them.
    for (const AttachmentLink& gone : {a, b, c}) EXPECT_TRUE(QFileInfo::exists(blobPath(gone.sha256)));
}

TEST_F(AttachmentServiceTest, PulledLinksAreUpsertedRevivedAndDeletedWithoutQueueing) {
    const AttachmentLink local = link("rec-1", "photos", "a");
    clearQueue();
    ASSERT_TRUE(service().deleteLink(local.id).isSuccess());
    clearQueue();

    // Has the id of the link just deleted, so the first upsert has to bring that link back with
    // the pulled caption.
    AttachmentLink incoming = local;
    incoming.caption = "From the other device";
    EXPECT_EQ(service().upsertSyncedLink(incoming).value(), incoming);
    EXPECT_EQ(links->getById(local.id).value().caption, "From the other device");
    // Now the link exists again, so this upsert takes the other path and changes a live link.
    incoming.order = 4;
    ASSERT_TRUE(service().upsertSyncedLink(incoming).isSuccess());
    EXPECT_EQ(links->getById(local.id).value().order, 4);

    // Deleting an unknown link succeeds too, so the same pulled deletion can be applied twice.
    // None of these steps may queue anything.
    ASSERT_TRUE(service().deleteSyncedLinkIfExists(local.id).isSuccess());
    ASSERT_TRUE(service().deleteSyncedLinkIfExists("unknown").isSuccess());
    EXPECT_EQ(links->getById(local.id).error(), RepositoryError::notFound);
    EXPECT_TRUE(queued().empty());
}

TEST_F(AttachmentServiceTest, WatchingAFieldDeliversItsLinksAgainAfterEachChangeOfItsLinksOrOfAnyBlob) {
    const AttachmentLink first = link("rec-1", "photos", "a");
    // Declared before the subscription, so it is destroyed after it and the listener never writes
    // to a list that is gone.
    std::vector<std::vector<AttachmentLink>> seen;
    auto watching = service().watchFieldAttachments("photos", "rec-1");
    const auto subscription =
        watching.listen([&seen](const std::vector<AttachmentLink>& links) { seen.push_back(links); });
    // Changes arrive only when pending deliveries are run, so this call stands before each check.
    // The first delivery is the current state, without a change.
    test::deliverChanges();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back(), std::vector<AttachmentLink>{first});

    const AttachmentLink second = link("rec-1", "photos", "b");
    test::deliverChanges();
    // At least two, not exactly two: linking stores a blob and a link, and either may cause a
    // delivery. Only the last list has to be complete.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), (std::vector<AttachmentLink>{first, second}));

    // A blob that no link names changes nothing in the field, yet it causes exactly one more
    // delivery with the same links.
    const std::size_t before = seen.size();
    ASSERT_TRUE(service().storeBlob("unrelated", "image/png").isSuccess());
    test::deliverChanges();
    EXPECT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back(), (std::vector<AttachmentLink>{first, second}));
}

}  // namespace
}  // namespace attachment_service_test
}  // namespace sk
