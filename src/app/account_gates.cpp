/*
 * Connects the window's two account gates to services looked up in the provider container. Each
 * gate is given a controller built from a bundle of callbacks, and then a subscription to
 * authAccountProvider that passes the account on to that controller after a change. The session
 * gate's callbacks lead on to the dialogs, sign-out, sync and the profile photo, while the user-id
 * gate's claim an id and refresh the account. Both gates listen to the same provider, so an
 * account refresh started for one concerns the other too.
 */
#include "app/account_gates.h"

#include "application/account/account_service.h"
#include "application/archive/section_archive_service.h"
#include "application/attachments/attachment_service.h"
#include "application/maintenance/data_management_service.h"
#include "application/sync/existing_data_upload.h"
#include "application/sync/online_sync_outbox_service.h"
#include "features/account/login_data_collision_dialog.h"
#include "state/account/account_general_sources.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/providers/account_photo_providers.h"
#include "state/providers/account_providers.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/example_class_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/settled_value.h"
#include "state/providers/maintenance_providers.h"
#include "state/providers/online_sync_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "ui/account/account_pending_deletion_dialog.h"

#include <QTimer>

namespace sk {
namespace {

// Drops the provider's value after the current turn, never in the middle of a build.
void invalidateLater(ProviderContainer& container, const ProviderBase& provider) {
    // The lambda holds a reference to the provider until the event loop gets to it, so a caller
    // must pass a provider that outlives this call, never a temporary. With qApp as the context
    // object, a call still waiting when the application object goes away is dropped.
    QTimer::singleShot(0, qApp, [&container, &provider] { container.invalidate(provider); });
}

// The values are matched by position, so their order must follow that of ExistingDataUploadParts.
// The last one is the same mutation queue that hasUnsyncedChanges looks into below.
ExistingDataUploadParts existingDataUploadParts(ProviderContainer& container) {
    return {container.read(classGroupRepositoryProvider),  container.read(studentRepositoryProvider),
            container.read(groupRepositoryProvider),       container.read(formTemplateRepositoryProvider),
            container.read(savedRecordRepositoryProvider), container.read(transitTableRepositoryProvider),
            container.read(transitSheetRepositoryProvider), container.read(attachmentLinkRepositoryProvider),
            container.read(attachmentServiceProvider).syncQueue(),
            container.read(deltaSyncMutationQueueServiceProvider)};
}

// The choices of the collision dialog over the program's services.
LoginDataCollisionParts loginDataCollisionParts(ProviderContainer& container) {
    // Apart from the empty confirmWipe, these callbacks look their services up when a choice is
    // carried out, not when the dialog opens. The upload parts, too, are gathered only at that
    // moment.
    return {
        .buildBackup = [&container] { return container.read(sectionArchiveServiceProvider).buildMasterArchive(false); },
        .saveBackup = [&container](const ArchiveExportResult& backup) {
            return container.read(sectionArchiveServiceProvider).saveArchive(backup);
        },
        .uploadExistingData = [&container] { return ExistingDataUpload(existingDataUploadParts(container)).enqueueAll(); },
        .hasUnsyncedChanges = [&container] { return !container.read(deltaSyncMutationQueueServiceProvider).loadPending().empty(); },
        .confirmWipe = {},
        .deleteAll = [&container] { return container.read(dataManagementServiceProvider).deleteAll(); },
        .restoreExampleClass = [&container] { return restoreBundledExampleClass(container); },
        .refreshAfterWipe = [&container] { refreshAfterDataChange(container, ArchivePackageKind::master); },
    };
}

QCoro::Task<std::optional<AccountProfilePhoto>> storedProfilePhoto(ProviderContainer& container) {
    // The container is a reference held across the wait below, so it must still be alive when the
    // photo settles.
    QCoro::Task<AsyncValue<std::optional<AccountProfilePhoto>>> settling =
        settledValue(container, accountProfilePhotoFutureProvider);
    const AsyncValue<std::optional<AccountProfilePhoto>> photo = co_await std::move(settling);
    // A load that settled without data gives nullopt, just as an account with no photo does, so
    // the caller cannot tell the two apart.
    co_return photo.hasData() ? photo.data() : std::nullopt;
}

QCoro::Task<void> showCollisionDialogOverWindow(AccountSessionBootstrapGate& gate, ProviderContainer& container,
                                                DesktopSeam& desktop) {
    // The gate, container and desktop are kept as references while this waits, and must live until
    // it resumes. The window and the dialog's parts are asked for only afterwards.
    co_await gate.afterWindowShows();
    showLoginDataCollisionDialog(gate.window(), desktop, loginDataCollisionParts(container),
                                 AppNotificationService(container.read(appNotificationHostControllerProvider)));
}

QCoro::Task<bool> askAboutPendingDeletion(AccountSessionBootstrapGate& gate, ProviderContainer& container,
                                          DesktopSeam& desktop, Timestamp requestedAt) {
    co_await gate.afterWindowShows();
    // The dialog's answer becomes the result of the task, which the pendingDeletionPrompt callback
    // returns to the controller. The website opener goes through the desktop seam, as other links
    // of the account pages do.
    co_return showAccountPendingDeletionDialog(
        gate.window(), requestedAt, desktop,
        accountWebsiteOpener(container, [&desktop](const QUrl& page) { return desktop.openUrl(page); }));
}

void watchSessionGate(AccountSessionBootstrapGate& gate, ProviderContainer& container, DesktopSeam& desktop) {
    // The repositories, the timer source and the in-progress value are read once, here, while the
    // services inside the lambdas are read again on each call. The two refresh callbacks go
    // through invalidateLater, so the controller can call them in the middle of its own work
    // without the provider being dropped under it.
    auto controller = std::make_unique<AccountSessionBootstrapController>(AccountSessionBootstrapParts{
        .authAccount = [&container] { return container.read(authAccountProvider).value(); },
        .bootstrapInProgress = container.read(accountSessionBootstrapInProgressProvider),
        .pendingDeletionPrompt =
            [&gate, &container, &desktop](Timestamp requestedAt) {
                return askAboutPendingDeletion(gate, container, desktop, requestedAt);
            },
        .signOut = [&container] { return container.read(accountServiceProvider).signOut(); },
        .classes = container.read(classGroupRepositoryProvider),
        .groups = container.read(groupRepositoryProvider),
        .templates = container.read(formTemplateRepositoryProvider),
        .records = container.read(savedRecordRepositoryProvider),
        .transitTables = container.read(transitTableRepositoryProvider),
        .showCollisionDialog = [&gate, &container, &desktop] { return showCollisionDialogOverWindow(gate, container, desktop); },
        .refreshSyncStatus = [&container] { invalidateLater(container, onlineSyncStatusProvider); },
        .accessContextChanged =
            [&container] { container.read(automaticOnlineSyncControllerProvider).handleAccessContextChanged(); },
        .storedPhoto = [&container] { return storedProfilePhoto(container); },
        .applyPhoto =
            [&container](AccountProfilePhotoSaveRequest request) {
                return container.read(accountProfilePhotoNotifierProvider).applySelection(std::move(request));
            },
        .refreshStoredPhoto = [&container] { invalidateLater(container, accountProfilePhotoFutureProvider); },
        .timers = container.read(timerSourceProvider),
    });
    // The plain pointer has to be taken before the move below, which leaves `controller` null. It
    // does not own anything and is good only as long as the gate keeps the controller.
    AccountSessionBootstrapController* listener = controller.get();
    gate.watch(std::move(controller), AppNotificationService(container.read(appNotificationHostControllerProvider)));
    // The gate keeps the subscription beside the controller that its callback points to. The
    // callback receives no value, so it reads the provider again. Unlike watchUserIdGate, this
    // function does not itself hand over the account present at the start.
    gate.keep(std::make_shared<ProviderSubscription>(container.listen(authAccountProvider, [listener, &container] {
        listener->handleAccountValue(container.read(authAccountProvider).value());
    })));
}

void watchUserIdGate(AccountUserIdSetupGate& gate, ProviderContainer& container) {
    // The claimFailed lambda takes a copy of this object, because a claim can fail long after this
    // function has returned and its locals are gone.
    AppNotificationService notifications(container.read(appNotificationHostControllerProvider));
    // refreshAccount invalidates the very provider this gate listens to. Since that happens on a
    // later turn of the event loop, the controller is not entered again from inside its own call.
    auto controller = std::make_unique<AccountUserIdSetupController>(AccountUserIdSetupParts{
        .claimAutomaticPublicUserId = [&container] { return container.read(accountServiceProvider).claimAutomaticPublicUserId(); },
        .refreshAccount = [&container] { invalidateLater(container, authAccountProvider); },
        .claimFailed =
            [notifications](const QString& failure) mutable {
                notifications.showWarning(AccountUserIdSetupGate::claimFailureMessage(failure));
            },
    });
    AccountUserIdSetupController* listener = controller.get();
    gate.watch(std::move(controller));
    gate.keep(std::make_shared<ProviderSubscription>(container.listen(authAccountProvider, [listener, &container] {
        listener->handleAccountValue(container.read(authAccountProvider).value());
    })));
    // The subscription covers later changes, and this call covers the account already there when
    // the window is set up. It comes last, once the gate owns the controller and the listener is
    // in place, so that a change set off by this first handling is not missed.
    listener->handleAccountValue(container.read(authAccountProvider).value());
}

}  // namespace

void watchAccountGates(RootView& window, ProviderContainer& container, DesktopSeam& desktop) {
    watchSessionGate(window.sessionGate(), container, desktop);
    watchUserIdGate(window.userIdGate(), container);
}

}  // namespace sk
