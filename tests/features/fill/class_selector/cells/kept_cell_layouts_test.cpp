/*
 * Checks that drawing and layout which reuse earlier results match a fresh computation, pixel for
 * pixel or rectangle for rectangle. Each drawing test builds a reference with plain QPainter calls
 * on an image of its own, then paints the same thing twice through the cell's function. The first
 * paint may have to create the kept result and the second can reuse it, so both are compared with
 * the reference. Other tests change the width, line limit or position between calls, to show that
 * a result kept for one request is not handed out for another.
 */
#include "features/fill/class_selector/cells/choice_layout.h"
#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "features/fill/class_selector/cells/outline_pieces.h"
#include "features/fill/class_selector/class_selector_row_frames.h"
#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace kept_cell_layouts_test {
namespace {

// Every picture starts from the same size and white ground, so two of them are equal only if the
// painting was.
QImage painted(const std::function<void(QPainter&)>& paint) {
    QImage image(260, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// A text that breaks into lines drawn as a cell drew it before its lines were kept: broken for
// the box's width, each line in a box of the font's height, the lines centred in the box.
QImage drawnLineByLine(const QString& text, const QRectF& box, const QFont& font, int maxLines) {
    return painted([&](QPainter& painter) {
        const QStringList lines = elidedLines(text, font, static_cast<int>(box.width()), maxLines);
        const int lineHeight = QFontMetrics(font).height();
        // The cast keeps the half pixel that whole-number division would lose. For a box centred
        // at 43, three lines of 15 px start at 43 - 22.5 = 20.5, not at 21.
        double top = box.center().y() - static_cast<double>(lines.size()) * lineHeight / 2;
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (const QString& line : lines) {
            painter.drawText(QRectF(box.left(), top, box.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
            top += lineHeight;
        }
    });
}

QImage paintedCellText(const QString& text, const QRectF& box, const QFont& font, int maxLines) {
    return painted([&](QPainter& painter) { paintCellText(painter, box, text, font, Qt::black, maxLines); });
}

struct WrappedText {
    const char* text;
    double width;
    int maxLines;
};

class KeptCellText : public ::testing::TestWithParam<WrappedText> {};

TEST_P(KeptCellText, DrawsAWrappingTextAsItWasDrawnLineByLineOnEveryPaint) {
    const QFont font = cellTextFont(QFont());
    // The left edge lies between two pixels, so lines that were moved to a whole pixel would show
    // up as a difference.
    const QRectF box(10.5, 8, GetParam().width, 70);
    const QImage expected = drawnLineByLine(GetParam().text, box, font, GetParam().maxLines);
    EXPECT_EQ(paintedCellText(GetParam().text, box, font, GetParam().maxLines), expected);
    // The same text, font, width and limit are asked for again, so this paint may use the lines
    // kept by the first one.
    EXPECT_EQ(paintedCellText(GetParam().text, box, font, GetParam().maxLines), expected) << "kept lines";
}

INSTANTIATE_TEST_SUITE_P(Texts, KeptCellText,
                         ::testing::Values(WrappedText{"Nur Aisyah binti Abdullah Rahman", 120, 2},
                                           WrappedText{"Muhammad Hafiz bin Ismail Zulkarnain Shah", 90, 2},
                                           WrappedText{"Siti Nurhaliza binti Tarudin", 100, 3},
                                           WrappedText{"A long answer that wraps onto several lines", 70, 3}));

TEST(KeptCellText, TellsApartTheSameTextAtAnotherLineLimitOrWidth) {
    const QFont font = cellTextFont(QFont());
    const QString name = QStringLiteral("Nur Aisyah binti Abdullah Rahman");
    const QRectF box(10, 8, 120, 70);
    // Two lines, one line, then two lines again: if the limit were not part of what tells kept
    // lines apart, the second or third picture would repeat the wrong one.
    const QImage twoLines = paintedCellText(name, box, font, 2);
    const QImage oneLine = paintedCellText(name, box, font, 1);
    EXPECT_NE(twoLines, oneLine);
    EXPECT_EQ(paintedCellText(name, box, font, 2), twoLines);
    // Where it fits on one line, two lines allowed show what one line does.
    const QRectF wide = box.adjusted(0, 0, 120, 0);
    EXPECT_EQ(paintedCellText(name, wide, font, 2), paintedCellText(name, wide, font, 1));
    // Only the width differs here, 240 against 120, so lines kept for the narrow box must not
    // serve the wide one.
    EXPECT_NE(paintedCellText(name, wide, font, 2), twoLines);
}

struct ChoiceCase {
    bool chips;
    int width;
};

class KeptChoiceLayout : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(KeptChoiceLayout, IsTheSameLayoutWhereverTheAreaStarts) {
    const QFont font = cellTextFont(QFont());
    const QStringList choices{"Art", "Music", "A choice long enough to wrap in a narrow cell", "Sport"};
    const ChoiceLayout atOrigin = layoutChoices(choices, QRect(0, 0, GetParam().width, 40), font, GetParam().chips);
    // Same width and height, other origin. Every item must be the one laid out at (0, 0) moved by
    // (37, 211), while the height stays the same.
    const ChoiceLayout moved = layoutChoices(choices, QRect(37, 211, GetParam().width, 40), font, GetParam().chips);
    // This has to stop the test on a mismatch, because the loop below reads both lists by index.
    ASSERT_EQ(moved.items.size(), choices.size());
    EXPECT_EQ(moved.height, atOrigin.height);
    for (qsizetype index = 0; index < choices.size(); ++index)
        EXPECT_EQ(moved.items.at(index), atOrigin.items.at(index).translated(37, 211)) << index;
}

INSTANTIATE_TEST_SUITE_P(Cells, KeptChoiceLayout,
                         ::testing::Values(ChoiceCase{false, 90}, ChoiceCase{false, 400}, ChoiceCase{true, 90},
                                           ChoiceCase{true, 400}));

// Both widths are laid out first and then asked for again at another origin, in the same order. A
// layout remembered without its width would give the second request the height of the first.
TEST(KeptChoiceLayout, FollowsTheWidthWhicheverWasAskedFirst) {
    const QFont font = cellTextFont(QFont());
    const QStringList choices{"Art", "Music", "Drama", "Sport"};
    const int wide = layoutChoices(choices, QRect(0, 0, 500, 40), font, true).height;
    const int narrow = layoutChoices(choices, QRect(0, 0, 80, 40), font, true).height;
    EXPECT_LT(wide, narrow);
    EXPECT_EQ(layoutChoices(choices, QRect(5, 5, 500, 40), font, true).height, wide);
    EXPECT_EQ(layoutChoices(choices, QRect(5, 5, 80, 40), font, true).height, narrow);
}

// A slider's handle (a disc) or track (a bar with round ends) where a cell puts it, or a row
// frame's colour strips (in the current form or the older one) in the frame `box`; the colours
// it is filled in and over, and the window's device pixel ratio.
enum class Kept { handle, track, strips, olderStrips };

// How `box` is read depends on the kind. A handle takes its centre and half its width as the
// radius, so a 14 by 14 box at (20, 30) is a disc of radius 7 around (27, 37). A track fills the
// box. Strips are shaped for its size and then placed at its top left corner.
struct ShapeCase {
    const char* what;
    Kept kind;
    QRectF box;
    QRgb color;
    QRgb background;
    double ratio = 1;
};

class KeptCellShape : public ::testing::TestWithParam<ShapeCase> {
protected:
    // The window's pixels (no alpha of their own) under the shape, as the table paints them.
    static QImage onWindow(const std::function<void(QPainter&)>& paint) {
        const double ratio = GetParam().ratio;
        // The image grows with the ratio, 450 by 180 pixels at 1.5, and the ratio is set before
        // the painter starts, so the cases keep using the same 300 by 120 logical units on every
        // screen.
        QImage image(qRound(300 * ratio), qRound(120 * ratio), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(GetParam().background);
        QPainter painter(&image);
        paint(painter);
        return image;
    }
    // Called for every kind, but only the two kinds of strips use the bands. The second argument
    // chooses the older form.
    static ClassSelectorRowFrames::Shapes frameShapes() {
        return ClassSelectorRowFrames::shapesFor(GetParam().box.size(), GetParam().kind == Kept::olderStrips);
    }
    // Painted as a cell or the row frames paint it, through the same frame's kept pictures.
    static QImage kept(ClassSelectorRowFrames::Shapes& frame) {
        return onWindow([&frame](QPainter& painter) {
            const ShapeCase& shape = GetParam();
            painter.setRenderHint(QPainter::Antialiasing);
            if (shape.kind == Kept::handle)
                paintCellDisc(painter, shape.box.center(), static_cast<int>(shape.box.width() / 2), QColor(shape.color));
            else if (shape.kind == Kept::track)
                paintCellBar(painter, shape.box, 2, QColor(shape.color));
            else
                for (ClassSelectorRowFrames::InkBand& band : frame.bands)
                    if (!band.strips.isEmpty())
                        ClassSelectorRowFrames::paintStrips(painter, band, shape.box.topLeft(), QColor(shape.color));
        });
    }
};

TEST_P(KeptCellShape, ShowsWhatTheAntialiasedFillShows) {
    const ShapeCase& shape = GetParam();
    // Made once and shared by the reference and both kept paints, so all three draw the same strip
    // paths.
    ClassSelectorRowFrames::Shapes frame = frameShapes();
    const QImage filled = onWindow([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen would add a stroke around the shape and make the reference wider than a plain
        // fill.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(shape.color));
        if (shape.kind == Kept::handle)
            painter.drawEllipse(shape.box.center(), shape.box.width() / 2, shape.box.width() / 2);
        else if (shape.kind == Kept::track)
            painter.drawRoundedRect(shape.box, 2, 2);
        else
            for (const ClassSelectorRowFrames::InkBand& band : frame.bands)
                painter.fillPath(band.strips.translated(shape.box.topLeft()), QColor(shape.color));
    });
    // Guards the comparisons below: if nothing were drawn on either side, two empty pages would
    // count as equal.
    ASSERT_NE(filled, onWindow([](QPainter&) {})) << "the shape shows";
    EXPECT_EQ(kept(frame), filled);
    EXPECT_EQ(kept(frame), filled) << "from the kept picture";
}

// Boxes at fractions such as 60.5 and 20.25 make the edges blend over neighbouring pixels, where a
// picture placed on whole pixels would differ. The ratios 2 and 1.5 do the same for scaled
// windows, and the 5 px track leaves only 1 px between its rounded ends.
INSTANTIATE_TEST_SUITE_P(
    Shapes, KeptCellShape,
    ::testing::Values(
        ShapeCase{"handle", Kept::handle, QRectF(20, 30, 14, 14), 0xff6750a4, 0xfffef7ff},
        ShapeCase{"handle on a dark page", Kept::handle, QRectF(133, 57, 14, 14), 0xffd0bcff, 0xff141218},
        ShapeCase{"handle between pixels", Kept::handle, QRectF(60.5, 20.25, 14, 14), 0xff6750a4, 0xffffffff},
        ShapeCase{"track", Kept::track, QRectF(8, 24, 147, 4), 0xffcac4d0, 0xfffef7ff},
        ShapeCase{"short track", Kept::track, QRectF(101, 90, 5, 4), 0xff49454f, 0xffffffff},
        ShapeCase{"track between pixels", Kept::track, QRectF(8.5, 24, 147, 4), 0xffcac4d0, 0xfffef7ff},
        ShapeCase{"strips", Kept::strips, QRectF(0, 4, 280, 52), 0xffe53935, 0xfffef7ff},
        ShapeCase{"strips on a dark page", Kept::strips, QRectF(7, 31, 290, 60), 0xff80cbc4, 0xff141218},
        ShapeCase{"strips between pixels", Kept::strips, QRectF(0.5, 10.25, 280, 52), 0xff3949ab, 0xfffef7ff},
        ShapeCase{"strips of a frame between pixels", Kept::strips, QRectF(3, 10, 280.5, 51.5), 0xff3949ab, 0xffffffff},
        ShapeCase{"strips at twice the pixels", Kept::strips, QRectF(0, 4, 280, 52), 0xffe53935, 0xfffef7ff, 2},
        ShapeCase{"strips at one and a half", Kept::strips, QRectF(2, 20, 280, 52), 0xff8e24aa, 0xff141218, 1.5},
        ShapeCase{"older strips", Kept::olderStrips, QRectF(8, 2, 284, 40), 0xfffb8c00, 0xfffef7ff},
        ShapeCase{"older strips on a dark page", Kept::olderStrips, QRectF(8, 62, 284, 40), 0xff64b5f6, 0xff141218},
        ShapeCase{"older strips between pixels", Kept::olderStrips, QRectF(8.5, 2.5, 284, 40), 0xfffb8c00, 0xfffef7ff},
        ShapeCase{"older strips at twice the pixels", Kept::olderStrips, QRectF(8, 2, 284, 40), 0xff64b5f6, 0xff141218,
                  2}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the spaces of
        // the description are replaced.
        QString name = QString::fromLatin1(info.param.what);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

// A cell's outline where a cell puts it: its box, focused (2 px wide) or not (1 px), its colour,
// the page under it, the part of the window a repaint covers (none: all of it), and whether its
// kept picture comes apart into pieces (a box long enough for a clear middle).
struct OutlineCase {
    const char* what;
    QRectF box;
    bool focused;
    QRgb color;
    QRgb background;
    QRect clip;
    bool inPieces;
};

class KeptCellOutline : public ::testing::TestWithParam<OutlineCase> {
protected:
    static QImage onWindow(const std::function<void(QPainter&)>& paint) {
        QImage image(400, 120, QImage::Format_RGB32);
        image.fill(GetParam().background);
        QPainter painter(&image);
        // As a cell that has drawn its shapes before its outline leaves it.
        painter.setRenderHint(QPainter::Antialiasing);
        // A default QRect is null and means no clip, so the whole window is painted.
        if (!GetParam().clip.isNull()) painter.setClipRect(GetParam().clip);
        paint(painter);
        return image;
    }
    // The outline's whole picture, as a cell blended it before it came apart.
    static QPixmap wholePicture() {
        const OutlineCase& outline = GetParam();
        const int width = outline.focused ? 2 : 1;
        QPixmap picture(outline.box.size().toSize());
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        onPicture.setRenderHint(QPainter::Antialiasing);
        onPicture.setPen(QPen(QColor(outline.color), width));
        onPicture.setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so the path moves in by half the pen width to keep the
        // whole line inside the picture. For a 160 by 36 box, a 2 px pen traces 158 by 34 and a 1
        // px pen 159 by 35.
        const double inset = width / 2.0;
        onPicture.drawRoundedRect(QRectF(QPointF(0, 0), outline.box.size()).adjusted(inset, inset, -inset, -inset), 8, 8);
        return picture;
    }
};

TEST_P(KeptCellOutline, ShowsWhatItsWholePictureShows) {
    const OutlineCase& outline = GetParam();
    ClassSelectorCellLook look;
    look.focused = outline.focused;
    // Both colours get the case's colour, so the outline comes out in it whichever of the two the
    // focus state selects.
    look.colors.primary = QColor(outline.color);
    look.colors.outlineVariant = QColor(outline.color);
    const QPixmap whole = wholePicture();
    // Matching pixels alone would not show whether the picture was split, so that is checked
    // separately against the case.
    EXPECT_EQ(OutlinePieces::of(whole.toImage()).has_value(), outline.inPieces);
    const QImage blended = onWindow([&](QPainter& painter) { painter.drawPixmap(outline.box.topLeft(), whole); });
    ASSERT_NE(blended, onWindow([](QPainter&) {})) << "the outline shows";
    // Each call paints onto a fresh window, so the second result cannot contain pixels left by the
    // first.
    const auto kept = [&] { return onWindow([&](QPainter& painter) { paintCellOutline(painter, outline.box, look); }); };
    EXPECT_EQ(kept(), blended);
    EXPECT_EQ(kept(), blended) << "from the kept picture";
}

// The 34 by 34 ring is too short to be split and has to look right as a whole picture. The clip of
// 90 by 40 cuts through the top left corner of a box at (20, 30), while the one from x 60 to 100
// touches no corner. The box at (300, 100) runs past the 400 by 120 window on the right and at the
// bottom.
INSTANTIATE_TEST_SUITE_P(
    Outlines, KeptCellOutline,
    ::testing::Values(
        OutlineCase{"answer box", QRectF(20, 30, 160, 36), false, 0xffcac4d0, 0xfffef7ff, {}, true},
        OutlineCase{"focused answer box", QRectF(33, 41, 220, 36), true, 0xff6750a4, 0xfffef7ff, {}, true},
        OutlineCase{"focused on a dark page", QRectF(101, 7, 132, 36), true, 0xffd0bcff, 0xff141218, {}, true},
        OutlineCase{"answer box on a dark page", QRectF(5, 70, 220, 36), false, 0xff49454f, 0xff141218, {}, true},
        OutlineCase{"check box ring", QRectF(60, 40, 34, 34), true, 0xff6750a4, 0xfffef7ff, {}, false},
        OutlineCase{"box between pixels", QRectF(20.5, 30.25, 160, 36), false, 0xffcac4d0, 0xfffef7ff, {}, true},
        OutlineCase{"repaint through its corner and edge", QRectF(20, 30, 160, 36), true, 0xff6750a4, 0xfffef7ff,
                    QRect(0, 0, 90, 40), true},
        OutlineCase{"repaint of its middle", QRectF(20, 30, 160, 36), false, 0xffcac4d0, 0xfffef7ff,
                    QRect(60, 20, 40, 100), true},
        OutlineCase{"box past the window's edge", QRectF(300, 100, 160, 36), true, 0xff6750a4, 0xfffef7ff, {}, true}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(u' ', u'_');
        // One description contains an apostrophe, which is not allowed in a test name either.
        name.replace(u'\'', u'_');
        return name.toStdString();
    });

// A picture with more than a rim of ink keeps its whole face.
TEST(OutlinePieces, AreNotMadeOfAFilledOrTranslucentBox) {
    // Draws the same rounded box each time and varies only fill and edge, so the different results
    // below come from the ink and not from the size.
    const auto pictureOf = [](const QBrush& fill, const QColor& edge) {
        QImage picture(160, 36, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        onPicture.setRenderHint(QPainter::Antialiasing);
        onPicture.setPen(QPen(edge, 1));
        onPicture.setBrush(fill);
        onPicture.drawRoundedRect(QRectF(0.5, 0.5, 159, 35), 8, 8);
        return picture;
    };
    EXPECT_TRUE(OutlinePieces::of(pictureOf(Qt::NoBrush, QColor(0xffcac4d0))));
    EXPECT_FALSE(OutlinePieces::of(pictureOf(QColor(0xfffef7ff), QColor(0xffcac4d0)))) << "filled";
    // fromRgba is needed to keep the alpha of 0x80. The QColor constructor used above ignores the
    // alpha of a QRgb and would make this edge opaque, the same as in the first check.
    EXPECT_FALSE(OutlinePieces::of(pictureOf(Qt::NoBrush, QColor::fromRgba(0x80cac4d0)))) << "a translucent edge";
}

}  // namespace
}  // namespace kept_cell_layouts_test
}  // namespace sk
