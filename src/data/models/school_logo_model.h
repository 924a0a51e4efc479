#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <memory>
#include <optional>

namespace sk {

// The school logo, in the box "school_logo" under "singleton". Comments give the stored indexes.
struct SchoolLogoModel final : borv::BorvObject {
    std::optional<QString> imageSha256;  // 0
    Timestamp createdAt;                 // 1
    Timestamp updatedAt;                 // 2
};

// Declared type id 28 (stored as 60).
class SchoolLogoModelAdapter final : public borv::TypeAdapter<SchoolLogoModel> {
public:
    static constexpr int kTypeId = 28;
    static constexpr int kFieldCount = 3;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<SchoolLogoModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const SchoolLogoModel& model) const override;
};

// The school branding of earlier versions, in the box "backgroundInfo" under "singleton". Only
// read, once, to carry its logo over; the fields the program no longer uses are checked but
// not kept.
struct RetiredSchoolBrandingModel final : borv::BorvObject {
    std::optional<QString> logoSha256;  // 0 (1 and 2: retired texts)
    Timestamp createdAt;                // 3
    Timestamp updatedAt;                // 4
};

// Declared type id 26 (stored as 58).
class RetiredSchoolBrandingModelAdapter final : public borv::TypeAdapter<RetiredSchoolBrandingModel> {
public:
    static constexpr int kTypeId = 26;
    static constexpr int kFieldCount = 5;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<RetiredSchoolBrandingModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const RetiredSchoolBrandingModel& model) const override;
};

}  // namespace sk
