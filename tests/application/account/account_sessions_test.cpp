/*
 * Drives AccountService against a test backend and checks what it reports about sessions, sign-up,
 * sign-in and sign-out. The fixture collects the accounts that watchAccount delivers in events,
 * and the tests run the event loop until enough have arrived before they read them. Refused or
 * failed actions are compared by the sentence that actionFailureOf extracts, while the backend's
 * request records show what was sent, or that nothing was. Tests that need the signed-out account
 * as events[0] must watch and wait for it before they sign in. Time-outs come from advancing the
 * test timers by hand, once the held request has reached the backend.
 */
#include "application/account/account_service.h"

#include "application/account/hosted_backend_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace account_sessions_test {
namespace {

using testbackend::HttpRequest;
using testbackend::HttpResponse;

// The service is built from members of the base fixture, so it can only exist in a class derived
// from it. Members are destroyed in reverse order, so subscription goes before events and service.
// Keep that order: the callback in watch() writes to events.
class AccountSessionsTest : public test::HostedBackendFixture {
protected:
    // Every account watchAccount delivers, in order.
    void watch() {
        // The callback captures this, so the subscription must not outlive the fixture. The other
        // two callbacks stay empty, so a test sees only accounts.
        subscription = service.watchAccount({[this](AuthAccount account) { events.push_back(std::move(account)); }, {}, {}});
    }
    // Succeeds at count or more events, so a surplus event goes unnoticed here; a test that cares
    // must check the size itself. Wrap the call in ASSERT_TRUE, because going on after a failed
    // wait would index past the end of events.
    bool waitForEvents(std::size_t count) {
        return processEventsUntil([&] { return events.size() >= count; });
    }

    // An unknown address gives an empty id instead of a failure.
    QString userIdOf(const QString& email) { return backend.auth().userIdOfEmail(email).value_or(QString()); }

    AccountService service{*client, layer->appSettings(), timers, ids, clock};
    std::vector<AuthAccount> events;
    WatchSubscription subscription;
};

TEST_F(AccountSessionsTest, WithoutASessionTheAccountAndTheFirstEventAreSignedOut) {
    EXPECT_EQ(service.currentAccount(), AuthAccount{});
    watch();
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0], AuthAccount{});
    // Without a session there is no profile to look up, so the first event must come without a
    // table read.
    EXPECT_EQ(backend.routes().requestCount("rest.select"), 0);
}

// The metadata says guru_1234 while the profile row exists without an id. The stream must believe
// the row, so the account still needs a public id although the metadata names one.
TEST_F(AccountSessionsTest, TheStreamTakesTheProfileTablesIdOverTheMetadatas) {
    backend.auth().setUserRecord(teacherId, [&] {
        Json record = backend.auth().userRecord(teacherId);
        record["user_metadata"] = {{"user_id", "guru_1234"}, {"pending_deletion_at", "2030-01-02T03:04:05Z"}};
        return record;
    }());
    backend.profiles().setProfile(teacherId, std::nullopt);  // a row without an id
    watch();
    // Waiting for the signed-out event first makes events[1] the signed-in one.
    ASSERT_TRUE(waitForEvents(1));
    signIn();
    ASSERT_TRUE(waitForEvents(2));

    EXPECT_TRUE(events[1].isSignedIn());
    EXPECT_EQ(events[1].publicUserId, std::nullopt);
    EXPECT_TRUE(events[1].requiresPublicUserId());
    // Only the id is overruled by the table; the deletion date still comes from the metadata.
    EXPECT_TRUE(events[1].pendingDeletionAt.has_value());
    // The synchronous read makes no request: it shows the metadata's id.
    EXPECT_EQ(service.currentAccount().publicUserId, "guru_1234");
}

