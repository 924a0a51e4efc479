#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <memory>
#include <optional>

namespace sk {

// The profile photo choice of this device, in the box "account_profile_photo" under "singleton".
struct AccountProfilePhotoModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        customImageSha256 = 0,
        selectedImageSha256 = 1,
        source = 2,
        createdAt = 3,
        updatedAt = 4,
        count = 5,
    };

    std::optional<QString> customImageSha256;
    std::optional<QString> selectedImageSha256;
    QString source = QStringLiteral("none");  // "none", "custom" or "online"
    Timestamp createdAt;
    Timestamp updatedAt;
};

// Declared type id 29 (stored as 61).
class AccountProfilePhotoModelAdapter final : public borv::TypeAdapter<AccountProfilePhotoModel> {
public:
    static constexpr int kTypeId = 29;
    int typeId() const override { return kTypeId; }
    std::shared_ptr<AccountProfilePhotoModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const AccountProfilePhotoModel& model) const override;
};

}  // namespace sk
