#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// A group as stored in the box "groups" under its id, its items as one JSON text.
struct GroupModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        name = 1,
        description = 2,
        itemsJson = 3,
        version = 4,
        isPinned = 5,
        isActive = 6,
        createdAt = 7,
        updatedAt = 8,
        deletedAt = 9,
        archived = 10,
        colorValue = 11,
        code = 12,
        count = 13,
    };

    QString id;
    QString name;
    std::optional<QString> description;
    QString itemsJson = QStringLiteral("[]");  // [{"id":…,"value":…},…]
    std::int64_t version = 1;
    bool isPinned = false;
    bool isActive = true;
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;
    bool archived = false;
    std::optional<std::int64_t> colorValue;  // ARGB32
    std::optional<QString> code;
};

// Declared type id 27 (stored as 59); these numbers are part of the box file format.
class GroupModelAdapter final : public borv::TypeAdapter<GroupModel> {
public:
    static constexpr int kTypeId = 27;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<GroupModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const GroupModel& model) const override;
};

}  // namespace sk
