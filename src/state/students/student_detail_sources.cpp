/*
 * Follows the providers that concern one student and turns their callbacks into two signals, one
 * for the student and one for everything else. The getters keep no copy of their own: they read
 * the container again with the key that was subscribed in the constructor. Image lookups join
 * later, with one subscription for each field and record asked about.
 */
#include "state/students/student_detail_sources.h"

#include "state/panels/panel_source_providers.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/teaching_data_providers.h"

#include <map>

namespace sk {

// Keeps the provider types out of the header. The constructor fills it by position, so a new
// member needs its place there too.
struct StudentDetailSources::Followed {
    ProviderContainer& providers;
    ProviderSubscription student;
    ProviderSubscription records;
    ProviderSubscription entries;
    ProviderSubscription transitTables;
    std::map<FieldAttachmentsKey, ProviderSubscription> attachments;
};

StudentDetailSources::StudentDetailSources(ProviderContainer& providers, QString studentId, QObject* parent)
    : QObject(parent), studentId_(std::move(studentId)), followed_(std::make_unique<Followed>(Followed{providers, {}, {}, {}, {}, {}})) {
    const auto activity = [this] { Q_EMIT activityChanged(); };
    followed_->student = providers.listen(studentProvider(studentId_), [this] { Q_EMIT studentChanged(); });
    followed_->records = providers.listen(savedRecordsByStudentStreamProvider(studentId_), activity);
    followed_->entries = providers.listen(activityLogEntriesForStudentProvider(studentId_), activity);
    followed_->transitTables = providers.listen(transitTablesIncludingArchivedStreamProvider, activity);
}

StudentDetailSources::~StudentDetailSources() = default;

AsyncValue<std::optional<Student>> StudentDetailSources::student() const {
    return followed_->providers.read(studentProvider(studentId_)).value();
}

const AsyncValue<SavedRecordList>& StudentDetailSources::records() const {
    return followed_->providers.read(savedRecordsByStudentStreamProvider(studentId_)).value();
}

const AsyncValue<std::vector<ActivityLogEntry>>& StudentDetailSources::entries() const {
    return followed_->providers.read(activityLogEntriesForStudentProvider(studentId_)).value();
}

const AsyncValue<std::vector<TransitTable>>& StudentDetailSources::transitTables() const {
    return followed_->providers.read(transitTablesIncludingArchivedStreamProvider).value();
}

// Subscribes on the first ask for a key and then reads the current value: none while loading, 3
// for three stored images, 0 after a failure.
std::optional<int> StudentDetailSources::attachmentCount(const QString& fieldId, const QString& recordId) {
    const FieldAttachmentsKey key{fieldId, recordId};
    const auto& provider = fieldAttachmentsWithBlobsProvider(key);
    // The key is tested first because the arguments of emplace are evaluated in any case, so
    // listen would run again for a key already followed.
    if (!followed_->attachments.count(key)) {
        followed_->attachments.emplace(key, followed_->providers.listen(provider, [this] { Q_EMIT activityChanged(); }));
    }
    const auto& value = followed_->providers.read(provider).value();
    if (value.isLoading()) return std::nullopt;
    return value.hasData() ? int(value.data().size()) : 0;
}

void StudentDetailSources::refreshStudent() { followed_->providers.invalidate(studentProvider(studentId_)); }

}  // namespace sk
