#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/common/entity_box.h"
#include "data/models/group_model.h"
#include "data/repositories/borv_group_items_backup.h"
#include "data/repositories/group_repository.h"

#include <memory>
#include <optional>

namespace sk {

// Groups in the box "groups", keyed by id. Before a write replaces a stored record whose items
// text cannot be read back whole, that text is kept in GroupItemsBackup.
class BorvGroupRepository final : public GroupRepository {
public:
    static constexpr const char* kBoxName = "groups";

    // Opens the box and the backup box; throws StoreFailure when either cannot open. The clock
    // must outlive the repository.
    static std::unique_ptr<BorvGroupRepository> open(borv::BorvImpl& store, const Clock& clock);

    Result<Group, RepositoryError> create(const Group& group) override;
    Result<Group, RepositoryError> update(const Group& group) override;
    Result<Group, RepositoryError> getById(const QString& id) override;
    Result<Group, RepositoryError> getByIdIncludingDeleted(const QString& id) override;
    Result<std::vector<Group>, RepositoryError> getAll() override;
    Result<std::vector<Group>, RepositoryError> getAllIncludingArchived() override;
    Result<std::vector<Group>, RepositoryError> getAllIncludingDeleted() override;
    Result<Unit, RepositoryError> deleteById(const QString& id) override;
    Result<Group, RepositoryError> archive(const QString& id) override;
    Result<Group, RepositoryError> unarchive(const QString& id) override;
    WatchStream<std::vector<Group>> watchAll() override;
    WatchStream<std::vector<Group>> watchAllIncludingArchived() override;
    WatchStream<std::optional<Group>> watchById(const QString& id) override;
    Result<Unit, RepositoryError> clearAll() override;

private:
    BorvGroupRepository(std::shared_ptr<borv::Box<GroupModel>> box, GroupItemsBackup backup,
                        const Clock& clock);

    // Some live group other than `excludingId` has the name, trimmed and lower-cased alike.
    bool hasConflictingName(const QString& name, const std::optional<QString>& excludingId) const;
    // Puts the group over what is stored under its id, keeping damaged items first.
    void replace(const std::shared_ptr<GroupModel>& stored, const Group& group) const;
    Result<Group, RepositoryError> setArchived(const QString& id, bool archived);

    EntityBox<GroupModel, Group> entities_;
    GroupItemsBackup backup_;
};

}  // namespace sk
