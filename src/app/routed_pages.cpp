#include "app/routed_pages.h"

#include "app/class_pages.h"
#include "features/onboarding/onboarding_screen.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"
#include "state/startup/startup_gate_controller.h"
#include "state/tutorials/guided_tutorial_providers.h"
#include "ui/router/navigation_fallback_page.h"
#include "ui/router/router_view.h"
#include "ui/router/startup_gate_page.h"

namespace sk {

PageFactory makeRoutedPages(ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    PageFactory pages;
    pages.add(QStringLiteral("StartupGateScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        OnboardingStateNotifier& onboarding = container.read(onboardingStateProvider);
        auto controller = std::make_unique<StartupGateController>(
            onboarding, container.read(startupPreferencesProvider),
            [&container]() -> GuidedTutorialController& { return container.read(guidedTutorialControllerProvider); },
            [&router](const QString& route) { router.go(route); });
        return new StartupGatePage(std::move(controller), [&container](StartupGateController& gate) -> QWidget* {
            AppNotificationHostController& notifications = container.read(appNotificationHostControllerProvider);
            OnboardingCollaborators collaborators{
                .onboarding = container.read(onboardingStateProvider),
                .locale = container.read(localeProvider),
                .theme = container.read(appThemeSettingsProvider),
                .wallpaper = container.read(secondaryPanelWallpaperProvider),
                .notifications = notifications,
            };
            auto flow = std::make_unique<OnboardingController>(
                collaborators, [&gate](const QString& location) { gate.leaveTo(location); });
            return new OnboardingScreen(std::move(flow), notifications);
        });
    });
    addClassPages(pages, container, router, desktop);
    pages.add(RouterView::kFallbackPage, [&container, &router](const RoutePage&) -> QWidget* {
        return new NavigationFallbackPage(router, [&container] {
            return startupRouteForPreferences(container.read(startupPreferencesProvider).state());
        });
    });
    return pages;
}

AppRouter::FailureLog navigationFailureLog(ProviderContainer& container) {
    return [&container](const RouteFailure& failure) {
        container.read(navigationErrorProvider).logError(failure.location.text());
    };
}

}  // namespace sk
