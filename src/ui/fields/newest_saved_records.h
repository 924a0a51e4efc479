#pragma once

#include "domain/entities/saved_record_list.h"
#include "state/providers/kit/async_state.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace sk {

// The newest record of a list that is not deleted (the latest `savedAt`); null when none is left.
SharedSavedRecord newestLiveRecord(const SavedRecordList& records);

// The newest saved record of one template, found once per emission of the template's records,
// however many fields read it.
class NewestSavedRecord final : public QObject {
    Q_OBJECT
public:
    explicit NewestSavedRecord(const AsyncState<SavedRecordList>& records, QObject* parent = nullptr);

    // Null while the records load, after they failed, and when no live record is left.
    const SharedSavedRecord& record() const { return newest_; }

signals:
    void changed();

private:
    void refresh();

    const AsyncState<SavedRecordList>& records_;
    SharedSavedRecord newest_;
};

// One NewestSavedRecord per template id, made on first demand over the template's live records.
class NewestSavedRecords final {
public:
    using RecordsOfTemplate = std::function<const AsyncState<SavedRecordList>&(const QString& templateId)>;

    explicit NewestSavedRecords(RecordsOfTemplate recordsOfTemplate);
    ~NewestSavedRecords();
    NewestSavedRecords(const NewestSavedRecords&) = delete;
    NewestSavedRecords& operator=(const NewestSavedRecords&) = delete;

    NewestSavedRecord& forTemplate(const QString& templateId);

private:
    RecordsOfTemplate recordsOfTemplate_;
    std::map<QString, std::unique_ptr<NewestSavedRecord>> watches_;
};

}  // namespace sk
