/*
 * Creates the notifiers that hold small settings and list screen states, and derives narrower
 * read-only values from some of them. A typical factory watches a settings box, adds the shared
 * sync outbox where changes are to be synchronised, and hands both to the notifier with the clock.
 * The derived providers watch a notifier and copy out the part one reader needs. Unlike the
 * services with private outboxes, the notifiers here that sync all use the one shared outbox.
 */
#include "state/providers/settings_providers.h"

#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"

namespace sk {

const NotifierProvider<ListOrderNotifier> listOrderProvider("listOrderProvider", [](Ref& ref) {
    // Box and outbox are watched in separate statements, so the box comes first; as constructor
    // arguments their order would be open.
    AppSettingsStore& box = ref.watch(listOrdersBoxProvider);
    OnlineSyncOutboxService& outbox = ref.watch(deltaSyncMutationQueueServiceProvider);
    return std::make_unique<ListOrderNotifier>(box, outbox, ref.watch(clockProvider));
});

const ProviderFamily<QString, Provider<const QStringList>> listOrderForProvider(
    "listOrderForProvider", [](Ref& ref, const QString& listKey) {
        // Watches the notifier for all lists but copies out the order of one key, so a reader
        // holds a fixed list that later reordering cannot change under it.
        return std::make_shared<const QStringList>(ref.watch(listOrderProvider).state().getOrder(listKey));
    });

const NotifierProvider<PageViewSettingsNotifier> pageViewSettingsNotifierProvider(
    "pageViewSettingsNotifierProvider", [](Ref& ref) {
        AppSettingsStore& box = ref.watch(pageViewSettingsBoxProvider);
        OnlineSyncOutboxService& outbox = ref.watch(deltaSyncMutationQueueServiceProvider);
        return std::make_unique<PageViewSettingsNotifier>(box, outbox, ref.watch(clockProvider));
    });

const ProviderFamily<PageViewContext, Provider<const PageViewSettings>> pageViewSettingsProvider(
    "pageViewSettingsProvider", [](Ref& ref, PageViewContext context) {
        // The copy is const and belongs to this provider, so a reader of one screen's settings has
        // no way to change them here; changes go through the notifier.
        return std::make_shared<const PageViewSettings>(
            ref.watch(pageViewSettingsNotifierProvider).getSettings(context));
    });

const NotifierProvider<ItemOverridesNotifier> itemOverridesProvider("itemOverridesProvider", [](Ref& ref) {
    AppSettingsStore& box = ref.watch(itemOverridesBoxProvider);
    OnlineSyncOutboxService& outbox = ref.watch(deltaSyncMutationQueueServiceProvider);
    return std::make_unique<ItemOverridesNotifier>(box, outbox, ref.watch(clockProvider));
});

// No box is watched, here or for the bulk selection below, so neither state has a store to be
// restored from at the next start.
const NotifierProvider<ListEditModeNotifier> listEditModeProvider(
    "listEditModeProvider", [](Ref&) { return std::make_unique<ListEditModeNotifier>(); });

const NotifierProvider<BulkSelectionNotifier> bulkSelectionProvider(
    "bulkSelectionProvider", [](Ref&) { return std::make_unique<BulkSelectionNotifier>(); });

const NotifierProvider<NavigationErrorNotifier> navigationErrorProvider("navigationErrorProvider", [](Ref& ref) {
    // Takes a box of its own and no outbox, so these entries are not queued for sync from here.
    AppSettingsStore& box = ref.watch(navigationErrorsBoxProvider);
    return std::make_unique<NavigationErrorNotifier>(box, ref.watch(clockProvider), ref.watch(uuidSourceProvider));
});

const NotifierProvider<StartupPreferencesNotifier> startupPreferencesProvider(
    "startupPreferencesProvider",
    [](Ref& ref) { return std::make_unique<StartupPreferencesNotifier>(ref.watch(appSettingsBoxProvider)); });

const NotifierProvider<OnboardingStateNotifier> onboardingStateProvider("onboardingStateProvider", [](Ref& ref) {
    AppSettingsStore& settings = ref.watch(appSettingsBoxProvider);
    return std::make_unique<OnboardingStateNotifier>(settings, ref.watch(clockProvider));
});

const Provider<const bool> onboardingCompletionProvider("onboardingCompletionProvider", [](Ref& ref) {
    // Reduces the onboarding state to its one flag, so a reader of this provider need not know the
    // rest of the state.
    return std::make_shared<const bool>(ref.watch(onboardingStateProvider).state().completed);
});

// The system locale is read when the notifier is built and passed in beside the settings box.
const NotifierProvider<LocaleNotifier> localeProvider(
    "localeProvider",
    [](Ref& ref) { return std::make_unique<LocaleNotifier>(ref.watch(appSettingsBoxProvider), QLocale::system()); });

const NotifierProvider<SecondaryPanelWallpaperNotifier> secondaryPanelWallpaperProvider(
    "secondaryPanelWallpaperProvider", [](Ref& ref) {
        // The attachment and compression services come first, then the outbox. The settings box
        // passed to the notifier is the same one the blob reference check reads for wallpaper
        // references, so both must keep using the same box.
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        const ImageCompressionService& compression = ref.watch(imageCompressionServiceProvider);
        OnlineSyncOutboxService& outbox = ref.watch(deltaSyncMutationQueueServiceProvider);
        AppSettingsStore& settings = ref.watch(appSettingsBoxProvider);
        return std::make_unique<SecondaryPanelWallpaperNotifier>(settings, outbox, attachments, compression,
                                                                 ref.watch(clockProvider));
    });

const NotifierProvider<SchoolLogoNotifier> schoolLogoNotifierProvider("schoolLogoNotifierProvider", [](Ref& ref) {
    // Taken by value, so the notifier starts from a snapshot. It may still be loading or hold an
    // error; the AsyncValue is passed on whole and is not unpacked here, so the notifier receives
    // that state too.
    const AsyncValue<std::optional<SchoolLogo>> current = ref.watch(schoolLogoProvider).value();
    SchoolLogoRepository& logos = ref.watch(schoolLogoRepositoryProvider);
    AttachmentService& attachments = ref.watch(attachmentServiceProvider);
    OnlineSyncOutboxService& outbox = ref.watch(deltaSyncMutationQueueServiceProvider);
    return std::make_unique<SchoolLogoNotifier>(current, logos, outbox, attachments, ref.watch(clockProvider));
});

const Provider<FormTitleSplashSequence> formTitleSplashSequenceProvider(
    "formTitleSplashSequenceProvider",
    [](Ref& ref) { return std::make_shared<FormTitleSplashSequence>(ref.watch(appSettingsBoxProvider)); });

}  // namespace sk
