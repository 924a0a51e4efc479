/*
 * Builds the application's services on demand and wires them into one dependency graph. Each
 * factory watches the repositories, settings boxes and other services its object needs and passes
 * them to the constructor, so what lies below a service is built first. Services that queue
 * changes for sync are built inside withPrivateOutbox, while the shared outbox watches some of
 * those same services as payload sources. The graph must stay free of cycles: several factories
 * take a repository where a service over the same data exists. A factory may name a provider
 * defined further down, because it runs when its provider is read and not while these constants
 * are initialised.
 */
#include "state/providers/service_providers.h"

#include "application/attachments/blob_reference_sources.h"
#include "application/home/home_dashboard_sync_payload.h"
#include "application/records/saved_record_sync_payload.h"
#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "application/storage/repository_storage_record_reader.h"
#include "application/transit/transit_sync_payloads.h"
#include "state/providers/home_dashboard_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/maintenance_providers.h"
#include "state/providers/private_outbox.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_provider.h"
#include "state/providers/transit_providers.h"

#include <QLocale>

#include <optional>

namespace sk {

// Online sync reads the queue here, so this outbox takes the payloads of the upserts queued without
// one from the services that queue so (the attachment store queues its blobs so).
const Provider<OnlineSyncOutboxService> deltaSyncMutationQueueServiceProvider(
    "deltaSyncMutationQueueServiceProvider", [](Ref& ref) {
        // The outbox keeps a pointer to the sources, so both live in one heap object that is never
        // copied or moved. Members are destroyed in reverse order of declaration, so the outbox
        // goes first and never outlives the sources it points to; keep `sources` declared above
        // `outbox`.
        struct Owned {
            SyncPayloadSources sources;
            std::optional<OnlineSyncOutboxService> outbox;  // made once the sources are in place
        };
        auto owned = std::make_shared<Owned>();
        // Each entity kind is paired with the service that can supply its payload. The activity
        // log and attachment services queue through outboxes of their own, so watching them here
        // does not lead back to this provider. A source that watched this provider would close a
        // cycle.
        owned->sources.add(ActivityLogService::kDocumentKind, ref.watch(activityLogServiceProvider));
        owned->sources.add(kSavedRecordEntityKind, ref.watch(savedRecordServiceProvider));
        owned->sources.add(kTransitSheetEntityKind, ref.watch(transitTableServiceProvider));
        owned->sources.add(AttachmentSyncQueue::kBlobKind, ref.watch(attachmentServiceProvider));
        owned->sources.add(kHomeDashboardDocumentKind, ref.watch(homeDashboardServiceProvider));
        // The watches above are separate statements, so the five sources are built in that order
        // and before the outbox exists. The outbox gets the address of the sources inside the
        // shared object, not of a local that would end with this factory.
        owned->outbox.emplace(ref.watch(appSettingsBoxProvider), ref.watch(accountSessionProvider),
                              ref.watch(uuidSourceProvider), ref.watch(clockProvider), &owned->sources);
        // This is the aliasing constructor of shared_ptr: the result points to the outbox but
        // shares ownership of the whole Owned object. The sources therefore live as long as any
        // reader holds the outbox, and the last release destroys both.
        return std::shared_ptr<OnlineSyncOutboxService>(owned, &*owned->outbox);
    });

// Takes no outbox, so what it records goes to its repository without being queued from here. The
// class group and group services below are handed this same object by pointer.
const Provider<UsageStatsService> usageStatsServiceProvider =
    serviceProvider<UsageStatsService>("usageStatsServiceProvider", [](Ref& ref) {
        return std::make_shared<UsageStatsService>(ref.watch(usageStatsRepositoryProvider),
                                                   ref.watch(uuidSourceProvider), ref.watch(clockProvider));
    });

const Provider<AccountService> accountServiceProvider =
    serviceProvider<AccountService>("accountServiceProvider", [](Ref& ref) {
        // The client and then the settings box are watched in statements of their own, which fixes
        // their order. The timer, uuid and clock sources are watched inside the argument list,
        // where C++ leaves the order of evaluation open, so nothing may depend on which of them
        // comes first.
        HostedBackendClient& client = ref.watch(supabaseClientProvider);
        AppSettingsStore& settings = ref.watch(appSettingsBoxProvider);
        return std::make_shared<AccountService>(client, settings, ref.watch(timerSourceProvider),
                                                ref.watch(uuidSourceProvider), ref.watch(clockProvider));
    });

const Provider<ActivityLogService> activityLogServiceProvider =
    serviceProvider<ActivityLogService>("activityLogServiceProvider", [](Ref& ref) {
        ActivityLogRepository& entries = ref.watch(activityLogRepositoryProvider);
        // The builder captures `entries` and `ref` by reference, so it has to run before this
        // factory returns. It returns the service by value, and withPrivateOutbox turns that into
        // the shared pointer the provider needs. The same holds for the other builders passed to
        // it below.
        return withPrivateOutbox<ActivityLogService>(ref, [&](OnlineSyncOutboxService& outbox) {
            // Entries are written in the interface's language, which is the default locale.
            return ActivityLogService(entries, outbox, ref.watch(uuidSourceProvider), ref.watch(clockProvider), [] {
                // Each call reads the default locale anew, so after a change of QLocale's default
                // the next call answers with the new language. Only Malay is told apart: ms_MY
                // gives malay, while en_US, zh_CN or id_ID all give english.
                return QLocale().language() == QLocale::Malay ? ActivityLogLanguage::malay
                                                              : ActivityLogLanguage::english;
            });
        });
    });

const Provider<BlobReferenceCheck> blobReferenceCheckProvider =
    serviceProvider<BlobReferenceCheck>("blobReferenceCheckProvider", [](Ref& ref) {
        // Attachment links are the check's starting point, and the sources added below cover blobs
        // that are named elsewhere. The factory watches repositories and a settings box, not
        // services: the attachment service takes this check, so watching that service here would
        // close a cycle.
        auto check = std::make_shared<BlobReferenceCheck>(ref.watch(attachmentLinkRepositoryProvider));
        StudentRepository& students = ref.watch(studentRepositoryProvider);
        HomeDashboardRepository& dashboard = ref.watch(homeDashboardRepositoryProvider);
        AccountProfilePhotoRepository& photo = ref.watch(accountProfilePhotoRepositoryProvider);
        addStoredBlobReferences(*check, students, dashboard, photo, ref.watch(schoolLogoRepositoryProvider));
        // The wallpaper is named in the settings box and not in a repository, so it needs a source
        // of its own. Any new place that stores a blob's id has to be added to this check too, or
        // the check cannot know that the blob is still named there.
        check->addSource(QStringLiteral("secondary panel wallpaper"),
                         secondaryPanelWallpaperReferences(ref.watch(appSettingsBoxProvider)));
        // Handed out only after the last source is in place, so no reader gets a check that knows
        // just part of the stored data.
        return check;
    });

// The watches of each service below are taken one statement at a time, in the order its creation
// should follow (first the stores, then the services it uses, the settings box of its outbox last).

const Provider<AttachmentService> attachmentServiceProvider =
    serviceProvider<AttachmentService>("attachmentServiceProvider", [](Ref& ref) {
        AttachmentBlobRepository& blobs = ref.watch(attachmentBlobRepositoryProvider);
        AttachmentLinkRepository& links = ref.watch(attachmentLinkRepositoryProvider);
        // Passed on as const: the attachment service can ask the check but cannot add sources to
        // it.
        const BlobReferenceCheck& references = ref.watch(blobReferenceCheckProvider);
        // The reference stays good until the builder has run, whichever way the data layer returns
        // the folder: a returned reference is used directly, and a returned value has its lifetime
        // extended to the end of this factory.
        const QString& folder = ref.watch(dataLayerProvider).appDataDirectory();
        return withPrivateOutbox<AttachmentService>(ref, [&](OnlineSyncOutboxService& outbox) {
            return AttachmentService(blobs, links, outbox, references, folder, ref.watch(uuidSourceProvider),
                                     ref.watch(clockProvider));
        });
    });

const Provider<AppProfileService> appProfileServiceProvider =
    serviceProvider<AppProfileService>("appProfileServiceProvider", [](Ref& ref) {
        HomeDashboardRepository& dashboard = ref.watch(homeDashboardRepositoryProvider);
        AccountProfilePhotoRepository& photo = ref.watch(accountProfilePhotoRepositoryProvider);
        SchoolLogoRepository& logo = ref.watch(schoolLogoRepositoryProvider);
        // Building the attachment service already brings up the blob and link repositories, so the
        // two watches after it add no new creation step and just obtain the repositories for
        // direct use.
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        AttachmentBlobRepository& blobs = ref.watch(attachmentBlobRepositoryProvider);
        AttachmentLinkRepository& links = ref.watch(attachmentLinkRepositoryProvider);
        // These three boxes and the main settings box share the type AppSettingsStore, so the
        // compiler cannot notice if two of them are swapped, either here or in the list below.
        AppSettingsStore& pageViews = ref.watch(pageViewSettingsBoxProvider);
        AppSettingsStore& listOrders = ref.watch(listOrdersBoxProvider);
        AppSettingsStore& itemOverrides = ref.watch(itemOverridesBoxProvider);
        AppSettingsStore& settings = ref.watch(appSettingsBoxProvider);
        const LocalChangeSyncMute& mute = ref.watch(localChangeSyncMuteProvider);
        return withPrivateOutbox<AppProfileService>(ref, [&](OnlineSyncOutboxService& outbox) {
            // The dependencies go in as one braced list matched by position. The first four
            // entries are all settings stores and must stay in the order main settings, page
            // views, list orders, item overrides. The mute is passed by address and belongs to its
            // own provider.
            return AppProfileService({settings, pageViews, listOrders, itemOverrides, dashboard, photo, logo, attachments,
                                      blobs, links, outbox, ref.watch(clockProvider), &mute});
        });
    });

// Watches nothing, so it can be built at any point, whenever its first reader asks. The const
// service type lets readers share the object without being able to call a method that changes it.
const Provider<const ImageCompressionService> imageCompressionServiceProvider =
    serviceProvider<const ImageCompressionService>("imageCompressionServiceProvider", [](Ref&) {
        return std::make_shared<const ImageCompressionService>();
    });

const Provider<const AttachmentProcessingService> attachmentProcessingServiceProvider =
    serviceProvider<const AttachmentProcessingService>("attachmentProcessingServiceProvider", [](Ref& ref) {
        return std::make_shared<const AttachmentProcessingService>(ref.watch(imageCompressionServiceProvider));
    });

const Provider<const CustomHeaderAssetService> customHeaderAssetServiceProvider =
    serviceProvider<const CustomHeaderAssetService>("customHeaderAssetServiceProvider", [](Ref& ref) {
        // Watched in its own statement so that image processing is built before the data layer is
        // asked for its folder. Inside the argument list the order would be open.
        const AttachmentProcessingService& processing = ref.watch(attachmentProcessingServiceProvider);
        return std::make_shared<const CustomHeaderAssetService>(ref.watch(dataLayerProvider).appDataDirectory(),
                                                                processing);
    });

const Provider<const FormNoteAssetService> formNoteAssetServiceProvider =
    serviceProvider<const FormNoteAssetService>("formNoteAssetServiceProvider", [](Ref& ref) {
        ref.watch(attachmentProcessingServiceProvider);  // an edge of the graph only: the notes keep no state
        // The constructor needs just the folder; the result of the watch above is dropped on
        // purpose, and removing that watch would still compile but change the graph.
        return std::make_shared<const FormNoteAssetService>(ref.watch(dataLayerProvider).appDataDirectory());
    });

const Provider<ConnectionLinkService> connectionLinkServiceProvider =
    serviceProvider<ConnectionLinkService>("connectionLinkServiceProvider", [](Ref& ref) {
        // Works on the template and group repositories directly. The group service takes this
        // service, so watching the group service here would make a cycle.
        AppSettingsStore& settings = ref.watch(appSettingsBoxProvider);
        FormTemplateRepository& templates = ref.watch(formTemplateRepositoryProvider);
        GroupRepository& groups = ref.watch(groupRepositoryProvider);
        return std::make_shared<ConnectionLinkService>(settings, templates, groups, ref.watch(clockProvider));
    });

const Provider<ClassGroupService> classGroupServiceProvider =
    serviceProvider<ClassGroupService>("classGroupServiceProvider", [](Ref& ref) {
        ClassGroupRepository& classes = ref.watch(classGroupRepositoryProvider);
        UsageStatsService& usage = ref.watch(usageStatsServiceProvider);
        ActivityLogService& activity = ref.watch(activityLogServiceProvider);
        return withPrivateOutbox<ClassGroupService>(ref, [&](OnlineSyncOutboxService& outbox) {
            // Usage and activity are passed as pointers to objects that belong to their own
            // providers; the class group service receives them but does not own them.
            return ClassGroupService(classes, outbox, ref.watch(uuidSourceProvider), ref.watch(clockProvider), &usage,
                                     &activity);
        });
    });

const Provider<StudentService> studentServiceProvider =
    serviceProvider<StudentService>("studentServiceProvider", [](Ref& ref) {
        // The attachment service watched next already depends on this student repository through
        // its blob reference check. It depends on the repository and not on the student service,
        // which keeps the graph free of a cycle.
        StudentRepository& students = ref.watch(studentRepositoryProvider);
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        const AttachmentProcessingService& processing = ref.watch(attachmentProcessingServiceProvider);
        ActivityLogService& activity = ref.watch(activityLogServiceProvider);
        return withPrivateOutbox<StudentService>(ref, [&](OnlineSyncOutboxService& outbox) {
            return StudentService(students, outbox, ref.watch(uuidSourceProvider), ref.watch(clockProvider), &activity,
                                  &attachments, &processing);
        });
    });

const Provider<GroupService> groupServiceProvider =
    serviceProvider<GroupService>("groupServiceProvider", [](Ref& ref) {
        GroupRepository& groups = ref.watch(groupRepositoryProvider);
        FormTemplateRepository& templates = ref.watch(formTemplateRepositoryProvider);
        // The link service is built before the group service and handed over by pointer, so the
        // dependency runs one way: from groups to links.
        ConnectionLinkService& links = ref.watch(connectionLinkServiceProvider);
        UsageStatsService& usage = ref.watch(usageStatsServiceProvider);
        return withPrivateOutbox<GroupService>(ref, [&](OnlineSyncOutboxService& outbox) {
            return GroupService(groups, templates, outbox, ref.watch(uuidSourceProvider),
                                ref.watch(clockProvider), &links, &usage);
        });
    });

const Provider<const StorageRecordReader> storageRecordReaderProvider =
    serviceProvider<const StorageRecordReader>("storageRecordReaderProvider", [](Ref& ref) {
        AccountProfilePhotoRepository& photo = ref.watch(accountProfilePhotoRepositoryProvider);
        SchoolLogoRepository& logo = ref.watch(schoolLogoRepositoryProvider);
        // Readers see just the StorageRecordReader interface; the repository-backed class is named
        // here alone, so another implementation can take its place without touching them.
        return std::make_shared<const RepositoryStorageRecordReader>(photo, logo,
                                                                     ref.watch(attachmentBlobRepositoryProvider));
    });

}  // namespace sk
