#include "domain/entities/attachment.h"

#include <array>
#include <cmath>

namespace sk {
namespace {

// Halves round up, whatever printf's rounding of the nearest binary value would give.
QString oneDecimal(double value) {
    const double tenths = std::floor(value * 10.0 + 0.5);
    return QString::number(tenths / 10.0, 'f', 1);
}

}  // namespace

bool AttachmentBlob::isImage() const { return mimeType.startsWith(QLatin1String("image/")); }

QString AttachmentBlob::formattedSize() const {
    constexpr std::int64_t kKilo = 1024;
    if (byteLength < kKilo) return QString::number(byteLength) + QStringLiteral(" B");
    constexpr std::array<const char*, 3> kUnits{" KB", " MB", " GB"};
    std::int64_t unit = kKilo;
    std::size_t index = 0;
    while (index + 1 < kUnits.size() && byteLength >= unit * kKilo) {
        unit *= kKilo;
        ++index;
    }
    return oneDecimal(static_cast<double>(byteLength) / static_cast<double>(unit)) +
           QString::fromLatin1(kUnits[index]);
}

QString toText(const AttachmentBlob& blob) {
    return QStringLiteral("AttachmentBlob(sha256: %1, byteLength: %2, mimeType: %3, hasThumbnail: %4)")
        .arg(blob.sha256, QString::number(blob.byteLength), blob.mimeType,
             blob.thumbnailSha256 ? QStringLiteral("true") : QStringLiteral("false"));
}

QString toText(const AttachmentLink& link) {
    return QStringLiteral("AttachmentLink(id: %1, recordEntryId: %2, fieldId: %3, sha256: %4, filename: %5)")
        .arg(link.id, link.recordEntryId, link.fieldId, link.sha256,
             link.originalFilename.value_or(QStringLiteral("null")));
}

}  // namespace sk
