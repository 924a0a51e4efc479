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
// Comments give each field's index in the stored layout.
struct RecordEntryModel final : borv::BorvObject {
    QString id;                                 // 0
    QString templateId;                         // 1
    std::int64_t templateVersion = 0;           // 2
    QString classGroupId;                       // 3
    QString studentId;                          // 4
    Timestamp occurredAt;                       // 5
    QString valuesJson = QStringLiteral("{}");  // 6: JSON text of the values map
    std::int64_t statusIndex = 0;               // 7: 0 draft, 1 complete, 2 archived
    std::optional<QString> authorDeviceId;      // 8
    Timestamp createdAt;                        // 9
    Timestamp updatedAt;                        // 10
    std::optional<Timestamp> deletedAt;         // 11
};

// Declared type id 4 (stored as 36).
class RecordEntryModelAdapter final : public borv::TypeAdapter<RecordEntryModel> {
public:
    static constexpr int kTypeId = 4;
    static constexpr int kFieldCount = 12;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<RecordEntryModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const RecordEntryModel& model) const override;
};

}  // namespace sk
