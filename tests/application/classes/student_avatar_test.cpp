/*
 * Follows an avatar picture through StudentService into the attachment store and out again. The
 * picture is processed, stored as a blob under its SHA-256 hash and queued before the student that
 * names it. Equal pictures share one blob, so replacing or clearing an avatar, or deleting its
 * student, may remove the blob only when the reference check finds no other user. The tests look
 * at both halves of a blob, its file and its table row, and at the number of files left after a
 * failed write.
 */
#include "application/attachments/blob_reference_sources.h"
#include "application/classes/student_service.h"
#include "application/data_layer_fixture.h"
#include "application/await_task.h"
#include "application/images/image_fixtures.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace sk {
namespace student_avatar_test {
namespace {

// Students with avatars over the attachment store and its one reference check, as the program
// builds them.
class StudentAvatarTest : public test::DataLayerFixture {
protected:
    // The check knows attachment links from its construction. The other places that can show a
    // blob are added here, before any test runs; without the students, a shared avatar would look
    // unused once one of them dropped it.
    StudentAvatarTest() {
        addStoredBlobReferences(references, layer->students(), layer->homeDashboard(), layer->accountProfilePhoto(),
                                layer->schoolLogo());
    }

    Student withAvatar(const QString& name, const QByteArray& bytes) {
        auto result = test::awaitTask(service.createStudentWithAvatar({"c1", name}, bytes));
        EXPECT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
        return result.isSuccess() ? result.value() : Student{};
    }

    // True only when both the file and the table row are there. A false result therefore means
    // that at least one is gone, not that both are.
    bool blobKept(const std::optional<QString>& sha256) const {
        return sha256 && attachments.readBlobBytes(*sha256).isSuccess() &&
               layer->attachmentBlobs().getBySha256(*sha256).isSuccess();
    }

    // The blob files of the attachment store.
    int blobFiles() const {
        // Steps through the folder and its subfolders. A folder that doesn't exist yet gives 0.
        int count = 0;
        for (QDirIterator files(dataFolder + "/attachments", QDir::Files, QDirIterator::Subdirectories); files.hasNext();
             files.next())
            ++count;
        return count;
    }

