/*
 * Tests the sharing side of Local Sync by sending raw HTTP to a running session and watching what
 * becomes of the session, its port and its file. A table of single requests pins the status and
 * text for each refusal, each against a fresh session. The other tests follow a session through
 * its life: start, downloads, expiry, too many refusals, replacement by a second start, and starts
 * that fail. Port, code, id and nonce come from the started session, so start() has to come first.
 */
#include "application/localsync/local_network_sync_service.h"
#include "local_sync_host_fixture.h"
#include "support/param_name.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace sk {
namespace local_sync_host_session_test {
namespace {

using test::errorOf;
using test::exchangeRawHttp;
using test::rawHttpRequest;
using test::RawHttpClient;
using test::RawHttpReply;

const QString kIncomplete = QStringLiteral("The Local Sync QR ticket is incomplete.");
const QString kWrongCode = QStringLiteral("The pairing code does not match this host device.");
const QString kOtherAccount = QStringLiteral("Both devices must be signed in to the same account before using local sync.");
const QString kExpired = QStringLiteral("The pairing code has expired. Start local sync again.");
const QString kUnsupported = QStringLiteral("Unsupported local sync route.");
const QString kInvalidPayload = QStringLiteral("Invalid local sync request payload.");

// A field left out of the list is missing from the body, which differs from one sent with an empty
// value.
QByteArray downloadBody(std::initializer_list<std::pair<const char*, QString>> fields) {
    Json body = Json::object();
    for (const auto& [key, value] : fields) body[key] = value.toStdString();
    return dumpJson(body).toUtf8();
}

class LocalSyncHostSessionTest : public test::LocalSyncServiceFixture {
protected:
    RawHttpReply post(const LocalSyncHostSession& session, const QByteArray& body) {
        return exchangeRawHttp(static_cast<std::uint16_t>(session.port), rawHttpRequest("POST", "/download", body));
    }
};

// One request to a fresh session of "u1": what it sends, given the session's pairing code P,
// session id S and nonce N, and the status and error text it gets.
struct EndpointCase {
    const char* name;
    // A function and not a fixed body, because the code, id and nonce exist only once the session
    // has started.
    std::function<QByteArray(const LocalSyncHostSession&)> request;
    int status;
    QString error;  // empty: a reply that is no error
};

// Separate from LocalSyncHostSessionTest, so that the plain tests need no parameter.
class LocalSyncEndpointTable : public LocalSyncHostSessionTest, public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(LocalSyncEndpointTable, AnswersWithTheRuleThatApplies) {
    const auto started = start();
    ASSERT_TRUE(started.isSuccess()) << started.error().textForm().toStdString();
    const LocalSyncHostSession session = started.value();
    const RawHttpReply reply = exchangeRawHttp(static_cast<std::uint16_t>(session.port), GetParam().request(session));
    EXPECT_EQ(reply.status, GetParam().status);
    EXPECT_EQ(errorOf(reply), GetParam().error);
    EXPECT_EQ(reply.headers.value("connection"), "close");
    EXPECT_EQ(reply.headers.value("content-length"), QByteArray::number(reply.body.size()));
    // One refusal must not end the session; that takes ten, as a later test shows.
    ASSERT_TRUE(service->hostSession().has_value()) << "a refused request leaves the session running";
}

// The rows also pin which rule wins. An empty body is read as a request without fields and fails
// on the account, not on the missing code. Half a ticket is a 400 even beside the right code, and
// a body that is no JSON object, no UTF-8 or one byte over 64 KiB (65,537) is a 400 as well. A
// known path with the wrong method is a 404, like an unknown route.
INSTANTIATE_TEST_SUITE_P(
    Requests, LocalSyncEndpointTable,
    ::testing::Values(
        EndpointCase{"EmptyBodyHasNoRequester", [](const auto&) { return rawHttpRequest("POST", "/download"); }, 403, kOtherAccount},
        EndpointCase{"SessionIdWithoutNonce",
                     [](const LocalSyncHostSession& s) {
                         return rawHttpRequest("POST", "/download",
                                               downloadBody({{"requesterUserId", "u1"}, {"pairingCode", s.pairingCode}, {"sessionId", s.sessionId}}));
                     },
                     400, kIncomplete},
        EndpointCase{"TicketWithAnEmptyCode",
                     [](const LocalSyncHostSession& s) {
                         // Both ticket parts are right, so this shows that a ticket does not
                         // replace the code.
                         return rawHttpRequest("POST", "/download",
                                               downloadBody({{"requesterUserId", "u1"}, {"pairingCode", ""}, {"sessionId", s.sessionId}, {"sessionNonce", s.nonce}}));
                     },
                     401, kWrongCode},
        EndpointCase{"NoTicketAndAnEmptyCode",
                     [](const auto&) {
                         return rawHttpRequest("POST", "/download", downloadBody({{"requesterUserId", "u1"}, {"pairingCode", "  "}}));
                     },
                     401, kWrongCode},
        EndpointCase{"NoTicketAndNoCode",
                     [](const auto&) { return rawHttpRequest("POST", "/download", downloadBody({{"requesterUserId", "u1"}})); },
                     401, kWrongCode},
        EndpointCase{"TicketOfAnotherSession",
                     [](const LocalSyncHostSession& s) {
                         // The id has a valid form and the code and nonce are right, so only the
                         // session's identity differs.
                         return rawHttpRequest("POST", "/download",
                                               downloadBody({{"requesterUserId", "u1"}, {"pairingCode", s.pairingCode}, {"sessionId", "1-ab"}, {"sessionNonce", s.nonce}}));
                     },
                     401, QStringLiteral("The QR ticket does not match this host device session.")},
        EndpointCase{"AnotherAccountWithTheRightCode",
                     [](const LocalSyncHostSession& s) {
                         return rawHttpRequest("POST", "/download", downloadBody({{"requesterUserId", "u2"}, {"pairingCode", s.pairingCode}}));
                     },
                     403, kOtherAccount},
        EndpointCase{"CodeWithOneDigitWrong",
                     [](const LocalSyncHostSession& s) {
                         QString code = s.pairingCode;
                         // The code has 23 characters, "QNT" and four groups of five with the
                         // dash, so index 22 is the last digit. The swap yields a different digit
                         // whatever was there.
                         code[22] = code[22] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
                         return rawHttpRequest("POST", "/download", downloadBody({{"requesterUserId", "u1"}, {"pairingCode", code}}));
                     },
                     401, kWrongCode},
        EndpointCase{"BodyThatIsNoObject", [](const auto&) { return rawHttpRequest("POST", "/download", "[1,2]"); }, 400, kInvalidPayload},
        EndpointCase{"BodyThatIsNoUtf8", [](const auto&) { return rawHttpRequest("POST", "/download", "{\"a\":\"\xff\"}"); }, 400, kInvalidPayload},
        EndpointCase{"BodyOneByteOverTheCap",
                     [](const auto&) { return rawHttpRequest("POST", "/download", QByteArray(64 * 1024 + 1, ' ')); }, 400, kInvalidPayload},
        EndpointCase{"GetDownload", [](const auto&) { return rawHttpRequest("GET", "/download"); }, 404, kUnsupported},
        EndpointCase{"PostHealth", [](const auto&) { return rawHttpRequest("POST", "/health"); }, 404, kUnsupported},
        EndpointCase{"GetHealth", [](const auto&) { return rawHttpRequest("GET", "/health"); }, 200, QString()}),
    [](const ::testing::TestParamInfo<EndpointCase>& row) { return test::paramName(row.index, row.param.name); });

TEST_F(LocalSyncHostSessionTest, TheCodeInLowerCaseWithSpacesDownloadsTheBackupFile) {
    const LocalSyncHostSession session = start().value();
    // The host trims the user id, and trims and upper-cases the code, before comparing them with
    // the session's values.
    const RawHttpReply reply = post(
        session, downloadBody({{"requesterUserId", " u1 "}, {"pairingCode", "  " + session.pairingCode.toLower() + " "}}));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.headers.value("content-type"), "application/octet-stream");
    EXPECT_EQ(reply.headers.value("cache-control"), "no-store");
    EXPECT_EQ(reply.headers.value("x-qnt-filename"), "Quennet full backup.kall");
    EXPECT_EQ(reply.headers.value("content-length"), QByteArray::number(backupBytes.size()));
    // Compared inside EXPECT_TRUE so that a mismatch does not print 300 KiB twice.
    EXPECT_TRUE(reply.body == backupBytes);

