#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The link of a blob to one field of one record, in the box "attachmentLinks" under its id.
// Comments give each field's index in the stored layout.
struct AttachmentLinkModel final : borv::BorvObject {
    QString id;                               // 0: also the box key
    QString recordEntryId;                    // 1
    QString fieldId;                          // 2
    QString sha256;                           // 3
    std::optional<QString> originalFilename;  // 4
    std::optional<QString> caption;           // 5
    std::int64_t order = 0;                   // 6
    Timestamp createdAt;                      // 7
    std::optional<Timestamp> deletedAt;       // 8
};

// Declared type id 6 (stored as 38); these numbers are part of the box file format.
class AttachmentLinkModelAdapter final : public borv::TypeAdapter<AttachmentLinkModel> {
public:
    static constexpr int kTypeId = 6;
    static constexpr int kFieldCount = 9;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<AttachmentLinkModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const AttachmentLinkModel& model) const override;
};

}  // namespace sk
