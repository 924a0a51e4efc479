#pragma once

#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace sk {

// One of the program's own pictures: the section and tile icons ("assets/images/icons/..."), the
// logos, the background patterns and the wallpapers, named by asset path (asset_locator.h). An
// SVG is drawn at the size it is shown, so it stays sharp; a raster picture is scaled. Each path
// is read once and kept for the run. Main thread only, but for drawing a picture on another thread
// while the main thread does not draw it.
class ProgramPicture {
public:
    // The picture at `assetPath`; a null picture when it cannot be found or read (logged once
    // per path under "Icons", "picture missing path=...").
    static ProgramPicture load(const QString& assetPath);

    bool isNull() const { return !svg_ && raster_.isNull(); }
    // Its own size: an SVG's view box, a raster picture's pixels; empty when null.
    QSizeF size() const;
    // Draws the whole picture stretched into `target` (callers keep its proportions), and nothing
    // outside it.
    void paint(QPainter& painter, const QRectF& target) const;
    // The picture drawn into an image of exactly `pixels`.
    QImage render(const QSize& pixels) const;

private:
    std::shared_ptr<QSvgRenderer> svg_;
    QImage raster_;
};

// The picture as an icon, fitted and centred in the square it is drawn in; a disabled control
// draws it at half opacity. A null icon when the picture cannot be read (logged as above).
QIcon pictureIcon(const QString& assetPath);

}  // namespace sk
