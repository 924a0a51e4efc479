#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// A class as stored in the box "classGroups" under its id. Comments give each field's index in
// the stored layout; the indexes never change. Records written before fields 7 to 10 existed
// read as an active, unpinned class without code or colour.
struct ClassGroupModel final : borv::BorvObject {
    QString id;                              // 0
    QString name;                            // 1
    std::optional<QString> notes;            // 2
    bool archived = false;                   // 3
    Timestamp createdAt;                     // 4
    Timestamp updatedAt;                     // 5
    std::optional<Timestamp> deletedAt;      // 6
    std::optional<std::int64_t> colorValue;  // 7: ARGB32
    std::optional<QString> code;             // 8
    bool isActive = true;                    // 9
    bool isPinned = false;                   // 10
};

// Declared type id 0 (stored as 32); these numbers are part of the box file format.
class ClassGroupModelAdapter final : public borv::TypeAdapter<ClassGroupModel> {
public:
    static constexpr int kTypeId = 0;
    static constexpr int kFieldCount = 11;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<ClassGroupModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const ClassGroupModel& model) const override;
};

}  // namespace sk
