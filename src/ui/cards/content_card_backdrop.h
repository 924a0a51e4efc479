#pragma once

#include <QObject>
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
// moved to another parent or the palette changes. The backdrop watches the widget's events and
// lives as long as the widget.
class ContentCardBackdrop final : public QObject {
public:
    explicit ContentCardBackdrop(QWidget& widget);

    // Paints the card under the whole widget, when the widget is opaque; nothing otherwise.
    void paint(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QWidget& widget_;
    QPointer<const ContentCard> card_;  // the card the widget is opaque over; null when it is not
};

}  // namespace sk
