/*
 * Drives the package, import, profile and backup providers together, from building an archive to
 * reading it back. Most tests make their own container from the fixture's overrides, in which a
 * scripted dialog and share sheet take the place of the real ones. What a service reports is then
 * compared with what was stored, with the usage counters or with the contents of the written file.
 * The log shows which services were built and how often.
 */
#include "state/providers/package_providers.h"

#include "application/await_task.h"
#include "application/export/scripted_export_platform.h"
#include "application/records/saved_record_sync_payload.h"
#include "state/providers/backup_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/import_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sk {
namespace package_providers_test {
namespace {

// The container with the save dialog and share sheet of the widgets in their test forms.
class PackageProvidersTest : public test::ProviderGraphFixture {
protected:
    // Gives a new list on each call, so a test may add overrides of its own before making a
    // container. The data layer is the fixture's, so data written through it directly is visible
    // to that container's services.
    std::vector<ProviderOverride> withDialogs() {
        return {dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
                exportSaveDialogProvider.overrideWith(dialog), exportShareSheetProvider.overrideWith(shareSheet)};
    }

    test::ScriptedSaveDialog dialog;
    test::ScriptedShareSheet shareSheet;
};

TEST_F(PackageProvidersTest, ThePackageServiceIsMadeOnceAndSavesThroughTheWidgetsDialogWithItsCount) {
    ProviderContainer withForms(withDialogs());
    test::LogCapture logs;
    SectionArchiveService& packages = withForms.read(sectionArchiveServiceProvider);
    EXPECT_EQ(&withForms.read(sectionArchiveServiceProvider), &packages);
    // The service was read twice above, so a single line here shows that the second read built
    // nothing.
    const auto created = logs.withPrefix("sectionArchiveServiceProvider created");
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].component, "DataProviders");

    Group group;
    group.id = "g1";
    group.name = "Rooms";
    const QString target = QDir(layer->appDataDirectory()).filePath("Rooms.kgrp");
    // The answer has to be waiting before the save starts, because the scripted dialog gives it
    // back when asked for a path.
    dialog.answers.push_back(target);
    const auto saved = packages.saveArchive(packages.buildGroupsArchive({group}).value());
    ASSERT_TRUE(saved.isSuccess()) << saved.error().message().toStdString();
    // The path reported is the one the dialog answered, with no suffix added to a name that
    // already ends in .kgrp.
    EXPECT_EQ(saved.value(), target);
    EXPECT_EQ(withForms.read(usageStatsServiceProvider).getState().counter("exports_archive"), 1);
}

TEST_F(PackageProvidersTest, ThePackageServiceBuildsAndImportsProfilePackagesThroughTheProfileService) {
    ProviderContainer withForms(withDialogs());
    AppProfileService& profile = withForms.read(appProfileServiceProvider);
    AppProfileState state = profile.captureState();
    // A change from the captured state, which the archive must carry and the import must bring
    // back.
    state.locale = AppLocale::bahasaMelayu;
    ASSERT_TRUE(profile.applyState(state).isSuccess());
    SectionArchiveService& packages = withForms.read(sectionArchiveServiceProvider);
    const auto built = packages.buildProfileArchive();
    ASSERT_TRUE(built.isSuccess());
    EXPECT_EQ(built.value().kind, ArchivePackageKind::profile);

    // Clears the profile between building and importing, so the locale checked at the end can come
    // only from the archive's bytes.
    ASSERT_TRUE(profile.clearProfile().isSuccess());
    EXPECT_EQ(packages.importProfileArchive(built.value().bytes).imported.at(ArchivePackageKind::profile), 1);
    EXPECT_EQ(profile.captureState().locale, AppLocale::bahasaMelayu);
}

