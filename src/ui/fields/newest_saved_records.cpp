/*
 * Picks the latest record that is not deleted and keeps that answer per template, renewing it
 * before listeners hear of a change.
 */
#include "ui/fields/newest_saved_records.h"

namespace sk {

SharedSavedRecord newestLiveRecord(const SavedRecordList& records) {
    SharedSavedRecord newest;
    for (const SharedSavedRecord& record : records) {
        if (!record || record->deletedAt) continue;
        // The strict comparison keeps the earlier list entry when two records have the same
        // savedAt.
        if (!newest || newest->savedAt < record->savedAt) newest = record;
    }
    return newest;
}

NewestSavedRecord::NewestSavedRecord(const AsyncState<SavedRecordList>& records, QObject* parent)
    : QObject(parent), records_(records) {
    // Covers data that is already there. The state is held by reference and must outlive this
    // object.
    refresh();
    connect(&records_, &ProviderState::changed, this, [this] {
        refresh();
        Q_EMIT changed();
    });
}

void NewestSavedRecord::refresh() {
    newest_ = records_.value().hasData() ? newestLiveRecord(records_.value().data()) : nullptr;
}

NewestSavedRecords::NewestSavedRecords(RecordsOfTemplate recordsOfTemplate)
    : recordsOfTemplate_(std::move(recordsOfTemplate)) {}

NewestSavedRecords::~NewestSavedRecords() = default;

NewestSavedRecord& NewestSavedRecords::forTemplate(const QString& templateId) {
    // The lookup adds an empty slot for a new id. Entries are not removed, so returned references
    // stay valid as long as this object.
    std::unique_ptr<NewestSavedRecord>& watch = watches_[templateId];
    if (!watch) watch = std::make_unique<NewestSavedRecord>(recordsOfTemplate_(templateId));
    return *watch;
}

}  // namespace sk
