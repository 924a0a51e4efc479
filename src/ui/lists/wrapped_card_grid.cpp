/*
 * Places the given cards in a wrapping flow inside a scroll area and gives them all one fixed
 * width, worked out from the viewport. Each resize and each show applies that width again, and the
 * first show also plays the entry animation, staggered by the column count from the same metrics.
 */
#include "ui/lists/wrapped_card_grid.h"

#include "ui/cards/staggered_entry_animation.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace sk {

WrappedCardGrid::WrappedCardGrid(QList<QWidget*> cards, double maxCardWidth, QMargins padding, QWidget* parent,
                                 const AnimationSeams& seams)
    : QWidget(parent), cards_(std::move(cards)), maxCardWidth_(maxCardWidth), padding_(padding), seams_(seams) {
    content_ = new QWidget;
    auto* flow = new FlowLayout(content_, kCardGridSpacing, kCardGridSpacing);
    for (QWidget* card : cards_) flow->addWidget(card);
    scroll_ = new AppSilkySingleChildScrollView(content_, padding_, this, seams_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
}

CardGridMetrics WrappedCardGrid::metrics() const {
    // Measured on the viewport, where the cards really lie: 400 wide with 16 of padding on both
    // sides leaves 368.
    const int available = scroll_->viewport()->width() - padding_.left() - padding_.right();
    return cardGridMetrics(available, maxCardWidth_, int(cards_.size()));
}

void WrappedCardGrid::applyCardWidth() {
    // Rounding down keeps a row's cards from adding up to more than the metrics allow; the minimum
    // of 1 below keeps the width positive when there is no room yet.
    const int width = int(std::floor(metrics().cardWidth));
    for (QWidget* card : cards_) card->setFixedWidth(std::max(1, width));
}

void WrappedCardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyCardWidth();
}

void WrappedCardGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyCardWidth();
    // Hiding the grid and showing it again sizes the cards anew but does not repeat their
    // entrance.
    if (entered_) return;
    entered_ = true;
    const int columns = metrics().columnCount;
    for (int i = 0; i < cards_.size(); ++i)
        StaggeredEntryAnimation::play(*cards_[i], kGridCardEntry, staggeredGridPosition(i, columns), seams_);
}

}  // namespace sk
