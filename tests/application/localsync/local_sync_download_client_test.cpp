/*
 * Drives the download client with a recorded transport in place of the network and a manual clock
 * for its limits. A candidate address gets a GET of /health, then a POST to /download, and the
 * reply's body becomes a file in `folder`. Tests whose replies are scripted beforehand call run();
 * those that move the clock or feed a reply in pieces call start(), waitForRequest() and settle()
 * in that order. The plain tests at the end check the helpers for error texts, shown names and
 * addresses directly.
 */
#include "application/localsync/local_sync_download_client.h"

#include "application/archive/section_archive_service.h"
#include "raw_http_client.h"
#include "recording_http_transport.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace local_sync_download_client_test {
namespace {

using test::RecordingHttpTransport;
using test::ScriptedReply;

const QString kHealth = QStringLiteral("http://192.168.1.20:45877/health");
const QString kDownload = QStringLiteral("http://192.168.1.20:45877/download");
const QString kUnreachable = QStringLiteral(
    "Bad state: Unable to reach the sharing device on this network. Make sure Local Sync is still active on the other device "
    "and try again.");

// The script keeps its own copies of the arguments, because it runs later, when the request comes
// in, and may run again for further rows.
RecordingHttpTransport::Script answering(int status, QByteArray body = {},
                                         std::vector<std::pair<QByteArray, QByteArray>> headers = {}) {
    return [status, body, headers](ScriptedReply& reply) { reply.answerWhole(status, body, headers); };
}

// The text goes in unescaped, so it must hold no quote or backslash.
QByteArray errorBody(const char* text) { return QByteArray("{\"error\":\"") + text + "\"}"; }

class LocalSyncDownloadClientTest : public ::testing::Test {
protected:
    using Outcome = Result<LocalSyncDownloadResult, AnyError>;

