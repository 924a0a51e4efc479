#pragma once

#include "domain/entities/saved_record.h"
#include "domain/entities/transit/transit_table.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_container.h"
#include "state/records/saved_record_readiness.h"

#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace sk {

class RecordFolderNotifier;

// What a saved record's page follows: the record as its stream delivers it (none once it is
// missing or deleted), every transit table (archived ones too) that names its folders, and for
// its readiness the live classes and the groups its fields draw on (each group followed from the
// first time it is asked for). Made by the program's wiring over the provider container, so that
// the page never sees the container. Main thread only; `providers` must outlive the sources.
class SavedRecordDetailSources final : public QObject {
    Q_OBJECT
public:
    SavedRecordDetailSources(ProviderContainer& providers, QString recordId, QObject* parent = nullptr);
    ~SavedRecordDetailSources() override;

    const QString& recordId() const { return recordId_; }
    // Loading until the stream's first result; then the record or none, or the stream's error.
    AsyncValue<std::optional<SavedRecord>> record() const;
    // Empty while loading or after an error.
    std::vector<TransitTable> transitTables() const;
    // The classes' names trimmed, blank ones dropped, sorted (none while loading); the groups as
    // loaded now.
    SavedRecordChoiceSources choiceSources();
    RecordFolderNotifier& folder();

signals:
    void recordChanged();
    // The transit tables, the classes or a followed group changed.
    void inputsChanged();

private:
    std::optional<Group> group(const QString& groupId);

    ProviderContainer& providers_;
    QString recordId_;
    std::vector<ProviderSubscription> subscriptions_;
    std::map<QString, ProviderSubscription> groups_;
};

}  // namespace sk
