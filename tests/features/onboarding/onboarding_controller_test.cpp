/*
 * Walks an OnboardingController through its language, account and theme pages and checks what it
 * stores, where it navigates and what it reports. Completion, picks and page changes take effect
 * during the call, whereas the default wallpaper is written by a queued call that needs settle().
 * The settings store records its writes and can refuse chosen keys, which is how the tests count
 * writes and provoke failures.
 */
#include "features/onboarding/onboarding_controller.h"

#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "features/onboarding/onboarding_default_wallpaper.h"
#include "features/onboarding/onboarding_fixture.h"
#include "state/providers/service_providers.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace onboarding_controller_test {
namespace {

using OnboardingControllerTest = test::OnboardingFixture;

// Taken from the function under use instead of a fixed path, so a change of catalog does not break
// these tests.
const QString kBaselineWallpaper = presetDefaultWallpaper(ColorSchemePreset::materialBaseline);

// Two presses lead from language over account to theme. Arriving there without a wallpaper queues
// the default one, so a test that calls this without settle() still has that write ahead of it.
void goToTheme(OnboardingController& flow) {
    flow.pressPrimary();
    flow.pressPrimary();
    ASSERT_EQ(flow.state().step, OnboardingStep::theme);
}

TEST_F(OnboardingControllerTest, EachPageHasItsBackAndPrimaryAction) {
    auto flow = makeController();
    const struct {
        OnboardingStep step;
        bool back;
        OnboardingPrimaryAction primary;
    } pages[] = {
        {OnboardingStep::language, false, OnboardingPrimaryAction::next},
        {OnboardingStep::account, true, OnboardingPrimaryAction::skip},
        {OnboardingStep::theme, true, OnboardingPrimaryAction::done},
    };
    // The table is in walking order, because each round presses on to the page that the next one
    // expects. The last page is left out: its primary action would complete the onboarding.
    for (const auto& page : pages) {
        EXPECT_EQ(flow->state().step, page.step);
        EXPECT_EQ(flow->showsBack(), page.back) << static_cast<int>(page.step);
        EXPECT_EQ(flow->primaryAction(), page.primary) << static_cast<int>(page.step);
        EXPECT_TRUE(flow->buttonsEnabled());
        if (page.step != OnboardingStep::theme) flow->pressPrimary();
    }
    flow->goBack();
    EXPECT_EQ(flow->state().step, OnboardingStep::account);
    // The first of these returns to the language page, the second finds no page before it and must
    // change nothing.
    flow->goBack();
    flow->goBack();
    EXPECT_EQ(flow->state().step, OnboardingStep::language) << "nothing before the first page";
    EXPECT_TRUE(navigations.isEmpty());
}

TEST_F(OnboardingControllerTest, DoneStoresTheCompletionOnceAndGoesHomeOnce) {
    auto flow = makeController();
    goToTheme(*flow);
    // Forgets the writes made on the way here, so the counts below belong to the completion alone.
    settings.written.clear();
    flow->pressPrimary();
    // The second press and the step back stand for hasty clicks after Done. Once the completion is
    // stored the controller ignores both, so each key is written once, there is one navigation and
    // the page does not change.
    flow->pressPrimary();
    flow->goBack();
    settle();
    EXPECT_TRUE(onboarding().state().completed);
    EXPECT_EQ(settings.written.count(kOnboardingStateKey), 1);
    EXPECT_EQ(settings.written.count(kOnboardingCompletedKey), 1);
    EXPECT_EQ(navigations, QStringList({"/home"}));
    EXPECT_FALSE(flow->buttonsEnabled()) << "the flow is over";
    EXPECT_EQ(flow->state().step, OnboardingStep::theme);
}

TEST_F(OnboardingControllerTest, ACompletionThatCannotBeStoredSaysSoAndKeepsTheThemePageOpen) {
    test::LogCapture logs;
    auto flow = makeController();
    goToTheme(*flow);
    // The refusal starts only after the theme page is reached, so it is the completion's write
    // that fails.
    settings.refused = {kOnboardingStateKey};
    flow->pressPrimary();
    EXPECT_FALSE(onboarding().state().completed);
    EXPECT_TRUE(navigations.isEmpty());
    EXPECT_EQ(flow->state().step, OnboardingStep::theme);
    EXPECT_TRUE(flow->buttonsEnabled());
    ASSERT_TRUE(notifications().state().active.has_value());
    EXPECT_EQ(notifications().state().active->request.message, "Unable to complete onboarding right now.");
    EXPECT_EQ(notifications().state().active->request.type, AppNotificationType::error);
    EXPECT_EQ(logs.withPrefix("Failed to complete onboarding: ").size(), 1);

    // The failed attempt left the flow open, so the same button works as soon as the store accepts
    // the write.
    settings.refused.clear();
    flow->pressPrimary();
    EXPECT_TRUE(onboarding().state().completed);
    EXPECT_EQ(navigations, QStringList({"/home"}));
}

TEST_F(OnboardingControllerTest, TheThemePageStoresTheDefaultPresetsWallpaperWhenThereIsNone) {
    EXPECT_EQ(theme().state().scheme, ColorSchemePreset::materialBaseline);
    auto flow = makeController();
    flow->pressPrimary();
    // Settling on the account page proves that no wallpaper was queued before the theme page.
    settle();
    EXPECT_FALSE(wallpaper().state().hasAssetWallpaper()) << "only the theme page supplies it";
    flow->pressPrimary();
    // The pending value is set during the press, the write follows in the event loop. A successful
    // write clears the mark again.
    EXPECT_EQ(flow->state().pendingDefaultWallpaper, kBaselineWallpaper);
    EXPECT_FALSE(wallpaper().state().hasAssetWallpaper()) << "in a queued call";
    settle();
    EXPECT_EQ(wallpaper().state().assetPath, kBaselineWallpaper);
    EXPECT_EQ(flow->state().pendingDefaultWallpaper, std::nullopt);
    EXPECT_EQ(settings.written.count(kSecondaryPanelWallpaperSettingsKey), 1);
}

TEST_F(OnboardingControllerTest, AWallpaperAlreadySetIsKept) {
    const QString chosen = secondaryPanelWallpaperCatalog().at(20);
    // Were the chosen picture the default itself, the test could not tell a kept wallpaper from a
    // replaced one.
    ASSERT_NE(chosen, kBaselineWallpaper);
    ASSERT_TRUE(wallpaper().selectAsset(chosen).isSuccess());
    auto flow = makeController();
    goToTheme(*flow);
    settle();
    EXPECT_EQ(wallpaper().state().assetPath, chosen);
    EXPECT_EQ(flow->state().pendingDefaultWallpaper, std::nullopt);
}

TEST_F(OnboardingControllerTest, APickStoresPresetModeAndThePresetsWallpaperInPlaceOfACustomPicture) {
    const auto custom = container->read(attachmentServiceProvider).storeBlob(QByteArray("picture bytes"), "image/png");
    ASSERT_TRUE(custom.isSuccess());
    ASSERT_TRUE(writeStoredSecondaryPanelWallpaperSettings(
                    settings, SecondaryPanelWallpaperSettings::custom(custom.value().sha256))
                    .isSuccess());
    // The settings were written to the store behind the provider's back, so it has to be dropped
    // to read them anew.
    container->invalidate(secondaryPanelWallpaperProvider);
    ASSERT_TRUE(wallpaper().state().hasCustomWallpaper());
    auto flow = makeController();
    goToTheme(*flow);
    settings.written.clear();

    const OnboardingThemeChoice pick{ColorSchemePreset::greenM3, AppThemeMode::dark};
    // No settle() follows: the scheme, the mode and the wallpaper must be in place when the call
    // returns. The pick replaces the custom picture, whereas the default on the theme page leaves
    // an existing asset wallpaper alone.
    flow->pickTheme(pick);
    EXPECT_EQ(theme().state().scheme, ColorSchemePreset::greenM3);
    EXPECT_EQ(theme().state().mode, AppThemeMode::dark);
    EXPECT_EQ(wallpaper().state(), SecondaryPanelWallpaperSettings::asset(presetDefaultWallpaper(ColorSchemePreset::greenM3)));
    EXPECT_EQ(settings.lastWritesOf({kAppThemeSettingsKey, kThemeModeKey, kSecondaryPanelWallpaperSettingsKey}),
              QStringList({kAppThemeSettingsKey, kThemeModeKey, kSecondaryPanelWallpaperSettingsKey}));
}

TEST_F(OnboardingControllerTest, AFailedDefaultWallpaperIsLoggedAndNotAskedForAgain) {
    test::LogCapture logs;
    settings.refused = {kSecondaryPanelWallpaperSettingsKey};
    auto flow = makeController();
    goToTheme(*flow);
    settle();
    // On failure the pending value is not cleared, and it serves as the memory of what was already
    // tried.
    EXPECT_EQ(flow->state().pendingDefaultWallpaper, kBaselineWallpaper) << "kept, so the page does not ask again";
    ASSERT_EQ(logs.withPrefix("Failed to store the default wallpaper ").size(), 1);

    // The same preset in the other mode wants the same default: no second try.
    ASSERT_TRUE(theme().setThemeMode(AppThemeMode::dark).isSuccess());
    // Leaving the theme page and entering it again is the moment at which a default would be
    // requested. The wanted wallpaper equals the pending one, so the number of logged failures
    // stays at 1.
    flow->goBack();
    flow->pressPrimary();
    settle();
    EXPECT_EQ(logs.withPrefix("Failed to store the default wallpaper ").size(), 1);
    EXPECT_FALSE(wallpaper().state().hasAssetWallpaper());
}

TEST_F(OnboardingControllerTest, NoDefaultWallpaperIsStoredOnceOnboardingIsCompleted) {
    auto flow = makeController();
    goToTheme(*flow);
    // Done before the queued default runs.
    flow->pressPrimary();
    // Runs the default that was queued on arrival. It has to look at the completion again at that
    // point, since it was requested while onboarding was still open.
    settle();
    EXPECT_TRUE(onboarding().state().completed);
    EXPECT_FALSE(wallpaper().state().hasAssetWallpaper());
    EXPECT_EQ(settings.written.count(kSecondaryPanelWallpaperSettingsKey), 0);
}

TEST_F(OnboardingControllerTest, ALanguagePickIsStoredAtOnce) {
    auto flow = makeController();
    int changes = 0;
    QObject::connect(flow.get(), &OnboardingController::changed, [&] { ++changes; });
    flow->pickLocale(AppLocale::bahasaMelayu);
    EXPECT_EQ(flow->locale(), AppLocale::bahasaMelayu);
    // Read back from the store without settle(), so the write has to happen within the pick
    // itself.
    EXPECT_EQ(readStoredAppLocale(settings), AppLocale::bahasaMelayu);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace onboarding_controller_test
}  // namespace sk
