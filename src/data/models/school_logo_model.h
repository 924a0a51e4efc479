#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <memory>
#include <optional>

namespace sk {

// The school logo, in the box "school_logo" under "singleton".
struct SchoolLogoModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        imageSha256 = 0,
        createdAt = 1,
        updatedAt = 2,
        count = 3,
    };

    std::optional<QString> imageSha256;
    Timestamp createdAt;
    Timestamp updatedAt;
};

// Declared type id 28 (stored as 60).
class SchoolLogoModelAdapter final : public borv::TypeAdapter<SchoolLogoModel> {
public:
    static constexpr int kTypeId = 28;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<SchoolLogoModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const SchoolLogoModel& model) const override;
};

// The school branding of earlier versions, in the box "backgroundInfo" under "singleton". Only
// read, once, to carry its logo over; the fields the program no longer uses are checked but not
// kept.
struct RetiredSchoolBrandingModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        logoSha256 = 0,
        retiredName = 1,
        retiredAddress = 2,
        createdAt = 3,
        updatedAt = 4,
        count = 5,
    };

    std::optional<QString> logoSha256;
    Timestamp createdAt;
    Timestamp updatedAt;
};

// Declared type id 26 (stored as 58).
class RetiredSchoolBrandingModelAdapter final : public borv::TypeAdapter<RetiredSchoolBrandingModel> {
public:
    static constexpr int kTypeId = 26;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<RetiredSchoolBrandingModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const RetiredSchoolBrandingModel& model) const override;
};

}  // namespace sk
