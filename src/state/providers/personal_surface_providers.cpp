/*
 * Exposes the stored logo, photo and usage statistics to the screens, and creates the notifiers
 * that hold theme, notification and hand-over state. The logo and the photo each come in two forms
 * over one repository: a stream that follows changes, and a single fetch that turns a failed read
 * into none. The achievements hang on the statistics stream and on the guided tour, and are built
 * afresh from whatever state the stream has at that moment.
 */
#include "state/providers/personal_surface_providers.h"

#include "state/providers/infrastructure_providers.h"
#include "state/providers/service_providers.h"
#include "state/tutorials/guided_tutorial_providers.h"

namespace sk {
namespace {

const QString kSchoolLogoProvidersLog = QStringLiteral("SchoolLogoProviders");

// The stored document, or none when it cannot be read.
template <class T>
std::optional<T> noneOnFailure(Result<std::optional<T>, RepositoryError> result) {
    // A failed read and a successful read that found nothing both come out as none, so readers of
    // a fetch cannot tell them apart. The result is taken by value, which lets its document be
    // moved out instead of copied.
    return result.isSuccess() ? std::move(result.value()) : std::nullopt;
}

}  // namespace

const StreamProvider<std::optional<SchoolLogo>> schoolLogoProvider(
    "schoolLogoProvider", [](Ref& ref) { return listenTo(ref.watch(schoolLogoRepositoryProvider).watch()); },
    {.creationLog = kSchoolLogoProvidersLog});

const FutureProvider<std::optional<SchoolLogo>> schoolLogoFutureProvider(
    "schoolLogoFutureProvider", [](Ref& ref) { return noneOnFailure(ref.watch(schoolLogoRepositoryProvider).get()); },
    {.creationLog = kSchoolLogoProvidersLog});

const StreamProvider<std::optional<AccountProfilePhoto>> accountProfilePhotoProvider(
    "accountProfilePhotoProvider",
    [](Ref& ref) { return listenTo(ref.watch(accountProfilePhotoRepositoryProvider).watch()); });

const FutureProvider<std::optional<AccountProfilePhoto>> accountProfilePhotoFutureProvider(
    "accountProfilePhotoFutureProvider",
    [](Ref& ref) { return noneOnFailure(ref.watch(accountProfilePhotoRepositoryProvider).get()); });

const StreamProvider<UsageStatsState> usageStatsStateProvider(
    "usageStatsStateProvider", [](Ref& ref) { return listenTo(ref.watch(usageStatsServiceProvider).watchState()); });

const Provider<const std::vector<AccountAchievementProgress>> accountAchievementProgressProvider(
    "accountAchievementProgressProvider", [](Ref& ref) {
        // The stream's present state, which may be loading or an error, so it must be asked for
        // data before it is used.
        const AsyncValue<UsageStatsState>& usage = ref.watch(usageStatsStateProvider).value();
        // Watched, not read: the account screen shows the achievements afresh as the tour goes on.
        ref.watch(guidedTutorialControllerProvider);
        // The hasData test has to come before data(). With no data yet the list is still built,
        // from the empty statistics, so readers get a list at once and need no loading state of
        // their own.
        return std::make_shared<const std::vector<AccountAchievementProgress>>(
            buildAccountAchievements(usage.hasData() ? usage.data() : UsageStatsState::empty()));
    });

// The box is read, not watched, so this notifier does not depend on the box's provider.
const NotifierProvider<AppThemeSettingsNotifier> appThemeSettingsProvider(
    "appThemeSettingsProvider",
    [](Ref& ref) { return std::make_unique<AppThemeSettingsNotifier>(ref.read(appSettingsBoxProvider)); });

const NotifierProvider<AppNotificationHostController> appNotificationHostControllerProvider(
    "appNotificationHostControllerProvider",
    [](Ref& ref) { return std::make_unique<AppNotificationHostController>(ref.watch(timerSourceProvider)); });

// Starts as an empty optional, which readers take as no class waiting to be selected.
const NotifierProvider<ValueNotifier<std::optional<ClassSelectorCreatedClassSelection>>>
    classSelectorCreatedClassSelectionProvider("classSelectorCreatedClassSelectionProvider", [](Ref&) {
        return std::make_unique<ValueNotifier<std::optional<ClassSelectorCreatedClassSelection>>>();
    });

const NotifierProvider<ValueNotifier<std::optional<QString>>> createdClassNotificationProvider(
    "createdClassNotificationProvider",
    [](Ref&) { return std::make_unique<ValueNotifier<std::optional<QString>>>(); });

}  // namespace sk
