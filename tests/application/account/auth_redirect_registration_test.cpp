/*
 * Checks how a Linux desktop learns which program opens the sign-in links. One function writes a
 * desktop entry that names the program, another makes that entry the scheme's default in
 * mimeapps.list, and a third chooses which executable to name. The tests call each with paths
 * under a temporary folder and compare the text, the modification times or the chosen path, so the
 * user's own settings stay untouched. The entry and the list must agree on one file name, since
 * the list refers to the entry by it.
 */
#include "application/account/auth_redirect_registration.h"

#include "support/temp_dir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace auth_redirect_registration_test {
namespace {

QString folderOf(const test::TempDir& dir) { return QString::fromStdString(dir.path().string()); }

// A missing or unreadable file gives empty text, so it shows up as a failed comparison of the
// contents.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(AuthRedirectRegistrationTest, NamesTheProgramAsTheHandlerOfTheSignInScheme) {
    test::TempDir home;
    // The folder does not exist yet, so the registration has to create it, parents included.
    const QString applications = folderOf(home) + "/share/applications";
    ensurePlatformAuthRedirectRegistration("/opt/Quennet Sheet Keeper/sheetkeeper", applications);
    ensurePlatformAuthRedirectRegistration("/opt/Quennet Sheet Keeper/sheetkeeper", applications);  // replaced

    const QString entry = readText(applications + "/sheetkeeper-auth-redirect.desktop");
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
    // The quotes keep a path with spaces together as one argument; %u is where the desktop puts
    // the link.
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/Quennet Sheet Keeper/sheetkeeper\" %u\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=x-scheme-handler/com.halvorix.quennet.sheetkeeper;\n"));
}

TEST(AuthRedirectRegistrationTest, QuotesWhatADesktopEntryWouldReadAsSpecial) {
    test::TempDir home;
    ensurePlatformAuthRedirectRegistration(R"(/home/cikgu/100% "best"/$app)", folderOf(home));
    // A percent sign is doubled so that it is not taken for a field code. Quotes and dollar signs
    // need a backslash inside a quoted argument, and that backslash is doubled again because Exec
    // is itself an escaped string value.
    EXPECT_TRUE(readText(folderOf(home) + "/sheetkeeper-auth-redirect.desktop")
                    .contains(R"(Exec="/home/cikgu/100%% \\"best\\"/\\$app" %u)"));
}

TEST(AuthRedirectRegistrationTest, AFolderThatCannotBeMadeFailsWithItsPath) {
    test::TempDir home;
    // A plain file takes the place of a parent folder, so creating the folder fails whatever
    // rights the test runs with.
    QFile blocker(folderOf(home) + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        ensurePlatformAuthRedirectRegistration("/usr/bin/sheetkeeper", folderOf(home) + "/file/applications");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("sheetkeeper-auth-redirect.desktop"), std::string::npos);
    }
}

TEST(AuthRedirectRegistrationTest, BecomesTheSchemesDefaultHandlerAndKeepsTheOtherLines) {
    test::TempDir home;
    const QString list = folderOf(home) + "/config/mimeapps.list";
    // Opening a file for writing does not create its folder, so the test makes it first.
    QDir().mkpath(folderOf(home) + "/config");
    QFile before(list);
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    // The old handler must be replaced where it stands, while the other section and the text/html
    // line survive unchanged.
    before.write("[Added Associations]\ntext/csv=libreoffice-calc.desktop;\n\n[Default Applications]\n"
                 "text/html=firefox.desktop\nx-scheme-handler/com.halvorix.quennet.sheetkeeper=old.desktop\n");
    before.close();

    makeAuthRedirectTheDefaultHandler(list);
    makeAuthRedirectTheDefaultHandler(list);  // the same line, once

    EXPECT_EQ(readText(list).toStdString(),
              "[Added Associations]\ntext/csv=libreoffice-calc.desktop;\n\n[Default Applications]\n"
              "text/html=firefox.desktop\n"
              "x-scheme-handler/com.halvorix.quennet.sheetkeeper=sheetkeeper-auth-redirect.desktop\n");

    // Here neither the folder nor the list exists; both are created, with just the one section.
    const QString fresh = folderOf(home) + "/fresh/mimeapps.list";
    makeAuthRedirectTheDefaultHandler(fresh);
    EXPECT_EQ(readText(fresh).toStdString(),
              "[Default Applications]\n"
              "x-scheme-handler/com.halvorix.quennet.sheetkeeper=sheetkeeper-auth-redirect.desktop\n");
}

