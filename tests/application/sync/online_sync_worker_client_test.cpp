/*
 * Runs the sync client against a scripted backend and checks which of two destinations answers a
 * call: the edge function that serves a route, or the worker reached over HTTP. A test usually
 * signs in, scripts the backend's routes or the worker address, makes the call, and then reads the
 * outcome from the fixture. The backend, the hand-moved timers and the log records are shared
 * within a test, so the order of these steps matters. The path taken is proved by request counts
 * and exact log lines, the result by the returned JSON or the error's message.
 */
#include "application/sync/online_sync_worker_client.h"

#include "application/account/hosted_errors.h"
#include "application/account/supabase_function_invoker.h"
#include "application/sync/online_sync_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace online_sync_worker_client_test {
namespace {

using test::SyncRoutes;
using testbackend::BackendOnlineSync;
using testbackend::HttpRequest;
using testbackend::HttpResponse;

// A route of the worker that has no edge function.
const QString kCustomRoute = QStringLiteral("/v1/custom");
// The name under which the backend counts and hands back requests to the custom route; it is a
// lookup key, not a path.
const QString kCustomWorker = QStringLiteral("worker.custom");

class OnlineSyncWorkerClientTest : public test::OnlineSyncFixture {
protected:
    // The worker's "/v1/custom" answers with the response given.
    void customAnswers(HttpResponse response, const QString& base = BackendOnlineSync::kWorkerPath) {
        // The handler keeps its own copy of the response, because it runs after this method has
        // returned. It gives the same response to every request, which tests that call the route
        // twice rely on.
        backend.routes().add(kCustomWorker, "GET", base + kCustomRoute,
                             [response](const HttpRequest&) { return response; });
    }

    // Keeps the records of one component only, in logged order. Callers use contains() on the
    // list, which compares whole messages, so any change to the client's wording breaks those
    // checks.
    QStringList clientLines() const {
        QStringList lines;
        for (const LogRecord& record : logs.records())
            if (record.component == "OnlineSyncWorkerClient") lines << record.message;
        return lines;
    }
};

TEST_F(OnlineSyncWorkerClientTest, AFunctionThatAnswersIsTheAnswerAndTheWorkerIsNotAsked) {
    signIn();
    const Json answer = test::awaitOrThrow(worker->getJson(QStringLiteral("/v1/status")));

    EXPECT_EQ(answer["status"]["latestRevision"], 0);
    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::statusFunction), 1);
    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::statusWorker), 0);
    EXPECT_TRUE(
        clientLines().contains("getJson: /v1/status routed directly to Supabase function (via invoker)"));
}

TEST_F(OnlineSyncWorkerClientTest, AFunctionThatTimesOutFallsBackToTheWorkerWithTheTokenAndDeviceHeaders) {
    const HostedSession session = signIn();
    // The function's request stays unanswered, so the call can leave the function only through the
    // time limit.
    backend.routes().holdRequests(SyncRoutes::pushFunction);
    // The task is kept rather than awaited here: it cannot finish until the test itself moves the
    // timers forward.
    QCoro::Task<Json> pending = worker->postJson(
        QStringLiteral("/v1/sync/push"), Json{{"deviceId", "device-a"}, {"mutations", Json::array()}});
    // The request must have arrived before time is advanced. Moving the timers sooner could miss a
    // time limit that has not started yet, and the call would stay pending.
    ASSERT_TRUE(waitForRequests(SyncRoutes::pushFunction, 1));
    timers.advanceMilliseconds(kHostedFunctionTimeLimit.count());
    const Json answer = test::awaitOrThrow(std::move(pending));

    EXPECT_EQ(answer, Json::parse(R"({"accepted":[]})"));
    ASSERT_EQ(backend.routes().requestCount(SyncRoutes::pushWorker), 1);
    const HttpRequest sent = backend.routes().requestsTo(SyncRoutes::pushWorker).first();
    // The worker must receive the token of the session signed in above, the same one the log check
    // below searches for.
    EXPECT_EQ(sent.bearerToken(), session.accessToken.toUtf8());
    EXPECT_EQ(sent.header("x-qnet-device-label"), "Linux device");
    EXPECT_EQ(sent.header("x-qnet-platform"), "linux");
    // The device id and the app version are not fixed by this test, so only their presence is
    // checked, unlike the label and platform above.
    EXPECT_FALSE(sent.header("x-qnet-device-id").isEmpty());
    EXPECT_FALSE(sent.header("x-qnet-app-version").isEmpty());
    EXPECT_EQ(sent.header("content-type"), "application/json");
    EXPECT_TRUE(
        clientLines().contains("postJson: /v1/sync/push direct function TimeoutException (The "
                               "online-sync-delta-push request timed out. Check "
                               "your connection and try again.), falling back to Worker HTTP POST"));
    // The body is logged by the names of its keys alone; the value "device-a" has no place in this
    // line.
    EXPECT_TRUE(
        clientLines().contains("postJson: /v1/sync/push → Worker HTTP POST, bodyKeys=(deviceId, mutations)"));
    // Goes through the records of all components, not just the client's, so that a token logged by
    // a lower layer fails the test as well.
    for (const LogRecord& record : logs.records()) {
        EXPECT_FALSE(record.message.contains(session.accessToken)) << record.message.toStdString();
        EXPECT_FALSE(record.message.contains(u"x-qnet-device-id")) << record.message.toStdString();
    }
}

