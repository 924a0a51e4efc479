/*
 * Draws the tiles of a panel list and tells the view how high each row is. paint() reads the whole
 * tile from the list model, takes its colours from the installed theme, and works from the back to
 * the front: frame, focus ring, leading picture with its pin, texts, badge, chip. Separators and
 * placeholder rows leave early. sizeHint() adds up the height from the same fonts, text width and
 * gaps, so a margin or gap changed in one has to be changed in the other. Frames go through
 * paintCachedPicture and leading pictures through `pixmaps_`, both under keys built from what the
 * picture shows.
 */
#include "ui/panels/secondary_panel_item_delegate.h"

#include "ui/panels/panel_tile_colors.h"
#include "ui/panels/secondary_panel_item_list_model.h"
#include "ui/tags/compact_code_avatar.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/icons8_icon.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/painting/cached_picture.h"
#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr int kTileMarginX = 8;
constexpr int kTileMarginY = 3;
constexpr qreal kTileRadius = 14;
constexpr int kTilePaddingX = 12;
constexpr int kLeadingBox = 30;
constexpr int kLeadingGap = 12;
constexpr int kAvatarSize = 30;
constexpr int kAssetSize = 23;
constexpr int kPanelIconSize = 20;

// The selected title is heavier and so can be wider; text has to be measured with the same weight
// it is drawn in.
QFont panelTitleFont(const QFont& base, bool selected) {
    return sizedFont(base, 14, selected ? QFont::DemiBold : QFont::Normal);
}
QFont panelSubtitleFont(const QFont& base) { return sizedFont(base, 12, QFont::Normal); }
QFont panelChipFont(const QFont& base) { return sizedFont(base, 11, QFont::DemiBold); }

// The room for title and subtitle, shared by paint() and sizeHint() so that both wrap alike. In a
// 320 wide row the tile is 304, less 24 of padding and 42 for the leading box and its gap: 238. An
// inactive tile gives up 56 more for its badge, leaving 182. The 28 beside the chip's text is the
// chip's own 16 of padding and a gap of 12. Before the view has given a width, 320 is assumed.
int textWidthFor(const QStyleOptionViewItem& option, const SecondaryPanelItem& item) {
    const int tileWidth = (option.rect.width() > 0 ? option.rect.width() : 320) - 2 * kTileMarginX;
    int width = tileWidth - 2 * kTilePaddingX - kLeadingBox - kLeadingGap;
    if (!item.trailingChip.isEmpty()) width -= QFontMetrics(panelChipFont(option.font)).horizontalAdvance(item.trailingChip) + 28;
    if (item.inactive) width -= 56;
    // A long chip in a narrow panel could take the width to nothing or below; eliding still gets
    // 40.
    return qMax(40, width);
}

// The order decides: disabled comes before everything, and selected comes before inactive, so a
// selected inactive tile keeps the full text colour. paint() tints the leading icon with this
// colour too.
QColor titleColorOf(const SecondaryPanelItem& item, const ColorScheme& scheme) {
    if (!item.enabled()) return withOpacity(scheme.onSurface, 0.38);
    if (item.effectivelySelected()) return scheme.onSurface;
    if (item.inactive) return scheme.onSurfaceVariant;
    return scheme.onSurface;
}

// Inactive has no case of its own here; such a tile's subtitle looks like that of an ordinary one.
QColor subtitleColorOf(const SecondaryPanelItem& item, const ColorScheme& scheme) {
    if (!item.enabled()) return withOpacity(scheme.onSurfaceVariant, 0.7);
    if (item.effectivelySelected()) return withOpacity(scheme.onSurface, 0.9);
    return scheme.onSurfaceVariant;
}

void paintFrameShape(QPainter& painter, const QRectF& rect, bool selected, const ColorScheme& scheme,
                     const PanelTileColors& colors) {
    QPainterPath shape;
    shape.addRoundedRect(rect, kTileRadius, kTileRadius);
    if (selected) {
        // A soft shadow 4 below, blurred over about 12 pixels.
        for (int step = 0; step < 4; ++step) {
            // The layers grow by 1.5, 3, 4.5 and 6, each with a quarter of the shadow's opacity.
            // They overlap most close to the tile, which makes the shadow fade outwards. The
            // widest one, moved down by 4, ends 10 below the tile, and kTileShadowReach has to
            // cover that.
            const qreal grow = 1.5 * (step + 1);
            QPainterPath shadow;
            shadow.addRoundedRect(rect.translated(0, 4).adjusted(-grow, -grow, grow, grow), kTileRadius + grow,
                                  kTileRadius + grow);
            painter.fillPath(shadow, withOpacity(scheme.primary, colors.selectedShadowOpacity / 4));
        }
        // The surface colour goes under the selected one so that the shadow, which also lies
        // beneath the tile, does not show through a translucent selected background.
        painter.fillPath(shape, colorOr(scheme.surface, Qt::white));
        painter.fillPath(shape, colors.selectedBackground);
        painter.setPen(QPen(scheme.primary, 2));
    } else {
        painter.fillPath(shape, colors.unselectedBackground);
        painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.7), 1));
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

