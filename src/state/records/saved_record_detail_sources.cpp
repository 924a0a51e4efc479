/*
 * Connects a record's page to the provider container: provider changes come out as two signals,
 * and the getters read the providers' current values on request. The record, the tables and the
 * classes are followed from construction, while a group is followed from the first time its id is
 * looked up. The signals carry no data, so a receiver calls the getters again.
 */
#include "state/records/saved_record_detail_sources.h"

#include "state/panels/panel_source_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/records/record_folder_notifier.h"

#include <algorithm>

namespace sk {

SavedRecordDetailSources::SavedRecordDetailSources(ProviderContainer& providers, QString recordId, QObject* parent)
    : QObject(parent), providers_(providers), recordId_(std::move(recordId)) {
    // The callbacks capture this object, so their subscriptions are held as its members.
    subscriptions_.push_back(
        providers_.listen(savedRecordStreamProvider(recordId_), [this] { Q_EMIT recordChanged(); }));
    const auto inputs = [this] { Q_EMIT inputsChanged(); };
    subscriptions_.push_back(providers_.listen(transitTablesIncludingArchivedStreamProvider, inputs));
    subscriptions_.push_back(providers_.listen(classGroupsStreamProvider, inputs));
}

SavedRecordDetailSources::~SavedRecordDetailSources() = default;

AsyncValue<std::optional<SavedRecord>> SavedRecordDetailSources::record() const {
    return providers_.read(savedRecordStreamProvider(recordId_)).value();
}

std::vector<TransitTable> SavedRecordDetailSources::transitTables() const {
    return providers_.read(transitTablesIncludingArchivedStreamProvider).value().dataOr({});
}

SavedRecordChoiceSources SavedRecordDetailSources::choiceSources() {
    SavedRecordChoiceSources sources;
    for (const ClassGroup& classGroup : providers_.read(classGroupsStreamProvider).value().dataOr({})) {
        const QString name = classGroup.name.trimmed();
        if (!name.isEmpty()) sources.classNames.append(name);
    }
    // Plain QString order compares code units, so "Zoe" comes before "adam". Equal names are all
    // kept.
    std::sort(sources.classNames.begin(), sources.classNames.end());
    // The returned function captures this object and must not be called after it is gone. Calling
    // it may add a subscription.
    sources.group = [this](const QString& groupId) { return group(groupId); };
    return sources;
}

std::optional<Group> SavedRecordDetailSources::group(const QString& groupId) {
    // Without this check each lookup of the same id would call listen again, though the map keeps
    // one subscription per id.
    if (!groups_.contains(groupId))
        groups_.emplace(groupId, providers_.listen(groupStreamProvider(groupId), [this] { Q_EMIT inputsChanged(); }));
    return providers_.read(groupStreamProvider(groupId)).value().dataOr(std::nullopt);
}

RecordFolderNotifier& SavedRecordDetailSources::folder() { return providers_.read(recordFolderProvider); }

}  // namespace sk
