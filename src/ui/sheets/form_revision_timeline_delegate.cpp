/*
 * Measures and paints a timeline row. sizeHint and paint share the same fonts, inner width and
 * height helpers, so the space a row reserves matches what is drawn in it. A change to padding,
 * gaps or fonts has to reach both paths, or texts get cut off or overlap the next row.
 */
#include "ui/sheets/form_revision_timeline_delegate.h"

#include "ui/loading/skeleton_tiles.h"
#include "ui/sheets/form_revision_list_model.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sk {
namespace {

constexpr int kCardGap = 14;     // between the dot's column and the card
constexpr int kRevisionCardPadding = 14;
constexpr int kBelowCard = 18;
constexpr int kRevisionCardCorner = 16;
// In px, centred on the middle of the dot.
constexpr double kConnectorWidth = 2.5;

struct TileFonts {
    QFont heading;
    QFont summary;
    QFont meta;
};

TileFonts fontsOf(const QFont& base) {
    return {sizedFont(base, 14, QFont::Bold), sizedFont(base, 14, QFont::Normal), sizedFont(base, 12, QFont::Normal)};
}

// The three texts' heights at the card's inner width, in order.
struct TextHeights {
    int heading = 0;
    int summary = 0;
    int meta = 0;
    // The 4 and 8 are the gaps after heading and summary, and paint repeats them. Heights of 17,
    // 17 and 15 give 14 + 17 + 4 + 17 + 8 + 15 + 14 = 89, and the row becomes 107 with the space
    // below the card.
    int card() const { return kRevisionCardPadding + heading + 4 + summary + 8 + meta + kRevisionCardPadding; }
};

int wrappedHeight(const QFont& font, int width, const QString& text) {
    // The rectangle is far taller than needed, so only the width makes the text wrap.
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
}

// What the dot's column, the gap and the padding on both sides leave for text: with a 28 px dot, a
// row of 400 leaves 400 - 28 - 14 - 28 = 330. The floor of 40 keeps the width positive for a
// narrow row or one whose width is still 0.
int innerWidth(int rowWidth) { return std::max(40, rowWidth - kTimelineIndicatorSize - kCardGap - 2 * kRevisionCardPadding); }

TextHeights heightsOf(const TileFonts& fonts, int width, const QModelIndex& index) {
    return {wrappedHeight(fonts.heading, width, index.data(FormRevisionListModel::HeadingRole).toString()),
            wrappedHeight(fonts.summary, width, index.data(FormRevisionListModel::SummaryRole).toString()),
            wrappedHeight(fonts.meta, width, index.data(FormRevisionListModel::MetaRole).toString())};
}

// The width a row gets: the item's own, or the view's when asked before the layout.
int rowWidthOf(const QStyleOptionViewItem& option) {
    if (option.rect.width() > 0) return option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) return view->viewport()->width();
    return 0;
}

}  // namespace

QSize FormRevisionTimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int rowWidth = rowWidthOf(option);
    const TextHeights heights = heightsOf(fontsOf(option.font), innerWidth(rowWidth), index);
    return {rowWidth, heights.card() + kBelowCard};
}

void FormRevisionTimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const ColorScheme scheme = installedColorScheme();
    const TileFonts fonts = fontsOf(option.font);
    const QRect row = option.rect;
    const int width = innerWidth(row.width());
    const TextHeights heights = heightsOf(fonts, width, index);
    // The view uses the same painter for its other rows, so pen, font and render hint are put back
    // at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const double rail = row.left() + kTimelineIndicatorSize / 2.0;
    if (!index.data(FormRevisionListModel::LastRole).toBool()) {
        painter->setPen(QPen(scheme.outlineVariant, kConnectorWidth, Qt::SolidLine, Qt::FlatCap));
        // QRect::bottom() is one less than top plus height; the added 1 brings the line to the
        // row's edge. It also runs through the space below the card and so meets the next row's
        // dot without a break. The flat cap adds nothing beyond the two ends.
        painter->drawLine(QPointF(rail, row.top() + kTimelineIndicatorSize), QPointF(rail, row.bottom() + 1));
    }
    const bool created = index.data(FormRevisionListModel::CreatedRole).toBool();
    const QColor dot = created ? scheme.primary : colorOr(scheme.tertiary, scheme.secondary);
    paintTimelineIndicator(*painter, QPointF(row.left(), row.top()), dot,
                           created ? LineGlyph::sparkles : LineGlyph::edit, scheme.onPrimary);

    // A 1 px pen is centred on its path. The half-pixel offset puts the border on whole pixels,
    // and taking 1 off width and height keeps its far edges inside the card's space.
    const QRectF card(row.left() + kTimelineIndicatorSize + kCardGap + 0.5, row.top() + 0.5,
                      width + 2 * kRevisionCardPadding - 1, heights.card() - 1);
    QPainterPath shape;
    shape.addRoundedRect(card, kRevisionCardCorner, kRevisionCardCorner);
    painter->fillPath(shape, colorOr(scheme.surfaceContainerLow, scheme.surface));
    painter->setPen(QPen(scheme.outlineVariant, 1));
    painter->drawPath(shape);

    // The conversion drops the half pixel again, so the text starts on a whole pixel.
    const int left = int(card.left()) + kRevisionCardPadding;
    int top = int(card.top()) + kRevisionCardPadding;
    // Draws one text and moves `top` below it, so the three calls must stay in reading order with
    // their gaps between them.
    const auto text = [&](const QFont& font, const QColor& color, int height, int role) {
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(QRect(left, top, width, height), Qt::TextWordWrap, index.data(role).toString());
        top += height;
    };
    text(fonts.heading, scheme.onSurface, heights.heading, FormRevisionListModel::HeadingRole);
    top += 4;
    text(fonts.summary, scheme.onSurface, heights.summary, FormRevisionListModel::SummaryRole);
    top += 8;
    text(fonts.meta, scheme.onSurfaceVariant, heights.meta, FormRevisionListModel::MetaRole);
    painter->restore();
}

}  // namespace sk
