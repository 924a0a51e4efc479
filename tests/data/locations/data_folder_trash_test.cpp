/*
 * Checks the folder in which deleted files wait while they are removed on another thread.
 * makePlace() gives each caller a folder of its own, removeInBackground() deletes one such folder,
 * and emptyInBackground() deletes what the trash held at the time of the call. Both removals
 * return a future, and the tests wait for it before they look at the disk.
 */
#include "data/locations/data_folder_trash.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sk {
namespace data_folder_trash_test {
namespace {

class DataFolderTrashTest : public ::testing::Test {
protected:
    QString data() const { return QString::fromStdString(temp.path().string()) + QStringLiteral("/data"); }
    QString trashFolder() const { return data() + QStringLiteral("/trash"); }
    // Returns nothing because the ASSERT macros leave the function with a plain return.
    static void write(const QString& path) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("bytes"), 5);
    }
    // Hidden entries are listed too, so that a leftover with a leading dot is not missed.
    QStringList inTrash() const { return QDir(trashFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    // Declared before the trash, whose path is built from it.
    test::TempDir temp;
    DataFolderTrash trash{data()};
};

TEST_F(DataFolderTrashTest, EachPlaceIsANewEmptyFolderInTheTrashAndGoesWithWhatItHolds) {
    const QString first = trash.makePlace();
    const QString second = trash.makePlace();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).path(), trashFolder());
    EXPECT_TRUE(QDir(first).isEmpty());
    write(first + QStringLiteral("/ab/file"));
    write(second + QStringLiteral("/file"));

    DataFolderTrash::removeInBackground(first).waitForFinished();
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second + QStringLiteral("/file"))) << "another place is left to its owner";
}

// What a process left (files, folders, a link to a folder outside) is removed, and never what a
// link points at; a place made after the call stays.
TEST_F(DataFolderTrashTest, EmptyingRemovesWhatWasLeftButNeitherWhatALinkNamesNorALaterPlace) {
    write(trashFolder() + QStringLiteral("/abc123/ff/ffee"));
    write(trashFolder() + QStringLiteral("/loose"));
    write(data() + QStringLiteral("/attachments/ab/kept"));
    ASSERT_TRUE(QFile::link(data() + QStringLiteral("/attachments"), trashFolder() + QStringLiteral("/link")));

    auto emptied = trash.emptyInBackground();
    // Made while the emptying may still be running, so the call has to settle what it will remove
    // before it returns.
    const QString later = trash.makePlace();
    emptied.waitForFinished();

    EXPECT_EQ(inTrash(), QStringList{QFileInfo(later).fileName()});
    EXPECT_TRUE(QFileInfo::exists(data() + QStringLiteral("/attachments/ab/kept")));
    // The later place is now part of what was left, so a second call takes it.
    trash.emptyInBackground().waitForFinished();
    EXPECT_EQ(inTrash(), QStringList());
}

TEST_F(DataFolderTrashTest, AMissingTrashIsEmptyAlready) {
    trash.emptyInBackground().waitForFinished();
    // Emptying must not create the folder it finds missing.
    EXPECT_FALSE(QFileInfo::exists(trashFolder()));
}

}  // namespace
}  // namespace data_folder_trash_test
}  // namespace sk
