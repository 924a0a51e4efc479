/*
 * Checks that a blob counts as referenced while a student avatar, a dashboard image, a profile
 * photo or the school logo holds its hash. The fixture adds these four owners to the `references`
 * check that its base made over the attachment links. The test stores one hash with each owner
 * through its repository, then asks the check who holds it, before and after two of the owners let
 * go.
 */
#include "application/attachments/blob_reference_sources.h"

#include "application/attachments/attachment_store_fixture.h"
#include "data/repositories/borv_account_profile_photo_repository.h"
#include "data/repositories/borv_app_settings_document_repository.h"
#include "data/repositories/borv_school_logo_repository.h"
#include "data/repositories/borv_student_repository.h"

namespace sk {
namespace blob_reference_sources_test {
namespace {

class BlobReferenceSourcesTest : public test::AttachmentStoreFixture {
protected:
    // The base class and the four repositories below are constructed before this body runs, so
    // `references` can take them here.
    BlobReferenceSourcesTest() { addStoredBlobReferences(references, *students, dashboard, *photo, *logo); }

    std::unique_ptr<BorvStudentRepository> students = BorvStudentRepository::open(*store, clock);
    AppSettingsHomeDashboardRepository dashboard{*store->openBox<borv::Value>("app_settings"), clock};
    std::unique_ptr<BorvAccountProfilePhotoRepository> photo =
        BorvAccountProfilePhotoRepository::open(*store);
    std::unique_ptr<BorvSchoolLogoRepository> logo = BorvSchoolLogoRepository::open(*store);
};

TEST_F(BlobReferenceSourcesTest, EachOwnerOfABlobKeepsItUntilItLetsGo) {
    // No blob is stored in this test: the answers come from the hashes in the owners' records
    // alone.
    const QString avatar = sha256Hex(QByteArray("avatar"));
    const QString timetable = sha256Hex(QByteArray("timetable"));
    const QString portrait = sha256Hex(QByteArray("portrait"));
    const QString crest = sha256Hex(QByteArray("crest"));
    // Given to no owner, so it shows that the check does not answer for a hash it cannot find.
    const QString loose = sha256Hex(QByteArray("loose"));

    Student student;
    student.id = "s1";
    student.classGroupId = "c1";
    student.displayName = "Aina";
    student.avatarImageSha256 = avatar;
    ASSERT_TRUE(students->create(student).isSuccess());
    HomeDashboardState home = HomeDashboardState::empty(clock.now());
    home.images.push_back(HomeDashboardImage{timetable});
    ASSERT_TRUE(dashboard.save(home).isSuccess());
    AccountProfilePhoto profile;
    profile.customImageSha256 = portrait;
    ASSERT_TRUE(photo->update(profile).isSuccess());
    ASSERT_TRUE(logo->update(SchoolLogo{crest, clock.now(), clock.now()}).isSuccess());

    EXPECT_EQ(references.findReference(avatar), "student avatars");
    EXPECT_EQ(references.findReference(timetable), "home dashboard images");
    EXPECT_EQ(references.findReference(portrait), "profile photo");
    EXPECT_EQ(references.findReference(crest), "school logo");
    EXPECT_EQ(references.findReference(loose), std::nullopt);

    // One owner lets go by being deleted, the other by being cleared. After either, the same
    // question must find nothing, so the check has to read the present records and not what it
    // found before.
    ASSERT_TRUE(students->deleteById("s1").isSuccess());
    ASSERT_TRUE(logo->clear().isSuccess());
    EXPECT_EQ(references.findReference(avatar), std::nullopt);
    EXPECT_EQ(references.findReference(crest), std::nullopt);
}

}  // namespace
}  // namespace blob_reference_sources_test
}  // namespace sk
