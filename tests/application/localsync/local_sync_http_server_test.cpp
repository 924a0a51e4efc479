/*
 * Starts the local sync HTTP server on the loopback address and drives it with a raw client, so
 * partial, oversized and malformed requests can be sent byte by byte. The fixture's handler
 * records each request it is given and answers with whatever the current test has set as the next
 * reply. A test therefore checks both ends: what reached the handler and what came back to the
 * client. The server's timers come from a manual source, which lets the last test count the
 * deadlines still pending after a close.
 */
#include "application/localsync/local_sync_http_server.h"
#include "raw_http_client.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace local_sync_http_server_test {
namespace {

using test::RawHttpClient;
using test::rawHttpRequest;

class LocalSyncHttpServerTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, so tests must connect to the returned one. A failed
    // listen marks the test as failed and returns 0, since a function with a result cannot use
    // ASSERT. The handler reads nextReply on each request, so a test may replace it before or
    // after calling this.
    std::uint16_t listen(LocalSyncHttpServer::PeerAdmission admits = [](const NetworkAddress&) { return true; }) {
        server = std::make_unique<LocalSyncHttpServer>(timers, std::move(admits), [this](const LocalSyncHttpRequest& request) {
            requests.push_back(request);
            return nextReply();
        });
        const auto port = server->listen({NetworkAddress{QStringLiteral("127.0.0.1")}}, 0);
        EXPECT_TRUE(port.isSuccess());
        return port.isSuccess() ? port.value() : 0;
    }

    // The order of these fields matters: timers holds a reference to clock, and server uses both
    // timers and the handler's state. Members are destroyed in reverse, so server goes first while
    // the rest still exists.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    std::vector<LocalSyncHttpRequest> requests;
    std::function<LocalSyncHttpReply()> nextReply = [] { return LocalSyncHttpReply{200, {}, "ok", {}, {}}; };
    std::unique_ptr<LocalSyncHttpServer> server;
};

TEST_F(LocalSyncHttpServerTest, APeerThePolicyRefusesIsClosedWithoutAReply) {
    const auto port = listen([](const NetworkAddress&) { return false; });
    RawHttpClient client(port);
    client.send(rawHttpRequest("GET", "/health"));
    EXPECT_TRUE(client.waitForClose());
    EXPECT_TRUE(client.received().isEmpty());
    EXPECT_TRUE(requests.empty());
}

TEST_F(LocalSyncHttpServerTest, TheHeadAndTheBodyReachTheHandlerWhole) {
    const auto port = listen();
    RawHttpClient client(port);
    // This is exactly the largest body accepted; the next test sends one byte more and is refused.
    const QByteArray body(64 * 1024, 'x');
    const QByteArray request = rawHttpRequest("POST", "/download?x=1", body);
    for (qsizetype at = 0; at < request.size(); at += 7000) {  // in pieces, as a slow network hands it over
        client.send(request.mid(at, 7000));
        // The condition never holds, so the wait runs its full time between pieces. With 7000
        // bytes a piece, the body alone needs ten sends.
        RawHttpClient::spinUntil([] { return false; }, 5);
    }
    ASSERT_TRUE(client.waitForReply());
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/download");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_FALSE(requests[0].unreadable);
    EXPECT_EQ(client.reply().status, 200);
    EXPECT_EQ(client.reply().body, "ok");
    EXPECT_TRUE(client.waitForClose());
}

TEST_F(LocalSyncHttpServerTest, OversizedOrMalformedRequestsAreRefusedUnread) {
    // Each case breaks one rule only. The handler is still called once for each, with unreadable
    // set and no body, so the refusal's wording is left to it.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"body over 64 KiB", rawHttpRequest("POST", "/download", QByteArray(64 * 1024 + 1, 'x'))},
        {"head over 8 KiB", "GET /health HTTP/1.1\r\nx-long: " + QByteArray(9000, 'a') + "\r\n\r\n"},
        {"chunked body", "POST /download HTTP/1.1\r\ntransfer-encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"},
        {"no request line", "hello\r\n\r\n"},
    };
    const auto port = listen();
    for (const auto& [name, request] : cases) {
        SCOPED_TRACE(name);
        requests.clear();
        RawHttpClient client(port);
        client.send(request);
        ASSERT_TRUE(client.waitForReply());
        ASSERT_EQ(requests.size(), 1U);
        EXPECT_TRUE(requests[0].unreadable);
        EXPECT_TRUE(requests[0].body.isEmpty());
        EXPECT_EQ(client.reply().status, 200);  // what the handler answered
    }
}

TEST_F(LocalSyncHttpServerTest, AFileGoesOutInBlocksWithItsLengthAndTheServerClosesAfterIt) {
    test::TempDir temp;
    const QString path = QString::fromStdString((temp / "big.bin").string());
    // The odd 17 bytes leave a short last block, and the pattern repeats every 251 bytes, a prime,
    // so blocks sent twice or out of order would not match by chance.
    QByteArray bytes(5 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    bool sent = false;
    // The lambda captures locals by reference, so the server may ask for this reply only while the
    // test body is running.
    nextReply = [&] {
        LocalSyncHttpReply reply;
        reply.headers.emplace_back("x-name", "big.bin");
        reply.filePath = path;
        reply.afterSent = [&] { sent = true; };
        return reply;
    };
    const auto port = listen();
    RawHttpClient client(port);
    client.send(rawHttpRequest("POST", "/download"));
    ASSERT_TRUE(client.waitForClose());
    EXPECT_TRUE(sent);
    EXPECT_EQ(client.reply().headers.value("content-length"), QByteArray::number(bytes.size()));
    EXPECT_EQ(client.reply().headers.value("x-name"), "big.bin");
    // Compared inside EXPECT_TRUE, so a mismatch does not print five megabytes of data.
    EXPECT_TRUE(client.reply().body == bytes);
}

TEST_F(LocalSyncHttpServerTest, ClosingDropsOpenConnectionsAndStopsListening) {
    const auto port = listen();
    RawHttpClient waiting(port);
    // The blank line that ends the head is left out, so the request stays incomplete and the
    // connection stays open.
    waiting.send("GET /health HTTP/1.1\r\n");
    // The connection must be counted before close() runs, otherwise the test could pass without
    // any open connection to drop.
    ASSERT_TRUE(RawHttpClient::spinUntil([&] { return server->openConnectionCount() == 1; }));
    server->close();
    EXPECT_TRUE(waiting.waitForClose());
    EXPECT_EQ(server->openConnectionCount(), 0);
    EXPECT_FALSE(RawHttpClient(port).connected());
    EXPECT_EQ(timers.pendingCount(), 0) << "the request deadline went with the connection";
}

}  // namespace
}  // namespace local_sync_http_server_test
}  // namespace sk
