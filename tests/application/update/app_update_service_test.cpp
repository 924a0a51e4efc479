/*
 * Drives the update check against a local test backend and compares the AppUpdateStatus that comes
 * back with the expected one. A test first tells the backend how to answer the manifest request,
 * then builds a service over the fixture's manual timers and awaits its check. Table rows cover
 * usable releases and failed answers, while single tests look at the request itself, the deadline
 * and the accepted address. The last two tables call the version functions directly, without
 * backend or service, and pin the ordering and composing rules that the manifest rows rely on.
 */
#include "application/update/app_update_service.h"

#include "application/account/hosted_backend_fixture.h"
#include "application/update/app_versions.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace app_update_service_test {
namespace {

using Availability = AppUpdateAvailability;

// The running program of every check: 2.1.0+212.
PackageInfo runningProgram() {
    // Version and build number are separate here and are joined to 2.1.0+212 in the status. The
    // tables compare against these values, so changing them moves the expected availabilities too.
    return {QStringLiteral("Quennet: Sheet Keeper"), QStringLiteral("sheetkeeper"), QStringLiteral("2.1.0"),
            QStringLiteral("212"), QString()};
}

// Each test gets its own backend, clock and timers, so a manifest or a failure set in one test is
// not seen by the next.
class AppUpdateServiceTest : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT_TRUE, which returns from the function. A failed start is
    // therefore recorded as a failure, but the test body still runs.
    AppUpdateServiceTest() { EXPECT_TRUE(backend.start()); }

    // The endpoint is a parameter so that a test can point the service away from the backend while
    // the key, the timers and the running program stay the same.
    AppUpdateService serviceAt(const QString& endpoint) {
        return AppUpdateService({endpoint, backend.publishableKey()}, timers, runningProgram);
    }
    // Waits until the check has finished, so the backend's answer must be set before this is
    // called. It does not suit a test that has to move the clock while the request is pending.
    AppUpdateStatus check() {
        AppUpdateService service = serviceAt(backend.url());
        return test::awaitOrThrow(service.checkForUpdates());
    }

    test::LogCapture logs;
    test::ManualClock clock;
    // Must stay below the clock: members are built in the order of declaration, and this one is
    // initialised from it.
    test::ManualTimerSource timers{clock};
    testbackend::TestBackend backend;
};

// One manifest answer and what the check makes of it.
struct ManifestCase {
    const char* name;
    Json release;  // the "release" object of a 200 answer
    Availability availability;
    // Compared as it stands, so std::nullopt demands a status without a message; it does not mean
    // that the message is left unchecked.
    std::optional<QString> message;
    // Checks the fields that matter to one row only; a row may leave it out.
    std::function<void(const AppUpdateStatus&)> alsoCheck = {};
};

// The base fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class AppUpdateManifestTest : public AppUpdateServiceTest, public ::testing::WithParamInterface<ManifestCase> {};

// Defined above the table because the rows copy it while they are initialised, and globals of one
// source file are initialised from top to bottom.
const QString kPackageAddress = QStringLiteral("https://downloads.quennet.test/sheetkeeper_2.2.0_amd64.deb");
// Expected whenever a newer release leaves no usable address, be it blank, refused or absent. The
// availability stays optional or required all the same.
const QString kMissingUrl =
    QStringLiteral("An update is published, but a download URL is not configured for this platform yet.");

// Starts from an object, so an empty list gives an empty object. A key given twice keeps its last
// value.
Json releaseOf(std::initializer_list<std::pair<const char*, Json>> members) {
    Json release = Json::object();
    for (const auto& [key, value] : members) release[key] = value;
    return release;
}

