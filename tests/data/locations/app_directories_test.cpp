/*
 * Checks where the application data folder is placed, how the folders in and beside it are made,
 * and how store files leave the old documents folder. A fake platform supplies every path, all
 * below one temporary root, so a test chooses which candidates exist or fail by changing its
 * fields. The migration tests lay out files by hand, run the move and then compare contents, names
 * and log lines. verifyNoLegacyBorvFiles() is asked before or after the move to show that it
 * agrees with what is on disk.
 */
#include "data/locations/app_directories.h"

#include "support/fake_platform_directories.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sk {
namespace app_directories_test {
namespace {

namespace fs = std::filesystem;

using test::FakePlatformDirectories;

QString text(const fs::path& path) { return QString::fromStdString(path.string()); }

// The parent folders are made first because an ofstream does not create them. Binary mode keeps
// the bytes as given.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A missing file reads as an empty string, so comparing with non-empty content also proves that
// the file exists. For files written empty the tests use fs::exists() instead.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AppDirectoriesTest : public testing::Test {
protected:
    // These are paths only: none of the four folders exists until a test or the code under test
    // creates it. The one thing made here is the blocker file. AppDirectories has been constructed
    // by now, yet it sees these values and later changes, because it asks the platform at each
    // call.
    AppDirectoriesTest() {
        platform.support = text(root / "support");
        platform.documents = text(root / "Documents");
        platform.temporary = text(root / "tmp");
        platform.current = text(root / "cwd");
        writeFile(root / "blocker", "a file where a folder would have to be");
    }

    fs::path legacy() const { return root / "Documents"; }
    fs::path data() const { return root / "support" / "vaso_ledger"; }
    // A folder that can never be created: its parent is a file.
    QString blocked(const char* name) const { return text(root / "blocker" / name); }

    test::TempDir root;
    FakePlatformDirectories platform;
    AppDirectories directories{platform};
};

TEST_F(AppDirectoriesTest, DataDirectoryIsVasoLedgerInTheSupportFolderAndExists) {
    const auto directory = directories.getAppDataDirectory();
    ASSERT_TRUE(directory.isSuccess()) << directory.error().message.toStdString();
    EXPECT_EQ(directory.value(), text(data()));
    EXPECT_TRUE(fs::is_directory(data()));
}

TEST_F(AppDirectoriesTest, WithoutSupportFolderTheFirstUsableCandidateIsTheBase) {
    // A null text leaves the variable unset, while a text of blanks sets it to blanks; both have
    // to be passed over, but they reach the code in different ways.
    struct Case {
        const char* name;
        QString appData;  // null: unset
        QString localAppData;
        QString temporary;  // null: the platform has none
        fs::path expectedBase;
    };
    // The rows follow the order of preference: APPDATA, LOCALAPPDATA, the temporary folder, the
    // current folder. In the first row the blanks and the tab around the path have to be trimmed,
    // giving <root>/roaming and not a folder with blanks in its name.
    const Case cases[] = {
        {"AppDataTrimmed", QStringLiteral("  %1 \t").arg(text(root / "roaming")), text(root / "local"),
         text(root / "tmp"), root / "roaming"},
        {"AppDataUnset", {}, text(root / "local"), text(root / "tmp"), root / "local"},
        {"AppDataBlank", QStringLiteral("   "), text(root / "local"), text(root / "tmp"), root / "local"},
        {"AppDataUnusable", blocked("roaming"), text(root / "local"), text(root / "tmp"), root / "local"},
        {"NoVariables", {}, {}, text(root / "tmp"), root / "tmp"},
        {"NoTemporaryFolder", {}, {}, {}, root / "cwd"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A copy for each row, so that a variable set for one row does not reach the next. An
        // empty support path stands for a platform without such a folder.
        FakePlatformDirectories fallbackPlatform = platform;
        fallbackPlatform.support.clear();
        fallbackPlatform.temporary = row.temporary;
        if (!row.appData.isNull())
            fallbackPlatform.environment.insert(QStringLiteral("APPDATA"), row.appData);
        if (!row.localAppData.isNull())
            fallbackPlatform.environment.insert(QStringLiteral("LOCALAPPDATA"), row.localAppData);

        const auto directory = AppDirectories(fallbackPlatform).getAppDataDirectory();
        ASSERT_TRUE(directory.isSuccess()) << directory.error().message.toStdString();
        EXPECT_EQ(directory.value(), text(row.expectedBase / "vaso_ledger"));
        EXPECT_TRUE(fs::is_directory(row.expectedBase / "vaso_ledger"));
    }
}

TEST_F(AppDirectoriesTest, NoUsableFolderStopsStartUpWithAClearError) {
    platform.support.clear();
    platform.documents.clear();
    // Every candidate now lies below the blocker file, so none of them can be created.
    platform.environment = {{QStringLiteral("APPDATA"), blocked("roaming")},
                            {QStringLiteral("LOCALAPPDATA"), blocked("local")}};
    platform.temporary = blocked("tmp");
    platform.current = blocked("cwd");

    const auto directory = directories.getAppDataDirectory();
    ASSERT_TRUE(directory.isFailure());
    const QString message = directory.error().message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("No folder can hold the application data")))
        << message.toStdString();
    // The message has to name each folder that was tried, so that the user can see what to repair.
    for (const char* candidate : {"roaming", "local", "tmp", "cwd"})
        EXPECT_TRUE(message.contains(blocked(candidate))) << candidate;

