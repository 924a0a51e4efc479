/*
 * Drives the hosted backend client through whole sign-in stories and judges each by what can be
 * seen from outside: the current session, the secrets in `credentials`, the log, the files on disk
 * and the requests the backend counted. A session starts by password, by a provider's page or by
 * an emailed link; the last two end in takeSignInLink(), which needs a flow begun beforehand. The
 * fixture signs nobody in, so a test that needs a session makes its own. Where a test replaces
 * `client`, the credential store is what carries over to the next one.
 */
#include "application/account/http_hosted_backend_client.h"

#include "application/account/auth_redirect_registration.h"
#include "application/account/hosted_backend_fixture.h"
#include "application/account/hosted_errors.h"
#include "application/account/sign_in_link_relay.h"

#include <QDirIterator>
#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace sk {
namespace http_hosted_backend_client_test {
namespace {

// Gives the link with exactly one value for the key. Adding alone would append: state=a would
// become state=a&state=forged, with two values to choose from. The link is taken by value, so the
// caller's own stays as it was.
QUrl withQuery(QUrl link, const QString& key, const QString& value) {
    QUrlQuery query(link);
    query.removeAllQueryItems(key);
    query.addQueryItem(key, value);
    link.setQuery(query);
    return link;
}

// Adds the searches for secrets in files and log, and the first half of a provider sign-in. The
// link from providerLink() has not been taken yet, so a test can alter it before handing it to
// takeSignInLink().
class HttpHostedBackendClientTest : public test::HostedBackendFixture {
protected:
    // Every file under the fixture's home folder (the data folder and the temporary folder).
    QByteArray everythingStored() const {
        // The contents run together into one array, so a single contains() searches the whole
        // folder tree.
        QByteArray all;
        QDirIterator files(QString::fromStdString(home.path().string()), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)) all += file.readAll();
        }
        return all;
    }

    // Records go through formatLogLine() first, so a search sees the lines as formatted and not
    // just their messages.
    QString everythingLogged() const {
        QString all;
        for (const LogRecord& record : logs.records()) all += formatLogLine(record) + u'\n';
        return all;
    }

    // The sign-in link the provider's page sends the browser back with.
    QUrl providerLink() {
        // These are EXPECT checks because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a QUrl. The fixture's browser callback appends each
        // page it is given, so opened.last() is the page of this flow.
        EXPECT_TRUE(test::awaitOrThrow(client->signInWithOAuth(QStringLiteral("google"), kAuthRedirectUrl)));
        EXPECT_FALSE(opened.isEmpty());
        return browserRedirectOf(opened.last());
    }
};

TEST_F(HttpHostedBackendClientTest, AKeptSignInSurvivesARestart) {
    const HostedSession session = signIn();
    EXPECT_TRUE(client->sessionIsKept());
    EXPECT_EQ(credentials.secrets().value(kRefreshTokenCredential), session.refreshToken);

    // The old client goes before the new one is made, as in a restart: only the credential store
    // links the two.
    client.reset();
    client = makeClient();

    ASSERT_TRUE(client->currentSession());
    EXPECT_EQ(client->currentSession()->user.id, teacherId);
    // Refresh tokens work once: the new session's token is the one kept now.
    EXPECT_NE(client->currentSession()->refreshToken, session.refreshToken);
    // If the store still held the first token, the next start would present one that is already
    // used up.
    EXPECT_EQ(credentials.secrets().value(kRefreshTokenCredential), client->currentSession()->refreshToken);
}

TEST_F(HttpHostedBackendClientTest, AStoreThatRefusesKeepsNothingAndSaysSoOnce) {
    credentials.refuse();
    client = makeClient();

    signIn();
    // Sign-in and refresh each bring a refresh token to keep, so the store has two occasions to
    // refuse while the log may hold one line about it.
    test::awaitOrThrow(client->refreshSession());

    EXPECT_TRUE(client->currentSession());
    EXPECT_FALSE(client->sessionIsKept());
    EXPECT_TRUE(credentials.secrets().isEmpty());
    EXPECT_EQ(logs.withPrefix("Sign-in is not kept on this computer").size(), 1);
    // The session lived in memory alone, so it ends with its client and the next one finds nothing
    // to restore.
    client.reset();
    client = makeClient();
    EXPECT_FALSE(client->currentSession());
}

