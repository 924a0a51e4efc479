/*
 * Tests ZipFileWriter and ZipFileReader on real files in a temporary folder, with the archives of
 * the in-memory zipOf as the yardstick. The writer collects members from memory or from source
 * files, then finish writes the archive and measure tells its length. The reader hands out a
 * member whole, into a device, or piece by piece through openMember. These ways of reading are
 * held to the same limits, and what one of them reads counts towards the total for the next. The
 * remaining tests alter finished archives and check which kind of error comes back.
 */
#include "application/archive/zip_file_reader.h"
#include "application/archive/zip_file_writer.h"

#include "application/archive/zip_of_entries.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

#include <zip.h>

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace zip_file_layer_test {
namespace {

QString pathIn(const test::TempDir& folder, const char* name) { return QString::fromStdString((folder / name).string()); }

// The bytes take 64 values, from 32 to 95, which is six bits of content in eight, so Deflate can
// save about a quarter at best. The fixed seed gives the same bytes on each run, and the loop
// fills the whole uninitialized buffer.
QByteArray noise(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& byte : bytes) byte = static_cast<char>(random.bounded(64) + 32);  // compresses a little
    return bytes;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper and not the
// test that called it. The file is closed when the function returns, so the bytes can be read back
// right after the call.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives an empty array, which fails any comparison with expected
// content that is not empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// For files that are expected to open; tests of a refusal call ZipFileReader::open themselves.
ZipFileReader opened(const QString& path, ZipLimits limits = {}) {
    auto reader = ZipFileReader::open(path, limits);
    EXPECT_TRUE(reader.isSuccess()) << (reader.isFailure() ? toText(reader.error()).toStdString() : "");
    return std::move(reader.value());
}

class ZipFileLayerTest : public ::testing::Test {
protected:
    // GoogleTest creates a new fixture object for each test, so no test sees the folder object of
    // another.
    test::TempDir folder;
    // Tests refer to these by position: entries[1] is the large blob with a name beyond ASCII, and
    // the others are tiny. Their order is also the order expected in the archive.
    const std::vector<ZipEntry> entries = {{"manifest.json", "{\n  \"a\": 1\n}"},
                                           {"assets/blobs/gambar é.bin", noise(300'000, 1)},
                                           {"checksums.json", "{}"},
                                           {"sections/groups.json", "[]"}};
};

TEST_F(ZipFileLayerTest, MembersFromFilesAndFromMemoryGiveTheBytesOfTheInMemoryWriter) {
    const QString picture = pathIn(folder, "picture.bin");
    writeFile(picture, entries[1].bytes);
    ZipFileWriter writer;
    writer.addMemberBytes(entries[0].path, entries[0].bytes);
    // The large member comes from disk and the others from memory, so a difference between the two
    // sources would show in the comparison with zipOf.
    writer.addMemberFile(entries[1].path, picture);
    writer.addMemberBytes(entries[2].path, entries[2].bytes);
    writer.addMemberBytes(entries[3].path, entries[3].bytes);
    const QString target = pathIn(folder, "package.kgrp");
    ASSERT_TRUE(writer.finish(target).isSuccess());
    EXPECT_EQ(readFile(target), test::zipOf(entries));
    // The writer keeps its members after finish, so a second call writes the complete archive
    // again, replacing the file that is already there.
    ASSERT_TRUE(writer.finish(target).isSuccess()) << "written again over the first";
    EXPECT_EQ(readFile(target), test::zipOf(entries)) << "the same members give the same bytes";
}

TEST_F(ZipFileLayerTest, EveryMemberIsDeflatedAndDatedTheFirstOfJanuary2026WithItsUtf8Name) {
    const QString target = pathIn(folder, "package.kgrp");
    writeFile(target, test::zipOf(entries));
    int code = 0;
    // libzip is called directly here, so these checks do not depend on ZipFileReader.
    zip_t* zip = zip_open(QFile::encodeName(target).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(zip, nullptr);
    for (zip_uint64_t index = 0; index < entries.size(); ++index) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(zip, index, 0, &stat), 0);
        EXPECT_EQ(QString::fromUtf8(stat.name), entries[index].path);
        EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE) << stat.name;
    }
    // Closes the archive without writing anything back, so the bytes read next are those of the
    // original file.
    zip_discard(zip);
    // The local headers: general purpose flags at 6, method at 8, time at 10, date at 12.
    const QByteArray bytes = readFile(target);
    int headers = 0;
    // Local headers are found by their signature. The search goes on four bytes further, just past
    // the signature found, so that the same header is not met twice.
    for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0; at = bytes.indexOf("PK\x03\x04", at + 4)) {
        const auto word = [&bytes, at](int offset) { return qFromLittleEndian<quint16>(bytes.constData() + at + offset); };
        const quint16 nameLength = word(26);
        const QString name = QString::fromUtf8(bytes.mid(at + 30, nameLength));
        if (!QStringList{"manifest.json", "assets/blobs/gambar é.bin", "checksums.json", "sections/groups.json"}.contains(name))
            continue;  // bytes of a member's data that happen to look like a header
        ++headers;
        EXPECT_EQ(word(8), 8) << name.toStdString();
        EXPECT_EQ(word(10), 0) << name.toStdString();
        // The date packs years since 1980, month and day as year × 512 + month × 32 + day. Here 46
        // × 512 + 1 × 32 + 1 is 23585, or 0x5C21, the first of January 2026. The time of 0 above
        // is midnight.
        EXPECT_EQ(word(12), 0x5C21) << name.toStdString();
        // The UTF-8 flag marks a name beyond ASCII; an ASCII name reads the same either way.
        if (name.contains(QChar(0xE9))) {
            EXPECT_NE(word(6) & 0x0800, 0) << name.toStdString();
        }
    }
    // Without this count the test would pass even if the loop had recognised no header at all.
    EXPECT_EQ(headers, 4);
}

TEST_F(ZipFileLayerTest, AMemberReadsAsBytesOrIntoADeviceAndCountsTowardsTheTotal) {
    const QString target = pathIn(folder, "package.kgrp");
    writeFile(target, test::zipOf(entries));
    // The blob of 300,000 bytes fits both limits once, but a second read of it passes the total.
    ZipFileReader reader = opened(target, {.maxEntryBytes = 400'000, .maxTotalBytes = 500'000, .maxEntries = 10});
    EXPECT_EQ(reader.paths(), (QStringList{"manifest.json", "assets/blobs/gambar é.bin", "checksums.json",
                                           "sections/groups.json"}));
    QBuffer sink;
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    const auto streamed = reader.readTo("assets/blobs/gambar é.bin", sink);
    ASSERT_TRUE(streamed.isSuccess()) << toText(streamed.error()).toStdString();
    EXPECT_EQ(streamed.value(), 300'000);
    EXPECT_EQ(sink.data(), entries[1].bytes);
    EXPECT_EQ(reader.read("sections/groups.json").value(), "[]");
    // 300,000 bytes went to the sink and 2 to the small read, so another 300,000 would make
    // 600,002.
    const auto again = reader.read("assets/blobs/gambar é.bin");
    ASSERT_TRUE(again.isFailure()) << "600,000 bytes read in all pass the total of 500,000";
    EXPECT_EQ(again.error().kind, ZipError::Kind::tooLarge);
    EXPECT_EQ(reader.read("missing.json").error().kind, ZipError::Kind::missingEntry);
}

// What a member read as its reader asks gave: its bytes, or the failure that ended it.
struct ReadAsAsked {
    QByteArray bytes;
    std::optional<ZipError> failure;
};

// Calls next until it gives an empty piece, which marks the end of the member, or a failure.
// Pieces that came before a failure are kept, so a caller can check how much got through. If the
// member cannot be opened, the bytes are empty and the failure is set.
ReadAsAsked readAsAsked(ZipFileReader& reader, const QString& path) {
    ReadAsAsked read;
    auto member = reader.openMember(path);
    if (member.isFailure()) return {{}, member.error()};
    for (;;) {
        auto next = member.value().next();
        if (next.isFailure()) {
            read.failure = next.error();
            // Nothing more is read after a failure: the same failure again.
            EXPECT_EQ(member.value().next().error(), next.error());
            return read;
        }
        if (next.value().isEmpty()) return read;
        read.bytes += next.value();
    }
}

TEST_F(ZipFileLayerTest, AMemberReadAsItsReaderAsksGivesItsBytesAndTheRefusalsOfReadingItWhole) {
    const QString target = pathIn(folder, "package.kgrp");
    writeFile(target, test::zipOf(entries));
    ZipFileReader reader = opened(target, {.maxEntryBytes = 400'000, .maxTotalBytes = 500'000, .maxEntries = 10});
    const ReadAsAsked picture = readAsAsked(reader, "assets/blobs/gambar é.bin");
    EXPECT_FALSE(picture.failure);
    EXPECT_EQ(picture.bytes, entries[1].bytes);
    // The pieces read above used up 300,000 of the 500,000, so reading the member whole is refused
    // now.
    const auto again = reader.read("assets/blobs/gambar é.bin");
    ASSERT_TRUE(again.isFailure()) << "what was read as asked counts towards the total";
    EXPECT_EQ(again.error().kind, ZipError::Kind::tooLarge);
    EXPECT_EQ(readAsAsked(reader, "missing.json").failure->kind, ZipError::Kind::missingEntry);

    const QString bomb = pathIn(folder, "bomb.kgrp");
    writeFile(bomb, test::withClaimedSize(test::zipOf({{"big.bin", QByteArray(300'000, 'a')}}), 10));
    // The archive opens because its headers claim 10 bytes, well under the limit. The excess can
    // show only while the member inflates.
    ZipFileReader bombReader = opened(bomb, {.maxEntryBytes = 100'000});
    const ReadAsAsked inflated = readAsAsked(bombReader, "big.bin");
    ASSERT_TRUE(inflated.failure);
    // Either kind is accepted, as the member breaks both its declared size and the limit. What
    // matters is the bound on the bytes handed out, checked next.
    EXPECT_TRUE(inflated.failure->kind == ZipError::Kind::tooLarge || inflated.failure->kind == ZipError::Kind::damaged)
        << toText(*inflated.failure).toStdString();
    EXPECT_LE(inflated.bytes.size(), 100'000);

    QByteArray zip = test::zipOf({{"data.bin", noise(5000, 2)}});
    zip[200] = static_cast<char>(zip[200] ^ 0x5A);  // inside the deflated data
    const QString damaged = pathIn(folder, "damaged.kgrp");
    writeFile(damaged, zip);
    ZipFileReader damagedReader = opened(damaged);
    EXPECT_EQ(readAsAsked(damagedReader, "data.bin").failure->kind, ZipError::Kind::damaged);
}

TEST_F(ZipFileLayerTest, OfTwoMembersOfOneNameInAFileTheLaterIsRead) {
    const QString target = pathIn(folder, "twice.kgrp");
    // Both names have 11 bytes, so replacing one by the other in the finished archive leaves
    // lengths and offsets valid.
    writeFile(target, test::zipOf({{"export.json", "{\"first\":1}"}, {"export.jsoX", "{\"later\":2}"}})
                          .replace("export.jsoX", "export.json"));
    ZipFileReader reader = opened(target);
    EXPECT_EQ(reader.paths(), (QStringList{"export.json", "export.json"}));
    EXPECT_EQ(reader.read("export.json").value(), "{\"later\":2}");
}

TEST_F(ZipFileLayerTest, AMemberThatInflatesPastItsDeclaredSizeIsStoppedAtTheLimit) {
    // Every header claims 10 bytes of a member that inflates to 300,000.
    const QByteArray zip = test::withClaimedSize(test::zipOf({{"big.bin", QByteArray(300'000, 'a')}}), 10);
    const QString target = pathIn(folder, "bomb.kgrp");
    writeFile(target, zip);
    ZipFileReader reader = opened(target, {.maxEntryBytes = 100'000});
    QBuffer sink;
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    const auto read = reader.readTo("big.bin", sink);
    ASSERT_TRUE(read.isFailure());
    EXPECT_TRUE(read.error().kind == ZipError::Kind::tooLarge || read.error().kind == ZipError::Kind::damaged)
        << toText(read.error()).toStdString();
    // A failed readTo may leave part of the member in the device. The test bounds how much that is
    // and does not ask for an empty sink.
    EXPECT_LE(sink.size(), 100'000);
}

TEST_F(ZipFileLayerTest, FilesThatAreNoZipsOrDamagedAreNamedAsSuch) {
    const QString text = pathIn(folder, "notes.kgrp");
    writeFile(text, "these are notes, not a package");
    EXPECT_EQ(ZipFileReader::open(text).error().kind, ZipError::Kind::notZip);
    const QString empty = pathIn(folder, "empty.kgrp");
    writeFile(empty, {});
    EXPECT_EQ(ZipFileReader::open(empty).error().kind, ZipError::Kind::notZip);
    // A file that does not exist is a failure to open and not a bad archive, hence a kind of its
    // own.
    EXPECT_EQ(ZipFileReader::open(pathIn(folder, "absent.kgrp")).error().kind, ZipError::Kind::failed);

    QByteArray zip = test::zipOf({{"data.bin", noise(5000, 2)}});
    zip[200] = static_cast<char>(zip[200] ^ 0x5A);  // inside the deflated data
    const QString damaged = pathIn(folder, "damaged.kgrp");
    writeFile(damaged, zip);
    // The damage lies in the member's data, so opening still succeeds and the error comes with the
    // read.
    ZipFileReader reader = opened(damaged);
    EXPECT_EQ(reader.read("data.bin").error().kind, ZipError::Kind::damaged);
}

TEST_F(ZipFileLayerTest, AFileDeclaringMoreMembersThanAllowedIsRefusedByItsEndRecord) {
    // Two members behind an end record that declares 60,000: refused by the count it declares,
    // before libzip would list them (and find the archive inconsistent).
    const QString path = pathIn(folder, "many.kgrp");
    writeFile(path, test::withDeclaredCount(test::zipOf({{"a", "1"}, {"b", "2"}}), 60000));
    const auto refused = ZipFileReader::open(path, {.maxEntries = 20000});
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().kind, ZipError::Kind::tooManyEntries);
    EXPECT_EQ(refused.error().detail, "60000 members");
}

TEST_F(ZipFileLayerTest, AMeasuredArchiveIsAsLongAsTheWrittenOne) {
    // Members that deflate, that do not (random bytes past libzip's pieces), empty ones, and a
    // name beyond ASCII, each given as bytes and again as files.
    QByteArray incompressible(300'000, Qt::Uninitialized);
    // fillRange counts in 32-bit words: 300,000 / 4 is 75,000. The size has to stay a multiple of
    // 4, or the last bytes would be left uninitialized.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(incompressible.data()), incompressible.size() / 4);
    const std::vector<std::vector<ZipEntry>> cases = {
        entries,
        {{"export.json", "{}"}, {"blobs/ab", incompressible}},
        {{"export.json", ""}, {"thumbnails/é", noise(70'000, 3)}, {"z", incompressible.left(1)}},
    };
    for (std::size_t at = 0; at < cases.size(); ++at) {
        ZipFileWriter fromBytes;
        ZipFileWriter fromFiles;
        for (std::size_t member = 0; member < cases[at].size(); ++member) {
            const ZipEntry& entry = cases[at][member];
            // The file name holds the case and the member number, so no source is overwritten.
            // fromFiles reads these files later, when it measures.
            const QString file = pathIn(folder, ("member" + std::to_string(at) + "-" + std::to_string(member)).c_str());
            writeFile(file, entry.bytes);
            fromBytes.addMemberBytes(entry.path, entry.bytes);
            fromFiles.addMemberFile(entry.path, file);
        }
        const QString target = pathIn(folder, ("package" + std::to_string(at) + ".zip").c_str());
        ASSERT_TRUE(fromBytes.finish(target).isSuccess()) << at;
        const auto measuredBytes = fromBytes.measure();
        // fromFiles is measured without having written anything. Its result must still equal the
        // length of the archive that fromBytes wrote from the same members.
        const auto measuredFiles = fromFiles.measure();
        ASSERT_TRUE(measuredBytes.isSuccess()) << at;
        ASSERT_TRUE(measuredFiles.isSuccess()) << at;
        EXPECT_EQ(measuredBytes.value(), readFile(target).size()) << at;
        EXPECT_EQ(measuredFiles.value(), readFile(target).size()) << at;
    }
    // Measuring needs the source files too. The error names the member's path in the archive and
    // not the path of the absent file on disk.
    ZipFileWriter missing;
    missing.addMemberBytes("manifest.json", "{}");
    missing.addMemberFile("assets/blobs/a.bin", pathIn(folder, "gone.bin"));
    const auto refused = missing.measure();
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().entry, "assets/blobs/a.bin");
}

TEST_F(ZipFileLayerTest, AMissingSourceFileWritesNothingAndKeepsWhatWasThere) {
    const QString target = pathIn(folder, "package.kgrp");
    // Stands for an earlier package at the target path. finish has to fail without truncating or
    // replacing it, even though the first member, given as bytes, is available.
    writeFile(target, "kept");
    ZipFileWriter writer;
    writer.addMemberBytes("manifest.json", "{}");
    writer.addMemberFile("assets/blobs/a.bin", pathIn(folder, "gone.bin"));
    const auto written = writer.finish(target);
    ASSERT_TRUE(written.isFailure());
    EXPECT_EQ(written.error().entry, "assets/blobs/a.bin");
    EXPECT_EQ(readFile(target), "kept");
}

}  // namespace
}  // namespace zip_file_layer_test
}  // namespace sk
