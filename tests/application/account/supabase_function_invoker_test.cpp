/*
 * Follows a call of a protected function from the session check to the decoded answer. The invoker
 * first needs a valid session, refreshing an expired one, then sends the request, decodes the body
 * by its media type and throws for a status outside 200 to 299. Most tests sign in, register an
 * answer for "echo", make the call, and then compare the result with what the backend received and
 * what was logged. Time-outs run on the manual timers, so no test waits for them in real time.
 */
#include "application/account/supabase_function_invoker.h"

#include "application/account/hosted_backend_fixture.h"
#include "application/account/hosted_errors.h"
#include "application/errors/any_error.h"

#include <gtest/gtest.h>

namespace sk {
namespace supabase_function_invoker_test {
namespace {

using testbackend::FunctionCall;
using testbackend::HttpResponse;

// Supplies the function under call, the call itself and views of its failure and log lines. A call
// needs signIn() first; without a session it fails before anything is sent.
class SupabaseFunctionInvokerTest : public test::HostedBackendFixture {
protected:
    // The function "echo" answers with the response given.
    void answerWith(HttpResponse response) {
        // The response is captured by copy because the handler runs later, when a request arrives.
        // Registering "echo" again replaces the earlier answer.
        backend.addFunction(QStringLiteral("echo"), [response](const FunctionCall&) { return response; });
    }

    // Hands on the invoker's task without awaiting it, so a test can also act while the call is
    // under way. The manual `timers` go along, which leaves the time-out in the test's hands.
    QCoro::Task<HostedFunctionResponse> call(std::optional<Json> body = std::nullopt,
                                             HttpSender* http = nullptr,
                                             HostedJsonAnswer jsonAnswer = HostedJsonAnswer::value) {
        return invokeProtectedSupabaseFunction(*client, QStringLiteral("echo"), std::move(body), timers, http,
                                               jsonAnswer);
    }