    // Both calls need the data folder first and hand on its error unchanged.
    EXPECT_EQ(directories.migrateLegacyBorvData().error(), directory.error());
    EXPECT_EQ(directories.verifyNoLegacyBorvFiles().error(), directory.error());
}

TEST_F(AppDirectoriesTest, DataFolderThatCannotBeCreatedFails) {
    // A support folder that is named but cannot be created is an error by itself. The temporary
    // folder would be usable here, yet it is not taken instead, so data never lands silently in
    // another place.
    platform.support = blocked("support");
    const auto directory = directories.getAppDataDirectory();
    ASSERT_TRUE(directory.isFailure());
    EXPECT_TRUE(directory.error().message.startsWith(
        QStringLiteral("Cannot create the application data folder %1/vaso_ledger: ")
            .arg(blocked("support"))));
}

TEST_F(AppDirectoriesTest, SubdirectoryIsCreatedInsideTheDataFolderOnly) {
    const auto attachments = directories.getAppDataSubdirectory(app_data_folder::attachments);
    ASSERT_TRUE(attachments.isSuccess());
    EXPECT_EQ(attachments.value(), text(data() / "attachments"));
    EXPECT_TRUE(fs::is_directory(data() / "attachments"));

    // Refused are the empty name, the two dot names and any name with a separator of either kind;
    // accepted, they would mean the data folder itself, a folder outside it or a nested one.
    for (const char* name : {"", ".", "..", "../outside", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(directories.getAppDataSubdirectory(QString::fromUtf8(name)).isFailure());
    }
    // "../outside" would have led here, so this shows that nothing was created before the refusal.
    EXPECT_FALSE(fs::exists(root / "support" / "outside"));
}

TEST_F(AppDirectoriesTest, TemporaryFolderIsTheUsersOwnBesideTheDataFolderWhenTemporaryIsTheBase) {
    // The user id in the name gives users who share one temporary folder a folder each.
    const fs::path ours = root / "tmp" / ("vaso_ledger_temp-" + std::to_string(::getuid()));
    EXPECT_EQ(directories.getAppTemporaryDirectory(), text(ours));
    EXPECT_TRUE(fs::is_directory(ours));
    // The mask drops special bits such as set-group-id, which a folder can inherit, and leaves the
    // rwx bits: they have to be exactly 0700.
    EXPECT_EQ(fs::status(ours).permissions() & fs::perms::all, fs::perms::owner_all);

    // Without a support folder the data folder moves into the temporary folder as well, so the two
    // become neighbours and must still be different folders.
    platform.support.clear();
    const auto data = directories.getAppDataDirectory();
    ASSERT_TRUE(data.isSuccess());
    EXPECT_EQ(data.value(), text(root / "tmp" / "vaso_ledger"));
    EXPECT_NE(directories.getAppTemporaryDirectory(), data.value());

    // With no temporary folder the answer is an empty path, which callers have to check for.
    platform.temporary.clear();
    EXPECT_TRUE(directories.getAppTemporaryDirectory().isEmpty());
}

TEST_F(AppDirectoriesTest, ATemporaryFolderSomeoneElsePlantedIsRefused) {
    const fs::path ours = root / "tmp" / ("vaso_ledger_temp-" + std::to_string(::getuid()));
    fs::create_directories(root / "elsewhere");
    fs::create_directories(root / "tmp");
    // The link leads to a real folder, so a check that follows links would accept it; the name
    // itself has to be a folder.
    fs::create_directory_symlink(root / "elsewhere", ours);
    EXPECT_TRUE(directories.getAppTemporaryDirectory().isEmpty());
    // Removes the link and not the folder it leads to, which frees the name for a plain file, the
    // second case.
    fs::remove(ours);
    writeFile(ours, "a file under the folder's name");
    EXPECT_TRUE(directories.getAppTemporaryDirectory().isEmpty());
}

TEST_F(AppDirectoriesTest, MigrationMovesOnlyStoreAndLockFiles) {
    // Only the first two should move. The others each miss one condition: a longer ending, another
    // ending, an ending in upper case, and a folder whose name ends like a store file, with a
    // store file inside.
    writeFile(legacy() / "formtemplates.borv", "frames");
    writeFile(legacy() / "formtemplates.lock", "");
    writeFile(legacy() / "formtemplates.borvc", "compacting");
    writeFile(legacy() / "notes.txt", "mine");
    writeFile(legacy() / "FORMS.BORV", "other case");
    writeFile(legacy() / "old.borv" / "inside.borv", "nested");
    // False means that there are still files to move; the same call gives true at the end.
    EXPECT_FALSE(directories.verifyNoLegacyBorvFiles().value());

    test::LogCapture capture;
    ASSERT_TRUE(directories.migrateLegacyBorvData().isSuccess());

    EXPECT_EQ(readFile(data() / "formtemplates.borv"), "frames");
    EXPECT_TRUE(fs::exists(data() / "formtemplates.lock"));
    EXPECT_FALSE(fs::exists(legacy() / "formtemplates.borv"));
    EXPECT_FALSE(fs::exists(legacy() / "formtemplates.lock"));
    for (const char* kept : {"formtemplates.borvc", "notes.txt", "FORMS.BORV", "old.borv/inside.borv"}) {
        EXPECT_TRUE(fs::exists(legacy() / kept)) << kept;
        // Compared by bare name, so that inside.borv is also caught if it was moved out of its
        // folder.
        EXPECT_FALSE(fs::exists(data() / fs::path(kept).filename())) << kept;
    }
    // No file under the temporary name of an unfinished move may stay behind.
    EXPECT_FALSE(fs::exists(data() / "formtemplates.borv.migrating"));

    const auto migrated = capture.withPrefix(QStringLiteral("migrated "));
    ASSERT_EQ(migrated.size(), 2);
    QStringList lines;
    for (const LogRecord& record : migrated) {
        EXPECT_EQ(record.component, QStringLiteral("AppDirectories"));
        lines.append(record.message);
    }
    // The order in which a folder lists its files is not specified, so the lines are sorted before
    // they are compared.
    lines.sort();
    EXPECT_EQ(
        lines,
        QStringList(
            {QStringLiteral("migrated formtemplates.borv to %1").arg(text(data() / "formtemplates.borv")),
             QStringLiteral("migrated formtemplates.lock to %1").arg(text(data() / "formtemplates.lock"))}));
    EXPECT_TRUE(directories.verifyNoLegacyBorvFiles().value());
}

TEST_F(AppDirectoriesTest, MigrationNeverReplacesAFileTheDataFolderHolds) {
    // The same store exists on both sides, and the first name for setting it aside is taken
    // already. The newer file has to stay, the older one becomes formtemplates.borv.legacy-2, and
    // the earlier .legacy file keeps its content.
    writeFile(data() / "formtemplates.borv", "newer");
    writeFile(legacy() / "formtemplates.borv", "older");
    writeFile(legacy() / "formtemplates.borv.legacy", "set aside at an earlier start");
    writeFile(legacy() / "classgroups.borv", "classes");

    test::LogCapture capture;
    ASSERT_TRUE(directories.migrateLegacyBorvData().isSuccess());

    EXPECT_EQ(readFile(data() / "formtemplates.borv"), "newer");
    EXPECT_EQ(readFile(legacy() / "formtemplates.borv.legacy-2"), "older");
    EXPECT_EQ(readFile(legacy() / "formtemplates.borv.legacy"), "set aside at an earlier start");
    EXPECT_FALSE(fs::exists(legacy() / "formtemplates.borv"));
    // One conflict does not stop the run: the other store still moves.
    EXPECT_EQ(readFile(data() / "classgroups.borv"), "classes");

    // The file set aside is not reported as migrated; it gets a line of its own, as a warning.
    const auto migrated = capture.withPrefix(QStringLiteral("migrated "));
    ASSERT_EQ(migrated.size(), 1);
    EXPECT_TRUE(migrated.first().message.startsWith(QStringLiteral("migrated classgroups.borv to ")));
    const auto setAside =
        capture.withPrefix(QStringLiteral("legacy file set aside name=formtemplates.borv "));
    ASSERT_EQ(setAside.size(), 1);
    EXPECT_EQ(setAside.first().level, LogLevel::warning);
    // Files set aside no longer end in ".borv", so they do not count as legacy stores and are not
    // handled again at the next start.
    EXPECT_TRUE(directories.verifyNoLegacyBorvFiles().value());
}

TEST_F(AppDirectoriesTest, LegacyFolderThatIsTheDataFolderMovesNothing) {
    // With both folders the same, every file would find itself already present and be set aside,
    // so the move has to notice this and do nothing.
    platform.documents = text(data());
    writeFile(data() / "formtemplates.borv", "frames");

    test::LogCapture capture;
    ASSERT_TRUE(directories.migrateLegacyBorvData().isSuccess());
    EXPECT_TRUE(capture.records().isEmpty());
    EXPECT_EQ(readFile(data() / "formtemplates.borv"), "frames");
}

TEST_F(AppDirectoriesTest, MissingLegacyFolderLogsNothingAndLeavesNothingBehind) {
    test::LogCapture capture;
    ASSERT_TRUE(directories.migrateLegacyBorvData().isSuccess());
    EXPECT_TRUE(capture.records().isEmpty());
    EXPECT_TRUE(directories.verifyNoLegacyBorvFiles().value());
    // Looking for old files must not create the folder they would have been in.
    EXPECT_FALSE(fs::exists(legacy()));
}

}  // namespace
}  // namespace app_directories_test
}  // namespace sk
