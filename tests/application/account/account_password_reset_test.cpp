/*
 * Exercises password resets of the account service against a test backend, using the settings
 * store, timers and clock of the fixture. A reset first asks the backend for the status of the
 * address, then requests the recovery mail, and on success leaves two settings behind: a pending
 * marker and a request log. The log is what holds back a second request for 120 seconds. The tests
 * check the sentence shown to the user together with the mails, requests and settings, so a
 * refusal that still sent or stored something would be noticed.
 */
#include "application/account/account_service.h"

#include "application/account/hosted_backend_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace account_password_reset_test {
namespace {

using testbackend::HttpRequest;
using testbackend::HttpResponse;

// Gives each test a fresh service and two readers for what a reset leaves behind, one for the
// settings and one for the mails.
class AccountPasswordResetTest : public test::HostedBackendFixture {
protected:
    // Gives nullopt when no text is stored under the key, which the tests use to show that nothing
    // was recorded. The read itself has to succeed, because value() is called on its result
    // unchecked.
    std::optional<Json> stored(const QString& key) {
        const std::optional<QString> text = layer->appSettings().read(key).value().text();
        return text ? parseJson(*text) : std::nullopt;
    }
    // Other kinds of mail the backend may have sent are left out; the comparison adds 1 or 0 for
    // each mail.
    int recoveryMails() {
        int count = 0;
        for (const testbackend::SentMail& mail : backend.auth().sentMails()) count += mail.kind == u"recovery";
        return count;
    }

