/*
 * Sends requests through HttpClient to a backend started inside the test and checks what the
 * HttpReply then reports. One test awaits an ordinary answer through a coroutine; the other
 * destroys the client while a request is still open and expects the reply, which the caller owns,
 * to end in an error.
 */
#include "application/connections/http_client.h"
#include "application/connections/http_reply_finished.h"
#include "test-backend/test_backend.h"

#include <QIODevice>
#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace sk {
namespace http_client_test {
namespace {

using testbackend::FunctionAccess;
using testbackend::FunctionCall;
using testbackend::HttpResponse;

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() { EXPECT_TRUE(backend.start()); }

    // A POST to the edge function `name`, which anyone may call.
    sk::HttpRequest functionCall(const QString& name) const {
        sk::HttpRequest request;
        request.url = QUrl(backend.url() + QStringLiteral("/functions/v1/") + name);
        request.verb = QByteArrayLiteral("POST");
        request.addHeader("apikey", backend.publishableKey().toUtf8());
        request.addHeader("Content-Type", "application/json");
        request.body = QByteArrayLiteral("{}");
        return request;
    }

    testbackend::TestBackend backend;
};

// The task holds only a reference, so the reply must outlive it; the body is read after the await,
// when the whole answer is there.
QCoro::Task<QByteArray> bodyOnceFinished(HttpReply& reply) {
    co_await HttpReplyFinished(reply);
    co_return reply.body().readAll();
}

TEST_F(HttpClientTest, ARequestIsSentThroughTheModuleAndItsAnswerAwaited) {
    backend.addFunction(
        QStringLiteral("echo"), [](const FunctionCall&) { return HttpResponse::json(201, R"({"ok":true})"); },
        FunctionAccess::anyCaller);
    HttpClient client;

    const std::unique_ptr<HttpReply> reply = client.send(functionCall(QStringLiteral("echo")));
    const QByteArray body = QCoro::waitFor(bodyOnceFinished(*reply));

    EXPECT_EQ(body, R"({"ok":true})");
    EXPECT_EQ(reply->status(), 201);
    EXPECT_TRUE(reply->rawHeader("content-type").startsWith("application/json"));
    EXPECT_EQ(reply->announcedLength(), body.size());
    EXPECT_FALSE(reply->hasError());
    EXPECT_EQ(backend.routes().requestCount("functions.echo"), 1);
}

TEST_F(HttpClientTest, AClientClosedUnderARequestFinishesItWithAnError) {
    backend.addFunction(
        QStringLiteral("silent"), [](const FunctionCall&) { return std::optional<HttpResponse>(); },
        FunctionAccess::anyCaller);
    // Held by pointer so that the client can be destroyed below while the reply lives on.
    auto client = std::make_unique<HttpClient>();
    const std::unique_ptr<HttpReply> reply = client->send(functionCall(QStringLiteral("silent")));
    bool finished = false;
    reply->onFinished([&finished] { finished = true; });
    // The request must have reached the backend first, or the client would be closed before
    // anything was in flight; the function gives no response, so no answer finishes the reply
    // early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.routes().requestCount("functions.silent") == 1; }, 5000));

    client.reset();

    // No event loop runs between the reset and this check, so the callback must be called within
    // the client's destructor.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->status(), std::nullopt);
    EXPECT_TRUE(reply->hasError());
    EXPECT_EQ(reply->errorText(), "the HTTP client was closed");
    EXPECT_TRUE(reply->body().readAll().isEmpty());
}

}  // namespace
}  // namespace http_client_test
}  // namespace sk
