/*
 * Checks the parts of the account service that its remote actions share: the device headers, the
 * stored device id, the version text, the time limit and the turning of errors into one sentence.
 * The headers depend on the device id, which is made once and kept in the settings, so a failed
 * write makes them fail as well. The time limit wraps a running task and ends the wait without
 * ending the task. The last tests call static functions and need no backend.
 */
#include "application/account/account_service.h"

#include "application/account/hosted_backend_fixture.h"
#include "application/account/hosted_errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace account_service_test {
namespace {

// The service here is built without a package loader; the version tests make their own.
class AccountServiceTest : public test::HostedBackendFixture {
protected:
    AccountService service{*client, layer->appSettings(), timers, ids, clock};
};

// Both the order and the names are fixed, so the headers are compared by position. The platform
// values are those of a Linux build, which is where this test can pass.
TEST_F(AccountServiceTest, TheDeviceHeadersComeInTheirOrderWithOneStoredId) {
    const auto headers = test::awaitOrThrow(service.buildRemoteDeviceRequestHeaders());

    // Stops the test on a wrong size, because the lines below index up to 3.
    ASSERT_EQ(headers.size(), 4);
    EXPECT_EQ(headers[0].first, "x-qnet-device-id");
    EXPECT_EQ(headers[1], (QPair<QString, QString>("x-qnet-device-label", "Linux device")));
    EXPECT_EQ(headers[2], (QPair<QString, QString>("x-qnet-platform", "linux")));
    EXPECT_EQ(headers[3].first, "x-qnet-app-version");
    // Made once, then read back: later calls send the same id.
    EXPECT_EQ(layer->appSettings().read(kDeviceIdSetting).value().text(), headers[0].second);
    EXPECT_EQ(test::awaitOrThrow(service.buildRemoteDeviceRequestHeaders())[0].second, headers[0].second);
}

// A starting state of the device id setting; keptAsStored tells whether it must be sent unchanged
// or replaced.
struct DeviceIdCase {
    const char* name;
    // nullopt means that nothing is written beforehand, which differs from storing blank text.
    std::optional<QString> stored;
    bool keptAsStored;
};
void PrintTo(const DeviceIdCase& row, std::ostream* out) { *out << row.name; }

class DeviceIdTest : public AccountServiceTest, public ::testing::WithParamInterface<DeviceIdCase> {};

TEST_P(DeviceIdTest, AStoredIdIsSentAsStoredUnlessItIsBlank) {
    const DeviceIdCase& row = GetParam();
    if (row.stored) {
        ASSERT_TRUE(layer->appSettings().write(kDeviceIdSetting, SettingValue::ofText(*row.stored)).isSuccess());
    }

    const QString id = service.readOrCreateDeviceId();

    if (row.keptAsStored) {
        EXPECT_EQ(id, *row.stored);
    } else {
        // A new id is 36 characters long and must already be in the settings when the call
        // returns, or the next call would make another one.
        EXPECT_EQ(id.size(), 36);
        EXPECT_EQ(layer->appSettings().read(kDeviceIdSetting).value().text(), id);
    }
}

// Trimming is used only to decide whether the id is blank: "  device-7  " keeps its spaces, while
// three spaces count as no id and are replaced.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceIdTest,
                         ::testing::Values(DeviceIdCase{"WithSpacesAroundIt", QString("  device-7  "), true},
                                           DeviceIdCase{"OfSpacesOnly", QString("   "), false},
                                           DeviceIdCase{"NoneYet", std::nullopt, false}),
                         [](const ::testing::TestParamInfo<DeviceIdCase>& row) { return std::string(row.param.name); });

// An id that could not be kept would differ on each call, so the headers fail instead of going out
// with it.
TEST_F(AccountServiceTest, AnIdThatCannotBeStoredFailsTheHeaders) {
    refuseEveryWriteTo("app_settings");
    EXPECT_THROW(test::awaitOrThrow(service.buildRemoteDeviceRequestHeaders()), AccountActionException);
}

// One way the package information can turn out, given as the loader that produces it.
struct VersionCase {
    const char* name;
    PackageInfoLoader loader;
    QString expected;
};
void PrintTo(const VersionCase& row, std::ostream* out) { *out << row.name; }

class VersionTest : public AccountServiceTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, TheVersionIsThePackagesWithItsBuildNumber) {
    // A separate service, because the loader is handed over at construction.
    AccountService withPackage(*client, layer->appSettings(), timers, ids, clock, GetParam().loader);
    EXPECT_EQ(withPackage.applicationVersion(), GetParam().expected);
}

// Fills in only what the tests vary, the version and the build number; the other fields are the
// same for each row.
PackageInfo packageOf(QString version, QString build) { return {"Sheet Keeper", "sheetkeeper", version, build, {}}; }

