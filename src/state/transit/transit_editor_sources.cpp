/*
 * Follows one table's streams in the provider container and keeps the latest usable values for the
 * editor. Each subscription's callback reads its provider again, stores what may be kept and emits
 * changed(), without saying what changed. The table leads: its class id decides which students and
 * class are followed, and a new class id replaces both subscriptions.
 */
#include "state/transit/transit_editor_sources.h"

#include "state/providers/class_student_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/transit_providers.h"

#include <algorithm>

namespace sk {

struct TransitEditorSources::Followed {
    ProviderContainer& providers;
    ProviderSubscription tables;
    ProviderSubscription sheet;
    ProviderSubscription selected;
    ProviderSubscription editTableResult;
    ProviderSubscription students;
    ProviderSubscription classGroup;
};

// The first values are read here, before anyone can be connected to changed(), so an owner has to
// read the sources once itself after connecting. The selected page is listened to with an empty
// callback: a new page emits no changed().
TransitEditorSources::TransitEditorSources(ProviderContainer& providers, QString tableId, QObject* parent)
    : QObject(parent), tableId_(std::move(tableId)), followed_(std::make_unique<Followed>(Followed{providers, {}, {}, {}, {}, {}, {}})) {
    followed_->tables = providers.listen(transitTablesIncludingArchivedStreamProvider, [this] { takeTable(); });
    followed_->sheet = providers.listen(transitSheetStreamProvider(tableId_), [this] { takeSheet(); });
    followed_->selected = providers.listen(transitSelectedTopicPageProvider(tableId_), [] {});
    followed_->editTableResult = providers.listen(transitEditTableResultProvider(tableId_), [this] {
        // Only a waiting result is announced; the clearing done by takeEditTableColumns() stays
        // silent.
        if (followed_->providers.read(transitEditTableResultProvider(tableId_)).state()) Q_EMIT changed();
    });
    takeSheet();
    takeTable();
}

TransitEditorSources::~TransitEditorSources() = default;

AsyncValue<std::optional<TransitTable>> TransitEditorSources::table() const {
    const auto& tables = followed_->providers.read(transitTablesIncludingArchivedStreamProvider).value();
    if (tables.isLoading()) return AsyncValue<std::optional<TransitTable>>::loading();
    if (tables.hasError()) return AsyncValue<std::optional<TransitTable>>::error(tables.errorMessage());
    const auto found = std::find_if(tables.data().cbegin(), tables.data().cend(),
                                    [&](const TransitTable& table) { return table.id == tableId_; });
    return AsyncValue<std::optional<TransitTable>>::data(found == tables.data().cend() ? std::nullopt
                                                                                        : std::optional(*found));
}

std::optional<QList<TransitTableEditTableColumnDraft>> TransitEditorSources::takeEditTableColumns() {
    auto& waiting = followed_->providers.read(transitEditTableResultProvider(tableId_));
    // Copied out first, because clear() empties the state it came from.
    std::optional<QList<TransitTableEditTableColumnDraft>> taken = waiting.state();
    if (taken) waiting.clear();
    return taken;
}

ValueNotifier<std::optional<QString>>& TransitEditorSources::selectedTopicPage() {
    return followed_->providers.read(transitSelectedTopicPageProvider(tableId_));
}

void TransitEditorSources::takeTable() {
    const auto table = this->table();
    // A table that is loading, failed or missing gives an empty class id, which drops the students
    // and the class below.
    const QString classId = table.hasData() && table.data().has_value() ? table.data()->classGroupId : QString();
    if (classId != classId_) {
        // The students and the class follow the table's class.
        classId_ = classId;
        // The old class's values go before the new streams are read, so that its students are not
        // shown under another class.
        students_ = AsyncValue<std::vector<Student>>::loading();
        classGroup_.reset();
        followed_->students = {};
        followed_->classGroup = {};
        if (!classId_.isEmpty()) {
            followed_->students = followed_->providers.listen(studentsStreamProvider(classId_), [this] { takeStudents(); });
            followed_->classGroup = followed_->providers.listen(classGroupProvider(classId_), [this] { takeClass(); });
            takeStudents();
            takeClass();
        }
    }
    Q_EMIT changed();
}

void TransitEditorSources::takeSheet() {
    const auto& sheet = followed_->providers.read(transitSheetStreamProvider(tableId_)).value();
    if (sheet.hasData()) sheet_ = sheet.data();
    Q_EMIT changed();
}

void TransitEditorSources::takeStudents() {
    const auto& students = followed_->providers.read(studentsStreamProvider(classId_)).value();
    // New data is taken in any case, an error only while no students are held, and a loading
    // stream changes nothing: after a failed first load the error stays until data or another
    // error comes.
    if (students.hasData() || !students_.hasData()) {
        if (!students.isLoading()) students_ = students;
    }
    Q_EMIT changed();
}

void TransitEditorSources::takeClass() {
    const auto& group = followed_->providers.read(classGroupProvider(classId_)).value();
    // A stream without data leaves the last class in place.
    if (group.hasData()) classGroup_ = group.data();
    Q_EMIT changed();
}

}  // namespace sk
