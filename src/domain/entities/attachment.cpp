/*
 * Tells images from other blobs by media type and gives blobs and links a one-line text form.
 */
#include "domain/entities/attachment.h"

#include "domain/text/byte_size_format.h"

namespace sk {

bool AttachmentBlob::isImage() const { return mimeType.startsWith(QLatin1String("image/")); }

QString AttachmentBlob::formattedSize() const { return formatByteSize(byteLength); }

QString toText(const AttachmentBlob& blob) {
    return QStringLiteral("AttachmentBlob(sha256: %1, byteLength: %2, mimeType: %3, hasThumbnail: %4)")
        .arg(blob.sha256, QString::number(blob.byteLength), blob.mimeType,
             blob.thumbnailSha256 ? QStringLiteral("true") : QStringLiteral("false"));
}

QString toText(const AttachmentLink& link) {
    // One arg call replaces all markers in a single pass, so a filename containing "%1" is printed
    // as it stands.
    return QStringLiteral("AttachmentLink(id: %1, recordEntryId: %2, fieldId: %3, sha256: %4, filename: %5)")
        .arg(link.id, link.recordEntryId, link.fieldId, link.sha256,
             link.originalFilename.value_or(QStringLiteral("null")));
}

}  // namespace sk
