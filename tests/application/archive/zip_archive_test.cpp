#include "application/archive/zip_archive.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace sk {
namespace zip_archive_test {
namespace {

QByteArray zipOf(const std::vector<ZipEntry>& entries) {
    ZipWriter writer;
    for (const ZipEntry& entry : entries) writer.add(entry.path, entry.bytes);
    auto bytes = writer.finish();
    EXPECT_TRUE(bytes.isSuccess());
    return bytes.isSuccess() ? bytes.value() : QByteArray();
}

// Writes `size` into every local and central header's uncompressed-size field: a member whose
// headers claim less than it inflates to.
QByteArray withClaimedSize(QByteArray zip, quint32 size) {
    const auto patch = [&zip, size](const char* signature, int offset) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            qToLittleEndian(size, zip.data() + at + offset);
    };
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    return zip;
}

ZipArchive opened(QByteArray bytes, ZipLimits limits = {}) {
    auto archive = ZipArchive::open(std::move(bytes), limits);
    EXPECT_TRUE(archive.isSuccess()) << (archive.isFailure() ? toText(archive.error()).toStdString() : "");
    return std::move(archive.value());
}

TEST(ZipArchive, WrittenMembersReadBackInTheirOrderWithTheirUtf8Names) {
    const std::vector<ZipEntry> entries = {{"manifest.json", "{}"}, {"assets/gambar murid é.png", QByteArray(5000, 'x')},
                                           {"sections/forms.json", "[]"}};
    ZipArchive archive = opened(zipOf(entries));
    EXPECT_EQ(archive.paths(), (QStringList{"manifest.json", "assets/gambar murid é.png", "sections/forms.json"}));
    const auto all = archive.readAll();
    ASSERT_TRUE(all.isSuccess());
    EXPECT_EQ(all.value(), entries);
}

TEST(ZipArchive, TheSameMembersAlwaysGiveTheSameBytes) {
    const std::vector<ZipEntry> entries = {{"a.json", "{\"x\":1}"}, {"b.bin", QByteArray(100, '\1')}};
    EXPECT_EQ(zipOf(entries), zipOf(entries));
}

TEST(ZipArchive, DirectoryEntriesAreLeftOutAndAMissingMemberIsNamed) {
    ZipArchive archive = opened(zipOf({{"sections/", {}}, {"sections/groups.json", "[]"}}));
    EXPECT_EQ(archive.paths(), (QStringList{"sections/groups.json"}));
    const auto missing = archive.read("manifest.json");
    ASSERT_TRUE(missing.isFailure());
    EXPECT_EQ(missing.error().kind, ZipError::Kind::missingEntry);
    EXPECT_EQ(missing.error().entry, "manifest.json");
}

TEST(ZipArchive, AMemberThatInflatesPastItsLimitIsRefusedWhileInflatingThoughItsHeadersClaimLittle) {
    const QByteArray zeros(8 * 1024 * 1024, '\0');
    const QByteArray bomb = withClaimedSize(zipOf({{"payload.bin", zeros}}), 1000);
    ASSERT_LT(bomb.size(), 64 * 1024) << "eight megabytes of zeros deflate to almost nothing";
    ZipArchive archive = opened(bomb, {.maxEntryBytes = 1024 * 1024});
    const auto read = archive.read("payload.bin");
    ASSERT_TRUE(read.isFailure());
    EXPECT_EQ(read.error().kind, ZipError::Kind::tooLarge);
    EXPECT_EQ(read.error().entry, "payload.bin");
    EXPECT_EQ(read.error().detail, "inflates past 1048576 bytes");
}

TEST(ZipArchive, AMemberThatDeclaresMoreThanItsLimitIsRefusedBeforeInflating) {
    ZipArchive archive = opened(zipOf({{"big.bin", QByteArray(300 * 1024, 'a')}}), {.maxEntryBytes = 200 * 1024});
    const auto read = archive.read("big.bin");
    ASSERT_TRUE(read.isFailure());
    EXPECT_EQ(read.error().kind, ZipError::Kind::tooLarge);
    EXPECT_EQ(read.error().detail, "declares 307200 bytes");
}

TEST(ZipArchive, TheTotalLimitCountsEveryMemberReadThroughTheArchive) {
    ZipArchive archive =
        opened(zipOf({{"one", QByteArray(600, 'a')}, {"two", QByteArray(600, 'b')}}), {.maxTotalBytes = 1000});
    EXPECT_TRUE(archive.read("one").isSuccess());
    const auto second = archive.read("two");
    ASSERT_TRUE(second.isFailure());
    EXPECT_EQ(second.error().kind, ZipError::Kind::tooLarge);
}

TEST(ZipArchive, TooManyMembersAreRefusedWhenOpening) {
    const auto archive = ZipArchive::open(zipOf({{"a", "1"}, {"b", "2"}, {"c", "3"}}), {.maxEntries = 2});
    ASSERT_TRUE(archive.isFailure());
    EXPECT_EQ(archive.error().kind, ZipError::Kind::tooManyEntries);
}

TEST(ZipArchive, DamagedDataAndBytesThatAreNoZipAreToldApart) {
    QByteArray zip = zipOf({{"notes.txt", QByteArray("Every student reads aloud. ").repeated(200)}});
    // A byte of the member's data, which follows the 30-byte header, its name and its extra field.
    const auto nameLength = qFromLittleEndian<quint16>(zip.constData() + 26);
    const auto extraLength = qFromLittleEndian<quint16>(zip.constData() + 28);
    const qsizetype data = 30 + nameLength + extraLength;
    zip[data + 4] = static_cast<char>(zip[data + 4] ^ 0x5A);
    ZipArchive archive = opened(zip);
    const auto read = archive.read("notes.txt");
    ASSERT_TRUE(read.isFailure());
    EXPECT_EQ(read.error().kind, ZipError::Kind::damaged) << toText(read.error()).toStdString();

    for (const QByteArray& notZip : {QByteArray(), QByteArray("D0CF11E0 an old Excel workbook")}) {
        const auto refused = ZipArchive::open(notZip);
        ASSERT_TRUE(refused.isFailure());
        EXPECT_EQ(refused.error().kind, ZipError::Kind::notZip);
    }
}

}  // namespace
}  // namespace zip_archive_test
}  // namespace sk
