#pragma once

#include "features/fill/class_selector/cells/kept_fills.h"

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>

#include <array>

class QPaintEvent;
class QPainter;
class QRect;
class QRegion;

namespace sk {

class ClassSelectorStudentTableView;

// What a student table paints under its cells: its background, where it can paint that itself,
// and each row's frame (a rounded box outlined in the scheme's colour, or the older form's strip)
// with the student's colour strips at its start (3 px) and foot (1 px). Every row has the same frame, so its
// shapes are built once per layout and its outline stroked once into a picture. The frame's ink lies
// along its edges only, so a paint draws it there only: a cell in the middle of a row blends two
// thin lines of it, not the cell's whole face.
class ClassSelectorRowFrames final {
public:
    // The width of the student's colour strip at a row's start; the table's first cell keeps clear of it.
    static constexpr int borderWidth = 3;

    explicit ClassSelectorRowFrames(const ClassSelectorStudentTableView& table);

    // Builds the frame again after the table laid its rows out anew.
    void reshape();
    // Paints under the cells the event repaints, before the table paints them, with the
    // table's painter on its viewport.
    void paint(QPainter& painter, const QPaintEvent& event);

    // Where a row's frame at the origin has ink: its two ends (the rounded corners and the start
    // strip) and, between them, a thin band along its top and its foot; the student's colour strips
    // inside each of them, and their pictures kept per colour.
    struct InkBand {
        QRectF area;
        QPainterPath strips;
        KeptFills keptStrips;
    };
    struct Shapes {
        QPainterPath outline;
        std::array<InkBand, 4> bands;
    };
    // The shapes of a row's frame of `size`, in the current form or the older one.
    static Shapes shapesFor(const QSizeF& size, bool legacyForm);
    // The band's strips of the frame whose top left is `at`, antialiased, in the student's colour.
    static void paintStrips(QPainter& painter, InkBand& band, const QPointF& at, const QColor& color);

private:
    // A table whose background is one opaque colour (as a scrolling page makes the widget it
    // holds) paints it under its cells itself, and so does a table lying on a content card's plain
    // middle with the card's ground, so that Qt does not paint what lies beneath the cells first
    // at every edit.
    bool paintsOwnBackground() const;
    void paintOwnBackground(QPainter& painter, const QRegion& region);
    void paintFrames(QPainter& painter, const QRegion& region);
    void prepareOutline();

    const ClassSelectorStudentTableView& table_;
    Shapes shapes_;
    QPixmap outline_;
    QColor outlineColor_;
};

}  // namespace sk
