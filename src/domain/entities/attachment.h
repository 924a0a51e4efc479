#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// One stored content: the bytes live once, in a file named by their SHA-256.
struct AttachmentBlob {
    QString sha256;  // 64 lower-case hex digits; the blob's identity and file name
    std::int64_t byteLength = 0;
    QString mimeType;  // "image/jpeg", "application/pdf", ...
    std::optional<QString> thumbnailSha256;
    Timestamp createdAt;

    // The media type begins with "image/" (case-sensitive).
    bool isImage() const;
    // "1023 B", "1.3 KB", "1024.0 KB", "1.0 MB", "1.0 GB": one decimal, halves rounded up, the
    // unit changing only at a full 1,024 of the next one.
    QString formattedSize() const;

    bool operator==(const AttachmentBlob&) const = default;
};

// "AttachmentBlob(sha256: …, byteLength: …, mimeType: …, hasThumbnail: true)".
QString toText(const AttachmentBlob& blob);

// Attaches a blob to one field of one owner: a saved record, or "draft:" and the template id
// while the fill is not saved yet.
struct AttachmentLink {
    QString id;
    QString recordEntryId;
    QString fieldId;  // a field or runtime field id
    QString sha256;
    std::optional<QString> originalFilename;
    std::optional<QString> caption;
    std::int64_t order = 0;  // among the owner's attachments of the field, 0 first; ties by createdAt
    Timestamp createdAt;
    std::optional<Timestamp> deletedAt;

    bool operator==(const AttachmentLink&) const = default;
};

// "AttachmentLink(id: …, recordEntryId: …, fieldId: …, sha256: …, filename: …)".
QString toText(const AttachmentLink& link);

// A link with the blob its hash names, for display.
struct AttachmentWithBlob {
    AttachmentLink link;
    AttachmentBlob blob;

    QString formattedSize() const { return blob.formattedSize(); }

    bool operator==(const AttachmentWithBlob&) const = default;
};

}  // namespace sk
