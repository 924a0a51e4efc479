/*
 * Derives the measures of one table from the number of its subtopics and the longest label, so
 * equal input gives equal pages.
 */
#include "application/transit/export/transit_table_pdf_layout.h"

#include <algorithm>

namespace sk {
namespace {

constexpr double kFrameAllowance = 1.8;
constexpr double kTransitInnerLine = 0.8;

qsizetype longestLabel(const QList<TransitSubtopic>& subtopics) {
    qsizetype longest = 0;
    for (const TransitSubtopic& subtopic : subtopics) longest = std::max(longest, subtopic.label.size());
    return longest;
}

}  // namespace

TransitPdfTableLayout resolveTransitPdfTableLayout(const QList<TransitSubtopic>& subtopics, double printableWidth) {
    TransitPdfTableLayout layout;
    const auto n = static_cast<int>(subtopics.size());
    layout.subtopicCount = n;
    // One subtopic gets 99 and two get 49.5 each, as wide together as three of 33; the max avoids
    // dividing by zero.
    layout.subtopicWidth = n < 3 ? 99.0 / std::max(1, n) : 33.0;
    // There are n + 3 columns, hence n + 2 inner lines. For n = 3, 547.2756 - 1.8 - 4 leaves
    // 541.4756, and the name column gets 372.4756.
    const double ruled = std::max(0.0, printableWidth - kFrameAllowance - (n + 2) * kTransitInnerLine);
    layout.nameWidth =
        std::max(110.0, ruled - layout.numberWidth - layout.tpWidth - n * layout.subtopicWidth);
    const qsizetype longest = longestLabel(subtopics);
    layout.labelRowHeight = longest >= 9 ? 34 : 28;
    layout.bodyRowHeight = longest >= 11 ? 22 : 20;
    layout.rowsPerPage = n < 6 ? 16 : n <= 7 ? 15 : 14;
    return layout;
}

}  // namespace sk
