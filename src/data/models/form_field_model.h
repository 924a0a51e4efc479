#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// One field of a stored form template; lives only inside the template record's field list.
// Nested values are JSON texts. The index of each field in the stored layout is fixed.
struct FormFieldModel final : borv::BorvObject {
    QString id;                                 // 0
    std::int64_t type = 0;                      // 1: the field type's storage code
    std::optional<QString> label;               // 2
    std::optional<QString> description;         // 3
    bool required = false;                      // 4: set exactly when requiredness is "required"
    std::optional<QString> defaultValue;        // 5: JSON text
    std::optional<QString> options;             // 6: JSON text of the options map
    std::int64_t order = 0;                     // 7
    std::optional<QString> conditionalFieldId;  // 8
    std::optional<QString> conditionalValue;    // 9: JSON text
    std::optional<QString> moreInfo;            // 10
    std::optional<QString> requiredness;        // 11: "required", "optional" or "notApplicable"
};

// Declared type id 3 (stored as 35); these numbers are part of the box file format.
class FormFieldModelAdapter final : public borv::TypeAdapter<FormFieldModel> {
public:
    static constexpr int kTypeId = 3;
    static constexpr int kFieldCount = 12;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<FormFieldModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const FormFieldModel& model) const override;
};

}  // namespace sk
