#include "ui/cards/content_card.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/painting/cached_picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace sk {
namespace {

QString cardPictureKey(const ContentCardDecoration& look) {
    QString key = QStringLiteral("sk-content-card:") + pictureColorKey(look.fill) + QLatin1Char(':') + pictureColorKey(look.outline);
    if (look.gradient)
        key += QLatin1Char(':') + pictureColorKey(look.gradient->topLeft) + QLatin1Char('-') + pictureColorKey(look.gradient->bottomRight);
    if (look.circle) key += QLatin1Char(':') + pictureColorKey(*look.circle);
    return key;
}

// Whether the card shows within its ancestors' bounds, which is where it will be painted.
bool showsWithinAncestors(const QWidget& card) {
    QRect shown = card.rect();
    for (const QWidget* widget = &card; !widget->isWindow() && widget->parentWidget(); widget = widget->parentWidget()) {
        shown = shown.translated(widget->pos()) & widget->parentWidget()->rect();
        if (shown.isEmpty()) return false;
    }
    return true;
}

// The decoration's gradient over the card's outline rectangle.
QLinearGradient cardGradient(const QRectF& card, const ContentCardDecoration::Gradient& colors) {
    QLinearGradient gradient(card.topLeft(), card.bottomRight());
    gradient.setColorAt(0, colors.topLeft);
    gradient.setColorAt(1, colors.bottomRight);
    return gradient;
}

// The decoration's circle, peeking in at the card's top-right corner.
QRectF circleBox(const QRectF& bounds) {
    const double d = kContentCardCircleDiameter;
    return {bounds.right() + kContentCardCircleBeyond - d, bounds.top() - kContentCardCircleAbove, d, d};
}

// The card's rounded box: its outline lies on the half pixel within its bounds.
QRectF cardBox(const QRectF& bounds) { return bounds.adjusted(0.5, 0.5, -0.5, -0.5); }

// Paints the card of `bounds` as paintContentCard does, filling its rounded box `shape` and
// outlining the rounded box `outlined`: the card's own box, or one cut short to some rows and a few
// beyond them, with rounded corners of its own there. A fill's pixels in a row are worked out from
// the edges within the row alone, so those rows come out as the whole card's without the rows
// between being rasterized. An outline's are not quite: where the card's own box reaches past the
// device, its thin outline's pixels at the corners' ends may differ by a step from a short box's.
void paintContentCardShape(QPainter& painter, const QRectF& bounds, const QRectF& shape, const QRectF& outlined,
                           const ContentCardDecoration& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardBox(bounds);
    QPainterPath path;
    path.addRoundedRect(shape, kContentCardRadius, kContentCardRadius);
    painter.fillPath(path, look.fill);
    if (look.gradient) painter.fillPath(path, cardGradient(card, *look.gradient));
    const QRectF circle = circleBox(bounds);
    // Left out where the clip keeps none of it (the bottom rows of a first paint from its picture),
    // which saves setting the card's shape as a clip.
    if (look.circle && (!painter.hasClipping() || painter.clipBoundingRect().intersects(circle))) {
        // Within the clip the card is painted under (the rows of a first paint from its picture).
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*look.circle);
        painter.drawEllipse(circle);
        painter.restore();
    }
    painter.setPen(QPen(look.outline, 1));
    painter.setBrush(Qt::NoBrush);
    if (outlined == shape) {
        painter.drawPath(path);
    } else {
        QPainterPath outline;
        outline.addRoundedRect(outlined, kContentCardRadius, kContentCardRadius);
        painter.drawPath(outline);
    }
    painter.restore();
}

// The card's `topRows` rows at its top (at least those its rounded corners reach) and the rows
// its corners reach at its foot, each with a box cut short to them and a few rows beyond, with
// rounded corners of its own there: painted with it, those rows come out as the whole card's,
// without the rows between being rasterized.
std::array<std::pair<QRectF, QRectF>, 2> endRowsWithShapes(const QRectF& bounds, int topRows = kContentCardCornerRows) {
    const QRectF card = cardBox(bounds);
    // Tall enough that the short box's far corners start below the rows, its outline included.
    const double topHeight = std::min(card.height(), double(topRows + kContentCardCornerRows + 2));
    const double bottomHeight = std::min(card.height(), 2.0 * kContentCardCornerRows + 2);
    const QRectF top(bounds.left(), bounds.top(), bounds.width(), topRows);
    const QRectF bottom(bounds.left(), bounds.bottom() - kContentCardCornerRows, bounds.width(), kContentCardCornerRows);
    const QRectF topShape(card.left(), card.top(), card.width(), topHeight);
    const QRectF bottomShape(card.left(), card.bottom() - bottomHeight, card.width(), bottomHeight);
    return {std::pair(top, topShape), std::pair(bottom, bottomShape)};
}

