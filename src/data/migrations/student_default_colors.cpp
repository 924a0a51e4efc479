/*
 * Fills in missing default colours for students in one batch. Readable records are first grouped
 * by class, then each group is sorted and copied with its colour set, and finally all copies are
 * written together. Nothing reaches the box before that last step.
 */
#include "data/migrations/student_default_colors.h"

#include "data/common/entity_box.h"
#include "data/common/readable_records.h"
#include "data/common/store_failure.h"
#include "domain/entities/student_default_color.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace sk {

int backfillStudentDefaultColors(borv::Box<StudentModel>& box) {
    // Classes in the order first met; the colour does not depend on it, only the write order.
    std::vector<QString> classOrder;
    std::map<QString, std::vector<std::shared_ptr<StudentModel>>> byClass;
    const RepositoryOperation where{QStringLiteral("BorvStudentRepository"), QStringLiteral("backfillDefaultColors")};
    forEachReadableRecord(box, where, [&](const std::shared_ptr<StudentModel>& record) {
        if (record->deletedAt || record->defaultColorValue) return;
        // try_emplace adds an empty group only for a class not seen before, so each class enters
        // `classOrder` once.
        auto [slot, isNew] = byClass.try_emplace(record->classGroupId);
        if (isNew) classOrder.push_back(record->classGroupId);
        slot->second.push_back(record);
    });

    std::vector<std::pair<borv::Key, std::shared_ptr<StudentModel>>> entries;
    for (const QString& classGroupId : classOrder) {
        auto& students = byClass[classGroupId];
        std::sort(students.begin(), students.end(), [](const auto& a, const auto& b) {
            // Creation time and then id break ties: of two students at position 1, the one created
            // earlier comes first.
            return std::tie(a->sortOrder, a->createdAt, a->id) < std::tie(b->sortOrder, b->createdAt, b->id);
        });
        for (const auto& student : students) {
            // The colour goes into a copy, leaving the record read from the box unchanged.
            auto filled = std::make_shared<StudentModel>(*student);
            filled->defaultColorValue = generateStudentDefaultColorValue(
                student->classGroupId, student->displayName, student->sortOrder);
            entries.emplace_back(boxKey(student->id), std::move(filled));
        }
    }
    if (entries.empty()) return 0;
    // Counted before the move below, after which `entries` can no longer be relied on for its
    // size.
    const int written = static_cast<int>(entries.size());
    requireOk(box.putAll(std::move(entries)));
    return written;
}

}  // namespace sk