    // Members are built in this order. The folder and the reference check must exist before
    // attachments, and the service takes pointers to attachments and processing, so it comes last.
    QString dataFolder = QString::fromStdString((home.path() / "data").string());
    BlobReferenceCheck references{layer->attachmentLinks()};
    AttachmentService attachments{layer->attachmentBlobs(), layer->attachmentLinks(), *outbox, references,
                                  dataFolder, outboxIds, clock};
    ImageCompressionService images;
    AttachmentProcessingService processing{images};
    StudentService service{layer->students(), *outbox, ids, clock, activity.get(), &attachments, &processing};
};

TEST_F(StudentAvatarTest, AnAvatarIsStoredAsAPictureOfTheAttachmentStore) {
    const Student ali = withAvatar("Ali", test::gradientPhotoJpeg(400, 300));
    ASSERT_TRUE(ali.avatarImageSha256);
    EXPECT_TRUE(blobKept(ali.avatarImageSha256));
    EXPECT_EQ(layer->students().getById(ali.id).value().avatarImageSha256, ali.avatarImageSha256);
    // The blob is queued ahead of the student, so the picture goes out before the record that
    // refers to it. The student is thus entry 1 below.
    EXPECT_EQ(queuedChanges(), (QStringList{"upsert attachment_blob " + *ali.avatarImageSha256,
                                            "upsert student " + ali.id, "upsert activity_log singleton"}));
    EXPECT_EQ(queued()[1].payload["avatarImageSha256"], ali.avatarImageSha256->toStdString());
}

TEST_F(StudentAvatarTest, AReplacedOrClearedAvatarGoesOnlyWhenNothingElseShowsIt) {
    const Student ali = withAvatar("Ali", test::gradientPhotoJpeg(400, 300));
    // The same photo gives the same hash, so two students now share one blob. The rest of the test
    // depends on this.
    const Student mei = withAvatar("Mei", test::gradientPhotoJpeg(400, 300));
    const std::optional<QString> shared = ali.avatarImageSha256;
    ASSERT_EQ(mei.avatarImageSha256, shared);

    const auto replaced = test::awaitTask(service.updateStudentWithAvatar({ali.id, "Ali"}, test::noiseJpeg(300, 300)));
    ASSERT_TRUE(replaced.isSuccess());
    EXPECT_NE(replaced.value().avatarImageSha256, shared);
    EXPECT_TRUE(blobKept(shared)) << "Mei still shows it";

    UpdateStudentInput clear{mei.id, "Mei"};
    clear.clearAvatarImage = true;
    EXPECT_EQ(service.updateStudent(clear).value().avatarImageSha256, std::nullopt);
    EXPECT_FALSE(blobKept(shared)) << "nobody shows it any more";
    // blobKept is already false when just the row is gone, so the bytes are checked separately.
    EXPECT_FALSE(attachments.readBlobBytes(*shared).isSuccess());

    UpdateStudentInput clearButNewBytes{ali.id, "Ali"};
    clearButNewBytes.clearAvatarImage = true;
    const auto renewed =
        test::awaitTask(service.updateStudentWithAvatar(clearButNewBytes, test::gradientPhotoJpeg(200, 200)));
    ASSERT_TRUE(renewed.isSuccess());
    EXPECT_TRUE(renewed.value().avatarImageSha256) << "new bytes win over clearAvatarImage";
    // Only Ali had the noise picture, so replacing it releases its blob.
    EXPECT_FALSE(blobKept(replaced.value().avatarImageSha256));
}

TEST_F(StudentAvatarTest, AnAvatarAlsoShownAsAnAttachmentOutlivesItsStudent) {
    const Student ali = withAvatar("Ali", test::gradientPhotoJpeg(400, 300));
    // Gives Ali's blob a second user that isn't a student.
    ASSERT_TRUE(attachments.createLink("entry-1", "photo", *ali.avatarImageSha256, 0).isSuccess());
    // Mei has a different picture without a link, which shows that deleting a student does release
    // a blob nobody else uses.
    const Student mei = withAvatar("Mei", test::noiseJpeg(300, 300));

    ASSERT_TRUE(service.deleteStudent(ali.id).isSuccess());
    EXPECT_TRUE(blobKept(ali.avatarImageSha256)) << "the attachment still shows it";
    ASSERT_TRUE(service.deleteStudent(mei.id).isSuccess());
    EXPECT_FALSE(blobKept(mei.avatarImageSha256));
}

TEST_F(StudentAvatarTest, AnAvatarThatCannotBeStoredStopsTheWriteAndOneStoredForARefusedWriteGoesAgain) {
    // Three failures with separate causes: bytes that are no picture, a service without an
    // attachment store, and a blank name with a good picture. None may leave a file or a student
    // behind.
    EXPECT_EQ(test::awaitTask(service.createStudentWithAvatar({"c1", "Ali"}, "not a picture")).error(),
              StudentError::avatarInvalidImage);
    // The attachment and processing pointers are left at their defaults, so a picture has nowhere
    // to go.
    StudentService withoutStore(layer->students(), *outbox, ids, clock, activity.get());
    EXPECT_EQ(test::awaitTask(withoutStore.createStudentWithAvatar({"c1", "Ali"}, test::noiseJpeg(50, 50))).error(),
              StudentError::storageError);
    EXPECT_EQ(test::awaitTask(service.createStudentWithAvatar({"c1", " "}, test::noiseJpeg(50, 50))).error(),
              StudentError::nameEmpty);
    EXPECT_EQ(blobFiles(), 0);
    EXPECT_EQ(service.getStudentCount("c1").value(), 0);

    // Here the picture is good and is stored first; the student write then fails. The blob has to
    // be taken back, or it would stay with no student to show it.
    refuseNextWriteTo("students");
    EXPECT_EQ(test::awaitTask(service.createStudentWithAvatar({"c1", "Ali"}, test::noiseJpeg(50, 50))).error(),
              StudentError::storageError);
    EXPECT_EQ(blobFiles(), 0) << "the avatar stored for it is released";
    EXPECT_EQ(service.getStudentCount("c1").value(), 0);
}

}  // namespace
}  // namespace student_avatar_test
}  // namespace sk
