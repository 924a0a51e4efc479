#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The link of a blob to one field of one record, in the box "attachmentLinks" under its id.
struct AttachmentLinkModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        recordEntryId = 1,
        fieldId = 2,
        sha256 = 3,
        originalFilename = 4,
        caption = 5,
        order = 6,
        createdAt = 7,
        deletedAt = 8,
        count = 9,
    };

    QString id;  // also the box key
    QString recordEntryId;
    QString fieldId;
    QString sha256;
    std::optional<QString> originalFilename;
    std::optional<QString> caption;
    std::int64_t order = 0;
    Timestamp createdAt;
    std::optional<Timestamp> deletedAt;
};

// Declared type id 6 (stored as 38); these numbers are part of the box file format.
class AttachmentLinkModelAdapter final : public borv::TypeAdapter<AttachmentLinkModel> {
public:
    static constexpr int kTypeId = 6;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<AttachmentLinkModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const AttachmentLinkModel& model) const override;
};

}  // namespace sk
