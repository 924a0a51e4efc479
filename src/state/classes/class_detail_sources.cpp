/*
 * Follows one class through three provider subscriptions, each with its own signal, so a page can
 * redraw only the part that changed. Reads go to the container by class id, and refreshes
 * invalidate providers there, which also reaches their other readers.
 */
#include "state/classes/class_detail_sources.h"

#include "state/providers/class_student_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/teaching_data_providers.h"

namespace sk {

// Defined here so that the header gets by with a forward declaration of the container.
struct ClassDetailSources::Followed {
    ProviderContainer& providers;
    ProviderSubscription classGroup;
    ProviderSubscription students;
    ProviderSubscription notice;
};

// The subscriptions start empty and are filled in the body. The body must use classId_, because
// the parameter `classId` has been moved from by then.
ClassDetailSources::ClassDetailSources(ProviderContainer& providers, QString classId, QObject* parent)
    : QObject(parent), classId_(std::move(classId)), followed_(std::make_unique<Followed>(Followed{providers, {}, {}, {}})) {
    followed_->classGroup =
        providers.listen(classGroupProvider(classId_), [this] { Q_EMIT classChanged(); });
    followed_->students =
        providers.listen(studentsStreamProvider(classId_), [this] { Q_EMIT studentsChanged(); });
    followed_->notice =
        providers.listen(createdClassNotificationProvider, [this] { Q_EMIT creationNoticeChanged(); });
}

// Defaulted here, where Followed is complete, as unique_ptr needs that to delete it.
ClassDetailSources::~ClassDetailSources() = default;

AsyncValue<std::optional<ClassGroup>> ClassDetailSources::classGroup() const {
    return followed_->providers.read(classGroupProvider(classId_)).value();
}

const AsyncValue<std::vector<Student>>& ClassDetailSources::students() const {
    return followed_->providers.read(studentsStreamProvider(classId_)).value();
}

// The classes list has a provider of its own, so invalidating the class alone would leave the list
// with the old data.
void ClassDetailSources::refreshClass() {
    followed_->providers.invalidate(classGroupProvider(classId_));
    followed_->providers.invalidate(classGroupsStreamProvider);
}

void ClassDetailSources::retryStudents() { followed_->providers.invalidate(studentsStreamProvider(classId_)); }

void ClassDetailSources::refreshStudent(const QString& studentId) {
    followed_->providers.invalidate(studentProvider(studentId));
}

bool ClassDetailSources::announcesCreation() const {
    return followed_->providers.read(createdClassNotificationProvider).state() == classId_;
}

// The check keeps a notice meant for another class: if it names "b", the page of "a" leaves it for
// the page of "b".
void ClassDetailSources::clearCreationNotice() {
    if (announcesCreation()) followed_->providers.read(createdClassNotificationProvider).clear();
}

}  // namespace sk
