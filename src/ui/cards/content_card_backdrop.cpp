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

void ContentCardBackdrop::paint(QPainter& painter) const {
    if (!card_ || !widget_.testAttribute(Qt::WA_OpaquePaintEvent)) return;
    const QRect cardRect(widget_.mapFrom(card_.data(), QPoint(0, 0)), card_->size());
    paintCachedContentCard(painter, cardRect, card_->decoration());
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
    widget_.setAttribute(Qt::WA_OpaquePaintEvent, card_ != nullptr);
}

}  // namespace sk
