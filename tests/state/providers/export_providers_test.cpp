/*
 * Checks that the PDF exporter and the export service can only be made once the window toolkit's
 * parts have been supplied as overrides, and that they then work through them. Each test first
 * reads the provider from the plain fixture container and expects an error, then builds a
 * container with scripted parts and makes a real PDF.
 */
#include "state/providers/export_providers.h"

#include "application/await_task.h"
#include "application/export/scripted_export_platform.h"
#include "state/providers/kit/unimplemented_error.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"

#include <gtest/gtest.h>

namespace sk {
namespace export_providers_test {
namespace {

class ExportProvidersTest : public test::ProviderGraphFixture {
protected:
    // Only an id and a title are set, which is enough for a PDF to be made.
    static SavedRecord attendance() {
        SavedRecord record;
        record.id = "r1";
        record.templateSnapshot.title = "Attendance";
        return record;
    }
};

TEST_F(ExportProvidersTest, TheRecordPdfIsMadeThroughTheContainerWithTheWidgetsChartPictures) {
    try {
        container->read(savedRecordPdfExporterProvider);
        // Getting here means that nothing was thrown. Without this line a missing error would let
        // the test pass.
        ADD_FAILURE() << "the exporter was made without a chart capture";
    } catch (const UnimplementedError& error) {
        // The message is compared in full because it names the provider to override, which is what
        // a developer needs when the setup is incomplete.
        EXPECT_STREQ(error.what(), "statisticsChartCaptureProvider must be overridden with the window toolkit's form");
    }
    test::ScriptedChartCapture charts;
    // The new container uses the same data layer and adds only the chart capture. No save dialog
    // or printer is needed to make the exporter.
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        dataLayerProvider.overrideWith(*layer), statisticsChartCaptureProvider.overrideWith(charts)});
    const SavedRecordPdfExporter& exporter = container->read(savedRecordPdfExporterProvider);
    const auto pdf = test::awaitTask(exporter.exportSingle(attendance()));
    ASSERT_TRUE(pdf.isSuccess()) << toText(pdf.error()).toStdString();
    // A PDF file starts with these characters, so this tells a real document from empty or wrong
    // bytes.
    EXPECT_TRUE(pdf.value().bytes.startsWith("%PDF"));
    // Comparing addresses shows that a second read gives the same object and does not build
    // another.
    EXPECT_EQ(&container->read(savedRecordPdfExporterProvider), &exporter) << "one exporter for the run";
}

TEST_F(ExportProvidersTest, TheExportServiceNeedsTheWidgetsFormsAndPrintsThroughThem) {
    try {
        container->read(exportServiceProvider);
        ADD_FAILURE() << "the service was made without a save dialog";
    } catch (const UnimplementedError& error) {
        // Several parts are absent here, and the save dialog is the one reported.
        EXPECT_STREQ(error.what(), "exportSaveDialogProvider must be overridden with the window toolkit's form");
    }

    test::ScriptedSaveDialog dialog;
    test::ScriptedPrinter printer;
    test::ScriptedShareSheet shareSheet;
    test::ScriptedChartCapture charts;
    // The container is declared after the scripted parts, so it is destroyed before them and its
    // overrides never outlive what they refer to.
    ProviderContainer withForms({dataLayerProvider.overrideWith(*layer), exportSaveDialogProvider.overrideWith(dialog),
                                 documentPrinterProvider.overrideWith(printer),
                                 exportShareSheetProvider.overrideWith(shareSheet),
                                 statisticsChartCaptureProvider.overrideWith(charts)});
    EXPECT_TRUE(test::awaitTask(withForms.read(exportServiceProvider).printPdf({attendance()})).value());
    ASSERT_EQ(printer.names.size(), 1);
    EXPECT_TRUE(printer.lastPdf.startsWith("%PDF"));
    // The print has to raise the usage counter by exactly one, read through the same container
    // that did the printing.
    EXPECT_EQ(withForms.read(usageStatsServiceProvider).getState().counter("prints_pdf"), 1) << "the print is counted";
}

}  // namespace
}  // namespace export_providers_test
}  // namespace sk
