#include "app/routed_pages.h"

#include "state/providers/settings_providers.h"
#include "state/startup/startup_gate_controller.h"
#include "state/tutorials/guided_tutorial_providers.h"
#include "ui/router/navigation_fallback_page.h"
#include "ui/router/onboarding_placeholder_page.h"
#include "ui/router/router_view.h"
#include "ui/router/startup_gate_page.h"

namespace sk {

PageFactory makeRoutedPages(ProviderContainer& container, AppRouter& router, DesktopSeam&) {
    PageFactory pages;
    pages.add(QStringLiteral("StartupGateScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        OnboardingStateNotifier& onboarding = container.read(onboardingStateProvider);
        auto controller = std::make_unique<StartupGateController>(
            onboarding, container.read(startupPreferencesProvider),
            [&container]() -> GuidedTutorialController& { return container.read(guidedTutorialControllerProvider); },
            [&router](const QString& route) { router.go(route); });
        return new StartupGatePage(std::move(controller), new OnboardingPlaceholderPage(onboarding));
    });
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
