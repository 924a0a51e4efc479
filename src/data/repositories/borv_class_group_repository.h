#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/common/entity_box.h"
#include "data/models/class_group_model.h"
#include "data/repositories/class_group_repository.h"

#include <memory>

namespace sk {

// Classes in the box "classGroups", keyed by id. Caught errors are answered with `storageError`
// and not logged; only clearAll and the list streams write log lines.
class BorvClassGroupRepository final : public ClassGroupRepository {
public:
    static constexpr const char* kBoxName = "classGroups";

    // Opens the box; throws StoreFailure when it cannot. The clock must outlive the repository.
    static std::unique_ptr<BorvClassGroupRepository> open(borv::BorvImpl& store, const Clock& clock);

    Result<ClassGroup, RepositoryError> create(const ClassGroup& group) override;
    Result<ClassGroup, RepositoryError> update(const ClassGroup& group) override;
    Result<ClassGroup, RepositoryError> getById(const QString& id) override;
    Result<ClassGroup, RepositoryError> getByIdIncludingDeleted(const QString& id) override;
    Result<std::vector<ClassGroup>, RepositoryError> getAll() override;
    Result<std::vector<ClassGroup>, RepositoryError> getAllIncludingArchived() override;
    Result<std::vector<ClassGroup>, RepositoryError> getAllIncludingDeleted() override;
    Result<Unit, RepositoryError> deleteById(const QString& id) override;
    Result<ClassGroup, RepositoryError> archive(const QString& id) override;
    Result<ClassGroup, RepositoryError> unarchive(const QString& id) override;
    WatchStream<std::vector<ClassGroup>> watchAll() override;
    WatchStream<std::vector<ClassGroup>> watchAllIncludingArchived() override;
    Result<Unit, RepositoryError> clearAll() override;

private:
    BorvClassGroupRepository(std::shared_ptr<borv::Box<ClassGroupModel>> box, const Clock& clock);

    Result<ClassGroup, RepositoryError> setArchived(const QString& id, bool archived);

    EntityBox<ClassGroupModel, ClassGroup> entities_;
};

}  // namespace sk
