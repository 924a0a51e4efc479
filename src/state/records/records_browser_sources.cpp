/*
 * Gives the records screen its data from the provider container. The list getters read the
 * container at each call and cache nothing, so listsChanged carries no value and a receiver reads
 * again what it needs. Package sizes are kept here instead: requests gather in one set, a single
 * timer run answers them, and each answer is stored before it is announced.
 */
#include "state/records/records_browser_sources.h"

#include "state/panels/panel_source_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/records/record_folder_notifier.h"

#include <QTimer>

namespace sk {

RecordsBrowserSources::RecordsBrowserSources(ProviderContainer& providers) : providers_(providers) {
    const auto changed = [this] { Q_EMIT listsChanged(); };
    for (const ProviderBase* provider :
         std::initializer_list<const ProviderBase*>{&allSavedRecordsStreamProvider, &manualSavedRecordsStreamProvider,
                                                    &importedSavedRecordsStreamProvider, &formTemplatesStreamProvider,
                                                    &transitTablesIncludingArchivedStreamProvider})
        subscriptions_.push_back(providers_.listen(*provider, changed));
}

RecordsBrowserSources::~RecordsBrowserSources() = default;

RecordFolderNotifier& RecordsBrowserSources::folder() { return providers_.read(recordFolderProvider); }

const AsyncValue<SavedRecordList>& RecordsBrowserSources::allRecords() {
    return providers_.read(allSavedRecordsStreamProvider).value();
}

const AsyncValue<SavedRecordList>& RecordsBrowserSources::manualRecords() {
    return providers_.read(manualSavedRecordsStreamProvider).value();
}

const AsyncValue<SavedRecordList>& RecordsBrowserSources::importedRecords() {
    return providers_.read(importedSavedRecordsStreamProvider).value();
}

const AsyncValue<std::vector<FormTemplate>>& RecordsBrowserSources::formTemplates() {
    return providers_.read(formTemplatesStreamProvider).value();
}

const AsyncValue<std::vector<TransitTable>>& RecordsBrowserSources::transitTables() {
    return providers_.read(transitTablesIncludingArchivedStreamProvider).value();
}

std::optional<std::int64_t> RecordsBrowserSources::packageSize(const QString& recordId) {
    if (const auto known = sizes_.constFind(recordId); known != sizes_.constEnd()) return *known;
    // Only the first request into an empty set starts the timer, so a screen asking for twenty
    // sizes in one pass causes one run. With this object as context, the run is dropped if it is
    // destroyed first.
    if (asked_.isEmpty()) QTimer::singleShot(0, this, &RecordsBrowserSources::askForSizes);
    asked_.insert(recordId);
    return std::nullopt;
}

void RecordsBrowserSources::askForSizes() {
    // The set is emptied before the loop because a packageSizeKnown handler may call packageSize
    // again; such requests then collect for a new run with its own timer.
    const QSet<QString> asked = std::exchange(asked_, {});
    for (const QString& id : asked) {
        // A handler may ask again for an id this loop has yet to reach; the loop answers it, and
        // the later run skips it here.
        if (sizes_.contains(id)) continue;
        // The size provider answers at once, from the record or by measuring its package.
        const AsyncValue<std::optional<std::int64_t>>& size =
            providers_.read(savedRecordVasoRecFileSizeProvider(id)).value();
        sizes_.insert(id, size.hasData() ? size.data() : std::nullopt);
        Q_EMIT packageSizeKnown(id);
    }
}

}  // namespace sk
