/*
 * Pins the data that local sync devices exchange and the session rules around it. Host and receive
 * sessions are turned into tickets, tickets into JSON, and JSON into a base64url payload inside an
 * address that a QR code can hold; the tests check each stage against fixed values. The remaining
 * tests cover the account fingerprint, when sessions and offers expire, the hashing of discovery
 * requests, and conflict items. Times derive from one fixed instant and manual clocks, so the
 * expected texts do not depend on when the tests run.
 */
#include "application/localsync/local_sync_conflicts.h"
#include "application/localsync/local_sync_discovery.h"
#include "application/localsync/local_sync_qr_ticket.h"
#include "application/localsync/local_sync_sessions.h"
#include "support/manual_clock.h"
#include "support/param_name.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sk {
namespace local_sync_qr_ticket_test {
namespace {

using test::ManualClock;

const Timestamp kIssued = Timestamp::parseIso8601(u"2026-03-05T08:30:12.000Z").value();

// Works in microseconds, so a second is 1,000,000 units.
Timestamp secondsAfter(Timestamp time, std::int64_t seconds) {
    return Timestamp::fromMicrosecondsSinceEpoch(time.microsecondsSinceEpoch() + seconds * 1'000'000);
}

// The session lives 600 seconds, longer than the 100 seconds of a ticket, so a test can tell which
// of the two a ticket's end came from. The label holds a non-ASCII letter, an apostrophe and ">>"
// to exercise UTF-8 and the base64url alphabet.
LocalSyncHostSession hostSession() {
    LocalSyncHostSession session;
    session.sessionId = "s-1";
    session.nonce = "n-1";
    session.pairingCode = "482913";
    session.expiresAt = secondsAfter(kIssued, 600);
    session.addresses = {"192.168.1.20", "10.0.0.5"};
    session.port = 45877;
    session.filename = "backup.kall";
    session.sizeBytes = 2048;
    session.deviceId = "device-a";
    session.deviceLabel = QString::fromUtf8("Ána's PC >>");
    session.ownerUserId = "user-1";
    return session;
}

LocalSyncReceiveSession receiveSession() {
    LocalSyncReceiveSession session;
    session.receiveSessionId = "r-1";
    session.receiveNonce = "rn-1";
    // The same fingerprint that the share ticket derives from the owner "user-1"; here it is
    // stored directly and not computed.
    session.accountFingerprint = "61a4b6ccbfc89c0b21b558a8";
    session.addresses = {"192.168.1.30"};
    session.port = 50123;
    session.deviceId = Json(7);  // kept as the caller gave it
    session.deviceLabel = "Bilik Guru";
    session.createdAt = kIssued;
    // The receive ticket takes its end from this field, whereas a share ticket works it out from
    // the clock.
    session.expiresAt = secondsAfter(kIssued, 100);
    return session;
}

// A failed build marks the test as failed and yields an empty ticket, because a function that
// returns a value cannot use ASSERT.
LocalSyncQrTicket shareTicket(const LocalSyncHostSession& session = hostSession()) {
    const ManualClock clock(kIssued);
    auto ticket = session.buildQrTicket(clock);
    EXPECT_TRUE(ticket.isSuccess());
    return ticket.isSuccess() ? ticket.value() : LocalSyncQrTicket{};
}

// Keeps the order in which the object iterates, so comparing the result also checks the order of
// the keys.
std::vector<std::string> keysOf(const Json& json) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    return keys;
}

// The order is part of the check: both roles start with these keys, and a share ticket appends its
// own after them.
const std::vector<std::string> kCommonKeys{"v", "role", "sid", "n", "fp", "a", "p", "did", "dlabel", "iat", "exp"};

std::vector<std::string> commonKeysAnd(std::vector<std::string> more) {
    std::vector<std::string> keys = kCommonKeys;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

struct KeysCase {
    const char* name;
    // A function and not a ready ticket, so the ticket is built inside the running test and a
    // failure in shareTicket is reported there.
    std::function<LocalSyncQrTicket()> ticket;
    std::vector<std::string> keys;
};

class TicketKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(TicketKeysTest, TheTicketWritesItsKeysInOrderAndLeavesOutBlankOnes) {
    EXPECT_EQ(keysOf(GetParam().ticket().toJson()), GetParam().keys);
}

// Varies the two optional texts of a share ticket, leaving the rest of the session as it is.
LocalSyncQrTicket withTexts(const char* pairingCode, const char* filename) {
    LocalSyncHostSession session = hostSession();
    session.pairingCode = QString::fromUtf8(pairingCode);
    session.filename = QString::fromUtf8(filename);
    return shareTicket(session);
}

// A pairing code of spaces counts as blank, so "pc" is left out along with the empty "fn", while
// "sb" stays. A receive ticket has none of the three.
INSTANTIATE_TEST_SUITE_P(
    Tickets, TicketKeysTest,
    ::testing::Values(KeysCase{"share", [] { return shareTicket(); }, commonKeysAnd({"pc", "fn", "sb"})},
                      KeysCase{"pairing code of spaces, empty file name", [] { return withTexts("   ", ""); },
                               commonKeysAnd({"sb"})},
                      KeysCase{"receive", [] { return receiveSession().qrTicket(); }, kCommonKeys}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

TEST(LocalSyncQrTicket, AShareTicketCarriesTheSessionAsItIsAndAHundredSecondsOfLife) {
    LocalSyncHostSession session = hostSession();
    // The inner and outer spaces must come through unchanged: blankness decides whether the code
    // is written, but its text is not trimmed.
    session.pairingCode = " 482 913 ";
    const Json json = shareTicket(session).toJson();
    // The end is the clock's time plus 100 seconds, 08:30:12 to 08:31:52. The session's own end,
    // 08:40:12, does not appear.
    EXPECT_EQ(json, Json::parse(R"({"v": 1, "role": "share", "sid": "s-1", "n": "n-1", "fp": "61a4b6ccbfc89c0b21b558a8",
        "a": ["192.168.1.20", "10.0.0.5"], "p": 45877, "did": "device-a", "dlabel": "Ána's PC >>",
        "iat": "2026-03-05T08:30:12.000Z", "exp": "2026-03-05T08:31:52.000Z", "pc": " 482 913 ",
        "fn": "backup.kall", "sb": 2048})"));
}

TEST(LocalSyncQrTicket, AReceiveTicketIsTheSessionWithItsStartAndEnd) {
    // The device id was given as the number 7 and must stay a number, not become the text "7".
    EXPECT_EQ(receiveSession().qrTicket().toJson(), Json::parse(R"({"v": 1, "role": "receive", "sid": "r-1", "n": "rn-1",
        "fp": "61a4b6ccbfc89c0b21b558a8", "a": ["192.168.1.30"], "p": 50123, "did": 7, "dlabel": "Bilik Guru",
        "iat": "2026-03-05T08:30:12.000Z", "exp": "2026-03-05T08:31:52.000Z"})"));
}

struct TimeCase {
    const char* name;
    Timestamp issued;
    const char* written;
};

class TicketTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TicketTimeTest, TimesAreWrittenInUtcWithMicrosecondsOnlyWhenThereAreAny) {
    LocalSyncReceiveSession session = receiveSession();
    // Only the start changes, so "iat" is the one value under test.
    session.createdAt = GetParam().issued;
    EXPECT_EQ(session.qrTicket().toJson()["iat"], GetParam().written);
}

// A remainder below a millisecond decides the form: 345,000 microseconds are written as .345, but
// 345,678 as .345678. A whole second still gets .000. The last row passes false as the second
// argument, and its text must still be in UTC with a Z.
INSTANTIATE_TEST_SUITE_P(
    Times, TicketTimeTest,
    ::testing::Values(TimeCase{"whole milliseconds", Timestamp::fromMicrosecondsSinceEpoch(1'772'699'412'345'000),
                               "2026-03-05T08:30:12.345Z"},
                      TimeCase{"microseconds", Timestamp::fromMicrosecondsSinceEpoch(1'772'699'412'345'678),
                               "2026-03-05T08:30:12.345678Z"},
                      TimeCase{"local time", Timestamp::fromMicrosecondsSinceEpoch(1'772'699'412'000'000, false),
                               "2026-03-05T08:30:12.000Z"}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

// The same session is used twice with the clock moved on by 60 seconds. The second ticket runs
// from 08:31:12 to 08:32:52, so its end follows the time of building and not the first ticket.
TEST(LocalSyncQrTicket, TwoShareTicketsAMinuteApartDifferOnlyInTheirTimes) {
    const LocalSyncHostSession session = hostSession();
    ManualClock clock(kIssued);
    const Json first = session.buildQrTicket(clock).value().toJson();
    clock.advanceMilliseconds(60'000);
    const Json second = session.buildQrTicket(clock).value().toJson();
    // The key is printed on a mismatch, since the loop would otherwise not show which value
    // differed.
    for (const char* key : {"sid", "n", "pc", "fn", "sb", "fp"}) EXPECT_EQ(first[key], second[key]) << key;
    EXPECT_EQ(first["iat"], "2026-03-05T08:30:12.000Z");
    EXPECT_EQ(second["iat"], "2026-03-05T08:31:12.000Z");
    EXPECT_EQ(second["exp"], "2026-03-05T08:32:52.000Z");
    // The session keeps its own code and expiry.
    EXPECT_EQ(session, hostSession());
}

// Worked out apart from the program: the compact JSON, base64url with its fill, "=" as %3D.
const QString kGoldenPayload = QStringLiteral(
    "qnet-sync://share?payload="
    "eyJ2IjoxLCJyb2xlIjoic2hhcmUiLCJzaWQiOiJzLTEiLCJuIjoibi0xIiwiZnAiOiI2MWE0YjZjY2JmYzg5YzBiMjFiNTU4YTgiLCJhIjpbIjE5Mi4x"
    "NjguMS4yMCIsIjEwLjAuMC41Il0sInAiOjQ1ODc3LCJkaWQiOiJkZXZpY2UtYSIsImRsYWJlbCI6IsOBbmEncyBQQyA-PiIsImlhdCI6IjIwMjYtMDMt"
    "MDVUMDg6MzA6MTIuMDAwWiIsImV4cCI6IjIwMjYtMDMtMDVUMDg6MzE6NTIuMDAwWiIsInBjIjoiNDgyOTEzIiwiZm4iOiJiYWNrdXAua2FsbCIsInNi"
    "IjoyMDQ4fQ%3D%3D");

// The exact text is compared first, which fixes key order, spacing and escaping. The address is
// then taken apart as a reader would do it, so the payload is also shown to decode to the ticket's
// own JSON.
TEST(LocalSyncQrTicket, ThePayloadIsTheBase64UrlJsonInAQnetSyncAddress) {
    const LocalSyncQrTicket ticket = shareTicket();
    const QString payload = ticket.toQrPayload();
    EXPECT_EQ(payload, kGoldenPayload);

    const QUrl url(payload);
    EXPECT_EQ(url.scheme(), "qnet-sync");
    // The role is carried as the host of the address, and there is no path after it.
    EXPECT_EQ(url.host(), "share");
    EXPECT_TRUE(url.path().isEmpty());
    // Full decoding turns %3D back into "=", which the strict base64 check below needs to see as
    // fill.
    const QString text = QUrlQuery(url).queryItemValue("payload", QUrl::FullyDecoded);
    // Without the abort option, Qt would skip illegal characters and could hide a wrong alphabet
    // or stray escapes.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64UrlEncoding |
                                                                             QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Json::parse(decoded.decoded.toStdString()), ticket.toJson());
}

TEST(LocalSyncQrTicket, AReceiveSessionsPayloadNamesTheReceiveHost) {
    EXPECT_TRUE(receiveSession().qrPayload().startsWith("qnet-sync://receive?payload="));
}

// The expected value is computed here from the prefix and the id and also compared with a literal,
// so a change to the prefix, the digest or the length is noticed. Devices can match accounts only
// while they all derive the same text.
TEST(LocalSyncAccountFingerprint, IsTheFirst24HexDigitsOfTheDigestOfTheTrimmedId) {
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash("quennet-local-sync:abc", QCryptographicHash::Sha256).toHex().left(24));
    EXPECT_EQ(createLocalSyncAccountFingerprint("abc").value(), expected);
    // The id is trimmed before hashing, so padding around it gives the same fingerprint.
    EXPECT_EQ(createLocalSyncAccountFingerprint("  abc ").value(), expected);
    EXPECT_EQ(expected, "e1ed687ba30cac5dfb97533e");
    EXPECT_NE(createLocalSyncAccountFingerprint("abd").value(), expected);
}

// A null id and one made of spaces are refused alike, with the argument's name kept apart from the
// message so that toText can join them.
TEST(LocalSyncAccountFingerprint, ABlankIdIsRefusedForUserId) {
    for (const QString& id : {QString(), QStringLiteral("   ")}) {
        const auto refused = createLocalSyncAccountFingerprint(id);
        ASSERT_TRUE(refused.isFailure());
        EXPECT_EQ(refused.error(), (LocalSyncArgumentError{"userId", "User id cannot be empty."}));
        EXPECT_EQ(toText(refused.error()), "Invalid argument (userId): User id cannot be empty.");
    }
    // buildQrTicket needs the owner's fingerprint, so a blank owner makes the whole ticket fail
    // instead of giving one without "fp".
    LocalSyncHostSession session = hostSession();
    session.ownerUserId = " ";
    EXPECT_TRUE(session.buildQrTicket(ManualClock(kIssued)).isFailure());
}

// expired and accepts are separate columns because they are not opposites: a consumed session is
// not expired, yet it takes no connections.
struct ReceiveCase {
    const char* name;
    LocalSyncReceiveSessionStatus status;
    std::int64_t secondsAfterStart;
    bool expired;
    bool accepts;
};

class ReceiveSessionTest : public ::testing::TestWithParam<ReceiveCase> {};

TEST_P(ReceiveSessionTest, OnlyAnActiveSessionWithinItsLifeAcceptsConnections) {
    const LocalSyncReceiveSession session = receiveSession().withStatus(GetParam().status);
    const ManualClock clock(secondsAfter(kIssued, GetParam().secondsAfterStart));
    EXPECT_EQ(session.isExpired(clock), GetParam().expired);
    EXPECT_EQ(session.acceptsConnections(clock), GetParam().accepts);
}

// The session lasts 100 seconds and its last instant still counts, so 100 is accepted and 101 is
// not. The expired status wins over the clock: ten seconds in, such a session already reports
// itself expired.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ReceiveSessionTest,
    ::testing::Values(ReceiveCase{"active", LocalSyncReceiveSessionStatus::active, 50, false, true},
                      ReceiveCase{"active at its end", LocalSyncReceiveSessionStatus::active, 100, false, true},
                      ReceiveCase{"active past its end", LocalSyncReceiveSessionStatus::active, 101, true, false},
                      ReceiveCase{"consumed early", LocalSyncReceiveSessionStatus::consumed, 10, false, false},
                      ReceiveCase{"expired early", LocalSyncReceiveSessionStatus::expired, 10, true, false}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

// withStatus returns a changed copy. Leaving out the time keeps the one already stored, so a
// session that was consumed and then expired still tells when it was taken.
TEST(LocalSyncReceiveSession, AStatusChangeKeepsTheConsumedTimeUnlessGivenOne) {
    const Timestamp consumed = secondsAfter(kIssued, 20);
    const LocalSyncReceiveSession taken =
        receiveSession().withStatus(LocalSyncReceiveSessionStatus::consumed, consumed);
    EXPECT_EQ(taken.status, LocalSyncReceiveSessionStatus::consumed);
    EXPECT_EQ(taken.consumedAt, consumed);
    const LocalSyncReceiveSession ended = taken.withStatus(LocalSyncReceiveSessionStatus::expired);
    EXPECT_EQ(ended.consumedAt, consumed);
    EXPECT_EQ(ended.receiveSessionId, "r-1");
}

TEST(LocalSyncHostSession, EndpointsAreTheAddressesWithThePortInOrderAndExpiryIsStrict) {
    const LocalSyncHostSession session = hostSession();
    EXPECT_EQ(session.endpoints(), (QStringList{"192.168.1.20:45877", "10.0.0.5:45877"}));
    EXPECT_FALSE(session.isExpired(ManualClock(session.expiresAt)));
    EXPECT_TRUE(session.isExpired(ManualClock(secondsAfter(session.expiresAt, 1))));
}

// Follows the same rule as the sessions: at the exact end the sender is still valid, one second
// later it is not.
TEST(LocalSyncReceiveOffer, TheSenderExpiresAfterItsEnd) {
    LocalSyncReceiveOffer offer;
    offer.senderExpiresAt = kIssued;
    EXPECT_FALSE(offer.senderExpired(ManualClock(kIssued)));
    EXPECT_TRUE(offer.senderExpired(ManualClock(secondsAfter(kIssued, 1))));
}

// Equal requests must hash alike under both qHash and std::hash, or a lookup in a hashed container
// would miss them. An absent device id and an empty one are different requests, although both
// carry no text.
TEST(LocalSyncDiscoveryRequest, EqualRequestsHashAlikeAndBothFieldsCount) {
    const LocalSyncDiscoveryRequest request{"user-1", QStringLiteral("device-a")};
    const LocalSyncDiscoveryRequest same{"user-1", QStringLiteral("device-a")};
    EXPECT_EQ(request, same);
    EXPECT_EQ(qHash(request), qHash(same));
    EXPECT_EQ(std::hash<LocalSyncDiscoveryRequest>{}(request), std::hash<LocalSyncDiscoveryRequest>{}(same));
    for (const LocalSyncDiscoveryRequest& other :
         {LocalSyncDiscoveryRequest{"user-2", QStringLiteral("device-a")}, LocalSyncDiscoveryRequest{"user-1", std::nullopt},
          LocalSyncDiscoveryRequest{"user-1", QString()}}) {
        EXPECT_NE(request, other);
        // Hashes of unequal values may collide in general; this holds for these particular values
        // and shows that both fields feed the hash.
        EXPECT_NE(qHash(request), qHash(other));
    }
    EXPECT_NE(qHash(LocalSyncDiscoveryRequest{"user-1", std::nullopt}), qHash(LocalSyncDiscoveryRequest{"user-1", QString()}));
}

// The key joins the section's name and the id with a colon, so equal ids in different sections
// stay apart. withChoice returns a copy in which only the choice moves, so the suggestion can
// still be compared with what was picked.
TEST(LocalSyncConflictItem, TheKeyIsTheSectionAndTheIdAndAChoiceChangeKeepsTheSuggestion) {
    LocalSyncConflictItem item;
    item.section = LocalSyncSection::groups;
    item.id = "g1";
    item.suggestedChoice = LocalSyncConflictChoice::keepLocal;
    item.choice = LocalSyncConflictChoice::keepLocal;
    EXPECT_EQ(item.key(), "groups:g1");
    const LocalSyncConflictItem changed = item.withChoice(LocalSyncConflictChoice::useIncoming);
    EXPECT_EQ(changed.choice, LocalSyncConflictChoice::useIncoming);
    EXPECT_EQ(changed.suggestedChoice, LocalSyncConflictChoice::keepLocal);
    EXPECT_EQ(changed.key(), "groups:g1");
    QStringList names;
    // Checks the order of the section list as well as the names, so adding or moving a section
    // must be reflected here.
    for (const LocalSyncSection section : kLocalSyncSections) names << localSyncSectionName(section);
    EXPECT_EQ(names, (QStringList{"profile", "forms", "classes", "groups", "records"}));
}

}  // namespace
}  // namespace local_sync_qr_ticket_test
}  // namespace sk
