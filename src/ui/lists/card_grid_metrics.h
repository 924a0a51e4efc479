#pragma once

namespace sk {

// The card width and the column count of a wrapping grid of fixed-width cards.
struct CardGridMetrics {
    double cardWidth = 0;
    int columnCount = 1;
    bool operator==(const CardGridMetrics&) const = default;
};

inline constexpr int kCardGridSpacing = 12;

// Every card is the maximum card width wide, or the available width when that is smaller; an
// unbounded (infinite) or undefined (NaN) available width counts as the maximum card width. The
// column count, which paces the cards' entry, is how many cards fit in a row with 12 between them,
// at least 1 and at most the number of cards (1 when there are none).
CardGridMetrics cardGridMetrics(double availableWidth, double maxCardWidth, int cardCount);

}  // namespace sk
