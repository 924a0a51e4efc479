/*
 * Checks how a broadcast message is read into a hint, how long the service waits between
 * reconnects, and how a watch behaves from joining through drops and refusals to cancelling. The
 * first two call static functions with fixed values; the rest run the service against a test
 * server on loopback. Reconnect waits hang on `timers`, which the tests move by hand, while socket
 * traffic needs the event loop and is awaited with processEventsUntil.
 */
#include "application/sync/online_sync_realtime_hint.h"
#include "application/sync/online_sync_fixture.h"
#include "application/sync/supabase_online_sync_realtime_hint_service.h"

#include <gtest/gtest.h>

namespace sk::test {
namespace {

struct HintPayloadCase {
    const char* name;
    const char* message;
    // Empty when the message must be refused as a whole.
    std::optional<OnlineSyncRealtimeHint> hint;
};

class HintPayloadTest : public ::testing::TestWithParam<HintPayloadCase> {};

TEST_P(HintPayloadTest, ReadsTheHintOfABroadcastMessage) {
    EXPECT_EQ(OnlineSyncRealtimeHint::fromPayload(Json::parse(GetParam().message)), GetParam().hint);
}

// Ids are trimmed, and a revision may be a number or a text: "42" gives 42, and 3.9 is cut to 3.
// An unreadable value gives way to the other spelling of its key, so userId 5 yields to user_id
// "u2"; without a second spelling the hint is refused. A blank device id leaves the device empty
// but keeps the hint.
INSTANTIATE_TEST_SUITE_P(
    Messages, HintPayloadTest,
    ::testing::Values(
        HintPayloadCase{"snake_keys_padded_id_text_revision", R"({"payload":{"user_id":"  u1 ","latest_revision":"42"}})",
                        OnlineSyncRealtimeHint{"u1", 42, std::nullopt}},
        HintPayloadCase{"camel_keys_with_device", R"({"payload":{"userId":"u1","latestRevision":7,"sourceDeviceId":" d "}})",
                        OnlineSyncRealtimeHint{"u1", 7, QStringLiteral("d")}},
        HintPayloadCase{"numeric_user_id", R"({"payload":{"userId":5,"latestRevision":7}})", std::nullopt},
        HintPayloadCase{"camel_unreadable_falls_back", R"({"payload":{"userId":5,"user_id":"u2","latestRevision":"x","latest_revision":3.9}})",
                        OnlineSyncRealtimeHint{"u2", 3, std::nullopt}},
        HintPayloadCase{"no_payload_reads_the_message", R"({"userId":"u1","latestRevision":1,"source_device_id":""})",
                        OnlineSyncRealtimeHint{"u1", 1, std::nullopt}},
        HintPayloadCase{"payload_not_an_object", R"({"payload":"x","userId":"u1","latestRevision":2})",
                        OnlineSyncRealtimeHint{"u1", 2, std::nullopt}},
        HintPayloadCase{"no_revision", R"({"payload":{"userId":"u1"}})", std::nullopt},
        HintPayloadCase{"blank_user_id", R"({"payload":{"userId":"  ","latestRevision":2}})", std::nullopt}),
    [](const ::testing::TestParamInfo<HintPayloadCase>& row) { return std::string(row.param.name); });

// Three seconds per attempt up to a ceiling: attempt 7 waits 21, attempt 8 reaches 24, and attempt
// 30 stays there instead of waiting 90.
TEST(RealtimeReconnectDelayTest, GrowsBy3sUpTo24s) {
    const std::pair<int, int> rows[] = {{1, 3}, {2, 6}, {3, 9}, {7, 21}, {8, 24}, {30, 24}};
    for (const auto& [attempt, seconds] : rows)
        EXPECT_EQ(SupabaseOnlineSyncRealtimeHintService::reconnectDelay(attempt).count(), seconds) << attempt;
}

// The hosted hints over the test backend's realtime service on loopback.
class SupabaseRealtimeHintTest : public OnlineSyncFixture {
protected:
    // `service` is already built when this body runs, so the session arrives after it but before a
    // test opens a watch.
    SupabaseRealtimeHintTest() { signIn(); }

    WatchSubscription watch(const QString& userId) {
        return service.watchHintsForUser(userId, WatchHandlers<OnlineSyncRealtimeHint>{
                                                     [this](OnlineSyncRealtimeHint hint) { received.append(hint); }, {}, {}});
    }
    // Waits for the server's count of joins. The client may not have handled the answer yet, so
    // tests that depend on its state also wait for the subscribed log line.
    bool joined(const QString& userId, int count = 1) {
        return processEventsUntil([&] {
            return backend.realtime().joinedCount(SupabaseOnlineSyncRealtimeHintService::kChannelPrefix + userId) == count;
        });
    }

