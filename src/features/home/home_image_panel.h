#pragma once

#include "features/home/widgets/home_image_picture.h"
#include "state/home/home_screen_state.h"
#include "ui/widgets/icons/program_picture.h"

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace sk {

class HomeImagePreview;
class HomePanelEmptyState;
class PictureDecode;

struct HomeImagePanelSeams {
    HomeImagePictureSeams pictures;
    // The teacher's own wallpaper's bytes by its blob's hash; none when they cannot be read.
    std::function<AsyncValue<std::optional<QByteArray>>(const QString& sha256)> wallpaperBytes;
};

// Measures how wide a picture is to how high from its header (QImageReader::size(), in a
// background worker); only the latest request reports, and only a size above 0 both ways.
class HomePictureRatio final : public QObject {
    Q_OBJECT
public:
    explicit HomePictureRatio(QObject* parent = nullptr);

    void measure(const QByteArray& bytes);
    // A picture whose size is known already; reported after the current frame.
    void measureSize(const QSizeF& size);

signals:
    void measured(double ratio);

private:
    QFutureWatcher<QSize> watcher_;
    int generation_ = 0;
    int watchedGeneration_ = 0;
};

// The secondary panel's wallpaper cut to cover the whole box: a built-in one drawn from the
// program's pictures, or the teacher's own decoded in the background (the previous picture stays
// until the new one is ready). A picture that cannot be read leaves the box blank. A click, Enter
// or Space asks for the viewer.
class HomeWallpaperView final : public QWidget {
    Q_OBJECT
public:
    explicit HomeWallpaperView(QWidget* parent = nullptr);

    void showAsset(const QString& assetPath);
    void showBytes(const QByteArray& bytes);
    void clear();
    bool hasPicture() const;
    // Its own size; empty without a picture.
    QSizeF pictureSize() const;
    // The picture as image bytes (a built-in one drawn at its own size), for the viewer.
    QByteArray pictureBytes() const;

signals:
    void opened();
    void decoded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PictureDecode* decode_;
    ProgramPicture asset_;
    QImage picture_;
    QByteArray bytes_;
};

// The home page's image panel: the active timetable image shrunk to fit and never enlarged, else
// the wallpaper covering the panel, else "No active timetable image". Its picture is measured and
// the ratio reported, so the featured area can follow it; a click opens the viewer ("Wallpaper"
// for the wallpaper).
class HomeImagePanel final : public QWidget {
    Q_OBJECT
public:
    enum class Shows { empty, image, wallpaper };

    explicit HomeImagePanel(HomeImagePanelSeams seams, QWidget* parent = nullptr);

    void showContent(const HomeImagePanelContent& content);
    Shows shows() const;
    HomeImagePreview* preview() const { return preview_; }
    HomeWallpaperView* wallpaper() const { return wallpaper_; }
    HomePanelEmptyState* emptyState() const { return empty_; }

signals:
    void ratioMeasured(double ratio);

private:
    void openWallpaper();

    HomeImagePanelSeams seams_;
    QStackedWidget* pages_;
    HomeImagePreview* preview_;
    HomeWallpaperView* wallpaper_;
    HomePanelEmptyState* empty_;
    HomePictureRatio* ratio_;
    HomeImagePanelContent shown_;
    std::optional<QByteArray> measuredBytes_;
    bool built_ = false;
};

}  // namespace sk