TEST_F(HttpHostedBackendClientTest, NoTokenReachesTheLogOrAnyFile) {
    const HostedSession first = signIn();
    const std::optional<HostedSession> refreshed = test::awaitOrThrow(client->refreshSession());
    ASSERT_TRUE(refreshed);
    test::awaitOrThrow(client->updateUserMetadata(Json{{"school", "SK Taman Megah"}}));
    // Something the data layer writes, beside.
    ASSERT_TRUE(layer->appSettings().write("account.device_id", SettingValue::ofText("d-1")).isSuccess());

    // Gathered after the last call, so that sign-in, refresh, metadata update and settings write
    // have all had their chance to leave a trace.
    const QByteArray stored = everythingStored();
    const QString logged = everythingLogged();
    for (const QString& token : {first.accessToken, first.refreshToken, refreshed->accessToken, refreshed->refreshToken}) {
        EXPECT_FALSE(stored.contains(token.toUtf8()));
        EXPECT_FALSE(logged.contains(token));
    }
    EXPECT_FALSE(logged.contains(kPassword));
}

TEST_F(HttpHostedBackendClientTest, SignOutEndsTheSessionHereAndAtTheBackend) {
    const HostedSession session = signIn();
    // The spy starts after the sign-in, so the one change counted below is that of signOut().
    QSignalSpy changes(client.get(), &HostedBackendClient::authStateChanged);

    test::awaitOrThrow(client->signOut());

    EXPECT_FALSE(client->currentSession());
    EXPECT_FALSE(credentials.secrets().contains(kRefreshTokenCredential));
    // Forgetting the token here would not be enough: the backend must stop recognising it too, or
    // a copy of it would still work.
    EXPECT_FALSE(backend.auth().userOfAccessToken(session.accessToken.toUtf8()));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<AuthChange>(), AuthChange::signedOut);
}

TEST_F(HttpHostedBackendClientTest, WrongCredentialsFailWithTheBackendsWords) {
    try {
        test::awaitOrThrow(client->signInWithPassword(kEmail, QStringLiteral("salah")));
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test by itself.
        FAIL() << "signed in with a wrong password";
    } catch (const HostedRequestError& error) {
        EXPECT_EQ(error.status(), 400);
        EXPECT_EQ(error.message(), "Invalid login credentials");
    }
    EXPECT_FALSE(client->currentSession());
}

TEST_F(HttpHostedBackendClientTest, CallsWhileSignedOutKeepThePublishableKeyForTheNext) {
    backend.addRpc("ping", [](const Json&, const QString&) { return testbackend::HttpResponse::json(200, "1"); });
    // A key used up by the first call would show only at a later one, hence three rounds here and
    // two calls of other kinds after them.
    for (int call = 0; call < 3; ++call) EXPECT_EQ(test::awaitOrThrow(client->rpc("ping", Json::object())), Json(1));
    EXPECT_EQ(test::awaitOrThrow(client->invokeFunction("auth-email-status", Json{{"email", "guru@sekolah.test"}})),
              Json::parse(R"({"exists":true,"emailConfirmed":true})"));
    EXPECT_NO_THROW(test::awaitOrThrow(client->resetPasswordForEmail("guru@sekolah.test", "x://y")));
}

// Plain http to another host leaves the client unconfigured and the reason in the log. The
// fixture's own client shows the exception: its backend is reached by http on 127.0.0.1.
TEST_F(HttpHostedBackendClientTest, AnAddressOtherThanHttpsOrThisComputerIsRefused) {
    HttpHostedBackendClient elsewhere(credentials, clock, timers, {});
    elsewhere.initialize({QStringLiteral("http://backend.example.org"), backend.publishableKey()});
    EXPECT_FALSE(elsewhere.isConfigured());
    EXPECT_TRUE(logs.contains("Hosted backend address refused: only https, or http to this computer."));
}

