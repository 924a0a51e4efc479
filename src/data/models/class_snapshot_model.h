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
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        name = 0,
        count = 1,
    };

    QString name;
};

// Declared type id 23 (stored as 55); these numbers are part of the box file format.
class ClassSnapshotModelAdapter final : public borv::TypeAdapter<ClassSnapshotModel> {
public:
    static constexpr int kTypeId = 23;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<ClassSnapshotModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const ClassSnapshotModel& model) const override;
};

// One student as a saved record froze it; lives only inside a saved record's student list.
struct StudentSnapshotModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        displayName = 1,
        studentCode = 2,
        colorValue = 3,
        defaultColorValue = 4,
        count = 5,
    };

    QString id;
    QString displayName;
    std::optional<QString> studentCode;
    std::optional<std::int64_t> colorValue;         // ARGB32
    std::optional<std::int64_t> defaultColorValue;  // ARGB32
};

// Declared type id 24 (stored as 56); these numbers are part of the box file format.
class StudentSnapshotModelAdapter final : public borv::TypeAdapter<StudentSnapshotModel> {
public:
    static constexpr int kTypeId = 24;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<StudentSnapshotModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const StudentSnapshotModel& model) const override;
};

}  // namespace sk
