#pragma once

#include "ui/cards/content_card_decoration.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QPainter;
class QRegion;
class QWidget;

namespace sk {

class ContentCard;

// What a content card paints beneath a widget lying on its plain opaque middle (no corner,
// circle or outline under it, and nothing between them that paints), so that the widget can paint
// that ground itself and be opaque: Qt then paints neither the card nor anything else beneath it
// at the widget's repaints. The ground is kept as pictures of bands of the card's rows, across
// the whole card, painted as the card's whole paint paints them (a gradient's steps along a row
// are counted from where the row's run starts, so a band is painted from the card's edge), for
// the card's size and look, when first asked for (a band of one colour is kept as that colour and
// filled with it: on a tall card most are); once a widget has asked, the card copies its own
// pixels inside its outline, between its corners' rows and below its circle's band, from the same
// bands, so that every pixel there is the whole paint's, as the card's first paint gives them,
// however the widget cuts the card's repaints.
class ContentCardGround final {
public:
    explicit ContentCardGround(const ContentCard& card);

    // The ground of the content card `widget` lies on, where every pixel of the widget lies on
    // the card's plain opaque middle; none elsewhere. The card then paints its middle from the
    // ground.
    static ContentCardGround* beneath(const QWidget& widget);

    // Paints over `region` of `widget` (in its coordinates) what the card paints beneath it.
    void paintBeneath(QPainter& painter, const QWidget& widget, const QRegion& region);
    // For the card's own paint, once a widget has asked for the ground: paints the parts of
    // `region` that lie inside the card's outline, between its corners' rows and below the band
    // its circle reaches into, and answers the rest.
    QRegion paintCardWithin(QPainter& painter, const ContentCardDecoration& look, const QRegion& region);

private:
    // A band painted: its picture, or, where every pixel of it is one opaque colour (a tall
    // card's subtle gradient changes its colour every few hundred rows), that colour alone.
    struct Band {
        QImage picture;
        std::optional<QRgb> colour;
        bool painted() const { return colour || !picture.isNull(); }
    };
    // Forgets the bands painted for another size or look of the card, or another device's format.
    void prepare(const ContentCardDecoration& look, QImage::Format format);
    // Copies each rectangle of `region` (the card's coordinates) from the bands, with the painter
    // at the card's origin.
    void copyEach(QPainter& painter, const QRegion& region);
    // Copies `rect` from the bands.
    void copy(QPainter& painter, const QRect& rect);
    const Band& band(int index);
    // The band's one colour, where it has one: read from its first and last rows alone.
    std::optional<QRgb> oneColourOf(const QRect& area);
    // A picture for a band of `rows` rows, past the budget the one of the band farthest from `index`.
    QImage pictureFor(int index, int rows);
    // Paints `region` of the card (its coordinates) on `picture`, whose first row is the card's row `top`.
    void paintRows(QImage& picture, int top, const QRegion& region) const;

    const ContentCard& card_;
    // Whether a widget lying on the card's middle has asked for the ground.
    bool asked_ = false;
    // What the bands were painted for.
    QSize size_;
    ContentCardDecoration look_;
    QImage::Format format_ = QImage::Format_Invalid;
    // By their index down the card.
    std::vector<Band> bands_;
    // Where a band's first and last rows are painted to tell whether it is one colour.
    QImage probe_;
};

}  // namespace sk
