/*
 * Gathers the class, its saved records and its activity-log entries for one class id behind a
 * single signal. Any of the three subscriptions emits changed(), so a receiver cannot tell which
 * one moved and reads all it shows again.
 */
#include "state/classes/class_history_sources.h"

#include "state/providers/class_student_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/teaching_data_providers.h"

namespace sk {

// Holds the subscriptions for as long as the sources live; the container is only referenced.
struct ClassHistorySources::Followed {
    ProviderContainer& providers;
    ProviderSubscription classGroup;
    ProviderSubscription records;
    ProviderSubscription entries;
};

// `classId` is moved into classId_ first, so the provider keys below are built from the member.
ClassHistorySources::ClassHistorySources(ProviderContainer& providers, QString classId, QObject* parent)
    : QObject(parent), classId_(std::move(classId)), followed_(std::make_unique<Followed>(Followed{providers, {}, {}, {}})) {
    followed_->classGroup = providers.listen(classGroupProvider(classId_), [this] { Q_EMIT changed(); });
    followed_->records = providers.listen(savedRecordsByClassStreamProvider(classId_), [this] { Q_EMIT changed(); });
    followed_->entries = providers.listen(activityLogEntriesForClassProvider(classId_), [this] { Q_EMIT changed(); });
}

// Must stay in this file, where Followed is a complete type.
ClassHistorySources::~ClassHistorySources() = default;

AsyncValue<std::optional<ClassGroup>> ClassHistorySources::classGroup() const {
    return followed_->providers.read(classGroupProvider(classId_)).value();
}

// Returns a reference into the container's value, not a copy, so it must not be held across a
// change.
const AsyncValue<SavedRecordList>& ClassHistorySources::records() const {
    return followed_->providers.read(savedRecordsByClassStreamProvider(classId_)).value();
}

const AsyncValue<std::vector<ActivityLogEntry>>& ClassHistorySources::entries() const {
    return followed_->providers.read(activityLogEntriesForClassProvider(classId_)).value();
}

}  // namespace sk
