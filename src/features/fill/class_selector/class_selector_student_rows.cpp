/*
 * Turns a class list and the chosen search and sort into the order, numbers and short codes a
 * student table shows. The functions keep no state and leave the lists they are given unchanged,
 * so they can be chained: the sort keeps equal students in the order the filter left them. Row
 * numbers are positions in the list passed in, so they follow the class order only when taken from
 * the unfiltered, unsorted list.
 */
#include "features/fill/class_selector/class_selector_student_rows.h"

#include "domain/entities/student_code_order.h"

#include <algorithm>

namespace sk {

ClassSelectorSort cycleClassSelectorSort(const ClassSelectorSort& sort, ClassSelectorSortColumn chosen) {
    // A column without a direction counts as unsorted, so it starts ascending too.
    if (sort.column != chosen || !sort.direction) return {chosen, ClassSelectorSortDirection::ascending};
    if (*sort.direction == ClassSelectorSortDirection::ascending) return {chosen, ClassSelectorSortDirection::descending};
    return {};
}

QList<Student> filterStudentsBySearch(const QList<Student>& students, const QString& query) {
    // For example, " AN " becomes "an", which finds both "Anna" and "Jan".
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty()) return students;
    QList<Student> kept;
    for (const Student& student : students) {
        if (student.displayName.toLower().contains(needle)) kept.append(student);
    }
    return kept;
}

QList<Student> sortStudents(const QList<Student>& students, const ClassSelectorSort& sort) {
    if (!sort.column || !sort.direction) return students;
    const ClassSelectorSortColumn column = *sort.column;
    // Descending flips the comparison instead of reversing the sorted list, which would also turn
    // round students with equal keys.
    const int sign = *sort.direction == ClassSelectorSortDirection::ascending ? 1 : -1;
    const auto compare = [column](const Student& a, const Student& b) {
        if (column == ClassSelectorSortColumn::studentCode) return compareStudentCodes(a.studentCode, b.studentCode);
        return a.displayName.toLower().compare(b.displayName.toLower());
    };
    QList<Student> sorted = students;
    // A stable sort keeps equal keys in their filtered order, in both directions.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Student& a, const Student& b) { return sign * compare(a, b) < 0; });
    return sorted;
}

// If an id occurs twice, the later position replaces the earlier one.
QHash<QString, int> classListRowNumbers(const QList<Student>& students) {
    QHash<QString, int> numbers;
    numbers.reserve(students.size());
    for (qsizetype index = 0; index < students.size(); ++index)
        numbers.insert(students.at(index).id, static_cast<int>(index) + 1);
    return numbers;
}

QString shortStudentCode(const std::optional<QString>& code) {
    const QString trimmed = code.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("\u2014");
    // Characters, not UTF-16 code units: a surrogate pair is never cut in two.
    qsizetype cut = 0;
    // "A1234" stops at cut 3 and gives "A12...", while "A12" is used up at cut 3 and stays whole.
    // A high surrogate with nothing after it counts as one unit, so cut never passes the end.
    for (int characters = 0; cut < trimmed.size() && characters < 3; ++characters)
        cut += trimmed.at(cut).isHighSurrogate() && cut + 1 < trimmed.size() ? 2 : 1;
    return cut < trimmed.size() ? trimmed.left(cut) + QStringLiteral("...") : trimmed;
}

}  // namespace sk
