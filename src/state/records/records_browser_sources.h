#pragma once

#include "domain/entities/form_template.h"
#include "domain/entities/saved_record_list.h"
#include "domain/entities/transit/transit_table.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_container.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

class RecordFolderNotifier;

// What the records browser follows: the records folder, the live saved records (all of them, those
// saved here and those imported, which share one read of the store), the live form templates and
// every transit table; and the package size of a record, measured on request. Made by the
// program's wiring over the provider container, so that the screen never sees the container.
// Main thread only; `providers` must outlive the sources.
class RecordsBrowserSources final : public QObject {
    Q_OBJECT
public:
    explicit RecordsBrowserSources(ProviderContainer& providers);
    ~RecordsBrowserSources() override;

    RecordFolderNotifier& folder();
    const AsyncValue<SavedRecordList>& allRecords();
    const AsyncValue<SavedRecordList>& manualRecords();
    const AsyncValue<SavedRecordList>& importedRecords();
    const AsyncValue<std::vector<FormTemplate>>& formTemplates();
    const AsyncValue<std::vector<TransitTable>>& transitTables();

    // The record's package size when it is known; otherwise none, and the size is asked for after
    // the current frame (measuring it may write the record), to arrive through packageSizeKnown.
    // A record whose size cannot be had is asked once.
    std::optional<std::int64_t> packageSize(const QString& recordId);

signals:
    // After each new value of any of the lists.
    void listsChanged();
    void packageSizeKnown(const QString& recordId);

private:
    void askForSizes();

    ProviderContainer& providers_;
    std::vector<ProviderSubscription> subscriptions_;
    QHash<QString, std::optional<std::int64_t>> sizes_;  // answered
    QSet<QString> asked_;                                 // waiting for the next frame
};

}  // namespace sk
