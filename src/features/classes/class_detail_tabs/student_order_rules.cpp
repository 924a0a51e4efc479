/*
 * Works out the order in which a class's students are listed, for viewing and for editing, and the
 * new id order after a drag or a bulk sort. Students fall into pinned, active and inactive groups,
 * which sorted listings keep apart. Editing works on an optional draft, a list of ids that may lag
 * behind the live students; effectiveOrderIds reconciles the two before the edit list is built or
 * a bulk sort runs. Nothing is kept between calls: the caller holds the draft and passes it in
 * again.
 */
#include "features/classes/class_detail_tabs/student_order_rules.h"

#include "domain/entities/student_code_order.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace sk {
namespace {

// Needs only operator<. For StudentStatusGroup that compares the enumerators' values, so their
// declared order is the order of the groups on screen.
template <class T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Case is ignored, so "Anna" and "anna" tie and the caller's tie-break decides. Letters compare by
// code unit and not by locale, which puts "émile" after "zoe".
int compareNames(const Student& a, const Student& b) { return threeWay(a.displayName.toLower(), b.displayName.toLower()); }

QStringList idsOf(const std::vector<Student>& students) {
    QStringList ids;
    ids.reserve(qsizetype(students.size()));
    for (const Student& student : students) ids.append(student.id);
    return ids;
}

// Index by id, the first of equal ids.
QHash<QString, int> positionsOf(const QStringList& ids) {
    QHash<QString, int> positions;
    for (int at = 0; at < ids.size(); ++at) {
        if (!positions.contains(ids[at])) positions.insert(ids[at], at);
    }
    return positions;
}

// The pointers lead into live, which must stay alive and unchanged while the map is in use. Of
// equal ids the first one counts, as in positionsOf.
QHash<QString, const Student*> byId(const std::vector<Student>& live) {
    QHash<QString, const Student*> students;
    for (const Student& student : live) {
        if (!students.contains(student.id)) students.insert(student.id, &student);
    }
    return students;
}

}  // namespace

StudentStatusGroup studentStatusGroup(const Student& student) {
    // Tested first, so a pinned student who is inactive still belongs to the pinned group.
    if (student.isPinned) return StudentStatusGroup::pinned;
    return student.isActive ? StudentStatusGroup::active : StudentStatusGroup::inactive;
}

// Finds the text anywhere in the name or code, whatever its case: "AN" matches "Hanna". A student
// without a code can match by name only.
bool studentMatchesSearch(const Student& student, const QString& searchText) {
    if (searchText.isEmpty()) return true;
    const QString needle = searchText.toLower();
    if (student.displayName.toLower().contains(needle)) return true;
    return student.studentCode && student.studentCode->toLower().contains(needle);
}

int compareStudentsByCode(const Student& a, const Student& b) { return compareStudentCodes(a.studentCode, b.studentCode); }

std::vector<Student> filterAndSortStudents(const std::vector<Student>& live, const QString& searchText,
                                           StudentSortOption option) {
    std::vector<std::pair<int, const Student*>> kept;  // live position, student
    for (int at = 0; at < int(live.size()); ++at) {
        if (studentMatchesSearch(live[std::size_t(at)], searchText)) kept.emplace_back(at, &live[std::size_t(at)]);
    }
    // Class order skips the sort altogether, so students keep their live sequence even where the
    // status groups mix.
    if (option != StudentSortOption::classOrder) {
        const auto byOption = [option](const Student& a, const Student& b) {
            switch (option) {
                case StudentSortOption::nameAsc: return compareNames(a, b);
                // Descending swaps the arguments instead of reversing the finished list, so the
                // groups and the order among ties stay as they are.
                case StudentSortOption::nameDesc: return compareNames(b, a);
                case StudentSortOption::codeAsc: return compareStudentsByCode(a, b);
                case StudentSortOption::codeDesc: return compareStudentsByCode(b, a);
                case StudentSortOption::classOrder: break;
            }
            return 0;
        };
        // std::sort is not stable, so the live position settles what group and option leave equal;
        // students of the same name keep their live order.
        std::sort(kept.begin(), kept.end(), [&byOption](const auto& a, const auto& b) {
            if (const int group = threeWay(studentStatusGroup(*a.second), studentStatusGroup(*b.second))) return group < 0;
            if (const int chosen = byOption(*a.second, *b.second)) return chosen < 0;
            return a.first < b.first;
        });
    }
    std::vector<Student> shown;
    shown.reserve(kept.size());
    for (const auto& [position, student] : kept) shown.push_back(*student);
    return shown;
}

