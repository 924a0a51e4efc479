#pragma once

#include "ui/cards/content_card_decoration.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>

class QPainter;
class QWidget;

namespace sk {

class ContentCard;

// Lets a widget that lies inside a content card paint the card under itself and so be opaque:
// when only the widget changes, the window then paints neither the page nor the card beneath it,
// and the widget's repaint is one layer instead of three. The widget is opaque only while it lies
// wholly on the card's opaque inside (the card's fill has no transparency and the widget keeps
// off its rounded corners and outline); it is told again whenever it shows, moves, resizes, is
// moved to another parent or the palette changes. The part of the card under the widget is kept
// as an opaque picture, copied at each paint rather than blended, and made again when the card's
// size or look or the widget's place or size change. The backdrop watches the widget's events and
// lives as long as the widget.
class ContentCardBackdrop final : public QObject {
public:
    explicit ContentCardBackdrop(QWidget& widget);

    // Paints the card under the whole widget, when the widget is opaque; nothing otherwise.
    void paint(QPainter& painter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    // The part of the card under the widget, and what it was made for.
    struct Kept {
        QSize cardSize;
        QPoint at;  // the widget's place in the card
        QSize size;
        qreal ratio = 0;
        ContentCardDecoration look;
        QPixmap picture;

        bool madeFor(const Kept& other) const {
            return cardSize == other.cardSize && at == other.at && size == other.size && ratio == other.ratio &&
                   look == other.look;
        }
    };

    QWidget& widget_;
    QPointer<const ContentCard> card_;  // the card the widget is opaque over; null when it is not
    Kept kept_;
};

}  // namespace sk