    // A finished download does not end the session, so the same code works again, now with the
    // full ticket.
    const RawHttpReply withTicket = post(session, downloadBody({{"requesterUserId", "u1"},
                                                                {"pairingCode", session.pairingCode},
                                                                {"sessionId", session.sessionId},
                                                                {"sessionNonce", session.nonce}}));
    EXPECT_EQ(withTicket.status, 200);
    EXPECT_TRUE(withTicket.body == backupBytes);
}

TEST_F(LocalSyncHostSessionTest, HealthAnswersOk) {
    const LocalSyncHostSession session = start().value();
    const RawHttpReply reply = exchangeRawHttp(static_cast<std::uint16_t>(session.port), rawHttpRequest("GET", "/health"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "{\"status\":\"ok\"}");
    EXPECT_EQ(reply.headers.value("content-type"), "application/json; charset=utf-8");
}

TEST_F(LocalSyncHostSessionTest, ARequestPastTheExpiryBeforeTheTimerGetsGoneAndEndsTheSession) {
    const LocalSyncHostSession session = start().value();
    // The clock moves 1 ms past the 600 s lifetime without running timers, so the request itself
    // has to notice the expiry, answer 410 and then close the session.
    clock.advanceMilliseconds(600'001);  // the timer has not run yet
    const RawHttpReply reply = post(session, downloadBody({{"requesterUserId", "u1"}, {"pairingCode", session.pairingCode}}));
    EXPECT_EQ(reply.status, 410);
    EXPECT_EQ(errorOf(reply), kExpired);
    EXPECT_FALSE(service->hostSession().has_value());
    EXPECT_FALSE(QFileInfo::exists(builtFiles.first()));
    RawHttpClient again(static_cast<std::uint16_t>(session.port));
    EXPECT_FALSE(again.connected()) << "the server is closed";
}

TEST_F(LocalSyncHostSessionTest, TheExpiryTimerEndsTheSessionAndRemovesItsFile) {
    const LocalSyncHostSession session = start().value();
    // One second short of the lifetime; the next step lands exactly on 600,000 ms, where the timer
    // ends the session.
    timers.advanceMilliseconds(599'000);
    EXPECT_TRUE(service->hostSession().has_value());
    timers.advanceMilliseconds(1'000);
    EXPECT_FALSE(service->hostSession().has_value());
    EXPECT_FALSE(QFileInfo::exists(builtFiles.first()));
}

// Each wrong code, the tenth included, still gets its own 401. The next request finds the session
// used up, and even the right code gets the 410 of an expired one. No timer is run here, so the
// request itself must bring about the end.
TEST_F(LocalSyncHostSessionTest, TenWrongCodesEndTheSessionAsAtItsExpiry) {
    const LocalSyncHostSession session = start().value();
    for (int i = 0; i < 10; ++i) {
        const RawHttpReply reply = post(session, downloadBody({{"requesterUserId", "u1"}, {"pairingCode", "QNT-0000-0000-0000-000" + QString::number(i)}}));
        ASSERT_EQ(reply.status, 401) << "attempt " << i;
    }
    const RawHttpReply right = post(session, downloadBody({{"requesterUserId", "u1"}, {"pairingCode", session.pairingCode}}));
    EXPECT_EQ(right.status, 410);
    EXPECT_EQ(errorOf(right), kExpired);
    EXPECT_FALSE(service->hostSession().has_value());
}

// Empty bodies are refused for the account and not the code, yet they count towards the same ten.
// The end is left to a timer that is due at once, which lets the tenth reply go out first;
// advancing by 0 runs it without moving the clock.
TEST_F(LocalSyncHostSessionTest, TenRejectionsEndTheSessionAtOnceWhenNoRequestFollows) {
    const LocalSyncHostSession session = start().value();
    for (int i = 0; i < 10; ++i) (void)post(session, QByteArray());
    timers.advanceMilliseconds(0);
    EXPECT_FALSE(service->hostSession().has_value());
}

TEST_F(LocalSyncHostSessionTest, HeadersNeverFinishedAreClosedAfterTenSeconds) {
    const LocalSyncHostSession session = start().value();
    RawHttpClient client(static_cast<std::uint16_t>(session.port));
    // The blank line that closes the headers is left out, so the server keeps waiting for the rest
    // of the head and has no request to answer.
    client.send("POST /download HTTP/1.1\r\ncontent-length: 10\r\n");
    // This wait also gives the server real time to accept the connection and start its limit
    // before the manual clock moves by 9,999 + 1 ms.
    EXPECT_FALSE(client.waitForClose(200));
    timers.advanceMilliseconds(9'999);
    EXPECT_FALSE(client.waitForClose(100));
    timers.advanceMilliseconds(1);
    EXPECT_TRUE(client.waitForClose());
    // The connection is closed without a reply, and the session goes on for other clients.
    EXPECT_TRUE(client.received().isEmpty());
    EXPECT_TRUE(service->hostSession().has_value());
}

TEST_F(LocalSyncHostSessionTest, SessionValuesFollowTheRules) {
    // The listing is changed before start(), which takes the addresses from it. The link-local
    // IPv6 address is left out, and the blank label is replaced by "This device".
    interfaces.listed_ = {{"wlan0", 3, {"127.0.0.1", "fe80::1"}}};
    const LocalSyncHostSession session = start(QStringLiteral("  ")).value();
    EXPECT_EQ(session.deviceLabel, "This device");
    EXPECT_EQ(session.addresses, QStringList{"127.0.0.1"});
    EXPECT_EQ(session.ownerUserId, "u1");
    EXPECT_EQ(session.filename, "Quennet full backup.kall");
    EXPECT_EQ(session.sizeBytes, backupBytes.size());
    // The lifetime of 600 s is 600,000,000 microseconds. Exact equality holds because the manual
    // clock stands still during the start.
    EXPECT_EQ(session.expiresAt.microsecondsSinceEpoch(), clock.now().microsecondsSinceEpoch() + 600'000'000);
    EXPECT_NE(session.sessionId, session.nonce);
    // A label with content keeps its outer spaces; only a blank one is replaced.
    EXPECT_EQ(start(QStringLiteral(" Desk ")).value().deviceLabel, " Desk ");
}

TEST_F(LocalSyncHostSessionTest, PairingCodesAndSessionIdsHaveTheirForms) {
    makeService();
    // Sixteen upper-case hex digits carry 64 bits, so a repeat among the 1,000 codes below would
    // point to a broken generator and not to chance.
    const QRegularExpression code(QStringLiteral("^QNT(-[0-9A-F]{4}){4}$"));
    const QRegularExpression id(QStringLiteral("^[0-9]+-[0-9a-f]{1,8}$"));
    QSet<QString> codes;
    for (int i = 0; i < 1000; ++i) {
        const QString next = service->generatePairingCode();
        ASSERT_TRUE(code.match(next).hasMatch()) << next.toStdString();
        codes.insert(next);
        const QString sessionId = service->generateSessionId();
        ASSERT_TRUE(id.match(sessionId).hasMatch()) << sessionId.toStdString();
    }
    EXPECT_EQ(codes.size(), 1000);
    EXPECT_EQ(LocalNetworkSyncService::normalizePairingCode(QStringLiteral(" qnt-ab12 ")), "QNT-AB12");
    EXPECT_EQ(LocalNetworkSyncService::normalizePairingCode(std::nullopt), "");
}

TEST_F(LocalSyncHostSessionTest, ASecondStartEndsTheFirstBeforeItsBackupIsBuilt) {
    const LocalSyncHostSession first = start().value();
    // Starts as true, so the test also fails if the hook set below is not called by the second
    // start.
    bool firstRunningDuringBuild = true;
    onBuild = [&] {
        firstRunningDuringBuild = service->hostSession().has_value();
        EXPECT_FALSE(RawHttpClient(static_cast<std::uint16_t>(first.port)).connected()) << "the first server is closed";
    };
    const auto second = start();
    ASSERT_TRUE(second.isSuccess());
    EXPECT_FALSE(firstRunningDuringBuild);
    EXPECT_FALSE(QFileInfo::exists(builtFiles[0]));
    EXPECT_TRUE(QFileInfo::exists(builtFiles[1]));
    EXPECT_NE(second.value().sessionId, first.sessionId);
}

// The backup is built before the announcement is tried, so by the time the bus refuses there is
// already a file to remove and a port to give back. Both must be undone, and no session may be
// left behind.
TEST_F(LocalSyncHostSessionTest, AFailingAnnouncementLeavesNoListeningPortAndNoFile) {
    bus.refuseEverySender = true;
    QTcpServer before;
    // Another program may hold 45877, so the port is tried first and the check at the end is made
    // only if it was free. Closing it again lets the session take it.
    const bool portWasFree = before.listen(QHostAddress::LocalHost, 45877);
    before.close();
    const auto started = start();
    ASSERT_TRUE(started.isFailure());
    EXPECT_EQ(started.error().textForm(), "Bad state: Local sync could not announce this device on the network.");
    EXPECT_FALSE(service->hostSession().has_value());
    EXPECT_FALSE(QFileInfo::exists(builtFiles.first()));
    if (portWasFree) {
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 45877)) << "the session's port was given back";
    }
}

TEST_F(LocalSyncHostSessionTest, APortTakenGivesAnotherPort) {
    QTcpServer taken;
    // Whether this succeeds or another program has the port, 45877 is in use when the session
    // starts, so the result does not matter.
    const bool tookIt = taken.listen(QHostAddress::LocalHost, 45877);  // else someone else holds it
    (void)tookIt;
    const LocalSyncHostSession session = start().value();
    EXPECT_NE(session.port, 45877);
    EXPECT_GT(session.port, 0);
    EXPECT_EQ(exchangeRawHttp(static_cast<std::uint16_t>(session.port), rawHttpRequest("GET", "/health")).status, 200);
}

struct StartFailureCase {
    const char* name;
    // Changes the fixture just before the start; rows that fail on the user id alone leave it
    // untouched.
    std::function<void(test::LocalSyncServiceFixture&)> arrange;
    std::optional<QString> userId;
    QString error;
};

TEST_F(LocalSyncHostSessionTest, StartFailuresSayWhyAndLeaveNothing) {
    // A missing and a blank user id give the same refusal. Addresses are listed in the third row,
    // but none is private, so they count as none. A build error reaches the caller in its own
    // text, without the "Bad state: " of the other rows.
    const std::vector<StartFailureCase> cases = {
        {"signed out", [](auto&) {}, std::nullopt, "Bad state: Sign in before starting local sync."},
        {"blank user", [](auto&) {}, QStringLiteral("  "), "Bad state: Sign in before starting local sync."},
        {"public address only",
         [](test::LocalSyncServiceFixture& f) { f.interfaces.listed_ = {{"eth0", 2, {"8.8.4.4", "2001:db8::1"}}}; },
         QStringLiteral("u1"), "Bad state: No private LAN or Wi-Fi address was detected on this device."},
        {"build fails",
         [](test::LocalSyncServiceFixture& f) { f.buildError = ExportError::fileCreation(QStringLiteral("disk full")); },
         QStringLiteral("u1"), toText(ExportError::fileCreation(QStringLiteral("disk full")))},
    };
    for (const StartFailureCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row begins with a usable interface and no build error, so what an earlier row
        // arranged cannot cause this row's failure.
        interfaces.listed_ = {{"lo-test", 1, {"127.0.0.1"}}};
        buildError.reset();
        row.arrange(*this);
        const auto started = start(QStringLiteral("Desk"), row.userId);
        ASSERT_TRUE(started.isFailure());
        EXPECT_EQ(started.error().textForm(), row.error);
        EXPECT_FALSE(service->hostSession().has_value());
        // Holds whether or not a backup was built before the failure: with no file built the loop
        // has nothing to check.
        for (const QString& file : builtFiles) EXPECT_FALSE(QFileInfo::exists(file));
    }
}

}  // namespace
}  // namespace local_sync_host_session_test
}  // namespace sk
