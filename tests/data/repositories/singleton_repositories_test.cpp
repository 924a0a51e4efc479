/*
 * Exercises the repositories for the school logo and the account's profile photo, each holding one
 * optional value in a store supplied by the fixture. The tests write through a repository, or
 * straight into its box, and read the value back through get() or a watch stream. The last test
 * also reads the photo through a repository opened after the store was reopened.
 */
#include "data/data_store_fixture.h"
#include "data/form_template_sample.h"
#include "data/repositories/borv_account_profile_photo_repository.h"
#include "data/repositories/borv_school_logo_repository.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace singleton_repositories_test {
namespace {

class SingletonRepositoriesTest : public test::DataStoreFixture {
protected:
    SingletonRepositoriesTest()
        : logos(BorvSchoolLogoRepository::open(*store)),
          photos(BorvAccountProfilePhotoRepository::open(*store)) {}

    // Declared in the derived fixture, so both are destroyed before the base class's store, over
    // which they were opened.
    std::unique_ptr<BorvSchoolLogoRepository> logos;
    std::unique_ptr<BorvAccountProfilePhotoRepository> photos;
};

TEST_F(SingletonRepositoriesTest, ALogoWithoutAnImageIsStillALogo) {
    // No logo reads as a success holding nullopt, which has to stay distinct from the stored logo
    // below whose image is nullopt.
    EXPECT_EQ(logos->get().value(), std::nullopt);
    const SchoolLogo noImage{std::nullopt, test::sampleTime(1000), test::sampleTime(2000)};
    ASSERT_TRUE(logos->update(noImage).isSuccess());
    EXPECT_EQ(logos->get().value(), std::optional<SchoolLogo>(noImage));
}

TEST_F(SingletonRepositoriesTest, ClearSucceedsTwiceAndWatchersSeeOnlyRealChanges) {
    std::vector<bool> present;
    auto stream = photos->watch();
    const auto subscription = stream.listen(
        [&](const std::optional<AccountProfilePhoto>& photo) { present.push_back(photo.has_value()); });
    // Delivers the starting state, the first false in the expected list.
    test::deliverChanges();
    AccountProfilePhoto photo;
    photo.source = AccountProfilePhotoSource::custom;
    photo.createdAt = photo.updatedAt = test::sampleTime(1000);
    ASSERT_TRUE(photos->update(photo).isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(photos->clear().isSuccess());
    // Clearing when nothing is stored still succeeds, and it must not add a second false to the
    // list.
    ASSERT_TRUE(photos->clear().isSuccess());
    test::deliverChanges();
    EXPECT_EQ(present, (std::vector<bool>{false, true, false}));
}

TEST_F(SingletonRepositoriesTest, APhotoSourceReadsOnlyExactNames) {
    auto box = store->box<AccountProfilePhotoModel>(BorvAccountProfilePhotoRepository::kBoxName);
    for (const auto& [stored, expected] : {std::pair{"custom", AccountProfilePhotoSource::custom},
                                           std::pair{"online", AccountProfilePhotoSource::online},
                                           std::pair{"Custom", AccountProfilePhotoSource::none},
                                           std::pair{"", AccountProfilePhotoSource::none}}) {
        auto record = std::make_shared<AccountProfilePhotoModel>();
        record->source = QString::fromLatin1(stored);
        // Writes past the repository, since update() takes an enum and could not store a misspelt
        // name such as "Custom". Each pass replaces the record under the same key.
        ASSERT_TRUE(box->put(borv::Key("singleton"), record).isOk());
        EXPECT_EQ(photos->get().value()->source, expected) << stored;
    }
}

TEST_F(SingletonRepositoriesTest, AChoiceThatDoesNotFitItsSourceIsKeptAsGiven) {
    AccountProfilePhoto photo;
    photo.source = AccountProfilePhotoSource::custom;
    photo.selectedImageSha256 = QString(64, QLatin1Char('a'));
    photo.createdAt = test::sampleTime(1000);
    photo.updatedAt = test::sampleTime(2000);
    ASSERT_TRUE(photos->update(photo).isSuccess());
    // Both repositories were opened over the current store, so they are released before reopen().
    // Only photos is opened again; logos stays null for the rest of the test.
    photos.reset();
    logos.reset();
    reopen();
    photos = BorvAccountProfilePhotoRepository::open(*store);
    EXPECT_EQ(photos->get().value(), std::optional<AccountProfilePhoto>(photo));
}

}  // namespace
}  // namespace singleton_repositories_test
}  // namespace sk
