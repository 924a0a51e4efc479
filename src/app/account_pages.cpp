/*
 * Registers the builders of the account pages with the page factory, each under its screen name. A
 * builder creates its page on request, subscribes it to the providers it shows and ends those
 * subscriptions when the widget is destroyed. The usage, recent activity and achievements pages
 * share one helper that redraws them through showState. The general page instead has a set of
 * subscriptions feeding its controller, and takes its pictures from two sources shared between
 * pages.
 */
#include "app/account_pages.h"

#include "features/account/account_achievements_screen.h"
#include "features/account/account_usage_recent_activity_screen.h"
#include "features/account/account_usage_screen.h"
#include "features/account/general/account_general_screen.h"
#include "features/account/photo/account_profile_photo_edit_dialog.h"
#include "state/account/account_general_sources.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/providers/account_photo_providers.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "ui/account/remote_image_source.h"
#include "ui/account/stored_picture_source.h"
#include "ui/dialogs/artwork_crop_dialog.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QPointer>

#include <memory>

namespace sk {
namespace {

// Keeps the provider followed while the page lives and shows each change on it.
template <class Screen>
QWidget* following(ProviderContainer& container, const ProviderBase& provider, Screen* screen) {
    // The subscription sits in a shared pointer so that the destroyed handler below can own it
    // after this function returns.
    auto hold = std::make_shared<ProviderSubscription>();
    *hold = container.listen(provider, [page = QPointer<Screen>(screen)] {
        // The QPointer turns null once the page is destroyed, so a change arriving then is skipped
        // instead of reaching a dead widget.
        if (page) page->showState();
    });
    QObject::connect(screen, &QObject::destroyed, [hold] { hold->cancel(); });
    // Shows the present state at once, without waiting for a first change.
    screen->showState();
    return screen;
}

// The profile photo's stored pictures as the photo's bytes provider has them.
class ProviderStoredPictures final : public StoredPictureSource {
public:
    explicit ProviderStoredPictures(ProviderContainer& container) : container_(container) {}

    // Returns what the provider has now, without waiting, so the value may still be loading. A
    // caller learns of a later result through watch and then asks here again.
    AsyncValue<std::optional<QByteArray>> bytes(const QString& sha256) override {
        return container_.read(accountProfilePhotoImageBytesProvider(sha256)).value();
    }
    std::shared_ptr<void> watch(const QString& sha256, std::function<void()> changed) override {
        // Although typed as void, the shared pointer still destroys a real ProviderSubscription
        // when its last copy goes, so the caller must hold it for as long as it wants to be told
        // of changes.
        return std::make_shared<ProviderSubscription>(
            container_.listen(accountProfilePhotoImageBytesProvider(sha256), std::move(changed)));
    }

private:
    ProviderContainer& container_;
};

UsageStatsFeed usageFeed(ProviderContainer& container) {
    // Reads the provider on every call, so a redraw gets the current statistics and not those from
    // when the page was built. The explicit reference return type avoids copying the whole state,
    // which a deduced type would do.
    return [&container]() -> const AsyncValue<UsageStatsState>& { return container.read(usageStatsStateProvider).value(); };
}

}  // namespace

void addAccountPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    // One source of each kind of picture for the pages of the run.
    auto stored = std::make_shared<ProviderStoredPictures>(container);
    auto remote = std::make_shared<NetworkRemoteImageSource>(container.read(timerSourceProvider));
    // The builder's shared pointers keep both picture sources alive, while the screen and the
    // photo dialog are handed only the objects themselves. The pages must therefore not outlive
    // the factory's hold on this builder.
    pages.add(QStringLiteral("AccountGeneralScreen"), [&container, &desktop, stored, remote](const RoutePage&) -> QWidget* {
        AccountProfilePhotoDialogSeams photoSeams{
            .desktop = desktop,
            .crop = artworkCropThrough(desktop),
            .tracker = container.read(attachmentProcessingTrackerProvider),
            .notifications = AppNotificationService(container.read(appNotificationHostControllerProvider)),
            .storedPictures = *stored,
            .remoteImages = *remote,
        };
        auto* screen = new AccountGeneralScreen({
            .seams = accountGeneralSeams(container, [&desktop](const QUrl& page) { return desktop.openUrl(page); }),
            .desktop = desktop,
            .notifications = AppNotificationService(container.read(appNotificationHostControllerProvider)),
            .storedPictures = *stored,
            .remoteImages = *remote,
            .editPhoto =
                [photoSeams](QWidget* parent, const AuthAccount& account, const std::optional<AccountProfilePhoto>& photo) {
                    // Uses a copy of photoSeams, since the builder's local is gone by the time the
                    // user opens the dialog.
                    return AccountProfilePhotoEditDialog::ask(account, photo, photoSeams, parent);
                },
            .localSyncEnabled = container.read(localSyncEnabledProvider),
        });
        // Needs the finished screen, because the subscriptions act on its controller. The
        // destroyed handler holds the list and clears it with the page.
        auto held = std::make_shared<std::vector<ProviderSubscription>>(followAccountGeneral(container, screen->controller()));
        QObject::connect(screen, &QObject::destroyed, [held] { held->clear(); });
        return screen;
    });
    pages.add(QStringLiteral("AccountUsageScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return following(container, usageStatsStateProvider, new AccountUsageScreen(usageFeed(container), router));
    });
    pages.add(QStringLiteral("AccountUsageRecentActivityScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return following(container, usageStatsStateProvider,
                         new AccountUsageRecentActivityScreen(usageFeed(container), router));
    });
    pages.add(QStringLiteral("AccountAchievementsScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        // The provider followed must be the one the callback reads, otherwise showState would run
        // on the wrong changes and leave old progress on the page.
        return following(container, accountAchievementProgressProvider,
                         new AccountAchievementsScreen(
                             [&container] { return container.read(accountAchievementProgressProvider); }, router));
    });
}

}  // namespace sk
