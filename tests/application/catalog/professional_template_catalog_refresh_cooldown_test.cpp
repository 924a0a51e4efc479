/*
 * Checks a persisted throttle on catalog refreshes: three counted attempts start a cooldown, and
 * repeated bursts lengthen it. The service under test reads time from the fixture's clock and
 * keeps its state as JSON text under one settings key, so the tests move the clock or overwrite
 * that key and then look at the next load or attempt. Each expected time is an offset from one
 * fixed start. Loading is not a pure read, since it can rewrite or remove the stored value, so the
 * order of load and storage checks matters.
 */
#include "application/catalog/professional_template_catalog_refresh_cooldown.h"

#include "application/data_layer_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace professional_template_catalog_refresh_cooldown_test {
namespace {

using namespace std::chrono_literals;
using State = ProfessionalTemplateCatalogRefreshCooldownState;
using Service = ProfessionalTemplateCatalogRefreshCooldownService;

class ProfessionalTemplateCatalogRefreshCooldownTest : public test::DataLayerFixture {
public:
    ProfessionalTemplateCatalogRefreshCooldownTest() { clock.set(start); }

    Timestamp at(std::chrono::seconds offset) const {
        return Timestamp::fromMicrosecondsSinceEpoch(start.microsecondsSinceEpoch() +
                                                     std::chrono::microseconds(offset).count());
    }
    void advance(std::chrono::seconds by) { clock.advanceMilliseconds(std::chrono::milliseconds(by).count()); }
    // Empty means either that the attempt was counted without starting a cooldown or that it was
    // refused. The expectation inside tells them apart by failing the test on a refusal.
    std::optional<std::chrono::seconds> attempt() {
        const auto result = cooldown.registerRefreshAttempt();
        EXPECT_TRUE(result.isSuccess()) << result.error().message.toStdString();
        return result.isSuccess() ? result.value().appliedCooldown : std::nullopt;
    }
    // Three counted refreshes; the cooldown the third started.
    std::optional<std::chrono::seconds> burst() {
        // Gives a full burst only when the count is zero and no cooldown is running, so callers
        // first advance past the previous cooldown.
        attempt();
        attempt();
        return attempt();
    }
    SettingValue stored() const { return layer->appSettings().read(Service::kStateKey).value(); }
    void store(const QString& text) {
        // A failed write ends only this helper; the calling test carries on.
        ASSERT_TRUE(layer->appSettings().write(Service::kStateKey, SettingValue::ofText(text)).isSuccess());
    }
    State loaded() const { return cooldown.loadState().value(); }

