/*
 * Checks how the card grid turns its width into columns, how its cards enter when first shown, and
 * how it looks below a selection toolbar. The geometry tests read card positions after the events
 * of show() have been processed, since the layout is not settled before that. The entry effects
 * run on a manual animation, so a card settles only when a test advances the time.
 */
#include "ui/lists/wrapped_card_grid.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/card_grid_window.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace sk {
namespace wrapped_card_grid_test {
namespace {

// The cards are empty widgets, so the minimum height is what gives each row a known height. They
// have no parent here and are handed straight to a grid.
QList<QWidget*> plainCards(int count, int height = 120) {
    QList<QWidget*> cards;
    for (int i = 0; i < count; ++i) {
        auto* card = new QWidget;
        card->setMinimumHeight(height);
        cards.append(card);
    }
    return cards;
}

// With the scroll bar off, the full width goes to the cards, which the exact numbers in the tests
// depend on: a grid 300 wide gives a card 300 wide.
void showWithoutScrollBar(WrappedCardGrid& grid, QSize size) {
    grid.scrollView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.resize(size);
    grid.show();
    QApplication::processEvents();
}

TEST(WrappedCardGridTest, AThousandWideGridOfFourHundredCardsHasTwoColumns) {
    test::ManualAnimation animation;
    WrappedCardGrid grid(plainCards(5), 400, {}, nullptr, animation.seams());
    showWithoutScrollBar(grid, {1000, 900});
    // Two cards and one gap take 400 + 12 + 400 = 812 of the 1000 pixels. A third column would
    // need 1224, so the count stays at two and the cards keep their 400.
    EXPECT_EQ(grid.metrics(), (CardGridMetrics{400, 2}));
    const QList<QWidget*>& cards = grid.cards();
    for (QWidget* card : cards) EXPECT_EQ(card->width(), 400);
    EXPECT_EQ(cards[0]->y(), cards[1]->y());
    EXPECT_EQ(cards[1]->x(), 412);
    EXPECT_EQ(cards[2]->y(), cards[0]->y() + 120 + 12) << "the third card wraps to the next row";
    EXPECT_EQ(cards[2]->x(), 0);
}

TEST(WrappedCardGridTest, ANarrowGridGivesOneFullWidthCardPerRow) {
    test::ManualAnimation animation;
    WrappedCardGrid grid(plainCards(2), 400, {}, nullptr, animation.seams());
    showWithoutScrollBar(grid, {300, 600});
    // The preferred 400 does not fit into 300, so the card shrinks to the grid's width instead of
    // being cut off.
    EXPECT_EQ(grid.metrics(), (CardGridMetrics{300, 1}));
    EXPECT_EQ(grid.cards()[0]->width(), 300);
    EXPECT_GT(grid.cards()[1]->y(), grid.cards()[0]->y());
}

TEST(WrappedCardGridTest, CardsEnterInADiagonalWaveWhenFirstShown) {
    test::ManualAnimation animation;
    WrappedCardGrid grid(plainCards(3), 400, {}, nullptr, animation.seams());
    showWithoutScrollBar(grid, {1000, 600});
    // An effect on the card marks it as still entering; it is removed once the card has settled.
    // Without this check the null checks below would also pass for a grid that never animates.
    for (QWidget* card : grid.cards()) ASSERT_NE(card->graphicsEffect(), nullptr);
    // After 420 ms the cards whose row and column add up to 0 or 1 are settled. The third card
    // sits at row 1, column 0, so it finishes along with the second at row 0, column 1.
    animation.advanceMilliseconds(60 + 360);
    QApplication::processEvents();
    EXPECT_EQ(grid.cards()[0]->graphicsEffect(), nullptr) << "settled";
    EXPECT_EQ(grid.cards()[1]->graphicsEffect(), nullptr);
    EXPECT_EQ(grid.cards()[2]->graphicsEffect(), nullptr) << "row 1, column 0: the same wave step as the second";
}

TEST(WrappedCardGridTest, AGridOfFormCardsUnderTheSelectionToolbarLooksAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark, AppThemeDecorationIntensity::expressive);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        test::ManualAnimation animation;
        QWidget window;
        window.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->setSpacing(16);
        auto* toolbar = new BulkSelectionToolbar;
        toolbar->setSelection(2, false, true);
        layout->addWidget(toolbar);
        auto* grid = new WrappedCardGrid(test::formCards(), 300, {}, nullptr, animation.seams());
        grid->scrollView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(grid, 1);
        // The margins leave 660 - 32 = 628 pixels for the grid, enough for two cards of 300 with a
        // gap of 12 (612) but not for three.
        window.resize(660, 330);
        window.show();
        QApplication::processEvents();
        // The entry wave has to be over before the grab, and the events after it let the cards
        // repaint in their settled state.
        animation.advanceMilliseconds(1000);
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(window.grab().toImage(), "card_grid", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace wrapped_card_grid_test
}  // namespace sk
