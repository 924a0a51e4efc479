#include "state/providers/local_sync_providers.h"

#include "state/providers/backup_providers.h"
#include "state/providers/import_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"

namespace sk {

const Provider<LocalSyncReviewService> localSyncReviewServiceProvider =
    serviceProvider<LocalSyncReviewService>("localSyncReviewServiceProvider", [](Ref& ref) {
        LocalSyncReviewServiceParts parts{
            ref.watch(sectionArchiveServiceProvider),  ref.watch(importServiceProvider),
            ref.watch(formTemplateRepositoryProvider), ref.watch(classGroupRepositoryProvider),
            ref.watch(groupRepositoryProvider),        ref.watch(savedRecordRepositoryProvider),
            ref.watch(appProfileServiceProvider),      {}};
        parts.temporaryDirectory = [&directories = ref.watch(appDirectoriesProvider)] {
            return directories.getAppTemporaryDirectory();
        };
        return std::make_shared<LocalSyncReviewService>(std::move(parts));
    });

}  // namespace sk
