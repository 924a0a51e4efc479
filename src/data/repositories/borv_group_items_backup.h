#pragma once

#include "borvstore/box/box.h"
#include "core/time/clock.h"
#include "data/models/group_model.h"

#include <memory>
#include <string>

namespace sk {

// Stored items texts that could not be read back whole, kept before anything replaces them:
// the group's own record would lose them at its next update, since an update stores the items
// that could be read. They live in a box of their own, so no later write of the group touches
// them. Each entry is keyed by the SHA-256 of the group id and the text, so one text is kept once,
// and holds the JSON text {"groupId":…,"itemsJson":…,"keptAt":…}.
class GroupItemsBackup {
public:
    static constexpr const char* kBoxName = "groups_damaged_items";

    GroupItemsBackup(std::shared_ptr<borv::Box<std::string>> box, const Clock& clock);

    // Keeps the record's items text, with a warning under the repository's name, when it is
    // damaged and not blank. Throws StoreFailure when the entry cannot be written, so that the
    // replacing write does not happen either.
    void keepIfDamaged(const GroupModel& stored, const QString& component) const;

    // Throws StoreFailure.
    void clear() const;

private:
    std::shared_ptr<borv::Box<std::string>> box_;
    const Clock& clock_;
};

}  // namespace sk
