#include "ui/cards/content_card_backdrop.h"

#include "ui/cards/content_card.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace sk {
namespace {

const ContentCard* enclosingCard(const QWidget& widget) {
    for (const QWidget* up = widget.parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (const auto* card = qobject_cast<const ContentCard*>(up)) return card;
    return nullptr;
}

// Whether `widget` lies on the part of `card` whose picture is opaque: inside its outline and
// rounded corners, over a fill without transparency.
bool liesOnOpaqueInside(const QWidget& widget, const ContentCard& card) {
    if (card.decoration().fill.alpha() < 255) return false;
    QPainterPath inside;
    const QRectF bounds = QRectF(card.rect()).adjusted(1, 1, -1, -1);
    inside.addRoundedRect(bounds, kContentCardRadius - 1, kContentCardRadius - 1);
    return inside.contains(QRectF(QRect(widget.mapTo(&card, QPoint(0, 0)), widget.size())));
}

}  // namespace

ContentCardBackdrop::ContentCardBackdrop(QWidget& widget) : QObject(&widget), widget_(widget) {
    widget_.installEventFilter(this);
    refresh();
}

void ContentCardBackdrop::paint(QPainter& painter) {
    if (!card_ || !widget_.testAttribute(Qt::WA_OpaquePaintEvent)) return;
    Kept wanted{card_->size(), widget_.mapTo(card_.data(), QPoint(0, 0)), widget_.size(),
                painter.device()->devicePixelRatioF(), card_->decoration(), {}};
    if (kept_.picture.isNull() || !kept_.madeFor(wanted)) {
        // Without transparency: the card is opaque here, and an opaque picture is copied as it is.
        wanted.picture = QPixmap((QSizeF(wanted.size) * wanted.ratio).toSize());
        wanted.picture.setDevicePixelRatio(wanted.ratio);
        QPainter onPicture(&wanted.picture);
        paintCachedContentCard(onPicture, QRect(-wanted.at, wanted.cardSize), wanted.look);
        onPicture.end();
        kept_ = std::move(wanted);
    }
    painter.drawPixmap(0, 0, kept_.picture);
}

bool ContentCardBackdrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widget_) {
        switch (event->type()) {
            case QEvent::Move:
                // The window copies an opaque widget's pixels when it moves: the card under it
                // would move with them.
                refresh();
                widget_.update();
                break;
            case QEvent::Show:
            case QEvent::Resize:
            case QEvent::ParentChange:
            case QEvent::PaletteChange:
            case QEvent::ApplicationPaletteChange: refresh(); break;
            default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ContentCardBackdrop::refresh() {
    const ContentCard* card = enclosingCard(widget_);
    card_ = card && liesOnOpaqueInside(widget_, *card) ? card : nullptr;
    if (!card_) kept_ = {};
    widget_.setAttribute(Qt::WA_OpaquePaintEvent, card_ != nullptr);
}

}  // namespace sk
