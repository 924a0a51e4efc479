/*
 * Pairs the students kept in a saved record with those of a live class. buildPartialStudentIdMap
 * walks the snapshots and asks selectMatchingStudent for each one, over a pool that shrinks with
 * every match; codes and names are compared through normalizeReconstructionName. A snapshot that
 * pairs with nobody is skipped.
 */
#include "application/records/record_template_reconstruction_students.h"

#include "domain/common/unicode_text.h"

#include <algorithm>
#include <functional>

namespace sk {
namespace {

// The only student whose key equals `wanted`; none for none or several.
std::optional<Student> onlyStudentWith(const std::vector<Student>& pool, const QString& wanted,
                                       const std::function<QString(const Student&)>& key) {
    std::optional<Student> found;
    for (const Student& student : pool) {
        if (key(student) != wanted) continue;
        if (found) return std::nullopt;
        found = student;
    }
    return found;
}

}  // namespace

QString normalizeReconstructionName(const QString& name) {
    QString normalized;
    bool inSpace = false;
    for (const QChar c : trimUnicode(name).toLower()) {
        // Trimming left no white space at either end, so a run is always followed by a letter.
        if (isUnicodeWhiteSpace(c.unicode())) {
            // The space is only noted here and written before the next letter, so "Ana   MARIA"
            // becomes "ana maria".
            inSpace = true;
            continue;
        }
        if (inSpace) normalized += QLatin1Char(' ');
        inSpace = false;
        normalized += c;
    }
    return normalized;
}

std::optional<Student> selectMatchingStudent(const std::vector<Student>& pool, const StudentSnapshot& snapshot) {
    const auto byId = std::find_if(pool.begin(), pool.end(),
                                   [&](const Student& student) { return student.id == snapshot.id; });
    if (byId != pool.end()) return *byId;

    const QString code = normalizeReconstructionName(snapshot.studentCode.value_or(QString()));
    // Without this test a snapshot with no code could pair with the one live student who also has
    // none. A code held by several students falls through to the name.
    if (!code.isEmpty()) {
        if (auto student = onlyStudentWith(pool, code, [](const Student& each) {
                return normalizeReconstructionName(each.studentCode.value_or(QString()));
            }))
            return student;
    }
    return onlyStudentWith(pool, normalizeReconstructionName(snapshot.displayName),
                           [](const Student& each) { return normalizeReconstructionName(each.displayName); });
}

std::optional<StudentIdMap> buildPartialStudentIdMap(const std::vector<Student>& liveStudents,
                                                     const QList<StudentSnapshot>& snapshots) {
    if (liveStudents.empty() || snapshots.isEmpty()) return std::nullopt;
    std::vector<Student> pool = liveStudents;
    StudentIdMap map;
    for (const StudentSnapshot& snapshot : snapshots) {
        const std::optional<Student> student = selectMatchingStudent(pool, snapshot);
        if (!student) continue;
        map.insert(snapshot.id, student->id);
        // Removing the student can make a later name unique: with two live students called Ana,
        // once one is paired by id, a snapshot named Ana finds the other. The result therefore
        // depends on snapshot order.
        std::erase_if(pool, [&](const Student& each) { return each.id == student->id; });
    }
    if (map.isEmpty()) return std::nullopt;
    return map;
}

}  // namespace sk
