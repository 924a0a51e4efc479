#pragma once

#include "state/settings/secondary_panel_wallpaper_notifier.h"
#include "ui/widgets/platform/file_picker.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

// What the wallpaper card has chosen: nothing, a built-in wallpaper or a picture of the teacher's own.
enum class WallpaperSelectionKind { none, asset, custom };

// The stored custom wallpaper's bytes by the blob's SHA-256; none when the blob cannot be read.
using StoredWallpaperBytes = std::function<std::optional<QByteArray>(const QString& sha256)>;
// Opens the file picker for one picture; empty when cancelled.
using WallpaperImagePick = std::function<std::vector<PickedFile>()>;

// The wallpaper card's state holder. It starts from the stored wallpaper, lets one action run at a
// time (a tile, "Pick Image" or "Remove Image" while another is saving or picking is ignored), and
// after every failure shows what is stored again, so the marked tile and the preview never show a
// choice the store refused. Main thread only.
class WallpaperCardController final : public QObject {
    Q_OBJECT
public:
    struct State {
        WallpaperSelectionKind kind = WallpaperSelectionKind::none;
        std::optional<QString> selectedAssetPath;
        // The custom picture's bytes (the picked file, not its compressed copy, right after a pick)
        // and the blob they stand for.
        std::optional<QByteArray> customBytes;
        std::optional<QString> customSha256;
        bool storedHasCustom = false;  // the stored settings name a custom picture
        bool loadingExistingPreview = false;
        bool picking = false;
        bool saving = false;
        bool failed = false;  // the card's error line shows

        // The asset the preview shows; none unless the kind is `asset`.
        std::optional<QString> effectiveAssetPath() const;
        // The custom bytes the preview shows; none unless the kind is `custom`.
        std::optional<QByteArray> effectiveCustomBytes() const;
        // Whether "Remove Image" is offered.
        bool hasWallpaperSelection() const;
        bool isBusy() const { return picking || saving; }

        bool operator==(const State&) const = default;
    };

    // Both must outlive the controller. The stored custom picture is read after the first turn of
    // the event loop, so the preview shows its spinner meanwhile.
    WallpaperCardController(SecondaryPanelWallpaperNotifier& wallpaper, StoredWallpaperBytes storedBytes,
                            QObject* parent = nullptr);

    const State& state() const { return state_; }

    void selectAsset(const QString& assetPath);
    void clear();
    // Picks one picture through `pick`, reads it in a worker and hands it to the notifier, which
    // stores it only when it decodes under the picture reader's limits. Cancelling changes nothing.
    QCoro::Task<> pickCustomImage(WallpaperImagePick pick);

signals:
    void changed();

private:
    // The state of the stored settings, keeping the custom bytes shown when they are the stored blob's.
    State storedState(State from) const;
    void loadExistingCustomPreview();
    void fail();
    void setState(State next);

    SecondaryPanelWallpaperNotifier& wallpaper_;
    StoredWallpaperBytes storedBytes_;
    State state_;
};

}  // namespace sk
