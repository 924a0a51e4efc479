/*
 * Checks how default attachments stored in a field's options are read, filtered and written back.
 * One entry is decoded by fromMap, which returns either an attachment or a format error; the list
 * parser skips entries that fail, applies the MIME filter of the field type and stops at the cap.
 * The lookup for a field first picks the options key that belongs to its type. The digest comes
 * from the decoded bytes, whatever the stored entry claims.
 */
#include "domain/schema/default_attachments.h"

#include "domain/common/digest.h"
#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace default_attachments_test {
namespace {

using Error = DefaultAttachmentFormatError;

Json entry(const char* filename, const char* mimeType, const char* bytes) {
    return Json{{"filename", filename}, {"mimeType", mimeType}, {"bytesBase64", bytes}};
}

// "aGVsbG8=" is "hello".
Json pngEntry(int n) { return entry(("p" + std::to_string(n) + ".png").c_str(), "image/png", "aGVsbG8="); }

// A missing, blank or non-text member is a payload error, found without looking at the bytes. Text
// that is not base64 is kept apart from base64 that decodes to nothing.
TEST(DefaultAttachment, FormatErrorsInOrder) {
    const std::pair<Json, Error> cases[] = {
        {Json{{"mimeType", "image/png"}, {"bytesBase64", "aGVsbG8="}}, Error::invalidPayload},
        {entry("a.png", "  ", "aGVsbG8="), Error::invalidPayload},
        {Json{{"filename", 7}, {"mimeType", "image/png"}, {"bytesBase64", "aGVsbG8="}},
         Error::invalidPayload},
        {entry("a.png", "image/png", "not base64!"), Error::invalidBytes},
        {entry("a.png", "image/png", "A"), Error::emptyBytes},  // six bits: no whole byte
        {[] {
             // The main bytes are sound here, so only the thumbnail can cause the failure.
             Json json = entry("a.png", "image/png", "aGVsbG8=");
             json["thumbnailBase64"] = "@@";
             return json;
         }(),
         Error::invalidThumbnail},
    };
    for (const auto& [json, error] : cases) {
        const auto read = FormFieldDefaultAttachment::fromMap(json);
        ASSERT_TRUE(read.isFailure()) << json.dump();
        EXPECT_EQ(read.error(), error) << json.dump();
    }
    EXPECT_EQ(toText(Error::emptyBytes), QStringLiteral("Default attachment bytes cannot be empty"));
    EXPECT_EQ(toText(Error::invalidPayload), QStringLiteral("Invalid default attachment payload"));
}

// A stored digest is never taken over: empty, blank, well-formed but wrong, or shaped like a path,
// it is replaced by the hash of the bytes. The filename and the base64 text are trimmed on the way
// in.
TEST(DefaultAttachment, DigestIsAlwaysThatOfTheBytes) {
    const QString digest = sha256Hex(QByteArrayView("hello"));
    for (const char* stored : {"", "   ", "0000000000000000000000000000000000000000000000000000000000000000",
                               "../../attachments/x"}) {
        Json json = entry(" a.png ", "image/png", " aGVsbG8= ");
        json["sha256"] = stored;
        const auto read = FormFieldDefaultAttachment::fromMap(json);
        ASSERT_TRUE(read.isSuccess());
        EXPECT_EQ(read.value().sha256, digest) << stored;
        EXPECT_EQ(read.value().filename, QStringLiteral("a.png"));
        EXPECT_EQ(read.value().decodeBytes(), QByteArray("hello"));
    }
}

// An empty thumbnail means none and is not an error, unlike the unreadable "@@". Writing the
// attachment back drops the key.
TEST(DefaultAttachment, EmptyThumbnailIsAbsent) {
    Json json = entry("a.png", "image/png", "aGVsbG8=");
    json["thumbnailBase64"] = "";
    const auto read = FormFieldDefaultAttachment::fromMap(json);
    ASSERT_TRUE(read.isSuccess());
    EXPECT_FALSE(read.value().decodeThumbnailBytes().has_value());
    EXPECT_FALSE(read.value().toMap().contains("thumbnailBase64"));
}

TEST(DefaultAttachment, FromBytesAndBack) {
    const auto attachment = FormFieldDefaultAttachment::fromBytes(
        QByteArray("hello"), QStringLiteral("h.pdf"), QStringLiteral("application/pdf"), QByteArray("t"));
    // Pins the key order as well as the values. The single byte "t" encodes to "dA==".
    EXPECT_EQ(attachment.toMap().dump(),
              R"({"filename":"h.pdf","mimeType":"application/pdf","bytesBase64":"aGVsbG8=","sha256":")" +
                  sha256Hex(QByteArrayView("hello")).toStdString() + R"(","thumbnailBase64":"dA=="})");
    EXPECT_EQ(attachment.decodeThumbnailBytes(), QByteArray("t"));
}

