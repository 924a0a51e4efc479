#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/saved_record_pdf_options.h"
#include "application/export/report_export_blocks.h"
#include "application/export/statistics_chart_capture.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <vector>

namespace sk {

// A chart of a statistics field, drawn as a picture before its record is laid out.
struct CapturedStatisticsVisual {
    StatisticsVisualDisplay visual;
    QByteArray pngBytes;
};

// The charts of one record by statistics field id, in the order of each model's charts; a field
// none of whose charts could be drawn has no entry.
using CapturedStatistics = QHash<QString, QList<CapturedStatisticsVisual>>;

// Draws every chart of the ready statistics blocks among `blocks`, one after the other. A chart
// the capture gives nothing for is left out. Throws SavedRecordPdfExportCancelled when the check
// says so before a block, or before or after a chart; a capture that throws ends the export with
// its error. `capture` must outlive the task.
QCoro::Task<CapturedStatistics> captureStatisticsImages(QList<ReportExportBlock> blocks,
                                                        StatisticsChartCapture& capture,
                                                        PdfExportCancelCheck isCancelled);

// How tall a chart's picture stands in the PDF: its configured height + 44, within 220..280 pt.
double statisticsChartImageHeight(const StatisticsVisualStyleConfig& style);

// The free space a chart needs before it starts, so that it is not begun near a page's end: the
// picture, its frame and name, and the charts' title before the first one.
double statisticsChartBlockMinimumFreeSpace(const StatisticsVisualDisplay& visual, bool includeSectionHeader);

// The colour with its HSL lightness multiplied by 1.5 - strength (at most full lightness), hue,
// saturation and opacity kept: the fill (0.1) and border (0.35) of a metric card.
QColor shadedColour(const QColor& colour, double strength);

// A statistics field in the PDF: its label and description, the metrics as small coloured cards,
// the breakdown as a framed list of counts, and each captured chart in a frame; a block that is
// not ready prints its message instead of the charts, and one whose charts could not be drawn
// says "Statistics preview unavailable.". Page breaks before the charts keep each from starting
// near a page's end; the list is content of a record's page flow.
std::vector<pdf::Element> statisticsBlockElements(const ReportStatisticsBlock& block,
                                                  const QList<CapturedStatisticsVisual>& captured, double contentWidth);

}  // namespace sk
