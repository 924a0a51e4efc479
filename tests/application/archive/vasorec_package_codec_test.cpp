/*
 * Checks the package codec in both directions: a JSON document and its files become a ZIP, and
 * bytes in either ZIP or bare JSON form become a document with a file map. Encoding tests open the
 * result with the ZIP reader to see the stored order, which the decoded map cannot show. Refusal
 * tests patch header fields or build archives by hand, then compare the format error, so the
 * wording of those errors is fixed here too.
 */
#include "application/archive/vasorec_package_codec.h"

#include "support/hand_made_zip.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace sk {
namespace vasorec_package_codec_test {
namespace {

// Builds an archive without the codec, so a test can leave out export.json or give it a root the
// codec would not accept.
QByteArray zipOf(const std::vector<ZipEntry>& entries) {
    ZipWriter writer;
    for (const ZipEntry& entry : entries) writer.add(entry.path, entry.bytes);
    return writer.finish().value();
}

// Folds both outcomes into one string, so a table row can state either an error or the marker for
// success.
QString decodeFailure(const QByteArray& bytes) {
    const auto decoded = VasoRecPackageCodec::decode(bytes);
    return decoded.isFailure() ? decoded.error().message : QStringLiteral("<decoded>");
}

// The files are handed over out of order, but QMap sorts its keys, so "blobs/0a" precedes
// "blobs/ff" and "thumbnails/aa". The document is placed ahead of them, although it would sort
// after the blobs.
TEST(VasoRecPackageCodec, WritesTheDocumentFirstIndentedByTwoThenTheFilesInPathOrder) {
    const Json document = Json::parse(R"({"version":2,"records":[{"id":"r1"}]})");
    const QMap<QString, QByteArray> files{{"thumbnails/aa", "t"}, {"blobs/ff", "f"}, {"blobs/0a", "z"}};
    const QByteArray bytes = VasoRecPackageCodec::encodeArchive(document, files).value();

    auto archive = ZipArchive::open(bytes);
    ASSERT_TRUE(archive.isSuccess());
    EXPECT_EQ(archive.value().paths(), (QStringList{"export.json", "blobs/0a", "blobs/ff", "thumbnails/aa"}));
    EXPECT_EQ(archive.value().read("export.json").value(),
              QByteArray("{\n  \"version\": 2,\n  \"records\": [\n    {\n      \"id\": \"r1\"\n    }\n  ]\n}"));

    const auto decoded = VasoRecPackageCodec::decode(bytes);
    ASSERT_TRUE(decoded.isSuccess());
    EXPECT_EQ(decoded.value().exportData, document);
    // The decoded files sit in a sorted map that also contains export.json, so the document is no
    // longer first here.
    EXPECT_EQ(decoded.value().files.keys(), (QStringList{"blobs/0a", "blobs/ff", "export.json", "thumbnails/aa"}));
    EXPECT_EQ(decoded.value().files.value("blobs/ff"), "f");
}

TEST(VasoRecPackageCodec, NoFilesGiveAZipOfTheDocumentAlone) {
    const QByteArray bytes = VasoRecPackageCodec::encodeArchive(Json::object(), {}).value();
    EXPECT_EQ(ZipArchive::open(bytes).value().paths(), QStringList{"export.json"});
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    const char* outcome;  // the format error, or "<decoded>"
};

class VasoRecPackageDecoding : public ::testing::TestWithParam<DecodeCase> {};

// Only the full signature PK 03 04 selects the ZIP form. Everything else, including input shorter
// than four bytes, goes to the JSON parser and gets its errors.
TEST_P(VasoRecPackageDecoding, TellsTheFormFromTheFirstFourBytes) {
    EXPECT_EQ(decodeFailure(GetParam().bytes), QString::fromUtf8(GetParam().outcome));
}

// "PK\x05\x06" starts a ZIP without members, yet it is read as JSON and fails at the letter P. In
// the UTF-8 row, C3 announces a two-byte character but 28 cannot continue one, so the text is
// refused before parsing.
INSTANTIATE_TEST_SUITE_P(
    Cases, VasoRecPackageDecoding,
    ::testing::Values(
        DecodeCase{"BareJsonObject", R"({"version":2,"records":[]})", "<decoded>"},
        DecodeCase{"UnderFourBytesIsJson", "{}", "<decoded>"},
        DecodeCase{"ThreeBytesOfZipIsJson", "PK\x03", "[json.exception.parse_error.101] parse error at line 1, column 1: "
                                                      "syntax error while parsing value - invalid literal; last read: 'P'"},
        DecodeCase{"PkFollowedByOtherBytesIsJson", "PK\x05\x06",
                   "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing "
                   "value - invalid literal; last read: 'P'"},
        DecodeCase{"ArrayRoot", "[1,2]", "Root must be a JSON object"},
        DecodeCase{"MalformedUtf8", "{\"a\":\"\xC3\x28\"}", "Invalid UTF-8 in the package document"},
        DecodeCase{"ZipWithoutDocument", zipOf({{"blobs/aa", "x"}}), "Archive is missing export.json"},
        DecodeCase{"ZipWithArrayDocument", zipOf({{"export.json", "[]"}}), "Root must be a JSON object"}),
    [](const auto& row) { return std::string(row.param.name); });

// With no archive there are no members to list, so export.json does not appear in the map as it
// does for a ZIP.
TEST(VasoRecPackageCodec, ABareJsonPackageHasNoFiles) {
    const auto decoded = VasoRecPackageCodec::decode(R"({"records":[]})");
    ASSERT_TRUE(decoded.isSuccess());
    EXPECT_TRUE(decoded.value().files.isEmpty());
}

TEST(VasoRecPackageCodec, AMemberWhoseCrcDoesNotMatchFails) {
    QByteArray bytes = VasoRecPackageCodec::encodeArchive(Json::object(), {{"blobs/aa", QByteArray(4000, 'q')}}).value();
    // The CRC-32 of the last member, in its local and its central header.
    const auto corrupt = [&bytes](const char* signature, int offset) {
        // The document is written first, so the last signature found belongs to blobs/aa. Both
        // headers get the same wrong value, which leaves them in agreement and lets only the data
        // contradict them.
        const qsizetype at = bytes.lastIndexOf(signature);
        qToLittleEndian<quint32>(0xDEADBEEF, bytes.data() + at + offset);
    };
    corrupt("PK\x03\x04", 14);
    corrupt("PK\x01\x02", 16);
    EXPECT_TRUE(decodeFailure(bytes).startsWith("ZipError.damaged(blobs/aa)")) << decodeFailure(bytes).toStdString();
}

TEST(VasoRecPackageCodec, ASmallFileThatDeclaresAHugeMemberIsRefusedBeforeInflating) {
    QByteArray bytes = VasoRecPackageCodec::encodeArchive(Json::object(), {{"blobs/aa", "small"}}).value();
    // Four gigabytes less one, declared by the last member's local and central headers.
    qToLittleEndian<quint32>(0xFFFFFFFE, bytes.data() + bytes.lastIndexOf("PK\x03\x04") + 22);
    // The uncompressed size sits at a different offset in each header. The value stays one below
    // 0xFFFFFFFF, which ZIP reserves to point to a 64-bit size.
    qToLittleEndian<quint32>(0xFFFFFFFE, bytes.data() + bytes.lastIndexOf("PK\x01\x02") + 24);
    ASSERT_LT(bytes.size(), 1000);
    EXPECT_EQ(decodeFailure(bytes), "ZipError.tooLarge: members declare more than 536870912 bytes");
}

// This is 1610612736 bytes, three times the budget of 536870912 named in the errors.
constexpr std::int64_t kOneAndAHalfGigabytes = 1536LL * 1024 * 1024;

struct HostilePackage {
    const char* name;
    // A member's third value is the size it inflates to. A fourth, where given, is the smaller
    // size its headers declare.
    std::vector<test::HandMadeMember> members;
    const char* error;
};

class HostileVasoRecPackage : public ::testing::TestWithParam<HostilePackage> {};

// Each is refused before it holds more than the inflate budget (and most before they hold anything).
TEST_P(HostileVasoRecPackage, IsRefusedAsAFormatError) {
    const QByteArray bytes = test::handMadeZip(GetParam().members);
    // Confirms that the file itself is small, so a refusal must come from what the members declare
    // or inflate to.
    ASSERT_LT(bytes.size(), 2 * 1024 * 1024) << "a small file";
    EXPECT_EQ(decodeFailure(bytes), QString::fromUtf8(GetParam().error));
}

// The first row declares only 1000 bytes and passes the check of declared sizes, so it has to be
// stopped while inflating. In the last row each blob stays under the limit, but 300 and 300 MiB
// make 600 against a budget of 512.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileVasoRecPackage,
    ::testing::Values(
        HostilePackage{"InflatesToGigabytesBehindASmallDeclaredSize",
                       {{"export.json", "{}"}, {"blobs/aa", {}, kOneAndAHalfGigabytes, 1000}},
                       "ZipError.damaged(blobs/aa): inflates past its declared 1000 bytes"},
        HostilePackage{"DeclaresGigabytes",
                       {{"export.json", "{}"}, {"blobs/aa", {}, kOneAndAHalfGigabytes}},
                       "ZipError.tooLarge: members declare more than 536870912 bytes"},
        HostilePackage{"MembersTogetherDeclareMoreThanTheBudget",
                       {{"blobs/aa", {}, 300LL * 1024 * 1024}, {"blobs/bb", {}, 300LL * 1024 * 1024}, {"export.json", "{}"}},
                       "ZipError.tooLarge: members declare more than 536870912 bytes"}),
    [](const auto& row) { return std::string(row.param.name); });

// Applies to the document as well as to the files: version 2 and "later" win. Four members over
// two paths leave two entries in the map.
TEST(VasoRecPackageCodec, OfTwoMembersOfOnePathTheLaterIsKept) {
    const QByteArray bytes = test::handMadeZip({{"export.json", R"({"version":1})"}, {"blobs/aa", "first"},
                                                {"export.json", R"({"version":2})"}, {"blobs/aa", "later"}});
    const auto decoded = VasoRecPackageCodec::decode(bytes);
    ASSERT_TRUE(decoded.isSuccess()) << decoded.error().message.toStdString();
    EXPECT_EQ(decoded.value().exportData, Json::parse(R"({"version":2})"));
    EXPECT_EQ(decoded.value().files.value("blobs/aa"), "later");
    EXPECT_EQ(decoded.value().files.size(), 2);
}

}  // namespace
}  // namespace vasorec_package_codec_test
}  // namespace sk
