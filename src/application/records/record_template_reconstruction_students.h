#pragma once

#include "application/records/record_template_reconstruction_candidates.h"
#include "domain/entities/class_group.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace sk {

// How a saved record's students are paired with the students of a live class.

// Trimmed, lower-cased, every run of white space one space: the form in which names and codes
// are compared.
QString normalizeReconstructionName(const QString& name);

// The live student that stands for the snapshot, by the first rule that yields one: the same id;
// else, when the snapshot has a code, the only student with that normalised code; else the only
// student with that normalised display name. None when no rule yields exactly one.
std::optional<Student> selectMatchingStudent(const std::vector<Student>& pool, const StudentSnapshot& snapshot);

// Pairs the snapshots, in record order, with the live students, each live student used at most
// once. None when either list is empty or nothing pairs; else the map, which may leave snapshots
// out.
std::optional<StudentIdMap> buildPartialStudentIdMap(const std::vector<Student>& liveStudents,
                                                     const QList<StudentSnapshot>& snapshots);

}  // namespace sk
