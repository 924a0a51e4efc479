#include "application/attachments/content_addressed_folder.h"

#include "domain/common/digest.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace content_addressed_folder_test {
namespace {

class ContentAddressedFolderTest : public ::testing::Test {
protected:
    QString root() const { return QString::fromStdString((folder / "files").string()); }
    QByteArray stored(const QString& sha256) const {
        QFile file(root() + "/" + sha256.left(2) + "/" + sha256);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every file under the root, temporary ones included.
    QStringList everyFile() const {
        QStringList names;
        for (const QString& shard : QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& name : QDir(root() + "/" + shard).entryList(QDir::Files | QDir::Hidden)) names << name;
        names.sort();
        return names;
    }

    test::TempDir folder;
    ContentAddressedFolder files{root()};
};

// More files than one round flushes together, one over a damaged file, one with a malformed hash
// and one whose folder cannot be made: each answered in its place, the others all written, and no
// temporary file left behind.
TEST_F(ContentAddressedFolderTest, WriteAllAnswersEachFileInOrderAndLeavesOnlyWholeFiles) {
    std::vector<ContentAddressedFolder::NewFile> given;
    for (int i = 0; i < 70; ++i) {
        const QByteArray bytes = QByteArray("picture ") + QByteArray::number(i);
        given.push_back({sha256Hex(bytes), bytes});
    }
    ASSERT_TRUE(files.write(given[3].sha256, "damaged").isSuccess());
    given[10].sha256 = QStringLiteral("not a hash");
    // A plain file where the folder of this hash should be.
    const QString blocked = given[20].sha256;
    QDir().mkpath(root());
    {
        QFile shard(root() + "/" + blocked.left(2));
        ASSERT_TRUE(shard.open(QIODevice::WriteOnly));
    }

    const auto answers = files.writeAll(given);
    ASSERT_EQ(answers.size(), given.size());
    QStringList expected;
    for (std::size_t i = 0; i < given.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 10) {
            EXPECT_EQ(answers[i].error(), ContentFileError::invalidHash);
        } else if (given[i].sha256.left(2) == blocked.left(2)) {
            EXPECT_EQ(answers[i].error(), ContentFileError::ioError);
        } else {
            ASSERT_TRUE(answers[i].isSuccess());
            EXPECT_EQ(stored(given[i].sha256), given[i].bytes);
            expected << given[i].sha256;
        }
    }
    expected.sort();
    EXPECT_EQ(everyFile(), expected) << "only the written files, no temporary ones";
    EXPECT_TRUE(files.writeAll({}).empty());
}

// Removing: the stored file goes; a missing one, even with its folder missing, is no error and
// makes no folder; a malformed hash touches nothing; what cannot be removed is an error.
TEST_F(ContentAddressedFolderTest, RemoveTakesOnlyTheFileAndMakesNoFolder) {
    const QByteArray bytes("kept bytes");
    const QString kept = sha256Hex(bytes);
    ASSERT_TRUE(files.write(kept, bytes).isSuccess());
    const QString stuck = QString(64, u'e');
    ASSERT_TRUE(QDir().mkpath(root() + "/ee/" + stuck + "/inside"));
    const QString missing = QString(64, u'a');
    struct Case {
        QString sha256;
        std::optional<ContentFileError::Kind> error;
    };
    const Case cases[] = {{kept, std::nullopt},
                          {kept, std::nullopt},
                          {missing, std::nullopt},
                          {QStringLiteral("../") + QString(61, u'a'), ContentFileError::invalidHash},
                          {stuck, ContentFileError::ioError}};
    for (const Case& removal : cases) {
        SCOPED_TRACE(removal.sha256.toStdString());
        const auto removed = files.remove(removal.sha256);
        EXPECT_EQ(removed.isFailure(), removal.error.has_value());
        if (removal.error && removed.isFailure()) {
            EXPECT_EQ(removed.error().kind, *removal.error);
        }
    }
    EXPECT_FALSE(QFile::exists(root() + "/" + kept.left(2) + "/" + kept));
    EXPECT_FALSE(QDir(root() + "/aa").exists());
    EXPECT_TRUE(QDir(root() + "/ee/" + stuck).exists());
}

}  // namespace
}  // namespace content_addressed_folder_test
}  // namespace sk
