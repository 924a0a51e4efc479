/*
 * Drives the storage calculator over real files in a temporary folder, with the platform's paths
 * and the store's records faked. Measuring has two steps: prepare() finds the directories and the
 * profile hashes, and measureStorage() walks the disk with what prepare() found, which lets a test
 * change the disk in between. The byte sums then show which files were counted and under which
 * category. StorageInfo's braces take total, forms, classes, groups, saved records and other, in
 * that order.
 */
#include "application/storage/storage_calculator.h"

#include "support/fake_platform_directories.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <QHash>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sk {
namespace storage_calculator_test {
namespace {

namespace fs = std::filesystem;

// The profile and blob records as the store would answer them.
struct FakeStorageRecords final : StorageRecordReader {
    Result<ProfilePhotoSha256s, RepositoryError> photo = Success{ProfilePhotoSha256s{}};
    Result<std::optional<QString>, RepositoryError> logo = Success{std::optional<QString>{}};
    QHash<QString, std::optional<QString>> thumbnailsByBlob;  // the blob records there are
    bool blobsUnreadable = false;

    Result<ProfilePhotoSha256s, RepositoryError> profilePhotoSha256s() const override { return photo; }
    Result<std::optional<QString>, RepositoryError> schoolLogoSha256() const override { return logo; }
    Result<std::optional<QString>, RepositoryError> blobThumbnailSha256(
        const QString& sha256) const override {
        if (blobsUnreadable) return Failure{RepositoryError::storageError};
        // QHash::value gives an empty optional for an unknown hash, so an image with no blob
        // record looks the same as one whose record names no thumbnail.
        return Success{thumbnailsByBlob.value(sha256)};
    }
};

QString sha(char digit) { return QString(64, QLatin1Char(digit)); }

QString text(const fs::path& path) { return QString::fromStdString(path.string()); }

void writeFile(const fs::path& path, std::size_t size) {
    // Parent folders are made first, as ofstream creates none. The stream below is a temporary,
    // closed at the end of its statement, so the bytes are written out before a walk reads the
    // size.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

class StorageCalculatorTest : public testing::Test {
protected:
    StorageCalculatorTest() {
        platform.support = text(root / "support");
        platform.temporary = text(root / "tmp");
    }

    fs::path data() const { return root / "support" / "vaso_ledger"; }
    fs::path programTemporary() const { return root / "tmp" / ("vaso_ledger_temp-" + std::to_string(::getuid())); }

    StorageInfo measure() const { return measureStorage(calculator.prepare()); }

    // The order matters: directories refers to platform, and calculator to directories and
    // records, so each is built before its user. Tests fill records and change the platform's
    // paths afterwards, and the calculator sees the new values.
    test::TempDir root;
    test::FakePlatformDirectories platform;
    AppDirectories directories{platform};
    FakeStorageRecords records;
    StorageCalculator calculator{directories, records};
};

TEST_F(StorageCalculatorTest, EveryCategoryOfARealTreeIsMeasured) {
    const QString photo = sha('1');
    const QString photoThumbnail = sha('2');
    const QString logo = sha('3');
    const QString recordImage = sha('4');
    records.photo = Success{ProfilePhotoSha256s{photo, std::nullopt}};
    records.logo = Success{std::optional<QString>(logo)};
    records.thumbnailsByBlob = {{photo, photoThumbnail}, {logo, std::nullopt}};

    // Each size sets its own digit of a sum: forms are 1000 + 1 + 10 = 1011, classes 2000 + 20 =
    // 2020, saved records 40000 + 400 + 4000 + 4 + 40 = 44444. A file in the wrong category
    // therefore shows in two sums.
    writeFile(data() / "formtemplates.borv", 1000);
    writeFile(data() / "formtemplates.lock", 1);
    writeFile(data() / "formdrafts.borv", 10);
    writeFile(data() / "classgroups.borv", 2000);
    writeFile(data() / "students_backup.borv", 20);
    writeFile(data() / "groups.borv", 3000);
    writeFile(data() / "savedrecords.borv", 40000);
    writeFile(data() / "attachmentlinks.borv", 400);
    writeFile(data() / "attachments" / recordImage.toStdString(), 4000);
    writeFile(data() / "thumbnails" / recordImage.toStdString(), 4);
    writeFile(data() / "form_note_assets" / "thumbnails" / "note.png", 40);
    // From here on the files count as other, 5555555 bytes together. The photo, its thumbnail and
    // the logo lie in the same folders as the record image's files; only their hashes, found
    // through the profile records, keep them out of the saved records.
    writeFile(data() / "app_settings.borv", 500000);
    writeFile(data() / "formtemplates.borvc", 50000);
    writeFile(data() / "attachments" / photo.toStdString(), 5000);
    writeFile(data() / "thumbnails" / photoThumbnail.toStdString(), 500);
    writeFile(data() / "attachments" / logo.toStdString(), 50);
    writeFile(data() / "form_note_assets" / "display" / "note.png", 5);
    writeFile(programTemporary() / "export" / "draft.pdf", 5000000);

    const StorageInfo info = calculator.calculate().result();

    EXPECT_EQ(info.formsBytes, 1011);
    EXPECT_EQ(info.classesBytes, 2020);
    EXPECT_EQ(info.groupsBytes, 3000);
    EXPECT_EQ(info.savedRecordsBytes, 44444);
    EXPECT_EQ(info.otherBytes, 5555555);
    EXPECT_EQ(info.totalBytes, 1011 + 2020 + 3000 + 44444 + 5555555);
}

TEST_F(StorageCalculatorTest, ProfileFilesAreTheRecordedImagesAndTheirThumbnails) {
    struct Case {
        const char* name;
        bool photoUnreadable;
        bool logoUnreadable;
        bool blobsUnreadable;
        QSet<QString> expected;
    };
    // A failed read drops only what depends on it. With the photo unreadable, sha('1') and
    // sha('2') go, and with them the thumbnail sha('4') that sha('1') leads to, while the logo
    // sha('3') and its sha('5') stay. With the blobs unreadable, the three image hashes stay and
    // both thumbnails go.
    const Case cases[] = {
        {"AllRead", false, false, false, {sha('1'), sha('2'), sha('3'), sha('4'), sha('5')}},
        {"PhotoBoxFailsAlone", true, false, false, {sha('3'), sha('5')}},
        {"LogoBoxFailsAlone", false, true, false, {sha('1'), sha('2'), sha('4')}},
        {"BlobsFailSoNoThumbnails", false, false, true, {sha('1'), sha('2'), sha('3')}},
        {"NothingRead", true, true, false, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so a warning from one row can't count in the next.
        test::LogCapture logs;
        records.photo =
            row.photoUnreadable
                ? Result<ProfilePhotoSha256s, RepositoryError>(Failure{RepositoryError::storageError})
                : Success{ProfilePhotoSha256s{sha('1'), sha('2')}};
        records.logo =
            row.logoUnreadable
                ? Result<std::optional<QString>, RepositoryError>(Failure{RepositoryError::storageError})
                : Success{std::optional<QString>(sha('3'))};
        // The second photo has no blob record; the blob of an image nobody in the profile uses
        // names a thumbnail that must not join.
        records.thumbnailsByBlob = {{sha('1'), sha('4')}, {sha('3'), sha('5')}, {sha('9'), sha('8')}};
        records.blobsUnreadable = row.blobsUnreadable;

        EXPECT_EQ(calculator.prepare().profileAttachmentSha256s, row.expected);
        EXPECT_EQ(logs.records().isEmpty(),
                  !row.photoUnreadable && !row.logoUnreadable && !row.blobsUnreadable);
    }
}

TEST_F(StorageCalculatorTest, UnsetAndEmptyProfileHashesAreLeftOut) {
    records.photo = Success{ProfilePhotoSha256s{QString(), std::nullopt}};
    records.logo = Success{std::optional<QString>(QString())};
    // The empty hash must not be looked up: this entry would otherwise put sha('7') in the set.
    records.thumbnailsByBlob = {{QString(), sha('7')}};
    EXPECT_TRUE(calculator.prepare().profileAttachmentSha256s.isEmpty());
}

// The data folder's trash holds files already deleted, on their way out; only the trash itself is
// left out, not a folder of its name further down.
TEST_F(StorageCalculatorTest, TheDataFoldersTrashIsLeftOut) {
    // Either file under the top-level trash would show in the total. What remains is 4000 + 40 =
    // 4040, the 40 coming from the trash folder inside form_note_assets.
    writeFile(data() / "trash" / "Ab12Cd" / sha('4').toStdString(), 9000000);
    writeFile(data() / "trash" / "loose", 900);
    writeFile(data() / "attachments" / sha('5').toStdString(), 4000);
    writeFile(data() / "form_note_assets" / "trash" / "note.png", 40);

    const StorageInfo info = measure();
    EXPECT_EQ(info.savedRecordsBytes, 4000);
    EXPECT_EQ(info.otherBytes, 40);
    EXPECT_EQ(info.totalBytes, 4040);
}

TEST_F(StorageCalculatorTest, OnlyTheProgramsOwnTemporaryFolderCounts) {
    writeFile(root / "tmp" / "someone-elses.iso", 700000);
    writeFile(programTemporary() / "a.tmp", 30);
    writeFile(programTemporary() / "nested" / "b.tmp", 12);

    const StorageInfo info = measure();
    EXPECT_EQ(info.otherBytes, 42);
    EXPECT_EQ(info.totalBytes, 42);

    // A missing temporary folder is no failure; it adds nothing.
    fs::remove_all(programTemporary());
    EXPECT_EQ(measure(), StorageInfo{});
    platform.temporary.clear();
    EXPECT_EQ(measure(), StorageInfo{});
}

TEST_F(StorageCalculatorTest, EmptyDataDirectoryHoldsOnlyTheTemporaryFiles) {
    writeFile(programTemporary() / "a.tmp", 2048);
    const StorageInfo info = measure();
    EXPECT_EQ(info, (StorageInfo{2048, 0, 0, 0, 0, 2048}));
    // No file was written there, so the folder exists only because prepare() made it.
    EXPECT_TRUE(fs::is_directory(data()));
}

TEST_F(StorageCalculatorTest, VanishedDataDirectoryGivesZeroEverywhere) {
    writeFile(programTemporary() / "a.tmp", 2048);
    const StorageMeasurement measurement = calculator.prepare();
    // Removed after prepare(), which would make the folder again. The 2048 temporary bytes are not
    // reported either: without the data folder the whole result is zero, not just its own part.
    fs::remove_all(data());

    const StorageInfo info = measureStorage(measurement);
    EXPECT_EQ(info, StorageInfo{});
    for (const QString& formatted :
         {info.formattedTotal(), info.formattedForms(), info.formattedClasses(), info.formattedGroups(),
          info.formattedSavedRecords(), info.formattedOther()})
        EXPECT_EQ(formatted, QStringLiteral("0 B"));
}

TEST_F(StorageCalculatorTest, FilesThatVanishDuringTheWalkAreLeftOutAndTheRestIsStillMeasured) {
    writeFile(data() / "formtemplates.borv", 4096);
    // Prepared once for all the walks: the measurement holds no sizes, and each walk reads the
    // disk anew.
    const StorageMeasurement measurement = calculator.prepare();
    // Files another thread removes while walks run, as the store removes a box's frame index on
    // its first write. They go from the end of the folder's listing while each walk reads it from
    // the start, so that where the two meet, files a walk has listed are gone before it reads
    // their size. A few rounds, since the threads meet where they happen to.
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 4000; ++n)
            writeFile(data() / "indexes" / ("box" + std::to_string(n) + ".index"), 16);
        std::vector<fs::path> listed;
        for (const fs::directory_entry& entry : fs::directory_iterator(data() / "indexes")) listed.push_back(entry.path());
        std::atomic<bool> started{false};
        std::atomic<bool> removed{false};
        // Spins until the main thread is about to walk, so that removals and walks can overlap
        // instead of running one after the other.
        std::thread remover([&] {
            while (!started) std::this_thread::yield();
            for (auto path = listed.rbegin(); path != listed.rend(); ++path) fs::remove(*path);
            removed = true;
        });
        int walks = 0;
        do {
            started = true;
            // Only the forms are compared, as the other bytes depend on how many index files are
            // still there. EXPECT rather than ASSERT, because an early return would destroy a
            // thread that was not joined and end the program.
            EXPECT_EQ(measureStorage(measurement).formsBytes, 4096) << "round " << round << ", walk " << walks;
            ++walks;
        } while (!removed);
        // Joined before the list and the flags go out of scope, and before the next round writes
        // files of the same names.
        remover.join();
    }
    EXPECT_EQ(measureStorage(measurement), (StorageInfo{4096, 4096, 0, 0, 0, 0}));
}

TEST_F(StorageCalculatorTest, NoUsableDataDirectoryGivesZeroAndAWarning) {
    // A regular file where a folder is needed: nothing can be created below it, so there is no
    // data directory to measure.
    writeFile(root / "blocker", 1);
    platform.support = text(root / "blocker" / "support");
    test::LogCapture logs;
    EXPECT_EQ(calculator.calculate().result(), StorageInfo{});
    EXPECT_EQ(logs.withPrefix(QStringLiteral("storage not measured")).size(), 1);
}

TEST_F(StorageCalculatorTest, FolderAboveTheDataDirectoryNamedLikeAnAttachmentFolderChangesNothing) {
    // Folder names count only from the data directory down. Were the full path used, the
    // attachments folder above would turn formtemplates.borv into saved records, and formsBytes
    // would be 0 instead of 64.
    platform.support = text(root / "attachments" / "support");
    const fs::path dataBelowAttachments = root / "attachments" / "support" / "vaso_ledger";
    writeFile(dataBelowAttachments / "formtemplates.borv", 64);
    writeFile(dataBelowAttachments / "thumbnails" / sha('4').toStdString(), 8);

    const StorageInfo info = measure();
    EXPECT_EQ(info.formsBytes, 64);
    EXPECT_EQ(info.savedRecordsBytes, 8);
    EXPECT_EQ(info.otherBytes, 0);
}

TEST_F(StorageCalculatorTest, LinksAreNotFollowed) {
    writeFile(root / "elsewhere" / "big.bin", 90000);
    writeFile(data() / "groups.borv", 3);
    // Following any of the three links would add 90000 bytes to the 3 of groups.borv. A link is
    // left out whether it points to a file or a folder, in the data tree or the temporary one.
    fs::create_directory_symlink(root / "elsewhere", data() / "linked-folder");
    fs::create_symlink(root / "elsewhere" / "big.bin", data() / "groups_link.borv");
    fs::create_directories(programTemporary());
    fs::create_directory_symlink(root / "elsewhere", programTemporary() / "linked-folder");

    const StorageInfo info = measure();
    EXPECT_EQ(info.groupsBytes, 3);
    EXPECT_EQ(info.totalBytes, 3);
}

TEST_F(StorageCalculatorTest, SpecialFilesAreLeftOutAndFoldersAreWalkedAtEveryDepth) {
    writeFile(data() / "classgroups.borv", 5);
    writeFile(data() / "attachments" / "a" / "b" / sha('7').toStdString(), 11);
    // A named pipe under a box's file name. Being no regular file it is left out, and the total
    // stays 5 + 11 = 16.
    ASSERT_EQ(::mkfifo((data() / "groups.borv").c_str(), 0600), 0);
    fs::create_directories(data() / "empty" / "deeper");

    const StorageInfo info = measure();
    EXPECT_EQ(info.classesBytes, 5);
    EXPECT_EQ(info.savedRecordsBytes, 11);
    EXPECT_EQ(info.totalBytes, 16);
}

}  // namespace
}  // namespace storage_calculator_test
}  // namespace sk
