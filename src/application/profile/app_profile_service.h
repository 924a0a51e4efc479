#pragma once

#include "application/attachments/attachment_error.h"
#include "application/profile/app_profile_state.h"
#include "application/settings/page_view_settings.h"
#include "data/repositories/account_profile_photo_repository.h"
#include "data/repositories/app_settings_store.h"
#include "data/repositories/attachment_blob_repository.h"
#include "data/repositories/attachment_link_repository.h"
#include "data/repositories/school_logo_repository.h"
#include "data/repositories/settings_document_repository.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <optional>

namespace sk {

class AttachmentService;
class Clock;
class LocalChangeSyncMute;
class OnlineSyncOutboxService;

// The places the profile lives in; everything must outlive the service. The outbox is the
// service's own (over the same settings box as every other outbox).
struct AppProfileServiceParts {
    AppSettingsStore& settings;  // "app_settings": theme, locale, wallpaper
    AppSettingsStore& pageViewSettingsBox;
    AppSettingsStore& listOrdersBox;
    AppSettingsStore& itemOverridesBox;
    HomeDashboardRepository& homeDashboard;
    AccountProfilePhotoRepository& accountProfilePhoto;
    SchoolLogoRepository& schoolLogo;
    AttachmentService& attachments;
    AttachmentBlobRepository& blobs;
    AttachmentLinkRepository& links;
    OnlineSyncOutboxService& outbox;
    const Clock& clock;
    // While it holds, applying a state queues nothing for online sync (a local-only reset).
    const LocalChangeSyncMute* localChangeMute = nullptr;
};

// What the data settings screen shows of the profile package.
struct AppProfilePackageStats {
    AppProfileState state;

    bool operator==(const AppProfilePackageStats&) const = default;
};

// Captures the teacher's personalisation from where each piece is kept, writes a profile back to
// all of those places, clears it, and measures the blobs it names. Every call runs whole on the
// main thread and waits on nothing, so two applies (a restore and a sync's settings) never
// interleave: each is done before the next starts.
class AppProfileService {
public:
    // The entity ids and document kinds the profile queues for online sync.
    static inline const QString kSingletonEntityId = QStringLiteral("singleton");
    static inline const QString kWallpaperEntityId = QStringLiteral("secondary_panel");

    explicit AppProfileService(AppProfileServiceParts parts);

    // The profile as stored, stamped now. Reads that fail fall back: the dashboard to an empty one
    // stamped now, the photo, the logo and the MIME types of their blobs to none.
    AppProfileState captureState() const;

    // Writes the state everywhere, in this order: theme, locale and wallpaper into the settings,
    // the dashboard, the photo and the logo (each cleared when the state has none), the page view
    // settings (only the keys that name a list screen), the list orders and the item overrides,
    // each storage replaced whole. Then the blobs that only the previous profile named are deleted
    // (see deleteBlobIfUnreferenced), and the page views, list orders, overrides, photo, logo and
    // wallpaper documents are queued for online sync, stamped with the state's `updatedAt`; the
    // theme, locale and dashboard reach the outbox through the watchers of their keys. Nothing is
    // queued while the parts' local-change mute holds. Fails, and
    // goes no further, when the theme, locale or wallpaper cannot be written or a storage cannot
    // be emptied; what was written before stays. Failed writes of the dashboard, photo and logo,
    // failed deletes and a failed queue are logged, not answered.
    Result<Unit, RepositoryError> applyState(const AppProfileState& state);
    // applyState with the defaults, stamped now.
    Result<Unit, RepositoryError> clearProfile();

    // The byte lengths of the blobs the current profile names; a blob without a record counts 0.
    std::int64_t estimateIncludedBytes() const;

    // Deletes the blob unless something still names it: success, deleting nothing, when an
    // attachment link points at it or the links cannot be read; otherwise what
    // AttachmentService::deleteStoredBlob answers, whose reference check keeps (as
    // `stillReferenced`) a blob a student avatar, a home image, the profile photo, the school logo
    // or the custom wallpaper uses.
    Result<Unit, AttachmentError> deleteBlobIfUnreferenced(const QString& sha256);
    // deleteBlobIfUnreferenced for each, answered in the same order, through one
    // AttachmentService::deleteStoredBlobs.
    std::vector<Result<Unit, AttachmentError>> deleteBlobsIfUnreferenced(const QStringList& sha256s);
    // deleteBlobsIfUnreferenced through AttachmentService::deleteStoredBlobsInBackground.
    QCoro::Task<std::vector<Result<Unit, AttachmentError>>> deleteBlobsIfUnreferencedInBackground(QStringList sha256s);

    // The page view entries of the state whose key is a list screen's storage key, read as that
    // screen's settings; the others are dropped.
    static std::map<PageViewContext, PageViewSettings> restorePageViewSettings(const AppProfileState& state);

    AppProfilePackageStats getPackageStats() const { return {captureState()}; }

private:
    // The hashes that no attachment link names, and where each stands among those asked.
    struct UnlinkedBlobs {
        QStringList sha256s;
        std::vector<std::size_t> at;
    };
    UnlinkedBlobs unlinkedBlobs(const QStringList& sha256s) const;
    // The answers of the unlinked blobs in their places; every other blob answers success.
    static std::vector<Result<Unit, AttachmentError>> answersInPlace(std::size_t asked, const UnlinkedBlobs& unlinked,
                                                                     std::vector<Result<Unit, AttachmentError>> deleted);
    std::optional<QString> blobMimeType(const std::optional<QString>& sha256) const;
    void cleanupRemovedProfileBlobs(const QStringList& previous, const QStringList& next);
    void enqueueProfileSurfaceMutations(const AppProfileState& state);

    AppProfileServiceParts parts_;
};

}  // namespace sk
