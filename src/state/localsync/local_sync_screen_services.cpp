/*
 * Connects the Local Sync flows to the program's providers: sessions and downloads go to the
 * network service, the file check to the archive service, review and import to the review service.
 * The network service is reached through one private accessor, which subscribes to its provider at
 * the first call and holds that subscription until this object ends. The two watches wrap a
 * provider subscription in an opaque handle and report the current value before they return it. A
 * separate function reads the stored device id.
 */
#include "state/localsync/local_sync_screen_services.h"

#include "application/account/account_service.h"
#include "application/archive/section_archive_service.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/local_sync_providers.h"
#include "state/providers/package_providers.h"

namespace sk {
namespace {

class ProviderLocalSyncScreenServices final : public LocalSyncScreenServices {
public:
    explicit ProviderLocalSyncScreenServices(ProviderContainer& container) : container_(container) {}

    QCoro::Task<Result<LocalSyncHostSession, AnyError>> startHostSession(QString userId, QString deviceId,
                                                                         QString deviceLabel) override {
        // The service takes the device id as Json, so the text is converted to UTF-8 and wrapped
        // first. The parameters are taken by value, so the coroutine frame keeps them alive while
        // the service call is suspended.
        co_return co_await service().startHostSession(userId, Json(deviceId.toStdString()), deviceLabel);
    }
    void stopHostSession() override { service().stopHostSession(); }
    Result<LocalSyncReceiveSession, AnyError> startReceiveSession(QString userId, QString deviceId,
                                                                  QString deviceLabel) override {
        return service().startReceiveSession(userId, Json(deviceId.toStdString()), deviceLabel);
    }
    void stopReceiveSession() override { service().stopReceiveSession(); }
    QCoro::Task<Result<LocalSyncDownloadResult, AnyError>> downloadFromHostCandidates(
        QString userId, LocalSyncDownloadRequest request) override {
        co_return co_await service().downloadFromHostCandidates(userId, std::move(request));
    }
    QCoro::Task<ArchiveImportPreview> validateFullBackup(QString filePath, QString filename) override {
        // The kind is fixed to master, the same kind the refresh after the import is given.
        co_return co_await container_.read(sectionArchiveServiceProvider)
            .validateArchiveFile(filePath, filename, {}, ArchivePackageKind::master);
    }
    QCoro::Task<Result<LocalSyncReviewPlan, LocalSyncReviewError>> buildReview(ArchiveImportPreview preview,
                                                                               QString sourceLabel,
                                                                               QString sourceAddress) override {
        co_return co_await container_.read(localSyncReviewServiceProvider)
            .buildReview(std::move(preview), sourceLabel, sourceAddress);
    }
    QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> applyReview(LocalSyncReviewPlan plan) override {
        co_return co_await container_.read(localSyncReviewServiceProvider).applyReview(std::move(plan));
    }
    void refreshAfterImport() override { refreshAfterDataChange(container_, ArchivePackageKind::master); }

    std::shared_ptr<void> watchReceiveState(
        std::function<void(const AsyncValue<LocalSyncReceiveState>&)> onChange) override {
        ProviderContainer& container = container_;
        // The listener gets no value, so each report reads the provider again. The lambda holds
        // the container and not this object, so a watch may outlive the services but not the
        // container.
        auto report = [&container, onChange] { onChange(container.read(localSyncReceiveStateProvider).value()); };
        auto hold = std::make_shared<ProviderSubscription>(container.listen(localSyncReceiveStateProvider, report));
        // Delivers the present value during this call, so onChange already runs before the caller
        // has the handle to store.
        report();
        return hold;
    }
    std::shared_ptr<void> watchDiscoveredHosts(
        LocalSyncDiscoveryRequest request,
        std::function<void(const AsyncValue<QList<LocalSyncDiscoveredHost>>&)> onChange) override {
        ProviderContainer& container = container_;
        // The lambda below refers to this provider object itself, not to a copy, so the object has
        // to last as long as the subscription does.
        const auto& provider = localSyncDiscoveredHostsProvider(request);
        auto report = [&container, &provider, onChange] { onChange(container.read(provider).value()); };
        auto hold = std::make_shared<ProviderSubscription>(container.listen(provider, report));
        report();
        return hold;
    }

private:
    // The service is made at its first use and kept while the page lives.
    LocalNetworkSyncService& service() {
        // The callback is empty because the subscription is there only to hold the provider. The
        // service itself is read anew on each call, so no reference to it is kept here.
        if (!serviceHold_) serviceHold_.emplace(container_.listen(localNetworkSyncServiceProvider, [] {}));
        return container_.read(localNetworkSyncServiceProvider);
    }

    ProviderContainer& container_;
    std::optional<ProviderSubscription> serviceHold_;
};

}  // namespace

std::shared_ptr<LocalSyncScreenServices> makeLocalSyncScreenServices(ProviderContainer& container) {
    return std::make_shared<ProviderLocalSyncScreenServices>(container);
}

// A failed read, a value without text and one of white space alone all give none. Trimming serves
// the check only: an id stored with spaces around it is returned with them.
std::optional<QString> localSyncDeviceId(ProviderContainer& container) {
    const auto stored = container.read(appSettingsBoxProvider).read(kDeviceIdSetting);
    if (stored.isFailure()) return std::nullopt;
    const std::optional<QString> text = stored.value().text();
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    return text;
}

}  // namespace sk