    SupabaseOnlineSyncRealtimeHintService service{*client, timers};
    QList<OnlineSyncRealtimeHint> received;
};

TEST_F(SupabaseRealtimeHintTest, AnAcceptedPushReachesTheUsersChannelAsAHint) {
    // The padded id must still lead to the channel of the trimmed one, which the next line waits
    // for.
    WatchSubscription subscription = watch(QStringLiteral(" %1 ").arg(teacherId));
    ASSERT_TRUE(joined(teacherId));
    EXPECT_TRUE(processEventsUntil([this] { return logs.contains(QStringLiteral("watchHintsForUser: channel status=subscribed")); }));
    queueStudents(2);
    awaitOrThrow(sync->pushPendingMutations(device, access()));
    ASSERT_TRUE(processEventsUntil([this] { return !received.isEmpty(); }));
    // The first hint already names revision 2, the last of the two pushed, and it comes back even
    // to the device that pushed.
    EXPECT_EQ(received.first(), (OnlineSyncRealtimeHint{teacherId, 2, QStringLiteral("device-a")}));
    EXPECT_TRUE(logs.contains(QStringLiteral("watchHintsForUser: received hint userId=%1, latestRevision=2, sourceDeviceId=device-a")
                                  .arg(teacherId)));
}

TEST_F(SupabaseRealtimeHintTest, AnotherUsersChannelIsRefusedAndRetriedLaterAndLater) {
    WatchSubscription subscription = watch(otherTeacherId);
    ASSERT_TRUE(processEventsUntil([this] { return backend.realtime().refusedJoins() == 1; }));
    ASSERT_TRUE(processEventsUntil([this] {
        return logs.contains(QStringLiteral("watchHintsForUser: channel disconnected, scheduling reconnect attempt 1 in 3s"));
    }));
    // A refused join must leave a single retry waiting, not one for the refusal and another for
    // the closing.
    EXPECT_EQ(timers.pendingCount(), 1);
    timers.advanceMilliseconds(3000);
    EXPECT_TRUE(logs.contains(QStringLiteral("watchHintsForUser: reconnecting channel for userId=%1 (attempt 1)").arg(otherTeacherId)));
    ASSERT_TRUE(processEventsUntil([this] { return backend.realtime().refusedJoins() == 2; }));
    // A second refusal raises the count, so the wait is 2 * 3 = 6 seconds.
    EXPECT_TRUE(processEventsUntil([this] {
        return logs.contains(QStringLiteral("watchHintsForUser: channel disconnected, scheduling reconnect attempt 2 in 6s"));
    }));
    // Nobody but the server may send on a channel.
    backend.realtime().broadcast(SupabaseOnlineSyncRealtimeHintService::kChannelPrefix + otherTeacherId,
                                 SupabaseOnlineSyncRealtimeHintService::kHintEvent,
                                 Json{{"userId", otherTeacherId.toStdString()}, {"latestRevision", 9}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(SupabaseRealtimeHintTest, AReconnectThatSubscribesStartsTheCountAgain) {
    WatchSubscription subscription = watch(teacherId);
    ASSERT_TRUE(joined(teacherId));
    // Counts over the whole log, which keeps earlier lines: one before the first drop, then two
    // and three after the rounds.
    const auto subscribedTimes = [this](int times) {
        return processEventsUntil(
            [&] { return logs.withPrefix(QStringLiteral("watchHintsForUser: channel status=subscribed")).size() == times; });
    };
    ASSERT_TRUE(subscribedTimes(1));
    const QString firstAttempt = QStringLiteral("watchHintsForUser: channel disconnected, scheduling reconnect attempt 1 in 3s");
    // Without a fresh count the second round would announce attempt 2, and moving the timers by 3
    // seconds would not reach its 6.
    for (int round = 1; round <= 2; ++round) {
        backend.realtime().disconnectAll();
        ASSERT_TRUE(processEventsUntil([&] { return logs.withPrefix(firstAttempt).size() == round; }));
        timers.advanceMilliseconds(3000);
        ASSERT_TRUE(joined(teacherId));
        // The next drop has to wait until the client knows it is subscribed, since that is what
        // starts the count again.
        ASSERT_TRUE(subscribedTimes(round + 1));
    }
    EXPECT_FALSE(logs.contains(QStringLiteral("watchHintsForUser: channel disconnected, scheduling reconnect attempt 2 in 6s")));
    backend.realtime().broadcast(SupabaseOnlineSyncRealtimeHintService::kChannelPrefix + teacherId,
                                 SupabaseOnlineSyncRealtimeHintService::kHintEvent,
                                 Json{{"userId", teacherId.toStdString()}, {"latestRevision", 4}});
    EXPECT_TRUE(processEventsUntil([this] { return received.size() == 1; }));
}

TEST_F(SupabaseRealtimeHintTest, CancellingWhileAReconnectWaitsEndsEverything) {
    WatchSubscription subscription = watch(teacherId);
    ASSERT_TRUE(joined(teacherId));
    backend.realtime().disconnectAll();
    ASSERT_TRUE(processEventsUntil([this] {
        return logs.contains(QStringLiteral("watchHintsForUser: channel disconnected, scheduling reconnect attempt 1 in 3s"));
    }));
    // At this point no channel is open and just the timer is left, so cancelling has to remove the
    // timer itself.
    subscription.cancel();
    EXPECT_EQ(timers.pendingCount(), 0);
    EXPECT_TRUE(logs.contains(QStringLiteral("watchHintsForUser: disposed subscription for userId=") + teacherId));
    // Thirty seconds is beyond the longest delay of 24, so a retry that outlived the cancelling
    // would fire here.
    timers.advanceMilliseconds(30000);
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.realtime().joinedCount(SupabaseOnlineSyncRealtimeHintService::kChannelPrefix + teacherId), 0);
    EXPECT_FALSE(logs.contains(QStringLiteral("watchHintsForUser: reconnecting channel for userId=") + teacherId +
                               QStringLiteral(" (attempt 1)")));
}

}  // namespace
}  // namespace sk::test