// The selected tile's shadow reaches this far around it.
constexpr int kTileShadowReach = 10;

// Tiles of one size and state look alike: each is drawn once and kept as a picture.
void paintFrame(QPainter& painter, const QRect& rect, bool selected, const ColorScheme& scheme,
                const PanelTileColors& colors) {
    // The picture is larger than the tile on every side, otherwise the shadow would be cut off at
    // the tile's edge. Unselected tiles get the same margin and leave it empty.
    const QRect picture = rect.adjusted(-kTileShadowReach, -kTileShadowReach, kTileShadowReach, kTileShadowReach);
    // The key names each colour paintFrameShape uses for that state, and the shadow's opacity when
    // selected. A new theme therefore gets new pictures; a colour added to the drawing must be
    // added here as well, or an old picture would be shown for it.
    const QString key = selected ? QStringLiteral("sk-panel-tile:selected:%1:%2:%3:%4")
                                       .arg(scheme.primary.rgba(), 0, 16)
                                       .arg(scheme.surface.rgba(), 0, 16)
                                       .arg(colors.selectedBackground.rgba(), 0, 16)
                                       .arg(colors.selectedShadowOpacity)
                                 : QStringLiteral("sk-panel-tile:%1:%2")
                                       .arg(colors.unselectedBackground.rgba(), 0, 16)
                                       .arg(scheme.outlineVariant.rgba(), 0, 16);
    paintCachedPicture(painter, picture.topLeft(), picture.size(), key, [&](QPainter& onPicture, const QRectF& area) {
        onPicture.setRenderHint(QPainter::Antialiasing);
        // Takes the margin off again, so the frame lands exactly on the tile's own rectangle.
        paintFrameShape(onPicture, area.adjusted(kTileShadowReach, kTileShadowReach, -kTileShadowReach, -kTileShadowReach), selected,
                        scheme, colors);
    });
}

// The texts of a placeholder are not drawn; the subtitle only decides whether there is a second
// bar.
void paintSkeleton(QPainter& painter, const QRectF& content, const SecondaryPanelItem& item, const ColorScheme& scheme) {
    const QColor bar = colorOr(scheme.surfaceContainerHighest, scheme.outlineVariant);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar);
    const QRectF leading(content.left(), content.center().y() - kPanelIconSize / 2.0, kPanelIconSize, kPanelIconSize);
    painter.drawRoundedRect(leading, 6, 6);
    const qreal x = content.left() + kLeadingBox + kLeadingGap;
    const qreal width = content.right() - x;
    const bool twoBars = !item.subtitle.isEmpty();
    // Two bars are 10 + 6 + 8 = 24 high and start 12 above the middle; a single bar of 10 starts 5
    // above it.
    const qreal top = content.center().y() - (twoBars ? 12 : 5);
    painter.drawRoundedRect(QRectF(x, top, width * 0.7, 10), 5, 5);
    if (twoBars) painter.drawRoundedRect(QRectF(x, top + 16, width * 0.45, 8), 4, 4);
}

}  // namespace

