/*
 * Follows attachment blob records through a repository opened on the fixture's store: creating,
 * reading after a reopen, deleting and watching. The SHA-256 text is the identity of a record, so
 * much of the checking concerns which texts are accepted as a hash and what each operation answers
 * for the others. Only the records are tested here; the attachments' bytes do not appear.
 */
#include "data/repositories/borv_attachment_blob_repository.h"

#include "data/data_store_fixture.h"
#include "domain/common/digest.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace borv_attachment_blob_repository_test {
namespace {

// Hashing the content gives each different text its own well-formed key. The size is a fixed 1024
// and does not follow the content. Seconds become microseconds, so 100 is stored as 100,000,000.
AttachmentBlob blob(const char* content, std::int64_t createdSeconds,
                    std::optional<QString> thumbnail = std::nullopt) {
    return AttachmentBlob{sha256Hex(QString::fromLatin1(content)), 1024, QStringLiteral("image/png"),
                          std::move(thumbnail),
                          Timestamp::fromMicrosecondsSinceEpoch(createdSeconds * 1'000'000)};
}

class BorvAttachmentBlobRepositoryTest : public test::DataStoreFixture {
protected:
    BorvAttachmentBlobRepositoryTest() : blobs(BorvAttachmentBlobRepository::open(*store)) {}

    std::unique_ptr<BorvAttachmentBlobRepository> blobs;
};

TEST_F(BorvAttachmentBlobRepositoryTest, CreateGetExistsAndDeleteFollowTheBlobsLife) {
    const AttachmentBlob photo = blob("photo", 100, sha256Hex(QStringLiteral("thumb")));
    ASSERT_EQ(blobs->create(photo).value(), photo);
    EXPECT_TRUE(blobs->exists(photo.sha256));

    reopen();
    // The earlier repository was opened before the store was reopened, so a new one is needed to
    // read what was stored.
    blobs = BorvAttachmentBlobRepository::open(*store);
    EXPECT_EQ(blobs->getBySha256(photo.sha256).value(), photo);

    ASSERT_TRUE(blobs->deleteBySha256(photo.sha256).isSuccess());
    EXPECT_FALSE(blobs->exists(photo.sha256));
    EXPECT_EQ(blobs->getBySha256(photo.sha256).error(), RepositoryError::notFound);
    // Unlike clearing a settings document, deleting a blob a second time is an error.
    EXPECT_EQ(blobs->deleteBySha256(photo.sha256).error(), RepositoryError::notFound);
}

TEST_F(BorvAttachmentBlobRepositoryTest, ASecondCreateOfAHashKeepsTheFirstRecord) {
    const AttachmentBlob first = blob("same", 100);
    AttachmentBlob second = first;
    // Only the type differs. The hash alone decides that the record exists, and the refused create
    // must not alter the first one.
    second.mimeType = QStringLiteral("application/pdf");
    ASSERT_TRUE(blobs->create(first).isSuccess());
    EXPECT_EQ(blobs->create(second).error(), RepositoryError::alreadyExists);
    EXPECT_EQ(blobs->getBySha256(first.sha256).value().mimeType, "image/png");
}

TEST_F(BorvAttachmentBlobRepositoryTest, HashesOtherThanSixtyFourLowerCaseHexDigitsNameNoBlob) {
    const AttachmentBlob stored = blob("content", 100);
    ASSERT_TRUE(blobs->create(stored).isSuccess());
    const QString valid = stored.sha256;
    // In turn: upper case, one digit short, one too many, a letter outside hex, a path, and a null
    // string.
    for (const QString& key :
         {valid.toUpper(), valid.left(63), valid + "0", QString(valid).replace(0, 1, "g"),
          QStringLiteral("../../etc/passwd"), QString()}) {
        SCOPED_TRACE(key.toStdString());
        AttachmentBlob refused = stored;
        refused.sha256 = key;
        // Creating reports a malformed hash as a validation error, while looking up or deleting
        // treats it as a blob that is not there.
        EXPECT_EQ(blobs->create(refused).error(), RepositoryError::validationError);
        EXPECT_FALSE(blobs->exists(key));
        EXPECT_EQ(blobs->getBySha256(key).error(), RepositoryError::notFound);
        EXPECT_EQ(blobs->deleteBySha256(key).error(), RepositoryError::notFound);
    }
    // The refused deletes, the upper-case form of this very hash among them, must not have touched
    // the stored record.
    EXPECT_TRUE(blobs->exists(valid));
}

TEST_F(BorvAttachmentBlobRepositoryTest, AThumbnailHashOfAnotherFormReadsAsNoThumbnail) {
    // In contrast to the blob's own hash, a malformed thumbnail hash does not stop the create; it
    // is simply absent when the record is read.
    const AttachmentBlob withBadThumbnail = blob("content", 100, QStringLiteral("not-a-hash"));
    ASSERT_TRUE(blobs->create(withBadThumbnail).isSuccess());
    EXPECT_FALSE(blobs->getBySha256(withBadThumbnail.sha256).value().thumbnailSha256.has_value());
}

TEST_F(BorvAttachmentBlobRepositoryTest, WatchAllEmitsAtOnceThenTheNewestFirst) {
    std::vector<std::vector<AttachmentBlob>> seen;
    auto subscription =
        blobs->watchAll().listen([&](const std::vector<AttachmentBlob>& list) { seen.push_back(list); });
    // Listening alone brings a first list, empty here, before anything has been written.
    test::deliverChanges();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].empty());

    const AttachmentBlob older = blob("older", 100);
    const AttachmentBlob newer = blob("newer", 200);
    ASSERT_TRUE(blobs->create(older).isSuccess());
    // No delivery happens between the two creates, so they arrive as one list: the second entry in
    // seen, with the blob of second 200 ahead of that of second 100.
    ASSERT_TRUE(blobs->create(newer).isSuccess());
    test::deliverChanges();
    ASSERT_EQ(seen.size(), 2u) << "both writes of the turn told at once";
    EXPECT_EQ(seen.back(), (std::vector<AttachmentBlob>{newer, older}));
}

}  // namespace
}  // namespace borv_attachment_blob_repository_test
}  // namespace sk
