/*
 * Keeps the table of icons a star-choice symbol can name and draws them. A symbol is first tested
 * for its prefix, then stripped to its id, and the id is looked up in the table, whose entry holds
 * the function that strokes the glyph. The strokes share one 24-unit coordinate square, which
 * paintStarChoiceIcon sets up before calling them.
 */
#include "ui/class_selector/star_choice_icons.h"

#include "ui/widgets/icons/line_glyph.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

const QString kIconSymbolPrefix = QStringLiteral("icon:");

void strokeShared(QPainter& painter, LineGlyph glyph, const QColor& color) {
    // The painter already works in glyph units here, so the glyph is given the whole 24-unit
    // square and not the caller's rectangle.
    paintLineGlyph(painter, glyph, QRectF(0, 0, 24, 24), color);
}

// A child: a head, arms, legs, and a body that widens into a skirt for a girl.
void strokeChild(QPainter& painter, bool girl) {
    painter.drawEllipse(QPointF(12, 5), 2.3, 2.3);
    if (girl)
        painter.drawPolygon(QPolygonF({QPointF(10, 9.5), QPointF(14, 9.5), QPointF(16.5, 16), QPointF(7.5, 16)}));
    else
        painter.drawRoundedRect(QRectF(9, 9.5, 6, 6.5), 1.5, 1.5);
    // The legs start at y 16, where both bodies end: the skirt's hem, and the rectangle's 9.5 +
    // 6.5.
    painter.drawLine(QPointF(10.5, 16), QPointF(10.5, 20.5));
    painter.drawLine(QPointF(13.5, 16), QPointF(13.5, 20.5));
    painter.drawLine(QPointF(9, 10.5), QPointF(6.5, 14));
    painter.drawLine(QPointF(15, 10.5), QPointF(17.5, 14));
}

void strokeQuestionMark(QPainter& painter) {
    QPainterPath hook;
    hook.moveTo(8.5, 8);
    // The negative sweep runs clockwise from the left end over the top to (15.5, 8); the path
    // already stands at the arc's start, so no joining line appears.
    hook.arcTo(QRectF(8.5, 4.5, 7, 7), 180, -180);
    hook.cubicTo(15.5, 11.5, 12, 12, 12, 15);
    painter.drawPath(hook);
    painter.drawPoint(QPointF(12, 19.2));
}

void strokeMaleSign(QPainter& painter) {
    painter.drawEllipse(QPointF(10, 14), 5.5, 5.5);
    // The shaft starts about where the circle's edge lies on the diagonal: 10 + 5.5 × 0.707 is
    // roughly 13.9.
    painter.drawLine(QPointF(14, 10), QPointF(19.5, 4.5));
    painter.drawPolyline(QPolygonF({QPointF(14, 4.5), QPointF(19.5, 4.5), QPointF(19.5, 10)}));
}

void strokeFemaleSign(QPainter& painter) {
    painter.drawEllipse(QPointF(12, 9), 5.5, 5.5);
    // The stem begins at the circle's lowest point, 9 + 5.5 = 14.5.
    painter.drawLine(QPointF(12, 14.5), QPointF(12, 21.5));
    painter.drawLine(QPointF(8.5, 18), QPointF(15.5, 18));
}

}  // namespace

const QList<StarChoiceIcon>& starChoiceIcons() {
    // Built at the first call and kept until the program ends, so references to its entries stay
    // valid. The lambdas capture nothing, as they must to convert to the plain function pointer in
    // StarChoiceIcon.
    static const QList<StarChoiceIcon> icons = {
        {QStringLiteral("check"), QStringLiteral("Check"),
         [](QPainter& p, const QColor& c) { strokeShared(p, LineGlyph::check, c); }},
        {QStringLiteral("close"), QStringLiteral("Close"),
         [](QPainter& p, const QColor& c) { strokeShared(p, LineGlyph::close, c); }},
        {QStringLiteral("help"), QStringLiteral("Question"), [](QPainter& p, const QColor&) { strokeQuestionMark(p); }},
        {QStringLiteral("square"), QStringLiteral("Square"),
         [](QPainter& p, const QColor&) { p.drawRect(QRectF(5, 5, 14, 14)); }},
        {QStringLiteral("triangle"), QStringLiteral("Triangle"),
         [](QPainter& p, const QColor&) {
             p.drawPolygon(QPolygonF({QPointF(12, 4.5), QPointF(20.5, 19), QPointF(3.5, 19)}));
         }},
        {QStringLiteral("circle"), QStringLiteral("Circle"),
         [](QPainter& p, const QColor&) { p.drawEllipse(QPointF(12, 12), 8, 8); }},
        {QStringLiteral("star"), QStringLiteral("Star"),
         [](QPainter& p, const QColor& c) { strokeShared(p, LineGlyph::starOutline, c); }},
        {QStringLiteral("boy"), QStringLiteral("Boy"), [](QPainter& p, const QColor&) { strokeChild(p, false); }},
        {QStringLiteral("girl"), QStringLiteral("Girl"), [](QPainter& p, const QColor&) { strokeChild(p, true); }},
        {QStringLiteral("male"), QStringLiteral("Male"), [](QPainter& p, const QColor&) { strokeMaleSign(p); }},
        {QStringLiteral("female"), QStringLiteral("Female"), [](QPainter& p, const QColor&) { strokeFemaleSign(p); }},
    };
    return icons;
}

const StarChoiceIcon& starChoiceIconFor(const QString& id) {
    for (const StarChoiceIcon& icon : starChoiceIcons())
        if (icon.id == id) return icon;
    // The fallback is whichever entry stands first, so "check" has to stay at the head of the
    // table.
    return starChoiceIcons().front();
}

// The prefix alone also counts as an icon symbol; its id is then empty, matches no entry and draws
// the check mark.
bool isStarChoiceIconSymbol(const QString& symbol) { return symbol.startsWith(kIconSymbolPrefix); }

QString starChoiceIconId(const QString& symbol) {
    return isStarChoiceIconSymbol(symbol) ? symbol.mid(kIconSymbolPrefix.size()) : QString();
}

void paintStarChoiceIcon(QPainter& painter, const QString& id, const QRectF& rect, const QColor& color) {
    // Constructed before the stroke, and kept as a named object while it runs, because the strokes
    // rely on its pen and units.
    const LineGlyphCanvas canvas(painter, rect, color);
    starChoiceIconFor(id).stroke(painter, color);
}

}  // namespace sk
