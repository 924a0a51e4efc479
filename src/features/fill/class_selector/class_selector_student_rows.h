#pragma once

#include "domain/entities/class_group.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace sk {

// The search and sort of a class selector's student list: plain rules over the students as the
// class list gives them, which the block's table shows.

enum class ClassSelectorSortColumn { studentName, studentCode };
enum class ClassSelectorSortDirection { ascending, descending };

// No sort until a sortable header is chosen; a column always comes with a direction.
struct ClassSelectorSort {
    std::optional<ClassSelectorSortColumn> column;
    std::optional<ClassSelectorSortDirection> direction;

    bool operator==(const ClassSelectorSort&) const = default;
};

// Choosing a header: another column starts ascending; the sorted column goes ascending ->
// descending -> no sort at all.
ClassSelectorSort cycleClassSelectorSort(const ClassSelectorSort& sort, ClassSelectorSortColumn chosen);

// The students whose lower-cased display name contains the trimmed, lower-cased query, in their
// order; every student for a blank query. Codes are not searched.
QList<Student> filterStudentsBySearch(const QList<Student>& students, const QString& query);

// A sorted copy: names as lower-cased text by UTF-16 code units, codes by compareStudentCodes
// (blank codes last when ascending, first when descending); equal keys keep their order in both
// directions. Without a column and a direction, the students as given.
QList<Student> sortStudents(const QList<Student>& students, const ClassSelectorSort& sort);

// Student id -> its 1-based position in the list as the block was given it.
QHash<QString, int> classListRowNumbers(const QList<Student>& students);

// The code as the table's ID column shows it: trimmed; "—" when empty; its first three
// characters and "..." when longer than three.
QString shortStudentCode(const std::optional<QString>& code);

}  // namespace sk
