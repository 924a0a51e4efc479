#pragma once

#include "application/attachments/attachment_service.h"
#include "application/images/image_compression_service.h"
#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "application/sync/online_sync_outbox_service.h"
#include "core/time/clock.h"
#include "state/providers/kit/provider_state.h"
#include "state/settings/settings_change_error.h"

#include <qcoro/qcorotask.h>

namespace sk {

// Holds the wallpaper of the secondary navigation panel, read from "app_settings" when made.
// Every change stores the setting, queues the "wallpaper" document (entity id "secondary_panel")
// of the new setting, deletes the custom picture no longer used (through the one blob reference
// check, so a picture something else still names stays), and only then takes the new state; a
// step that fails answers its error and leaves the state as it was. Main thread only.
class SecondaryPanelWallpaperNotifier final : public ProviderState {
public:
    static inline const QString kNotInCatalog =
        QStringLiteral("The selected wallpaper asset is not in the bundled wallpaper catalog.");
    static inline const QString kNotAPicture = QStringLiteral("The selected file is not a picture that can be read.");
    static inline const QString kNotStored = QStringLiteral("Unable to store the secondary panel wallpaper.");

    // All must outlive the notifier.
    SecondaryPanelWallpaperNotifier(AppSettingsStore& settings, OnlineSyncOutboxService& outbox,
                                    AttachmentService& attachments, const ImageCompressionService& compression,
                                    const Clock& clock);

    const SecondaryPanelWallpaperSettings& state() const { return state_; }

    // One of the built-in wallpapers; any other path is refused with `kNotInCatalog`.
    Result<Unit, SettingsChangeError> selectAsset(const QString& assetPath);
    // A picture of the teacher's own: fitted into 1600 pixels as a JPEG at quality 82 and stored
    // as a blob (as it came, with its own type, when it cannot be compressed). Bytes that are no
    // readable picture are refused with `kNotAPicture`, storing nothing; a blob that cannot be
    // stored gives `kNotStored`.
    QCoro::Task<Result<Unit, SettingsChangeError>> selectCustomImage(QByteArray bytes);
    // No wallpaper: the key is removed and the empty setting queued.
    Result<Unit, SettingsChangeError> clear();

private:
    Result<Unit, SettingsChangeError> apply(const SecondaryPanelWallpaperSettings& next);
    void queueDocument(const SecondaryPanelWallpaperSettings& settings);
    void setState(SecondaryPanelWallpaperSettings next);

    AppSettingsStore& settings_;
    OnlineSyncOutboxService& outbox_;
    AttachmentService& attachments_;
    const ImageCompressionService& compression_;
    const Clock& clock_;
    SecondaryPanelWallpaperSettings state_;
};

// Deletes the blob of `previous` when it is set and differs from `next`, through the attachment
// store's one reference check: a blob something still names stays. Failures are logged under
// the component and go no further.
void releaseReplacedBlob(AttachmentService& attachments, const std::optional<QString>& previous,
                         const std::optional<QString>& next, const QString& component);

}  // namespace sk