// A failed read differs from a row without an id: the 500 tells nothing about the profile, so the
// metadata's id stays in place.
TEST_F(AccountSessionsTest, AFailedProfileReadKeepsTheMetadatasId) {
    backend.auth().setUserRecord(teacherId, [&] {
        Json record = backend.auth().userRecord(teacherId);
        record["user_metadata"] = {{"user_id", "guru_1234"}};
        return record;
    }());
    backend.routes().failRequests("rest.select", 500);
    // Signing in before watching makes the signed-in account the first event.
    signIn();
    watch();
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0].publicUserId, "guru_1234");
}

TEST_F(AccountSessionsTest, EventsComeOneAtATimeInOrderEachWithTheProfilesId) {
    backend.profiles().setProfile(teacherId, QString("guru_0042"));
    watch();
    ASSERT_TRUE(waitForEvents(1));
    signIn();
    // Signing out without waiting for the second event means the sign-in's profile read may still
    // be under way. The stream must nevertheless deliver the signed-in account, with its id,
    // before the signed-out one.
    test::awaitOrThrow(client->signOut());
    ASSERT_TRUE(waitForEvents(3));
    EXPECT_FALSE(events[0].isSignedIn());
    EXPECT_EQ(events[1].publicUserId, "guru_0042");
    EXPECT_FALSE(events[2].isSignedIn());
    subscription.cancel();
    signIn();
    // Absence cannot be waited for by count, so the loop runs for 50 ms to give an unwanted fourth
    // event time to arrive.
    QTest::qWait(50);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(AccountSessionsTest, APasswordHintLinksTheEmailProviderForItsUserOnly) {
    // A user whose record names google alone, in the metadata as in the identities, so support for
    // a password can only come from the stored hint.
    const testbackend::BackendUserSeed google{.email = "google.teacher@example.test",
                                 .password = "unused-password",
                                 .appMetadata = {{"provider", "google"}, {"providers", Json::array({"google"})}},
                                 .userMetadata = {{"pending_deletion_at", "2030-01-02T03:04:05Z"}},
                                 .identities = Json::array({{{"provider", "google"}, {"identity_data", Json::object()}}})};
    const QString googleId = backend.auth().addUser(google);
    // Hints under a blank user id belong to nobody.
    ASSERT_TRUE(layer->appSettings().write(kPasswordLinkedSettingPrefix, SettingValue::ofText("yes")).isSuccess());
    ASSERT_TRUE(layer->appSettings().write(kPasswordLinkedSettingPrefix + "  ", SettingValue::ofFlag(true)).isSuccess());
    test::awaitOrThrow(client->signInWithPassword(google.email, google.password));
    // Neither blank key may count for this user, although both hold an affirmative value.
    EXPECT_FALSE(service.currentAccount().supportsPasswordCredentials());

    // The hint is stored under the prefix followed by the user's id, and its text is read without
    // regard to case or surrounding spaces. It takes effect on the next read, without a new
    // sign-in.
    ASSERT_TRUE(layer->appSettings().write(kPasswordLinkedSettingPrefix + googleId, SettingValue::ofText(" YES ")).isSuccess());
    const AuthAccount hinted = service.currentAccount();
    EXPECT_TRUE(hinted.supportsPasswordCredentials());
    EXPECT_TRUE(hinted.pendingDeletionAt.has_value());
    watch();
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_TRUE(events[0].supportsPasswordCredentials());
    // Adding the email provider must leave the rest of the account as it was, in the stream as in
    // the synchronous read.
    EXPECT_EQ(events[0].pendingDeletionAt, hinted.pendingDeletionAt);
}

// One form input that must be refused locally. The signUp flag selects the action: true runs
// signUp, false runs signIn.
struct RefusedCase {
    const char* name;
    bool signUp;
    const char* email;
    const char* password;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }

class AccountFormChecksTest : public AccountSessionsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(AccountFormChecksTest, FailBeforeAnyRequest) {
    const RefusedCase& row = GetParam();
    // Comparing with the count taken just before the action keeps the check independent of
    // requests made during set-up.
    const auto before = backend.routes().everyRequest().size();
    const QString email = QString::fromUtf8(row.email);
    const QString password = QString::fromUtf8(row.password);
    EXPECT_EQ(actionFailureOf(row.signUp ? service.signUp(email, password) : service.signIn(email, password)), row.message);
    EXPECT_EQ(backend.routes().everyRequest().size(), before);
}

// In the sign-up rows the field not under test would pass, so the message can only come from the
// broken one. The password 1234567 has seven characters, one below the minimum, and guru@sekolah
// lacks a dot in its domain. The lambda turns the names into test names, so they must be unique
// and hold no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountFormChecksTest,
    ::testing::Values(RefusedCase{"SignUpBlankEmail", true, "  ", "kata-laluan-9", "Enter your email address."},
                      RefusedCase{"SignUpMalformedEmail", true, "guru@sekolah", "kata-laluan-9", "Enter a valid email address."},
                      RefusedCase{"SignUpSevenCharacters", true, "baru@sekolah.test", "1234567", "Use at least 8 characters."},
                      RefusedCase{"SignInMalformedEmail", false, "guru sekolah.test", "x", "Enter a valid email address."},
                      RefusedCase{"SignInEmptyPassword", false, "guru@sekolah.test", "", "Enter your password."}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

// Eight characters is the shortest password accepted. The id must end up the same in three places:
// the profile table, the user metadata and the current account.
TEST_F(AccountSessionsTest, SignUpWithEightCharactersClaimsTheChosenIdAndCopiesItToTheMetadata) {
    test::awaitOrThrow(service.signUp("  Baru@Sekolah.test ", "12345678"));

    // The address went out trimmed; the password as typed.
    const Json sent = Json::parse(backend.routes().requestsTo("auth.signup").at(0).body.toStdString());
    // Trimming leaves the case alone, while the backend lookup below finds the user by the
    // lower-case address.
    EXPECT_EQ(sent["email"], "Baru@Sekolah.test");
    EXPECT_EQ(sent["password"], "12345678");
    const QString userId = userIdOf("baru@sekolah.test");
    const std::optional<QString> claimed = backend.profiles().publicUserIdOf(userId);
    ASSERT_TRUE(claimed.has_value());
    // Only the fixed start is compared; the rest depends on the generated candidate.
    EXPECT_TRUE(claimed->startsWith("acct"));
    EXPECT_EQ(backend.auth().userRecord(userId)["user_metadata"]["user_id"], claimed->toStdString());
    EXPECT_EQ(service.currentAccount().publicUserId, *claimed);
}

// Without a session the claim has to wait, so the account exists at the backend with no public id
// and a confirmation mail is all that follows.
TEST_F(AccountSessionsTest, SignUpWhileConfirmationIsPendingClaimsNothing) {
    backend.auth().setEmailConfirmationRequired(true);
    test::awaitOrThrow(service.signUp("baru@sekolah.test", "12345678"));
    EXPECT_EQ(client->currentSession(), std::nullopt);
    EXPECT_EQ(backend.routes().requestCount("rest.rpc"), 1);  // the availability check only
    EXPECT_EQ(backend.profiles().publicUserIdOf(userIdOf("baru@sekolah.test")), std::nullopt);
    ASSERT_EQ(backend.auth().sentMails().size(), 1);
    EXPECT_EQ(backend.auth().sentMails()[0].kind, "signup");
}

TEST_F(AccountSessionsTest, SignUpOfKnownAddressesIsRefusedByTheirStatus) {
    EXPECT_EQ(actionFailureOf(service.signUp(kEmail, "12345678")), "This email has already been claimed.");
    backend.auth().addUser({.email = "menunggu@sekolah.test", .password = "12345678", .emailConfirmed = false});
    EXPECT_EQ(actionFailureOf(service.signUp("menunggu@sekolah.test", "12345678")),
              "This email is still waiting for confirmation. Check the inbox before trying again.");
    // Both refusals come from looking up the address status, so no sign-up request goes out for
    // either address.
    EXPECT_EQ(backend.routes().requestCount("auth.signup"), 0);
}

TEST_F(AccountSessionsTest, SignUpAnsweredWithoutIdentitiesSaysTheEmailIsLinkedElsewhere) {
    backend.routes().add("auth.signup", "POST", "/auth/v1/signup", [](const HttpRequest&) -> std::optional<HttpResponse> {
        // The status is 200, so success cannot be read from it alone: the empty identities list is
        // what marks the address as belonging to an existing account.
        return HttpResponse::json(200, R"({"id":"u-1","email":"baru@sekolah.test","identities":[]})");
    });
    EXPECT_EQ(actionFailureOf(service.signUp("baru@sekolah.test", "12345678")),
              "This email is already linked to an existing account. Sign in with Google or use your email password "
              "instead.");
}

TEST_F(AccountSessionsTest, ASignUpTimeOutSuggestsSigningInFirst) {
    backend.routes().holdRequests("auth.signup");
    QCoro::Task<void> pending = service.signUp("baru@sekolah.test", "12345678");
    // The request has to be on its way before time is moved, or the advance could pass before the
    // time-out has been started.
    ASSERT_TRUE(processEventsUntil([&] { return backend.routes().requestCount("auth.signup") == 1; }));
    timers.advanceMilliseconds(20'000);
    // The task can only be moved, not copied, hence std::move. The sentence leaves the outcome
    // open because the backend may have created the account before the answer was lost.
    EXPECT_EQ(actionFailureOf(std::move(pending)),
              "Unable to confirm whether the account was created. If you just tried this once already, try signing in "
              "with the same email before retrying.");
}

TEST_F(AccountSessionsTest, SignUpWhoseIdWasTakenMeanwhileSaysSo) {
    // The availability check says yes; the claim then finds the id gone.
    backend.routes().add("rest.rpc.claim", "POST", "/rest/v1/rpc/claim_profile_user_id",
                         [](const HttpRequest&) -> std::optional<HttpResponse> {
                             // 23505 is PostgreSQL's code for a unique violation. By now the
                             // account exists, so the message must not suggest that the whole
                             // sign-up failed.
                             return HttpResponse::json(409, R"({"code":"23505","message":"profile_user_id_taken"})");
                         });
    EXPECT_EQ(actionFailureOf(service.signUp("baru@sekolah.test", "12345678")),
              "Your account was created, but that user ID is no longer available. Sign in and choose another permanent "
              "user ID.");
}

TEST_F(AccountSessionsTest, SignInChecksTheAddressFirstAndSendsItTrimmed) {
    EXPECT_EQ(actionFailureOf(service.signIn("tiada@sekolah.test", kPassword)), "This email does not exist.");
    // An unknown address is refused before a password is sent anywhere.
    EXPECT_EQ(backend.routes().requestCount("auth.token"), 0);

    EXPECT_EQ(actionFailureOf(service.signIn(kEmail, "salah-kata-laluan")), "Email or password is incorrect.");
    EXPECT_EQ(actionFailureOf(service.signIn("  " + kEmail.toUpper() + " ", kPassword)), "");
    // The wrong password above also made a token request, so the last one is the successful
    // attempt.
    const Json sent = Json::parse(backend.routes().requestsTo("auth.token").last().body.toStdString());
    // The upper case survives: the address is trimmed but not lowered, and the backend still
    // matches it to the teacher.
    EXPECT_EQ(sent["email"], kEmail.toUpper().toStdString());
    EXPECT_EQ(service.currentAccount().userId, teacherId);
}

TEST_F(AccountSessionsTest, ASignInTimeOutHasItsOwnSentence) {
    backend.routes().holdRequests("auth.token");
    QCoro::Task<void> pending = service.signIn(kEmail, kPassword);
    ASSERT_TRUE(processEventsUntil([&] { return backend.routes().requestCount("auth.token") == 1; }));
    timers.advanceMilliseconds(20'000);
    EXPECT_EQ(actionFailureOf(std::move(pending)), "The sign-in request took too long. Check your connection and try again.");
}

// The action is finished once the browser has been opened; no session exists until the returned
// link is handed to the client. browserRedirectOf stands in for the browser and yields that link
// from the opened address.
TEST_F(AccountSessionsTest, GoogleSignInIsCompletedByTheLinkTheAuthorizePageReturns) {
    watch();
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(actionFailureOf(service.signInWithGoogle()), "");
    ASSERT_EQ(opened.size(), 1);
    const QUrl link = browserRedirectOf(opened[0]);
    EXPECT_EQ(test::awaitOrThrow(client->takeSignInLink(link)), SignInLinkOutcome::signedIn);
    // Waiting for a signed-in last event, not for a number of events, leaves room for others in
    // between.
    ASSERT_TRUE(processEventsUntil([&] { return !events.empty() && events.back().isSignedIn(); }));
    EXPECT_EQ(events.back().email, "google.teacher@example.test");
    EXPECT_EQ(events.back().primaryProvider, "google");
}

TEST_F(AccountSessionsTest, GoogleSignInWithoutABrowserSaysSo) {
    browserOpens = false;
    EXPECT_EQ(actionFailureOf(service.signInWithGoogle()), "Unable to open Google sign-in.");
}

TEST_F(AccountSessionsTest, SignOutForgetsThePendingResetEvenWhenTheBackendDoesNotAnswer) {
    signIn();
    ASSERT_TRUE(layer->appSettings().write(kPasswordResetPendingSetting, SettingValue::ofText("{}")).isSuccess());
    backend.routes().holdRequests("auth.logout");
    QCoro::Task<void> pending = service.signOut();
    // Read before the event loop runs again, so signOut must clear the setting before it first
    // suspends. Clearing it after the backend's answer would leave it behind whenever the request
    // times out, as it does here.
    EXPECT_TRUE(layer->appSettings().read(kPasswordResetPendingSetting).value().isEmpty());
    ASSERT_TRUE(processEventsUntil([&] { return backend.routes().requestCount("auth.logout") == 1; }));
    timers.advanceMilliseconds(20'000);
    EXPECT_EQ(actionFailureOf(std::move(pending)), "Signing out took too long. Check your connection and try again.");
}

TEST_F(AccountSessionsTest, NoOneIsEverInTheMiddleOfAnInteractiveSignIn) {
    signIn();
    // The answer is no even for the user who is signed in.
    EXPECT_FALSE(service.isInteractiveBootstrapInProgressFor(teacherId));
    EXPECT_FALSE(service.isInteractiveBootstrapInProgressFor(""));
}

// Signs up and signs in with the same password, so both paths get the chance to leak it. The
// search uses a distinctive part of it, which also catches a shortened copy.
TEST_F(AccountSessionsTest, NeitherTheLogNorTheSettingsHoldThePassword) {
    test::awaitOrThrow(service.signUp("baru@sekolah.test", "rahsia-sangat-1"));
    test::awaitOrThrow(client->signOut());
    test::awaitOrThrow(service.signIn("baru@sekolah.test", "rahsia-sangat-1"));
    for (const LogRecord& record : logs.records()) {
        EXPECT_FALSE(record.message.contains("rahsia")) << record.message.toStdString();
        EXPECT_FALSE(record.error.contains("rahsia")) << record.error.toStdString();
    }
    const QStringList keys = layer->appSettings().keys().value();
    for (const QString& key : keys) {
        // A setting that holds no text is passed over.
        const std::optional<QString> text = layer->appSettings().read(key).value().text();
        EXPECT_FALSE(text && text->contains("rahsia")) << key.toStdString();
    }
    // Only the query is searched: the body is where the password has to travel.
    for (const HttpRequest& request : backend.routes().everyRequest())
        EXPECT_FALSE(request.query.toString().contains("rahsia"));
}

}  // namespace
}  // namespace account_sessions_test
}  // namespace sk
