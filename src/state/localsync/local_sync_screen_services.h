#pragma once

#include "application/archive/archive_import_preview.h"
#include "application/archive/archive_package_codec.h"
#include "application/archive/archive_package_types.h"
#include "application/errors/any_error.h"
#include "application/localsync/local_sync_discovery.h"
#include "application/localsync/local_sync_download_client.h"
#include "application/localsync/local_sync_review_plan.h"
#include "application/localsync/local_sync_review_service.h"
#include "application/localsync/local_sync_sessions.h"
#include "domain/common/result.h"
#include "state/providers/kit/async_value.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

class ProviderContainer;

// What the Sync page's Local Sync flows run against: the sharing and receiving sessions, the
// download, the check and review of the received full backup, its import and the refresh of what
// the program shows afterwards, and the two streams the page follows. A watch lasts as long as
// the handle it returns. Main thread only.
class LocalSyncScreenServices {
public:
    virtual ~LocalSyncScreenServices() = default;

    virtual QCoro::Task<Result<LocalSyncHostSession, AnyError>> startHostSession(QString userId, QString deviceId,
                                                                                 QString deviceLabel) = 0;
    virtual void stopHostSession() = 0;
    virtual Result<LocalSyncReceiveSession, AnyError> startReceiveSession(QString userId, QString deviceId,
                                                                          QString deviceLabel) = 0;
    virtual void stopReceiveSession() = 0;
    virtual QCoro::Task<Result<LocalSyncDownloadResult, AnyError>> downloadFromHostCandidates(
        QString userId, LocalSyncDownloadRequest request) = 0;
    // The downloaded file checked as a full backup.
    virtual QCoro::Task<ArchiveImportPreview> validateFullBackup(QString filePath, QString filename) = 0;
    virtual QCoro::Task<Result<LocalSyncReviewPlan, LocalSyncReviewError>> buildReview(ArchiveImportPreview preview,
                                                                                       QString sourceLabel,
                                                                                       QString sourceAddress) = 0;
    virtual QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> applyReview(LocalSyncReviewPlan plan) = 0;
    // Everything the program shows is read again after a full backup was imported.
    virtual void refreshAfterImport() = 0;

    [[nodiscard]] virtual std::shared_ptr<void> watchReceiveState(
        std::function<void(const AsyncValue<LocalSyncReceiveState>&)> onChange) = 0;
    [[nodiscard]] virtual std::shared_ptr<void> watchDiscoveredHosts(
        LocalSyncDiscoveryRequest request, std::function<void(const AsyncValue<QList<LocalSyncDiscoveredHost>>&)> onChange) = 0;
};

// The services over the program's providers: the Local Sync service (kept alive while this lives),
// the package service, the review service and the data change refresh. Only made while Local Sync
// is switched on. The container must outlive it.
std::shared_ptr<LocalSyncScreenServices> makeLocalSyncScreenServices(ProviderContainer& container);

// This installation's id as hosted requests carry it ("account.device_id"); none while it has none
// or it cannot be read.
std::optional<QString> localSyncDeviceId(ProviderContainer& container);

}  // namespace sk
