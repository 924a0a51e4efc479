#include "ui/cards/content_card.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/painting/cached_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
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

// The rows at a card's top and at its bottom that its rounded corners reach into: the arc and the
// outline's half pixel beyond it.
constexpr int kCornerRows = int(kContentCardRadius) + 1;

// Whether the card shows within its ancestors' bounds, which is where it will be painted.
bool showsWithinAncestors(const QWidget& card) {
    QRect shown = card.rect();
    for (const QWidget* widget = &card; !widget->isWindow() && widget->parentWidget(); widget = widget->parentWidget()) {
        shown = shown.translated(widget->pos()) & widget->parentWidget()->rect();
        if (shown.isEmpty()) return false;
    }
    return true;
}

// The card's rounded box: its outline lies on the half pixel within its bounds.
QRectF cardBox(const QRectF& bounds) { return bounds.adjusted(0.5, 0.5, -0.5, -0.5); }

// Paints the card of `bounds` as paintContentCard does, with its rounded box `shape`: the card's
// own box, or one cut short to the rows a first paint from its picture paints and a few beyond
// them, with rounded corners of its own there. A row's pixels are worked out from the edges
// within the row alone, so those rows come out as the whole card's without the rows between
// being rasterized.
void paintContentCardShape(QPainter& painter, const QRectF& bounds, const QRectF& shape, const ContentCardDecoration& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardBox(bounds);
    QPainterPath path;
    path.addRoundedRect(shape, kContentCardRadius, kContentCardRadius);
    painter.fillPath(path, look.fill);
    if (look.gradient) {
        QLinearGradient gradient(card.topLeft(), card.bottomRight());
        gradient.setColorAt(0, look.gradient->topLeft);
        gradient.setColorAt(1, look.gradient->bottomRight);
        painter.fillPath(path, gradient);
    }
    const double d = kContentCardCircleDiameter;
    const QRectF circle(bounds.right() + kContentCardCircleBeyond - d, bounds.top() - kContentCardCircleAbove, d, d);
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
    painter.drawPath(path);
    painter.restore();
}

// The card's first paint from its picture: a picture copied over what is under the card rounds
// the see-through edge pixels of the corners otherwise than the card painted over it does, so the
// corners' rows are painted directly, across the whole card, since a gradient's steps along a row
// are counted from where the row's run starts.
void paintOverPicture(QPainter& painter, const QRectF& bounds, const QPixmap& picture, const ContentCardDecoration& look) {
    painter.save();
    painter.setClipRect(bounds.adjusted(0, kCornerRows, 0, -kCornerRows), Qt::IntersectClip);
    painter.drawPixmap(bounds.topLeft(), picture);
    painter.restore();
    const QRectF card = cardBox(bounds);
    // Tall enough that the short box's far corners start below the rows, its outline included.
    const double shapeHeight = std::min(card.height(), 2.0 * kCornerRows + 2);
    const QRectF top(bounds.left(), bounds.top(), bounds.width(), kCornerRows);
    const QRectF bottom(bounds.left(), bounds.bottom() - kCornerRows, bounds.width(), kCornerRows);
    const QRectF topShape(card.left(), card.top(), card.width(), shapeHeight);
    const QRectF bottomShape(card.left(), card.bottom() - shapeHeight, card.width(), shapeHeight);
    for (const auto& [rows, shape] : {std::pair(top, topShape), std::pair(bottom, bottomShape)}) {
        painter.save();
        painter.setClipRect(rows, Qt::IntersectClip);
        paintContentCardShape(painter, bounds, shape, look);
        painter.restore();
    }
}

}  // namespace

ContentCard::ContentCard(QWidget* content, QMargins padding, QWidget* parent) : QWidget(parent) {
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

void ContentCard::paintEvent(QPaintEvent*) {
    painted_ = true;
    QPainter painter(this);
    const ContentCardDecoration look = decoration();
    std::optional<Ahead> ahead = std::exchange(ahead_, std::nullopt);
    // Not waited for when another card of its look and size has been painted meanwhile.
    if (ahead && ahead->look == look && !isPictureKept(devicePixelRatioF(), size(), cardPictureKey(look)))
        return paintCachedContentCard(painter, rect(), look, ahead->picture.take());
    paintCachedContentCard(painter, rect(), look);
}

void paintContentCard(QPainter& painter, const QRectF& bounds, const ContentCardDecoration& look) {
    paintContentCardShape(painter, bounds, cardBox(bounds), look);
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
                        (!look.gradient || (look.gradient->topLeft.alpha() == 255 && look.gradient->bottomRight.alpha() == 255));
    return opaque && ratio == std::floor(ratio) && size.height() > 2 * kCornerRows && fitsPictureCache(ratio, size);
}

}  // namespace sk
