/*
 * Supplies a panel's build with its data and runs one callback when any of the watched data
 * changes. A getter normally watches its provider: it makes sure a subscription exists and returns
 * the current value. A build belongs between beginBuild() and endBuild(), which set the former
 * subscriptions aside and drop those that no getter took back. The form subpage registry is the
 * exception, being read without a subscription.
 */
#include "state/panels/panel_sources.h"

#include "state/forms/form_subpage_panel_registry.h"

#include "state/panels/panel_source_providers.h"
#include "state/providers/archive_list_providers.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/transit_providers.h"
#include "state/records/record_folder_notifier.h"

#include <unordered_map>

namespace sk {

// Keeps a subscription to every provider a build reads: what a build does not read again is let
// go when it ends; what it reads again carries its subscription over.
class PanelSources::Watcher {
public:
    explicit Watcher(ProviderContainer& providers) : providers_(providers) {}

    // Looked up at each notice, so it can be set or replaced after subscriptions exist; while it
    // is empty, notices are ignored. Declared before the maps, it is destroyed after the
    // subscriptions that may call it.
    std::function<void()> onChange;

    void beginBuild() {
        // Moved aside, not dropped, so a provider that is read again keeps this listener through
        // the whole build.
        for (auto& [provider, subscription] : current_) previous_.insert_or_assign(provider, std::move(subscription));
        // The entries left behind hold moved-from subscriptions; if they stayed, keep() would take
        // their providers for already watched.
        current_.clear();
    }
    // If one build watched A and B and the next only A, B is still in this map and loses its
    // subscription here.
    void endBuild() { previous_.clear(); }

    template <class P>
    typename P::Exposed watch(const P& provider) {
        keep(provider);
        return providers_.read(provider);
    }
    template <class P>
    typename P::Exposed read(const P& provider) {
        // Leaves the maps alone, so a later change of this provider does not run the callback.
        return providers_.read(provider);
    }

private:
    // Subscriptions are found by the provider's address. A provider made by a family must
    // therefore be the same lasting object for the same key, or it would not be recognised in the
    // next build.
    void keep(const ProviderBase& provider) {
        // A second read in the same build adds no second listener, so one change does not run the
        // callback twice.
        if (current_.count(&provider)) return;
        if (auto kept = previous_.find(&provider); kept != previous_.end()) {
            // Taken over before the erase, which ends the life of the entry `kept` points to.
            current_.emplace(&provider, std::move(kept->second));
            previous_.erase(kept);
            return;
        }
        // The listener captures the Watcher, which PanelSources holds by pointer, so its address
        // stays fixed as long as the subscriptions live.
        current_.emplace(&provider, providers_.listen(provider, [this] {
            if (onChange) onChange();
        }));
    }