    // Initialised after the base class but before SetUp() runs, so the base constructor must
    // already have filled client and layer.
    AccountService service{*client, layer->appSettings(), timers, ids, clock};
};

// An empty string from actionFailureOf stands for success throughout these tests.
TEST_F(AccountPasswordResetTest, AResetMailsTheLinkAndRecordsTheRequest) {
    EXPECT_EQ(actionFailureOf(service.sendPasswordReset("  GURU@sekolah.test ")), "");

    // An ASSERT, since the next lines index the first mail and must not run on an empty list.
    ASSERT_EQ(recoveryMails(), 1);
    EXPECT_EQ(backend.auth().sentMails()[0].to, kEmail);
    EXPECT_TRUE(backend.auth().sentMails()[0].link.startsWith("com.halvorix.quennet.sheetkeeper://login-callback?code="));
    // Sent trimmed, as typed otherwise.
    EXPECT_EQ(Json::parse(backend.routes().requestsTo("auth.recover").at(0).body.toStdString())["email"], "GURU@sekolah.test");
    // The marker and the log hold the address in lower case although the request kept its
    // capitals, so the spelling typed does not matter for later look-ups. The time comes from the
    // fixture's clock and is therefore exact.
    EXPECT_EQ(stored(kPasswordResetPendingSetting),
              Json::parse(R"({"email":"guru@sekolah.test","sentAt":"2024-06-01T12:00:00.000Z"})"));
    EXPECT_EQ(stored(kPasswordResetRequestLogSetting),
              Json::parse(R"([{"email":"guru@sekolah.test","requestedAt":"2024-06-01T12:00:00.000Z"}])"));
}

// One waiting time between two requests for the same address, with the sentence the second one
// must get.
struct LimitCase {
    const char* name;
    std::int64_t afterMs;
    const char* message;  // empty: allowed
};
// Lets GoogleTest print the row's name in a failure message instead of its raw bytes.
void PrintTo(const LimitCase& row, std::ostream* out) { *out << row.name; }

class AccountPasswordResetLimitTest : public AccountPasswordResetTest, public ::testing::WithParamInterface<LimitCase> {};

// The first request must succeed, as it starts the wait. Only the clock is moved, so the limit is
// worked out from the stored time and not from a running timer.
TEST_P(AccountPasswordResetLimitTest, ASecondRequestWaitsForTheWindow) {
    ASSERT_EQ(actionFailureOf(service.sendPasswordReset(kEmail)), "");
    clock.advanceMilliseconds(GetParam().afterMs);
    EXPECT_EQ(actionFailureOf(service.sendPasswordReset(kEmail)), GetParam().message);
    // A refused second request must not reach the mailer: 1 mail when a sentence is expected, 2
    // when it is allowed.
    EXPECT_EQ(recoveryMails(), QString(GetParam().message).isEmpty() ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountPasswordResetLimitTest,
    ::testing::Values(LimitCase{"After30s", 30'000, "Please wait for 90 seconds before you can try again."},
                      LimitCase{"After119_5s", 119'500, "Please wait for 1 seconds before you can try again."},
                      LimitCase{"After120s", 120'000, ""}),
    [](const ::testing::TestParamInfo<LimitCase>& row) { return std::string(row.param.name); });

// The planted entry has no requestedAt at all. It must be dropped when the log is written again,
// so one entry remains, the new one, instead of two.
TEST_F(AccountPasswordResetTest, TheLogKeepsOnlyRecentEntriesAndDropsA1970One) {
    ASSERT_TRUE(layer->appSettings()
                    .write(kPasswordResetRequestLogSetting, SettingValue::ofText(R"([{"email":"lama@sekolah.test"}])"))
                    .isSuccess());
    ASSERT_EQ(actionFailureOf(service.sendPasswordReset(kEmail)), "");
    EXPECT_EQ(stored(kPasswordResetRequestLogSetting)->size(), 1u);
}

// Two refusals with their own sentences: an unknown address, and one that is registered but
// unconfirmed. Both are decided by the status look-up, so no recovery request goes out and no wait
// is started.
TEST_F(AccountPasswordResetTest, AddressesWithoutAConfirmedAccountGetNoMail) {
    backend.auth().addUser({.email = "menunggu@sekolah.test", .password = "12345678", .emailConfirmed = false});
    EXPECT_EQ(actionFailureOf(service.sendPasswordReset("tiada@sekolah.test")), "This email does not exist.");
    EXPECT_EQ(actionFailureOf(service.sendPasswordReset("menunggu@sekolah.test")),
              "This email exists, but it still needs email confirmation before password reset is available.");
    EXPECT_EQ(backend.routes().requestCount("auth.recover"), 0);
    EXPECT_EQ(stored(kPasswordResetRequestLogSetting), std::nullopt);
}

// The answer has the text "true" where a boolean is needed. With emailConfirmed properly true,
// exists is the only field that can cause the refusal.
TEST_F(AccountPasswordResetTest, ATextTrueIsNoAccount) {
    backend.addFunction("auth-email-status", [](const testbackend::FunctionCall&) -> std::optional<HttpResponse> {
        return HttpResponse::json(200, R"({"exists":"true","emailConfirmed":true})");
    }, testbackend::FunctionAccess::anyCaller);
    EXPECT_EQ(actionFailureOf(service.sendPasswordReset(kEmail)), "This email does not exist.");
}

// Recording has to come after the backend has accepted the request. If it came before, the retry
// at the end would be told to wait, since the clock does not move in this test.
TEST_F(AccountPasswordResetTest, AFailedRequestRecordsNothingSoARetryIsNotHeldBack) {
    backend.routes().failRequests("auth.recover", 500, R"({"code":500,"msg":"Error sending recovery email"})");
    // The backend's own message is passed on, with its status and code added in brackets.
    EXPECT_EQ(actionFailureOf(service.sendPasswordReset(kEmail)), "Error sending recovery email (status 500, code 500)");
    EXPECT_EQ(stored(kPasswordResetRequestLogSetting), std::nullopt);
    EXPECT_EQ(stored(kPasswordResetPendingSetting), std::nullopt);
    backend.routes().clearSwitch("auth.recover");
    EXPECT_EQ(actionFailureOf(service.sendPasswordReset(kEmail)), "");
}

TEST_F(AccountPasswordResetTest, TheStatusLookupsFailuresHaveTheirSentences) {
    backend.routes().failRequests("functions.auth-email-status", 500);
    EXPECT_EQ(actionFailureOf(service.sendPasswordReset(kEmail)), "Unable to verify that email right now.");
    backend.routes().holdRequests("functions.auth-email-status");
    QCoro::Task<void> pending = service.sendPasswordReset(kEmail);
    // Counts to 2 because the failed look-up above was the first request. Waiting until the held
    // one has arrived makes sure the time-out is running before the timers are moved.
    ASSERT_TRUE(processEventsUntil([&] { return backend.routes().requestCount("functions.auth-email-status") == 2; }));
    // The look-up gives up after 20 seconds of the fixture's timers; no real time passes.
    timers.advanceMilliseconds(20'000);
    EXPECT_EQ(actionFailureOf(std::move(pending)), "Checking that email took too long. Check your connection and try again.");
}

// Works without signIn(). The spaces are removed and the capitals lowered before sending, unlike
// the recovery request, which keeps the capitals.
TEST_F(AccountPasswordResetTest, TheStatusLookupNeedsNoSignInAndSendsTheAddressLowerCased) {
    const AccountEmailStatus status = test::awaitOrThrow(service.lookupEmailStatus(" Guru@Sekolah.Test"));
    EXPECT_EQ(status, (AccountEmailStatus{true, true}));
    EXPECT_EQ(Json::parse(backend.routes().requestsTo("functions.auth-email-status").at(0).body.toStdString()),
              Json::parse(R"({"email":"guru@sekolah.test"})"));
}

TEST_F(AccountPasswordResetTest, ClearingThePendingMarkerNeverFails) {
    // Clearing with nothing stored yet must pass quietly.
    service.clearPasswordResetPending();
    ASSERT_EQ(actionFailureOf(service.sendPasswordReset(kEmail)), "");
    service.clearPasswordResetPending();
    EXPECT_EQ(stored(kPasswordResetPendingSetting), std::nullopt);
    refuseEveryWriteTo("app_settings");
    // No expectation is needed: an exception leaving this call would fail the test by itself, so a
    // refused write has to be swallowed here.
    service.clearPasswordResetPending();
}

}  // namespace
}  // namespace account_password_reset_test
}  // namespace sk
