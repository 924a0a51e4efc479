#pragma once

#include "state/panels/wallpaper_backdrop.h"
#include "ui/widgets/icons/program_picture.h"

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

namespace sk {

// The wallpaper behind a secondary panel: a built-in picture or the teacher's own, covering the
// lower 56 % of the panel (cut to fill it, anchored at the bottom centre), faded in from its top
// and laid at 96 % opacity. In the dark theme the panel's surface colour veils it, so that the
// light text of the panel stays readable over any picture. Drawn once per size and kept.
class PanelWallpaper {
public:
    // The share of the panel the picture covers, and the share of that faded in from the top.
    static constexpr double kHeightShare = 0.56;
    static constexpr double kFadeShare = 0.22;
    static constexpr double kOpacity = 0.96;
    // How much of the surface colour lies over the picture in the dark theme.
    static constexpr double kDarkVeil = 0.8;

    // Takes the backdrop to draw: a built-in picture by its catalog path (any other path, or a
    // picture that cannot be read, draws nothing and is logged once), or picture bytes, read under
    // the picture reader's limits (bytes that do not decode draw nothing).
    void set(const WallpaperBackdrop& backdrop);
    // Takes a picture decoded already (off the main thread, by the caller) as the backdrop.
    void setPicture(QImage picture);
    bool isShown() const { return !picture_.isNull() || !bytes_.isNull(); }

    // The box the picture covers in a panel of `panel`.
    static QRect boxIn(const QRect& panel);
    // Paints the backdrop into the panel's rectangle, for the surface colour of the theme.
    void paint(QPainter& painter, const QRect& panel, const QColor& surface, bool dark, qreal devicePixelRatio) const;
    // Paints the backdrop covering `box` itself, faded in from its top, at full opacity (the
    // wallpaper previews draw it as the panel does, in a box of their own).
    void paintCovering(QPainter& painter, const QRect& box, const QColor& surface, bool dark,
                       qreal devicePixelRatio) const;

private:
    QImage layerFor(const QSize& box, const QColor& surface, bool dark, qreal devicePixelRatio) const;

    ProgramPicture picture_;
    QImage bytes_;
    mutable QImage layer_;
    mutable QString layerKey_;
};

// Where a picture of `picture` size lands when it covers `box` (at the origin), cut to fill it and
// anchored at the bottom centre.
QRectF wallpaperCoverRect(const QSizeF& picture, const QSizeF& box);

}  // namespace sk
