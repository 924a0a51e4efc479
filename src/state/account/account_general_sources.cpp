/*
 * Connects the account page's controller to the provider container in both directions. The seams
 * are small closures that look up their provider when they are called, except the account service,
 * which is resolved once because the struct holds a reference to it. Changes go out through the
 * seams, and the followed providers bring the resulting account and photo back to the controller.
 * All closures hold the container by reference, so none may run after it is gone.
 */
#include "state/account/account_general_sources.h"

#include "application/account/account_service.h"
#include "application/maintenance/data_management_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/providers/account_photo_providers.h"
#include "state/providers/account_providers.h"
#include "state/providers/example_class_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/settled_value.h"
#include "state/providers/maintenance_providers.h"
#include "state/providers/online_sync_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"

#include <QPointer>

namespace sk {

QuennetAccountWebsiteOpener accountWebsiteOpener(ProviderContainer& container, UrlLauncher openInBrowser) {
    return [&container, openInBrowser = std::move(openInBrowser)](QuennetAccountWebsitePage page,
                                                                   const std::optional<QString>& next) {
        // The origin is read at each opening, so an opener made earlier still uses the
        // configuration of that moment.
        return openQuennetAccountWebsite(openInBrowser, container.read(runtimeAppConfigProvider).accountWebsiteOrigin,
                                         page, next);
    };
}

AccountGeneralSeams accountGeneralSeams(ProviderContainer& container, UrlLauncher openInBrowser) {
    return AccountGeneralSeams{
        .accounts = container.read(accountServiceProvider),
        .openWebsite = accountWebsiteOpener(container, std::move(openInBrowser)),
        .deleteAllLocalData = [&container] { return container.read(dataManagementServiceProvider).deleteAll(); },
        .restoreExampleClass = [&container] { return restoreBundledExampleClass(container); },
        .refreshAfterWipe = [&container] { refreshAfterDataChange(container, ArchivePackageKind::master); },
        .refreshSyncStatus = [&container] { container.invalidate(onlineSyncStatusProvider); },
        .refreshAccount = [&container] { container.invalidate(authAccountProvider); },
        .storedPhoto = [&container]() -> QCoro::Task<std::optional<AccountProfilePhoto>> {
            // A value that settled without data is answered as no photo, so the caller cannot tell
            // a failed read from an empty store. The capture belongs to the closure and not to the
            // coroutine frame: code added after this wait may use the container only while the
            // closure still exists.
            const AsyncValue<std::optional<AccountProfilePhoto>> photo =
                co_await settledValue(container, accountProfilePhotoFutureProvider);
            co_return photo.hasData() ? photo.data() : std::nullopt;
        },
        .applyPhoto = [&container](AccountProfilePhotoSaveRequest request) {
            return container.read(accountProfilePhotoNotifierProvider).applySelection(std::move(request));
        },
        .refreshPhoto = [&container] { container.invalidate(accountProfilePhotoFutureProvider); },
        .hasUnsentChanges = [&container] {
            return !container.read(deltaSyncMutationQueueServiceProvider).loadPending().empty();
        },
    };
}

std::vector<ProviderSubscription> followAccountGeneral(ProviderContainer& container,
                                                       AccountGeneralController& controller) {
    // Turns null when the controller is destroyed, so a change that arrives while the
    // subscriptions are still held is dropped.
    const QPointer<AccountGeneralController> shown(&controller);
    auto showAccount = [&container, shown] {
        if (shown) shown->showAccount(container.read(authAccountProvider).value());
    };
    auto showPhoto = [&container, shown] {
        if (shown) shown->showPhoto(container.read(accountProfilePhotoProvider).value());
    };
    std::vector<ProviderSubscription> held;
    held.push_back(container.listen(authAccountProvider, showAccount));
    held.push_back(container.listen(accountProfilePhotoProvider, showPhoto));
    // The direct calls hand over the present values at once, so the controller does not stay at
    // loading until something changes.
    showAccount();
    showPhoto();
    return held;
}

}  // namespace sk
