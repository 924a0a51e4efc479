/*
 * Runs the receiving half of Local Sync against a service on loopback, speaking raw HTTP to the
 * port that a started session reports. A test starts a session, sends offers built from that
 * session's own id, nonce and fingerprint, and then compares the HTTP reply with the state the
 * service holds and the states its watchers are given. Time moves only by hand and in two separate
 * ways: the clock tells what time it is, the timers decide which delayed work has run. States
 * reach watchers through the event loop, so a test has to spin before it looks at them.
 */
#include "application/localsync/local_network_sync_service.h"
#include "local_sync_host_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace sk {
namespace local_sync_receive_session_test {
namespace {

using test::errorOf;
using test::exchangeRawHttp;
using test::rawHttpRequest;
using test::RawHttpClient;
using test::RawHttpReply;

// The one answer to an offer that is a JSON object but has an unacceptable field. The sender isn't
// told which field it was, so the cases below differ in the change they make and not in the text
// they expect.
const QString kIncomplete = QStringLiteral("The scanned Local Sync connection data is incomplete.");
const QString kExpired = QStringLiteral("The receiving session has expired. Start it again.");

// Keeps the states a watcher received next to the service, so a test can check both what the
// service says now and what it announced on the way.
class LocalSyncReceiveSessionTest : public test::LocalSyncServiceFixture {
protected:
    // Reuses a service that is already there, so a test can start a session on a service it has
    // used before. The recorded states are cleared before the new watch begins, which makes the
    // first entry the state of this session. A failed start is recorded as a test failure and
    // gives an empty session.
    LocalSyncReceiveSession startReceiving(QString label = QStringLiteral("Meja Guru")) {
        if (!service) makeService();
        const auto started = service->startReceiveSession(QStringLiteral("u1"), Json("device-r"), label);
        EXPECT_TRUE(started.isSuccess()) << (started.isFailure() ? started.error().textForm().toStdString() : "");
        states = {};
        subscription = service->watchReceiveState({[this](LocalSyncReceiveState state) { states.push_back(state); }, {}, {}});
        return started.isSuccess() ? started.value() : LocalSyncReceiveSession{};
    }

    // A complete offer for the session, with `change` applied to it.
    static Json offerFor(const LocalSyncReceiveSession& session, const std::function<void(Json&)>& change = {}) {
        // Several values are untidy on purpose: spaces around the label, endpoint and code, an
        // empty endpoint, a lower-case code and a time at +08:00. The acceptance test relies on
        // them to show what the service tidies.
        Json offer = Json::object();
        offer["version"] = 1;
        offer["receiveSessionId"] = session.receiveSessionId.toStdString();
        offer["receiveNonce"] = session.receiveNonce.toStdString();
        offer["accountFingerprint"] = session.accountFingerprint.toStdString();
        offer["senderSessionId"] = "send-1";
        offer["senderDeviceId"] = "device-s";
        offer["senderDeviceLabel"] = " Tablet ";
        offer["senderEndpoints"] = Json::array({" 192.168.1.30:45877 ", "", "desk.local"});
        offer["pairingCode"] = " qnt-ab12-cd34 ";
        offer["filename"] = "Quennet full backup.kall";
        offer["sizeBytes"] = 4096;
        offer["senderExpiresAt"] = "2023-11-14T22:20:00.000+08:00";
        // Runs last, so a change can overwrite or erase a finished field, or even replace the
        // whole object by something else.
        if (change) change(offer);
        return offer;
    }