    // The failure of the call, rethrown for the test to catch.
    std::exception_ptr failureOf(QCoro::Task<HostedFunctionResponse> task) {
        try {
            test::awaitOrThrow(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        // Null means the call succeeded. Tests check for that before rethrowing, since
        // std::rethrow_exception() must not be given a null pointer.
        return nullptr;
    }

    // Filtering by component keeps the lines of the client and other parts out, so an empty list
    // means that the invoker itself logged nothing.
    QStringList invokerLines() const {
        QStringList lines;
        for (const LogRecord& record : logs.records())
            if (record.component == "SupabaseFunctionInvoker") lines << record.message;
        return lines;
    }
};

// One response and the body it must decode to. `loggedType` is the media type as the log names it:
// in lower case, without parameters such as charset, and text/plain where the header is absent.
// `jsonAnswer` comes last with a default, so rows that want the parsed value can leave it out.
struct BodyCase {
    const char* name;
    int status;
    QByteArray contentType;  // empty: no Content-Type header
    QByteArray body;
    HostedFunctionBody expected;
    QString loggedType;
    HostedJsonAnswer jsonAnswer = HostedJsonAnswer::value;
};
void PrintTo(const BodyCase& row, std::ostream* out) { *out << row.name; }

class DecodingTest : public SupabaseFunctionInvokerTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(DecodingTest, DecodesTheBodyByItsMediaType) {
    const BodyCase& row = GetParam();
    signIn();
    HttpResponse response{row.status, {}, row.body};
    // The header is left out altogether for the row about a missing type, since a header without a
    // value would be a different case.
    if (!row.contentType.isEmpty()) response.headers.append({"content-type", row.contentType});
    answerWith(response);

    const HostedFunctionResponse answer = test::awaitOrThrow(call(std::nullopt, nullptr, row.jsonAnswer));

    EXPECT_EQ(answer.body, row.expected);
    EXPECT_TRUE(invokerLines().contains(
        QStringLiteral("Function echo responded with status %1 and content-type %2.").arg(row.status).arg(row.loggedType)));
}

// The type decides, not the look of the body: JSON text without a Content-Type stays text. Asked
// for as text, JSON keeps its outer spaces and its 5.0 exactly as sent. The byte row passes its
// length of 3 because its first byte is NUL, where a C string would end. Status 299 is the upper
// edge of success; 300 is among the failures further down.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodingTest,
    ::testing::Values(
        BodyCase{"NoContentWithAnEmptyJsonBodyIsTheEmptyText", 204, "application/json", "", QString(),
                 "application/json"},
        BodyCase{"JsonWithACharsetIsParsed", 200, "application/json; charset=utf-8", R"({"ok":true,"n":5.0})",
                 Json::parse(R"({"ok":true,"n":5.0})"), "application/json"},
        BodyCase{"UpperCaseHtmlIsText", 200, "TEXT/HTML", "<p>Sedia</p>", QString("<p>Sedia</p>"),
                 "text/html"},
        BodyCase{"OctetStreamIsBytes", 200, "application/octet-stream", QByteArray("\x00\x01\xff", 3),
                 QByteArray("\x00\x01\xff", 3), "application/octet-stream"},
        BodyCase{"NoContentTypeIsText", 200, "", R"({"looks":"like json"})",
                 QString(R"({"looks":"like json"})"), "text/plain"},
        BodyCase{"TheLastSuccessStatus", 299, "text/plain", "done", QString("done"), "text/plain"},
        BodyCase{"JsonAskedForAsTextIsItsTextAsItCame", 200, "application/json", R"( {"n": 5.0} )",
                 HostedJsonText{R"( {"n": 5.0} )"}, "application/json", HostedJsonAnswer::text},
        BodyCase{"AnEmptyJsonBodyAskedForAsTextIsTheEmptyText", 204, "application/json", "", QString(),
                 "application/json", HostedJsonAnswer::text},
        BodyCase{"OtherTypesAskedForAsTextAreAsBefore", 200, "text/plain", "done", QString("done"),
                 "text/plain", HostedJsonAnswer::text}),
    [](const ::testing::TestParamInfo<BodyCase>& row) { return std::string(row.param.name); });

// Lengths are in characters. The body is a run of x, one byte each, so its length in bytes is the
// same.
struct FailureCase {
    const char* name;
    int status;
    qsizetype bodyLength;
    QString loggedSnippetEnd;  // how the logged snippet ends
    qsizetype loggedLength;
};
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

class FailureTest : public SupabaseFunctionInvokerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, AStatusOutsideTheSuccessRangeFailsWithTheDecodedBodyAndALoggedSnippet) {
    const FailureCase& row = GetParam();
    signIn();
    const QByteArray body(row.bodyLength, 'x');
    answerWith(HttpResponse::text(row.status, body));

    const std::exception_ptr failure = failureOf(call(Json{{"recordId", "r1"}}));