// Keeps the draft's ids that are still live, each once, then appends live ids the draft lacks.
// With live a, b, c and draft c, x, a, c the result is c, a, b: x is gone, the second c is a
// repeat and b comes last.
QStringList effectiveOrderIds(const std::vector<Student>& live, const std::optional<QStringList>& draft) {
    const QStringList liveIds = idsOf(live);
    const QSet<QString> liveSet(liveIds.begin(), liveIds.end());
    QStringList order;
    QSet<QString> listed;
    for (const QString& id : draft.value_or(liveIds)) {
        if (liveSet.contains(id) && !listed.contains(id)) {
            order.append(id);
            listed.insert(id);
        }
    }
    for (const QString& id : liveIds) {
        if (!listed.contains(id)) {
            order.append(id);
            listed.insert(id);
        }
    }
    return order;
}

std::vector<Student> buildEditModeStudents(const std::vector<Student>& live, const std::optional<QStringList>& draft) {
    const QHash<QString, int> orderPosition = positionsOf(effectiveOrderIds(live, draft));
    std::vector<std::pair<int, const Student*>> students;  // live position, student
    for (int at = 0; at < int(live.size()); ++at) students.emplace_back(at, &live[std::size_t(at)]);
    std::sort(students.begin(), students.end(), [&orderPosition](const auto& a, const auto& b) {
        // The group outranks the draft, so no draft order can lift an inactive student above an
        // active one.
        if (const int group = threeWay(studentStatusGroup(*a.second), studentStatusGroup(*b.second))) return group < 0;
        // The effective order holds every live id, so value() never falls back to its default of 0
        // here. Students with equal ids share a position and are told apart by the live one.
        if (const int order = threeWay(orderPosition.value(a.second->id), orderPosition.value(b.second->id))) {
            return order < 0;
        }
        return a.first < b.first;
    });
    std::vector<Student> shown;
    shown.reserve(students.size());
    for (const auto& [position, student] : students) shown.push_back(*student);
    return shown;
}

// Expects the groups without the dragged student. For pinned, active, active, inactive, an active
// student may go to 1 through 3: index 0 becomes 1 and index 4 becomes 3.
int clampReorderIndex(StudentStatusGroup group, const std::vector<StudentStatusGroup>& visible, int index) {
    const auto first = std::find(visible.begin(), visible.end(), group);
    // With no other member of the group to stay beside, the index is ignored and the group's own
    // starting place is used: after 1 pinned and 2 active students, a lone inactive one goes to 3.
    if (first == visible.end()) {
        const auto count = [&visible](StudentStatusGroup counted) {
            return int(std::count(visible.begin(), visible.end(), counted));
        };
        switch (group) {
            case StudentStatusGroup::pinned: return 0;
            case StudentStatusGroup::active: return count(StudentStatusGroup::pinned);
            case StudentStatusGroup::inactive:
                return count(StudentStatusGroup::pinned) + count(StudentStatusGroup::active);
        }
    }
    const int firstAt = int(first - visible.begin());
    const int lastAt = int(visible.rend() - std::find(visible.rbegin(), visible.rend(), group)) - 1;
    return std::clamp(index, firstAt, lastAt + 1);
}

