#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <memory>
#include <optional>

namespace sk {

// The profile photo choice of this device, in the box "account_profile_photo" under
// "singleton". Comments give the stored indexes.
struct AccountProfilePhotoModel final : borv::BorvObject {
    std::optional<QString> customImageSha256;    // 0
    std::optional<QString> selectedImageSha256;  // 1
    QString source = QStringLiteral("none");     // 2: "none", "custom" or "online"
    Timestamp createdAt;                         // 3
    Timestamp updatedAt;                         // 4
};

// Declared type id 29 (stored as 61).
class AccountProfilePhotoModelAdapter final : public borv::TypeAdapter<AccountProfilePhotoModel> {
public:
    static constexpr int kTypeId = 29;
    static constexpr int kFieldCount = 5;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<AccountProfilePhotoModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const AccountProfilePhotoModel& model) const override;
};

}  // namespace sk
