/*
 * Checks which language the app starts in: a stored language wins, and without one a Malay desktop
 * gives Malay and other desktops give English. All rows of the table share one settings store.
 */
#include "state/settings/starting_app_locale.h"

#include "data/settings_store_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace starting_app_locale_test {
namespace {

using StartingAppLocaleTest = test::SettingsStoreFixture;

// The country makes no difference: ms_BN is Malay just as ms_MY is. Indonesian (id_ID) is a
// language of its own and gives English.
TEST_F(StartingAppLocaleTest, AMalayDesktopStartsInMalayOnlyWhenNoLanguageIsStored) {
    const struct {
        const char* stored;  // nullptr: nothing stored
        const char* desktop;
        AppLocale expected;
    } cases[] = {
        {nullptr, "ms_MY", AppLocale::bahasaMelayu},
        {nullptr, "ms", AppLocale::bahasaMelayu},
        {nullptr, "ms_BN", AppLocale::bahasaMelayu},
        {nullptr, "en_GB", AppLocale::english},
        {nullptr, "id_ID", AppLocale::english},
        {nullptr, "C", AppLocale::english},
        {"english", "ms_MY", AppLocale::english},
        {"bahasaMelayu", "en_US", AppLocale::bahasaMelayu},
    };
    for (const auto& startCase : cases) {
        SCOPED_TRACE(startCase.desktop);
        // Clears what an earlier row stored, so that the rows don't depend on their order.
        ASSERT_TRUE(settings->remove(kAppLocaleKey).isSuccess());
        if (startCase.stored) storeText(kAppLocaleKey, startCase.stored);
        EXPECT_EQ(readStartingAppLocale(*settings, QLocale(startCase.desktop)), startCase.expected);
        // Reading must not save its answer: in a row with nothing stored, the key has to be absent
        // afterwards too.
        EXPECT_FALSE(startCase.stored == nullptr && storedText(kAppLocaleKey).has_value());
    }
}

}  // namespace
}  // namespace starting_app_locale_test
}  // namespace sk