// A release not above 2.1.0+212 is up to date, as 2.0.0 is in the last row. A higher one is
// required when the running version is below the minimum and optional otherwise: with release
// 2.2.0, a minimum of 2.1.0 gives optional, because 2.1.0+212 is not below it. If the release
// names no version, the running one takes its place and the build is appended, so build 300 gives
// 2.1.0+212+300, which compares equal to 2.1.0+212.
const ManifestCase kManifestCases[] = {
    {"the same build is up to date",
     releaseOf({{"version", "2.1.0"}, {"buildNumber", "212"}, {"minimumSupportedVersion", "2.0.0"},
                {"downloadUrl", kPackageAddress.toStdString()}}),
     Availability::upToDate, QStringLiteral("This device is up to date."),
     [](const AppUpdateStatus& s) { EXPECT_EQ(s.latestVersion, "2.1.0+212"); }},
    {"a newer release without a minimum is required",
     releaseOf({{"version", "2.2.0"}, {"downloadUrl", kPackageAddress.toStdString()}}), Availability::required,
     std::nullopt,
     [](const AppUpdateStatus& s) {
         // The release has no build number, so no plus sign is appended.
         EXPECT_EQ(s.latestVersion, "2.2.0");
         // The release's own version serves as the minimum when none is given. The running 2.1.0
         // is below 2.2.0, which makes the update required.
         EXPECT_EQ(s.minimumSupportedVersion, "2.2.0");
     }},
    {"a newer release above the minimum is optional",
     releaseOf({{"version", "2.2.0"}, {"minimumSupportedVersion", "2.1.0"}, {"downloadUrl", kPackageAddress.toStdString()}}),
     Availability::optional, std::nullopt,
     [](const AppUpdateStatus& s) { EXPECT_TRUE(s.canDownload()); }},
    {"a blank download address cannot be downloaded",
     releaseOf({{"version", "2.2.0"}, {"minimumSupportedVersion", "2.1.0"}, {"downloadUrl", "   "}}),
     Availability::optional, kMissingUrl, [](const AppUpdateStatus& s) { EXPECT_FALSE(s.canDownload()); }},
    {"an http download address elsewhere is left out",
     releaseOf({{"version", "2.2.0"}, {"minimumSupportedVersion", "2.1.0"},
                {"downloadUrl", "http://downloads.quennet.test/sheetkeeper.deb"}, {"sha256", std::string(64, 'a')},
                {"sizeBytes", 10}, {"installMode", "linux_verified_package"}}),
     Availability::optional, kMissingUrl,
     [](const AppUpdateStatus& s) {
         EXPECT_EQ(s.downloadUrl, std::nullopt);
         // Digest, size and install mode are the same as in the verified Linux row below, so the
         // dropped address alone rules out the installation.
         EXPECT_FALSE(s.canInstallInApp());
     }},
    {"a build number alone compares equal to the running version",
     releaseOf({{"buildNumber", 300}}), Availability::upToDate, QStringLiteral("This device is up to date."),
     [](const AppUpdateStatus& s) { EXPECT_EQ(s.latestVersion, "2.1.0+212+300"); }},
    {"a size as text is read",
     releaseOf({{"version", "2.1.0"}, {"buildNumber", "212"}, {"sizeBytes", "1048576"}}), Availability::upToDate,
     QStringLiteral("This device is up to date."),
     [](const AppUpdateStatus& s) { EXPECT_EQ(s.sizeBytes, 1048576); }},
    {"a size as a real number is truncated",
     releaseOf({{"version", "2.1.0"}, {"buildNumber", "212"}, {"sizeBytes", 1048576.0}}), Availability::upToDate,
     QStringLiteral("This device is up to date."),
     [](const AppUpdateStatus& s) { EXPECT_EQ(s.sizeBytes, 1048576); }},
    {"a size that is no number is absent",
     releaseOf({{"version", "2.2.0"}, {"downloadUrl", kPackageAddress.toStdString()}, {"sha256", std::string(64, 'a')},
                {"sizeBytes", "abc"}}),
     Availability::required, std::nullopt,
     [](const AppUpdateStatus& s) {
         // An unreadable size drops only this field; the rest of the release is still used.
         EXPECT_EQ(s.sizeBytes, std::nullopt);
         // The digest is present in this row, so it does not suffice without a size.
         EXPECT_FALSE(s.hasIntegrityMetadata());
     }},
    {"sha256 alone is used",
     releaseOf({{"version", "2.2.0"}, {"downloadUrl", kPackageAddress.toStdString()}, {"sha256", "ABC"}}),
     Availability::required, std::nullopt, [](const AppUpdateStatus& s) { EXPECT_EQ(s.sha256, "ABC"); }},
    {"checksumSha256 wins over sha256",
     releaseOf({{"version", "2.2.0"}, {"checksumSha256", "first"}, {"sha256", "second"}}), Availability::required,
     kMissingUrl, [](const AppUpdateStatus& s) { EXPECT_EQ(s.sha256, "first"); }},
    {"a zip package is not installed in the app",
     releaseOf({{"version", "2.2.0"}, {"downloadUrl", kPackageAddress.toStdString()}, {"sha256", std::string(64, 'a')},
                {"sizeBytes", 10}, {"installMode", "zip"}}),
     Availability::required, std::nullopt,
     [](const AppUpdateStatus& s) {
         EXPECT_TRUE(s.canDownload());
         EXPECT_TRUE(s.hasIntegrityMetadata());
         // The two checks above show that address, digest and size are in order, which leaves the
         // install mode as the reason.
         EXPECT_FALSE(s.canInstallInApp());
     }},
    {"a verified Linux package is installed in the app",
     releaseOf({{"version", "2.2.0"}, {"downloadUrl", kPackageAddress.toStdString()}, {"sha256", std::string(64, 'a')},
                {"sizeBytes", 10}, {"installMode", "linux_verified_package"}, {"downloadFileName", "sk.deb"},
                {"releaseNotes", "Faster exports."}}),
     Availability::required, std::nullopt,
     [](const AppUpdateStatus& s) {
         EXPECT_TRUE(s.canInstallInApp());
         EXPECT_EQ(s.downloadFileName, "sk.deb");
         EXPECT_EQ(s.releaseNotes, "Faster exports.");
     }},
    {"a release without an install mode is a Windows installer",
     releaseOf({{"version", "2.0.0"}}), Availability::upToDate, QStringLiteral("This device is up to date."),
     [](const AppUpdateStatus& s) { EXPECT_EQ(s.installMode, kWindowsInstallerLaunchMode); }},
};

