/*
 * Checks that the storage reader answers from the real data layer, then runs the calculator on top
 * of it. Records go in through the layer's own stores, come back through the reader as hashes, and
 * prepare() gathers them into the set of profile files.
 */
#include "application/storage/repository_storage_record_reader.h"

#include "application/data_layer_fixture.h"
#include "application/storage/storage_calculator.h"

#include <gtest/gtest.h>

namespace sk {
namespace repository_storage_record_reader_test {
namespace {

QString sha(char digit) { return QString(64, QLatin1Char(digit)); }

class RepositoryStorageRecordReaderTest : public test::DataLayerFixture {
protected:
    // Returns void because gtest's ASSERT macros need that; a failed create ends only this helper,
    // and the calling test goes on.
    void storeBlob(const QString& sha256, std::optional<QString> thumbnail) {
        ASSERT_TRUE(layer->attachmentBlobs().create({sha256, 3, "image/jpeg", std::move(thumbnail), clock.now()}).isSuccess());
    }

    RepositoryStorageRecordReader reader{layer->accountProfilePhoto(), layer->schoolLogo(), layer->attachmentBlobs()};
};

TEST_F(RepositoryStorageRecordReaderTest, NothingStoredReadsAsAbsentValues) {
    EXPECT_EQ(reader.profilePhotoSha256s().value(), ProfilePhotoSha256s{});
    EXPECT_EQ(reader.schoolLogoSha256().value(), std::nullopt);
    EXPECT_EQ(reader.blobThumbnailSha256(sha('a')).value(), std::nullopt);
}

TEST_F(RepositoryStorageRecordReaderTest, TheCalculatorFindsTheProfileFilesWithTheirThumbnailsInTheStore) {
    AccountProfilePhoto photo;
    photo.customImageSha256 = sha('a');
    photo.selectedImageSha256 = sha('b');
    photo.source = AccountProfilePhotoSource::custom;
    ASSERT_TRUE(layer->accountProfilePhoto().update(photo).isSuccess());
    ASSERT_TRUE(layer->schoolLogo().update({sha('c'), clock.now(), clock.now()}).isSuccess());
    storeBlob(sha('a'), sha('d'));
    storeBlob(sha('c'), std::nullopt);
    storeBlob(sha('e'), sha('f'));  // a record's picture: not the profile's

    EXPECT_EQ(reader.profilePhotoSha256s().value(), (ProfilePhotoSha256s{sha('a'), sha('b')}));
    EXPECT_EQ(reader.schoolLogoSha256().value(), sha('c'));
    EXPECT_EQ(reader.blobThumbnailSha256(sha('a')).value(), sha('d'));

    // The expected set has sha('b') although that image has no blob record, since the hash itself
    // comes from the photo record. Only sha('a') brings a thumbnail, sha('d').
    const StorageCalculator calculator(directories, reader);
    EXPECT_EQ(calculator.prepare().profileAttachmentSha256s, (QSet<QString>{sha('a'), sha('b'), sha('c'), sha('d')}));
}

}  // namespace
}  // namespace repository_storage_record_reader_test
}  // namespace sk