    // Starts the download; its outcome lands in `outcome` once it ends.
    void start(LocalSyncDownloadRequest request, std::optional<QString> userId = QStringLiteral("u1")) {
        // Cleared before the call, since a download refused at once may fill it before the call
        // returns, and a value left from an earlier download would satisfy settle().
        outcome.reset();
        running = client.downloadFromHostCandidates(std::move(userId), std::move(request)).then([this](Outcome result) {
            outcome = std::move(result);
        });
    }
    // Gives false when the limit passes, so a download that hangs fails the test instead of
    // blocking it. Waiting here does not move the manual clock.
    bool settle() {
        return test::RawHttpClient::spinUntil([this] { return outcome.has_value(); }, 5'000);
    }
    Outcome run(LocalSyncDownloadRequest request, std::optional<QString> userId = QStringLiteral("u1")) {
        start(std::move(request), std::move(userId));
        EXPECT_TRUE(settle());
        return std::move(*outcome);
    }
    QStringList receivedFiles() const { return QDir(folder).entryList(QDir::Files); }
    // Spins until the last request is to `url`, and gives its reply.
    ScriptedReply& waitForRequest(const QString& url) {
        // For the download URL this waits past the probe, because the last request is still the
        // one to /health until the client has accepted its answer.
        EXPECT_TRUE(test::RawHttpClient::spinUntil(
            [&] { return !transport.sent.empty() && transport.sent.back().url.toString() == url; }, 5'000));
        return *transport.sent.back().reply;
    }

    // The order of these members matters: the client is given the transport, timers and policy, so
    // they are built before it and destroyed after it.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    LanHostPolicy policy;
    RecordingHttpTransport transport;
    test::TempDir temp;
    QString folder = QString::fromStdString(temp.path().string());
    // The folder is handed over as a function, so a test can change `folder` after the client
    // exists and the next download sees it.
    LocalSyncDownloadClient client{LocalSyncDownloadClientParts{transport, timers, policy, [this] { return folder; }}};
    std::optional<Outcome> outcome;
    QCoro::Task<> running;
};

// The blank candidate is dropped and the repeated one merged, so three entries lead to one GET and
// one POST.
TEST_F(LocalSyncDownloadClientTest, RepeatedAndBlankCandidatesGiveOneProbeAndTheBackupLandsInAFileOfOurs) {
    transport.on(kHealth, answering(200, R"({"status":"ok"})"));
    transport.on(kDownload, answering(200, "BACKUP-BYTES"));
    // The last field is the size the sender offered. With 0 there is nothing to compare, so the 12
    // bytes that arrive are accepted.
    const Outcome result = run({{"  ", "192.168.1.20", "192.168.1.20"}, "QNT-1", std::nullopt, std::nullopt, 0});

    ASSERT_TRUE(result.isSuccess()) << result.error().textForm().toStdString();
    EXPECT_EQ(transport.sentAddresses(), QStringList({"GET " + kHealth, "POST " + kDownload}));
    EXPECT_EQ(result.value().sourceAddress, "192.168.1.20:45877");
    EXPECT_EQ(result.value().filename, "local-sync.kall") << "no file-name header";
    const QFileInfo file(result.value().filePath);
    EXPECT_EQ(file.absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_TRUE(file.fileName().endsWith(".kall"));
    QFile written(result.value().filePath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "BACKUP-BYTES");
}

// The code keeps its spaces and case, as normalising it is left to the host, while the user id "
// u1 " is trimmed to "u1". Blank ticket parts are left out of the body; a part that has content
// goes unchanged, as the leading space of " s-1" shows.
TEST_F(LocalSyncDownloadClientTest, TheBodyCarriesTheCodeAsTypedAndTheTicketOnlyWhenItIsThere) {
    struct Row {
        QString code;
        std::optional<QString> sessionId;
        std::optional<QString> nonce;
        QByteArray body;
    };
    const std::vector<Row> rows{
        {"", std::nullopt, std::nullopt, R"({"pairingCode":"","requesterUserId":"u1"})"},
        {" qnt-ab ", QStringLiteral("  "), QStringLiteral(""), R"({"pairingCode":" qnt-ab ","requesterUserId":"u1"})"},
        {"QNT-1", QStringLiteral(" s-1"), QStringLiteral("n-1"),
         R"({"pairingCode":"QNT-1","requesterUserId":"u1","sessionId":" s-1","sessionNonce":"n-1"})"},
    };
    // Even a 405 proves that something answers at the address, which is enough to go on to the
    // download.
    transport.on(kHealth, answering(405));
    transport.on(kDownload, answering(200, "x"));
    for (const Row& row : rows) {
        transport.sent.clear();
        ASSERT_TRUE(run({{"192.168.1.20"}, row.code, row.sessionId, row.nonce, 0}, QStringLiteral(" u1 ")).isSuccess());
        ASSERT_EQ(transport.sent.size(), 2U);
        EXPECT_EQ(transport.sent[1].body, row.body);
        EXPECT_EQ(transport.sent[1].header("content-type"), "application/json");
    }
}

// The request count tells how far the client came: 0 is a refusal before any traffic, 1 stops at
// the probe, and 2 means that the POST was answered with an error. An empty script marks a request
// that the row does not expect.
TEST_F(LocalSyncDownloadClientTest, FailuresReachTheCallerInTheirOwnWords) {
    struct Row {
        const char* name;
        QStringList candidates;
        std::optional<QString> userId;
        RecordingHttpTransport::Script health;
        RecordingHttpTransport::Script download;
        QString error;
        int requests;
    };
    const std::vector<Row> rows{
        {"signed out", {"192.168.1.20"}, std::nullopt, {}, {}, "Bad state: Sign in on this device before receiving local sync.", 0},
        {"blank user", {"192.168.1.20"}, QStringLiteral("  "), {}, {}, "Bad state: Sign in on this device before receiving local sync.", 0},
        {"no candidate", {" ", ""}, QStringLiteral("u1"), {}, {}, "Bad state: No sender device endpoint is available for Local Sync.", 0},
        {"public host", {"8.8.8.8"}, QStringLiteral("u1"), {}, {},
         "Bad state: Local sync only works with a private LAN or Wi-Fi address from the same network.", 0},
        {"not an address", {"192.168.1.20:notaport"}, QStringLiteral("u1"), {}, {},
         "Bad state: Enter a valid LAN address like 192.168.1.20:45877.", 0},
        {"session gone", {"192.168.1.20"}, QStringLiteral("u1"), answering(410, errorBody("The pairing code has expired. Start local sync again.")),
         {}, "Bad state: The pairing code has expired. Start local sync again.", 1},
        {"refused socket", {"192.168.1.20"}, QStringLiteral("u1"), [](ScriptedReply& reply) { reply.fail(); }, {}, kUnreachable, 1},
        {"wrong code", {"192.168.1.20"}, QStringLiteral("u1"), answering(200),
         answering(401, errorBody("The pairing code does not match this host device.")),
         "Bad state: The pairing code does not match this host device.", 2},
        {"gone without a text", {"192.168.1.20"}, QStringLiteral("u1"), answering(200), answering(410),
         "Bad state: The sharing session is no longer active on the host device.", 2},
        {"the last one's failure", {"192.168.1.20", "8.8.8.8"}, QStringLiteral("u1"), answering(500), {},
         "Bad state: Local sync only works with a private LAN or Wi-Fi address from the same network.", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        transport.sent.clear();
        transport.scripts.clear();
        if (row.health) transport.on(kHealth, row.health);
        if (row.download) transport.on(kDownload, row.download);
        const Outcome result = run({row.candidates, "QNT-1", std::nullopt, std::nullopt, 0}, row.userId);
        ASSERT_TRUE(result.isFailure());
        EXPECT_EQ(result.error().textForm(), row.error);
        EXPECT_EQ(static_cast<int>(transport.sent.size()), row.requests);
        EXPECT_TRUE(receivedFiles().isEmpty());
    }
}

TEST_F(LocalSyncDownloadClientTest, ASenderWithoutAHealthRouteIsStillAskedForTheBackup) {
    transport.on(kHealth, answering(404, "not here"));
    transport.on(kDownload, answering(200, "bytes", {{"x-qnt-filename", "Quennet full backup.kall"}}));
    const Outcome result = run({{"192.168.1.20"}, "QNT-1", std::nullopt, std::nullopt, 5});
    ASSERT_TRUE(result.isSuccess()) << result.error().textForm().toStdString();
    EXPECT_EQ(result.value().filename, "Quennet full backup.kall");
    EXPECT_EQ(transport.sent.size(), 2U);
}

// Scripts exist for the second address alone, so the first probe stays unanswered until its 6,000
// ms run out.
TEST_F(LocalSyncDownloadClientTest, ACandidateThatNeverAnswersGivesWayToTheNextAfterSixSeconds) {
    transport.on(QStringLiteral("http://192.168.1.21:45877/health"), answering(200));
    transport.on(QStringLiteral("http://192.168.1.21:45877/download"), answering(200, "second"));
    start({{"192.168.1.20", "192.168.1.21"}, "QNT-1", std::nullopt, std::nullopt, 0});
    (void)waitForRequest(kHealth);
    // Taken now, because once the client moves on, the last request is the second candidate's.
    const auto silentAborted = transport.sent.back().aborted;
    timers.advanceMilliseconds(5'999);
    // Lets pending work run, so that a client giving up too early would show its second request
    // here.
    QCoreApplication::processEvents();
    EXPECT_EQ(transport.sent.size(), 1U) << "still waiting for the first";
    timers.advanceMilliseconds(1);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(*silentAborted);
    ASSERT_TRUE(outcome->isSuccess()) << outcome->error().textForm().toStdString();
    EXPECT_EQ(outcome->value().sourceAddress, "192.168.1.21:45877");
}

// The limit covers the whole probe, not the gap between bytes. With one byte each second, a limit
// that restarted on data would not run out, yet after 6 x 1,000 ms the probe fails with 6 of its
// 100 bytes.
TEST_F(LocalSyncDownloadClientTest, AProbeThatTricklesIsCutOffAfterSixSecondsInAll) {
    start({{"192.168.1.20"}, "QNT-1", std::nullopt, std::nullopt, 0});
    ScriptedReply& probe = waitForRequest(kHealth);
    probe.answer(200, {{"content-length", "100"}});
    for (int i = 0; i < 6; ++i) {
        probe.send("x");
        timers.advanceMilliseconds(1'000);
    }
    ASSERT_TRUE(settle());
    ASSERT_TRUE(outcome->isFailure());
    EXPECT_EQ(outcome->error().textForm(), kUnreachable);
}

TEST_F(LocalSyncDownloadClientTest, ABackupThatBreaksTheAnnouncedSizeIsStoppedAndItsFileRemoved) {
    struct Row {
        const char* name;
        std::int64_t expected;
        std::function<void(ScriptedReply&)> script;
        QString error;
    };
    // An empty length leaves the header out. Without `end` the reply stays open, so the failure
    // has to come from the client's own check and not from the close.
    const auto headed = [](QByteArray length, QByteArray body, bool end) {
        return [length, body, end](ScriptedReply& reply) {
            std::vector<std::pair<QByteArray, QByteArray>> headers;
            if (!length.isEmpty()) headers.emplace_back("content-length", length);
            reply.answer(200, headers);
            if (!body.isEmpty()) reply.send(body);
            if (end) reply.end();
        };
    };
    // The offered 100 is compared with the announced 50, although the 50 bytes sent agree with
    // their header. In the limit row one byte follows a length just above the maximum, so the
    // refusal rests on the header and not on the amount received.
    const std::vector<Row> rows{
        {"longer than announced", 0, headed("10", QByteArray(20, 'x'), false),
         "Bad state: The sharing device sent more than the backup size it announced."},
        {"no length", 0, headed({}, "abc", true), "Bad state: The sharing device did not announce the size of the backup."},
        {"not the size offered", 100, headed("50", QByteArray(50, 'x'), true),
         "Bad state: The backup on the sharing device is not the size it announced."},
        {"above the full backup limit", 0, headed(QByteArray::number(kMaxFullBackupEstimatedBytes + 1), "x", false),
         "Bad state: The backup on the sharing device is larger than a full backup may be."},
        {"ended short", 0, headed("100", QByteArray(50, 'x'), true),
         "Bad state: The download ended before the whole backup came from the sharing device."},
        {"connection lost", 0,
         [](ScriptedReply& reply) {
             // The loss comes after 40 of 100 bytes. Here the transport's own text is passed on,
             // whereas the same failure during a probe gives the unreachable text.
             reply.answer(200, {{"content-length", "100"}});
             reply.send(QByteArray(40, 'x'));
             reply.fail();
         },
         "Bad state: Connection refused"},
    };
    transport.on(kHealth, answering(200));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        transport.on(kDownload, row.script);
        const Outcome result = run({{"192.168.1.20"}, "QNT-1", std::nullopt, std::nullopt, row.expected});
        ASSERT_TRUE(result.isFailure());
        EXPECT_EQ(result.error().textForm(), row.error);
        EXPECT_TRUE(receivedFiles().isEmpty()) << receivedFiles().join(", ").toStdString();
    }
}

// The limit of 180,000 ms starts again with each byte. Five gaps of 170,000 ms pass although they
// add up to 850,000, while one full gap fails.
TEST_F(LocalSyncDownloadClientTest, ThreeMinutesWithoutAByteFailWhileASlowSteadyTransferPasses) {
    transport.on(kHealth, answering(200));
    start({{"192.168.1.20"}, "QNT-1", std::nullopt, std::nullopt, 0});
    ScriptedReply& steady = waitForRequest(kDownload);
    steady.answer(200, {{"content-length", "5"}});
    for (int i = 0; i < 5; ++i) {
        timers.advanceMilliseconds(170'000);  // 14 minutes in all, far past any limit on the whole
        steady.send("x");
    }
    steady.end();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(outcome->isSuccess()) << outcome->error().textForm().toStdString();

    const QString stallText = QStringLiteral("Bad state: The sharing device stopped sending the backup for 3 minutes. Try again.");
    start({{"192.168.1.20"}, "QNT-1", std::nullopt, std::nullopt, 0});
    ScriptedReply& stalled = waitForRequest(kDownload);
    stalled.answer(200, {{"content-length", "5"}});
    stalled.send("xy");
    timers.advanceMilliseconds(179'999);
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome.has_value());
    timers.advanceMilliseconds(1);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(outcome->isFailure());
    EXPECT_EQ(outcome->error().textForm(), stallText);
    EXPECT_TRUE(*transport.sent.back().aborted);
    EXPECT_EQ(receivedFiles().size(), 1) << "only the first download's file stays";

    // The wait for the head falls under the same limit, so it has to run from the request and not
    // from the first byte.
    start({{"192.168.1.20"}, "QNT-1", std::nullopt, std::nullopt, 0});
    (void)waitForRequest(kDownload);  // the head never comes
    timers.advanceMilliseconds(180'000);
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome->error().textForm(), stallText);
}

TEST_F(LocalSyncDownloadClientTest, NothingIsAskedWhenTheTemporaryFolderCannotBeUsed) {
    // The folder is checked ahead of the probe, so the sender sees no request for a backup that
    // could not be stored.
    folder.clear();
    const Outcome result = run({{"192.168.1.20"}, "QNT-1", std::nullopt, std::nullopt, 0});
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error().textForm(),
              "Bad state: The program's temporary folder cannot be used, so no backup can be received.");
    EXPECT_TRUE(transport.sent.empty());
}

// The body is 71,692 bytes: 70 x 1,024 letters and 12 characters around them. Cut at 65,536 it is
// no longer valid JSON, so the text for 401 is used; read whole, the letters would be the error.
TEST_F(LocalSyncDownloadClientTest, AnErrorAnswerIsReadTo64KiBAtMost) {
    transport.on(kHealth, answering(200));
    QByteArray huge = "{\"error\":\"" + QByteArray(70 * 1024, 'a') + "\"}";
    transport.on(kDownload, answering(401, huge));
    const Outcome result = run({{"192.168.1.20"}, "QNT-1", std::nullopt, std::nullopt, 0});
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error().textForm(), "Bad state: The pairing code was rejected by the host device.");
}

// An error value in a JSON object wins over the status, and the number 5 becomes "5". An empty
// body, broken JSON, an array, a missing error and a null fall back to the status. One without a
// text of its own, such as 502, gets the general text with its number.
TEST(LocalSyncRemoteErrorText, RepliesWithoutAnErrorGetTheTextOfTheirStatus) {
    const std::vector<std::tuple<int, QByteArray, QString>> rows{
        {400, "", "The receiving device rejected this Local Sync request."},
        {401, "{}", "The pairing code was rejected by the host device."},
        {403, "not json", "Both devices must be signed in to the same account before using local sync."},
        {408, R"({"error":null})", "The host device took too long to respond. Keep both devices on the same network and try again."},
        {409, "[1]", "The receiving device is no longer accepting this Local Sync session."},
        {410, "\xff\xfe", "The sharing session is no longer active on the host device."},
        {502, "", "Local sync failed with status 502."},
        {500, R"({"error":"Disk full"})", "Disk full"},
        {500, R"({"error":5})", "5"},
    };
    for (const auto& [status, body, text] : rows) EXPECT_EQ(localSyncRemoteErrorText(status, body), text) << status;
}

// The part after the last slash or backslash is kept, control characters are dropped, and .kall is
// added unless the name already ends in it, in either case. If nothing is left, as with "folder/",
// the name becomes local-sync.kall. Only the two control characters go from the "evil" name, so
// "[2J" stays.
TEST(LocalSyncShownFileName, TheSendersNameIsOnlyShownAndAlwaysEndsInKall) {
    const std::vector<std::pair<QByteArray, QString>> rows{
        {"", "local-sync.kall"},
        {"  ", "local-sync.kall"},
        {"Quennet full backup.kall", "Quennet full backup.kall"},
        {"../../etc/passwd", "passwd.kall"},
        {"C:\\Users\\a\\backup.KALL", "backup.KALL"},
        {"evil\x01\x1b[2Jname.exe", "evil[2Jname.exe.kall"},
        {"folder/", "local-sync.kall"},
        {"Sandaran Cikgu \xc3\xa9.kall", "Sandaran Cikgu \u00e9.kall"},
    };
    for (const auto& [header, shown] : rows) EXPECT_EQ(localSyncShownFileName(header), shown) << header.toStdString();
}

// Spaces around the address are dropped and a missing port becomes 45877, while a given one such
// as 5000 is kept. Errors are plain text here, without the "Bad state: " seen in download
// failures.
TEST(LocalSyncTargetParsing, CandidatesBecomeHostAndPort) {
    const LanHostPolicy policy;
    const auto plain = parseLocalSyncTarget(" 192.168.1.20 ", policy);
    ASSERT_TRUE(plain.isSuccess());
    EXPECT_EQ(plain.value().displayValue(), "192.168.1.20:45877");
    EXPECT_EQ(plain.value().downloadUrl().toString(), "http://192.168.1.20:45877/download");
    const auto named = parseLocalSyncTarget("desk.local:5000", policy);
    ASSERT_TRUE(named.isSuccess());
    EXPECT_EQ(named.value().healthUrl().toString(), "http://desk.local:5000/health");
    EXPECT_EQ(parseLocalSyncTarget(" ", policy).error(), "Enter the host device address from the sharing device.");
    // This policy refuses loopback, so tests over real sockets need a different one.
    EXPECT_EQ(parseLocalSyncTarget("127.0.0.1:45877", policy).error(),
              "Local sync only works with a private LAN or Wi-Fi address from the same network.");
    EXPECT_EQ(parseLocalSyncTarget("[fe80::1]:45877", policy).error(),
              "Local sync only works with a private LAN or Wi-Fi address from the same network.");
}

}  // namespace
}  // namespace local_sync_download_client_test
}  // namespace sk
