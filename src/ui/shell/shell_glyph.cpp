/*
 * Draws the shell's icons as stroked paths looked up by name. A name is sought among the shared
 * line glyphs first, then in this code's own table, and a small circle stands for one found in
 * neither. The icon and pixmap functions build on that painting: one renders a glyph at double
 * resolution, the other hands the result on as the fallback for a picture. Both tables are built
 * at their first use and kept, and the painter's state is restored after each path from the own
 * table.
 */
#include "ui/shell/shell_glyph.h"

#include "ui/widgets/icons/icons8_icon.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace sk {

namespace {

using GlyphPath = std::function<void(QPainterPath&)>;

// Both directions share one shape mirrored about x = 12: the left one runs (15, 6), (9, 12), (15,
// 18), the right one (9, 6), (15, 12), (9, 18).
void chevron(QPainterPath& p, bool left) {
    const double tip = left ? 9 : 15, back = left ? 15 : 9;
    p.moveTo(back, 6);
    p.lineTo(tip, 12);
    p.lineTo(back, 18);
}

// Qt measures arc angles counterclockwise from three o'clock, so the negative sweeps run
// clockwise: up the left side, over the top, down the right. The first arc goes from (6, 18) round
// to (6, 10), the last from (18, 10) to (18, 18). arcTo joins each arc to the one before with a
// straight line, and closing the path draws the flat base.
void cloud(QPainterPath& p) {
    p.moveTo(7, 18);
    p.arcTo(2, 10, 8, 8, 270, -180);
    p.arcTo(6, 5, 11, 11, 160, -150);
    p.arcTo(14, 10, 8, 8, 90, -180);
    p.closeSubpath();
}

// Each entry appends its strokes to the path it is given, in units of a square of 24 with y
// running down. The shapes are outlined and not filled, so a moveTo simply starts a separate
// stroke.
const QHash<QString, GlyphPath>& glyphPaths() {
    static const QHash<QString, GlyphPath> paths = {
        {QStringLiteral("home"), [](QPainterPath& p) {
             p.moveTo(3, 11); p.lineTo(12, 3.5); p.lineTo(21, 11);
             p.moveTo(5.5, 9.5); p.lineTo(5.5, 20); p.lineTo(18.5, 20); p.lineTo(18.5, 9.5);
             p.addRect(10, 14, 4, 6);
         }},
        {QStringLiteral("forms"), [](QPainterPath& p) {
             p.moveTo(6, 3); p.lineTo(14, 3); p.lineTo(19, 8); p.lineTo(19, 21); p.lineTo(6, 21); p.closeSubpath();
             p.moveTo(14, 3); p.lineTo(14, 8); p.lineTo(19, 8);
             p.moveTo(9, 13); p.lineTo(16, 13); p.moveTo(9, 17); p.lineTo(16, 17);
         }},
        {QStringLiteral("shop"), [](QPainterPath& p) {
             p.moveTo(4, 4); p.lineTo(20, 4); p.lineTo(21, 9); p.lineTo(3, 9); p.closeSubpath();
             p.moveTo(5, 9); p.lineTo(5, 20); p.lineTo(19, 20); p.lineTo(19, 9);
             p.addRect(9, 14, 6, 6);
         }},
        {QStringLiteral("classes"), [](QPainterPath& p) {
             // The outer two figures mirror each other about x = 12 (5.5 and 18.5, 2 and 22, 7.5
             // and 16.5); move one side and the other has to follow.
             p.addEllipse(QPointF(12, 8), 3, 3);
             p.addEllipse(QPointF(5.5, 10), 2.2, 2.2);
             p.addEllipse(QPointF(18.5, 10), 2.2, 2.2);
             p.moveTo(7, 19); p.cubicTo(7, 13, 17, 13, 17, 19);
             p.moveTo(2, 18); p.cubicTo(2, 14, 6, 14, 7.5, 15);
             p.moveTo(22, 18); p.cubicTo(22, 14, 18, 14, 16.5, 15);
         }},
        {QStringLiteral("groups"), [](QPainterPath& p) {
             p.addRoundedRect(3, 3, 8, 6, 1.5, 1.5);
             p.addRoundedRect(13, 15, 8, 6, 1.5, 1.5);
             p.moveTo(7, 9); p.lineTo(7, 18); p.lineTo(13, 18);
             p.moveTo(11, 6); p.lineTo(17, 6); p.lineTo(17, 15);
         }},
        {QStringLiteral("records"), [](QPainterPath& p) {
             p.moveTo(3, 6); p.lineTo(9, 6); p.lineTo(11, 8); p.lineTo(21, 8); p.lineTo(21, 19);
             p.lineTo(3, 19); p.closeSubpath();
         }},
        {QStringLiteral("settings"), [](QPainterPath& p) {
             p.addEllipse(QPointF(12, 12), 3, 3);
             // Eight teeth, 45 degrees apart. The transform turns a point about the origin and
             // then moves it to the centre, so tooth 0 runs from (12, 6.5) to (12, 3.5) and tooth
             // 2 from (17.5, 12) to (20.5, 12). They start at radius 5.5, on the ring added after
             // the loop.
             for (int i = 0; i < 8; ++i) {
                 QTransform turn;
                 turn.translate(12, 12);
                 turn.rotate(45.0 * i);
                 p.moveTo(turn.map(QPointF(0, -5.5)));
                 p.lineTo(turn.map(QPointF(0, -8.5)));
             }
             p.addEllipse(QPointF(12, 12), 5.5, 5.5);
         }},
        {QStringLiteral("account"), [](QPainterPath& p) {
             p.addEllipse(QPointF(12, 8), 4, 4);
             // The control points at y = 13 pull the shoulders up only to y = 15 at the middle,
             // which leaves a gap of 3 below the head, whose lowest point is at 12.
             p.moveTo(4, 21); p.cubicTo(4, 13, 20, 13, 20, 21);
         }},
        {QStringLiteral("menu"), [](QPainterPath& p) {
             for (double y : {6.0, 12.0, 18.0}) { p.moveTo(4, y); p.lineTo(20, y); }
         }},
        {QStringLiteral("back-arrow"), [](QPainterPath& p) {
             p.moveTo(20, 12); p.lineTo(4, 12); p.moveTo(10, 6); p.lineTo(4, 12); p.lineTo(10, 18);
         }},
        {QStringLiteral("chevron-left"), [](QPainterPath& p) { chevron(p, true); }},
        {QStringLiteral("chevron-right"), [](QPainterPath& p) { chevron(p, false); }},
        {QStringLiteral("premium-badge"), [](QPainterPath& p) {
             p.addEllipse(QPointF(12, 9), 6, 6);
             p.moveTo(8, 14); p.lineTo(6, 21); p.lineTo(12, 18); p.lineTo(18, 21); p.lineTo(16, 14);
         }},
        {QStringLiteral("table"), [](QPainterPath& p) {
             p.addRoundedRect(3, 4, 18, 16, 2, 2);
             p.moveTo(3, 9); p.lineTo(21, 9); p.moveTo(3, 14.5); p.lineTo(21, 14.5);
             p.moveTo(10, 9); p.lineTo(10, 20);
         }},
        {QStringLiteral("wifi-off"), [](QPainterPath& p) {
             p.moveTo(2, 9); p.cubicTo(7, 4, 17, 4, 22, 9);
             p.moveTo(5.5, 12.5); p.cubicTo(9, 9.5, 15, 9.5, 18.5, 12.5);
             p.moveTo(9, 16); p.cubicTo(10.5, 14.5, 13.5, 14.5, 15, 16);
             p.addEllipse(QPointF(12, 19.5), 1, 1);
             p.moveTo(4, 3); p.lineTo(20, 21);
         }},
        {QStringLiteral("pause"), [](QPainterPath& p) {
             p.addEllipse(QPointF(12, 12), 9, 9);
             p.moveTo(10, 8.5); p.lineTo(10, 15.5); p.moveTo(14, 8.5); p.lineTo(14, 15.5);
         }},
        {QStringLiteral("cloud-sync"), [](QPainterPath& p) {
             cloud(p);
             p.moveTo(9.5, 13); p.lineTo(14.5, 13); p.lineTo(13, 11.5);
         }},
        {QStringLiteral("sync-problem"), [](QPainterPath& p) {
             // The arc starts at (19, 12), where the moveTo already stands, so no joining line
             // appears. Its 300 degrees counterclockwise leave an opening of 60 at the lower
             // right.
             p.moveTo(19, 12); p.arcTo(5, 5, 14, 14, 0, 300);
             p.moveTo(12, 8.5); p.lineTo(12, 13); p.addEllipse(QPointF(12, 15.8), 0.6, 0.6);
         }},
        {QStringLiteral("cloud-upload"), [](QPainterPath& p) {
             cloud(p);
             p.moveTo(12, 16); p.lineTo(12, 10.5); p.moveTo(10, 12.5); p.lineTo(12, 10.5); p.lineTo(14, 12.5);
         }},
    };
    return paths;
}

// Names that screens give their app bar buttons, drawn with the shared line glyphs.
const QHash<QString, LineGlyph>& sharedGlyphs() {
    static const QHash<QString, LineGlyph> glyphs = {
        {QStringLiteral("plus"), LineGlyph::plus},         {QStringLiteral("add"), LineGlyph::plus},
        {QStringLiteral("minus"), LineGlyph::minus},       {QStringLiteral("close"), LineGlyph::close},
        {QStringLiteral("check"), LineGlyph::check},       {QStringLiteral("edit"), LineGlyph::edit},
        {QStringLiteral("delete"), LineGlyph::deleteBin},  {QStringLiteral("archive"), LineGlyph::archive},
        {QStringLiteral("history"), LineGlyph::history},   {QStringLiteral("filter"), LineGlyph::filterList},
        {QStringLiteral("calendar"), LineGlyph::calendar}, {QStringLiteral("upload"), LineGlyph::upload},
    };
    return glyphs;
}

}  // namespace

