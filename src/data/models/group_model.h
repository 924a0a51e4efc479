#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// A group as stored in the box "groups" under its id, its items as one JSON text. Comments give
// each field's index in the stored layout; the indexes never change.
struct GroupModel final : borv::BorvObject {
    QString id;                                // 0
    QString name;                              // 1
    std::optional<QString> description;        // 2
    QString itemsJson = QStringLiteral("[]");  // 3: [{"id":…,"value":…},…]
    std::int64_t version = 1;                  // 4
    bool isPinned = false;                     // 5
    bool isActive = true;                      // 6
    Timestamp createdAt;                       // 7
    Timestamp updatedAt;                       // 8
    std::optional<Timestamp> deletedAt;        // 9
    bool archived = false;                     // 10
    std::optional<std::int64_t> colorValue;    // 11: ARGB32
    std::optional<QString> code;               // 12
};

// Declared type id 27 (stored as 59); these numbers are part of the box file format.
class GroupModelAdapter final : public borv::TypeAdapter<GroupModel> {
public:
    static constexpr int kTypeId = 27;
    static constexpr int kFieldCount = 13;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<GroupModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const GroupModel& model) const override;
};

}  // namespace sk
