/*
 * Works out card width and column count for a wrapping grid.
 */
#include "ui/lists/card_grid_metrics.h"

#include <algorithm>
#include <cmath>

namespace sk {

CardGridMetrics cardGridMetrics(double availableWidth, double maxCardWidth, int cardCount) {
    const double width = std::isfinite(availableWidth) ? availableWidth : maxCardWidth;
    const double card = std::min(maxCardWidth, width);
    // The last card needs no gap after it, hence the added spacing: width 436 with 100 px cards
    // gives 448 / 112 = 4.
    const int fitting = static_cast<int>(std::floor((width + kCardGridSpacing) / (card + kCardGridSpacing)));
    return {card, std::clamp(fitting, 1, std::max(1, cardCount))};
}

}  // namespace sk
