#pragma once

#include "application/export/export_error.h"
#include "application/transit/export/transit_table_export_input.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QStringList>
#include <QTimeZone>

#include <vector>

namespace sk {

// The transit grid as rows of texts: the header ("No.", "Name", each subtopic's label, "TP" for a
// Malay table or "ML" for an English one), the dates (two empty texts, each subtopic's date
// label in `localZone`, an empty text), then one row per student by sort order: `sortOrder` + 1,
// the name, each subtopic's stored value and the row's `tpValue` (empty where nothing is stored).
// Subtopics in the table's stored order, of every page.
std::vector<QStringList> transitTableGridRows(const std::optional<TransitSheet>& sheet, const QList<Student>& students,
                                              const TransitTable& table, const QTimeZone& localZone);

// The workbook's one sheet name: the export subject, trimmed, "Transit" when empty; each of
// : \ / ? * [ ] made a space (inner runs of spaces stay), trimmed again, "Transit" when empty, and
// cut to its first 31 characters.
QString transitTableSheetName(const TransitTable& table);

// A workbook of one sheet of text cells: "Teacher Name", "Subject" (the export subject) and
// "Class" (the export class) with their values in rows 1 to 3, row 4 empty, the grid rows from
// row 5. Fails with `xlsxGeneration` when the writer does.
[[nodiscard]] Result<QByteArray, ExportError> transitTableWorkbookBytes(const TransitTableExportInput& input,
                                                                        const QTimeZone& localZone);

}  // namespace sk
