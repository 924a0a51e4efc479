#pragma once

#include "domain/entities/transit/transit_table.h"

#include <QList>

namespace sk {

// The printable width of a transit table's PDF: A4 less two margins of 24 points.
inline constexpr double kTransitPdfPrintableWidth = 595.2756 - 48;

// The measures of one table of a transit table's PDF, in points, from the subtopic columns it
// shows. The name column takes what the others and the rules (1.8 for the frame, 0.8 for each
// inner line) leave of the printable width, at least 110.
struct TransitPdfTableLayout {
    double numberWidth = 30;
    double nameWidth = 110;
    double subtopicWidth = 33;  // 99 / n below 3 subtopics
    int subtopicCount = 0;
    double tpWidth = 40;
    double themeBandHeight = 24;
    double subjectBandHeight = 26;
    double labelRowHeight = 28;  // 34 when a label has 9 characters or more
    double dateRowHeight = 24;
    double bodyRowHeight = 20;  // 22 when a label has 11 characters or more
    int rowsPerPage = 16;       // 15 for 6 or 7 subtopics, 14 from 8

    // Of the merged header: the two bands, the label row and the date row.
    double headerHeight() const { return themeBandHeight + subjectBandHeight + labelRowHeight + dateRowHeight; }
    bool operator==(const TransitPdfTableLayout&) const = default;
};

TransitPdfTableLayout resolveTransitPdfTableLayout(const QList<TransitSubtopic>& subtopics,
                                                   double printableWidth = kTransitPdfPrintableWidth);

}  // namespace sk
