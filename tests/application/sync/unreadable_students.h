/*
 * Wraps a real student repository and passes calls on to it, except that one listing fails with a
 * storage error for the classes a test has named. The set of names is consulted on each such
 * listing, so a test can make a class unreadable, or readable again, between two calls. Writes and
 * the other reads still work for a named class.
 */
#pragma once

#include "data/repositories/student_repository.h"

#include <QSet>
#include <QString>

namespace sk::test {

// The students of a store whose listing by class fails for the classes named, as a damaged box
// does; everything else passes to the real repository.
class UnreadableStudents final : public StudentRepository {
public:
    // Keeps only a reference, so the real repository must outlive this object.
    explicit UnreadableStudents(StudentRepository& real) : real_(real) {}

    // Ids of the classes whose listing fails. While it is empty, the wrapper behaves just like the
    // real repository.
    QSet<QString> unreadableClasses;

    Result<Student, RepositoryError> create(const Student& s) override { return real_.create(s); }
    Result<std::vector<Student>, RepositoryError> createBatch(const std::vector<Student>& s) override {
        return real_.createBatch(s);
    }
    Result<Student, RepositoryError> update(const Student& s) override { return real_.update(s); }
    Result<Student, RepositoryError> getById(const QString& id) override { return real_.getById(id); }
    Result<Student, RepositoryError> getByIdIncludingDeleted(const QString& id) override {
        return real_.getByIdIncludingDeleted(id);
    }
    Result<QSet<QString>, RepositoryError> storedIdsAmong(const QList<QString>& ids) override {
        return real_.storedIdsAmong(ids);
    }
    Result<Unit, RepositoryError> deleteById(const QString& id) override { return real_.deleteById(id); }
    Result<Unit, RepositoryError> deleteByClassGroup(const QString& id) override { return real_.deleteByClassGroup(id); }
    // Does not look at the set: only the listing that includes deleted students fails.
    Result<std::vector<Student>, RepositoryError> getByClassGroup(const QString& id) override {
        return real_.getByClassGroup(id);
    }
    Result<std::vector<Student>, RepositoryError> getByClassGroupIncludingDeleted(const QString& id) override {
        // Checked first, so the real repository is not asked at all for a named class.
        if (unreadableClasses.contains(id)) return Failure(RepositoryError(RepositoryError::storageError, "box damaged"));
        return real_.getByClassGroupIncludingDeleted(id);
    }
    Result<std::int64_t, RepositoryError> countByClassGroup(const QString& id) override {
        return real_.countByClassGroup(id);
    }
    Result<std::int64_t, RepositoryError> countByAvatarImageSha256(const QString& sha256) override {
        return real_.countByAvatarImageSha256(sha256);
    }
    WatchStream<std::vector<Student>> watchByClassGroup(const QString& id) override { return real_.watchByClassGroup(id); }
    Result<Unit, RepositoryError> clearAll() override { return real_.clearAll(); }

private:
    StudentRepository& real_;
};

}  // namespace sk::test
