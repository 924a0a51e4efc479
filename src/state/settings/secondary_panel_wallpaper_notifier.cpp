/*
 * Changes the panel's wallpaper and cleans up after the one it replaces. A built-in choice goes
 * straight to apply(), while a picture is first checked, compressed and stored as a blob, whose
 * sha256 then takes the same way. apply() and clear() keep one order: store, queue, release the
 * old blob, take the new state. state_ must still hold the old setting when the blob is released,
 * because the sha256 to release is read from it.
 */
#include "state/settings/secondary_panel_wallpaper_notifier.h"

#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "application/settings/settings_document_sync.h"
#include "core/logging/log.h"
#include "state/settings/picture_check.h"

#include <QPointer>

namespace sk {
namespace {

const QString kSecondaryPanelWallpaperNotifierLog = QStringLiteral("SecondaryPanelWallpaper");
const QString kEntityId = QStringLiteral("secondary_panel");
const QString kWallpaperDocumentKind = QStringLiteral("wallpaper");
constexpr int kLargestSide = 1600;
constexpr int kQuality = 82;

Failure<SettingsChangeError> refused(const QString& message) { return Failure(SettingsChangeError{message}); }

}  // namespace

SecondaryPanelWallpaperNotifier::SecondaryPanelWallpaperNotifier(AppSettingsStore& settings,
                                                                 OnlineSyncOutboxService& outbox,
                                                                 AttachmentService& attachments,
                                                                 const ImageCompressionService& compression,
                                                                 const Clock& clock)
    : settings_(settings),
      outbox_(outbox),
      attachments_(attachments),
      compression_(compression),
      clock_(clock),
      state_(readStoredSecondaryPanelWallpaperSettings(settings)) {}

Result<Unit, SettingsChangeError> SecondaryPanelWallpaperNotifier::selectAsset(const QString& assetPath) {
    if (!isCatalogWallpaper(assetPath)) return refused(kNotInCatalog);
    return apply(SecondaryPanelWallpaperSettings::asset(assetPath));
}

QCoro::Task<Result<Unit, SettingsChangeError>> SecondaryPanelWallpaperNotifier::selectCustomImage(QByteArray bytes) {
    // The type comes from decoding the bytes and is needed again below, when they are stored
    // uncompressed.
    const std::optional<QString> mimeType = decodedPictureMimeType(bytes);
    if (!mimeType) co_return refused(kNotAPicture);
    QPointer<SecondaryPanelWallpaperNotifier> self(this);
    auto compressing = compression_.compressImage(bytes, kLargestSide, kQuality, ThumbnailOptions{.generate = false});
    const std::optional<ImageCompressionResult> compressed = co_await compressing;
    // The notifier may have been destroyed while the compression ran, so no member is touched
    // before this check.
    if (!self) co_return refused(kNotStored);
    const auto stored = compressed ? attachments_.storeBlob(compressed->bytes, QStringLiteral("image/jpeg"))
                                   : attachments_.storeBlob(bytes, *mimeType);
    if (stored.isFailure()) {
        log("Failed to store the wallpaper picture: " + toText(stored.error()), kSecondaryPanelWallpaperNotifierLog, LogLevel::severe);
        co_return refused(kNotStored);
    }
    auto applied = apply(SecondaryPanelWallpaperSettings::custom(stored.value().sha256));
    // When the setting could not be written, the new blob has no use and is released. If the
    // picture is the one already shown, its sha256 equals the one in state_ and the blob stays.
    if (applied.isFailure()) releaseReplacedBlob(attachments_, stored.value().sha256, state_.customImageSha256, kSecondaryPanelWallpaperNotifierLog);
    co_return applied;
}

Result<Unit, SettingsChangeError> SecondaryPanelWallpaperNotifier::clear() {
    const auto removed = settings_.remove(kSecondaryPanelWallpaperSettingsKey);
    if (removed.isFailure()) return refused(toText(removed.error()));
    // The key is already removed, yet a document still goes out, built from a default-made
    // setting.
    queueDocument({});
    // With no next picture, whatever custom picture the state names is released.
    releaseReplacedBlob(attachments_, state_.customImageSha256, std::nullopt, kSecondaryPanelWallpaperNotifierLog);
    setState({});
    return Success(Unit{});
}

Result<Unit, SettingsChangeError> SecondaryPanelWallpaperNotifier::apply(const SecondaryPanelWallpaperSettings& next) {
    // The write comes first, so a failure here returns the store's error text with nothing queued
    // or deleted.
    const auto written = writeStoredSecondaryPanelWallpaperSettings(settings_, next);
    if (written.isFailure()) return refused(toText(written.error()));
    queueDocument(next);
    releaseReplacedBlob(attachments_, state_.customImageSha256, next.customImageSha256, kSecondaryPanelWallpaperNotifierLog);
    setState(next);
    return Success(Unit{});
}

void SecondaryPanelWallpaperNotifier::queueDocument(const SecondaryPanelWallpaperSettings& settings) {
    enqueueSettingsDocument(outbox_, clock_, kEntityId, kWallpaperDocumentKind,
                            Json{{"value", secondaryPanelWallpaperSettingsToJson(settings)}}, kSecondaryPanelWallpaperNotifierLog);
}

void SecondaryPanelWallpaperNotifier::setState(SecondaryPanelWallpaperSettings next) {
    // Choosing the present wallpaper again is still written and queued by apply(), but sends no
    // `changed`.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

void releaseReplacedBlob(AttachmentService& attachments, const std::optional<QString>& previous,
                         const std::optional<QString>& next, const QString& component) {
    // A blank `previous` counts as no picture. Equal values mean the picture stays in use, so its
    // blob must not go.
    if (!previous || previous->trimmed().isEmpty() || previous == next) return;
    const auto deleted = attachments.deleteStoredBlob(*previous);
    // Other errors than storageError pass without a log line.
    if (deleted.isFailure() && deleted.error() == AttachmentError::storageError)
        log("Failed to delete the replaced picture " + *previous + ": " + toText(deleted.error()), component,
            LogLevel::warning);
}

}  // namespace sk
