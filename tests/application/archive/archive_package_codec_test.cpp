/*
 * Checks how an archive package is written to a zip and read back, both from bytes in memory and
 * from a file. Decoding needs a manifest whose root is an object, and it compares members with
 * checksums.json where that member exists. The decode table feeds the same bytes to both readers
 * and expects the same answer, and the encoding tests fix member order, JSON layout and checksums
 * to the byte. The last tests cover the texts of the package kinds and the merging of import
 * counts.
 */
#include "application/archive/archive_package_codec.h"

#include "application/archive/zip_of_entries.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace archive_package_codec_test {
namespace {

// Gives lower-case hex, the form the codec compares with. Case matters: the same digest in upper
// case is refused in the table below.
QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Checksums are taken over these exact bytes, spaces and line breaks included, so a reformatted
// copy would no longer match.
const QByteArray kGroups = "[\n  {\n    \"id\": \"g1\"\n  }\n]";
const QByteArray kManifest = "{\n  \"packageKind\": \"groups\"\n}";

// One package and its outcome. A failing row gives the exact message and leaves the paths empty,
// as they are not looked at then.
struct DecodeCase {
    const char* name;
    std::vector<ZipEntry> entries;
    std::optional<QString> failure;  // none: it decodes
    QStringList paths = {};          // of a decoded package, in order
};

class ArchivePackageDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ArchivePackageDecode, ChecksTheManifestAndTheListedChecksums) {
    const DecodeCase& row = GetParam();
    // The members are zipped as given, which lets a row put the manifest last or leave it out, as
    // the encoder would not.
    const QByteArray bytes = test::zipOf(row.entries);
    const auto decoded = ArchivePackageCodec::decode(bytes);
    // The same package read from its file answers the same.
    test::TempDir folder;
    const QString path = QString::fromStdString((folder / "package.kgrp").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes, so the reader opens a complete file.
    file.close();
    const auto opened = ArchivePackageCodec::openFile(path);
    // Both readers must fail with the same text, so a caller may show either message.
    if (row.failure) {
        ASSERT_TRUE(decoded.isFailure());
        EXPECT_EQ(decoded.error().message, *row.failure);
        ASSERT_TRUE(opened.isFailure());
        EXPECT_EQ(opened.error().message, *row.failure);
        return;
    }
    ASSERT_TRUE(decoded.isSuccess()) << decoded.error().message.toStdString();
    QStringList paths;
    // The members come in the order of the zip, not sorted: with the manifest last in the package,
    // it is last here too.
    for (const auto& [name, content] : decoded.value().files) paths << name;
    EXPECT_EQ(paths, row.paths);
    EXPECT_EQ(decoded.value().manifest["packageKind"], "groups");
    ASSERT_TRUE(opened.isSuccess()) << opened.error().message.toStdString();
    // The file reader offers its members through an archive object instead of a map of contents,
    // hence the different call for the same list.
    EXPECT_EQ(opened.value().members.paths(), row.paths);
    EXPECT_EQ(opened.value().manifest, decoded.value().manifest);
}

// The rows fix the rules of checking. Every listed path must be present and its digest must match
// as text, so null or upper case counts as a mismatch. A missing path is reported as missing,
// whatever its digest: "00" for sections/forms.json is never compared. Members not listed pass,
// and without checksums.json nothing is compared. Directory entries such as "sections/" do not
// appear among the paths.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchivePackageDecode,
    ::testing::Values(
        DecodeCase{"AManifestAfterTheSectionsStillDecodes",
                   {{"sections/groups.json", kGroups},
                    {"checksums.json", "{\"sections/groups.json\": \"" + sha256(kGroups) + "\"}"},
                    {"manifest.json", kManifest}},
                   std::nullopt,
                   {"sections/groups.json", "checksums.json", "manifest.json"}},
        DecodeCase{"WithoutChecksumsNothingIsVerified",
                   {{"manifest.json", kManifest}, {"sections/groups.json", kGroups}},
                   std::nullopt,
                   {"manifest.json", "sections/groups.json"}},
        DecodeCase{"AnUnlistedMemberIsTakenUnverified",
                   {{"manifest.json", kManifest},
                    {"assets/extra.bin", "anything"},
                    {"checksums.json", "{\"sections/groups.json\": \"" + sha256(kGroups) + "\"}"},
                    {"sections/groups.json", kGroups}},
                   std::nullopt,
                   {"manifest.json", "assets/extra.bin", "checksums.json", "sections/groups.json"}},
        DecodeCase{"DirectoryEntriesAreIgnored",
                   {{"manifest.json", kManifest}, {"sections/", {}}, {"sections/groups.json", kGroups}},
                   std::nullopt,
                   {"manifest.json", "sections/groups.json"}},
        DecodeCase{"AListedPathThatIsAbsentIsNamed",
                   {{"manifest.json", kManifest}, {"checksums.json", "{\"sections/forms.json\": \"00\"}"}},
                   QStringLiteral("Archive is missing sections/forms.json")},
        DecodeCase{"AnUpperCaseChecksumIsAMismatch",
                   {{"manifest.json", kManifest},
                    {"checksums.json", "{\"sections/groups.json\": \"" + sha256(kGroups).toUpper() + "\"}"},
                    {"sections/groups.json", kGroups}},
                   QStringLiteral("Checksum mismatch for sections/groups.json")},
        DecodeCase{"ANullChecksumIsAMismatch",
                   {{"manifest.json", kManifest},
                    {"checksums.json", "{\"sections/groups.json\": null}"},
                    {"sections/groups.json", kGroups}},
                   QStringLiteral("Checksum mismatch for sections/groups.json")},
        DecodeCase{"ChangedBytesAreAMismatch",
                   {{"manifest.json", kManifest},
                    {"checksums.json", "{\"sections/groups.json\": \"" + sha256(kGroups) + "\"}"},
                    {"sections/groups.json", "[]"}},
                   QStringLiteral("Checksum mismatch for sections/groups.json")},
        DecodeCase{"AnArrayManifestIsRefused",
                   {{"manifest.json", "[1, 2]"}},
                   QStringLiteral("Archive JSON root must be an object")},
        DecodeCase{"AnArrayOfChecksumsIsRefused",
                   {{"manifest.json", kManifest}, {"checksums.json", "[]"}},
                   QStringLiteral("Archive JSON root must be an object")},
        DecodeCase{"APackageWithoutManifestIsRefused",
                   {{"sections/groups.json", kGroups}},
                   QStringLiteral("Archive is missing manifest.json")}),
    [](const ::testing::TestParamInfo<DecodeCase>& row) { return test::paramName(row.index, row.param.name); });

