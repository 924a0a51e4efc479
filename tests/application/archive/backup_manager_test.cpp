/*
 * Checks what BackupManager reports about the backup folder and which paths it takes for backup
 * files. Each parameterised case works under its own temporary root: it makes the folder or leaves
 * it out, writes files with chosen modification times, waits for the report and compares it with
 * the expected row. Two plain tests cover a data directory that cannot be made and the extension
 * check on its own. The files are real because the report depends on names, nesting and times on
 * disk.
 */
#include "application/archive/backup_manager.h"

#include "application/await_task.h"
#include "data/locations/app_directories.h"
#include "support/fake_platform_directories.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace backup_manager_test {
namespace {

// A file the backup folder holds: its path inside the folder and its modification time in seconds
// after a fixed moment.
struct BackupFile {
    const char* path;
    int secondsLater;
};

struct FolderCase {
    const char* name;
    bool folderExists;
    std::vector<BackupFile> files;
    bool hasBackups;
    const char* latest;  // "" for none
    int latestSecondsLater;
    int count;
};

// A whole second in UTC, so the comparison does not hang on sub-second file times or the local
// time zone.
const QDateTime kMoment = QDateTime::fromSecsSinceEpoch(1'740'000'000, Qt::UTC);

class BackupFolderTest : public ::testing::TestWithParam<FolderCase> {
protected:
    // This body runs after the members are built, so `manager` exists before the support path is
    // set. The cases rely on the path being looked up when the report is asked for.
    BackupFolderTest() { platform.support = QString::fromStdString((root.path() / "support").string()); }

    // Spelled out here rather than asked of the manager, so a moved folder fails the test.
    QString folder() const { return platform.support + QStringLiteral("/vaso_ledger/VASO_Scriba_Backups"); }

    void place(const BackupFile& file) {
        const QString path = folder() + QLatin1Char('/') + QString::fromUtf8(file.path);
        // Makes the file's own parent, so "old/older.kall" also gets its "old" sub-folder.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("package");
        ASSERT_TRUE(written.flush());  // a write after the time is set would move it
        // The file must still be open here, because setFileTime works on an open file.
        ASSERT_TRUE(written.setFileTime(kMoment.addSecs(file.secondsLater), QFileDevice::FileModificationTime));
    }

    // Declaration order matters: `directories` is built from `platform`, and `manager` from
    // `directories`.
    test::TempDir root;
    test::FakePlatformDirectories platform;
    AppDirectories directories{platform};
    BackupManager manager{directories};
};

TEST_P(BackupFolderTest, ReportsThePackageFilesDirectlyInTheFolder) {
    const FolderCase& row = GetParam();
    if (row.folderExists) {
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    for (const BackupFile& file : row.files) place(file);
    const BackupInfo info = test::awaitTask(manager.getBackupInfo());
    EXPECT_EQ(info.hasBackups, row.hasBackups);
    EXPECT_EQ(info.backupCount, row.count);
    // The path is expected even when the folder does not exist.
    EXPECT_EQ(info.backupDirectoryPath, folder());
    if (*row.latest) {
        EXPECT_EQ(info.latestBackupFileName, QString::fromUtf8(row.latest));
        EXPECT_EQ(info.lastBackupAt, Timestamp::fromDateTime(kMoment.addSecs(row.latestSecondsLater)));
    } else {
        EXPECT_EQ(info.latestBackupFileName, std::nullopt);
        EXPECT_EQ(info.lastBackupAt, std::nullopt);
    }
}

// In the last row b.kall is written first, yet a.kall is expected, so neither writing order nor a
// later equal time decides. With times 3, 7 and 5, b.kcls wins and all three files count.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupFolderTest,
    ::testing::Values(
        FolderCase{"a missing folder", false, {}, false, "", 0, 0},
        FolderCase{"an empty folder", true, {}, false, "", 0, 0},
        FolderCase{"upper case counts", true, {{"BACKUP.KALL", 5}}, true, "BACKUP.KALL", 5, 1},
        FolderCase{"a temporary file does not", true, {{"backup.kall.tmp", 9}, {"a.kfrm", 1}}, true, "a.kfrm", 1, 1},
        FolderCase{"a sub-folder's file does not", true, {{"old/older.kall", 9}, {"b.krcd", 2}}, true, "b.krcd", 2, 1},
        FolderCase{"other files are ignored", true, {{"notes.txt", 9}, {"photo.png", 8}}, false, "", 0, 0},
        FolderCase{"the strictly latest wins", true, {{"a.kapp", 3}, {"b.kcls", 7}, {"c.kgrp", 5}}, true, "b.kcls", 7, 3},
        FolderCase{"on equal times the first listed stays", true, {{"b.kall", 4}, {"a.kall", 4}}, true, "a.kall", 4, 2}),
    [](const ::testing::TestParamInfo<FolderCase>& row) { return test::paramName(row.index, row.param.name); });

TEST(BackupManager, NoDataDirectoryGivesTheEmptyReport) {
    test::TempDir root;
    test::FakePlatformDirectories platform;
    // A file where the data directory would have to be made, and nothing else to fall back on.
    const QString blocker = QString::fromStdString((root.path() / "blocker").string());
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    platform.support = blocker + QStringLiteral("/support");
    AppDirectories directories{platform};
    const BackupInfo info = test::awaitTask(BackupManager(directories).getBackupInfo());
    // Unlike the missing-folder row, even the folder path stays at its default here.
    EXPECT_EQ(info, BackupInfo{});
}

TEST(BackupManager, SixPackageExtensionsInAnyCase) {
    for (const char* path : {"a.kall", "A.KAPP", "x/b.Kfrm", "c.kcls", "d.kgrp", "e.krcd"})
        EXPECT_TRUE(BackupManager::isSupportedBackupPath(QString::fromUtf8(path))) << path;
    // The extension must come last and be whole, with its dot: "kall" alone and "a.kal" both fail.
    for (const char* path : {"a.kall.tmp", "kall", "a.zip", "a.kal"})
        EXPECT_FALSE(BackupManager::isSupportedBackupPath(QString::fromUtf8(path))) << path;
}

}  // namespace
}  // namespace backup_manager_test
}  // namespace sk