// Needs `item.avatar` to be set, which leadingPixmap checks before calling. The theme's onSurface
// is part of the key because no text colour is handed to the avatar, so a theme with another one
// gets a fresh picture.
QPixmap SecondaryPanelItemDelegate::avatarPixmap(const SecondaryPanelItem& item, qreal devicePixelRatio) const {
    const QString key = QStringLiteral("avatar|%1|%2|%3|%4")
                            .arg(item.avatar->text, item.avatar->color.name(QColor::HexArgb))
                            .arg(devicePixelRatio)
                            .arg(installedColorScheme().onSurface.name());
    if (auto found = pixmaps_.constFind(key); found != pixmaps_.cend()) return *found;
    CompactCodeAvatar avatar({.text = item.avatar->text, .size = kAvatarSize, .borderWidth = 2,
                              .borderColor = item.avatar->color, .font = std::nullopt, .textColor = {}});
    avatar.resize(kAvatarSize, kAvatarSize);
    // The size is in device pixels, 60 by 60 at a ratio of 2; setting the ratio afterwards makes
    // it count as 30 by 30 when drawn.
    QPixmap pixmap(QSize(kAvatarSize, kAvatarSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap starts with undefined contents, and rendering with DrawChildren alone leaves
    // out the window background, so the area around the avatar stays transparent.
    pixmap.fill(Qt::transparent);
    avatar.render(&pixmap, {}, {}, QWidget::DrawChildren);
    pixmaps_.insert(key, pixmap);
    return pixmap;
}

QPixmap SecondaryPanelItemDelegate::leadingPixmap(const SecondaryPanelItem& item, const QColor& color,
                                                  qreal devicePixelRatio) const {
    if (item.avatar) return avatarPixmap(item, devicePixelRatio);
    // Avatars and icons share one hash, and the prefixes keep their keys apart. The colour is
    // written with its alpha, so the faded icon of a disabled tile is not mistaken for the full
    // one.
    const QString key = QStringLiteral("leading|%1|%2|%3|%4")
                            .arg(item.iconAsset, panelIconName(item.icon), color.name(QColor::HexArgb))
                            .arg(devicePixelRatio);
    if (auto found = pixmaps_.constFind(key); found != pixmaps_.cend()) return *found;
    const QPixmap pixmap = buildIcons8Icon(item.iconAsset, panelIconName(item.icon), kPanelIconSize, color, devicePixelRatio);
    pixmaps_.insert(key, pixmap);
    return pixmap;
}

void SecondaryPanelItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    // An index of another model, a proxy's included, draws nothing. item() does not check the row,
    // so the cast also guards that access.
    const auto* model = qobject_cast<const SecondaryPanelItemListModel*>(index.model());
    if (!model) return;
    const SecondaryPanelItem& item = model->item(index.row());
    const ColorScheme scheme = installedColorScheme();
    if (item.separator) {
        const qreal y = option.rect.center().y() + 0.5;
        painter->fillRect(QRectF(option.rect.left() + 16, y, option.rect.width() - 32, 1), scheme.outlineVariant);
        return;
    }
    const PanelTileColors colors = PanelTileColors::of(scheme, installedDecorationTheme());
    const bool selected = item.effectivelySelected();

    // From here on pen, brush, font and opacity change, so each way out below has to restore the
    // painter; the separator above returns before the save.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect tileBounds = option.rect.adjusted(kTileMarginX, kTileMarginY, -kTileMarginX, -kTileMarginY);
    const QRectF tile(tileBounds);
    paintFrame(*painter, tileBounds, selected, scheme, colors);
    if (option.state & QStyle::State_HasFocus) {
        QPainterPath focus;
        // Inset by 2 to stay clear of the selected border, which is 2 wide and centred on the
        // edge; the radius shrinks by the same amount to keep the corners parallel.
        focus.addRoundedRect(tile.adjusted(2, 2, -2, -2), kTileRadius - 2, kTileRadius - 2);
        painter->setPen(QPen(withOpacity(scheme.primary, 0.6), 1, Qt::DashLine));
        painter->drawPath(focus);
    }
    const QRectF content = tile.adjusted(kTilePaddingX, 6, -kTilePaddingX, -6);
    if (item.skeleton) {
        paintSkeleton(*painter, content, item, scheme);
        painter->restore();
        return;
    }

    // Leading: avatar, picture or icon, dimmed when disabled or inactive, with the pin mark.
    const QColor titleColor = titleColorOf(item, scheme);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap leading = leadingPixmap(item, titleColor, ratio);
    const QSizeF leadingSize = leading.deviceIndependentSize();
    // Centred in the 30 wide box by its logical size, so titles start at the same place whatever
    // the picture's width.
    const QPointF leadingAt(content.left() + (kLeadingBox - leadingSize.width()) / 2,
                            content.center().y() - leadingSize.height() / 2);
    // Disabled wins over inactive. The opacity is set back to 1 before the pin mark, which is
    // drawn at full strength on any tile.
    painter->setOpacity(!item.enabled() ? 0.5 : item.inactive ? 0.72 : 1.0);
    painter->drawPixmap(leadingAt, leading);
    painter->setOpacity(1.0);
    if (item.pinned) {
        // The mark sits on the picture's top right corner, and the disc of surface colour keeps
        // the pin readable over it.
        const QPointF centre(leadingAt.x() + leadingSize.width(), leadingAt.y());
        painter->setPen(Qt::NoPen);
        painter->setBrush(scheme.surface);
        painter->drawEllipse(centre, 7, 7);
        paintMaterialIcon(*painter, u"push_pin", QRectF(centre - QPointF(5, 5), QSizeF(10, 10)), scheme.primary);
    }

    // Texts.
    const qreal textLeft = content.left() + kLeadingBox + kLeadingGap;
    const int textWidth = textWidthFor(option, item);
    const QFont title = panelTitleFont(option.font, selected);
    const QStringList lines = elidedLines(item.title, title, textWidth, item.titleMaxLines);
    const QFontMetricsF titleMetrics(title);
    const QFont subtitle = panelSubtitleFont(option.font);
    const QFontMetricsF subtitleMetrics(subtitle);
    // Title lines and subtitle are centred as one block; the 2 is the gap above the subtitle, used
    // again where it is drawn and in sizeHint().
    const qreal textHeight = lines.size() * titleMetrics.height() +
                             (item.subtitle.isEmpty() ? 0 : 2 + subtitleMetrics.height());
    qreal y = content.center().y() - textHeight / 2;
    painter->setFont(title);
    painter->setPen(titleColor);
    qreal lastLineEnd = textLeft;
    for (const QString& line : lines) {
        painter->drawText(QRectF(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        lastLineEnd = textLeft + titleMetrics.horizontalAdvance(line);
        y += titleMetrics.height();
    }
    if (item.inactive) {
        const QFont badgeFont = sizedFont(option.font, 9, QFont::DemiBold);
        const QString badge = QStringLiteral("Inactive");
        const qreal badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(badge) + 10;
        // After the loop `y` is the bottom of the last title line, so half a line back is its
        // middle, and 7 more is the top of the 14 high badge. It follows the end of that line's
        // text, in the room textWidthFor kept free.
        const QRectF badgeRect(lastLineEnd + 4, y - titleMetrics.height() / 2 - 7, badgeWidth, 14);
        painter->setPen(Qt::NoPen);
        painter->setBrush(scheme.errorContainer);
        painter->drawRoundedRect(badgeRect, 4, 4);
        painter->setFont(badgeFont);
        painter->setPen(scheme.onErrorContainer);
        painter->drawText(badgeRect, Qt::AlignCenter, badge);
    }
    if (!item.subtitle.isEmpty()) {
        painter->setFont(subtitle);
        painter->setPen(subtitleColorOf(item, scheme));
        painter->drawText(QRectF(textLeft, y + 2, textWidth, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          subtitleMetrics.elidedText(item.subtitle, Qt::ElideRight, textWidth));
    }

    // Trailing chip.
    if (!item.trailingChip.isEmpty()) {
        const QFont font = panelChipFont(option.font);
        // The 16 is the part of textWidthFor's 28 that belongs to the chip; the other 12 stay
        // empty between text and chip.
        const qreal width = QFontMetricsF(font).horizontalAdvance(item.trailingChip) + 16;
        const QRectF chip(content.right() - width, content.center().y() - 11, width, 22);
        painter->setBrush(withOpacity(scheme.secondaryContainer, 0.9));
        painter->setPen(QPen(withOpacity(scheme.outlineVariant, 0.9), 1));
        painter->drawRoundedRect(chip, 11, 11);
        painter->setFont(font);
        painter->setPen(scheme.onSecondaryContainer);
        painter->drawText(chip, Qt::AlignCenter, item.trailingChip);
    }
    painter->restore();
}

QSize SecondaryPanelItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const SecondaryPanelItemListModel*>(index.model());
    if (!model) return {};
    const SecondaryPanelItem& item = model->item(index.row());
    if (item.separator) return {option.rect.width() > 0 ? option.rect.width() : 320, 9};
    const QFontMetrics titleMetrics(panelTitleFont(option.font, item.effectivelySelected()));
    // A title limited to one line is one line high however long it is, so only those that may wrap
    // are measured.
    const int lines =
        item.titleMaxLines > 1
            ? static_cast<int>(elidedLines(item.title, panelTitleFont(option.font, false), textWidthFor(option, item), item.titleMaxLines).size())
            : 1;
    int height = lines * titleMetrics.height();
    if (!item.subtitle.isEmpty()) height += 2 + QFontMetrics(panelSubtitleFont(option.font)).height();
    // Texts lower than the leading box still get its 30: 30 + 20 + 6 = 56. Texts 34 high give 60.
    // paint() pads its content by only 6, which leaves some slack inside the 10 counted here.
    height = qMax(height, kLeadingBox) + 2 * 10 + 2 * kTileMarginY;
    return {option.rect.width() > 0 ? option.rect.width() : 320, height};
}

}  // namespace sk
