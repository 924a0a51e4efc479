#pragma once

#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/list_edit_mode_notifier.h"
#include "state/navigation/navigation_error_notifier.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/settings/form_title_splash_sequence.h"
#include "state/settings/item_overrides_notifier.h"
#include "state/settings/list_order_notifier.h"
#include "state/settings/locale_notifier.h"
#include "state/settings/onboarding_state_notifier.h"
#include "state/settings/page_view_settings_notifier.h"
#include "state/settings/school_logo_notifier.h"
#include "state/settings/secondary_panel_wallpaper_notifier.h"
#include "state/settings/startup_preferences_notifier.h"

#include <QString>
#include <QStringList>

namespace sk {

// The teacher's small settings and the list screens' shared states, each held by one notifier
// for the run.

extern const NotifierProvider<ListOrderNotifier> listOrderProvider;
// The custom order of one list (by list key); empty when it has none.
extern const ProviderFamily<QString, Provider<const QStringList>> listOrderForProvider;

extern const NotifierProvider<PageViewSettingsNotifier> pageViewSettingsNotifierProvider;
inline QString familyKeyText(PageViewContext context) { return pageViewContextName(context); }
// One screen's settings, or its default.
extern const ProviderFamily<PageViewContext, Provider<const PageViewSettings>> pageViewSettingsProvider;

extern const NotifierProvider<ItemOverridesNotifier> itemOverridesProvider;

// The list in edit mode, and the bulk selection; both empty at every start.
extern const NotifierProvider<ListEditModeNotifier> listEditModeProvider;
extern const NotifierProvider<BulkSelectionNotifier> bulkSelectionProvider;

// The locations the router could not match.
extern const NotifierProvider<NavigationErrorNotifier> navigationErrorProvider;

// How the program opens and speaks, each read from "app_settings" when first built.
extern const NotifierProvider<StartupPreferencesNotifier> startupPreferencesProvider;
extern const NotifierProvider<OnboardingStateNotifier> onboardingStateProvider;
// Whether onboarding was completed; the start-up gate shows onboarding while it is false.
extern const Provider<const bool> onboardingCompletionProvider;
extern const NotifierProvider<LocaleNotifier> localeProvider;

// The pictures of the teacher's own: the secondary panel's wallpaper and the school logo (made
// again whenever the followed logo changes).
extern const NotifierProvider<SecondaryPanelWallpaperNotifier> secondaryPanelWallpaperProvider;
extern const NotifierProvider<SchoolLogoNotifier> schoolLogoNotifierProvider;

// The quotes and loading indicators of the form title splashes, one sequence for the run.
extern const Provider<FormTitleSplashSequence> formTitleSplashSequenceProvider;

}  // namespace sk
