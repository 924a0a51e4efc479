/*
 * Checks how programTemporaryFolder finds or makes a per-user folder inside the system temporary
 * folder passed to it. Each test has its own fixture, whose temporary directory plays the system
 * folder, so what one test creates is not there for the next. The expected name ends in the real
 * user id.
 */
#include "data/locations/program_temporary_folder.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace sk {
namespace program_temporary_folder_test {
namespace {

class ProgramTemporaryFolderTest : public ::testing::Test {
protected:
    QString system() const { return QString::fromStdString(temp.path().string()); }
    QString ours() const { return system() + QStringLiteral("/vaso_ledger_temp-") + QString::number(::getuid()); }
    // Uses lstat, so a link would be described itself and not its target. The mask drops the file
    // type bits and leaves nine permission bits to compare with 0700.
    static mode_t modeOf(const QString& path) {
        struct stat found {};
        ::lstat(QFile::encodeName(path).constData(), &found);
        return found.st_mode & 0777;
    }

    test::TempDir temp;
};

TEST_F(ProgramTemporaryFolderTest, TheFolderIsMadeForTheUserAlone) {
    EXPECT_EQ(programTemporaryFolder(system()), ours());
    EXPECT_TRUE(QFileInfo(ours()).isDir());
    EXPECT_EQ(modeOf(ours()), 0700u);
    // The second call finds the folder already made and must give the same answer.
    EXPECT_EQ(programTemporaryFolder(system()), ours());
}

TEST_F(ProgramTemporaryFolderTest, AFolderOfOursOpenToOthersIsNarrowed) {
    ASSERT_TRUE(QDir().mkpath(ours()));
    ::chmod(QFile::encodeName(ours()).constData(), 0777);
    EXPECT_EQ(programTemporaryFolder(system()), ours());
    EXPECT_EQ(modeOf(ours()), 0700u);
}

TEST_F(ProgramTemporaryFolderTest, ALinkOrAFileUnderItsNameIsRefused) {
    ASSERT_TRUE(QDir().mkpath(system() + QStringLiteral("/elsewhere")));
    ASSERT_TRUE(QFile::link(system() + QStringLiteral("/elsewhere"), ours()));
    // The link leads to a real directory, so a check that followed it would accept it.
    EXPECT_EQ(programTemporaryFolder(system()), std::nullopt);
    ASSERT_TRUE(QFile::remove(ours()));
    QFile plain(ours());
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(programTemporaryFolder(system()), std::nullopt);
    EXPECT_EQ(programTemporaryFolder(QString()), std::nullopt);
}

}  // namespace
}  // namespace program_temporary_folder_test
}  // namespace sk
