/*
 * Checks that ZipArchive lists and reads back what was written, and that broken or oversized
 * archives end in a ZipError of the right kind. The archives start out from zipOf or handMadeZip,
 * and helpers then alter header fields, names or data bytes so that a chosen thing is wrong. A
 * refusal can come when the archive is opened or later when a member is read, and the tests tell
 * the two apart where it matters. An archive keeps a running total of the bytes read through it,
 * so the order of reads on one object counts.
 */
#include "application/archive/zip_archive.h"

#include "application/archive/zip_of_entries.h"
#include "support/hand_made_zip.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace zip_archive_test {
namespace {

using test::withBrokenDeflateData;
using test::withClaimedCrc;
using test::withClaimedSize;
using test::zipOf;

// For archives that are expected to open. Tests of a refusal call ZipArchive::open themselves and
// look at its error.
ZipArchive opened(QByteArray bytes, ZipLimits limits = {}) {
    auto archive = ZipArchive::open(std::move(bytes), limits);
    EXPECT_TRUE(archive.isSuccess()) << (archive.isFailure() ? toText(archive.error()).toStdString() : "");
    return std::move(archive.value());
}

TEST(ZipArchive, WrittenMembersReadBackInTheirOrderWithTheirUtf8Names) {
    // The second name has spaces and a letter beyond ASCII, and its 5000 equal bytes deflate to
    // far fewer, so a mix-up of compressed and inflated size would show.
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
    // Each call builds its archive anew, and the comparison takes in the headers as well as the
    // data.
    EXPECT_EQ(zipOf(entries), zipOf(entries));
}

TEST(ZipArchive, DirectoryEntriesAreLeftOutAndAMissingMemberIsNamed) {
    // A name that ends in a slash marks a directory in a zip, so just the second member counts as
    // a file.
    ZipArchive archive = opened(zipOf({{"sections/", {}}, {"sections/groups.json", "[]"}}));
    EXPECT_EQ(archive.paths(), (QStringList{"sections/groups.json"}));
    const auto missing = archive.read("manifest.json");
    ASSERT_TRUE(missing.isFailure());
    EXPECT_EQ(missing.error().kind, ZipError::Kind::missingEntry);
    EXPECT_EQ(missing.error().entry, "manifest.json");
}

// Every occurrence of `from` in the archive's bytes (names in local and central headers) becomes `to`.
QByteArray withRenamed(QByteArray zip, const QByteArray& from, const QByteArray& to) {
    return zip.replace(from, to);
}

struct HostileZip {
    // GoogleTest finds this through argument-dependent lookup and prints the case by its name
    // instead of dumping the object's bytes.
    friend void PrintTo(const HostileZip& row, std::ostream* out) { *out << row.name; }

