#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// A class as stored in the box "classGroups" under its id. Records written before fields 7 to 10
// existed read as an active, unpinned class without code or colour.
struct ClassGroupModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        name = 1,
        notes = 2,
        archived = 3,
        createdAt = 4,
        updatedAt = 5,
        deletedAt = 6,
        colorValue = 7,
        code = 8,
        isActive = 9,
        isPinned = 10,
        count = 11,
    };

    QString id;
    QString name;
    std::optional<QString> notes;
    bool archived = false;
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;
    std::optional<std::int64_t> colorValue;  // ARGB32
    std::optional<QString> code;
    bool isActive = true;
    bool isPinned = false;
};

// Declared type id 0 (stored as 32); these numbers are part of the box file format.
class ClassGroupModelAdapter final : public borv::TypeAdapter<ClassGroupModel> {
public:
    static constexpr int kTypeId = 0;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<ClassGroupModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const ClassGroupModel& model) const override;
};

}  // namespace sk