// oldIndex must be a valid place in shown, since takeAt removes that entry; newIndex is a slot
// counted before the removal.
QStringList draftAfterDrag(const std::vector<Student>& live, const std::optional<QStringList>& draft,
                           const std::vector<Student>& shown, int oldIndex, int newIndex) {
    const QStringList shownIds = idsOf(shown);
    const QStringList base = draft.value_or(shownIds);
    QStringList visible = shownIds;
    const QString dragged = visible.takeAt(oldIndex);
    // Removing the row shifts later slots down by one: dragging a from 0 to slot 2 in a, b, c
    // gives target 1, hence b, a, c.
    const int target = std::clamp(oldIndex < newIndex ? newIndex - 1 : newIndex, 0, int(visible.size()));

    const QHash<QString, const Student*> students = byId(live);
    const auto groupOf = [&students](const QString& id) {
        const Student* student = students.value(id);
        return student ? studentStatusGroup(*student) : StudentStatusGroup::active;
    };
    std::vector<StudentStatusGroup> visibleGroups;
    visibleGroups.reserve(std::size_t(visible.size()));
    for (const QString& id : visible) visibleGroups.push_back(groupOf(id));
    visible.insert(clampReorderIndex(groupOf(dragged), visibleGroups, target), dragged);

    const QSet<QString> shownSet(shownIds.begin(), shownIds.end());
    QStringList next;
    next.reserve(base.size());
    int taken = 0;
    // Shown ids are dealt out again over the places shown ids held, and hidden ones stay put: base
    // a, x, b, c with the new visible order b, a, c becomes b, x, a, c. The bound on taken covers
    // a base that repeats a shown id.
    for (const QString& id : base) next.append(shownSet.contains(id) && taken < visible.size() ? visible[taken++] : id);
    return next;
}

// A code of nothing but spaces counts as missing. An empty class gives true, as all_of does for an
// empty range.
bool allStudentsHaveStudentIds(const std::vector<Student>& live) {
    return std::all_of(live.begin(), live.end(), [](const Student& student) {
        return student.studentCode && !student.studentCode->trimmed().isEmpty();
    });
}

// Sorts the active students among the places they already hold; pinned and inactive ones do not
// move. By ascending name, pinned P, Zoe, inactive I, Adam becomes P, Adam, I, Zoe.
QStringList buildSortedOrderIds(const std::vector<Student>& live, const std::optional<QStringList>& draft,
                                BulkStudentSortOption option) {
    const QStringList base = effectiveOrderIds(live, draft);
    const QHash<QString, const Student*> students = byId(live);
    const auto isActiveSlot = [&students](const QString& id) {
        const Student* student = students.value(id);
        return student && studentStatusGroup(*student) == StudentStatusGroup::active;
    };
    std::vector<std::pair<int, const Student*>> active;  // working position, student
    for (int at = 0; at < base.size(); ++at) {
        if (isActiveSlot(base[at])) active.emplace_back(at, students.value(base[at]));
    }
    const auto byOption = [option](const Student& a, const Student& b) {
        switch (option) {
            case BulkStudentSortOption::nameAsc: return compareNames(a, b);
            case BulkStudentSortOption::nameDesc: return compareNames(b, a);
            case BulkStudentSortOption::studentIdAsc: return compareStudentsByCode(a, b);
            case BulkStudentSortOption::studentIdDesc: return compareStudentsByCode(b, a);
        }
        return 0;
    };
    std::sort(active.begin(), active.end(), [&byOption](const auto& a, const auto& b) {
        if (const int chosen = byOption(*a.second, *b.second)) return chosen < 0;
        return a.first < b.first;
    });
    QStringList sorted = base;
    std::size_t next = 0;
    for (QString& id : sorted) {
        // The test reads the old id before it is overwritten, so it succeeds exactly as often as
        // in the collecting loop and next stays within active.
        if (isActiveSlot(id)) id = active[next++].second->id;
    }
    return sorted;
}

// A draft alone is not a change: one listing the same ids in the live order gives false, as does
// any draft outside edit mode.
bool hasPendingOrderChanges(const std::vector<Student>& live, const std::optional<QStringList>& draft, bool editMode) {
    return editMode && draft && *draft != idsOf(live);
}

}  // namespace sk