TEST_F(OnlineSyncWorkerClientTest, AFunctionErrorFollowedByAFailingWorkerRethrowsTheFunctionsError) {
    signIn();
    backend.routes().failRequests(SyncRoutes::statusFunction, 500, R"({"error":"Function crashed"})");
    backend.routes().failRequests(SyncRoutes::statusWorker, 503, R"({"error":"Worker is down"})");

    const std::exception_ptr failure = failureOf(worker->getJson(QStringLiteral("/v1/status")));

    // An exception_ptr shows neither its type nor its content, so it is thrown again to be sorted
    // by the catch clauses. The two failures carry different statuses: 500 proves the function's
    // error came through, where 503 would mean the worker's had replaced it.
    try {
        std::rethrow_exception(failure);
    } catch (const HostedFunctionError& error) {
        EXPECT_EQ(error.status(), 500);
    } catch (...) {
        ADD_FAILURE() << messageOf(failure).toStdString();
    }
    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::statusWorker), 1);
    EXPECT_TRUE(
        clientLines().contains("getJson: /v1/status worker fallback failed after direct function error; "
                               "rethrowing original direct function "
                               "failure instead of retrying the same function again"));
}

// Being signed out is no reason to fall back: the function call's own message reaches the caller,
// and the worker's count stays at zero.
TEST_F(OnlineSyncWorkerClientTest, SignedOutFailsInTheFunctionCallAndNeverReachesTheWorker) {
    const std::exception_ptr failure = failureOf(worker->getJson(QStringLiteral("/v1/status")));

    EXPECT_EQ(messageOf(failure), "Sign in before continuing.");
    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::statusWorker), 0);
}

TEST_F(OnlineSyncWorkerClientTest, SignedOutARouteWithoutFunctionAsksToSignInBeforeSendingAnything) {
    EXPECT_EQ(messageOf(failureOf(worker->getJson(kCustomRoute))), OnlineSyncWorkerClient::kSignInMessage);
    // Looks at requests to every route, so an attempt at some function would be noticed as well as
    // one to the worker.
    EXPECT_TRUE(backend.routes().everyRequest().isEmpty());
}

// With no address there is nothing to fall back to. The caller must then see why the function
// failed, not the message about a missing configuration.
TEST_F(OnlineSyncWorkerClientTest, WithoutAWorkerAddressAFailingFunctionsErrorReachesTheCaller) {
    signIn();
    useWorkerUrl(QString());
    backend.routes().failRequests(SyncRoutes::statusFunction, 500, R"({"error":"Function crashed"})");

    const std::exception_ptr failure = failureOf(worker->getJson(QStringLiteral("/v1/status")));

    EXPECT_TRUE(messageOf(failure).startsWith("FunctionException(status: 500"))
        << messageOf(failure).toStdString();
}