TEST_F(HttpHostedBackendClientTest, AProviderLinkSignsInOnceWhileItsFlowIsPending) {
    const QUrl link = providerLink();
    ASSERT_EQ(link.scheme(), kAuthRedirectScheme);
    // With this method the page's address carries a SHA-256 hash of the verifier, so seeing that
    // address is not enough to redeem the code.
    EXPECT_TRUE(QUrlQuery(opened.last()).queryItemValue("code_challenge_method") == "s256");

    EXPECT_EQ(test::awaitOrThrow(client->takeSignInLink(link)), SignInLinkOutcome::signedIn);
    ASSERT_TRUE(client->currentSession());
    EXPECT_EQ(client->currentSession()->user.email, "google.teacher@example.test");
    // The same link a second time finds no flow waiting for it.
    EXPECT_EQ(test::awaitOrThrow(client->takeSignInLink(link)), SignInLinkOutcome::noPendingFlow);
}

// One altered link and the outcome it must give. With startFlow the link is the genuine one of a
// pending flow; without it, a made-up one that nothing waits for. The lambdas given for `alter`
// must capture nothing, or they would not convert to a function pointer.
struct LinkCase {
    const char* name;
    bool startFlow;
    QUrl (*alter)(const QUrl& link);
    SignInLinkOutcome expected;
};
// gtest finds this by argument-dependent lookup and prints the row's name in its reports instead
// of the bytes of the struct.
void PrintTo(const LinkCase& row, std::ostream* out) { *out << row.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base beside the fixture's.
class SignInLinkTest : public HttpHostedBackendClientTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SignInLinkTest, ALinkIsTakenOnlyWhenItAnswersAFlowOfOurs) {
    const LinkCase& row = GetParam();
    QUrl link = withQuery(QUrl(kAuthRedirectUrl), "code", "made-up");
    link = withQuery(link, "state", "made-up");
    if (row.startFlow) link = providerLink();

