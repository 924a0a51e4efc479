#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace sk {

// One student's values for one template and class, in the box "recordEntries" under its id.
struct RecordEntryModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        templateId = 1,
        templateVersion = 2,
        classGroupId = 3,
        studentId = 4,
        occurredAt = 5,
        valuesJson = 6,
        statusIndex = 7,
        authorDeviceId = 8,
        createdAt = 9,
        updatedAt = 10,
        deletedAt = 11,
        count = 12,
    };

    QString id;
    QString templateId;
    std::int64_t templateVersion = 0;
    QString classGroupId;
    QString studentId;
    Timestamp occurredAt;
    QString valuesJson = QStringLiteral("{}");  // JSON text of the values map
    std::int64_t statusIndex = 0;               // 0 draft, 1 complete, 2 archived
    std::optional<QString> authorDeviceId;
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;
};

// Declared type id 4 (stored as 36).
class RecordEntryModelAdapter final : public borv::TypeAdapter<RecordEntryModel> {
public:
    static constexpr int kTypeId = 4;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<RecordEntryModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const RecordEntryModel& model) const override;
};

}  // namespace sk
