#pragma once

#include "application/transit/export/transit_table_export_input.h"
#include "core/time/timestamp.h"

#include <QByteArray>

namespace sk {

// The table file of a transit table: a plain JSON document of kind "transit_table_export"
// (schema 1), indented by two spaces, keys in a fixed order: "schemaVersion", "kind",
// "exportedAt" (`exportedAt` in UTC), "table" (its names, export names or null, type,
// language, times and subtopics in stored order), "className" (as given), "students" and "rows"
// (one each per student, by sort order; a missing row gives empty maps and TP). Topic pages, the
// TP of each page, the star choices, the header overrides and the shared form values stay out.
// It carries the forms package's extension but is no ZIP package; nothing reads it back.
QByteArray transitTablePackageBytes(const TransitTableExportInput& input, const Timestamp& exportedAt);

}  // namespace sk