    ASSERT_TRUE(failure);
    try {
        // Only HostedFunctionError is caught, so a failure of another type escapes and fails the
        // test.
        std::rethrow_exception(failure);
    } catch (const HostedFunctionError& error) {
        EXPECT_EQ(error.status(), row.status);
        // The error carries the whole body even where the logged snippet is cut.
        EXPECT_EQ(error.details(), HostedFunctionBody(QString::fromLatin1(body)));
        EXPECT_TRUE(toText(error).startsWith(QStringLiteral("FunctionException(status: %1, details: xx").arg(row.status)));
    }
    const QList<LogRecord> failed = logs.withPrefix(QStringLiteral("Function echo failed with status %1: ").arg(row.status));
    ASSERT_EQ(failed.size(), 1);
    // Takes everything after the first ": ", which is the snippet alone, as the body of x holds no
    // such separator.
    const QString snippet = failed[0].message.section(QStringLiteral(": "), 1);
    EXPECT_EQ(snippet.size(), row.loggedLength);
    EXPECT_TRUE(snippet.endsWith(row.loggedSnippetEnd));
    // A failing status leaves two lines: the one with the snippet and this general one, which a
    // time-out leaves as well.
    EXPECT_TRUE(logs.contains(QStringLiteral("Function echo threw before completion.")));
}

// The cut falls after 500 characters: a body of 500 is logged whole, while one of 501 gives 500
// characters and three dots, 503 in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    ::testing::Values(FailureCase{"FiveHundredCharactersAreLoggedWhole", 500, 500, "xxx", 500},
                      FailureCase{"FiveHundredAndOneAreCut", 500, 501, "x...", 503},
                      FailureCase{"ARedirectStatusIsAFailure", 300, 10, "xxx", 10},
                      FailureCase{"NotImplemented", 501, 20, "xxx", 20}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

// Only an answer of success is given as its text: a failure's JSON body is its value, as it is
// shown and logged.
TEST_F(SupabaseFunctionInvokerTest, AFailureAskedForAsTextGivesItsJsonBodyAsItsValue) {
    signIn();
    answerWith(HttpResponse::json(503, R"({"error": "busy"})"));

    const std::exception_ptr failure = failureOf(call(std::nullopt, nullptr, HostedJsonAnswer::text));

    ASSERT_TRUE(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const HostedFunctionError& error) {
        // Compared as a parsed value, so the space after the colon in the body sent plays no part.
        EXPECT_EQ(error.details(), HostedFunctionBody(Json{{"error", "busy"}}));
    }
}

TEST_F(SupabaseFunctionInvokerTest, SendsTheSessionTokenTheKeyAndTheBodyAsJson) {
    const HostedSession session = signIn();
    answerWith(HttpResponse::json(200, "{}"));

    test::awaitOrThrow(call(Json{{"title", "Markah Ujian"}, {"count", 3}}));
    test::awaitOrThrow(call());

    // Requests come in order of arrival: the first had a body, the second none.
    const QList<testbackend::HttpRequest> received = backend.routes().requestsTo("functions.echo");
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].header("authorization"), "Bearer " + session.accessToken.toUtf8());
    EXPECT_EQ(received[0].header("apikey"), backend.publishableKey().toUtf8());
    EXPECT_EQ(received[0].header("content-type"), "application/json");
    // The fields keep the order they were given in; sorted by name, "count" would come before
    // "title".
    EXPECT_EQ(received[0].body, R"({"title":"Markah Ujian","count":3})");
    // Without a body there is no content type either, so the function is not told to expect JSON.
    EXPECT_TRUE(received[1].header("content-type").isEmpty());
    EXPECT_TRUE(received[1].body.isEmpty());
    // The log names the kind of payload and not its content: map for an object, none when no body
    // was given.
    EXPECT_TRUE(invokerLines().contains(QStringLiteral("Invoking function echo at %1/functions/v1/echo with payload kind=map.")
                                            .arg(backend.url())));
    EXPECT_TRUE(invokerLines().contains(QStringLiteral("Invoking function echo at %1/functions/v1/echo with payload kind=none.")
                                            .arg(backend.url())));
}

TEST_F(SupabaseFunctionInvokerTest, WithoutASessionNothingIsSent) {
    answerWith(HttpResponse::json(200, "{}"));

    const std::exception_ptr failure = failureOf(call());

    ASSERT_TRUE(failure);
    EXPECT_EQ(AnyError(failure).textForm(), "Bad state: Sign in before continuing.");
    EXPECT_EQ(backend.routes().requestCount("functions.echo"), 0);
    // The session check comes before the first log line, so not even an "Invoking" line appears.
    EXPECT_TRUE(invokerLines().isEmpty());
}

TEST_F(SupabaseFunctionInvokerTest, AnExpiredSessionIsRefreshedFirst) {
    const HostedSession first = signIn();
    answerWith(HttpResponse::json(200, "{}"));
    // 3,571 s pass of the token's 3,600. The margin makes up for a token that could run out while
    // the request is on its way.
    clock.advanceMilliseconds((3600 - 29) * 1000);  // 29 s left: counts as expired

    test::awaitOrThrow(call());

    EXPECT_TRUE(logs.contains("Session expired before invoking echo. Attempting refresh."));
    const QList<testbackend::HttpRequest> received = backend.routes().requestsTo("functions.echo");
    ASSERT_EQ(received.size(), 1);
    EXPECT_NE(received[0].header("authorization"), "Bearer " + first.accessToken.toUtf8());
    // The request carries the token the client holds now, so the refreshed session was both kept
    // and used.
    EXPECT_EQ(received[0].header("authorization"), "Bearer " + client->currentSession()->accessToken.toUtf8());
}

TEST_F(SupabaseFunctionInvokerTest, AnExpiredSessionWhoseRefreshGivesNoneSendsNothing) {
    signIn();
    answerWith(HttpResponse::json(200, "{}"));
    // The refresh is now turned down for good, which ends the session. The caller sees the same
    // message as when never signed in.
    backend.auth().revokeRefreshTokens();
    clock.advanceMilliseconds(3600 * 1000);

    const std::exception_ptr failure = failureOf(call());

    EXPECT_EQ(AnyError(failure).textForm(), "Bad state: Sign in before continuing.");
    EXPECT_EQ(backend.routes().requestCount("functions.echo"), 0);
    EXPECT_FALSE(client->currentSession());
}

TEST_F(SupabaseFunctionInvokerTest, AFailedRefreshIsLoggedAndPassedOn) {
    signIn();
    answerWith(HttpResponse::json(200, "{}"));
    // Registered after signIn(), so the sign-in still gets the backend's own answers and only the
    // refresh meets the 503.
    backend.routes().add("auth.token", "POST", "/auth/v1/token", [](const testbackend::HttpRequest&) {
        return HttpResponse::error(503, "unavailable", "Service Unavailable");
    });
    clock.advanceMilliseconds(3600 * 1000);

    const std::exception_ptr failure = failureOf(call());

    ASSERT_TRUE(failure);
    // A backend that is unavailable says nothing about the session, so its error reaches the
    // caller instead of the request to sign in.
    EXPECT_TRUE(AnyError(failure).textForm().contains("status 503")) << AnyError(failure).textForm().toStdString();
    const QList<LogRecord> logged = logs.withPrefix("Session refresh failed before invoking echo.");
    ASSERT_EQ(logged.size(), 1);
    EXPECT_FALSE(logged[0].error.isEmpty());
    EXPECT_EQ(backend.routes().requestCount("functions.echo"), 0);
}

TEST_F(SupabaseFunctionInvokerTest, ATimeOutLeavesTheCallersClientOpen) {
    signIn();
    // An empty optional means no answer: the request arrives and stays open, leaving the time-out
    // as the only way for the call to end.
    backend.addFunction(QStringLiteral("echo"), [](const FunctionCall&) { return std::optional<HttpResponse>(); });
    HttpClient callers;

    QCoro::Task<HostedFunctionResponse> pending = call(std::nullopt, &callers);
    // The request has to reach the backend before time moves, so that the time-out strikes a call
    // that is really waiting for its answer.
    ASSERT_TRUE(processEventsUntil([&] { return backend.routes().requestCount("functions.echo") == 1; }));
    // The limit is 20,000 ms: at 19,999 the call is still pending, and one millisecond more ends
    // it.
    timers.advanceMilliseconds(19'999);
    EXPECT_FALSE(pending.isReady());
    timers.advanceMilliseconds(1);
    const std::exception_ptr failure = failureOf(std::move(pending));

    ASSERT_TRUE(failure);
    EXPECT_EQ(AnyError(failure).textForm(),
              "Exception: The echo request timed out. Check your connection and try again.");
    EXPECT_TRUE(logs.contains("Function echo timed out after 20000 ms."));
    EXPECT_TRUE(logs.contains("Function echo threw before completion."));
    // The caller's client still works.
    answerWith(HttpResponse::json(200, R"({"again":1})"));
    // Goes through the same HttpClient as the call that timed out. Had the time-out closed it,
    // this second call would fail.
    EXPECT_EQ(test::awaitOrThrow(call(std::nullopt, &callers)).body, HostedFunctionBody(Json{{"again", 1}}));
}

}  // namespace
}  // namespace supabase_function_invoker_test
}  // namespace sk
