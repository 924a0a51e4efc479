#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPainter;

namespace sk {

// The patterned background behind the navigation shell: the palette's window colour with a
// repeated picture over it, lighter in a dark palette. The shell's own window colour becomes
// transparent so that its pages let the pattern show through. Without the picture only the colour
// is painted.
class MainBackgroundPattern final : public QWidget {
    Q_OBJECT
public:
    explicit MainBackgroundPattern(QWidget* shell, QWidget* parent = nullptr);

    // A palette whose window colour is dark counts as the dark theme.
    bool isDark() const;
    QString patternAssetPath() const;
    // The pattern's picture in the light or the dark theme.
    static QString patternAssetPath(bool dark);
    double patternOpacity() const;

    // Starts drawing the pattern's tile of each theme for `ratio` on Qt's pool threads. The next
    // background made takes the tile of its theme instead of drawing it: drawn on the main thread,
    // the tile's strokes are handed to the pool in parts and waited for, the first while the pool's
    // threads are still being started. Main thread only.
    static void drawTilesAhead(qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadPattern();
    void renderTile();
    void paintBackground(QPainter& painter) const;

    QPointer<QWidget> shell_;
    QPixmap pattern_;
    // One tile of the pattern blended over the window colour, while that colour is opaque.
    QPixmap opaqueTile_;
    // The whole background as drawn for the widget's size, while its colour is opaque, and the
    // size in device pixels it was last drawn at directly, without a picture.
    QPixmap background_;
    QSize drawnOnceAt_;
};

}  // namespace sk
