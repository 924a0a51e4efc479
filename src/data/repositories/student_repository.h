#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/class_group.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

namespace sk {

// The students of every class. Deletion is soft. Lists are per class, in student order: pinned
// students first, then active ones, then inactive ones, each group by `sortOrder` and then by
// id (box order).
class StudentRepository {
public:
    virtual ~StudentRepository() = default;

    // `alreadyExists` when a live student has the id; a soft-deleted one is replaced.
    virtual Result<Student, RepositoryError> create(const Student& student) = 0;
    // All students in one write, or none: `alreadyExists` before anything is written when one id
    // belongs to a live student. Soft-deleted ids are replaced; of repeated ids the last wins.
    virtual Result<std::vector<Student>, RepositoryError> createBatch(
        const std::vector<Student>& students) = 0;
    // `notFound` unless a live student has the id. Stamps nothing: the caller sets `updatedAt`.
    virtual Result<Student, RepositoryError> update(const Student& student) = 0;
    virtual Result<Student, RepositoryError> getById(const QString& id) = 0;
    virtual Result<Student, RepositoryError> getByIdIncludingDeleted(const QString& id) = 0;
    // The ids among these that a student has, soft-deleted ones included, found in one read
    // without a student made: what a pulled page asks of each student it brings.
    virtual Result<QSet<QString>, RepositoryError> storedIdsAmong(const QList<QString>& ids) = 0;
    // Soft: every stored field stays, `updatedAt` and `deletedAt` get one time in UTC.
    virtual Result<Unit, RepositoryError> deleteById(const QString& id) = 0;
    // Soft-deletes the live students of the class, one write each, all with one time. Not atomic:
    // after a failed write the students written before it stay deleted.
    virtual Result<Unit, RepositoryError> deleteByClassGroup(const QString& classGroupId) = 0;
    virtual Result<std::vector<Student>, RepositoryError> getByClassGroup(const QString& classGroupId) = 0;
    virtual Result<std::vector<Student>, RepositoryError> getByClassGroupIncludingDeleted(
        const QString& classGroupId) = 0;
    // Live students only.
    virtual Result<std::int64_t, RepositoryError> countByClassGroup(const QString& classGroupId) = 0;
    virtual Result<std::int64_t, RepositoryError> countByAvatarImageSha256(const QString& sha256) = 0;
    // The getByClassGroup list, again after every change to any student.
    virtual WatchStream<std::vector<Student>> watchByClassGroup(const QString& classGroupId) = 0;
    // Every record goes, soft-deleted ones included; the box file is compacted.
    virtual Result<Unit, RepositoryError> clearAll() = 0;
};

}  // namespace sk