    ProviderContainer& providers_;
    std::unordered_map<const ProviderBase*, ProviderSubscription> current_;
    std::unordered_map<const ProviderBase*, ProviderSubscription> previous_;
};

PanelSources::PanelSources(ProviderContainer& providers) : watcher_(std::make_unique<Watcher>(providers)) {}

// Defaulted here because destroying the unique_ptr needs the complete Watcher, which is defined
// only in this file.
PanelSources::~PanelSources() = default;

void PanelSources::setOnChange(std::function<void()> onChange) { watcher_->onChange = std::move(onChange); }

void PanelSources::beginBuild() { watcher_->beginBuild(); }

void PanelSources::endBuild() { watcher_->endBuild(); }

const AsyncValue<HomeDashboardState>& PanelSources::homeDashboard() {
    return watcher_->watch(homeDashboardStateProvider).value();
}

const AsyncValue<std::vector<CombinedFormItem>>& PanelSources::combinedForms() {
    return watcher_->watch(combinedFormsProvider);
}

const AsyncValue<std::vector<FormTemplate>>& PanelSources::archivedFormTemplates() {
    return watcher_->watch(archivedFormTemplatesStreamProvider).value();
}

const AsyncValue<std::vector<TransitTable>>& PanelSources::transitTablesIncludingArchived() {
    return watcher_->watch(transitTablesIncludingArchivedStreamProvider).value();
}

// Each table id has its own provider, so after a switch to another table the former one's
// subscription ends with the build.
const std::optional<QString>& PanelSources::transitSelectedTopicPage(const QString& tableId) {
    return watcher_->watch(transitSelectedTopicPageProvider(tableId)).state();
}

const AsyncValue<std::optional<ClassGroup>>& PanelSources::classGroup(const QString& classId) {
    return watcher_->watch(classGroupProvider(classId)).value();
}

const std::optional<FormSubpagePanelState>& PanelSources::formSubpagePanel(const QString& routePath) {
    return watcher_->watch(formSubpagePanelProvider(routePath)).state();
}

const AsyncValue<std::optional<FormTemplate>>& PanelSources::formTemplate(const QString& templateId) {
    return watcher_->watch(formTemplateStreamProvider(templateId)).value();
}

// Only read, so changes in the registry itself do not cause a rebuild; the panel state of a route
// is followed through formSubpagePanel().
FormSubpagePanelRegistryNotifier& PanelSources::formSubpagePanelRegistry() {
    return watcher_->read(formSubpagePanelRegistryProvider);
}

const AsyncValue<std::vector<ShopCatalogEntry>>& PanelSources::templateCatalog() {
    return watcher_->watch(shopCatalogEntriesProvider).value();
}

const AsyncValue<std::vector<ClassGroup>>& PanelSources::classGroups() {
    return watcher_->watch(classGroupsStreamProvider).value();
}

const AsyncValue<std::vector<ClassGroup>>& PanelSources::archivedClassGroups() {
    return watcher_->watch(archivedClassGroupsStreamProvider).value();
}

// Watched per class: a panel that asks for the counts of five classes holds five subscriptions,
// and a change in any one of them runs the callback.
const AsyncValue<std::int64_t>& PanelSources::studentCount(const QString& classId) {
    return watcher_->watch(studentCountProvider(classId)).value();
}

const AsyncValue<std::vector<Group>>& PanelSources::groups() { return watcher_->watch(groupsStreamProvider).value(); }

const AsyncValue<std::vector<Group>>& PanelSources::archivedGroups() {
    return watcher_->watch(archivedGroupsStreamProvider).value();
}

const AsyncValue<std::vector<CombinedFormItem>>& PanelSources::combinedArchivedForms() {
    return watcher_->watch(combinedArchivedFormsProvider);
}

const AsyncValue<std::vector<FormTemplate>>& PanelSources::formTemplatesIncludingArchived() {
    return watcher_->watch(formTemplatesIncludingArchivedStreamProvider).value();
}

const AsyncValue<std::vector<ClassGroup>>& PanelSources::classGroupsIncludingArchived() {
    return watcher_->watch(classGroupsIncludingArchivedStreamProvider).value();
}

const AsyncValue<std::vector<Group>>& PanelSources::groupsIncludingArchived() {
    return watcher_->watch(groupsIncludingArchivedStreamProvider).value();
}

const AsyncValue<SavedRecordList>& PanelSources::savedRecordsIncludingArchived() {
    return watcher_->watch(allSavedRecordsIncludingArchivedStreamProvider).value();
}

const AsyncValue<SavedRecordList>& PanelSources::manualSavedRecordsIncludingArchived() {
    return watcher_->watch(manualSavedRecordsIncludingArchivedStreamProvider).value();
}

const AsyncValue<std::optional<Group>>& PanelSources::group(const QString& groupId) {
    return watcher_->watch(groupStreamProvider(groupId)).value();
}

// Follows a different provider from group(), so using one getter does not subscribe the panel to
// the other's changes.
const AsyncValue<std::optional<Group>>& PanelSources::fetchedGroup(const QString& groupId) {
    return watcher_->watch(groupProvider(groupId)).value();
}

const AsyncValue<std::vector<GroupUsage>>& PanelSources::groupUsage(const QString& groupId) {
    return watcher_->watch(groupUsageProvider(groupId)).value();
}

// A plain map without AsyncValue, so the caller sees no loading or error state here.
const QHash<QString, QStringList>& PanelSources::groupConnectionLinkIds() {
    return watcher_->watch(groupConnectionLinkIdsProvider);
}

const QHash<QString, QStringList>& PanelSources::formConnectionLinkIds() {
    return watcher_->watch(formConnectionLinkIdsProvider);
}

// Returns the notifier itself, not a copy of its state, and watches it, so its changes run the
// callback.
RecordFolderNotifier& PanelSources::recordFolder() { return watcher_->watch(recordFolderProvider); }

const AsyncValue<SavedRecordList>& PanelSources::manualSavedRecords() {
    return watcher_->watch(manualSavedRecordsStreamProvider).value();
}

const AsyncValue<SavedRecordList>& PanelSources::importedSavedRecords() {
    return watcher_->watch(importedSavedRecordsStreamProvider).value();
}

const AsyncValue<SavedRecordList>& PanelSources::allSavedRecords() {
    return watcher_->watch(allSavedRecordsStreamProvider).value();
}

const AsyncValue<SavedRecordList>& PanelSources::archivedSavedRecords() {
    return watcher_->watch(archivedSavedRecordsStreamProvider).value();
}

const QStringList& PanelSources::listOrder(const QString& listKey) { return watcher_->watch(listOrderForProvider(listKey)); }

const PageViewSettings& PanelSources::pageViewSettings(PageViewContext context) {
    return watcher_->watch(pageViewSettingsProvider(context));
}

const SecondaryPanelWallpaperSettings& PanelSources::wallpaper() {
    return watcher_->watch(secondaryPanelWallpaperProvider).state();
}

// Keyed by the hash from the wallpaper settings: a new picture means another provider, and the old
// one's subscription is dropped at the end of the build that stops asking for it.
const AsyncValue<std::optional<QByteArray>>& PanelSources::wallpaperImageBytes(const QString& sha256) {
    return watcher_->watch(secondaryPanelWallpaperImageBytesProvider(sha256)).value();
}

}  // namespace sk
