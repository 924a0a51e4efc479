#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace sk {

// The unsaved work of a fill session, in the box "formDrafts" under its template's id. The four
// maps are compact JSON texts. Comments give each field's index in the stored layout.
struct FormDraftModel final : borv::BorvObject {
    QString templateId;                                     // 0
    std::int64_t templateVersion = 0;                       // 1
    std::optional<QString> selectedClassId;                 // 2
    QString commonValues = QStringLiteral("{}");            // 3
    QString valuesByStudentId = QStringLiteral("{}");       // 4
    Timestamp updatedAt;                                    // 5
    QString notesByStudentId = QStringLiteral("{}");        // 6
    QString inputStatesByStudentId = QStringLiteral("{}");  // 7
};

// Declared type id 25 (stored as 57). Some earlier records have indexes 5 and 6 swapped; they
// read in either layout and are written back in the one above.
class FormDraftModelAdapter final : public borv::TypeAdapter<FormDraftModel> {
public:
    static constexpr int kTypeId = 25;
    static constexpr int kFieldCount = 8;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<FormDraftModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const FormDraftModel& model) const override;
};

}  // namespace sk
