/*
 * Defines the constant providers that the rest of the graph builds on. None of them holds a value:
 * a body runs at a container's first read and the container keeps the result. The seams make their
 * own objects, the account session is made from the client provider, and the repositories and
 * boxes go through one helper that calls an accessor on whatever dataLayerProvider yields. That
 * provider's own body only throws, so a container must override it before a repository or box is
 * read.
 */
#include "state/providers/infrastructure_providers.h"

#include "application/account/hosted_account_session.h"
#include "state/providers/kit/unimplemented_error.h"

namespace sk {
namespace {

// A provider of one repository (or box) that the data layer holds.
template <class Repository>
Provider<Repository> fromDataLayer(const char* name, Repository& (DataLayer::*repository)(),
                                   const QString& log = kDataProvidersLog) {
    // The accessor runs inside the body, at read time, so dataLayerProvider may be defined further
    // down. The watch links the result to the data layer: invalidating that drops what was built
    // here as well. borrowed gives a pointer without ownership, so dropping the value leaves the
    // repository alone. With no override the watch throws, and the container keeps that same error
    // for this provider too.
    return Provider<Repository>(
        QString::fromLatin1(name),
        [repository](Ref& ref) { return borrowed((ref.watch(dataLayerProvider).*repository)()); },
        {.creationLog = log});
}

}  // namespace

// The seams pass no options, so they write no creation line; each container makes its own instance
// at the first read.
const Provider<const Clock> clockProvider("clockProvider", [](Ref&) { return std::make_shared<const SystemClock>(); });
const Provider<UuidSource> uuidSourceProvider("uuidSourceProvider",
                                              [](Ref&) { return std::make_shared<RandomUuidSource>(); });
const Provider<TimerSource> timerSourceProvider("timerSourceProvider",
                                                [](Ref&) { return std::make_shared<EventLoopTimerSource>(); });
const Provider<HostedBackendClient> supabaseClientProvider(
    "supabaseClientProvider", [](Ref&) { return std::make_shared<NotConfiguredHostedBackendClient>(); });
const Provider<const RuntimeAppConfig> runtimeAppConfigProvider(
    "runtimeAppConfigProvider", [](Ref&) { return std::make_shared<const RuntimeAppConfig>(); });
// Watches the client instead of reading it, so invalidating the client also drops the session, and
// the session goes before the client it was made from.
const Provider<const AccountSession> accountSessionProvider("accountSessionProvider", [](Ref& ref) {
    return std::make_shared<const HostedAccountSession>(ref.watch(supabaseClientProvider));
});

const Provider<SignInLinkSource> signInLinkSourceProvider(
    "signInLinkSourceProvider", [](Ref&) { return std::make_shared<SignInLinkSource>(); });

// The return type is spelled out because a lambda that only throws would deduce void, which Body
// cannot take.
const Provider<DataLayer> dataLayerProvider("dataLayerProvider", [](Ref&) -> std::shared_ptr<DataLayer> {
    throw UnimplementedError("dataLayerProvider must be overridden with an initialized DataLayer");
});

const Provider<AppSettingsStore> appSettingsBoxProvider = fromDataLayer("appSettingsBoxProvider", &DataLayer::appSettings);

const Provider<AccountProfilePhotoRepository> accountProfilePhotoRepositoryProvider =
    fromDataLayer("accountProfilePhotoRepositoryProvider", &DataLayer::accountProfilePhoto);
const Provider<SchoolLogoRepository> schoolLogoRepositoryProvider =
    fromDataLayer("schoolLogoRepositoryProvider", &DataLayer::schoolLogo);
const Provider<ClassGroupRepository> classGroupRepositoryProvider =
    fromDataLayer("classGroupRepositoryProvider", &DataLayer::classGroups);
const Provider<GroupRepository> groupRepositoryProvider = fromDataLayer("groupRepositoryProvider", &DataLayer::groups);
const Provider<StudentRepository> studentRepositoryProvider =
    fromDataLayer("studentRepositoryProvider", &DataLayer::students);
const Provider<FormTemplateRepository> formTemplateRepositoryProvider =
    fromDataLayer("formTemplateRepositoryProvider", &DataLayer::formTemplates);
const Provider<FormDraftRepository> formDraftRepositoryProvider =
    fromDataLayer("formDraftRepositoryProvider", &DataLayer::formDrafts);
const Provider<RecordEntryRepository> recordEntryRepositoryProvider =
    fromDataLayer("recordEntryRepositoryProvider", &DataLayer::recordEntries);
const Provider<SavedRecordRepository> savedRecordRepositoryProvider =
    fromDataLayer("savedRecordRepositoryProvider", &DataLayer::savedRecords);
// The third argument replaces the default log component for the two transit providers.
const Provider<TransitTableRepository> transitTableRepositoryProvider =
    fromDataLayer("transitTableRepositoryProvider", &DataLayer::transitTables, kTransitProvidersLog);
const Provider<TransitSheetRepository> transitSheetRepositoryProvider =
    fromDataLayer("transitSheetRepositoryProvider", &DataLayer::transitSheets, kTransitProvidersLog);
const Provider<AttachmentBlobRepository> attachmentBlobRepositoryProvider =
    fromDataLayer("attachmentBlobRepositoryProvider", &DataLayer::attachmentBlobs);
const Provider<AttachmentLinkRepository> attachmentLinkRepositoryProvider =
    fromDataLayer("attachmentLinkRepositoryProvider", &DataLayer::attachmentLinks);

const Provider<HomeDashboardRepository> homeDashboardRepositoryProvider =
    fromDataLayer("homeDashboardRepositoryProvider", &DataLayer::homeDashboard);
const Provider<UsageStatsRepository> usageStatsRepositoryProvider =
    fromDataLayer("usageStatsRepositoryProvider", &DataLayer::usageStats);
const Provider<ActivityLogRepository> activityLogRepositoryProvider =
    fromDataLayer("activityLogRepositoryProvider", &DataLayer::activityLog);

// Five providers in this namespace have the type AppSettingsStore, so the compiler cannot catch a
// wrong accessor; only the pairing of constant and member function keeps the boxes apart.
const Provider<AppSettingsStore> pageViewSettingsBoxProvider =
    fromDataLayer("pageViewSettingsBoxProvider", &DataLayer::pageViewSettingsBox);
const Provider<AppSettingsStore> listOrdersBoxProvider = fromDataLayer("listOrdersBoxProvider", &DataLayer::listOrdersBox);
const Provider<AppSettingsStore> itemOverridesBoxProvider =
    fromDataLayer("itemOverridesBoxProvider", &DataLayer::itemOverridesBox);
const Provider<AppSettingsStore> navigationErrorsBoxProvider =
    fromDataLayer("navigationErrorsBoxProvider", &DataLayer::navigationErrorsBox);

}  // namespace sk
