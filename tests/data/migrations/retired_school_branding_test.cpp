/*
 * Checks the move of a logo hash from the retired "backgroundInfo" box into the logo repository,
 * and the removal of that box from disk. A helper writes and closes the old box, the migration
 * runs on the same store, and the tests then look at the repository, the file and the log. A logo
 * already in use takes precedence over the retired one, but the old box is removed either way.
 */
#include "data/migrations/retired_school_branding.h"

#include "data/data_store_fixture.h"
#include "data/form_template_sample.h"
#include "data/models/school_logo_model.h"
#include "data/repositories/borv_school_logo_repository.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sk {
namespace retired_school_branding_test {
namespace {

class RetiredSchoolBrandingTest : public test::DataStoreFixture {
protected:
    // The base fixture is constructed first, so the store exists by the time the repository is
    // opened on it.
    RetiredSchoolBrandingTest() : logos(BorvSchoolLogoRepository::open(*store)) {}

    // ASSERT_TRUE needs a function returning void, and a failure there leaves this helper only,
    // not the test that called it.
    void storeRetiredBranding(std::optional<QString> logo) {
        auto box = open<RetiredSchoolBrandingModel>("backgroundInfo");
        auto record = std::make_shared<RetiredSchoolBrandingModel>();
        record->logoSha256 = std::move(logo);
        record->createdAt = test::sampleTime(1000);
        record->updatedAt = test::sampleTime(2000);
        ASSERT_TRUE(box->put(borv::Key("singleton"), record).isOk());
        box->close();
    }

    // The file name is all lower case although the box is opened as "backgroundInfo"; on a
    // case-sensitive file system the other spelling would never be found.
    bool retiredBoxOnDisk() const { return std::filesystem::exists(folder.path() / "backgroundinfo.borv"); }

    // Sixty-four characters, the length of a SHA-256 digest in hexadecimal.
    const QString retiredHash = QString(64, QLatin1Char('b'));
    std::unique_ptr<BorvSchoolLogoRepository> logos;
};

TEST_F(RetiredSchoolBrandingTest, TheRetiredLogoFillsAMissingOrEmptyLogoAndTheBoxGoes) {
    // Two starting points that both count as having no logo: no record at all, and a record whose
    // hash is empty.
    for (const auto& current :
         {std::optional<SchoolLogo>(),
          std::optional(SchoolLogo{QString(), test::sampleTime(5), test::sampleTime(6)})}) {
        if (current) {
            ASSERT_TRUE(logos->update(*current).isSuccess());
        }
        storeRetiredBranding(retiredHash);
        test::LogCapture logs;
        migrateRetiredSchoolBranding(*store, *logos);
        // The times come from the retired record too: 1000 and 2000 replace the 5 and 6 of the
        // empty logo.
        EXPECT_EQ(logos->get().value(),
                  std::optional(SchoolLogo{retiredHash, test::sampleTime(1000), test::sampleTime(2000)}));
        EXPECT_TRUE(logs.contains("Migrating retired school branding data..."));
        EXPECT_FALSE(retiredBoxOnDisk());
        // Removes the migrated logo so that it cannot carry over into the next round.
        ASSERT_TRUE(logos->clear().isSuccess());
    }
}

TEST_F(RetiredSchoolBrandingTest, ACurrentImageOrAnEmptyRetiredLogoIsKeptButTheBoxStillGoes) {
    const SchoolLogo current{QString(64, QLatin1Char('c')), test::sampleTime(5), test::sampleTime(6)};
    ASSERT_TRUE(logos->update(current).isSuccess());
    // The box is written again in each round because the migration before it removed the file. The
    // current logo is never rewritten, so it has to survive all three runs with its own times.
    for (const auto& retired :
         {std::optional(retiredHash), std::optional(QString()), std::optional<QString>()}) {
        storeRetiredBranding(retired);
        migrateRetiredSchoolBranding(*store, *logos);
        EXPECT_EQ(logos->get().value(), std::optional(current));
        EXPECT_FALSE(retiredBoxOnDisk());
    }
}

// Not even the opening log message may appear, so the migration has to find out that the box is
// absent before it logs. The repository still answers successfully, with no logo.
TEST_F(RetiredSchoolBrandingTest, WithoutTheRetiredBoxNothingIsWrittenOrLogged) {
    test::LogCapture logs;
    migrateRetiredSchoolBranding(*store, *logos);
    EXPECT_TRUE(logs.records().isEmpty());
    EXPECT_EQ(logos->get().value(), std::nullopt);
}

}  // namespace
}  // namespace retired_school_branding_test
}  // namespace sk
