#pragma once

#include "features/home/widgets/home_image_picture.h"

#include <QWidget>

namespace sk {

// One stored home image as wide and high as its layout makes it: the preview-sized bytes or the
// full picture with its fit and corners, the placeholders while it loads and when it cannot be
// shown. Once shown, a click (or Enter or Space while it has the focus) opens the full picture in
// the viewer titled with the image's name; nothing opens while the full bytes cannot be read.
class HomeImagePreview final : public QWidget {
    Q_OBJECT
public:
    // Pictures are decoded no longer than this on either side.
    static constexpr int kMaxDecodedEdge = 1920;

    HomeImagePreview(HomeImagePictureSeams seams, const HomeDashboardImage& image, bool preview, HomeImageFit fit,
                     int radius, QWidget* parent = nullptr);

    // Reads again for another image or another preview flag.
    void setImage(const HomeDashboardImage& image, bool preview);
    const HomeImagePicture& picture() const { return *picture_; }
    // Opens the viewer as a tap does.
    void openViewer();

signals:
    // After each change of what the picture shows.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool tappable() const;

    HomeImageViewerOpener openViewer_;
    HomeImagePicture* picture_;
    HomeImageFit fit_;
    int radius_;
};

}  // namespace sk
