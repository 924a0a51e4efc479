/*
 * Checks how the interface language is kept in the settings store as a plain name. Reading falls
 * back to English unless the stored text is exactly the Malay name, and writing passes a storage
 * failure back to the caller.
 */
#include "application/settings/app_locale.h"

#include "data/settings_store_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace app_locale_test {
namespace {

using AppLocaleTest = test::SettingsStoreFixture;

TEST_F(AppLocaleTest, OnlyTheNameBahasaMelayuSelectsTheMalayInterface) {
    EXPECT_EQ(readStoredAppLocale(*settings), AppLocale::english);
    // Matching is exact: a language code such as "ms", a leading space or a value that is a flag
    // rather than text all give English instead of an error.
    const struct {
        SettingValue stored;
        AppLocale expected;
    } cases[] = {
        {SettingValue::ofText("bahasaMelayu"), AppLocale::bahasaMelayu},
        {SettingValue::ofText("english"), AppLocale::english},
        {SettingValue::ofText("ms"), AppLocale::english},
        {SettingValue::ofText(" bahasaMelayu"), AppLocale::english},
        {SettingValue::ofFlag(true), AppLocale::english},
    };
    for (const auto& readCase : cases) {
        ASSERT_TRUE(settings->write(kAppLocaleKey, readCase.stored).isSuccess());
        EXPECT_EQ(readStoredAppLocale(*settings), readCase.expected);
    }
}

TEST_F(AppLocaleTest, TheLocaleIsStoredByName) {
    ASSERT_TRUE(writeStoredAppLocale(*settings, AppLocale::bahasaMelayu).isSuccess());
    EXPECT_EQ(storedText("app_locale"), "bahasaMelayu");
    EXPECT_EQ(readStoredAppLocale(*settings), AppLocale::bahasaMelayu);

    // From here a settings write fails, and the caller must get storageError rather than a silent
    // loss.
    restartWithAFailingSettingsWrite();
    EXPECT_EQ(writeStoredAppLocale(*settings, AppLocale::english).error(), RepositoryError::storageError);
}

}  // namespace
}  // namespace app_locale_test
}  // namespace sk
