/*
 * Checks the settings that matter when the app starts: the start destination, onboarding, the
 * language and the guided tour. Each notifier is built directly on the fixture's settings store,
 * reads its state when it is constructed and writes through its setters. A test therefore stores
 * text before building a notifier, and builds a second one on the same store to see what a restart
 * would find. Stored JSON is compared as exact text, so field order and explicit nulls count.
 */
#include "state/settings/guided_tutorial_state.h"
#include "state/settings/locale_notifier.h"
#include "state/settings/onboarding_state_notifier.h"
#include "state/settings/startup_preferences_notifier.h"

#include "data/settings_store_fixture.h"
#include "support/manual_clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace startup_notifiers_test {
namespace {

// The parsed result is dereferenced unchecked, so the text has to be a valid time.
const Timestamp kFirstCompletion = *Timestamp::parseIso8601(u"2025-03-04T14:05:00.000Z");

class StartupNotifiersTest : public test::SettingsStoreFixture {
protected:
    StartupNotifiersTest() { clock.set(kFirstCompletion); }

    test::ManualClock clock;
};

TEST_F(StartupNotifiersTest, TheStartRouteFollowsTheDestinationAndTheEarlierHistoryOpensRecords) {
    // "history" is an earlier name for the records destination and must still load as such.
    storeText(kStartupPreferencesKey, R"({"defaultDestination":"history"})");
    StartupPreferencesNotifier notifier(*settings);
    EXPECT_EQ(startupRouteForPreferences(notifier.state()), "/records");
    const struct {
        StartupDestination destination;
        const char* route;
    } cases[] = {{StartupDestination::home, "/home"},
                 {StartupDestination::classes, "/classes"},
                 {StartupDestination::forms, "/forms"},
                 {StartupDestination::records, "/records"}};
    for (const auto& c : cases) EXPECT_EQ(startupRouteForPreferences({c.destination}), c.route);
}

TEST_F(StartupNotifiersTest, ANewDestinationIsWrittenBeforeItBecomesTheState) {
    StartupPreferencesNotifier notifier(*settings);
    QSignalSpy changed(&notifier, &StartupPreferencesNotifier::changed);
    ASSERT_TRUE(notifier.setDefaultDestination(StartupDestination::forms).isSuccess());
    EXPECT_EQ(notifier.state().defaultDestination, StartupDestination::forms);
    EXPECT_EQ(storedText(kStartupPreferencesKey), R"({"defaultDestination":"forms"})");
    EXPECT_EQ(changed.count(), 1);
    // Setting the value it already has succeeds but announces nothing, so the signal count stays
    // at one.
    ASSERT_TRUE(notifier.setDefaultDestination(StartupDestination::forms).isSuccess());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(StartupNotifiersTest, AFailedWriteLeavesTheStateAsItWas) {
    // Has to come before the notifier is built, so that the notifier works on the store whose
    // write fails. Nothing is stored there, so home is the default that must remain.
    restartWithAFailingSettingsWrite();
    StartupPreferencesNotifier startup(*settings);
    EXPECT_TRUE(startup.setDefaultDestination(StartupDestination::classes).isFailure());
    EXPECT_EQ(startup.state().defaultDestination, StartupDestination::home);
}

TEST_F(StartupNotifiersTest, CompletingOnboardingTwiceKeepsTheFirstTime) {
    OnboardingStateNotifier notifier(*settings, clock);
    EXPECT_FALSE(notifier.state().completed);
    ASSERT_TRUE(notifier.setCompleted().isSuccess());
    // The second completion happens at 14:06:00, yet the state must keep 14:05:00.
    clock.advanceMilliseconds(60'000);
    ASSERT_TRUE(notifier.setCompleted().isSuccess());
    EXPECT_EQ(notifier.state(), (OnboardingState{true, std::nullopt, kFirstCompletion}));
    EXPECT_EQ(storedText(kOnboardingStateKey),
              R"({"completed":true,"selectedUsageIntent":null,"completedAt":"2025-03-04T14:05:00.000Z"})");
    // Completion is also written as a plain flag under a key of its own, the one that is read when
    // no usable state is stored.
    EXPECT_EQ(settings->read(kOnboardingCompletedKey).value().flag(), true);
    EXPECT_EQ(OnboardingStateNotifier(*settings, clock).state(), notifier.state());
}

// The flag counts only if the state is absent or is not JSON. In the third row the state is a JSON
// object whose values can't be used, so each field takes its default and completed stays false
// although the flag is true. In the first two rows the earlier names "general" and
// "student_attendance" become blank and borangKehadiranMurid.
TEST_F(StartupNotifiersTest, TheStoredOnboardingStateIsReadWithTheEarlierIntentsAndTheOlderFlag) {
    const struct {
        const char* state;  // nullptr: nothing under the state key
        std::optional<bool> flag;
        OnboardingState expected;
    } cases[] = {
        {R"({"completed":true,"selectedUsageIntent":"general","completedAt":"2025-03-04T14:05:00Z"})", {},
         {true, OnboardingUsageIntent::blank, kFirstCompletion}},
        {R"({"completed":true,"selectedUsageIntent":"student_attendance"})", {},
         {true, OnboardingUsageIntent::borangKehadiranMurid, {}}},
        {R"({"completed":"yes","selectedUsageIntent":"other","completedAt":"soon"})", true, {}},
        {nullptr, true, {true, {}, {}}},
        {nullptr, false, {}},
        {"not json", true, {true, {}, {}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(settings->remove(kOnboardingStateKey).isSuccess());
        if (c.state) storeText(kOnboardingStateKey, c.state);
        // A row without a flag writes an empty value, so that the flag of an earlier row can't
        // leak into it.
        ASSERT_TRUE(settings->write(kOnboardingCompletedKey, c.flag ? SettingValue::ofFlag(*c.flag) : SettingValue())
                        .isSuccess());
        EXPECT_EQ(OnboardingStateNotifier(*settings, clock).state(), c.expected) << (c.state ? c.state : "(none)");
    }
}

TEST_F(StartupNotifiersTest, AnEarlierIntentIsWrittenBackByItsCurrentNameAndResetClearsEverything) {
    // The earlier name "general" is read as blank. Completing onboarding keeps that intent and
    // writes it under its current name.
    storeText(kOnboardingStateKey, R"({"completed":false,"selectedUsageIntent":"general"})");
    OnboardingStateNotifier notifier(*settings, clock);
    ASSERT_TRUE(notifier.setCompleted().isSuccess());
    EXPECT_EQ(storedText(kOnboardingStateKey),
              R"({"completed":true,"selectedUsageIntent":"blank","completedAt":"2025-03-04T14:05:00.000Z"})");
    ASSERT_TRUE(notifier.reset().isSuccess());
    // Reset writes a cleared state with explicit nulls rather than removing the key, and sets the
    // flag to false.
    EXPECT_EQ(storedText(kOnboardingStateKey), R"({"completed":false,"selectedUsageIntent":null,"completedAt":null})");
    EXPECT_EQ(settings->read(kOnboardingCompletedKey).value().flag(), false);
}

TEST_F(StartupNotifiersTest, TheLocaleIsStoredByNameAndClearedBackToEnglish) {
    // Passing a fixed desktop locale keeps the result independent of the machine that runs the
    // test.
    const QLocale englishDesktop(QLocale::English, QLocale::UnitedKingdom);
    LocaleNotifier notifier(*settings, englishDesktop);
    EXPECT_EQ(notifier.state(), AppLocale::english);
    ASSERT_TRUE(notifier.setLocale(AppLocale::bahasaMelayu).isSuccess());
    EXPECT_EQ(settings->read(kAppLocaleKey).value().text(), "bahasaMelayu");
    EXPECT_EQ(LocaleNotifier(*settings, englishDesktop).state(), AppLocale::bahasaMelayu);
    // Works on the store and not on a notifier, so a new notifier is built to see the effect.
    ASSERT_TRUE(clearStoredAppLocale(*settings).isSuccess());
    EXPECT_EQ(LocaleNotifier(*settings, englishDesktop).state(), AppLocale::english);
}

TEST_F(StartupNotifiersTest, OnAMalayDesktopWithNothingStoredChoosingEnglishIsAChange) {
    LocaleNotifier notifier(*settings, QLocale(QLocale::Malay, QLocale::Malaysia));
    EXPECT_EQ(notifier.state(), AppLocale::bahasaMelayu);
    int changes = 0;
    QObject::connect(&notifier, &ProviderState::changed, [&] { ++changes; });
    // The state is Malay because of the desktop alone. English must be compared with that state; a
    // comparison with a fixed English default would see no change and store nothing, and the next
    // start would be in Malay again.
    ASSERT_TRUE(notifier.setLocale(AppLocale::english).isSuccess());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings->read(kAppLocaleKey).value().text(), "english");
}

TEST_F(StartupNotifiersTest, TheGuidedTourIsStoredAsItsInactiveState) {
    // The function is given just the store and no state, so what it writes is the fixed inactive
    // tour.
    ASSERT_TRUE(writeStoredGuidedTutorialState(*settings).isSuccess());
    EXPECT_EQ(storedText(kGuidedTutorialStateKey), R"({"hasShownAutoStartAfterOnboarding":false,"isActive":false,"runId":0})");
}

}  // namespace
}  // namespace startup_notifiers_test
}  // namespace sk
