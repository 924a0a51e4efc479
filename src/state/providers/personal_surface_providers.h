#pragma once

#include "application/usage/account_achievements.h"
#include "domain/entities/app_state/account_profile_photo.h"
#include "domain/entities/app_state/school_logo.h"
#include "domain/entities/app_state/usage_stats_state.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/settings/app_theme_settings_notifier.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider.h"
#include "state/providers/kit/stream_provider.h"
#include "state/providers/kit/value_notifier.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// The teacher's own surfaces (school logo, profile photo, usage statistics), the in-app
// notification queue, and the values screens hand to each other.

// The theme settings, read from "app_settings" when built; invalidating it reads them again.
extern const NotifierProvider<AppThemeSettingsNotifier> appThemeSettingsProvider;

// The stored logo, followed; logs "schoolLogoProvider created" under "SchoolLogoProviders".
extern const StreamProvider<std::optional<SchoolLogo>> schoolLogoProvider;
// The stored logo, fetched once (none when it cannot be read); logs "schoolLogoFutureProvider
// created" under "SchoolLogoProviders".
extern const FutureProvider<std::optional<SchoolLogo>> schoolLogoFutureProvider;

extern const StreamProvider<std::optional<AccountProfilePhoto>> accountProfilePhotoProvider;
// None when it cannot be read.
extern const FutureProvider<std::optional<AccountProfilePhoto>> accountProfilePhotoFutureProvider;

extern const StreamProvider<UsageStatsState> usageStatsStateProvider;
// The six achievements, worked out again whenever the usage statistics change (from the empty
// statistics while they load or cannot be read) or the guided tour moves on.
extern const Provider<const std::vector<AccountAchievementProgress>> accountAchievementProgressProvider;

// No active notification and none queued at first; dropping it cancels the dismiss timer and
// clears the queue.
extern const NotifierProvider<AppNotificationHostController> appNotificationHostControllerProvider;

// The class a class selector field should select once the class-creation screen it opened
// returns; none at first.
struct ClassSelectorCreatedClassSelection {
    QString templateId;
    QString fieldId;
    QString classGroupId;

    bool operator==(const ClassSelectorCreatedClassSelection&) const = default;
};
extern const NotifierProvider<ValueNotifier<std::optional<ClassSelectorCreatedClassSelection>>>
    classSelectorCreatedClassSelectionProvider;

// The id of a class just created, or none. The screen that made the class sets it before it
// navigates, when the class page that announces it does not exist yet, so the value is kept for
// the run until that page has read it and cleared it.
extern const NotifierProvider<ValueNotifier<std::optional<QString>>> createdClassNotificationProvider;

}  // namespace sk
