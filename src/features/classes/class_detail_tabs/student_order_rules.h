#pragma once

#include "domain/entities/class_group.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// The order rules of a class's students tab: pure functions of the tab's live list and its values
// (search text, sort option, draft order). The live list is the class's students as the students
// stream delivers them: pinned first, then active, then inactive, each by sort order; a student's
// live position is its index there. The draft order is the working order of edit mode, a list of
// student ids; none means the live order.

// Pinned, active, inactive, in this order. A pinned student counts as pinned whatever its active flag.
enum class StudentStatusGroup { pinned, active, inactive };
StudentStatusGroup studentStatusGroup(const Student& student);

// The choices of the "Sort students" dialog, in the order it offers them.
enum class BulkStudentSortOption { nameAsc, nameDesc, studentIdAsc, studentIdDesc };

// The search of view mode: the text as typed (not trimmed); an empty one keeps every student,
// else a student passes when its lower-cased name, or its lower-cased code when it has one,
// contains the lower-cased text.
bool studentMatchesSearch(const Student& student, const QString& searchText);

// The students view mode shows: those the search keeps, in live order with `classOrder`; else
// pinned before active before inactive, then by the option (names lower-cased, by UTF-16 code
// unit; codes by compareStudentCodes, descending with the students swapped), then by live position.
std::vector<Student> filterAndSortStudents(const std::vector<Student>& live, const QString& searchText,
                                           StudentSortOption option);

// compareStudentCodes of the two students' codes.
int compareStudentsByCode(const Student& a, const Student& b);

// The working order: the draft (else the live ids) with the ids of live students only, each at
// its first appearance, followed by the live students it lacks, in live order.
QStringList effectiveOrderIds(const std::vector<Student>& live, const std::optional<QStringList>& draft);

// The students edit mode shows: the pinned, then the active, then the inactive ones, each group in
// the working order (live position breaking ties).
std::vector<Student> buildEditModeStudents(const std::vector<Student>& live, const std::optional<QStringList>& draft);

// Where a dragged row may land among `visible` (the shown rows' groups without the dragged one):
// `index` held to its group's rows, from the first one to just after the last; when the group has
// no other row, the start of its block (0 for pinned, after the pinned rows for active, after the
// pinned and active rows for inactive). So a row never changes group by dragging.
int clampReorderIndex(StudentStatusGroup group, const std::vector<StudentStatusGroup>& visible, int index);

// The draft after the row at `oldIndex` of `shown` (the edit-mode list) was dropped at `newIndex`,
// both as a reorderable list reports them (the drop index counts the dragged row in its old
// place). The drop is held to the row's group (clampReorderIndex); ids of the draft that are not
// shown keep their places. `shown` must not be empty and `oldIndex` must be one of its rows.
QStringList draftAfterDrag(const std::vector<Student>& live, const std::optional<QStringList>& draft,
                           const std::vector<Student>& shown, int oldIndex, int newIndex);

// Whether every student, whatever its group, has a code that is not blank (true for no students).
bool allStudentsHaveStudentIds(const std::vector<Student>& live);

// The draft after "Sort students": the active students of the working order sorted by the option
// (working position breaking ties) into the slots active students held; pinned and inactive ones
// keep theirs.
QStringList buildSortedOrderIds(const std::vector<Student>& live, const std::optional<QStringList>& draft,
                                BulkStudentSortOption option);

// Whether the draft differs from the live order: only in edit mode and with a draft. A draft
// dragged back into the live order counts as no change.
bool hasPendingOrderChanges(const std::vector<Student>& live, const std::optional<QStringList>& draft, bool editMode);

}  // namespace sk
