/*
 * Assembles the archive service from repositories and services that other providers supply. The
 * required collaborators go into the parts by position, the further ones are set by name as
 * pointers, and the finished parts are moved into the service. The record exporter is the one
 * collaborator made here, so the parts share its ownership, while the others are only pointed or
 * referred to.
 */
#include "state/providers/package_providers.h"

#include "application/export/vasorec_exporter.h"
#include "state/providers/backup_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/import_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"

namespace sk {

const Provider<SectionArchiveService> sectionArchiveServiceProvider =
    serviceProvider<SectionArchiveService>("sectionArchiveServiceProvider", [](Ref& ref) {
        // Read one by one: the order a missing form is reported in must not depend on the compiler.
        GroupRepository& groups = ref.watch(groupRepositoryProvider);
        // Kept in a local because two users need the same clock: the parts and the record
        // exporter.
        const Clock& clock = ref.watch(clockProvider);
        UuidSource& ids = ref.watch(uuidSourceProvider);
        ExportSaveDialog& saveDialog = ref.watch(exportSaveDialogProvider);
        ExportShareSheet& shareSheet = ref.watch(exportShareSheetProvider);
        UsageStatsService& usage = ref.watch(usageStatsServiceProvider);
        ConnectionLinkService& links = ref.watch(connectionLinkServiceProvider);
        ImportService& imports = ref.watch(importServiceProvider);
        SectionArchiveServiceParts parts{groups, clock, ids, saveDialog, shareSheet, &usage, &links};
        parts.imports = &imports;
        parts.formTemplates = &ref.watch(formTemplateRepositoryProvider);
        parts.formNoteAssets = &ref.watch(formNoteAssetServiceProvider);
        parts.customHeaderAssets = &ref.watch(customHeaderAssetServiceProvider);
        parts.classGroups = &ref.watch(classGroupRepositoryProvider);
        parts.students = &ref.watch(studentRepositoryProvider);
        // Must be set before the record exporter is made, which dereferences this pointer.
        parts.attachments = &ref.watch(attachmentServiceProvider);
        parts.profile = &ref.watch(appProfileServiceProvider);
        parts.savedRecords = &ref.watch(savedRecordRepositoryProvider);
        // Full backups: their records child, their estimate and the per-user temporary folder.
        parts.recordExporter = std::make_shared<const VasoRecExporter>(*parts.attachments, clock, kVasoRecExportedFrom);
        parts.storage = &ref.watch(storageCalculatorProvider);
        // Captures the directories by reference and asks for the path at each call, so the folder
        // is the one that holds when it is needed, not the one at the time the service was built.
        parts.temporaryDirectory = [&directories = ref.watch(appDirectoriesProvider)] {
            return directories.getAppTemporaryDirectory();
        };
        // The parts are moved from here, so anything further has to be set above this line.
        return std::make_shared<SectionArchiveService>(std::move(parts));
    });

}  // namespace sk
