#include "application/account/auth_redirect_registration.h"

#include "support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace auth_redirect_registration_test {
namespace {

QString folderOf(const test::TempDir& dir) { return QString::fromStdString(dir.path().string()); }

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(AuthRedirectRegistrationTest, NamesTheProgramAsTheHandlerOfTheSignInScheme) {
    test::TempDir home;
    const QString applications = folderOf(home) + "/share/applications";
    ensurePlatformAuthRedirectRegistration("/opt/Quennet Sheet Keeper/sheetkeeper", applications);
    ensurePlatformAuthRedirectRegistration("/opt/Quennet Sheet Keeper/sheetkeeper", applications);  // replaced

    const QString entry = readText(applications + "/sheetkeeper-auth-redirect.desktop");
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/Quennet Sheet Keeper/sheetkeeper\" %u\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=x-scheme-handler/com.halvorix.quennet.sheetkeeper;\n"));
}

TEST(AuthRedirectRegistrationTest, QuotesWhatADesktopEntryWouldReadAsSpecial) {
    test::TempDir home;
    ensurePlatformAuthRedirectRegistration(R"(/home/cikgu/100% "best"/$app)", folderOf(home));
    EXPECT_TRUE(readText(folderOf(home) + "/sheetkeeper-auth-redirect.desktop")
                    .contains(R"(Exec="/home/cikgu/100%% \\"best\\"/\\$app" %u)"));
}

TEST(AuthRedirectRegistrationTest, AFolderThatCannotBeMadeFailsWithItsPath) {
    test::TempDir home;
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

}  // namespace
}  // namespace auth_redirect_registration_test
}  // namespace sk
