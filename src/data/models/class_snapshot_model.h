#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace sk {

// The class as a saved record froze it; lives only inside a saved record.
struct ClassSnapshotModel final : borv::BorvObject {
    QString name;  // 0
};

// Declared type id 23 (stored as 55); these numbers are part of the box file format.
class ClassSnapshotModelAdapter final : public borv::TypeAdapter<ClassSnapshotModel> {
public:
    static constexpr int kTypeId = 23;
    static constexpr int kFieldCount = 1;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<ClassSnapshotModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const ClassSnapshotModel& model) const override;
};

// One student as a saved record froze it; lives only inside a saved record's student list.
// Comments give each field's index in the stored layout; the indexes never change.
struct StudentSnapshotModel final : borv::BorvObject {
    QString id;                                     // 0
    QString displayName;                            // 1
    std::optional<QString> studentCode;             // 2
    std::optional<std::int64_t> colorValue;         // 3: ARGB32
    std::optional<std::int64_t> defaultColorValue;  // 4: ARGB32
};

// Declared type id 24 (stored as 56); these numbers are part of the box file format.
class StudentSnapshotModelAdapter final : public borv::TypeAdapter<StudentSnapshotModel> {
public:
    static constexpr int kTypeId = 24;
    static constexpr int kFieldCount = 5;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<StudentSnapshotModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const StudentSnapshotModel& model) const override;
};

}  // namespace sk
