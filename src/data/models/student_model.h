#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// A student as stored in the box "students" under its id. Comments give each field's index in
// the stored layout; the indexes never change. `isPinned` is kept as stored: earlier versions
// wrote pinned students that were inactive, and such a record still ranks as pinned.
struct StudentModel final : borv::BorvObject {
    QString id;                                     // 0
    QString classGroupId;                           // 1
    QString displayName;                            // 2
    std::optional<QString> studentCode;             // 3
    QStringList tags;                               // 4
    std::optional<QString> notes;                   // 5
    Timestamp createdAt;                            // 6
    Timestamp updatedAt;                            // 7
    std::optional<Timestamp> deletedAt;             // 8
    std::optional<std::int64_t> colorValue;         // 9: ARGB32, chosen by the teacher
    bool isActive = true;                           // 10
    bool isPinned = false;                          // 11
    std::int64_t sortOrder = 0;                     // 12: position within the class
    std::optional<QString> avatarImageSha256;       // 13
    std::optional<std::int64_t> defaultColorValue;  // 14: ARGB32, generated
};

// Declared type id 1 (stored as 33); these numbers are part of the box file format.
class StudentModelAdapter final : public borv::TypeAdapter<StudentModel> {
public:
    static constexpr int kTypeId = 1;
    static constexpr int kFieldCount = 15;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<StudentModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const StudentModel& model) const override;
};

}  // namespace sk