// The card's first paint from its picture: a picture copied over what is under the card rounds
// the see-through edge pixels of the corners otherwise than the card painted over it does, so the
// corners' rows are painted directly, across the whole card, since a gradient's steps along a row
// are counted from where the row's run starts.
void paintOverPicture(QPainter& painter, const QRectF& bounds, const QPixmap& picture, const ContentCardDecoration& look) {
    painter.save();
    painter.setClipRect(bounds.adjusted(0, kContentCardCornerRows, 0, -kContentCardCornerRows), Qt::IntersectClip);
    painter.drawPixmap(bounds.topLeft(), picture);
    painter.restore();
    for (const auto& [rows, shape] : endRowsWithShapes(bounds)) {
        painter.save();
        painter.setClipRect(rows, Qt::IntersectClip);
        paintContentCardShape(painter, bounds, shape, shape, look);
        painter.restore();
    }
}

}  // namespace

ContentCard::ContentCard(QWidget* content, QMargins padding, QWidget* parent) : QWidget(parent), ground_(*this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    setContent(content);
}

void ContentCard::setContent(QWidget* content) {
    if (content_) {
        layout()->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = content;
    if (content_) layout()->addWidget(content_);
}

ContentCardDecoration ContentCard::decoration() const {
    const AppTheme* theme = installedAppTheme();
    return contentCardDecoration(installedColorScheme(), theme ? theme->card.color : QColor(),
                                 installedDecorationTheme());
}

void ContentCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ahead_.reset();
    if (painted_ || !showsWithinAncestors(*this)) return;
    ContentCardDecoration look = decoration();
    const qreal ratio = devicePixelRatioF();
    // A card whose picture is kept (another of its look and size painted before) copies it.
    if (!cardPaintsAhead(look, ratio, size()) || isPictureKept(ratio, size(), cardPictureKey(look))) return;
    PictureAhead picture(ratio, picturePixels(ratio, size()),
                         [look](QPainter& onPicture, const QRectF& card) { paintContentCard(onPicture, card, look); });
    ahead_.emplace(Ahead{std::move(picture), std::move(look)});
}

void ContentCard::paintEvent(QPaintEvent* event) {
    painted_ = true;
    QPainter painter(this);
    const ContentCardDecoration look = decoration();
    // Too large to keep (a class's table in its card): the repaint under the content's changes
    // paints the card where it asks only.
    if (!fitsPictureCache(painter, size()))
        return paintContentCardWithin(painter, rect(), look, ground_.paintCardWithin(painter, look, event->region()));
    std::optional<Ahead> ahead = std::exchange(ahead_, std::nullopt);
    // Not waited for when another card of its look and size has been painted meanwhile.
    if (ahead && ahead->look == look && !isPictureKept(devicePixelRatioF(), size(), cardPictureKey(look)))
        return paintCachedContentCard(painter, rect(), look, ahead->picture.take());
    paintCachedContentCard(painter, rect(), look);
}

void paintContentCard(QPainter& painter, const QRectF& bounds, const ContentCardDecoration& look) {
    const QRectF box = cardBox(bounds);
    paintContentCardShape(painter, bounds, box, box, look);
}