    const char* name;
    QByteArray bytes;
    ZipLimits limits;
    ZipError::Kind kind;
    const char* detail;  // how the error begins
};

// Deflate shrinks these 8388608 bytes to a few kilobytes, so archives made from them stay below
// the 64 KiB that the test asserts.
const QByteArray kEightMegabytesOfZeros(8 * 1024 * 1024, '\0');

class HostileZipArchive : public ::testing::TestWithParam<HostileZip> {};

// Each is refused, opening or reading every member, within the limit it passes: never holding more
// than that limit, never an exception.
TEST_P(HostileZipArchive, IsRefusedWithinItsLimit) {
    const HostileZip& row = GetParam();
    ASSERT_LT(row.bytes.size(), 64 * 1024) << "a small file";
    auto archive = ZipArchive::open(row.bytes, row.limits);
    // Yields the first failure of opening or of reading all members, so a case does not have to
    // say at which step it is refused. An empty optional means that the archive was read to its
    // end.
    const auto error = [&]() -> std::optional<ZipError> {
        if (archive.isFailure()) return archive.error();
        auto all = archive.value().readAll();
        if (all.isFailure()) return all.error();
        return std::nullopt;
    }();
    ASSERT_TRUE(error) << "read whole";
    EXPECT_EQ(error->kind, row.kind) << toText(*error).toStdString();
    // An empty detail is a prefix of any text, so cases that give "" check the kind alone.
    EXPECT_TRUE(error->detail.startsWith(QString::fromUtf8(row.detail))) << toText(*error).toStdString();
}

// "Ali " repeated 3000 times is 12000 bytes, so a claim of 20000 is too high, while 1000 for eight
// megabytes is too low. The two members of 2 MiB each stay within the default limit for one member
// but together make 4194304 bytes, over the 3145728 allowed in total. The last argument names each
// test after its case, so the names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileZipArchive,
    ::testing::Values(
        HostileZip{"InflatesPastWhatItsHeadersDeclare", withClaimedSize(zipOf({{"payload.bin", kEightMegabytesOfZeros}}), 1000),
                   {}, ZipError::Kind::damaged, "inflates past its declared 1000 bytes"},
        HostileZip{"InflatesToLessThanItsHeadersDeclare",
                   withClaimedSize(zipOf({{"notes.txt", QByteArray("Ali ").repeated(3000)}}), 20000), {},
                   ZipError::Kind::damaged, "inflates to less than its declared 20000 bytes"},
        HostileZip{"ItsCrcDoesNotMatch", withClaimedCrc(zipOf({{"notes.txt", QByteArray("Ali ").repeated(3000)}}), 0xDEADBEEF),
                   {}, ZipError::Kind::damaged, "CRC error"},
        HostileZip{"ItsDeflatedDataIsBroken", withBrokenDeflateData(zipOf({{"notes.txt", QByteArray("Ali ").repeated(3000)}})),
                   {}, ZipError::Kind::damaged, ""},
        HostileZip{"DeclaresMoreThanAMemberMayHold", zipOf({{"payload.bin", kEightMegabytesOfZeros}}),
                   {.maxEntryBytes = 1024 * 1024}, ZipError::Kind::tooLarge, "declares 8388608 bytes"},
        HostileZip{"MembersDeclareMoreThanTheArchiveMayHold",
                   zipOf({{"a.bin", kEightMegabytesOfZeros.left(2 * 1024 * 1024)}, {"b.bin", kEightMegabytesOfZeros.left(2 * 1024 * 1024)}}),
                   {.maxTotalBytes = 3 * 1024 * 1024}, ZipError::Kind::tooLarge, "members declare more than 3145728 bytes"},
        HostileZip{"DeclaresMoreMembersThanAllowed", test::withDeclaredCount(zipOf({{"a", "1"}, {"b", "2"}}), 60000),
                   {.maxEntries = 20000}, ZipError::Kind::tooManyEntries, "60000 members"},
        HostileZip{"CentralAndLocalHeadersDisagree",
                   [] {
                       QByteArray zip = zipOf({{"name.txt", "Aminah"}});
                       // indexOf finds the first occurrence, which lies in the local header
                       // because the central directory follows the data. Both names have eight
                       // bytes, so no offset moves.
                       zip.replace(zip.indexOf("name.txt"), 8, "nope.txt");  // the local header's name only
                       return zip;
                   }(),
                   {}, ZipError::Kind::damaged, ""},
        HostileZip{"CutShort", zipOf({{"notes.txt", QByteArray("Ali ").repeated(3000)}}).left(200), {},
                   ZipError::Kind::notZip, ""}),
    [](const auto& row) { return std::string(row.param.name); });

// The hand-made members that the hostile archives here and beside are made of inflate as they say.
TEST(ZipArchive, AHandMadeMemberOfZerosInflatesToItsSize) {
    // The member is the text "head" followed by 3145733 zeros, 3145737 bytes in all.
    ZipArchive archive = opened(test::handMadeZip({{"zeros.bin", "head", 3 * 1024 * 1024 + 5}}));
    const auto read = archive.read("zeros.bin");
    ASSERT_TRUE(read.isSuccess()) << toText(read.error()).toStdString();
    EXPECT_EQ(read.value(), QByteArray("head") + QByteArray(3 * 1024 * 1024 + 5, '\0'));
}

TEST(ZipArchive, OfTwoMembersOfOneNameTheLaterIsReadAndBothAreListed) {
    // The second member is written as export.jsoX and renamed in the finished bytes. Both names
    // have 11 bytes, so the headers still fit.
    ZipArchive archive = opened(withRenamed(zipOf({{"export.json", "{\"first\":1}"}, {"export.jsoX", "{\"later\":2}"}}),
                                            "export.jsoX", "export.json"));
    EXPECT_EQ(archive.paths(), (QStringList{"export.json", "export.json"}));
    EXPECT_EQ(archive.read("export.json").value(), "{\"later\":2}");
    const auto all = archive.readAll();
    ASSERT_TRUE(all.isSuccess()) << toText(all.error()).toStdString();
    EXPECT_EQ(all.value().size(), 2u);
}

TEST(ZipArchive, TheTotalLimitCountsEveryMemberReadThroughTheArchive) {
    // The members declare 1200 bytes together, over the limit of 1000, yet the archive must open.
    // The first read uses up 600, which leaves 400 for a member of 600.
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
    // XOR with a value other than zero is certain to change the byte. The headers stay intact, so
    // the archive still opens and the damage shows when the member is read.
    zip[data + 4] = static_cast<char>(zip[data + 4] ^ 0x5A);
    ZipArchive archive = opened(zip);
    const auto read = archive.read("notes.txt");
    ASSERT_TRUE(read.isFailure());
    EXPECT_EQ(read.error().kind, ZipError::Kind::damaged) << toText(read.error()).toStdString();

    // Here the refusal comes from open itself, for no bytes at all as well as for plain text.
    for (const QByteArray& notZip : {QByteArray(), QByteArray("D0CF11E0 an old Excel workbook")}) {
        const auto refused = ZipArchive::open(notZip);
        ASSERT_TRUE(refused.isFailure());
        EXPECT_EQ(refused.error().kind, ZipError::Kind::notZip);
    }
}

}  // namespace
}  // namespace zip_archive_test
}  // namespace sk