TEST(DefaultAttachments, NonListsGiveNothing) {
    // A map, a text and null are all treated as an empty list rather than as a failure.
    for (const Json& raw : {Json::object(), Json("a"), Json()})
        EXPECT_TRUE(parseDefaultAttachments(raw, FormFieldType::image).isEmpty()) << raw.dump();
}

TEST(DefaultAttachments, CapOfNineAndDamagedEntriesSkipped) {
    // The two damaged entries come first to show that they do not count towards the cap. If they
    // did, the nine places would end at p6 instead of p8.
    Json raw = Json::array({"x", entry("bad.png", "image/png", "%%")});
    for (int n = 0; n < 12; ++n) raw.push_back(pngEntry(n));
    const auto parsed = parseDefaultAttachments(raw, FormFieldType::image);
    ASSERT_EQ(parsed.size(), kMaxDefaultAttachments);
    EXPECT_EQ(parsed.first().filename, QStringLiteral("p0.png"));
    EXPECT_EQ(parsed.last().filename, QStringLiteral("p8.png"));

    QList<FormFieldDefaultAttachment> twelve;
    for (int n = 0; n < 12; ++n) twelve.append(FormFieldDefaultAttachment::fromMap(pngEntry(n)).value());
    // Writing applies the same cap, so a longer list built in memory is cut to nine as well.
    EXPECT_EQ(serializeDefaultAttachments(twelve).size(), 9u);
}

// Image fields keep images, file fields keep the PDF but not the plain text, and the mixed type
// keeps both kinds in their stored order. A type without a filter keeps everything. The comparison
// is case-sensitive, so "IMAGE/PNG" passes only where nothing is filtered.
TEST(DefaultAttachments, MimeFilterByFieldType) {
    const Json raw =
        Json::array({entry("a.pdf", "application/pdf", "aGVsbG8="), entry("b.png", "image/png", "aGVsbG8="),
                     entry("c.txt", "text/plain", "aGVsbG8="), entry("d.png", "IMAGE/PNG", "aGVsbG8=")});
    const std::pair<FormFieldType, QStringList> cases[] = {
        {FormFieldType::image, {"b.png"}},
        {FormFieldType::file, {"a.pdf"}},
        {FormFieldType::fileAndImages, {"a.pdf", "b.png"}},
        {FormFieldType::textInput, {"a.pdf", "b.png", "c.txt", "d.png"}},
    };
    for (const auto& [type, names] : cases) {
        QStringList parsed;
        for (const auto& attachment : parseDefaultAttachments(raw, type)) parsed.append(attachment.filename);
        EXPECT_EQ(parsed, names) << formFieldTypeName(type).toStdString();
    }
}

// An image field reads "defaultImages" even when "defaultFiles" is filled as well. A text input
// has no key of its own, so its "defaultImages" are ignored, although the parser alone would let
// its entries through.
TEST(DefaultAttachments, ForFieldUsesTheTypesKey) {
    const auto image = test::fieldWithOptions(
        FormFieldType::image,
        R"({"defaultFiles":[{"filename":"a.png","mimeType":"image/png","bytesBase64":"aGVsbG8="}],)"
        R"("defaultImages":[{"filename":"b.png","mimeType":"image/png","bytesBase64":"aGVsbG8="}]})");
    ASSERT_EQ(defaultAttachmentsForField(image).size(), 1);
    EXPECT_EQ(defaultAttachmentsForField(image).first().filename, QStringLiteral("b.png"));
    const auto other = test::fieldWithOptions(
        FormFieldType::textInput,
        R"({"defaultImages":[{"filename":"b.png","mimeType":"image/png","bytesBase64":"aGVsbG8="}]})");
    EXPECT_TRUE(defaultAttachmentsForField(other).isEmpty());
}

}  // namespace
}  // namespace default_attachments_test
}  // namespace sk