void paintContentCardWithin(QPainter& painter, const QRect& bounds, const ContentCardDecoration& look,
                            const QRegion& region) {
    // Qt fetches a see-through gradient for a row's adjacent runs at once (the outline's edge
    // pixel's and the middle's), so its steps there start at the card's edge, not where the
    // middle starts: such a card is painted whole under the region's clip.
    const bool opaqueGradient = !look.gradient || look.gradient->isOpaque();
    if (!opaqueGradient || !paintsOnWholePixels(painter) || bounds.height() <= 2 * kContentCardCornerRows ||
        bounds.width() <= 2) {
        painter.save();
        painter.setClipRegion(region, Qt::IntersectClip);
        paintContentCard(painter, bounds, look);
        return painter.restore();
    }
    // Between the corners' rows and inside the outline's columns, away from the circle, the
    // card's shape covers every pixel whole and leaves nothing there but its fill and its
    // gradient. Each row of a rectangle of the region is one run there that starts where the
    // shape's own run does (at the column after the outline, or at the rectangle's start), so the
    // gradient's steps, counted from a run's start, give each pixel what the shape gives it.
    const QRect middle = bounds.adjusted(1, kContentCardCornerRows, -1, -kContentCardCornerRows);
    // Where the circle may leave ink: its box and a pixel around it.
    const QRect circle = look.circle ? circleBox(bounds).toAlignedRect().adjusted(-1, -1, 1, 1) : QRect();
    // Between the corners' rows the outline, a pixel wide on the half pixel, covers its columns'
    // pixels whole, last: where it is opaque they are its colour, whatever lies under them (the
    // edges of a strip the page's scroll uncovers, which the shape would rasterize row by row).
    QRegion edges;
    if (look.outline.alpha() == 255)
        edges = QRegion(QRect(bounds.left(), middle.top(), 1, middle.height())) +
                QRect(bounds.right(), middle.top(), 1, middle.height()) - QRegion(circle);
    QRegion rest;
    QList<QRect> plain;
    QRegion outline;
    for (const QRect& rect : region) {
        const QRegion onEdges = edges.intersected(rect);
        outline += onEdges;
        QRect inside = rect & middle;
        // Below the circle's box a rectangle's rows are whole runs of the middle again (the top
        // of the page, scrolled back to).
        if (inside.intersects(circle)) inside.setTop(circle.bottom() + 1);
        if (inside.isEmpty()) {
            rest += QRegion(rect).subtracted(onEdges);
            continue;
        }
        plain.append(inside);
        if (inside != rect) rest += QRegion(rect).subtracted(inside).subtracted(onEdges);
    }
    for (const QRect& rect : outline) painter.fillRect(rect, look.outline);
    if (!rest.isEmpty()) {
        // The circle leaves no ink outside its box.
        ContentCardDecoration shape = look;
        if (!rest.intersects(circle)) shape.circle.reset();
        // Qt rasterizes a shape over every row of it on the device, whatever the clip keeps: in
        // the corners' rows (the class's foot a scroll uncovers) and the circle's at the top, the
        // short boxes paint them.
        const int topRows = std::max(kContentCardCornerRows, look.circle ? circle.bottom() + 1 - bounds.top() : 0);
        for (const auto& [rows, box] : endRowsWithShapes(bounds, topRows)) {
            const QRegion within = rest.intersected(rows.toRect());
            if (within.isEmpty()) continue;
            rest -= within;
            painter.save();
            painter.setClipRegion(within, Qt::IntersectClip);
            paintContentCardShape(painter, bounds, box, cardBox(bounds), shape);
            painter.restore();
        }
        if (!rest.isEmpty()) {
            painter.save();
            painter.setClipRegion(rest, Qt::IntersectClip);
            paintContentCard(painter, bounds, shape);
            painter.restore();
        }
    }
    if (plain.isEmpty()) return;
    const QRectF card = cardBox(bounds);
    const std::optional<QLinearGradient> gradient =
        look.gradient ? std::optional(cardGradient(card, *look.gradient)) : std::nullopt;
    // The gradient is opaque here: it hides the fill under it.
    for (const QRect& rect : std::as_const(plain)) {
        if (gradient) painter.fillRect(rect, *gradient);
        else painter.fillRect(rect, look.fill);
    }
}

void paintCachedContentCard(QPainter& painter, const QRect& bounds, const ContentCardDecoration& look) {
    if (bounds.isEmpty() || !fitsPictureCache(painter, bounds.size())) return paintContentCard(painter, bounds, look);
    paintRepeatedPicture(painter, bounds.topLeft(), bounds.size(), cardPictureKey(look),
                         [&look](QPainter& onPicture, const QRectF& card) { paintContentCard(onPicture, card, look); });
}

void paintCachedContentCard(QPainter& painter, const QRect& bounds, const ContentCardDecoration& look,
                            QImage madeAhead) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (bounds.isEmpty() || !cardPaintsAhead(look, ratio, bounds.size())) return paintCachedContentCard(painter, bounds, look);
    paintRepeatedPicture(
        painter, bounds.topLeft(), bounds.size(), cardPictureKey(look),
        [&look](QPainter& onPicture, const QRectF& card) { paintContentCard(onPicture, card, look); }, std::move(madeAhead),
        [&look](QPainter& onWidget, const QRectF& card, const QPixmap& picture) { paintOverPicture(onWidget, card, picture, look); });
}

bool cardPaintsAhead(const ContentCardDecoration& look, qreal ratio, const QSize& size) {
    const bool opaque = look.fill.alpha() == 255 && look.outline.alpha() == 255 &&
                        (!look.gradient || look.gradient->isOpaque());
    return opaque && ratio == std::floor(ratio) && size.height() > 2 * kContentCardCornerRows && fitsPictureCache(ratio, size);
}

}  // namespace sk
