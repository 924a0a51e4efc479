/*
 * Checks two records that hold images, the school logo and the account photo: which hashes they
 * report as referenced and how a change is applied. An account photo has a custom hash, a selected
 * hash and a source. Its copyWith returns a changed copy, in which clearing the selected hash also
 * sets the source to none. Empty and repeated hashes must not be reported, and an unknown source
 * name in storage reads as none.
 */
#include "domain/entities/app_state/account_profile_photo.h"

#include "domain/entities/app_state/iso_time.h"
#include "domain/entities/app_state/school_logo.h"

#include <gtest/gtest.h>

namespace sk {
namespace account_profile_photo_test {
namespace {

using Source = AccountProfilePhotoSource;

const QString kA = QStringLiteral("A");
const QString kB = QStringLiteral("B");

// The two times are fixed, so comparing whole photos also shows that copyWith leaves the times
// alone.
AccountProfilePhoto photo(std::optional<QString> custom, std::optional<QString> selected, Source source) {
    return {std::move(custom), std::move(selected), source, test::isoTime("2024-01-01T00:00:00Z"),
            test::isoTime("2024-02-01T00:00:00Z")};
}

TEST(SchoolLogo, HasAnImageOnlyForANonEmptyHash) {
    const SchoolLogo base{std::nullopt, test::isoTime("2024-01-01T00:00:00Z"),
                          test::isoTime("2024-02-01T00:00:00Z")};
    SchoolLogo logo = base;
    EXPECT_FALSE(logo.hasImage());
    // A hash that is present but empty is a different state from an absent one, yet it too must
    // mean no image and must not be listed.
    logo.imageSha256 = QString();
    EXPECT_FALSE(logo.hasImage());
    EXPECT_TRUE(logo.referencedBlobSha256s().isEmpty());
    logo.imageSha256 = kA;
    EXPECT_TRUE(logo.hasImage());
    EXPECT_EQ(logo.referencedBlobSha256s(), QStringList{kA});
    logo.imageSha256.reset();
    EXPECT_EQ(logo, base);
}

TEST(AccountProfilePhoto, ReferencedHashesAreListedOnce) {
    struct Case {
        const char* name;
        AccountProfilePhoto photo;
        QStringList expected;
    };
    const Case cases[] = {
        {"same hash in both", photo(kA, kA, Source::custom), {kA}},
        {"custom kept behind an online photo", photo(kA, kB, Source::online), {kA, kB}},
        {"empty hashes", photo(QString(), QString(), Source::none), {}},
        {"nothing", photo(std::nullopt, std::nullopt, Source::none), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.photo.referencedBlobSha256s(), c.expected) << c.name;
}

TEST(AccountProfilePhoto, CopyWithTurnsTheSourceOffOnlyWithTheSelectedImage) {
    struct Case {
        const char* name;
        AccountProfilePhotoChange change;
        AccountProfilePhoto expected;
    };
    const AccountProfilePhoto online = photo(kA, kB, Source::online);
    // Each case starts from A, B and online. Giving A as the selected hash while also clearing it
    // leaves that hash absent and the source none, because the clear flag wins. Clearing the
    // custom hash leaves B and online as they were.
    const Case cases[] = {
        {"clear custom", {.clearCustomImageSha256 = true}, photo(std::nullopt, kB, Source::online)},
        {"clear selected", {.clearSelectedImageSha256 = true}, photo(kA, std::nullopt, Source::none)},
        {"clear wins over a given hash",
         {.selectedImageSha256 = kA, .clearSelectedImageSha256 = true},
         photo(kA, std::nullopt, Source::none)},
        {"new custom hash",
         {.customImageSha256 = QStringLiteral("C")},
         photo(QStringLiteral("C"), kB, Source::online)},
        {"no change", {}, online},
    };
    for (const Case& c : cases) EXPECT_EQ(online.copyWith(c.change), c.expected) << c.name;
}

TEST(AccountProfilePhotoSource, StorageValues) {
    struct Case {
        std::optional<QString> stored;
        Source expected;
    };
    // Names match exactly, so "Custom" with a capital gives none, as do an empty text and a
    // missing value.
    const Case cases[] = {{QStringLiteral("custom"), Source::custom},
                          {QStringLiteral("online"), Source::online},
                          {QStringLiteral("Custom"), Source::none},
                          {QString(), Source::none},
                          {std::nullopt, Source::none}};
    for (const Case& c : cases)
        EXPECT_EQ(accountProfilePhotoSourceFromStorageValue(c.stored), c.expected)
            << c.stored.value_or("(none)").toStdString();
    EXPECT_EQ(accountProfilePhotoSourceStorageValue(Source::online), QStringLiteral("online"));
    EXPECT_EQ(toText(Source::custom), QStringLiteral("AccountProfilePhotoSource.custom"));
}

}  // namespace
}  // namespace account_profile_photo_test
}  // namespace sk
