#include "app/account_pages.h"

#include "features/account/account_achievements_screen.h"
#include "features/account/account_usage_recent_activity_screen.h"
#include "features/account/account_usage_screen.h"
#include "state/providers/personal_surface_providers.h"

#include <QPointer>

#include <memory>

namespace sk {
namespace {

// Keeps the provider followed while the page lives and shows each change on it.
template <class Screen>
QWidget* following(ProviderContainer& container, const ProviderBase& provider, Screen* screen) {
    auto hold = std::make_shared<ProviderSubscription>();
    *hold = container.listen(provider, [page = QPointer<Screen>(screen)] {
        if (page) page->showState();
    });
    QObject::connect(screen, &QObject::destroyed, [hold] { hold->cancel(); });
    screen->showState();
    return screen;
}

UsageStatsFeed usageFeed(ProviderContainer& container) {
    return [&container]() -> const AsyncValue<UsageStatsState>& { return container.read(usageStatsStateProvider).value(); };
}

}  // namespace

void addAccountPages(PageFactory& pages, ProviderContainer& container, AppRouter& router) {
    pages.add(QStringLiteral("AccountUsageScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return following(container, usageStatsStateProvider, new AccountUsageScreen(usageFeed(container), router));
    });
    pages.add(QStringLiteral("AccountUsageRecentActivityScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return following(container, usageStatsStateProvider,
                         new AccountUsageRecentActivityScreen(usageFeed(container), router));
    });
    pages.add(QStringLiteral("AccountAchievementsScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return following(container, accountAchievementProgressProvider,
                         new AccountAchievementsScreen(
                             [&container] { return container.read(accountAchievementProgressProvider); }, router));
    });
}

}  // namespace sk
