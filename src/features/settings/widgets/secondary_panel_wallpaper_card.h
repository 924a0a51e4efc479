#pragma once

#include "features/settings/widgets/wallpaper_card_controller.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

class WallpaperAssetGrid;
class WallpaperAssetListModel;
class WallpaperPreview;

// What the wallpaper card works with: the wallpaper's holder, the stored custom picture's bytes
// and the file picker. All must outlive the card.
struct WallpaperCardSeams {
    SecondaryPanelWallpaperNotifier& wallpaper;
    StoredWallpaperBytes storedBytes;
    FilePicker& picker;
};

// Chooses the picture at the bottom of the secondary panel: a preview, "Pick Image" and (while a
// wallpaper is chosen) "Remove Image", the error line of a failed action, and the built-in
// wallpapers as a grid of tiles. It shows its controller's state and forwards every choice to it.
class SecondaryPanelWallpaperCard final : public QWidget {
    Q_OBJECT
public:
    explicit SecondaryPanelWallpaperCard(WallpaperCardSeams seams, QWidget* parent = nullptr);

    WallpaperCardController& controller() const { return *controller_; }
    WallpaperPreview* preview() const { return preview_; }
    QPushButton* pickButton() const { return pick_; }
    QPushButton* removeButton() const { return remove_; }
    QLabel* errorLine() const { return error_; }
    WallpaperAssetGrid* grid() const { return grid_; }
    WallpaperAssetListModel* tiles() const { return tiles_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showState();
    void pickImage();

    FilePicker& picker_;
    WallpaperCardController* controller_;
    WallpaperPreview* preview_;
    QPushButton* pick_;
    QPushButton* remove_;
    QLabel* error_;
    QLabel* heading_;
    WallpaperAssetListModel* tiles_;
    WallpaperAssetGrid* grid_;
};

}  // namespace sk