TEST_F(OnlineSyncWorkerClientTest, WithoutAWorkerAddressARouteWithoutFunctionSaysWhereToSetIt) {
    signIn();
    // An address of blanks counts as none at all. It must lead to the "not configured" message and
    // not to the one for an invalid address.
    useWorkerUrl(QStringLiteral("   "));

    const QString message = messageOf(failureOf(worker->getJson(kCustomRoute)));

    EXPECT_EQ(message, OnlineSyncWorkerClient::notConfiguredMessage());
    EXPECT_TRUE(
        message.startsWith("Online Sync is not configured yet. Deploy the public Worker, then set its URL in "
                           "assets/templates/professional_shop_runtime_config.json or pass"));
    EXPECT_TRUE(message.contains("ONLINE_SYNC_WORKER_URL"));
    EXPECT_TRUE(message.endsWith(" before building the app."));
}

// The route is matched to its function without regard to case or surrounding blanks: "  /V1/Status
// " is counted as a request for "/v1/status".
TEST_F(OnlineSyncWorkerClientTest, ARouteWithBlanksAndCapitalsStillGoesToItsFunction) {
    signIn();
    test::awaitOrThrow(worker->getJson(QStringLiteral("  /V1/Status ")));

    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::statusFunction), 1);
}

// The base path and the route are joined as text would be: "/api" and "/v1/custom" give
// "/api/v1/custom". Resolving the route as a relative URL would drop "/api", since a path that
// starts with a slash replaces the base path.
TEST_F(OnlineSyncWorkerClientTest, ABasePathKeepsItsSlashBeforeTheRoute) {
    const HostedSession session = signIn();
    useWorkerUrl(backend.url() + QStringLiteral("/api"));
    customAnswers(HttpResponse::json(200, R"({"ok":true})"), QStringLiteral("/api"));

    const Json answer = test::awaitOrThrow(worker->getJson(kCustomRoute));

    EXPECT_EQ(answer, Json::parse(R"({"ok":true})"));
    ASSERT_EQ(backend.routes().requestCount(kCustomWorker), 1);
    EXPECT_EQ(backend.routes().requestsTo(kCustomWorker).first().path, "/api/v1/custom");
    EXPECT_EQ(backend.routes().requestsTo(kCustomWorker).first().bearerToken(), session.accessToken.toUtf8());
}

struct RefusedAddressCase {
    const char* name;
    const char* url;
};
// GoogleTest finds this function by the type of its argument and uses it to show a failing case by
// name instead of as raw bytes.
void PrintTo(const RefusedAddressCase& row, std::ostream* out) { *out << row.name; }

class RefusedWorkerAddressTest : public OnlineSyncWorkerClientTest,
                                 public ::testing::WithParamInterface<RefusedAddressCase> {};

