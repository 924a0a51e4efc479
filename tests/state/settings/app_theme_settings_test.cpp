/*
 * Checks how the theme settings are stored, read back and published. The settings live as a JSON
 * object under one key, with the mode repeated under an older key of its own. Reading must cope
 * with both forms as well as with unknown words and broken text. The fixture supplies a real
 * store, and the notifier test at the end runs changes, reloads and a failing write over it.
 */
#include "application/settings/app_theme_settings.h"
#include "state/settings/app_theme_settings_notifier.h"

#include "data/settings_store_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace app_theme_settings_test {
namespace {

using P = ColorSchemePreset;
using AppThemeSettingsTest = test::SettingsStoreFixture;

// Leaves the artwork slots empty, as in most stored forms below.
AppThemeSettings settingsOf(P scheme, AppThemeMode mode = AppThemeMode::system,
                            AppThemeDecorationIntensity intensity = AppThemeDecorationIntensity::subtle) {
    return {scheme, mode, intensity, {}};
}

// The older mode key counts only when the main text is missing, blank or not valid JSON. Valid
// JSON that is not an object, such as "[]", gives plain defaults even with "dark" beside it. A
// scheme name is trimmed and wins over the pack; an empty one lets the pack decide, so "prism"
// gives deepOrangeM3. Words are case-sensitive: "Sea" and "Dark" are not recognized, and each
// falls back alone without spoiling the other values.
TEST_F(AppThemeSettingsTest, StoredFormsReadAsTheSettingsTheyName) {
    const struct {
        const char* themeSettings;  // nullptr: nothing stored
        const char* themeMode;      // nullptr: nothing stored
        AppThemeSettings expected;
    } cases[] = {
        {nullptr, nullptr, {}},
        {nullptr, "dark", settingsOf(P::materialBaseline, AppThemeMode::dark)},
        {nullptr, "AppThemeMode.dark", {}},
        {R"({"pack": "sea", "mode": "light"})", nullptr, settingsOf(P::cyanM3, AppThemeMode::light)},
        {R"({"scheme": "noSuchPreset", "mode": "dark"})", nullptr, settingsOf(P::materialBaseline, AppThemeMode::dark)},
        {R"({"scheme": "  limeM3 ", "pack": "sea"})", nullptr, settingsOf(P::limeM3)},
        {R"({"scheme": "", "pack": "prism"})", nullptr, settingsOf(P::deepOrangeM3)},
        {R"({"pack": "limeM3"})", nullptr, {}},
        {R"({"pack": "Sea"})", nullptr, {}},
        {R"({"decorationIntensity": "expressive", "mode": "Dark"})", nullptr,
         settingsOf(P::materialBaseline, AppThemeMode::system, AppThemeDecorationIntensity::expressive)},
        {"[]", "dark", {}},
        {"   ", "light", settingsOf(P::materialBaseline, AppThemeMode::light)},
        {"{not json", "dark", settingsOf(P::materialBaseline, AppThemeMode::dark)},
    };
    for (const auto& readCase : cases) {
        SCOPED_TRACE(readCase.themeSettings ? readCase.themeSettings : "(nothing)");
        // Both keys are cleared first, since a value left from the previous row would otherwise be
        // read in rows that store nothing.
        ASSERT_TRUE(settings->remove(kAppThemeSettingsKey).isSuccess());
        ASSERT_TRUE(settings->remove(kThemeModeKey).isSuccess());
        if (readCase.themeSettings) storeText(kAppThemeSettingsKey, readCase.themeSettings);
        if (readCase.themeMode) storeText(kThemeModeKey, readCase.themeMode);
        EXPECT_EQ(readStoredAppThemeSettings(*settings), readCase.expected);
    }
}

// Null means no artwork, while a number is taken as its text, so 7 becomes "7". A list in place of
// the object leaves all slots empty.
TEST_F(AppThemeSettingsTest, ArtworkSlotsReadTheirTextsAndNothingElse) {
    storeText(kAppThemeSettingsKey,
              R"({"artworkSlots": {"shellBannerAsset": "assets/a.png", "cardMotifAsset": null, "homeAccentAsset": 7}})");
    const AppThemeArtworkSlots expected{QStringLiteral("assets/a.png"), std::nullopt, QStringLiteral("7")};
    EXPECT_EQ(readStoredAppThemeSettings(*settings).artworkSlots, expected);

    storeText(kAppThemeSettingsKey, R"({"artworkSlots": ["assets/a.png"]})");
    EXPECT_EQ(readStoredAppThemeSettings(*settings).artworkSlots, AppThemeArtworkSlots{});
}

TEST_F(AppThemeSettingsTest, WritingKeepsTheKeysInOrderAndTheOlderModeKeyInStep) {
    AppThemeSettings lime = settingsOf(P::limeM3, AppThemeMode::dark, AppThemeDecorationIntensity::expressive);
    lime.artworkSlots.cardMotifAsset = QStringLiteral("assets/motif.png");
    ASSERT_TRUE(writeStoredAppThemeSettings(*settings, lime).isSuccess());
    // Compared as raw text because the order of the keys is part of the stored form. Empty slots
    // are written as null rather than left out, and limeM3, lacking a pack word, writes its own
    // name as the pack.
    EXPECT_EQ(storedText(kAppThemeSettingsKey),
              R"({"scheme":"limeM3","pack":"limeM3","mode":"dark","decorationIntensity":"expressive",)"
              R"("artworkSlots":{"shellBannerAsset":null,"cardMotifAsset":"assets/motif.png","homeAccentAsset":null}})");
    EXPECT_EQ(storedText(kThemeModeKey), "dark");
    EXPECT_EQ(readStoredAppThemeSettings(*settings), lime);

    // Without its scheme, the object names the preset only by its pack word, which limeM3 lacks.
    Json withoutScheme = appThemeSettingsToJson(lime);
    withoutScheme.erase("scheme");
    EXPECT_EQ(appThemeSettingsFromJson(withoutScheme).scheme, P::materialBaseline);

    // Both keys must go: if the older one stayed, the next read would still find a mode there.
    ASSERT_TRUE(clearStoredAppThemeSettings(*settings).isSuccess());
    EXPECT_EQ(storedText(kAppThemeSettingsKey), std::nullopt);
    EXPECT_EQ(storedText(kThemeModeKey), std::nullopt);
}

// Goes through every preset to show which ones survive when only the pack word is left to read.
TEST_F(AppThemeSettingsTest, PackWordsReadBackAsTheirPresets) {
    for (const P preset : allColorSchemePresets()) {
        Json json = appThemeSettingsToJson(settingsOf(preset));
        // Without the scheme, reading has to rely on the pack word.
        json.erase("scheme");
        // A preset without a word of its own gets its scheme name back from legacyPackName. Such a
        // name is generally unknown as a pack word and reads as the baseline.
        const bool hasOwnWord = legacyPackName(preset) != colorSchemePresetName(preset);
        // The preset sakura has no word of its own, and its name is pinkM3's word.
        const P expected = hasOwnWord ? preset : preset == P::sakura ? P::pinkM3 : P::materialBaseline;
        EXPECT_EQ(appThemeSettingsFromJson(json).scheme, expected) << colorSchemePresetName(preset).toStdString();
    }
    EXPECT_EQ(legacyPackName(P::cyanM3), "sea");
    EXPECT_EQ(legacyPackName(P::materialBaseline), "minimal");
}

TEST_F(AppThemeSettingsTest, TheEnumerationsHaveTheirTextForms) {
    EXPECT_EQ(appThemeModeTextForm(AppThemeMode::dark), "AppThemeMode.dark");
    EXPECT_EQ(decorationIntensityTextForm(AppThemeDecorationIntensity::subtle), "AppThemeDecorationIntensity.subtle");
    EXPECT_EQ(decorationStrength(AppThemeDecorationIntensity::subtle), 0.45);
    EXPECT_EQ(decorationStrength(AppThemeDecorationIntensity::expressive), 1.0);
    // The count and the last entry are pinned, so adding or moving a preset must be reflected
    // here.
    EXPECT_EQ(allColorSchemePresets().size(), 68U);
    EXPECT_EQ(allColorSchemePresets().back(), P::custom);
}

TEST_F(AppThemeSettingsTest, TheNotifierPublishesOnlyWhatWasStored) {
    // Stored before the notifier is built, as its first state is expected to come from the store.
    storeText(kThemeModeKey, "dark");
    AppThemeSettingsNotifier notifier(*settings);
    EXPECT_EQ(notifier.state(), settingsOf(P::materialBaseline, AppThemeMode::dark));
    QSignalSpy changes(&notifier, &AppThemeSettingsNotifier::changed);

    ASSERT_TRUE(notifier.setThemeScheme(P::tealM3).isSuccess());
    ASSERT_TRUE(notifier.setDecorationIntensity(AppThemeDecorationIntensity::expressive).isSuccess());
    // Setting the same value again succeeds but emits nothing, so three calls make two signals.
    ASSERT_TRUE(notifier.setDecorationIntensity(AppThemeDecorationIntensity::expressive).isSuccess());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(readStoredAppThemeSettings(*settings), notifier.state());

    // Written elsewhere (a pulled theme): taken in place on a reload, once.
    AppThemeSettings pulled = notifier.state();
    pulled.mode = AppThemeMode::light;
    ASSERT_TRUE(writeStoredAppThemeSettings(*settings, pulled).isSuccess());
    // The first reload finds the light mode and emits the third signal. The second finds nothing
    // new and stays silent.
    notifier.reloadFromStore();
    notifier.reloadFromStore();
    EXPECT_EQ(notifier.state().mode, AppThemeMode::light);
    EXPECT_EQ(changes.count(), 3);

    // From here on, writing the settings fails, so the notifier must report the failure and keep
    // its state.
    restartWithAFailingSettingsWrite();
    AppThemeSettingsNotifier reopened(*settings);
    const AppThemeSettings before = reopened.state();
    EXPECT_TRUE(reopened.setThemeMode(AppThemeMode::light).isFailure());
    EXPECT_EQ(reopened.state(), before);
}

}  // namespace
}  // namespace app_theme_settings_test
}  // namespace sk
