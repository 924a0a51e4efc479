#pragma once

#include "application/account/account_service.h"
#include "application/activity/activity_log_service.h"
#include "application/assets/custom_header_asset_service.h"
#include "application/assets/form_note_asset_service.h"
#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "application/groups/group_service.h"
#include "application/images/attachment_processing_service.h"
#include "application/images/image_compression_service.h"
#include "application/links/connection_link_service.h"
#include "application/profile/app_profile_service.h"
#include "application/storage/storage_record_reader.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/usage/usage_stats_service.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The application services, each built once from the providers below it and handed to every
// reader. Each logs "<name> created" under "DataProviders" before it builds, except the shared
// outbox. A service that writes synchronised data holds an outbox of its own (private_outbox.h).

// The shared outbox that online sync pushes from.
extern const Provider<OnlineSyncOutboxService> deltaSyncMutationQueueServiceProvider;

extern const Provider<UsageStatsService> usageStatsServiceProvider;
// The account operations' frame and the device descriptor, over the backend client and the
// settings box.
extern const Provider<AccountService> accountServiceProvider;
extern const Provider<ActivityLogService> activityLogServiceProvider;

// The one check of whether stored data still names an attachment blob, with the sources the
// stored data answers (student avatars, home dashboard images, profile photo, school logo) and the
// stored custom wallpaper of the secondary panel.
extern const Provider<BlobReferenceCheck> blobReferenceCheckProvider;
extern const Provider<AttachmentService> attachmentServiceProvider;
// The personal profile: captured, applied, cleared and measured over the settings box, the three
// small preference boxes, the dashboard, photo and logo repositories and the attachment store.
extern const Provider<AppProfileService> appProfileServiceProvider;
extern const Provider<const ImageCompressionService> imageCompressionServiceProvider;
extern const Provider<const AttachmentProcessingService> attachmentProcessingServiceProvider;
extern const Provider<const CustomHeaderAssetService> customHeaderAssetServiceProvider;
extern const Provider<const FormNoteAssetService> formNoteAssetServiceProvider;

extern const Provider<ConnectionLinkService> connectionLinkServiceProvider;
extern const Provider<ClassGroupService> classGroupServiceProvider;
extern const Provider<StudentService> studentServiceProvider;
extern const Provider<GroupService> groupServiceProvider;

// The records the storage overview reads (a StorageCalculator over it and the program's folders).
extern const Provider<const StorageRecordReader> storageRecordReaderProvider;

}  // namespace sk
