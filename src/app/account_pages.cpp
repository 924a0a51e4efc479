#include "app/account_pages.h"

#include "features/account/account_usage_recent_activity_screen.h"
#include "features/account/account_usage_screen.h"
#include "state/providers/personal_surface_providers.h"

#include <QPointer>

#include <memory>

namespace sk {
namespace {

// Keeps the statistics followed while the page lives and shows each change on it.
template <class Screen>
QWidget* followUsage(ProviderContainer& container, AppRouter& router) {
    auto* screen = new Screen([&container]() -> const AsyncValue<UsageStatsState>& {
        return container.read(usageStatsStateProvider).value();
    }, router);
    auto hold = std::make_shared<ProviderSubscription>();
    *hold = container.listen(usageStatsStateProvider, [page = QPointer<Screen>(screen)] {
        if (page) page->showState();
    });
    QObject::connect(screen, &QObject::destroyed, [hold] { hold->cancel(); });
    screen->showState();
    return screen;
}

}  // namespace

void addAccountPages(PageFactory& pages, ProviderContainer& container, AppRouter& router) {
    pages.add(QStringLiteral("AccountUsageScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return followUsage<AccountUsageScreen>(container, router);
    });
    pages.add(QStringLiteral("AccountUsageRecentActivityScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return followUsage<AccountUsageRecentActivityScreen>(container, router);
    });
}

}  // namespace sk