    const Timestamp start = Timestamp::parseIso8601(u"2026-06-01T08:00:00Z").value();
    // Built from the base fixture's settings and clock, so the base constructor must already have
    // set up the layer.
    Service cooldown{layer->appSettings(), clock};
};

TEST_F(ProfessionalTemplateCatalogRefreshCooldownTest, EveryThirdRefreshStartsACooldownAndTheFourthWaitsForIt) {
    EXPECT_EQ(attempt(), std::nullopt);
    EXPECT_EQ(loaded(), (State{1, 0, std::nullopt, std::nullopt}));
    EXPECT_EQ(attempt(), std::nullopt);
    EXPECT_EQ(loaded().refreshesInCurrentBurst, 2);
    EXPECT_EQ(attempt(), 60s);
    // The third attempt resets the count and moves to stage 1. The escalation window runs an hour
    // beyond the cooldown's end: 60 + 3,600 = 3,660 seconds.
    EXPECT_EQ(loaded(), (State{0, 1, at(60s), at(3'660s)}));
    EXPECT_EQ(stored().text(), QStringLiteral("{\"refreshesInCurrentBurst\":0,\"nextCooldownStageIndex\":1,"
                                              "\"cooldownEndsAt\":\"2026-06-01T08:01:00.000Z\","
                                              "\"escalationWindowEndsAt\":\"2026-06-01T09:01:00.000Z\"}"));

    advance(15s);
    const auto refused = cooldown.registerRefreshAttempt();
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().kind, ProfessionalTemplateCatalogRefreshCooldownError::Kind::coolingDown);
    EXPECT_EQ(refused.error().message, QStringLiteral("Pro Shop refresh is cooling down. Try again in 45 seconds."));
    EXPECT_EQ(loaded(), (State{0, 1, at(60s), at(3'660s)})) << "a refused attempt counts nothing";
}

TEST_F(ProfessionalTemplateCatalogRefreshCooldownTest, BurstsWithinTheHourClimbTheLadderAndStayAtTenHours) {
    EXPECT_EQ(burst(), 60s);
    const std::vector<std::chrono::seconds> ladder{600s, 3'600s, 36'000s, 36'000s};
    std::chrono::seconds running = 60s;
    for (const std::chrono::seconds step : ladder) {
        // Lands exactly on the cooldown's end, which already admits a new attempt while the
        // escalation window is still open.
        advance(running);
        EXPECT_EQ(burst(), step);
        running = step;
    }
    // Five bursts ran, yet the index stops at 3, the stage that gives 36,000 seconds.
    EXPECT_EQ(loaded().nextCooldownStageIndex, 3);
}

TEST_F(ProfessionalTemplateCatalogRefreshCooldownTest, TwoHoursAfterACooldownTheStateStartsOverAndTheKeyGoes) {
    EXPECT_EQ(burst(), 60s);
    advance(60s);
    EXPECT_EQ(burst(), 600s);
    advance(600s + 7'200s);
    // This load removes the expired state, so it has to come before the check that the key is
    // empty.
    EXPECT_EQ(loaded(), State::empty());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(burst(), 60s);
}

TEST_F(ProfessionalTemplateCatalogRefreshCooldownTest, StoredValuesReadClampedOrAsTheEmptyState) {
    struct Case {
        const char* stored;
        State read;
        bool keptAsStored;  // the load writes nothing back
    };
    // Numbers are clamped or truncated: -2 becomes 0, 9 becomes 3 and 2.7 becomes 2. A count of
    // the wrong type empties the whole state, while an unreadable time drops only that field.
    const std::vector<Case> cases{
        {R"({"refreshesInCurrentBurst":-2,"nextCooldownStageIndex":9})", State{0, 3, {}, {}}, false},
        {R"({"refreshesInCurrentBurst":2.7,"nextCooldownStageIndex":1})", State{2, 1, {}, {}}, false},
        {"not json", State::empty(), true},
        {R"(["a list"])", State::empty(), true},
        {R"({"refreshesInCurrentBurst":"two"})", State::empty(), true},
        {R"({"refreshesInCurrentBurst":1,"cooldownEndsAt":"someday"})", State{1, 0, {}, {}}, false},
    };
    for (const Case& c : cases) {
        store(QString::fromUtf8(c.stored));
        EXPECT_EQ(loaded(), c.read) << c.stored;
        if (c.keptAsStored) {
            EXPECT_EQ(stored().text(), QString::fromUtf8(c.stored)) << c.stored;
        }
    }

    // With two refreshes already counted, a single attempt completes the burst and shows which
    // stage is used.
    store(R"({"refreshesInCurrentBurst":2,"nextCooldownStageIndex":9})");
    EXPECT_EQ(attempt(), 36'000s) << "stage 9 reads as the last step";
}

TEST_F(ProfessionalTemplateCatalogRefreshCooldownTest, AClockSetBackAYearWaitsNoLongerThanTheLongestCooldown) {
    EXPECT_EQ(burst(), 60s);
    clock.set(Timestamp::parseIso8601(u"2025-06-01T08:00:00Z").value());
    const Timestamp now = clock.now();
    const State state = loaded();
    ASSERT_TRUE(state.cooldownEndsAt.has_value());
    // The stored end now lies about a year ahead, so loading shortens it to ten hours from the
    // current time.
    EXPECT_EQ(state.cooldownRemaining(now), 36'000s);
    EXPECT_EQ(cooldown.registerRefreshAttempt().error().message,
              QStringLiteral("Pro Shop refresh is cooling down. Try again in 10 hours."));
    // Passing here needs the shortened end to have been saved; recomputing it from the new time on
    // each load would keep moving it ten hours ahead.
    clock.advanceMilliseconds(36'000'000);
    EXPECT_EQ(attempt(), std::nullopt) << "the cooldown ended ten hours later";
}

TEST(ProfessionalTemplateCatalogRefreshCooldownStateTest, RemainingTimeIsZeroOnceTheCooldownEnded) {
    const Timestamp now = Timestamp::parseIso8601(u"2026-06-01T08:00:00Z").value();
    const Timestamp secondAgo = Timestamp::fromMicrosecondsSinceEpoch(now.microsecondsSinceEpoch() - 1'000'000);
    EXPECT_EQ(State{}.cooldownRemaining(now), 0s);
    EXPECT_EQ((State{0, 1, secondAgo, std::nullopt}.cooldownRemaining(now)), 0s);
}

TEST(ProfessionalTemplateCatalogRefreshDurationTest, ShowsHoursAndMinutesOrElseSeconds) {
    // Units are cut off, not rounded: 59.9 seconds shows 59, and 3,601 seconds shows just the
    // hour. Seconds appear only below one minute, and negative durations read as zero.
    const std::vector<std::pair<std::chrono::microseconds, const char*>> cases{
        {36'000s, "10 hours"},  {3'660s, "1 hour 1 minute"}, {3'601s, "1 hour"},      {90s, "1 minute"},
        {59'900ms, "59 seconds"}, {0s, "0 seconds"},           {-5s, "0 seconds"},     {1s, "1 second"},
        {7'320s, "2 hours 2 minutes"},
    };
    for (const auto& [duration, text] : cases)
        EXPECT_EQ(formatProfessionalTemplateCatalogRefreshDuration(duration), QString::fromUtf8(text)) << text;
}

}  // namespace
}  // namespace professional_template_catalog_refresh_cooldown_test
}  // namespace sk
