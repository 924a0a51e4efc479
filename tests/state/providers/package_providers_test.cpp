#include "state/providers/package_providers.h"

#include "application/export/scripted_export_platform.h"
#include "state/providers/export_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "support/log_capture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace sk {
namespace package_providers_test {
namespace {

class PackageProvidersTest : public test::ProviderGraphFixture {};

TEST_F(PackageProvidersTest, ThePackageServiceIsMadeOnceAndSavesThroughTheWidgetsDialogWithItsCount) {
    test::ScriptedSaveDialog dialog;
    test::ScriptedShareSheet shareSheet;
    ProviderContainer withForms({dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
                                 uuidSourceProvider.overrideWith(ids), exportSaveDialogProvider.overrideWith(dialog),
                                 exportShareSheetProvider.overrideWith(shareSheet)});
    test::LogCapture logs;
    SectionArchiveService& packages = withForms.read(sectionArchiveServiceProvider);
    EXPECT_EQ(&withForms.read(sectionArchiveServiceProvider), &packages);
    const auto created = logs.withPrefix("sectionArchiveServiceProvider created");
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].component, "DataProviders");

    Group group;
    group.id = "g1";
    group.name = "Rooms";
    const QString target = QDir(layer->appDataDirectory()).filePath("Rooms.kgrp");
    dialog.answers.push_back(target);
    const auto saved = packages.saveArchive(packages.buildGroupsArchive({group}).value());
    ASSERT_TRUE(saved.isSuccess()) << saved.error().message().toStdString();
    EXPECT_EQ(saved.value(), target);
    EXPECT_EQ(withForms.read(usageStatsServiceProvider).getState().counter("exports_archive"), 1);
}

}  // namespace
}  // namespace package_providers_test
}  // namespace sk
