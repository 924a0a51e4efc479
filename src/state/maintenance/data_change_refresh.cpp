/*
 * Brings what the program shows into line with the store after data of one package kind has
 * changed. A refresh first reloads language and theme for the two broad kinds, then resets the
 * list surfaces named by the kind's keys, and last invalidates cached figures and data lists so
 * that they are read again. The kind decides how far each step reaches, except for the cached
 * figures, which are dropped for every kind.
 */
#include "state/maintenance/data_change_refresh.h"

#include "application/settings/page_view_settings.h"
#include "state/providers/backup_providers.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/data_figure_providers.h"
#include "state/providers/maintenance_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_catalog_providers.h"

namespace sk {
namespace {

// Profile is as broad as master for settings, page views, list orders and edit mode, yet
// rereadDataLists invalidates no data list for it.
bool coversEveryList(ArchivePackageKind kind) {
    return kind == ArchivePackageKind::profile || kind == ArchivePackageKind::master;
}

void resetListSurfaces(ProviderContainer& container, ArchivePackageKind kind, const QStringList& keys) {
    ListEditModeNotifier& editMode = container.read(listEditModeProvider);
    if (coversEveryList(kind)) {
        PageViewSettingsNotifier& pageViews = container.read(pageViewSettingsNotifierProvider);
        for (PageViewContext context : allPageViewContexts())
            pageViews.updateSettings(context, PageViewSettings::defaultFor(context));
        container.read(itemOverridesProvider).clearAll();
        if (kind == ArchivePackageKind::master) container.read(navigationErrorProvider).clearAll();
        // For a broad kind, edit mode ends whichever list it is on. The branch below ends it only
        // when the edited list is among the keys: a change of classes leaves editing of
        // "forms_library" alone.
        if (editMode.state().isActive) editMode.cancel();
    } else if (editMode.state().isActive && editMode.state().listKey && keys.contains(*editMode.state().listKey)) {
        editMode.cancel();
    }
    ListOrderNotifier& orders = container.read(listOrderProvider);
    // Each affected list loses its kept order; for profile and master these are all five lists.
    for (const QString& key : keys) orders.clearOrder(key);
}

void rereadDataLists(ProviderContainer& container, ArchivePackageKind kind) {
    // Master invalidates all four data lists and the onboarding state, a single data kind only its
    // own list.
    const bool all = kind == ArchivePackageKind::master;
    if (all || kind == ArchivePackageKind::forms) container.invalidate(formTemplatesProvider);
    if (all || kind == ArchivePackageKind::classes) container.invalidate(classGroupsProvider);
    if (all || kind == ArchivePackageKind::groups) container.invalidate(groupsProvider);
    if (all || kind == ArchivePackageKind::records) container.invalidate(savedRecordsProvider);
    if (all) container.invalidate(onboardingCompletionProvider);
}

}  // namespace

QStringList dataChangeListKeys(ArchivePackageKind kind) {
    switch (kind) {
        case ArchivePackageKind::forms: return {QStringLiteral("forms_library")};
        case ArchivePackageKind::classes: return {QStringLiteral("classes_list")};
        case ArchivePackageKind::groups: return {QStringLiteral("groups_list")};
        // Records are shown in two lists, so both keys are affected by one change.
        case ArchivePackageKind::records: return {QStringLiteral("records_saved"), QStringLiteral("records_imported")};
        case ArchivePackageKind::profile:
        // Both leave the switch and get the full set of keys below. A new list key has to be added
        // there as well as to its own kind, or a full backup import would not reset that list.
        case ArchivePackageKind::master: break;
    }
    return {QStringLiteral("forms_library"), QStringLiteral("classes_list"), QStringLiteral("groups_list"),
            QStringLiteral("records_saved"), QStringLiteral("records_imported")};
}

void refreshAfterDataChange(ProviderContainer& container, ArchivePackageKind kind) {
    if (coversEveryList(kind)) {
        // The language and the theme as the store now has them; the window that holds them follows
        // in place.
        container.read(localeProvider).reloadFromStore();
        container.read(appThemeSettingsProvider).reloadFromStore();
    }
    resetListSurfaces(container, kind, dataChangeListKeys(kind));
    // The providers have different types, so the list's type is spelled out as base pointers to
    // let one loop invalidate them all.
    for (const ProviderBase* cached : std::initializer_list<const ProviderBase*>{
             &storageInfoProvider, &backupInfoProvider, &appProfilePackageStatsProvider, &templateCatalogProvider,
             &schoolLogoFutureProvider, &accountProfilePhotoFutureProvider, &usageStatsSnapshotProvider})
        container.invalidate(*cached);
    rereadDataLists(container, kind);
}

}  // namespace sk
