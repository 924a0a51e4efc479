#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"
#include "data/models/class_snapshot_model.h"
#include "data/models/template_snapshot_model.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

// A saved record as stored in the box "savedRecords" under its id, with its snapshots nested in
// it. The per-student maps and the common values are JSON texts. Comments give each field's index
// in the stored layout; the indexes never change.
struct SavedRecordModel final : borv::BorvObject {
    QString id;                                                   // 0
    Timestamp savedAt;                                            // 1
    std::int64_t statusIndex = 1;                                 // 2: draft, complete, archived
    std::int64_t sourceIndex = 0;                                 // 3: manual, import, sync
    std::optional<QString> sourceReference;                       // 4
    std::optional<Timestamp> deletedAt;                           // 5
    std::optional<QString> templateRefId;                         // 6
    std::optional<QString> classRefId;                            // 7
    std::shared_ptr<TemplateSnapshotModel> templateSnapshot;      // 8: never null once read
    std::shared_ptr<ClassSnapshotModel> classSnapshot;            // 9: may be null
    std::vector<std::shared_ptr<StudentSnapshotModel>> students;  // 10
    QString valuesByStudentIdJson = QStringLiteral("{}");         // 11
    QString notesByStudentIdJson = QStringLiteral("{}");          // 12
    QString inputStatesByStudentIdJson = QStringLiteral("{}");    // 13
    std::optional<std::int64_t> vasoRecFileSizeBytes;             // 14
    QString commonValuesJson = QStringLiteral("{}");              // 15
    std::optional<QString> editedFromRecordId;                    // 16
    std::optional<Timestamp> editedFromSavedAt;                   // 17
};

// Declared type id 20 (stored as 52); these numbers are part of the box file format.
class SavedRecordModelAdapter final : public borv::TypeAdapter<SavedRecordModel> {
public:
    static constexpr int kTypeId = 20;
    static constexpr int kFieldCount = 18;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<SavedRecordModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const SavedRecordModel& model) const override;
};

}  // namespace sk
