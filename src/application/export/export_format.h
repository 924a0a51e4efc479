#pragma once

#include "core/time/system_time_zone.h"
#include "core/time/timestamp.h"

#include <QList>
#include <QString>
#include <QTimeZone>

namespace sk {

struct SavedRecord;

// The kinds of file the export service writes, in the order the export screens offer them.
enum class ExportFormat { vasorec, csv, xlsx, pdf };

// "Record Archive", "CSV", "Excel", "PDF": the save dialog is titled "Save " + the label.
QString exportFormatLabel(ExportFormat format);
// The extension with its dot: ".krcd", ".csv", ".xlsx", ".pdf".
QString exportFormatExtension(ExportFormat format);

// The proposed file name of an export: "export" + the extension without records, else the
// default name of the format for the first record's save time and template title.
QString generateExportFilename(const QList<SavedRecord>& records, ExportFormat format,
                               const QTimeZone& localZone = systemTimeZone());

}  // namespace sk
