/*
 * Builds the home page's quick-start cards and the row or column that holds them. A card's shape,
 * plain or with previews, is settled in its constructor by whether the step has previews. Later
 * changes go through `sameCards`, which tells whether the existing cards can stay, and then
 * `refreshPreviews`, which swaps the rows inside the tiles. Clicks on the heading and on the tiles
 * leave through the one signal `opened`, which `homeQuickStartCards` joins to the caller's
 * function.
 */
#include "features/home/home_quick_start_card.h"

#include "features/home/home_row_words.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "ui/cards/content_card.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/icons8_icon.h"

#include <QBoxLayout>
#include <QPainter>

namespace sk {
namespace {

constexpr int kQuickStartPadding = 14;

struct HomeStepPicture {
    const char* asset;
    const char16_t* glyph;
};

HomeStepPicture stepPictureOf(HomeQuickStartKind kind) {
    switch (kind) {
        case HomeQuickStartKind::create: return {"assets/images/icons/icons8-Shop.svg", u"storefront"};
        case HomeQuickStartKind::fill:
            return {"assets/images/icons/icons8-Home-Homepage-Fill and Save a Form.svg", u"edit_note"};
        case HomeQuickStartKind::view: return {"assets/images/icons/icons8-Export.svg", u"share"};
    }
    // Reached when `kind` matches no case above; the caller still needs a picture to draw.
    return {"", u"edit_note"};
}

// The step's picture at 24 in a 38 square, filled with the primary container when `filled`.
class HomeStepPictureBox final : public QWidget {
public:
    HomeStepPictureBox(HomeStepPicture picture, bool filled) : picture_(picture), filled_(filled) { setFixedSize(38, 38); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The colours are read at each paint, not kept, so a repaint after a theme change picks up
        // the new ones.
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (filled_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(scheme.primaryContainer);
            painter.drawRoundedRect(QRectF(rect()), 14, 14);
        }
        const QPixmap icon = buildIcons8Icon(QString::fromLatin1(picture_.asset), picture_.glyph, 24,
                                             scheme.onPrimaryContainer, devicePixelRatioF());
        // Measured in logical units, since the pixmap may hold more pixels on a dense screen: an
        // icon 24 wide starts at (38 - 24) / 2 = 7.
        const QSizeF size = icon.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), icon);
    }

private:
    HomeStepPicture picture_;
    bool filled_;
};

}  // namespace

HomeQuickStartCard::HomeQuickStartCard(const HomeQuickStartStep& step, const Timestamp& now, QWidget* parent)
    : QWidget(parent) {
    const bool plain = step.previews.empty();
    heading_ = new HomeTapArea(plain ? 18 : 10);
    // The title goes in last, so a percent sign in it is not taken for a place marker.
    heading_->setAccessibleName(QStringLiteral("%1) %2").arg(step.number).arg(HomeTexts::stepTitle(step.kind)));
    title_ = new HomeClampedText(heading_->accessibleName(), sizedFont(font(), 14, QFont::Bold), 2, false);
    auto* description = new HomeClampedText(HomeTexts::stepDescription(step.kind), sizedFont(font(), 12, QFont::Normal),
                                            plain ? 2 : 1, true);
    // The route is copied because `step` is a reference that may be gone by the time of the click.
    connect(heading_, &QAbstractButton::clicked, this, [this, route = step.route] { Q_EMIT opened(route); });

    auto* cardBody = new QWidget;
    auto* column = new QVBoxLayout(cardBody);
    column->setSpacing(0);
    if (plain) {
        // The whole card is the tap target.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(heading_);
        auto* row = new QHBoxLayout(heading_);
        row->setContentsMargins(kQuickStartPadding, kQuickStartPadding, kQuickStartPadding, kQuickStartPadding);
        row->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(10);
        texts->addWidget(title_);
        texts->addWidget(description);
        // The card is given a fixed height, so the spare room goes below the texts and keeps them
        // at the top.
        texts->addStretch(1);
        row->addLayout(texts, 1);
        row->addWidget(new HomeStepPictureBox(stepPictureOf(step.kind), true), 0, Qt::AlignTop);
    } else {
        // The padding lies on the column here, not on the heading's own layout as in the plain
        // card, so the heading's tap target covers its row and not the card's edge.
        column->setContentsMargins(kQuickStartPadding, kQuickStartPadding, kQuickStartPadding, kQuickStartPadding);
        auto* row = new QHBoxLayout(heading_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(title_, 1);
        row->addWidget(new HomeStepPictureBox(stepPictureOf(step.kind), false));
        column->addWidget(heading_);
        column->addSpacing(8);
        column->addWidget(description);
        column->addSpacing(10);
        for (const HomeItemRow& preview : step.previews) {
            // `previews_` is still empty at the first tile, so the gap falls only between tiles:
            // three tiles get two gaps of 8.
            if (!previews_.empty()) column->addSpacing(8);
            auto* tile = new HomePreviewTile(homeListRowOf(preview, now));
            // The route is read from the tile at the click, not captured now, because
            // `refreshPreviews` may have given the tile another row since.
            connect(tile, &QAbstractButton::clicked, this, [this, tile] { Q_EMIT opened(tile->row().route); });
            // Kept in the order of the step's previews, which `refreshPreviews` relies on to pair
            // them by position.
            previews_.push_back(tile);
            column->addWidget(tile);
        }
        column->addStretch(1);
    }
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new ContentCard(cardBody, QMargins(0, 0, 0, 0)));
}

// Lists of different lengths compare unequal. What the previews say is left out, as it can be
// replaced in place, but their number counts: tiles are made only in the constructor, so going
// from two previews to three, or to none, needs new cards.
bool HomeQuickStartCard::sameCards(const std::vector<HomeQuickStartStep>& a, const std::vector<HomeQuickStartStep>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const HomeQuickStartStep& x, const HomeQuickStartStep& y) {
        return x.kind == y.kind && x.number == y.number && x.previews.size() == y.previews.size();
    });
}

// Neither adds nor removes tiles and leaves the heading and description alone; the pairing stops
// at the shorter list, so ask `sameCards` first.
void HomeQuickStartCard::refreshPreviews(const HomeQuickStartStep& step, const Timestamp& now) {
    for (std::size_t i = 0; i < std::min(previews_.size(), step.previews.size()); ++i)
        previews_[i]->setRow(homeListRowOf(step.previews[i], now));
}

QString HomeQuickStartCard::headingText() const { return title_->text(); }

// The returned widget has no parent yet, so the caller has to place or delete it. It is also the
// context of the connections, which therefore end with it, and `open` is copied into each of them,
// so whatever it captures must live as long as the cards.
QWidget* homeQuickStartCards(const std::vector<HomeQuickStartStep>& steps, const Timestamp& now, bool sideBySide,
                             const std::function<void(const QString&)>& open) {
    auto* cards = new QWidget;
    auto* layout = new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, cards);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const int rowHeight = quickStartRowHeight(steps);
    for (const HomeQuickStartStep& step : steps) {
        auto* card = new HomeQuickStartCard(step, now);
        // Side by side, the cards share the one height worked out from all the steps; stacked,
        // each takes its own.
        card->setFixedHeight(sideBySide ? rowHeight : step.cardHeight());
        QObject::connect(card, &HomeQuickStartCard::opened, cards, open);
        layout->addWidget(card, 1);
    }
    return cards;
}

}  // namespace sk
