/*
 * Checks imagesSafeToDelete, which picks the images that a changed record has let go and that
 * nothing else uses. It takes the hashes referenced before and after the change and asks an
 * ImageReferenceChecker about those that were dropped. StoredReferences answers from a fixed set
 * and logs each question, so the tests see which hashes were looked up as well as the result.
 */
#include "domain/entities/app_state/image_reference_checker.h"

#include "domain/common/digest.h"
#include "domain/entities/app_state/account_profile_photo.h"
#include "domain/entities/app_state/school_logo.h"

#include <QSet>

#include <gtest/gtest.h>

namespace sk {
namespace image_reference_checker_test {
namespace {

// The other records' references, as the stores would report them; remembers what was asked.
class StoredReferences final : public ImageReferenceChecker {
public:
    explicit StoredReferences(QSet<QString> referenced) : referenced_(std::move(referenced)) {}
    bool isImageReferenced(const QString& sha256) const override {
        asked.push_back(sha256);
        return referenced_.contains(sha256);
    }
    // Mutable because isImageReferenced is const and must still log its question.
    mutable QStringList asked;

private:
    QSet<QString> referenced_;
};

// These are real SHA-256 texts, since a malformed hash would be left out before the lookup.
const QString kOld = sha256Hex(QStringLiteral("old photo"));
const QString kNew = sha256Hex(QStringLiteral("new photo"));
const QString kOnline = sha256Hex(QStringLiteral("online photo"));

AccountProfilePhoto customPhoto(const QString& sha256) {
    // Both fields hold the same hash, which is reported once, so a replaced photo leads to a
    // single question.
    return {sha256, sha256, AccountProfilePhotoSource::custom, {}, {}};
}

TEST(ImagesSafeToDelete, AReplacedPhotoIsDeletedOnlyWhenNothingElseRefersToIt) {
    struct Case {
        const char* name;
        QSet<QString> referencedElsewhere;  // logo, avatars, home images, attachment links
        QStringList expected;
    };
    const Case cases[] = {
        {"referenced nowhere else", {}, {kOld}},
        {"also the school logo", {kOld}, {}},
        {"another image referenced elsewhere", {kOnline}, {kOld}},
    };
    const AccountProfilePhoto before = customPhoto(kOld);
    const AccountProfilePhoto after = customPhoto(kNew);
    for (const Case& c : cases) {
        const StoredReferences references(c.referencedElsewhere);
        EXPECT_EQ(
            imagesSafeToDelete(before.referencedBlobSha256s(), after.referencedBlobSha256s(), references),
            c.expected)
            << c.name;
        // Only the hash that the record dropped is looked up: not kNew, which it now uses, nor
        // kOnline, which it never held.
        EXPECT_EQ(references.asked, QStringList{kOld}) << c.name;
    }
}

TEST(ImagesSafeToDelete, KeepsWhatTheRecordStillRefersTo) {
    // Switching to the online photo keeps the custom image behind it.
    const AccountProfilePhoto before = customPhoto(kOld);
    // Only the selected hash changes. The record then refers to kOld and kOnline, so nothing has
    // been let go.
    AccountProfilePhoto after = before.copyWith({.selectedImageSha256 = kOnline});
    after.source = AccountProfilePhotoSource::online;
    const StoredReferences references({});
    EXPECT_TRUE(imagesSafeToDelete(before.referencedBlobSha256s(), after.referencedBlobSha256s(), references)
                    .isEmpty());

    // Turning the photo off releases the online copy but not the custom image.
    const AccountProfilePhoto off = after.copyWith({.clearSelectedImageSha256 = true});
    EXPECT_EQ(imagesSafeToDelete(after.referencedBlobSha256s(), off.referencedBlobSha256s(), references),
              QStringList{kOnline});
}

TEST(ImagesSafeToDelete, NeverOffersAMalformedHash) {
    // A text shaped like a path is no hash. Although the record drops it and nothing else refers
    // to it, it is left out without the checker being asked.
    const SchoolLogo before{QStringLiteral("../../etc/passwd"), {}, {}};
    const SchoolLogo after{std::nullopt, {}, {}};
    const StoredReferences references({});
    EXPECT_TRUE(imagesSafeToDelete(before.referencedBlobSha256s(), after.referencedBlobSha256s(), references)
                    .isEmpty());
    EXPECT_TRUE(references.asked.isEmpty());
}

}  // namespace
}  // namespace image_reference_checker_test
}  // namespace sk
