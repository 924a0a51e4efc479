#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The metadata of one stored content, in the box "attachmentBlobs" under its SHA-256. A blob record
// never changes once stored.
struct AttachmentBlobModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        sha256 = 0,
        byteLength = 1,
        mimeType = 2,
        thumbnailSha256 = 3,
        createdAt = 4,
        count = 5,
    };

    QString sha256;  // also the box key
    std::int64_t byteLength = 0;
    QString mimeType;
    std::optional<QString> thumbnailSha256;
    Timestamp createdAt;
};

// Declared type id 5 (stored as 37); these numbers are part of the box file format.
class AttachmentBlobModelAdapter final : public borv::TypeAdapter<AttachmentBlobModel> {
public:
    static constexpr int kTypeId = 5;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<AttachmentBlobModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const AttachmentBlobModel& model) const override;
};

}  // namespace sk
