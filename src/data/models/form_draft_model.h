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
// maps are compact JSON texts.
struct FormDraftModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        templateId = 0,
        templateVersion = 1,
        selectedClassId = 2,
        commonValues = 3,
        valuesByStudentId = 4,
        updatedAt = 5,
        notesByStudentId = 6,
        inputStatesByStudentId = 7,
        count = 8,
    };

    QString templateId;
    std::int64_t templateVersion = 0;
    std::optional<QString> selectedClassId;
    QString commonValues = QStringLiteral("{}");
    QString valuesByStudentId = QStringLiteral("{}");
    Timestamp updatedAt;
    QString notesByStudentId = QStringLiteral("{}");
    QString inputStatesByStudentId = QStringLiteral("{}");
};

// Declared type id 25 (stored as 57). Some earlier records have indexes 5 and 6 swapped; they
// read in either layout and are written back in the one above.
class FormDraftModelAdapter final : public borv::TypeAdapter<FormDraftModel> {
public:
    static constexpr int kTypeId = 25;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<FormDraftModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const FormDraftModel& model) const override;
};

}  // namespace sk
