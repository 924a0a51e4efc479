/*
 * Checks a watch that answers whether a folder and its files have been left alone since it was
 * last armed. Each row of the table makes one change, or a harmless action, in a fresh temporary
 * directory. The loop then takes every row through the same steps: arm, write a file, arm again,
 * act, ask twice, and arm once more if the folder is still there. The watch has to be armed again
 * after a change before it can report unchanged.
 */
#include "application/catalog/stored_packages_watch.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace sk {
namespace stored_packages_watch_test {
namespace {

namespace fs = std::filesystem;

// Replaces any earlier content. A failed assertion ends only this helper, so the calling test
// carries on.
void writeFile(const fs::path& path, const QByteArray& bytes) {
    QFile file(QString::fromStdU16String(path.u16string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The change receives the watched folder; its parent is the temporary home, where rows may put
// files that lie outside the watch. The last member is the answer expected afterwards.
struct WatchCase {
    const char* name;
    std::function<void(const fs::path& folder)> change;
    bool unchanged;
};

TEST(StoredPackagesWatchTest, NotesEveryChangeToTheFolderOrItsFilesAndNothingElse) {
    const std::vector<WatchCase> cases = {
        {"nothing done", [](const fs::path&) {}, true},
        {"a file read", [](const fs::path& folder) {
             QFile file(QString::fromStdU16String((folder / "a.kfrm").u16string()));
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             EXPECT_EQ(file.readAll(), QByteArray("package a"));
         }, true},
        {"a file beside the folder", [](const fs::path& folder) { writeFile(folder.parent_path() / "beside.kfrm", "x"); }, true},
        {"a file truncated", [](const fs::path& folder) { fs::resize_file(folder / "a.kfrm", 3); }, false},
        {"a file written in place", [](const fs::path& folder) {
             QFile file(QString::fromStdU16String((folder / "a.kfrm").u16string()));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Overwrites the first byte without truncating, so the file keeps its 9 bytes:
             // comparing sizes alone would miss this.
             ASSERT_EQ(file.write("X"), 1);
         }, false},
        {"a file's time set back", [](const fs::path& folder) {
             // The time moves backwards, so looking only for newer files would not notice it.
             fs::last_write_time(folder / "a.kfrm", fs::last_write_time(folder / "a.kfrm") - std::chrono::hours(24));
         }, false},
        {"a file's rights changed", [](const fs::path& folder) {
             fs::permissions(folder / "a.kfrm", fs::perms::owner_read);
         }, false},
        {"a file removed", [](const fs::path& folder) { fs::remove(folder / "a.kfrm"); }, false},
        {"a file added", [](const fs::path& folder) { writeFile(folder / "stray.kfrm", "x"); }, false},
        {"a file renamed", [](const fs::path& folder) { fs::rename(folder / "a.kfrm", folder / "b.kfrm"); }, false},
        {"a file moved in from beside", [](const fs::path& folder) {
             writeFile(folder.parent_path() / "beside.kfrm", "x");
             // The content was written outside the folder; only the rename touches the folder
             // itself.
             fs::rename(folder.parent_path() / "beside.kfrm", folder / "beside.kfrm");
         }, false},
        {"the folder removed", [](const fs::path& folder) { fs::remove_all(folder); }, false},
        {"the folder moved away and another made in its place", [](const fs::path& folder) {
             fs::rename(folder, folder.parent_path() / "old");
             // The path exists again, but it now names a different, empty directory.
             fs::create_directories(folder);
         }, false},
        {"the folder moved away and back", [](const fs::path& folder) {
             fs::rename(folder, folder.parent_path() / "old");
             // Folder and file end up under their old names, yet the answer must still be false: a
             // comparison of names before and after would not do.
             fs::rename(folder.parent_path() / "old", folder);
         }, false},
    };
    for (const WatchCase& watchCase : cases) {
        SCOPED_TRACE(watchCase.name);
        const test::TempDir home;
        const fs::path folder = home / "archives";
        StoredPackagesWatch watch(QString::fromStdU16String(folder.u16string()));
        EXPECT_FALSE(watch.unchanged()) << "nothing counts as unchanged before it is armed";
        // Arming creates the folder, which the write on the next line depends on.
        ASSERT_TRUE(watch.arm()) << "the missing folder is made";
        writeFile(folder / "a.kfrm", "package a");
        EXPECT_FALSE(watch.unchanged()) << "the file written after arming";
        ASSERT_TRUE(watch.arm());
        EXPECT_TRUE(watch.unchanged());
        watchCase.change(folder);
        EXPECT_EQ(watch.unchanged(), watchCase.unchanged);
        // Asking must not arm the watch again as a side effect.
        EXPECT_EQ(watch.unchanged(), watchCase.unchanged) << "a change keeps it disarmed";
        // False only for the row that removes the folder for good; the row that replaces it arms
        // the new one.
        if (fs::exists(folder)) {
            ASSERT_TRUE(watch.arm()) << "armed again after the change";
            EXPECT_TRUE(watch.unchanged());
        }
    }
}

}  // namespace
}  // namespace stored_packages_watch_test
}  // namespace sk