TEST_P(RefusedWorkerAddressTest, IsInvalidForThisBuildAndNothingIsSent) {
    signIn();
    useWorkerUrl(QString::fromUtf8(GetParam().url));
    // Counted after signing in, so that any requests made by the sign-in itself do not disturb the
    // comparison.
    const int before = int(backend.routes().everyRequest().size());

    EXPECT_EQ(messageOf(failureOf(worker->getJson(kCustomRoute))),
              OnlineSyncWorkerClient::kInvalidWorkerUrlMessage);
    EXPECT_EQ(backend.routes().everyRequest().size(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedWorkerAddressTest,
                         ::testing::Values(RefusedAddressCase{"ABareHost", "sync.example.test"},
                                           RefusedAddressCase{"PlainHttpToAnotherComputer",
                                                              "http://sync.example.test/api"},
                                           RefusedAddressCase{"AnotherScheme", "ftp://sync.example.test"},
                                           RefusedAddressCase{"NoHost", "https:///v1"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct AnswerCase {
    const char* name;
    int status;
    QByteArray contentType;
    QByteArray body;
    std::optional<Json> expected;  // none: fails with `message`
    // Used only when `expected` is empty; rows that succeed leave it blank.
    QString message;
};
void PrintTo(const AnswerCase& row, std::ostream* out) { *out << row.name; }

class WorkerAnswerTest : public OnlineSyncWorkerClientTest,
                         public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WorkerAnswerTest, DecodesTheAnswerOrFailsWithItsMessage) {
    const AnswerCase& row = GetParam();
    signIn();
    HttpResponse response{row.status, {}, row.body};
    // A row without a content type sends no such header at all, rather than an empty one.
    if (!row.contentType.isEmpty()) response.headers.append({"content-type", row.contentType});
    customAnswers(response);

    // The first call exists to report an unexpected failure with its text; a second call then
    // fetches the value to compare. Both get the same answer from the scripted route.
    const std::exception_ptr failure = failureOf(worker->getJson(kCustomRoute));
    if (row.expected) {
        ASSERT_FALSE(failure) << messageOf(failure).toStdString();
        EXPECT_EQ(test::awaitOrThrow(worker->getJson(kCustomRoute)), *row.expected);
    } else {
        EXPECT_EQ(messageOf(failure), row.message);
        // A refused worker answer makes the client try a function next. This route has none, so
        // the worker's message must still be the one the caller gets.
        EXPECT_TRUE(clientLines().contains("getJson: /v1/custom Worker StateError (" + row.message +
                                           "), trying Supabase function fallback"));
    }
}

// The rows fix the rules for reading a body. A list is wrapped, so [1,2] becomes {"data":[1,2]},
// and error text is trimmed before use. A non-blank "error" fails the call even with status 200,
// while a blank one is ignored and stays in the answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerAnswerTest,
    ::testing::Values(
        AnswerCase{"NoContentIsAnEmptyObject", 204, "", "", Json::object(), {}},
        AnswerCase{"AListIsItsData", 200, "application/json", "[1,2]", Json::parse(R"({"data":[1,2]})"), {}},
        AnswerCase{"AnErrorStatusWithoutBodyNamesTheStatus", 500, "", "", std::nullopt,
                   "Online Sync request failed with status 500."},
        AnswerCase{"AnErrorStatusGivesItsErrorText", 403, "application/json",
                   R"({"error":"  Storage is full. "})", std::nullopt, "Storage is full."},
        AnswerCase{"ASuccessCarryingAnErrorFails", 200, "application/json",
                   R"({"error":"Invalid session token"})", std::nullopt, "Invalid session token"},
        AnswerCase{"ASuccessWithABlankErrorIsTheAnswer",
                   200,
                   "application/json",
                   R"({"error":" ","ok":1})",
                   Json::parse(R"({"error":" ","ok":1})"),
                   {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(OnlineSyncWorkerClientTest, ANonJsonAnswerFailsAndOnlyItsShapeIsLogged) {
    signIn();
    // The page is 313 bytes long (6 + 300 + 7), which is the length the log must give. The long
    // run of one letter makes any logged piece of the body easy to find.
    const QByteArray page = "<html>" + QByteArray(300, 'x') + "</html>";
    customAnswers(HttpResponse::text(200, page, "text/html"));

    const QString message = messageOf(failureOf(worker->getJson(kCustomRoute)));

    EXPECT_EQ(message, "Online Sync server returned an invalid response.");
    EXPECT_TRUE(clientLines().contains(
        QStringLiteral(
            "Online Sync worker returned a non-JSON response (status=200, contentType=text/html, length=%1).")
            .arg(page.size())));
    for (const LogRecord& record : logs.records())
        EXPECT_FALSE(record.message.contains(u"xxxx")) << record.message.toStdString();
}

TEST_F(OnlineSyncWorkerClientTest, AHeldAccessFailsOnceAnotherUserIsSignedIn) {
    signIn();
    // The access is taken while the first user is signed in and used after the switch. The call
    // must fail before any request goes out, or one user's work would run under the other's
    // session.
    const OnlineSyncAccess held = access();
    signInOther();

    EXPECT_EQ(messageOf(failureOf(worker->getJson(QStringLiteral("/v1/status"), held))),
              OnlineSyncWorkerClient::kAccountChangedMessage);
    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::statusFunction), 0);
}

}  // namespace
}  // namespace online_sync_worker_client_test
}  // namespace sk
