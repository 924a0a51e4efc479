/*
 * Draws each timeline row as a node on a vertical line beside a card, reading the whole item from
 * the list model. Sizing and painting both take the last row from the model's row count, and must
 * agree on it, since only that row lacks the gap below its card. Row height is fixed, so text is
 * placed by constants and elided, never wrapped. Each row draws its own part of the line, up to
 * the edges where its neighbours' parts begin.
 */
#include "features/classes/class_detail_tabs/class_timeline_delegate.h"

#include "features/classes/class_detail_tabs/class_timeline_list_model.h"
#include "features/classes/class_texts.h"
#include "ui/colour/color_palettes.h"
#include "ui/colour/scheme_colors.h"
#include "ui/lists/modular_list_painting.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/icons/material_icon.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

constexpr int kNodeColumn = 48;
constexpr int kNode = 28;
constexpr int kNodeIcon = 18;
constexpr int kCardHeight = 64;
constexpr int kTimelineGapBelow = 12;
constexpr int kTimelineCardPadding = 14;
constexpr double kConnectorWidth = 2.5;

// `icon` only views its characters, so it must point at text that outlives the look, as the
// literals in nodeOf do.
struct NodeLook {
    QStringView icon;
    QColor color;
};

// The activity kind leaves the switch for the return below it, which also covers a value outside
// the enum.
NodeLook nodeOf(ClassTimelineItem::Kind kind, const SchemeColors& colors) {
    switch (kind) {
        case ClassTimelineItem::Kind::record: return {u"check_circle", kMaterialGreen};
        case ClassTimelineItem::Kind::classCreated: return {u"add_circle_outline", kMaterialGreen};
        case ClassTimelineItem::Kind::activity: break;
    }
    return {u"history", colors.primary};
}

// The "Complete" pill, its left edge at `left` and centred on `centreY`; gives its width.
int paintCompleteBadge(QPainter& painter, int left, int centreY, const QFont& base) {
    const QFont font = sizedFont(base, 11, QFont::Medium);
    const QString text = ClassTexts::tr("Complete");
    const QFontMetrics metrics(font);
    // The pill is 8 pixels wider than its text on each side. paint() works out the same width
    // beforehand from the same font size and the same 16, so change both together or the title and
    // pill will overlap or drift apart.
    const QRect pill(left, centreY - (metrics.height() + 4) / 2, metrics.horizontalAdvance(text) + 16, metrics.height() + 4);
    QColor patch = kMaterialGreen;
    patch.setAlpha(30);
    painter.setPen(Qt::NoPen);
    painter.setBrush(patch);
    painter.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    painter.setFont(font);
    painter.setPen(kMaterialGreen700);
    painter.drawText(pill, Qt::AlignCenter, text);
    return pill.width();
}

}  // namespace

ClassTimelineDelegate::ClassTimelineDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The gap lies inside the row, under the card: a 76-pixel row holds a 64-pixel card, while the
// last row is all card. With a row 400 wide from 0, the card starts at 48 and is 352 wide.
QRect ClassTimelineDelegate::cardRect(const QRect& row, bool last) {
    return QRect(row.left() + kNodeColumn, row.top(), row.width() - kNodeColumn, last ? row.height() : row.height() - kTimelineGapBelow);
}

QSize ClassTimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The hint depends on being last, so a row's height changes from 64 to 76 once another row
    // follows it.
    const bool last = index.row() == index.model()->rowCount() - 1;
    return {option.rect.width(), kCardHeight + (last ? 0 : kTimelineGapBelow)};
}

int ClassTimelineDelegate::titleBoxWidth(const QString& title, const QFont& font, int available) {
    // Eliding measures in fractions of a pixel: a box of the rounded whole advance can be short.
    const int whole = int(std::ceil(QFontMetricsF(font).horizontalAdvance(title))) + 1;
    // In a very narrow row `available` can be negative and is returned as it is; paint() clamps it
    // before making a rectangle.
    return std::min(whole, available);
}

void ClassTimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The cast is unchecked: the view must use a ClassTimelineListModel directly, not a proxy
    // model over one.
    const auto& model = static_cast<const ClassTimelineListModel&>(*index.model());
    const ClassTimelineItem& item = model.item(index.row());
    const bool first = index.row() == 0;
    const bool last = index.row() == model.rowCount() - 1;
    const SchemeColors colors = SchemeColors::of(option.widget);
    const QRect row = option.rect;
    const QRect card = cardRect(row, last);
    // Paired with the restore at the end, so pens, fonts and hints set here don't leak into the
    // next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The line through the nodes, then the node over it.
    const QPointF nodeCentre(row.left() + kNodeColumn / 2.0, card.top() + kTimelineCardPadding + 10);
    painter->setPen(QPen(colors.outlineVariant, kConnectorWidth, Qt::SolidLine, Qt::FlatCap));
    // The first row has no line above its node and the last none below, so a single row shows the
    // node alone.
    if (!first) painter->drawLine(QPointF(nodeCentre.x(), row.top()), QPointF(nodeCentre.x(), nodeCentre.y()));
    // QRect::bottom() is the last pixel inside the row; one more reaches the top of the next row,
    // where its line starts.
    if (!last) painter->drawLine(QPointF(nodeCentre.x(), nodeCentre.y()), QPointF(nodeCentre.x(), row.bottom() + 1));
    const NodeLook node = nodeOf(item.kind, colors);
    QColor disc = node.color;
    disc.setAlphaF(0.18f);
    const QRectF nodeRect(nodeCentre.x() - kNode / 2.0, nodeCentre.y() - kNode / 2.0, kNode, kNode);
    painter->setPen(Qt::NoPen);
    // The disc is mostly transparent, so an opaque surface-coloured circle goes down first to hide
    // the line behind the node.
    painter->setBrush(colors.surface);
    painter->drawEllipse(nodeRect);
    painter->setBrush(disc);
    painter->drawEllipse(nodeRect);
    paintCachedMaterialIcon(*painter, node.icon,
                            QRectF(nodeCentre.x() - kNodeIcon / 2.0, nodeCentre.y() - kNodeIcon / 2.0, kNodeIcon, kNodeIcon),
                            node.color);

    // Only record items carry an id, so only their cards light up under the mouse.
    const bool tappable = !item.recordId.isEmpty();
    const bool hovered = tappable && option.state.testFlag(QStyle::State_MouseOver);
    paintModularCard(*painter, card, modularCardColor(hovered, false));
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(colors.primary, 2));
        painter->setBrush(Qt::NoBrush);
        // Half of the 2-pixel pen falls on each side of the path; moving it in by 1 keeps the ring
        // within the card.
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 12, 12);
    }

    // The top inset is 12: the title takes 22 pixels, and the second line starts 25 below the
    // content's top and is 18 high, ending 55 pixels down the 64-pixel card.
    const QRect content = card.adjusted(kTimelineCardPadding, kTimelineCardPadding - 2, -kTimelineCardPadding, -kTimelineCardPadding + 2);
    const QFont titleFont = sizedFont(option.font, 14, QFont::Medium);
    const QRect titleLine(content.left(), content.top(), content.width(), 22);
    int badgeWidth = 0;
    if (item.kind == ClassTimelineItem::Kind::record) {
        const QFont badgeFont = sizedFont(option.font, 11, QFont::Medium);
        // Pill width plus the 8-pixel space before it. Taking this from the title's room first
        // means a long title is elided and the pill stays in view; 0 also stands for no pill.
        badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(ClassTexts::tr("Complete")) + 16 + 8;
    }
    const int titleWidth = titleBoxWidth(item.title, titleFont, titleLine.width() - badgeWidth);
    paintElidedLine(*painter, QRect(titleLine.left(), titleLine.top(), std::max(titleWidth, 0), titleLine.height()), item.title,
                    titleFont, colors.onSurface);
    if (badgeWidth > 0) paintCompleteBadge(*painter, titleLine.left() + titleWidth + 8, titleLine.center().y(), option.font);

    const QFont timeFont = sizedFont(option.font, 11, QFont::Medium);
    const int timeWidth = QFontMetrics(timeFont).horizontalAdvance(item.timeLabel);
    const QRect secondLine(content.left(), titleLine.bottom() + 4, content.width(), 18);
    // The time label keeps its full width and the subtitle is elided 12 pixels before it.
    paintElidedLine(*painter, secondLine.adjusted(0, 0, -timeWidth - 12, 0), item.subtitle,
                    sizedFont(option.font, 12, QFont::Normal), colors.onSurfaceVariant);
    painter->setFont(timeFont);
    painter->setPen(colors.onSurfaceVariant);
    painter->drawText(secondLine, Qt::AlignRight | Qt::AlignVCenter, item.timeLabel);
    painter->restore();
}

}  // namespace sk
