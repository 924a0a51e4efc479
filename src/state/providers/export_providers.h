#pragma once

#include "application/export/document_printer.h"
#include "application/export/export_save_dialog.h"
#include "application/export/export_service.h"
#include "application/export/export_share_sheet.h"
#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "application/export/statistics_chart_capture.h"
#include "state/providers/kit/provider.h"

namespace sk {

// What only the widgets can do for the exports: draw a chart as a picture, show the print dialog,
// ask where a file goes, share a file. Their bodies throw UnimplementedError ("<name> must be overridden with
// the window toolkit's form"): the program makes its container with the widgets' forms as their
// overrides, and tests with forms of their own.
extern const Provider<StatisticsChartCapture> statisticsChartCaptureProvider;
extern const Provider<DocumentPrinter> documentPrinterProvider;
extern const Provider<ExportSaveDialog> exportSaveDialogProvider;
extern const Provider<ExportShareSheet> exportShareSheetProvider;

// The PDF of saved records, over the attachment service and the custom header's images, with
// the statistics service's models, the widgets' chart pictures and one font theme for the run.
// Logs "<name> created" under "DataProviders".
extern const Provider<const SavedRecordPdfExporter> savedRecordPdfExporterProvider;
// Saving, printing and sharing exports, counted in the usage statistics. Its PDF exporter has no custom header images of its own: a PDF
// made here shows a header's default images only when the record's own attachments hold them.
extern const Provider<ExportService> exportServiceProvider;

}  // namespace sk
