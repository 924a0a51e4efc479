#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// One field of a stored form template; lives only inside the template record's field list. Nested
// values are JSON texts. The index of each field in the stored layout is fixed.
struct FormFieldModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        type = 1,
        label = 2,
        description = 3,
        required = 4,
        defaultValue = 5,
        options = 6,
        order = 7,
        conditionalFieldId = 8,
        conditionalValue = 9,
        moreInfo = 10,
        requiredness = 11,
        count = 12,
    };

    QString id;
    std::int64_t type = 0;  // the field type's storage code
    std::optional<QString> label;
    std::optional<QString> description;
    bool required = false;                // set exactly when requiredness is "required"
    std::optional<QString> defaultValue;  // JSON text
    std::optional<QString> options;       // JSON text of the options map
    std::int64_t order = 0;
    std::optional<QString> conditionalFieldId;
    std::optional<QString> conditionalValue;  // JSON text
    std::optional<QString> moreInfo;
    std::optional<QString> requiredness;  // "required", "optional" or "notApplicable"
};

// Declared type id 3 (stored as 35); these numbers are part of the box file format.
class FormFieldModelAdapter final : public borv::TypeAdapter<FormFieldModel> {
public:
    static constexpr int kTypeId = 3;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<FormFieldModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const FormFieldModel& model) const override;
};

}  // namespace sk
