/*
 * Serves a class selector block its live values out of the provider container. An accessor
 * subscribes to its provider on the first call, keeps the subscription in Follows and then reads
 * the value from the container; later calls just read. The subscriptions' callbacks carry no
 * value: they all emit the one `changed`, so a listener has to call the accessors again to see
 * what is new.
 */
#include "state/fill/class_selector_sources.h"

#include "state/providers/archive_list_providers.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/teaching_data_providers.h"

namespace sk {

// The subscriptions that keep each followed value alive and report its changes.
class ClassSelectorSources::Follows {
public:
    std::optional<ProviderSubscription> classes;
    std::optional<ProviderSubscription> templates;
    std::optional<ProviderSubscription> records;
    std::optional<ProviderSubscription> createdClass;
    // The class that `students` belongs to. Unset until students are first asked for, and unset
    // differs from any id, so the first request subscribes even for an empty id.
    std::optional<QString> studentsClassId;
    std::optional<ProviderSubscription> students;
};

ClassSelectorSources::ClassSelectorSources(ProviderContainer& providers, QObject* parent)
    : QObject(parent), providers_(providers), follows_(std::make_unique<Follows>()) {}

// Defined here, where Follows is complete, because unique_ptr needs the whole type to delete it.
ClassSelectorSources::~ClassSelectorSources() = default;

const AsyncValue<std::vector<ClassGroup>>& ClassSelectorSources::classesIncludingArchived() {
    if (!follows_->classes)
        follows_->classes = providers_.listen(classGroupsIncludingArchivedStreamProvider, [this] { Q_EMIT changed(); });
    return providers_.read(classGroupsIncludingArchivedStreamProvider).value();
}

const AsyncValue<std::vector<Student>>& ClassSelectorSources::studentsOfClass(const QString& classId) {
    const auto& provider = studentsStreamProvider(classId);
    // Asking for the same class again keeps the subscription. For another class the assignment
    // drops the old one, and the id is noted after listening has succeeded.
    if (follows_->studentsClassId != classId) {
        follows_->students = providers_.listen(provider, [this] { Q_EMIT changed(); });
        follows_->studentsClassId = classId;
    }
    return providers_.read(provider).value();
}

const AsyncValue<std::vector<FormTemplate>>& ClassSelectorSources::formTemplates() {
    if (!follows_->templates)
        follows_->templates = providers_.listen(formTemplatesStreamProvider, [this] { Q_EMIT changed(); });
    return providers_.read(formTemplatesStreamProvider).value();
}

const AsyncValue<SavedRecordList>& ClassSelectorSources::activeSavedRecords() {
    if (!follows_->records)
        follows_->records = providers_.listen(savedRecordsStreamProvider, [this] { Q_EMIT changed(); });
    return providers_.read(savedRecordsStreamProvider).value();
}

const std::optional<ClassSelectorCreatedClassSelection>& ClassSelectorSources::createdClassSelection() {
    if (!follows_->createdClass)
        follows_->createdClass = providers_.listen(classSelectorCreatedClassSelectionProvider, [this] { Q_EMIT changed(); });
    return providers_.read(classSelectorCreatedClassSelectionProvider).state();
}

void ClassSelectorSources::clearCreatedClassSelection() {
    providers_.read(classSelectorCreatedClassSelectionProvider).clear();
}

}  // namespace sk
