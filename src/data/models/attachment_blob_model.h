#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The metadata of one stored content, in the box "attachmentBlobs" under its SHA-256. A blob
// record never changes once stored. Comments give each field's index in the stored layout.
struct AttachmentBlobModel final : borv::BorvObject {
    QString sha256;                          // 0: also the box key
    std::int64_t byteLength = 0;             // 1
    QString mimeType;                        // 2
    std::optional<QString> thumbnailSha256;  // 3
    Timestamp createdAt;                     // 4
};

// Declared type id 5 (stored as 37); these numbers are part of the box file format.
class AttachmentBlobModelAdapter final : public borv::TypeAdapter<AttachmentBlobModel> {
public:
    static constexpr int kTypeId = 5;
    static constexpr int kFieldCount = 5;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<AttachmentBlobModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const AttachmentBlobModel& model) const override;
};

}  // namespace sk
