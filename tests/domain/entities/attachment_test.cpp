/*
 * Checks attachment blobs, which hold size, type and hashes, and the links that tie a blob to a
 * field of a record. Two helpers build valid samples, and the tests change one property at a time:
 * size text, image detection, the round trip through JSON, and the text form. The JSON tests start
 * from written output and damage one key, so a rejection can be traced to that key.
 */
#include "domain/entities/attachment.h"

#include "domain/entities/attachment_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace attachment_test {
namespace {

// Both hashes are 64 lower-case hex digits, the form that the JSON readers accept.
const QString kHash = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
const QString kThumb = QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

AttachmentBlob blobOf(std::int64_t length, QString mime = QStringLiteral("image/png")) {
    return AttachmentBlob{kHash, length, std::move(mime), kThumb,
                          Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000)};
}

// Members are filled by position, so reordering neighbouring fields of the same type in
// AttachmentLink would swap values here without a compile error.
AttachmentLink sampleLink() {
    return AttachmentLink{QStringLiteral("l1"),
                          QStringLiteral("draft:t1"),
                          QStringLiteral("photo"),
                          kHash,
                          QStringLiteral("IMG_0001.jpg"),
                          QStringLiteral("Group work"),
                          2,
                          Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000),
                          std::nullopt};
}

struct SizeCase {
    std::int64_t bytes;
    const char* text;
};

// The unit is chosen from the exact byte count before rounding: 1'048'575 is still below 1 MB, so
// it shows as 1024.0 KB. 1'280 / 1024 = 1.25 is shown as 1.3. GB is the largest step, so
// 5'000'000'000'000 bytes read 4656.6 GB.
TEST(AttachmentBlobSize, FormatsWithOneDecimalAndUnitSteps) {
    const SizeCase cases[] = {
        {0, "0 B"},
        {1'023, "1023 B"},
        {1'024, "1.0 KB"},
        {1'280, "1.3 KB"},
        {1'536, "1.5 KB"},
        {1'048'575, "1024.0 KB"},
        {1'048'576, "1.0 MB"},
        {1'073'741'823, "1024.0 MB"},
        {1'073'741'824, "1.0 GB"},
        {5'000'000'000'000, "4656.6 GB"},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(blobOf(c.bytes).formattedSize(), QString::fromLatin1(c.text)) << c.bytes;
    }
    // The extra parentheses keep the preprocessor from splitting the braced initialiser at its
    // comma into two macro arguments.
    EXPECT_EQ((AttachmentWithBlob{sampleLink(), blobOf(1'280)}.formattedSize()), QStringLiteral("1.3 KB"));
}

TEST(AttachmentBlobIsImage, IsCaseSensitive) {
    EXPECT_TRUE(blobOf(1).isImage());
    EXPECT_FALSE(blobOf(1, QStringLiteral("IMAGE/PNG")).isImage());
    EXPECT_FALSE(blobOf(1, QStringLiteral("application/pdf")).isImage());
}

// Covers optional members both set and unset: a blob with and without a thumbnail, a link with and
// without caption and deletion time.
TEST(AttachmentJson, RoundTripsToEqualValues) {
    AttachmentBlob withoutThumbnail = blobOf(12, QStringLiteral("application/pdf"));
    withoutThumbnail.thumbnailSha256.reset();
    for (const AttachmentBlob& blob : {blobOf(1'280), withoutThumbnail}) {
        EXPECT_EQ(attachmentBlobFromJson(attachmentBlobToJson(blob)), blob);
    }
    AttachmentLink deleted = sampleLink();
    deleted.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'100'000'000);
    deleted.caption.reset();
    for (const AttachmentLink& link : {sampleLink(), deleted}) {
        EXPECT_EQ(attachmentLinkFromJson(attachmentLinkToJson(link)), link);
    }
    EXPECT_NE(deleted.deletedAt, sampleLink().deletedAt);
}

// A bad main hash makes the whole blob or link unreadable, but a bad thumbnail hash costs just the
// thumbnail. The cases include upper case, 65 digits and a relative path.
TEST(AttachmentJson, HashesAreAcceptedOnlyAsLowerCaseHex) {
    const QString bad[] = {
        kHash.toUpper(), kHash + QStringLiteral("0"), QStringLiteral("../attachments/x"), {}};
    for (const QString& hash : bad) {
        Json blob = attachmentBlobToJson(blobOf(1));
        blob["sha256"] = hash.toStdString();
        EXPECT_FALSE(attachmentBlobFromJson(blob).has_value()) << hash.toStdString();

        Json link = attachmentLinkToJson(sampleLink());
        link["sha256"] = hash.toStdString();
        EXPECT_FALSE(attachmentLinkFromJson(link).has_value());

        Json thumbnail = attachmentBlobToJson(blobOf(1));
        thumbnail["thumbnailSha256"] = hash.toStdString();
        // The blob itself must still be read here, since the optional is dereferenced without a
        // check.
        EXPECT_FALSE(attachmentBlobFromJson(thumbnail)->thumbnailSha256.has_value());
    }
}

// The blob's text says whether there is a thumbnail instead of printing its hash, and the link's
// text leaves out the caption.
TEST(AttachmentText, NamesTheKeyFields) {
    EXPECT_EQ(toText(blobOf(10)),
              QStringLiteral("AttachmentBlob(sha256: ") + kHash +
                  QStringLiteral(", byteLength: 10, mimeType: image/png, hasThumbnail: true)"));
    EXPECT_EQ(toText(sampleLink()),
              QStringLiteral("AttachmentLink(id: l1, recordEntryId: draft:t1, fieldId: photo, "
                             "sha256: ") +
                  kHash + QStringLiteral(", filename: IMG_0001.jpg)"));
}

}  // namespace
}  // namespace attachment_test
}  // namespace sk