TEST_F(PackageProvidersTest, TheRecordImportIsMadeOnceOverTheStoredRecordsAndThePackageServiceTakesIt) {
    ProviderContainer withForms(withDialogs());
    test::LogCapture logs;
    (void)withForms.read(sectionArchiveServiceProvider);
    // Only the package service has been read so far, so this line comes from building its
    // dependencies. The read that follows must find that same instance.
    EXPECT_EQ(logs.withPrefix("importServiceProvider created").size(), 1) << "made as the package service's collaborator";
    ImportService& imports = withForms.read(importServiceProvider);
    EXPECT_EQ(&withForms.read(importServiceProvider), &imports);

    SavedRecord record;
    record.id = QStringLiteral("dddddddd-0000-4000-8000-000000000001");
    record.templateSnapshot.title = QStringLiteral("Quiz");
    record.students = {StudentSnapshot{.id = "s1", .displayName = "Ali"}};
    // The record is stored first, and the document below is made from the same record, so
    // importing it meets an id that is already there.
    ASSERT_TRUE(withForms.read(savedRecordServiceProvider).upsertSavedRecord(record).isSuccess());
    // A bare JSON document of version 2, written by hand instead of exported, with the one record
    // in its sync form.
    const Json document{{"version", 2}, {"exportedAt", "2025-03-04T14:05:00Z"},
                        {"records", Json::array({savedRecordSyncPayload(record)})}};
    const ImportResult result = imports.validateFile(QByteArray::fromStdString(document.dump()), QStringLiteral("q.krcd"));
    EXPECT_TRUE(result.isValid());
    // A duplicate is counted but does not make the file invalid: one record in the document, one
    // match in the store.
    EXPECT_EQ(result.duplicateCount(), 1);

    // A record package named in capitals is checked as one whatever kind was asked for.
    const ArchiveImportPreview preview = test::awaitTask(withForms.read(sectionArchiveServiceProvider)
                                                             .validateArchive(QByteArray::fromStdString(document.dump()),
                                                                              QStringLiteral("Q.KRCD"), {},
                                                                              ArchivePackageKind::forms));
    // The caller asked for forms, but the name ends in KRCD, and the extension decides without
    // regard to case.
    EXPECT_EQ(preview.expectedKind, ArchivePackageKind::records);
    EXPECT_TRUE(preview.isValid());
    EXPECT_EQ(preview.entityCounts, (ArchiveEntityCounts{{"records", 1}}));
    EXPECT_EQ(preview.warnings.size(), 1) << "the record already here";
    // The bytes are a plain document and not an archive, so the preview has no manifest to show.
    EXPECT_TRUE(preview.manifest.empty());
}

TEST_F(PackageProvidersTest, AFullBackupIsBuiltInTheUsersTemporaryFolderWithRecordsFromTheProgramsExporter) {
    std::vector<ProviderOverride> overrides = withDialogs();
    // The shared list has no folders in it; they are added here so that the backup is built under
    // the test's own temporary folder.
    overrides.push_back(appDirectoriesProvider.overrideWith(directories));
    ProviderContainer graph(std::move(overrides));
    // Made beforehand so that the builder has an existing folder to write into; mkpath also
    // succeeds when the folder is already there.
    QDir().mkpath(platform.temporary);
    SavedRecord record;
    record.id = QStringLiteral("dddddddd-0000-4000-8000-000000000002");
    record.templateSnapshot.title = QStringLiteral("Quiz");
    // Written through the repository directly, so the backup has one record to export without
    // going through the record service.
    ASSERT_TRUE(layer->savedRecords().create(record).isSuccess());

    const auto built = test::awaitTask(graph.read(sectionArchiveServiceProvider).buildMasterArchive());
    ASSERT_TRUE(built.isSuccess()) << built.error().message().toStdString();
    EXPECT_EQ(QFileInfo(built.value().filePath).absolutePath(), directories.getAppTemporaryDirectory());
    auto backup = ArchivePackageCodec::openFile(built.value().filePath, kFullBackupZipLimits);
    ASSERT_TRUE(backup.isSuccess());
    // A package inside a package: the backup is opened first, then this member is taken out and
    // decoded by the records codec. The source text in its export data shows which exporter wrote
    // it.
    auto records = backup.value().members.read("packages/records/records.krcd");
    ASSERT_TRUE(records.isSuccess());
    const auto package = VasoRecPackageCodec::decode(records.value());
    ASSERT_TRUE(package.isSuccess());
    EXPECT_EQ(package.value().exportData["exportedFrom"], "Vaso Ledger v1.0.0");
}

TEST_F(PackageProvidersTest, TheBackupFolderIsReadWhenFirstAskedAndAgainAfterAnInvalidation) {
    // No data layer is given, and reading that provider without an override throws, so the backup
    // information has to come from the folders alone.
    ProviderContainer graph({appDirectoriesProvider.overrideWith(directories)});
    const QString folder = QDir(layer->appDataDirectory()).filePath("VASO_Scriba_Backups");
    auto& info = graph.read(backupInfoProvider);
    ASSERT_TRUE(spinUntil([&] { return info.value().hasData(); }));
    // The folder does not exist yet. That counts as having no backups, not as an error, and the
    // path is still reported.
    EXPECT_FALSE(info.value().data().hasBackups);
    EXPECT_EQ(info.value().data().backupDirectoryPath, folder);

    ASSERT_TRUE(QDir().mkpath(folder));
    // An empty file is enough, because the information checked here is the count and the file
    // name.
    QFile file(folder + "/term1.kall");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Without this the provider would keep the answer from before the file was written.
    graph.invalidate(backupInfoProvider);
    auto& again = graph.read(backupInfoProvider);
    ASSERT_TRUE(spinUntil([&] { return again.value().hasData(); }));
    EXPECT_EQ(again.value().data().backupCount, 1);
    EXPECT_EQ(again.value().data().latestBackupFileName, QStringLiteral("term1.kall"));
}

}  // namespace
}  // namespace package_providers_test
}  // namespace sk
