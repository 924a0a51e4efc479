/*
 * Checks that the transit table export service read from the provider graph is one shared object
 * and saves to the path its dialog answers. The test overrides the save dialog with a scripted
 * one, exports a small PDF and then reads the written file back.
 */
#include "state/providers/transit_providers.h"

#include "application/await_task.h"
#include "application/export/scripted_export_platform.h"
#include "application/transit/export/transit_export_samples.h"
#include "state/providers/export_providers.h"
#include "state/providers/provider_graph_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_export_providers_test {
namespace {

class TransitExportProvidersTest : public test::ProviderGraphFixture {};

TEST_F(TransitExportProvidersTest, OneExportServiceSavesThroughTheWidgetsDialog) {
    test::ScriptedSaveDialog dialog;
    test::ExportFolder folder;
    ProviderContainer withDialog({dataLayerProvider.overrideWith(*layer), exportSaveDialogProvider.overrideWith(dialog)});
    const TransitTableExportService& exports = withDialog.read(transitTableExportServiceProvider);
    EXPECT_EQ(&withDialog.read(transitTableExportServiceProvider), &exports) << "one service for the run";
    // The answer is set before the export starts, because the path it holds is the one the result
    // and the file check expect.
    dialog.answers = {folder.path("Sains.pdf")};
    const auto exported = test::awaitTask(exports.exportTable(TransitTableExportFormat::pdf, test::exportInput(2, 1)));
    ASSERT_TRUE(exported.isSuccess()) << exported.error().message().toStdString();
    EXPECT_EQ(exported.value().path, folder.path("Sains.pdf"));
    EXPECT_TRUE(test::ExportFolder::read(folder.path("Sains.pdf")).startsWith("%PDF"));
}

}  // namespace
}  // namespace transit_export_providers_test
}  // namespace sk
