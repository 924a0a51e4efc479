/*
 * Answers the app bar's questions by awaiting providers one after another and copying what the
 * titles need into plain structs. Each lookup goes through lookUp(), which subscribes before it
 * waits, so even an id that finds nothing is followed and can report a later change. Asking again
 * adds another subscription until forgetLookups() drops them all.
 */
#include "state/shell/app_bar_entity_lookup.h"

#include "domain/text/title_format.h"
#include "state/panels/panel_source_providers.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/teaching_data_providers.h"

#include <algorithm>

namespace sk {

QCoro::Task<std::optional<AppBarGroup>> ContainerAppBarEntities::group(QString groupId) {
    auto foundLookup = lookUp(groupStreamProvider(groupId));
    const auto found = co_await foundLookup;
    // Two ways to find nothing: the provider settled without data, or its data is an empty
    // optional.
    if (!found.hasData() || !found.data()) co_return std::nullopt;
    const Group& group = *found.data();
    co_return AppBarGroup{group.name, static_cast<std::int64_t>(group.items.size())};
}

// The student id alone finds the student; the class id is not used.
QCoro::Task<std::optional<QString>> ContainerAppBarEntities::studentDisplayName(QString, QString studentId) {
    auto foundLookup = lookUp(studentProvider(studentId));
    const auto found = co_await foundLookup;
    if (!found.hasData() || !found.data()) co_return std::nullopt;
    co_return found.data()->displayName;
}

QCoro::Task<std::optional<AppBarClass>> ContainerAppBarEntities::classGroup(QString classId) {
    auto foundLookup = lookUp(classGroupProvider(classId));
    const auto found = co_await foundLookup;
    if (!found.hasData() || !found.data()) co_return std::nullopt;
    const QString name = found.data()->name;
    auto countLookup = lookUp(studentCountProvider(classId));
    const auto count = co_await countLookup;
    // A count that could not be had shows as 0, so the class keeps its name in the title.
    co_return AppBarClass{name, count.dataOr(0)};
}

QCoro::Task<std::optional<QString>> ContainerAppBarEntities::templateTitle(QString templateId) {
    auto foundLookup = lookUp(formTemplateStreamProvider(templateId));
    const auto found = co_await foundLookup;
    if (!found.hasData() || !found.data()) co_return std::nullopt;
    co_return formatTemplateTitle(*found.data());
}

QCoro::Task<std::optional<AppBarSavedRecord>> ContainerAppBarEntities::savedRecord(QString recordId) {
    auto foundLookup = lookUp(savedRecordProvider(recordId));
    const auto found = co_await foundLookup;
    if (!found.hasData() || !found.data()) co_return std::nullopt;
    // The title is the one in the record's own snapshot, so the template's stream is not asked.
    co_return AppBarSavedRecord{found.data()->templateSnapshot.title, found.data()->savedAt};
}

QCoro::Task<std::optional<AppBarTransitTable>> ContainerAppBarEntities::transitTable(QString tableId) {
    auto tablesLookup = lookUp(transitTablesIncludingArchivedStreamProvider);
    const auto tables = co_await tablesLookup;
    if (!tables.hasData()) co_return std::nullopt;
    // `table` points into `tables`, which must therefore live until the last use of `table`.
    const auto table = std::find_if(tables.data().cbegin(), tables.data().cend(),
                                    [&](const TransitTable& each) { return each.id == tableId; });
    if (table == tables.data().cend()) co_return std::nullopt;
    AppBarTransitTable shown;
    shown.templateName = table->templateName;
    shown.subjectName = table->subjectName;
    shown.malay = table->tableLanguage == TransitTableLanguage::bahasaMelayu;
    for (auto header = table->headerOverrides.cbegin(); header != table->headerOverrides.cend(); ++header)
        shown.headerOverrides.emplace(header.key(), header.value());
    // emplace keeps the first label if two subtopics share an id.
    for (const TransitSubtopic& subtopic : table->subtopics) shown.subtopicLabels.emplace(subtopic.id, subtopic.label);
    const QString classId = table->classGroupId;
    auto groupLookup = lookUp(classGroupProvider(classId));
    const auto group = co_await groupLookup;
    // A class that is not found only leaves className empty; the table is still answered.
    if (group.hasData() && group.data()) shown.className = group.data()->name;
    co_return shown;
}

}  // namespace sk