void paintShellGlyph(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color) {
    // The shared glyphs are asked first, so a name entered in both tables would be drawn from the
    // shared one.
    if (const auto shared = sharedGlyphs().find(name); shared != sharedGlyphs().end()) {
        paintLineGlyph(painter, *shared, rect, color);
        return;
    }
    QPainterPath path;
    const auto& paths = glyphPaths();
    // "storefront" is another name for the shop glyph and has no entry of its own.
    const auto found = paths.find(name == QLatin1String("storefront") ? QStringLiteral("shop") : name);
    if (found != paths.end()) {
        (*found)(path);
    } else {
        path.addEllipse(QPointF(12, 12), 4, 4);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The move comes before the scaling so that the rect's corner is not scaled itself. In a rect
    // at (10, 10) of 48 by 48 the scale is 2 and the glyph's centre (12, 12) lands on (34, 34).
    // The pen is scaled too: 1.8 becomes 3.6.
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 24.0, rect.height() / 24.0);
    painter.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

QIcon shellGlyphIcon(const QString& name, int size, const QColor& color) {
    QPixmap pixmap(size * 2, size * 2);
    // A new pixmap's content is undefined, so it is cleared before the strokes go on.
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is changed and copied into the icon.
        QPainter painter(&pixmap);
        paintShellGlyph(painter, name, QRectF(0, 0, size * 2, size * 2), color);
    }
    // The ratio is set after painting, because the glyph was laid out in real pixels: a size of 24
    // paints 48 by 48, which then counts as 24 across. Set earlier, it would double the drawing
    // and push most of it outside.
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

// The glyph is rendered in either case, as it is passed along as the fallback before the picture
// is tried.
QPixmap shellIconPixmap(const QString& glyph, const std::optional<QString>& asset, int size, const QColor& color) {
    return buildIcons8Icon(asset, shellGlyphIcon(glyph, size, color), size);
}

}  // namespace sk