    RawHttpReply postOffer(const LocalSyncReceiveSession& session, const Json& offer) {
        return postRaw(session, dumpJson(offer).toUtf8());
    }
    // Takes the bytes as they are, for bodies that dumpJson could not produce.
    RawHttpReply postRaw(const LocalSyncReceiveSession& session, const QByteArray& body) {
        return exchangeRawHttp(static_cast<std::uint16_t>(session.port), rawHttpRequest("POST", "/receive-offer", body));
    }
    RawHttpReply health(const LocalSyncReceiveSession& session) {
        return exchangeRawHttp(static_cast<std::uint16_t>(session.port), rawHttpRequest("GET", "/health"));
    }
    // Spins the event loop until enough states have come, for at most five seconds. The count is a
    // minimum: states that arrive together still satisfy it.
    bool waitForStates(std::size_t count) {
        return RawHttpClient::spinUntil([&] { return states.size() >= count; }, 5'000);
    }

    // In order of arrival, beginning with the state that was current when the watch started.
    // Declared before the subscription, so it is destroyed after it and outlives the watch whose
    // callback writes here.
    std::vector<LocalSyncReceiveState> states;
    WatchSubscription subscription;
};

// A label of blanks counts as none and is replaced by "This device".
TEST_F(LocalSyncReceiveSessionTest, StartingOpensASessionOf100SecondsOnTheLanAddresses) {
    const LocalSyncReceiveSession session = startReceiving(QStringLiteral("  "));
    EXPECT_EQ(session.deviceLabel, "This device");
    EXPECT_EQ(session.deviceId, Json("device-r"));
    EXPECT_EQ(session.addresses, QStringList({"127.0.0.1"}));
    EXPECT_GT(session.port, 0);
    EXPECT_NE(session.port, 45877);
    EXPECT_EQ(session.accountFingerprint, createLocalSyncAccountFingerprint("u1").value());
    EXPECT_FALSE(session.receiveSessionId.isEmpty());
    // An offer has to repeat both values, so the nonce must not be something that can be read off
    // the session id.
    EXPECT_NE(session.receiveNonce, session.receiveSessionId);
    EXPECT_EQ(session.createdAt, clock.now());
    // In microseconds: 100'000'000 is 100 seconds.
    EXPECT_EQ(session.expiresAt.microsecondsSinceEpoch() - session.createdAt.microsecondsSinceEpoch(), 100'000'000);
    EXPECT_EQ(session.version, 1);
    EXPECT_EQ(session.status, LocalSyncReceiveSessionStatus::active);
    EXPECT_FALSE(session.consumedAt.has_value());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(service->receiveState(), (LocalSyncReceiveState{session, std::nullopt}));

    const RawHttpReply reply = health(session);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"status":"ok","mode":"receive"})");
    EXPECT_EQ(health(session).status, 200) << "a probe leaves the session open";
}

TEST_F(LocalSyncReceiveSessionTest, StartingFailsWithoutASignedInUserOrALanAddress) {
    makeService();
    EXPECT_EQ(service->startReceiveSession(std::nullopt, Json("d"), "x").error().textForm(),
              "Bad state: Sign in before starting Local Sync receiving.");
    // A user id of blanks is treated like a missing one.
    EXPECT_EQ(service->startReceiveSession(QStringLiteral(" "), Json("d"), "x").error().textForm(),
              "Bad state: Sign in before starting Local Sync receiving.");
    const LocalSyncReceiveSession first = startReceiving();
    // A public address is the only one listed, so nothing is left that a device on the same
    // network could be told to use.
    interfaces.listed_ = {{"wlan0", 2, {"8.8.8.8"}}};
    EXPECT_EQ(service->startReceiveSession(QStringLiteral("u1"), Json("d"), "x").error().textForm(),
              "Bad state: No private LAN or Wi-Fi address was detected on this device.");
    // The earlier session ends before the new one is known to work. A failed start therefore
    // leaves no session at all, and the old port no longer takes connections.
    EXPECT_EQ(service->receiveState(), LocalSyncReceiveState{}) << "the earlier session was stopped first";
    RawHttpClient client(static_cast<std::uint16_t>(first.port));
    EXPECT_FALSE(client.connected());
}

// One flaw put into an otherwise good offer, with the reply it must get.
struct OfferCase {
    const char* name;
    std::function<void(Json&)> change;
    int status;
    QString error;
};

class LocalSyncRefusedOffers : public LocalSyncReceiveSessionTest, public ::testing::WithParamInterface<OfferCase> {};

// The good offer at the end goes to the same session with the same nonce, so it succeeds only if
// the refusal used up neither of them.
TEST_P(LocalSyncRefusedOffers, LeaveTheSessionActive) {
    const LocalSyncReceiveSession session = startReceiving();
    const RawHttpReply reply = postOffer(session, offerFor(session, GetParam().change));
    EXPECT_EQ(reply.status, GetParam().status);
    EXPECT_EQ(errorOf(reply), GetParam().error);
    EXPECT_EQ(service->receiveState(), (LocalSyncReceiveState{session, std::nullopt}));
    EXPECT_EQ(postOffer(session, offerFor(session)).status, 200) << "a good offer is still taken";
}

// Three distinctions to keep. A version of 1.5 must not be cut down to 1. One public address
// spoils a list that also holds a private one, while blank entries matter only when nothing else
// is left. A body that is an array has no fields to check and so gets the payload message.
INSTANTIATE_TEST_SUITE_P(
    Offers, LocalSyncRefusedOffers,
    ::testing::Values(
        OfferCase{"VersionTwo", [](Json& o) { o["version"] = 2; }, 400, kIncomplete},
        OfferCase{"VersionAsReal", [](Json& o) { o["version"] = 1.5; }, 400, kIncomplete},
        OfferCase{"OtherAccount", [](Json& o) { o["accountFingerprint"] = createLocalSyncAccountFingerprint("u2").value().toStdString(); },
                  400, kIncomplete},
        OfferCase{"WrongNonce", [](Json& o) { o["receiveNonce"] = "guess"; }, 400, kIncomplete},
        OfferCase{"WrongSession", [](Json& o) { o["receiveSessionId"] = "other"; }, 400, kIncomplete},
        OfferCase{"BlankEndpoints", [](Json& o) { o["senderEndpoints"] = Json::array({" ", ""}); }, 400, kIncomplete},
        OfferCase{"EndpointsNotAList", [](Json& o) { o["senderEndpoints"] = "192.168.1.30"; }, 400, kIncomplete},
        OfferCase{"NineEndpoints",
                  [](Json& o) {
                      Json many = Json::array();
                      for (int i = 1; i <= 9; ++i) many.push_back("192.168.1." + std::to_string(i));
                      o["senderEndpoints"] = many;
                  },
                  400, kIncomplete},
        OfferCase{"PublicEndpoint", [](Json& o) { o["senderEndpoints"] = Json::array({"192.168.1.30", "8.8.8.8"}); }, 400, kIncomplete},
        OfferCase{"NoSenderDevice", [](Json& o) { o.erase("senderDeviceId"); }, 400, kIncomplete},
        OfferCase{"BlankLabel", [](Json& o) { o["senderDeviceLabel"] = "  "; }, 400, kIncomplete},
        OfferCase{"BlankCode", [](Json& o) { o["pairingCode"] = " "; }, 400, kIncomplete},
        OfferCase{"NoFilename", [](Json& o) { o["filename"] = nullptr; }, 400, kIncomplete},
        OfferCase{"SizeNotANumber", [](Json& o) { o["sizeBytes"] = "big"; }, 400, kIncomplete},
        OfferCase{"ExpiryNotATime", [](Json& o) { o["senderExpiresAt"] = "tomorrow"; }, 400, kIncomplete},
        OfferCase{"NotAnObject", [](Json& o) { o = Json::array({1}); }, 400, QStringLiteral("Invalid Local Sync receive payload.")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalSyncReceiveSessionTest, BodiesThatAreNoOfferAndOtherRoutesAreRefused) {
    const LocalSyncReceiveSession session = startReceiving();
    EXPECT_EQ(errorOf(postRaw(session, "{not json")), "Invalid Local Sync receive payload.");
    // The first two bytes can't occur in UTF-8, so the body fails as text although it ends in an
    // empty JSON object.
    EXPECT_EQ(errorOf(postRaw(session, "\xff\xfe{}")), "Invalid Local Sync receive payload.");
    EXPECT_EQ(errorOf(postRaw(session, "")), kIncomplete) << "an empty body is an empty offer";
    // 71'680 spaces are not taken for an empty body: the answer is the payload message, not the
    // one for missing fields.
    EXPECT_EQ(errorOf(postRaw(session, QByteArray(70 * 1024, ' '))), "Invalid Local Sync receive payload.");
    const RawHttpReply other = exchangeRawHttp(static_cast<std::uint16_t>(session.port), rawHttpRequest("GET", "/download"));
    EXPECT_EQ(other.status, 404);
    EXPECT_EQ(errorOf(other), "Unsupported Local Sync receive route.");
    EXPECT_EQ(service->receiveState().session->status, LocalSyncReceiveSessionStatus::active);
}

TEST_F(LocalSyncReceiveSessionTest, AnAcceptedOfferConsumesTheSessionAndClosesTheServer) {
    const LocalSyncReceiveSession session = startReceiving();
    // Five seconds after the start, so that consumedAt can't be mistaken for createdAt.
    const Timestamp acceptedAt = Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() + 5'000'000);
    clock.set(acceptedAt);
    // A version written as the text "1" passes, unlike the numbers 2 and 1.5 among the refused
    // offers.
    const RawHttpReply reply = postOffer(session, offerFor(session, [](Json& o) { o["version"] = "1"; }));
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    EXPECT_EQ(reply.body, QByteArray(R"({"status":"accepted","receiveSessionId":")") + session.receiveSessionId.toUtf8() +
                              R"(","senderDeviceLabel":"Tablet"})");

    const LocalSyncReceiveState state = service->receiveState();
    ASSERT_TRUE(state.session && state.pendingOffer);
    EXPECT_EQ(state.session->status, LocalSyncReceiveSessionStatus::consumed);
    EXPECT_EQ(state.session->consumedAt, acceptedAt);
    const LocalSyncReceiveOffer& offer = *state.pendingOffer;
    // The receiver's session id and the sender's, joined by a colon.
    EXPECT_EQ(offer.offerId, session.receiveSessionId + ":send-1");
    EXPECT_EQ(offer.senderDeviceLabel, "Tablet");
    // Entries are trimmed, the empty one is dropped and the order stays. A port is kept where
    // given and not added where missing.
    EXPECT_EQ(offer.senderEndpoints, QStringList({"192.168.1.30:45877", "desk.local"}));
    EXPECT_EQ(offer.pairingCode, "QNT-AB12-CD34");
    EXPECT_EQ(offer.sizeBytes, 4096);
    // 22:20 at +08:00 is 14:20 UTC, and the time is held in UTC whatever offset the sender wrote.
    EXPECT_EQ(offer.senderExpiresAt, Timestamp::parseIso8601(u"2023-11-14T14:20:00.000Z"));
    EXPECT_TRUE(offer.senderExpiresAt.isUtc());

    RawHttpClient late(static_cast<std::uint16_t>(session.port));
    EXPECT_FALSE(late.connected()) << "no second connection is taken";
    // Twice the session's 100 seconds, so an expiry timer still running after the acceptance would
    // have fired by now.
    timers.advanceMilliseconds(200'000);
    EXPECT_EQ(service->receiveState().session->status, LocalSyncReceiveSessionStatus::consumed) << "no expiry once consumed";
}

TEST_F(LocalSyncReceiveSessionTest, OfTwoOffersSentAtOnceExactlyOneIsAccepted) {
    const LocalSyncReceiveSession session = startReceiving();
    const auto port = static_cast<std::uint16_t>(session.port);
    // Both connections must stand before either offer is complete, because an accepted offer
    // closes the server to new ones.
    RawHttpClient first(port);
    RawHttpClient second(port);
    ASSERT_TRUE(first.connected() && second.connected());
    // The two offers differ only in the sender's session id, which ends up in the offer id and so
    // names the winner.
    const QByteArray firstOffer =
        rawHttpRequest("POST", "/receive-offer", dumpJson(offerFor(session, [](Json& o) { o["senderSessionId"] = "a"; })).toUtf8());
    const QByteArray secondOffer =
        rawHttpRequest("POST", "/receive-offer", dumpJson(offerFor(session, [](Json& o) { o["senderSessionId"] = "b"; })).toUtf8());
    // Both heads first, then both bodies, so that both requests are in before either is answered.
    const qsizetype split = firstOffer.indexOf("\r\n\r\n") + 4;
    // The split found in the first request fits the second as well: the bodies differ in a single
    // letter, so the heads are equally long. The 4 added above is the length of the blank line's
    // "\r\n\r\n".
    first.send(firstOffer.left(split));
    second.send(secondOffer.left(split));
    // A condition that never holds, used to run the event loop for 50 ms so that the server can
    // read both heads.
    RawHttpClient::spinUntil([] { return false; }, 50);
    first.send(firstOffer.mid(split));
    second.send(secondOffer.mid(split));
    first.waitForReply();
    second.waitForReply();
    const int accepted = (first.reply().status == 200 ? 1 : 0) + (second.reply().status == 200 ? 1 : 0);
    EXPECT_EQ(accepted, 1) << first.reply().status << " " << second.reply().status;
    // The loser may get a 409 or, if the server closes first, no reply at all, which shows as
    // status 0. Both are allowed; what must hold is that exactly one got a 200.
    for (const RawHttpClient* client : {&first, &second}) {
        const RawHttpReply reply = client->reply();
        if (reply.status != 200 && reply.status != 0) {
            EXPECT_EQ(reply.status, 409);
            EXPECT_EQ(errorOf(reply), "The receiving session is no longer accepting Local Sync connections.");
        }
    }
    ASSERT_TRUE(service->receiveState().pendingOffer);
    const QString winner = first.reply().status == 200 ? "a" : "b";
    EXPECT_EQ(service->receiveState().pendingOffer->offerId, session.receiveSessionId + ":" + winner);
}

TEST_F(LocalSyncReceiveSessionTest, ARequestAfterTheEndBeforeTheTimerFiredExpiresTheSession) {
    const LocalSyncReceiveSession session = startReceiving();
    // One second past the end by the clock alone. The request itself has to notice that the
    // session is over.
    clock.advanceMilliseconds(101'000);  // the timer has not run
    const RawHttpReply reply = health(session);
    EXPECT_EQ(reply.status, 410);
    EXPECT_EQ(errorOf(reply), kExpired);
    const LocalSyncReceiveState state = service->receiveState();
    ASSERT_TRUE(state.session);
    EXPECT_EQ(state.session->status, LocalSyncReceiveSessionStatus::expired);
    EXPECT_FALSE(state.pendingOffer);
    // Each round tries a new connection until one is refused. The closing follows the reply, so a
    // single attempt right away could still get through.
    ASSERT_TRUE(RawHttpClient::spinUntil([&] { return !RawHttpClient(static_cast<std::uint16_t>(session.port)).connected(); }, 5'000))
        << "the server closes after the reply";
}

TEST_F(LocalSyncReceiveSessionTest, TheTimerExpiresAnUntouchedSessionAt100Seconds) {
    const LocalSyncReceiveSession session = startReceiving();
    // One millisecond short of the end. The next step of 2 ms reaches 100'001 ms, just beyond it.
    timers.advanceMilliseconds(99'999);
    EXPECT_EQ(service->receiveState().session->status, LocalSyncReceiveSessionStatus::active);
    timers.advanceMilliseconds(2);
    EXPECT_EQ(service->receiveState().session->status, LocalSyncReceiveSessionStatus::expired);
    RawHttpClient client(static_cast<std::uint16_t>(session.port));
    EXPECT_FALSE(client.connected());
    // The active state from the start of the watch and the expired one.
    ASSERT_TRUE(waitForStates(2));
    EXPECT_EQ(states.back().session->status, LocalSyncReceiveSessionStatus::expired);
}

TEST_F(LocalSyncReceiveSessionTest, StoppingWithAPendingOfferEmitsAnEmptyState) {
    const LocalSyncReceiveSession session = startReceiving();
    ASSERT_EQ(postOffer(session, offerFor(session)).status, 200);
    // Waiting after each step keeps the states apart: active first, then consumed with its offer,
    // then empty after the stop.
    ASSERT_TRUE(waitForStates(2));
    EXPECT_TRUE(states.back().pendingOffer.has_value());
    service->stopReceiveSession();
    ASSERT_TRUE(waitForStates(3));
    EXPECT_EQ(states.back(), LocalSyncReceiveState{});
    EXPECT_EQ(service->receiveState(), LocalSyncReceiveState{});
}

TEST_F(LocalSyncReceiveSessionTest, ANewWatcherGetsTheCurrentStateFirst) {
    const LocalSyncReceiveSession session = startReceiving();
    ASSERT_TRUE(waitForStates(1));
    EXPECT_EQ(states.front(), (LocalSyncReceiveState{session, std::nullopt}));
    std::vector<LocalSyncReceiveState> late;
    auto second = service->watchReceiveState({[&](LocalSyncReceiveState state) { late.push_back(state); }, {}, {}});
    // The watcher isn't called from within watchReceiveState, so a caller can store the
    // subscription before the first state arrives.
    EXPECT_TRUE(late.empty()) << "delivered through the event loop";
    ASSERT_TRUE(RawHttpClient::spinUntil([&] { return !late.empty(); }, 5'000));
    EXPECT_EQ(late, std::vector<LocalSyncReceiveState>({{session, std::nullopt}}));

    // Only the third callback is given here, the one run when the watch ends.
    bool done = false;
    auto ending = service->watchReceiveState({{}, {}, [&] { done = true; }});
    QCoro::waitFor(service->dispose());
    EXPECT_TRUE(done) << "disposing ends the watches";
}

}  // namespace
}  // namespace local_sync_receive_session_test
}  // namespace sk