// Version and build are joined by a plus, so 1.4.0 and 57 give 1.4.0+57, and an empty build leaves
// the plus out. A loader that throws and one with both parts empty end in the same built-in
// version. The throwing lambda needs its return type written out, since without a return statement
// it would be deduced as void.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionTest,
    ::testing::Values(VersionCase{"WithoutABuildNumber", [] { return packageOf("1.4.0", ""); }, "1.4.0"},
                      VersionCase{"WithABuildNumber", [] { return packageOf("1.4.0", "57"); }, "1.4.0+57"},
                      VersionCase{"NoInformation", []() -> PackageInfo { throw std::runtime_error("no package"); },
                                  "2.1.0+212"},
                      VersionCase{"BothEmpty", [] { return packageOf("", ""); }, "2.1.0+212"}),
    [](const ::testing::TestParamInfo<VersionCase>& row) { return std::string(row.param.name); });

// A small remote step: its result comes only after the backend has answered, so holding that
// answer holds the step. It keeps a reference, so the client must outlive the task.
QCoro::Task<int> answerAfterTheBackend(HostedBackendClient& client) {
    co_await client.fetchUser();
    co_return 7;
}

TEST_F(AccountServiceTest, ARemoteStepWithinTheLimitGivesItsResult) {
    signIn();
    EXPECT_EQ(test::awaitOrThrow(service.withRemoteTimeout(answerAfterTheBackend(*client), "Too slow.")), 7);
}

TEST_F(AccountServiceTest, ARemoteStepPastTheLimitFailsWithTheActionsSentenceAndRunsOn) {
    signIn();
    // A route that returns no answer leaves the request open, so only a time limit can end the
    // wait.
    backend.routes().add("auth.user", "GET", "/auth/v1/user",
                         [](const testbackend::HttpRequest&) { return std::optional<testbackend::HttpResponse>(); });
    QCoro::Task<int> pending =
        service.withRemoteTimeout(answerAfterTheBackend(*client), "Loading took too long. Check your connection and try again.");
    // Makes sure the step has reached the backend before time is moved.
    ASSERT_TRUE(processEventsUntil([&] { return backend.routes().requestCount("auth.user") == 1; }));

    // Exactly the limit: 20 seconds are enough for the wait to end.
    timers.advanceMilliseconds(20'000);

    // Caught by hand to look at the sentence; FAIL() is reached only if the wait ends without an
    // exception.
    try {
        test::awaitOrThrow(std::move(pending));
        FAIL() << "no time-out";
    } catch (const AccountActionException& error) {
        EXPECT_EQ(error.message(), "Loading took too long. Check your connection and try again.");
    }
    // The step itself is not cancelled: its own limit ends it later, and nothing is reported.
    EXPECT_EQ(timers.pendingCount(), 1);
    // After 20 + 30 seconds the step's own timer is gone too, so nothing stays behind once the
    // action has been given up.
    timers.advanceMilliseconds(30'000);
    EXPECT_EQ(timers.pendingCount(), 0);
}

TEST(AccountServiceFrameTest, ActionErrorsReachTheUserAsOneSentence) {
    // Gives the sentence of the exception that comes out. An exception of another type would
    // escape and fail the test, and a plain return gives an empty string, which matches none of
    // the expectations.
    const auto rethrown = [](std::exception_ptr error) {
        try {
            AccountService::rethrowActionError(error, "Unable to sign in.");
        } catch (const AccountActionException& thrown) {
            return thrown.message();
        }
        return QString();
    };
    // A sentence already meant for the user passes through unchanged; the known login code and a
    // transport error get their own. An int is no std::exception, so it shows that even an unknown
    // thrown value ends in the fallback given by the caller.
    EXPECT_EQ(rethrown(std::make_exception_ptr(AccountActionException("Enter your password."))), "Enter your password.");
    EXPECT_EQ(rethrown(std::make_exception_ptr(HostedRequestError(400, "invalid_credentials", "Invalid login credentials"))),
              "Email or password is incorrect.");
    EXPECT_EQ(rethrown(std::make_exception_ptr(HostedTransportError("Connection refused"))),
              "Network unavailable. Check your connection and try again.");
    EXPECT_EQ(rethrown(std::make_exception_ptr(42)), "Unable to sign in.");
}

// Arrays and plain text give nullopt rather than an exception, so a caller has to test the result
// before looking up a key.
TEST(AccountServiceFrameTest, OnlyObjectsAreMaps) {
    EXPECT_EQ(AccountService::normalizeMap(Json{{"user_id", "abc_1234"}}), Json({{"user_id", "abc_1234"}}));
    EXPECT_EQ(AccountService::normalizeMap(Json::array({1, 2})), std::nullopt);
    EXPECT_EQ(AccountService::normalizeMap(Json("text")), std::nullopt);
}

}  // namespace
}  // namespace account_service_test
}  // namespace sk
