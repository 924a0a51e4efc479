/*
 * Assembles the PDF exporter and the export service together with the parts they are built from.
 * Each of the two builders puts those parts in one shared owner and gives out a pointer to a
 * single member of it, which keeps the whole owner alive. The chart capture, dialogs, printer and
 * share sheet come from the container through the widget-form providers and are only referred to
 * here.
 */
#include "state/providers/export_providers.h"

#include "application/export/report_statistics_block.h"
#include "application/export/vasorec_exporter.h"
#include "application/usage/usage_stats_service.h"
#include "application/statistics/class_selector_statistics_service.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/unimplemented_error.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"
#include "state/providers/widget_form.h"

#include <optional>

namespace sk {
namespace {

// A PDF exporter with what it draws with: the statistics models and the documents' fonts.
struct OwnedPdfExporter {
    // `headerAssets` may be null, as the export service below passes it. The chart capture and the
    // clock are borrowed from the caller, not owned by this struct.
    OwnedPdfExporter(const AttachmentService* attachments, const CustomHeaderAssetService* headerAssets,
                     StatisticsChartCapture& charts, const Clock& clock)
        : exporter({attachments, headerAssets, models, charts, documents, clock}) {}

    // Members are made in the order they are declared: the models take the statistics service, and
    // the exporter takes the models and the documents. Moving a member above one it takes would
    // hand over something not yet made.
    ClassSelectorStatisticsService statistics;
    ServiceReportStatisticsModels models{statistics};
    pdf::PdfDocumentFactory documents;
    SavedRecordPdfExporter exporter;  // goes before what it uses
};

}  // namespace

const Provider<StatisticsChartCapture> statisticsChartCaptureProvider =
    widgetForm<StatisticsChartCapture>("statisticsChartCaptureProvider");
const Provider<DocumentPrinter> documentPrinterProvider = widgetForm<DocumentPrinter>("documentPrinterProvider");
const Provider<ExportSaveDialog> exportSaveDialogProvider = widgetForm<ExportSaveDialog>("exportSaveDialogProvider");
const Provider<ExportShareSheet> exportShareSheetProvider = widgetForm<ExportShareSheet>("exportShareSheetProvider");

const Provider<const SavedRecordPdfExporter> savedRecordPdfExporterProvider =
    serviceProvider<const SavedRecordPdfExporter>("savedRecordPdfExporterProvider", [](Ref& ref) {
        const AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        const CustomHeaderAssetService& headerAssets = ref.watch(customHeaderAssetServiceProvider);
        StatisticsChartCapture& charts = ref.watch(statisticsChartCaptureProvider);
        const Clock& clock = ref.watch(clockProvider);
        const auto owned = std::make_shared<const OwnedPdfExporter>(&attachments, &headerAssets, charts, clock);
        // Shares ownership of the whole owner while pointing at its exporter. As long as somebody
        // holds this pointer, the models and the fonts behind the exporter stay alive too.
        return std::shared_ptr<const SavedRecordPdfExporter>(owned, &owned->exporter);
    });

const Provider<ExportService> exportServiceProvider("exportServiceProvider", [](Ref& ref) {
    // Keeps the export service in one object with the PDF and package exporters it is made from,
    // so that they live and end together.
    struct Owned {
        Owned(const AttachmentService& attachments, StatisticsChartCapture& charts, const Clock& clock)
            : pdf(&attachments, nullptr, charts, clock), packages(attachments, clock) {}
        OwnedPdfExporter pdf;
        VasoRecExporter packages;
        // Empty until the builder fills it, because it needs the finished members above. Being
        // last, it is destroyed before them.
        std::optional<ExportService> service;
    };
    // Read one by one: the order a missing form is reported in must not depend on the compiler.
    const AttachmentService& attachments = ref.watch(attachmentServiceProvider);
    const Clock& clock = ref.watch(clockProvider);
    UsageStatsService& usage = ref.watch(usageStatsServiceProvider);
    ExportSaveDialog& saveDialog = ref.watch(exportSaveDialogProvider);
    DocumentPrinter& printer = ref.watch(documentPrinterProvider);
    ExportShareSheet& shareSheet = ref.watch(exportShareSheetProvider);
    StatisticsChartCapture& charts = ref.watch(statisticsChartCaptureProvider);
    const auto owned = std::make_shared<Owned>(attachments, charts, clock);
    // The exporters already stand at their final place inside the shared owner, so references to
    // them stay good. The owner must not be copied or moved from here on.
    owned->service.emplace(ExportServiceParts{owned->pdf.exporter, owned->packages, attachments, owned->pdf.models,
                                              clock, saveDialog, printer, shareSheet, &usage});
    // Points at the service inside the optional but holds the whole owner; emptying or refilling
    // the optional later would leave this pointer with nothing valid behind it.
    return std::shared_ptr<ExportService>(owned, &*owned->service);
});

}  // namespace sk