TEST(AuthRedirectRegistrationTest, LeavesFilesThatAlreadySayItAsTheyAre) {
    test::TempDir home;
    const QString applications = folderOf(home) + "/applications";
    const QString entry = applications + "/sheetkeeper-auth-redirect.desktop";
    const QString list = folderOf(home) + "/mimeapps.list";
    ensurePlatformAuthRedirectRegistration("/usr/bin/sheetkeeper", applications);
    makeAuthRedirectTheDefaultHandler(list);
    // A date far in the past reveals any rewrite at once, without waiting for the file clock to
    // move on.
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    // A new QFileInfo for each call avoids reading a cached time.
    const auto writtenAt = [](const QString& path) { return QFileInfo(path).lastModified(); };
    for (const QString& path : {entry, list}) {
        QFile file(path);
        // Qt sets a file time only on an open file. Nothing is written, and the file closes at the
        // end of the loop body.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    ensurePlatformAuthRedirectRegistration("/usr/bin/sheetkeeper", applications);
    makeAuthRedirectTheDefaultHandler(list);
    EXPECT_EQ(writtenAt(entry), longAgo);
    EXPECT_EQ(writtenAt(list), longAgo);

    ensurePlatformAuthRedirectRegistration("/opt/sheetkeeper/sheetkeeper", applications);  // moved
    // Leaving the file alone depends on its contents, not on its existence: another program path
    // must cause a rewrite.
    EXPECT_NE(writtenAt(entry), longAgo);
    EXPECT_TRUE(readText(entry).contains("\nExec=\"/opt/sheetkeeper/sheetkeeper\" %u\n"));
}

struct ExecutableCase {
    const char* name;
    const char* running;  // under the test's home folder
    // Whether a copy exists in .local/bin when the choice is made.
    bool installed;
    const char* chosen;
};
void PrintTo(const ExecutableCase& row, std::ostream* out) { *out << row.name; }

class ExecutableChoiceTest : public ::testing::TestWithParam<ExecutableCase> {};

TEST_P(ExecutableChoiceTest, PrefersTheInstalledCopyToABuildTreeOrATemporaryFolder) {
    const ExecutableCase& row = GetParam();
    test::TempDir home;
    const QString root = folderOf(home);
    QDir().mkpath(root + "/.local/bin");
    if (row.installed) {
        // Opening creates an empty file without execute permission, so being present is enough for
        // the copy to be chosen.
        QFile program(root + "/.local/bin/sheetkeeper");
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }
    // The temporary folder is given as /TMP while a row runs from /tmp, so the comparison has to
    // ignore case. The test's own folder may lie in the system's temporary folder, but only the
    // one passed here counts.
    const QString chosen = selectAuthRedirectExecutablePath(root + row.running, {"", root + "/.local/bin"}, root + "/TMP");
    EXPECT_EQ(chosen, root + row.chosen);
}

// Paths are cleaned before they are compared or returned: /tmp/x/../run is /tmp/run, and a double
// slash becomes one. The installed copy wins only over a build tree or a temporary folder, so /opt
// is kept even though a copy exists. A build tree with no installed copy has to name itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecutableChoiceTest,
    ::testing::Values(
        ExecutableCase{"TheInstalledCopyItself", "/.local/bin/./sheetkeeper", true, "/.local/bin/sheetkeeper"},
        ExecutableCase{"ABuildTreeWithAnInstalledCopy", "/src/sk/build/src/app/sheetkeeper", true, "/.local/bin/sheetkeeper"},
        ExecutableCase{"ABuildTreeAlone", "/src/sk/build/src/app//sheetkeeper", false, "/src/sk/build/src/app/sheetkeeper"},
        ExecutableCase{"ATemporaryFolderInAnotherCase", "/tmp/x/../run/sheetkeeper", true, "/.local/bin/sheetkeeper"},
        ExecutableCase{"AnotherPlaceIsKept", "/opt/sheetkeeper/sheetkeeper", true, "/opt/sheetkeeper/sheetkeeper"}),
    [](const ::testing::TestParamInfo<ExecutableCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace auth_redirect_registration_test
}  // namespace sk
