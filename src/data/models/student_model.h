#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// A student as stored in the box "students" under its id. `isPinned` is kept as stored: earlier
// versions wrote pinned students that were inactive, and such a record still ranks as pinned.
struct StudentModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        classGroupId = 1,
        displayName = 2,
        studentCode = 3,
        tags = 4,
        notes = 5,
        createdAt = 6,
        updatedAt = 7,
        deletedAt = 8,
        colorValue = 9,
        isActive = 10,
        isPinned = 11,
        sortOrder = 12,
        avatarImageSha256 = 13,
        defaultColorValue = 14,
        count = 15,
    };

    QString id;
    QString classGroupId;
    QString displayName;
    std::optional<QString> studentCode;
    QStringList tags;
    std::optional<QString> notes;
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;
    std::optional<std::int64_t> colorValue;  // ARGB32, chosen by the teacher
    bool isActive = true;
    bool isPinned = false;
    std::int64_t sortOrder = 0;  // position within the class
    std::optional<QString> avatarImageSha256;
    std::optional<std::int64_t> defaultColorValue;  // ARGB32, generated
};

// Declared type id 1 (stored as 33); these numbers are part of the box file format.
class StudentModelAdapter final : public borv::TypeAdapter<StudentModel> {
public:
    static constexpr int kTypeId = 1;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<StudentModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const StudentModel& model) const override;
};

}  // namespace sk
