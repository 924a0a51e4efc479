#pragma once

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

private:
    // A table whose background is one opaque colour (as a scrolling page makes the widget it
    // holds) paints it under its cells itself, so that Qt does not paint the table beneath the
    // cells first at every edit.
    bool paintsOwnBackground() const;
    void paintOwnBackground(QPainter& painter, const QRegion& region);
    void paintFrames(QPainter& painter, const QRegion& region) const;
    void prepareOutline();

    const ClassSelectorStudentTableView& table_;
    // Where a row's frame at the origin has ink: its two ends (the rounded corners and the start
    // strip) and, between them, a thin band along its top and its foot; the student's colour strips
    // inside each of them.
    struct InkBand {
        QRectF area;
        QPainterPath strips;
    };
    std::array<InkBand, 4> bands_;
    QPainterPath shape_;
    QPixmap outline_;
    QColor outlineColor_;
};

}  // namespace sk
