#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>

namespace sk {

// The values of one transit table, in the box "transitSheets" under the table's id (not the
// sheet's own). Rows and shared values are JSON texts. Comments give each field's index in the
// stored layout; the indexes never change.
struct TransitSheetModel final : borv::BorvObject {
    QString id;                                                   // 0
    QString tableId;                                              // 1: also the box key
    QString rowsJson = QStringLiteral("{}");                      // 2: rows by student id
    Timestamp sheetUpdatedAt;                                     // 3
    std::int64_t schemaVersion = 1;                               // 4
    QString subtopicSharedFormValuesJson = QStringLiteral("{}");  // 5
};

// Declared type id 31 (stored as 63); these numbers are part of the box file format.
class TransitSheetModelAdapter final : public borv::TypeAdapter<TransitSheetModel> {
public:
    static constexpr int kTypeId = 31;
    static constexpr int kFieldCount = 6;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<TransitSheetModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const TransitSheetModel& model) const override;
};

}  // namespace sk