// The builder supplies neither manifest.json nor checksums.json as a member; the encoder adds
// both. The checksums cover the builder's members but not the manifest, so a change to the
// manifest is not caught by them.
TEST(ArchivePackageCodec, WritesTheManifestFirstThenEveryOtherMemberByPath) {
    const Json manifest = Json{{"packageKind", "forms"}, {"entityCounts", Json::object()}, {"sections", Json::array()}};
    const auto bytes = ArchivePackageCodec::encode(
        {{"sections/groups.json", "[]"}, {"assets/blobs/b.bin", "B"}, {"sections/forms.json", "[]"}, {"assets/Z.bin", "Z"}},
        manifest);
    ASSERT_TRUE(bytes.isSuccess());
    auto archive = ZipArchive::open(bytes.value());
    ASSERT_TRUE(archive.isSuccess());
    // After the manifest the order is by character code, not alphabetical in the usual sense:
    // "assets/Z.bin" precedes "assets/blobs/b.bin" because capital Z sorts before small b. The
    // generated checksums.json is sorted in with the rest.
    EXPECT_EQ(archive.value().paths(), (QStringList{"manifest.json", "assets/Z.bin", "assets/blobs/b.bin", "checksums.json",
                                                    "sections/forms.json", "sections/groups.json"}));
    // The keys keep the order in which the manifest was built; sorted by name, entityCounts would
    // come first.
    EXPECT_EQ(archive.value().read("manifest.json").value(),
              "{\n  \"packageKind\": \"forms\",\n  \"entityCounts\": {},\n  \"sections\": []\n}");
    // The checksums in the order the builder gave the members.
    EXPECT_EQ(archive.value().read("checksums.json").value(),
              "{\n  \"sections/groups.json\": \"" + sha256("[]") + "\",\n  \"assets/blobs/b.bin\": \"" + sha256("B") +
                  "\",\n  \"sections/forms.json\": \"" + sha256("[]") + "\",\n  \"assets/Z.bin\": \"" + sha256("Z") +
                  "\"\n}");
    // Reading the package back also runs the checksum comparison on what the encoder wrote.
    const auto decoded = ArchivePackageCodec::decode(bytes.value());
    ASSERT_TRUE(decoded.isSuccess());
    EXPECT_EQ(*decoded.value().file("assets/Z.bin"), "Z");
}

