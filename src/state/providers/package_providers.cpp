#include "state/providers/package_providers.h"

#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"

namespace sk {

const Provider<SectionArchiveService> sectionArchiveServiceProvider =
    serviceProvider<SectionArchiveService>("sectionArchiveServiceProvider", [](Ref& ref) {
        // Read one by one: the order a missing form is reported in must not depend on the compiler.
        GroupRepository& groups = ref.watch(groupRepositoryProvider);
        const Clock& clock = ref.watch(clockProvider);
        UuidSource& ids = ref.watch(uuidSourceProvider);
        ExportSaveDialog& saveDialog = ref.watch(exportSaveDialogProvider);
        ExportShareSheet& shareSheet = ref.watch(exportShareSheetProvider);
        UsageStatsService& usage = ref.watch(usageStatsServiceProvider);
        ConnectionLinkService& links = ref.watch(connectionLinkServiceProvider);
        ClassGroupRepository& classGroups = ref.watch(classGroupRepositoryProvider);
        StudentRepository& students = ref.watch(studentRepositoryProvider);
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        return std::make_shared<SectionArchiveService>(SectionArchiveServiceParts{
            groups, clock, ids, saveDialog, shareSheet, &usage, &links, {}, &classGroups, &students, &attachments});
    });

}  // namespace sk
