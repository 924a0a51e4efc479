#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/common/entity_box.h"
#include "data/models/student_model.h"
#include "data/repositories/student_repository.h"

#include <memory>

namespace sk {

// Students in the box "students", keyed by id. There is no index by class: per-class lists,
// counts and deletes scan the whole box in memory.
class BorvStudentRepository final : public StudentRepository {
public:
    static constexpr const char* kBoxName = "students";

    // Opens the box and fills in missing default colours (backfillStudentDefaultColors) before
    // the repository exists. Throws StoreFailure when the box cannot open or that write fails:
    // start-up must not go on over students it could not complete. The clock must outlive the
    // repository.
    static std::unique_ptr<BorvStudentRepository> open(borv::BorvImpl& store, const Clock& clock);

    Result<Student, RepositoryError> create(const Student& student) override;
    Result<std::vector<Student>, RepositoryError> createBatch(const std::vector<Student>& students) override;
    Result<Student, RepositoryError> update(const Student& student) override;
    Result<Student, RepositoryError> getById(const QString& id) override;
    Result<Student, RepositoryError> getByIdIncludingDeleted(const QString& id) override;
    Result<QSet<QString>, RepositoryError> storedIdsAmong(const QList<QString>& ids) override;
    Result<Unit, RepositoryError> deleteById(const QString& id) override;
    Result<Unit, RepositoryError> deleteByClassGroup(const QString& classGroupId) override;
    Result<std::vector<Student>, RepositoryError> getByClassGroup(const QString& classGroupId) override;
    Result<std::vector<Student>, RepositoryError> getByClassGroupIncludingDeleted(
        const QString& classGroupId) override;
    Result<std::int64_t, RepositoryError> countByClassGroup(const QString& classGroupId) override;
    Result<std::int64_t, RepositoryError> countByAvatarImageSha256(const QString& sha256) override;
    WatchStream<std::vector<Student>> watchByClassGroup(const QString& classGroupId) override;
    Result<Unit, RepositoryError> clearAll() override;

private:
    using Students = EntityBox<StudentModel, Student>;

    BorvStudentRepository(std::shared_ptr<borv::Box<StudentModel>> box, const Clock& clock);

    // The class's students in student order.
    static std::vector<Student> orderedStudents(const Students& students, const char* operation,
                                                const QString& classGroupId, bool includeDeleted);

    Students entities_;
};

}  // namespace sk
