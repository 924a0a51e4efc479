#pragma once

#include "ui/panels/panel_wallpaper.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <optional>

namespace sk {

class PictureDecode;

// The wallpaper card's preview, 220 high: the chosen wallpaper over the lower 58 %, faded in at
// its top as the secondary panel fades it, on a rounded box; a spinner while the stored picture
// loads, else the empty text when there is nothing to show. Picked bytes are decoded in a
// background worker under the picture reader's limits; until then, and for bytes that hold no
// picture, the empty text shows.
class WallpaperPreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 220;
    static constexpr double kPictureShare = 0.58;

    explicit WallpaperPreview(QWidget* parent = nullptr);

    // The asset wins over the bytes.
    void showWallpaper(const std::optional<QString>& assetPath, const std::optional<QByteArray>& customBytes, bool loading);
    bool showsPicture() const { return wallpaper_.isShown(); }
    bool isDecoding() const;
    // The box the picture covers.
    QRect pictureBox() const;
    QString emptyText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureDecode* decode_;
    PanelWallpaper wallpaper_;
    std::optional<QString> assetPath_;
    std::optional<QByteArray> bytes_;
    bool loading_ = false;
};

}  // namespace sk