    EXPECT_EQ(test::awaitOrThrow(client->takeSignInLink(row.alter(link))), row.expected);
    EXPECT_FALSE(client->currentSession());
    // Whatever the outcome, the link must be turned down before its code is sent for exchange, so
    // the token route has seen no request at all.
    EXPECT_EQ(backend.routes().requestCount("auth.token"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignInLinkTest,
    ::testing::Values(
        LinkCase{"WithoutAFlow", false, [](const QUrl& link) { return link; }, SignInLinkOutcome::noPendingFlow},
        LinkCase{"WithAWrongState", true,
                 [](const QUrl& link) { return withQuery(link, "state", "forged"); },
                 SignInLinkOutcome::wrongState},
        LinkCase{"WithTokensInItsFragment", true,
                 [](const QUrl& link) {
                     // Code and state are still the genuine ones, so it is the fragment that gets
                     // the link refused.
                     QUrl altered = link;
                     altered.setFragment("access_token=stolen&refresh_token=stolen");
                     return altered;
                 },
                 SignInLinkOutcome::refused},
        LinkCase{"WithoutACode", true,
                 [](const QUrl& link) {
                     // The state still matches the pending flow: a right state without a code is
                     // refused, not reported as wrongState.
                     QUrl altered = link;
                     QUrlQuery query(altered);
                     query.removeAllQueryItems("code");
                     altered.setQuery(query);
                     return altered;
                 },
                 SignInLinkOutcome::refused},
        LinkCase{"OfAnotherScheme", true,
                 [](const QUrl& link) {
                     // The scheme decides first: even with the right code and state, an https
                     // address does not count as a sign-in link.
                     QUrl altered = link;
                     altered.setScheme("https");
                     return altered;
                 },
                 SignInLinkOutcome::notSignInLink}),
    [](const ::testing::TestParamInfo<LinkCase>& row) { return std::string(row.param.name); });

TEST_F(HttpHostedBackendClientTest, AConfirmationLinkByEmailSignsInOnceWithinADay) {
    backend.auth().setEmailConfirmationRequired(true);
    const SignUpAnswer answer = test::awaitOrThrow(
        client->signUp("baru@sekolah.test", "kata-laluan-2", Json{{"user_id", "baru_1234"}}, kAuthRedirectUrl));
    // While the address is unconfirmed, signing up gives no session; it comes from taking the
    // link.
    EXPECT_FALSE(answer.session);
    ASSERT_EQ(backend.auth().sentLinks().size(), 1);
    const QUrl link(backend.auth().sentLinks().first());
    // The verifier waits in the credential store, never in a file.
    EXPECT_TRUE(credentials.secrets().contains(kEmailLinkVerifierCredential));

    EXPECT_EQ(test::awaitOrThrow(client->takeSignInLink(link)), SignInLinkOutcome::signedIn);
    EXPECT_EQ(client->currentSession()->user.email, "baru@sekolah.test");
    // Taking the link removes the verifier, which is why the second attempt below finds no flow.
    EXPECT_FALSE(credentials.secrets().contains(kEmailLinkVerifierCredential));
    EXPECT_EQ(test::awaitOrThrow(client->takeSignInLink(link)), SignInLinkOutcome::noPendingFlow);
}

TEST_F(HttpHostedBackendClientTest, AResetLinkOlderThanADayIsNotTaken) {
    test::awaitOrThrow(client->resetPasswordForEmail(kEmail, kAuthRedirectUrl));
    ASSERT_EQ(backend.auth().sentLinks().size(), 1);
    // One second past a day: 86,400,000 ms + 1,000 ms. The link itself is unaltered, so only its
    // age can turn it away.
    clock.advanceMilliseconds(24LL * 3600 * 1000 + 1000);

    EXPECT_EQ(test::awaitOrThrow(client->takeSignInLink(QUrl(backend.auth().sentLinks().first()))),
              SignInLinkOutcome::noPendingFlow);
    EXPECT_FALSE(client->currentSession());
}

// Plays both copies in one process: the relay listens as the running copy, then the link is
// forwarded under the same server name. `source` is declared before the relay that refers to it,
// so it is destroyed after it.
TEST_F(HttpHostedBackendClientTest, ASecondCopyHandsItsLinkToTheRunningOne) {
    SignInLinkSource source;
    SignInLinkRelay relay(source);
    const QString name = SignInLinkRelay::serverNameFor("cikgu", QString::fromStdString(home.path().string()));
    ASSERT_TRUE(relay.listen(name));
    QList<QUrl> received;
    QObject::connect(&source, &SignInLinkSource::linkArrived, [&](const QUrl& link) { received.append(link); });
    const QUrl link = providerLink();

    // The second copy's side: its arguments hold the link, and the running copy takes it.
    const std::optional<QUrl> argument = signInLinkInArguments({"sheetkeeper", link.toString(QUrl::FullyEncoded)});
    ASSERT_TRUE(argument);
    EXPECT_TRUE(SignInLinkRelay::forwardToRunningCopy(name, *argument));
    // The receiving side needs the event loop to run, so success of the forwarding does not yet
    // mean that linkArrived was emitted.
    ASSERT_TRUE(processEventsUntil([&] { return !received.isEmpty(); }));

    EXPECT_EQ(received.first(), link);
    EXPECT_EQ(test::awaitOrThrow(client->takeSignInLink(received.first())), SignInLinkOutcome::signedIn);
    // Nobody listens under this name, so the caller learns that no running copy took the link.
    EXPECT_FALSE(SignInLinkRelay::forwardToRunningCopy(name + "-none", link, 200));
}

}  // namespace
}  // namespace http_hosted_backend_client_test
}  // namespace sk
