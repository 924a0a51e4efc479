/*
 * Checks that loadPackageInfoSafely passes on what a loader returns and gives the fallback when
 * the loader throws. Called without a loader, it reads the name and version of the
 * QCoreApplication. Those are shared by the whole process, so the tests that set them use a
 * fixture that puts the old values back.
 */
#include "application/update/package_info.h"

#include "support/log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace package_info_test {
namespace {

TEST(PackageInfoTest, ALoaderThatThrowsGivesTheFallback) {
    test::LogCapture logs;
    const PackageInfo info =
        loadPackageInfoSafely([]() -> PackageInfo { throw std::runtime_error("denied"); });
    // Literal values come first, so a change to the fallback itself is noticed as well.
    EXPECT_EQ(info.version, "2.1.0");
    EXPECT_EQ(info.buildNumber, "212");
    EXPECT_EQ(info, PackageInfo::fallback());
    // Asserted because the next line takes the first entry.
    ASSERT_EQ(logs.withPrefix("loadPackageInfo failed").size(), 1);
    EXPECT_EQ(logs.withPrefix("loadPackageInfo failed").first().error, "denied");
}

TEST(PackageInfoTest, ALoaderThatThrowsSomethingOtherThanAnExceptionGivesTheFallback) {
    test::LogCapture logs;
    // An int is not a std::exception, so a handler for that type alone would let it escape.
    EXPECT_EQ(loadPackageInfoSafely([]() -> PackageInfo { throw 42; }), PackageInfo::fallback());
}

TEST(PackageInfoTest, ALoaderThatAnswersIsTakenAsItIs) {
    const PackageInfo given{"Name", "pkg", "3.0.0", "7", "sig"};
    EXPECT_EQ(loadPackageInfoSafely([&] { return given; }), given);
}

class PlatformPackageInfoTest : public ::testing::Test {
protected:
    // Restores both values for later tests, even when an expectation has failed.
    ~PlatformPackageInfoTest() override {
        QCoreApplication::setApplicationName(name_);
        QCoreApplication::setApplicationVersion(version_);
    }

private:
    // Read while the fixture is built, before the test body overwrites them.
    QString name_ = QCoreApplication::applicationName();
    QString version_ = QCoreApplication::applicationVersion();
};

TEST_F(PlatformPackageInfoTest, ReadsTheApplicationNameVersionAndBuildNumber) {
    QCoreApplication::setApplicationName("Quennet: Sheet Keeper");
    // Split at the plus sign into version 2.2.0 and build number 230.
    QCoreApplication::setApplicationVersion("2.2.0+230");
    const PackageInfo info = loadPackageInfoSafely();
    EXPECT_EQ(info.appName, "Quennet: Sheet Keeper");
    // Does not follow the application name set above.
    EXPECT_EQ(info.packageName, "application_tests");
    EXPECT_EQ(info.version, "2.2.0");
    EXPECT_EQ(info.buildNumber, "230");
}

TEST_F(PlatformPackageInfoTest, AVersionWithoutBuildNumberLeavesItEmpty) {
    QCoreApplication::setApplicationName("Sheet Keeper");
    QCoreApplication::setApplicationVersion("2.2.0");
    const PackageInfo info = loadPackageInfoSafely();
    EXPECT_EQ(info.version, "2.2.0");
    EXPECT_EQ(info.buildNumber, "");
}

TEST_F(PlatformPackageInfoTest, AnApplicationWithoutVersionGivesTheFallback) {
    test::LogCapture logs;
    QCoreApplication::setApplicationVersion("");
    EXPECT_EQ(loadPackageInfoSafely(), PackageInfo::fallback());
}

}  // namespace
}  // namespace package_info_test
}  // namespace sk
