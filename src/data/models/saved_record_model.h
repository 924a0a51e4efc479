#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"
#include "data/models/class_snapshot_model.h"
#include "data/models/stored_utf8.h"
#include "data/models/template_snapshot_model.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

using StudentSnapshotModels = std::vector<std::shared_ptr<StudentSnapshotModel>>;

// The one empty list of students that records without any share.
const std::shared_ptr<const StudentSnapshotModels>& noStudents();

// A saved record as stored in the box "savedRecords" under its id, with its snapshots nested in it.
// The per-student maps and the common values are JSON texts; the per-student values, the longest,
// are kept in UTF-8 as stored, read in place where the store keeps them in memory.
struct SavedRecordModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        savedAt = 1,
        statusIndex = 2,
        sourceIndex = 3,
        sourceReference = 4,
        deletedAt = 5,
        templateRefId = 6,
        classRefId = 7,
        templateSnapshot = 8,
        classSnapshot = 9,
        students = 10,
        valuesByStudentIdJson = 11,
        notesByStudentIdJson = 12,
        inputStatesByStudentIdJson = 13,
        vasoRecFileSizeBytes = 14,
        commonValuesJson = 15,
        editedFromRecordId = 16,
        editedFromSavedAt = 17,
        count = 18,
    };

    QString id;
    Timestamp savedAt;
    std::int64_t statusIndex = 1;  // draft, complete, archived
    std::int64_t sourceIndex = 0;  // manual, import, sync
    std::optional<QString> sourceReference;
    std::optional<Timestamp> deletedAt;
    std::optional<QString> templateRefId;
    std::optional<QString> classRefId;
    // The snapshot models may be shared by records that hold the same: never changed in place.
    std::shared_ptr<TemplateSnapshotModel> templateSnapshot;  // never null once read
    std::shared_ptr<ClassSnapshotModel> classSnapshot;        // may be null
    // Shared as a whole by the records read or written in turn that hold the same students:
    // never changed in place, never null.
    std::shared_ptr<const StudentSnapshotModels> students = noStudents();
    StoredUtf8 valuesByStudentIdJson = QByteArrayLiteral("{}");
    QString notesByStudentIdJson = QStringLiteral("{}");
    QString inputStatesByStudentIdJson = QStringLiteral("{}");
    std::optional<std::int64_t> vasoRecFileSizeBytes;
    QString commonValuesJson = QStringLiteral("{}");
    std::optional<QString> editedFromRecordId;
    std::optional<Timestamp> editedFromSavedAt;
};

// Declared type id 20 (stored as 52); these numbers are part of the box file format.
class SavedRecordModelAdapter final : public borv::TypeAdapter<SavedRecordModel> {
public:
    static constexpr int kTypeId = 20;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<SavedRecordModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const SavedRecordModel& model) const override;
};

}  // namespace sk
