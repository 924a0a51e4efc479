/*
 * Reads the scattered pieces of the profile into one AppProfileState and writes such a state back.
 * applyState is the centre: it captures the old profile, writes the new one, deletes blobs that
 * dropped out and then queues documents for sync; clearProfile takes the same path with default
 * values. The blob deletions share unlinkedBlobs, which leaves out linked hashes, and
 * answersInPlace, which puts the remaining answers back in the caller's order. No profile data is
 * held between calls, so each capture reads the stores afresh.
 */
#include "application/profile/app_profile_service.h"

#include "application/attachments/attachment_service.h"
#include "application/settings/page_view_settings_storage.h"
#include "application/settings/settings_document_sync.h"
#include "application/sync/local_change_sync_mute.h"
#include "application/sync/online_sync_outbox_service.h"
#include "core/logging/log.h"
#include "core/time/clock.h"

namespace sk {
namespace {

const QString kAppProfileLog = QStringLiteral("AppProfileService");

// For writes whose failure must not stop applyState: the error ends here as a warning. A template,
// so that it takes results whatever their success type.
template <class T>
void logFailure(const Result<T, RepositoryError>& result, const QString& step) {
    if (result.isFailure())
        log("Failed to " + step + " while applying the profile: " + toText(result.error()), kAppProfileLog,
            LogLevel::warning);
}

}  // namespace

AppProfileService::AppProfileService(AppProfileServiceParts parts) : parts_(parts) {}

std::optional<QString> AppProfileService::blobMimeType(const std::optional<QString>& sha256) const {
    // A missing hash, an empty one and a failed lookup all give the same empty answer, so a caller
    // cannot tell them apart.
    if (!sha256 || sha256->isEmpty()) return std::nullopt;
    const auto blob = parts_.blobs.getBySha256(*sha256);
    if (blob.isFailure()) return std::nullopt;
    return blob.value().mimeType;
}

AppProfileState AppProfileService::captureState() const {
    const Timestamp now = parts_.clock.now().toUtc();
    // Starting from the defaults means a failed read below simply leaves the default in its field.
    AppProfileState state = AppProfileState::defaults(now);
    if (const auto dashboard = parts_.homeDashboard.get(); dashboard.isSuccess()) state.homeDashboard = dashboard.value();
    if (const auto photo = parts_.accountProfilePhoto.get(); photo.isSuccess()) state.accountProfilePhoto = photo.value();
    if (const auto logo = parts_.schoolLogo.get(); logo.isSuccess()) state.schoolLogo = logo.value();
    // The MIME types are looked up by the hashes inside the photo and logo, so both must have been
    // read by now.
    if (state.accountProfilePhoto) {
        state.accountProfilePhotoCustomImageMimeType = blobMimeType(state.accountProfilePhoto->customImageSha256);
        state.accountProfilePhotoSelectedImageMimeType = blobMimeType(state.accountProfilePhoto->selectedImageSha256);
    }
    if (state.schoolLogo) state.schoolLogoImageMimeType = blobMimeType(state.schoolLogo->imageSha256);

    state.themeSettings = readStoredAppThemeSettings(parts_.settings);
    state.locale = readStoredAppLocale(parts_.settings);
    for (const auto& [context, settings] : PageViewSettingsStorage(parts_.pageViewSettingsBox).loadAll())
        state.pageViewSettings.insert(pageViewStorageKey(context), pageViewSettingsToJson(settings));
    state.listOrders = ListOrderStorage(parts_.listOrdersBox).loadAll();
    state.itemOverrides = ItemOverridesStorage(parts_.itemOverridesBox).loadAll();
    state.wallpaperSettings = readStoredSecondaryPanelWallpaperSettings(parts_.settings);
    return state;
}

Result<Unit, RepositoryError> AppProfileService::applyState(const AppProfileState& state) {
    // Must come before the first write: afterwards the old photo and logo hashes could no longer
    // be read, and the clean-up below would have nothing to compare.
    const AppProfileState previous = captureState();
    if (auto written = writeStoredAppThemeSettings(parts_.settings, state.themeSettings); written.isFailure())
        return written;
    if (auto written = writeStoredAppLocale(parts_.settings, state.locale); written.isFailure()) return written;
    if (auto written = writeStoredSecondaryPanelWallpaperSettings(parts_.settings, state.wallpaperSettings);
        written.isFailure())
        return written;
    // From here to the logo a failure is logged and the next piece is still written; the storages
    // after that can end the call again.
    logFailure(parts_.homeDashboard.save(state.homeDashboard), QStringLiteral("save the home dashboard"));
    if (state.accountProfilePhoto)
        logFailure(parts_.accountProfilePhoto.update(*state.accountProfilePhoto), QStringLiteral("store the profile photo"));
    else
        logFailure(parts_.accountProfilePhoto.clear(), QStringLiteral("clear the profile photo"));
    if (state.schoolLogo)
        logFailure(parts_.schoolLogo.update(*state.schoolLogo), QStringLiteral("store the school logo"));
    else
        logFailure(parts_.schoolLogo.clear(), QStringLiteral("clear the school logo"));
    if (auto saved = PageViewSettingsStorage(parts_.pageViewSettingsBox).saveAll(restorePageViewSettings(state));
        saved.isFailure())
        return saved;
    if (auto saved = ListOrderStorage(parts_.listOrdersBox).saveAll(state.listOrders); saved.isFailure()) return saved;
    ItemOverridesStorage(parts_.itemOverridesBox).saveAll(state.itemOverrides);
    // Runs after the photo, logo and wallpaper are written, because the reference check behind the
    // deletion would otherwise still find the old pictures in use and keep them.
    cleanupRemovedProfileBlobs(previous.referencedBlobSha256s(), state.referencedBlobSha256s());
    // Without a mute object the documents are always queued. An early return above skips both this
    // and the blob clean-up.
    if (!parts_.localChangeMute || !parts_.localChangeMute->isMuted()) enqueueProfileSurfaceMutations(state);
    return Success(Unit{});
}

Result<Unit, RepositoryError> AppProfileService::clearProfile() {
    return applyState(AppProfileState::defaults(parts_.clock.now()));
}

std::int64_t AppProfileService::estimateIncludedBytes() const {
    std::int64_t total = 0;
    for (const QString& sha256 : captureState().referencedBlobSha256s()) {
        const auto blob = parts_.blobs.getBySha256(sha256);
        if (blob.isSuccess()) total += blob.value().byteLength;
    }
    return total;
}

Result<Unit, AttachmentError> AppProfileService::deleteBlobIfUnreferenced(const QString& sha256) {
    // One hash in gives exactly one answer out, so front() has an element to return.
    return deleteBlobsIfUnreferenced({sha256}).front();
}

std::vector<Result<Unit, AttachmentError>> AppProfileService::deleteBlobsIfUnreferenced(const QStringList& sha256s) {
    const UnlinkedBlobs unlinked = unlinkedBlobs(sha256s);
    // Example: of the hashes a, b and c, b has a link. Only a and c are passed on, with the places
    // 0 and 2; their answers return to those places and b answers success.
    return answersInPlace(std::size_t(sha256s.size()), unlinked, parts_.attachments.deleteStoredBlobs(unlinked.sha256s));
}

// The list is taken by value because it is used again after co_await, when a caller's own list may
// be gone.
QCoro::Task<std::vector<Result<Unit, AttachmentError>>> AppProfileService::deleteBlobsIfUnreferencedInBackground(
    QStringList sha256s) {
    const UnlinkedBlobs unlinked = unlinkedBlobs(sha256s);
    auto deleted = co_await parts_.attachments.deleteStoredBlobsInBackground(unlinked.sha256s);
    co_return answersInPlace(std::size_t(sha256s.size()), unlinked, std::move(deleted));
}

AppProfileService::UnlinkedBlobs AppProfileService::unlinkedBlobs(const QStringList& sha256s) const {
    UnlinkedBlobs unlinked;
    for (qsizetype at = 0; at < sha256s.size(); ++at) {
        const auto links = parts_.links.getBySha256(sha256s[at]);
        // Links that cannot be read count as links that exist, so in doubt the blob is kept.
        if (links.isFailure() || !links.value().empty()) continue;
        unlinked.sha256s << sha256s[at];
        unlinked.at.push_back(std::size_t(at));
    }
    return unlinked;
}

std::vector<Result<Unit, AttachmentError>> AppProfileService::answersInPlace(
    std::size_t asked, const UnlinkedBlobs& unlinked, std::vector<Result<Unit, AttachmentError>> deleted) {
    std::vector<Result<Unit, AttachmentError>> answers(asked, Success(Unit{}));
    // Relies on the deletion answering in the order of unlinked.sha256s, with no more answers than
    // hashes: n indexes both lists.
    for (std::size_t n = 0; n < deleted.size(); ++n) answers[unlinked.at[n]] = std::move(deleted[n]);
    return answers;
}

// Undoes the key conversion made in captureState by comparing each stored key with the storage key
// of every context; a key that matches none adds nothing.
std::map<PageViewContext, PageViewSettings> AppProfileService::restorePageViewSettings(const AppProfileState& state) {
    std::map<PageViewContext, PageViewSettings> restored;
    for (const auto& [key, value] : state.pageViewSettings) {
        for (const PageViewContext context : allPageViewContexts()) {
            if (pageViewStorageKey(context) != key) continue;
            restored[context] = pageViewSettingsFromJson(value);
            break;
        }
    }
    return restored;
}

void AppProfileService::cleanupRemovedProfileBlobs(const QStringList& previous, const QStringList& next) {
    for (const QString& sha256 : previous) {
        // With a and b before and b and c now, only a is up for deletion.
        if (next.contains(sha256)) continue;
        const auto deleted = deleteBlobIfUnreferenced(sha256);
        // Other errors stay silent, among them stillReferenced, which is an expected answer for a
        // picture that something else uses.
        if (deleted.isFailure() && deleted.error() == AttachmentError::storageError)
            log("Failed to delete the profile picture " + sha256 + ": " + toText(deleted.error()), kAppProfileLog,
                LogLevel::warning);
    }
}

// Queues every document on each call, changed or not, since the state is not compared with the
// previous one.
void AppProfileService::enqueueProfileSurfaceMutations(const AppProfileState& state) {
    OnlineSyncOutboxService& outbox = parts_.outbox;
    const Timestamp stamp = state.updatedAt;
    // All upserts of one call carry the same stamp, taken from the state and not from the clock.
    const auto upsert = [&](const QString& entityId, const QString& kind, const Json& body) {
        enqueueSettingsDocumentStamped(outbox, stamp, entityId, kind, body, kAppProfileLog);
    };
    // A failure is only logged: the local stores are already written by now, and applyState still
    // answers success.
    const auto remove = [&](const QString& kind) {
        const auto queued = outbox.enqueueDelete(kSingletonEntityId, kind);
        if (queued.isFailure())
            log("Failed to queue " + kind + " for sync: " + toText(queued.error()), kAppProfileLog, LogLevel::severe);
    };
    upsert(kSingletonEntityId, QStringLiteral("page_view_settings"),
           Json{{"settings", pageViewSettingsMapToJson(state.pageViewSettings)}});
    upsert(kSingletonEntityId, QStringLiteral("list_orders"), Json{{"orders", listOrdersToJson(state.listOrders)}});
    upsert(kSingletonEntityId, QStringLiteral("item_overrides"),
           itemOverridesToJson(state.itemOverrides));
    // An absent photo is queued as a delete; merely skipping it would leave its removal out of the
    // sync queue. The logo below follows the same rule.
    if (state.accountProfilePhoto)
        upsert(kSingletonEntityId, QStringLiteral("account_profile_photo"),
               Json{{"value", accountProfilePhotoToJson(*state.accountProfilePhoto)}});
    else
        remove(QStringLiteral("account_profile_photo"));
    if (state.schoolLogo)
        upsert(kSingletonEntityId, QStringLiteral("school_logo"), Json{{"value", schoolLogoToJson(*state.schoolLogo)}});
    else
        remove(QStringLiteral("school_logo"));
    // The wallpaper goes under its own entity id, unlike the documents above, which share the
    // singleton id and differ by kind.
    upsert(kWallpaperEntityId, QStringLiteral("wallpaper"),
           Json{{"value", secondaryPanelWallpaperSettingsToJson(state.wallpaperSettings)}});
}

}  // namespace sk