TEST(ArchivePackageCodec, JsonIsIndentedByTwoWithUtf8AsItIs) {
    // Holds an accented letter, which must stay as UTF-8 and not become an escape, and empty
    // containers, which must stay on one line as {} and [].
    const Json value = Json{{"name", "Guru Besar é"}, {"list", Json::array({1, Json::object()})}, {"none", Json::array()}};
    EXPECT_EQ(ArchivePackageCodec::encodeJson(value),
              QString::fromUtf8("{\n  \"name\": \"Guru Besar é\",\n  \"list\": [\n    1,\n    {}\n  ],\n  \"none\": []\n}").toUtf8());
}

TEST(ArchivePackageCodec, APackageWrittenFromFilesIsTheByteFormToTheByte) {
    test::TempDir folder;
    const QString picture = QString::fromStdString((folder / "photo.png").string());
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray photo(200'000, 'p');
    file.write(photo);
    // The picture has to be complete on disk before the encoder reads it by path.
    file.close();
    const Json manifest = Json{{"packageKind", "master"}};
    const auto bytes = ArchivePackageCodec::encode({{"sections/profile.json", "{}"}, {"assets/photo.bin", photo}}, manifest);
    ASSERT_TRUE(bytes.isSuccess());
    const QString target = QString::fromStdString((folder / "backup.kall").string());
    // A member gives either its bytes or, in the third field, the path of a file to read. The
    // picture is passed by path here and as bytes above.
    ASSERT_TRUE(ArchivePackageCodec::encodeToFile({{"sections/profile.json", "{}", {}}, {"assets/photo.bin", {}, picture}},
                                                  manifest, target)
                    .isSuccess());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Full equality means that the output depends on the members and the manifest alone, not on
    // the way the content was supplied.
    EXPECT_EQ(written.readAll(), bytes.value());
}

TEST(ArchivePackageCodec, BytesThatAreNoZipGiveTheReadersOwnText) {
    const auto decoded = ArchivePackageCodec::decode("not a zip at all");
    ASSERT_TRUE(decoded.isFailure());
    // Only the start is fixed: the codec passes on the zip reader's error instead of wording its
    // own.
    EXPECT_TRUE(decoded.error().message.startsWith("ZipError.notZip")) << decoded.error().message.toStdString();
}

TEST(ArchivePackageKind, TheTableGivesEachKindItsTexts) {
    EXPECT_EQ(manifestValue(ArchivePackageKind::master), "master");
    EXPECT_EQ(displayName(ArchivePackageKind::groups), "Groups Archive");
    EXPECT_EQ(displayName(ArchivePackageKind::profile), "Personal Profile Package");
    // This text includes the dot, while the list for saving below gives extensions without it.
    EXPECT_EQ(fileExtension(ArchivePackageKind::records), ".krcd");
    EXPECT_EQ(defaultFileStem(ArchivePackageKind::master), "vaso-scriba-backup");
    EXPECT_EQ(saveExtensions(ArchivePackageKind::classes), QStringList{"kcls"});
    EXPECT_EQ(archivePackageKindFromManifestValue("profile"), ArchivePackageKind::profile);
    // The match is exact, so "Forms" with a capital is unknown. An unknown or empty value gives no
    // kind instead of a default.
    EXPECT_EQ(archivePackageKindFromManifestValue("Forms"), std::nullopt);
    EXPECT_EQ(archivePackageKindFromManifestValue(""), std::nullopt);
}

TEST(ArchiveImportStats, MergingAddsTheCountsAndKeepsTheSentencesInOrder) {
    ArchiveImportStats first;
    first.imported[ArchivePackageKind::forms] = 2;
    first.errors << "a";
    first.warnings << "w1";
    ArchiveImportStats second;
    second.imported = {{ArchivePackageKind::forms, 1}, {ArchivePackageKind::groups, 3}};
    second.errors << "b";
    second.warnings << "w2";
    // Counts are added per kind: forms 2 + 1 = 3, while groups, present only in the second, keeps
    // its 3.
    const ArchiveImportStats merged = first.merge(second);
    EXPECT_EQ(merged.imported, (std::map<ArchivePackageKind, std::int64_t>{{ArchivePackageKind::forms, 3},
                                                                            {ArchivePackageKind::groups, 3}}));
    EXPECT_EQ(merged.errors, (QStringList{"a", "b"}));
    EXPECT_EQ(merged.warnings, (QStringList{"w1", "w2"}));
    // Errors make the result a failure, while stats with nothing imported and no errors count as
    // success.
    EXPECT_FALSE(merged.isSuccess());
    EXPECT_EQ(first.imported.at(ArchivePackageKind::forms), 2) << "neither input changes";
    EXPECT_TRUE(ArchiveImportStats{}.isSuccess());
}

}  // namespace
}  // namespace archive_package_codec_test
}  // namespace sk
