/*
 * Builds two placeholder pages from skeleton tiles, chip rows, grey blocks and content cards, and
 * wraps each page in an AppSkeletonizer that gets the animation seams. The helpers return widgets
 * that have no parent yet; the layout or card they are put into takes them over. Their texts are
 * untranslated literals that stand in for real content.
 */
#include "features/home/home_dashboard_skeleton.h"

#include "state/home/home_layout.h"
#include "ui/cards/content_card.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"

#include <QBoxLayout>
#include <QPainter>

namespace sk {
namespace {

// The grey block a featured placeholder fills its card with.
class HomeSkeletonPictureBlock final : public QWidget {
public:
    // The block has no size hint of its own, so the expanding policy is what makes a layout give
    // it the free space.
    HomeSkeletonPictureBlock() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // A fixed grey, not one from the colour scheme, so the block is painted alike in every
        // theme.
        painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
        painter.drawRoundedRect(QRectF(rect()), 18, 18);
    }
};

QWidget* homePlaceholderTile(LineGlyph glyph, const QString& title, const QString& subtitle) {
    AppSkeletonListTile::Options options;
    options.leading = glyph;
    options.titleLines = {title};
    options.subtitleLines = {subtitle};
    return new AppSkeletonListTile(options);
}

// The tile keeps its own height and the block takes the rest. With the card fixed at 280 and a
// tile 60 high, the block gets 280 - 28 for the margins - 60 - 12 for the spacing = 180.
QWidget* homeFeaturedPlaceholder() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(homePlaceholderTile(LineGlyph::calendar, QStringLiteral("Featured section"), QStringLiteral("Tap to manage")));
    column->addWidget(new HomeSkeletonPictureBlock, 1);
    auto* card = new ContentCard(content, QMargins(14, 14, 14, 14));
    card->setFixedHeight(280);
    return card;
}

QWidget* homeListPanelPlaceholder() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // No common spacing, because the gaps differ: 12 around the chips and 10 between the two
    // items.
    column->setSpacing(0);
    column->addWidget(homePlaceholderTile(LineGlyph::filterList, QStringLiteral("List panel"), QStringLiteral("Switch between sections")));
    column->addSpacing(12);
    column->addWidget(new AppSkeletonChipRow(3));
    column->addSpacing(12);
    column->addWidget(homePlaceholderTile(LineGlyph::history, QStringLiteral("Placeholder item"), QStringLiteral("Placeholder detail")));
    column->addSpacing(10);
    column->addWidget(homePlaceholderTile(LineGlyph::history, QStringLiteral("Placeholder item"), QStringLiteral("Placeholder detail")));
    // Takes the spare height when the card grows, so that the tiles stay together at the top.
    column->addStretch(1);
    return new ContentCard(content, QMargins(14, 14, 14, 14));
}

// The row has no widget of its own yet; the two panels get their parent when the caller adds the
// row to a page's column. Equal stretch gives both the same share of the width.
QHBoxLayout* homePlaceholderPair(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->setSpacing(HomeLayout::kGap);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    return row;
}

}  // namespace

AppSkeletonizer* makeHomeDashboardSkeleton(const AnimationSeams& seams) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(HomeLayout::kWideSidePadding, HomeLayout::kWideTopPadding, HomeLayout::kWideSidePadding,
                               HomeLayout::kWideBottomPadding);
    column->setSpacing(HomeLayout::kGap);
    column->addLayout(homePlaceholderPair(homeFeaturedPlaceholder(), homeFeaturedPlaceholder()));
    // The cards of the first pair are fixed in height, so the stretch of 1 hands the remaining
    // height of the page to this pair.
    column->addLayout(homePlaceholderPair(homeListPanelPlaceholder(), homeListPanelPlaceholder()), 1);
    return new AppSkeletonizer(page, true, nullptr, seams);
}

// A `pictureHeight` of 0 or less leaves the picture card out, and an empty `trailing` leaves the
// end of the rows without a glyph.
AppSkeletonizer* makeHomeSubPageSkeleton(int chips, int pictureHeight, LineGlyph rowGlyph,
                                         std::optional<LineGlyph> trailing, const AnimationSeams& seams) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    AppSkeletonListTile::Options title;
    title.leading = LineGlyph::edit;
    title.titleLines = {QStringLiteral("Placeholder page title")};
    title.subtitleLines = {QStringLiteral("A line that says what the page keeps for the Homepage")};
    headerColumn->addWidget(new AppSkeletonListTile(title));
    headerColumn->addWidget(new AppSkeletonChipRow(chips));
    column->addWidget(new ContentCard(header, QMargins(16, 16, 16, 16)));
    if (pictureHeight > 0) {
        auto* active = new QWidget;
        auto* activeColumn = new QVBoxLayout(active);
        activeColumn->setContentsMargins(0, 0, 0, 0);
        activeColumn->addWidget(homePlaceholderTile(rowGlyph, QStringLiteral("Active picture"), {}));
        auto* block = new HomeSkeletonPictureBlock;
        // Bounds the block, whose expanding policy would otherwise let it grow with the page.
        block->setFixedHeight(pictureHeight);
        activeColumn->addWidget(block);
        column->addWidget(new ContentCard(active, QMargins(16, 16, 16, 16)));
    }
    for (int row = 0; row < 4; ++row) {
        AppSkeletonListTile::Options options;
        options.leading = rowGlyph;
        options.trailing = trailing;
        options.titleLines = {QStringLiteral("Placeholder item")};
        options.subtitleLines = {QStringLiteral("Placeholder detail")};
        column->addWidget(new ContentCard(new AppSkeletonListTile(options), QMargins(12, 12, 12, 12)));
    }
    // Collects the spare height below the last card, so that the cards are not stretched on a tall
    // page.
    column->addStretch(1);
    return new AppSkeletonizer(page, true, nullptr, seams);
}

}  // namespace sk
