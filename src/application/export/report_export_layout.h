#pragma once

#include "application/export/report_export_blocks.h"
#include "application/export/report_statistics_block.h"
#include "core/time/system_time_zone.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace sk {

// A saved record in the form every writer draws from. Plain functions: no state, no storage,
// no drawing.

// One block per field of the record's template snapshot, in stored order, then the custom
// footer block when there is one. Snapshots of an unknown type give nothing. Class selectors
// and fields lists give their tables, statistics fields their statistics block (through
// `statistics`), layout fields a non-data block, and every other field a common field block
// with its formatted value, unless its id is in `hiddenFieldIds` (from
// resolveGloballyHiddenEmptyFieldIds; the hidden ids leave out plain data fields only). Dates of
// records-compiler tables, and dated values that name their zone, are written in `localZone`.
QList<ReportExportBlock> buildReportExportBlocks(const SavedRecord& record, const QStringList& hiddenFieldIds,
                                                 const ReportStatisticsModelBuilder& statistics,
                                                 const QTimeZone& localZone = systemTimeZone());

// The footer block of a template whose footer and custom footer are both on: one column per
// visible footer block, labelled with the block's trimmed label ("Footer Content" when blank),
// 35 pt between label and entries when the first slot is empty space (else 8), and one entry
// per slot that yields one: a label slot its text (when not blank), a fillable slot its
// formatted value in the record (dated values in `localZone`). None when either switch is off.
std::optional<ReportCustomFooterBlock> buildCustomFooterReportBlock(
    const SavedRecord& record, const QTimeZone& localZone = systemTimeZone());

}  // namespace sk
