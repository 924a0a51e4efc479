#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>

namespace sk {

// The values of one transit table, in the box "transitSheets" under the table's id (not the sheet's
// own). Rows and shared values are JSON texts.
struct TransitSheetModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        tableId = 1,
        rowsJson = 2,
        sheetUpdatedAt = 3,
        schemaVersion = 4,
        subtopicSharedFormValuesJson = 5,
        count = 6,
    };

    QString id;
    QString tableId;                          // also the box key
    QString rowsJson = QStringLiteral("{}");  // rows by student id
    Timestamp sheetUpdatedAt;
    std::int64_t schemaVersion = 1;
    QString subtopicSharedFormValuesJson = QStringLiteral("{}");
};

// Declared type id 31 (stored as 63); these numbers are part of the box file format.
class TransitSheetModelAdapter final : public borv::TypeAdapter<TransitSheetModel> {
public:
    static constexpr int kTypeId = 31;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<TransitSheetModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const TransitSheetModel& model) const override;
};

}  // namespace sk
