/*
 * Checks how navigation errors are loaded, pruned, logged and cleared, by comparing the notifier's
 * state with the JSON text in the settings store. A test usually writes a stored list, starts a
 * log capture, and then waits for the load. That order matters: the list must be there when the
 * load reads it, and the capture must be running when pruning is logged.
 */
#include "state/navigation/navigation_error_notifier.h"

#include "application/settings/stored_json_setting.h"
#include "domain/entities/navigation_error_json.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace navigation_error_notifier_test {
namespace {

// The fixture's clock stands at this moment, so ages and the times of logged errors are exact.
const Timestamp kNow = *Timestamp::parseIso8601(u"2025-03-04T14:05:00.000Z");

// The id is built from the path, so errors with different paths have different ids.
NavigationError errorAt(const QString& path, Timestamp occurredAt) {
    return {QStringLiteral("id-") + path, path, QStringLiteral("Route not found"), occurredAt, true, {}, {}, {}};
}

class NavigationErrorNotifierTest : public test::ProviderGraphFixture {
protected:
    NavigationErrorNotifierTest() { clock.set(kNow); }

    NavigationErrorNotifier& notifier() { return container->read(navigationErrorProvider); }
    // Loading finishes later than the first read of the notifier, so this spins until it reports
    // itself loaded.
    void load() { ASSERT_TRUE(spinUntil([&] { return notifier().isLoaded(); })); }
    AppSettingsStore& box() { return layer->navigationErrorsBox(); }
    // Writes straight to the settings store, past the notifier, as if an earlier run had saved the
    // list.
    void store(const std::vector<NavigationError>& errors) {
        Json list = Json::array();
        for (const auto& error : errors) list.push_back(navigationErrorToJson(error));
        ASSERT_TRUE(writeStoredJson(box(), "errors", list).isSuccess());
    }
    // The raw text, so that tests can tell an untouched value from one saved again with the same
    // meaning. A setting without text reads as "(nothing)".
    QString stored() { return box().read("errors").value().text().value_or("(nothing)"); }
};

TEST_F(NavigationErrorNotifierTest, TheStartDropsErrorsOlderThanThirtyDaysAndKeepsExactlyThirty) {
    // The two errors lie one microsecond apart: the first is just past the retention limit and
    // goes, the second is exactly at it and stays.
    store({errorAt("/too-old", Timestamp::fromMicrosecondsSinceEpoch(kNow.microsecondsSinceEpoch() -
                                                                      NavigationErrorNotifier::kRetentionMicroseconds - 1)),
           errorAt("/thirty-days", Timestamp::fromMicrosecondsSinceEpoch(
                                       kNow.microsecondsSinceEpoch() - NavigationErrorNotifier::kRetentionMicroseconds))});
    test::LogCapture logs;
    load();
    ASSERT_EQ(notifier().state().size(), 1u);
    EXPECT_EQ(notifier().state()[0].requestedPath, "/thirty-days");
    EXPECT_EQ(logs.withPrefix("Pruned 1 old navigation errors").size(), 1);
    EXPECT_FALSE(stored().contains("/too-old"));
}

TEST_F(NavigationErrorNotifierTest, TheStartKeepsTheNewestHundredAndSaysHowManyWentAway) {
    std::vector<NavigationError> errors;
    // All share one time, so age plays no part and the cap of 100 alone decides. The list runs
    // from oldest to newest: of /p0 to /p149 the first 50 go, which leaves /p50 at the front.
    for (int n = 0; n < 150; ++n) errors.push_back(errorAt("/p" + QString::number(n), kNow));
    store(errors);
    test::LogCapture logs;
    load();
    ASSERT_EQ(notifier().state().size(), 100u);
    EXPECT_EQ(notifier().state().front().requestedPath, "/p50");
    EXPECT_EQ(notifier().state().back().requestedPath, "/p149");
    const auto pruned = logs.withPrefix("Pruned ");
    ASSERT_EQ(pruned.size(), 1);
    EXPECT_EQ(pruned[0].message, "Pruned 50 old navigation errors");
    EXPECT_EQ(pruned[0].component, "NavigationError");
    // The shortened list is saved as well, not just held in memory.
    EXPECT_EQ(parseJson(stored())->size(), 100u);
}

TEST_F(NavigationErrorNotifierTest, WithNothingToPruneTheStartNeitherSavesNorLogs) {
    store({errorAt("/recent", kNow)});
    const QString before = stored();
    // The leading space is legal JSON and changes nothing in the list, but saving the list again
    // would lose it. Finding it afterwards shows that the load wrote nothing.
    ASSERT_TRUE(box().write("errors", SettingValue::ofText(" " + before)).isSuccess());
    test::LogCapture logs;
    load();
    EXPECT_EQ(notifier().state().size(), 1u);
    EXPECT_TRUE(logs.withPrefix("Pruned").isEmpty());
    EXPECT_EQ(stored(), " " + before) << "the stored text was written again";
}

TEST_F(NavigationErrorNotifierTest, UnreadableStoredErrorsAreLoggedAndLoadAsNone) {
    // Three ways to fail: text that is not JSON, JSON that is an object instead of a list, and a
    // list whose entry lacks all fields but the id.
    for (const char* text : {"[broken", R"({"errors":[]})", R"([{"id":"x"}])"}) {
        ASSERT_TRUE(box().write("errors", SettingValue::ofText(text)).isSuccess());
        // A loaded notifier stays loaded, so each text needs a new container. It shares the data
        // layer, clock and ids with the old one and therefore reads the text just written.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids)});
        test::LogCapture logs;
        load();
        EXPECT_TRUE(notifier().state().empty()) << text;
        EXPECT_EQ(logs.withPrefix("Failed to load navigation errors: ").size(), 1) << text;
        EXPECT_EQ(stored(), text) << "kept until the next save";
    }
}

TEST_F(NavigationErrorNotifierTest, ALoggedLocationIsKeptAndLoggedWithoutItsQueryOrFragment) {
    load();
    test::LogCapture logs;
    notifier().logError("/auth/callback?code=secret-code&state=s1#access_token=t0k3n");
    ASSERT_EQ(notifier().state().size(), 1u);
    const NavigationError& logged = notifier().state()[0];
    EXPECT_EQ(logged.requestedPath, "/auth/callback");
    EXPECT_EQ(logged.reason, "Route not found");
    EXPECT_EQ(logged.occurredAt, kNow);
    EXPECT_TRUE(logged.isUserFacing);
    EXPECT_FALSE(logged.id.isEmpty());
    // The stored text is checked apart from the state, because values from the query or fragment
    // must not reach the disk either.
    EXPECT_FALSE(stored().contains("secret-code"));
    EXPECT_FALSE(stored().contains("t0k3n"));
    EXPECT_TRUE(stored().contains("/auth/callback"));
    const auto lines = logs.withPrefix("Navigation error logged: ");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].message, "Navigation error logged: /auth/callback \u2014 Route not found");
}

TEST_F(NavigationErrorNotifierTest, AnErrorLoggedBeforeTheLoadLivesInMemoryOnlyAndTheStoredListReplacesIt) {
    store({errorAt("/stored", kNow)});
    // Logged before load() has waited, so the list holds just this error until the stored one
    // takes its place.
    notifier().logError("/early");
    EXPECT_EQ(notifier().state().size(), 1u);
    load();
    ASSERT_EQ(notifier().state().size(), 1u);
    EXPECT_EQ(notifier().state()[0].requestedPath, "/stored");
    // Had the early error been saved, it would have overwritten the stored list before it was
    // read.
    EXPECT_TRUE(stored().contains("/stored"));
}

TEST_F(NavigationErrorNotifierTest, ClearAllStoresAnEmptyList) {
    store({errorAt("/a", kNow)});
    load();
    notifier().clearAll();
    EXPECT_TRUE(notifier().state().empty());
    // The setting remains as an empty list rather than being removed.
    EXPECT_EQ(stored(), "[]");
}

}  // namespace
}  // namespace navigation_error_notifier_test
}  // namespace sk
