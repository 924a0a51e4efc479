/*
 * Builds the record package import from services and a repository that other providers own; the
 * import service is handed these and creates none of them.
 */
#include "state/providers/import_providers.h"

#include "state/providers/record_service_providers.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"

namespace sk {

const Provider<ImportService> importServiceProvider =
    serviceProvider<ImportService>("importServiceProvider", [](Ref& ref) {
        // Taken one by one because the order in which a call's arguments are evaluated is not
        // fixed.
        SavedRecordService& records = ref.watch(savedRecordServiceProvider);
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        AttachmentLinkRepository& links = ref.watch(attachmentLinkRepositoryProvider);
        return std::make_shared<ImportService>(records, attachments, &links);
    });

}  // namespace sk