TEST_P(AppUpdateManifestTest, TheReleaseGivesTheStatus) {
    const ManifestCase& row = GetParam();
    // The row holds the inner object only; the envelope around it is the same for all rows.
    backend.updates().setManifest({{"channel", "stable"}, {"platform", "linux"}, {"release", row.release}});
    const AppUpdateStatus status = check();
    EXPECT_EQ(status.availability, row.availability);
    EXPECT_EQ(status.message, row.message);
    EXPECT_EQ(status.currentVersion, "2.1.0+212");
    EXPECT_EQ(status.platform, "linux");
    // Calling an empty std::function throws std::bad_function_call, hence the test for a row
    // without extra checks.
    if (row.alsoCheck) row.alsoCheck(status);
}

// GoogleTest wants unique names without spaces, so the row's sentence goes through paramName
// together with its index.
INSTANTIATE_TEST_SUITE_P(Manifests, AppUpdateManifestTest, ::testing::ValuesIn(kManifestCases),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

// An answer that gives no usable release, and the sentence of the unavailable status.
struct FailedAnswerCase {
    const char* name;
    int status;
    QByteArray body;
    QString message;
};

class AppUpdateFailedAnswerTest : public AppUpdateServiceTest, public ::testing::WithParamInterface<FailedAnswerCase> {};

// For a status other than 200 the text under "error" becomes the message; a text under "message"
// is ignored, so "boom" gives the general sentence. For a 200 the sentence tells how far reading
// got: no JSON, JSON but no object, or an object whose release is not itself an object, such as
// the text "2.2.0".
const FailedAnswerCase kFailedAnswers[] = {
    {"a reason in the error", 503, R"({"error":"maintenance"})", QStringLiteral("maintenance")},
    {"no reason", 500, R"({"message":"boom"})", QStringLiteral("Unable to fetch update information right now.")},
    {"a body that is no JSON", 502, "<html>", QStringLiteral("Unable to fetch update information right now.")},
    {"a 200 that is no JSON", 200, "<html>", QStringLiteral("Unable to reach the update service right now.")},
    {"a 200 that is no object", 200, "[1,2]", QStringLiteral("Update information is malformed.")},
    {"a 200 without a release", 200, R"({"release":"2.2.0"})",
     QStringLiteral("Update information is missing a release payload.")},
};

TEST_P(AppUpdateFailedAnswerTest, TheStatusIsUnavailableWithTheRunningVersion) {
    const FailedAnswerCase& row = GetParam();
    backend.routes().failRequests(QStringLiteral("functions.app-update-manifest"), row.status, row.body);
    const AppUpdateStatus status = check();
    // Compares the whole status, so a field filled in from the failed answer would show up
    // wherever the equality covers it.
    EXPECT_EQ(status, AppUpdateStatus::unavailableStatus(QStringLiteral("2.1.0+212"), row.message));
    // Latest and minimum both repeat the running version, so a failed check never suggests that
    // another version exists.
    EXPECT_EQ(status.latestVersion, "2.1.0+212");
    EXPECT_EQ(status.minimumSupportedVersion, "2.1.0+212");
}

INSTANTIATE_TEST_SUITE_P(Answers, AppUpdateFailedAnswerTest, ::testing::ValuesIn(kFailedAnswers),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

TEST_F(AppUpdateServiceTest, TheManifestIsAskedForThisPlatformWithThePublishableKeyAlone) {
    backend.updates().setManifest({{"release", {{"version", "2.1.0"}}}});
    check();
    const QList<testbackend::HttpRequest> asked = backend.routes().requestsTo(QStringLiteral("functions.app-update-manifest"));
    // Asserted rather than expected, because the lines below index the first request.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].method, "GET");
    // The whole query is compared, so a further parameter fails the test. No ABI list was given to
    // this service, and androidAbis is accordingly absent.
    EXPECT_EQ(asked[0].query.toString(), "channel=stable&platform=linux");
    EXPECT_EQ(asked[0].header("apikey"), backend.publishableKey().toUtf8());
    EXPECT_EQ(asked[0].header("authorization"), "Bearer " + backend.publishableKey().toUtf8());
}

TEST_F(AppUpdateServiceTest, SupportedAbisAreSentWhenThereAreAny) {
    backend.updates().setManifest({{"release", {{"version", "2.1.0"}}}});
    // Built by hand because serviceAt passes no ABI function.
    AppUpdateService service({backend.url(), backend.publishableKey()}, timers, runningProgram,
                             [] { return QStringList{"arm64-v8a", "armeabi-v7a"}; });
    test::awaitOrThrow(service.checkForUpdates());
    const QList<testbackend::HttpRequest> asked = backend.routes().requestsTo(QStringLiteral("functions.app-update-manifest"));
    ASSERT_EQ(asked.size(), 1);
    // The ABIs are joined by commas in the order in which the function lists them.
    EXPECT_EQ(asked[0].query.queryItemValue("androidAbis"), "arm64-v8a,armeabi-v7a");
}

TEST_F(AppUpdateServiceTest, AnAnswerLaterThan20SecondsMakesTheStatusUnavailable) {
    // The request is received but left unanswered, so only the deadline can end the check.
    backend.routes().holdRequests(QStringLiteral("functions.app-update-manifest"));
    AppUpdateService service = serviceAt(backend.url());
    std::optional<AppUpdateStatus> status;
    // Starts the check without waiting for it. The lambda takes its references as parameters
    // because the closure is gone after this statement, while the coroutine goes on and would be
    // left with dangling captures.
    [](AppUpdateService& checking, std::optional<AppUpdateStatus>& into) -> QCoro::Task<> {
        into = co_await checking.checkForUpdates();
    }(service, status);
    // The clock moves only after the request has arrived, so the check is known to be under way.
    // The 5000 milliseconds here are real time, apart from the manual clock.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.routes().requestCount(QStringLiteral("functions.app-update-manifest")) == 1; }, 5000));
    timers.advanceMilliseconds(19'999);
    // Lets a timeout that fired too early reach the status before it is checked. At 19,999 ms
    // nothing may have ended; the next millisecond completes the 20 seconds.
    QCoreApplication::processEvents();
    EXPECT_FALSE(status);
    timers.advanceMilliseconds(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.has_value(); }, 5000));
    EXPECT_EQ(status->availability, Availability::unavailable);
    EXPECT_EQ(status->message, "Unable to reach the update service right now.");
}

TEST_F(AppUpdateServiceTest, AManifestAddressOtherThanHttpsIsNeverAsked) {
    AppUpdateService service = serviceAt(QStringLiteral("http://updates.quennet.test"));
    const AppUpdateStatus status = test::awaitOrThrow(service.checkForUpdates());
    // The refusal arrives as an ordinary status with the same sentence as a timeout.
    EXPECT_EQ(status.message, "Unable to reach the update service right now.");
    EXPECT_TRUE(backend.routes().everyRequest().isEmpty());
}

struct VersionOrder {
    const char* a;
    const char* b;
    // Expected sign of comparing a with b: -1 if a is older, 0 if they are equal, 1 if a is newer.
    int sign;
};

class AppVersionOrderTest : public ::testing::TestWithParam<VersionOrder> {};

TEST_P(AppVersionOrderTest, VersionsCompareBySegmentsThenBuild) {
    const VersionOrder& row = GetParam();
    const int compared = compareAppVersions(QString::fromUtf8(row.a), QString::fromUtf8(row.b));
    // Reduces the result to -1, 0 or 1, so the function may return any magnitude: 5 becomes 1.
    EXPECT_EQ((compared > 0) - (compared < 0), row.sign);
    // Swapping the arguments must flip the sign, so no row needs a mirrored twin.
    const int reversed = compareAppVersions(QString::fromUtf8(row.b), QString::fromUtf8(row.a));
    EXPECT_EQ((reversed > 0) - (reversed < 0), -row.sign);
}

// Missing segments count as zero, so 2.1 equals 2.1.0. Segments compare as numbers and before the
// build, so 2.1.9+500 is below 2.1.10 although its build is higher. A second plus part and a
// suffix such as -beta do not count.
INSTANTIATE_TEST_SUITE_P(Versions, AppVersionOrderTest,
                         ::testing::Values(VersionOrder{"2.1", "2.1.0", 0}, VersionOrder{"2.1.0", "2.1.0+1", -1},
                                           VersionOrder{"2.1.9+500", "2.1.10", -1},
                                           VersionOrder{"2.1.0+212", "2.1.0+212+300", 0},
                                           VersionOrder{"2.0-beta", "2.0.0", 0}, VersionOrder{"", "0", 0},
                                           VersionOrder{" 3.0.0 ", "2.99.99+999", 1}));

struct Composition {
    const char* version;
    const char* build;
    const char* composed;
};

class AppVersionCompositionTest : public ::testing::TestWithParam<Composition> {};

TEST_P(AppVersionCompositionTest, VersionAndBuildMakeOneText) {
    const Composition& row = GetParam();
    EXPECT_EQ(composeAppVersion(QString::fromUtf8(row.version), QString::fromUtf8(row.build)), row.composed);
}

// Spaces around the version are trimmed, and a blank build adds no plus sign.
INSTANTIATE_TEST_SUITE_P(Versions, AppVersionCompositionTest,
                         ::testing::Values(Composition{"2.1.0", "212", "2.1.0+212"}, Composition{" 2.2.0 ", " ", "2.2.0"},
                                           Composition{"", "7", "2.1.0+7"}));

}  // namespace
}  // namespace app_update_service_test
}  // namespace sk
