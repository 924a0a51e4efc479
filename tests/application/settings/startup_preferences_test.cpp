/*
 * Checks the preference for the screen shown at startup, kept as a small JSON object under one
 * key. Whatever cannot be understood reads as home, so a damaged setting still gives a usable
 * start screen.
 */
#include "application/settings/startup_preferences.h"

#include "data/settings_store_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace startup_preferences_test {
namespace {

using StartupPreferencesTest = test::SettingsStoreFixture;

TEST_F(StartupPreferencesTest, TheStoredDestinationIsReadWithTheEarlierNameAndDefaults) {
    EXPECT_EQ(readStoredStartupPreferences(*settings).defaultDestination, StartupDestination::home);
    // The older name "history" is still understood and maps to records. A name that is no
    // destination, an object without the key, JSON that is not an object and broken JSON all end
    // at home.
    const struct {
        const char* stored;
        StartupDestination expected;
    } cases[] = {
        {R"({"defaultDestination":"forms"})", StartupDestination::forms},
        {R"({"defaultDestination":"history"})", StartupDestination::records},
        {R"({"defaultDestination":"settings"})", StartupDestination::home},
        {R"({})", StartupDestination::home},
        {R"("classes")", StartupDestination::home},
        {"{broken", StartupDestination::home},
    };
    for (const auto& readCase : cases) {
        storeText(kStartupPreferencesKey, readCase.stored);
        EXPECT_EQ(readStoredStartupPreferences(*settings).defaultDestination, readCase.expected) << readCase.stored;
    }
}

TEST_F(StartupPreferencesTest, PreferencesAreWrittenAsJsonAndCleared) {
    ASSERT_TRUE(writeStoredStartupPreferences(*settings, {StartupDestination::classes}).isSuccess());
    EXPECT_EQ(storedText(kStartupPreferencesKey), R"({"defaultDestination":"classes"})");
    EXPECT_EQ(readStoredStartupPreferences(*settings).defaultDestination, StartupDestination::classes);
    ASSERT_TRUE(clearStoredStartupPreferences(*settings).isSuccess());
    // Clearing removes the key itself rather than storing an empty object or the default.
    EXPECT_EQ(storedText(kStartupPreferencesKey), std::nullopt);
}

}  // namespace
}  // namespace startup_preferences_test
}  // namespace sk
