#pragma once

#include "application/account/account_session.h"
#include "application/account/hosted_backend_client.h"
#include "application/account/sign_in_link_relay.h"
#include "application/config/runtime_app_config.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "data/data_layer.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The bottom of the provider graph: the seams of the platform, the data layer, its settings box
// and its repositories. The repositories are the data layer's own instances, so every reader gets
// the one object the data layer holds. Each provider but the seams and the data layer logs
// "<name> created" once, under "DataProviders" (the transit ones under "TransitProviders").

inline const QString kDataProvidersLog = QStringLiteral("DataProviders");
inline const QString kTransitProvidersLog = QStringLiteral("TransitProviders");

// The seams, overridden by tests: the system clock, random UUID v4 ids and Qt timers.
extern const Provider<const Clock> clockProvider;
extern const Provider<UuidSource> uuidSourceProvider;
extern const Provider<TimerSource> timerSourceProvider;

// The hosted backend client that start-up made and initialised (its override); without one, a
// client of a build without hosted backend, where nobody is ever signed in. Logs nothing.
extern const Provider<HostedBackendClient> supabaseClientProvider;
// The addresses start-up read (its override); without one, none, so nothing hosted is reached.
extern const Provider<const RuntimeAppConfig> runtimeAppConfigProvider;
// Who is signed in, as the client's session says.
extern const Provider<const AccountSession> accountSessionProvider;
// The links that come back to the program (start-up's override); without one, a source that
// never delivers any.
extern const Provider<SignInLinkSource> signInLinkSourceProvider;

// Throws UnimplementedError "dataLayerProvider must be overridden with an initialized DataLayer":
// start-up makes the container with this provider overridden by the opened DataLayer.
extern const Provider<DataLayer> dataLayerProvider;

// The shared "app_settings" box.
extern const Provider<AppSettingsStore> appSettingsBoxProvider;

extern const Provider<AccountProfilePhotoRepository> accountProfilePhotoRepositoryProvider;
extern const Provider<SchoolLogoRepository> schoolLogoRepositoryProvider;
extern const Provider<ClassGroupRepository> classGroupRepositoryProvider;
extern const Provider<GroupRepository> groupRepositoryProvider;
extern const Provider<StudentRepository> studentRepositoryProvider;
extern const Provider<FormTemplateRepository> formTemplateRepositoryProvider;
extern const Provider<FormDraftRepository> formDraftRepositoryProvider;
extern const Provider<RecordEntryRepository> recordEntryRepositoryProvider;
extern const Provider<SavedRecordRepository> savedRecordRepositoryProvider;
extern const Provider<TransitTableRepository> transitTableRepositoryProvider;
extern const Provider<TransitSheetRepository> transitSheetRepositoryProvider;
extern const Provider<AttachmentBlobRepository> attachmentBlobRepositoryProvider;
extern const Provider<AttachmentLinkRepository> attachmentLinkRepositoryProvider;

// The settings documents kept in "app_settings".
extern const Provider<HomeDashboardRepository> homeDashboardRepositoryProvider;
extern const Provider<UsageStatsRepository> usageStatsRepositoryProvider;
extern const Provider<ActivityLogRepository> activityLogRepositoryProvider;

// The small preference boxes of the page views, list orders and item overrides.
extern const Provider<AppSettingsStore> pageViewSettingsBoxProvider;
extern const Provider<AppSettingsStore> listOrdersBoxProvider;
extern const Provider<AppSettingsStore> itemOverridesBoxProvider;
// The box of the navigation error log.
extern const Provider<AppSettingsStore> navigationErrorsBoxProvider;

}  // namespace sk
