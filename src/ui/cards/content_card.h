#pragma once

#include "ui/cards/content_card_decoration.h"
#include "ui/cards/content_card_ground.h"
#include "ui/widgets/painting/picture_ahead.h"

#include <QImage>
#include <QMargins>
#include <QWidget>

#include <optional>

class QPainter;
class QRegion;

namespace sk {

// The card most screens are built of: a rounded card in the theme's card colour, outlined, with
// the theme's decoration (a tinted gradient and a circle at the top-right corner) under its
// content when the decoration's intensity is above 0. The content sits inside the padding
// (15 px across and 7 px down unless given).
class ContentCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr QMargins kDefaultPadding{15, 7, 15, 7};

    explicit ContentCard(QWidget* content = nullptr, QMargins padding = kDefaultPadding, QWidget* parent = nullptr);

    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    // What the card draws with the installed theme.
    ContentCardDecoration decoration() const;
    // What it paints beneath a widget lying on its plain middle (ContentCardGround::beneath).
    ContentCardGround& ground() { return ground_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The card's picture painted on a pool thread from its size before its first paint, while the
    // rest of the window is built and painted, with the look it was painted for.
    struct Ahead {
        PictureAhead picture;
        ContentCardDecoration look;
    };

    QWidget* content_ = nullptr;
    ContentCardGround ground_;
    std::optional<Ahead> ahead_;
    bool painted_ = false;
};

// Paints a content card of that look filling `bounds` (the widget paints through the cached form
// below, and so do views that draw cards without a widget).
void paintContentCard(QPainter& painter, const QRectF& bounds, const ContentCardDecoration& look);

// The same card's pixels within `region` only, as the card painted under a clip of the region
// shows them (a widget's repaint of a part of a large card).
void paintContentCardWithin(QPainter& painter, const QRect& bounds, const ContentCardDecoration& look,
                            const QRegion& region);

// The same card, kept as a picture in Qt's pixmap cache from its second paint on, so that cards
// of one size (the rows of a list, a card repainted under its changing content) are copied instead
// of filled, shaded and outlined again; its first paint draws it directly, so that a card painted
// once (a placeholder on the window's first frame) costs no picture (paintRepeatedPicture). A card
// whose picture would take more than a quarter of the cache is always drawn directly.
void paintCachedContentCard(QPainter& painter, const QRect& bounds, const ContentCardDecoration& look);

// The same with `madeAhead`, the card's picture at the painter's pixel ratio painted beforehand,
// kept at once: its first paint copies from it the rows between the corners, where it shows what
// the direct paint shows, and paints the corners' rows directly, so it looks as the direct paint.
void paintCachedContentCard(QPainter& painter, const QRect& bounds, const ContentCardDecoration& look,
                            QImage madeAhead);

// Whether the card of that look and size can be painted ahead for a device of `ratio`: its
// colours opaque, so that between the corners' rows its picture hides what is under the card as
// the direct paint does, at a whole ratio, where the outline covers whole device pixels, and small
// enough to keep.
bool cardPaintsAhead(const ContentCardDecoration& look, qreal ratio, const QSize& size);

}  // namespace sk
