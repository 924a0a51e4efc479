/*
 * Builds the longer import error sentences and turns byte counts into readable sizes, which the
 * file size sentence uses for both of its numbers.
 */
#include "application/import/import_error.h"

#include <QStringList>

namespace sk {

QString UnsupportedVersionError::message() const {
    QStringList versions;
    for (const std::int64_t supported : supportedVersions) versions << QString::number(supported);
    return QStringLiteral("Unsupported version: %1. Supported versions: %2").arg(version).arg(versions.join(", "));
}

QString FileSizeLimitError::message() const {
    return QStringLiteral("File too large: %1. Maximum: %2").arg(formatImportBytes(fileSize), formatImportBytes(maxSize));
}

QString importErrorMessage(const ImportError& error) {
    // Resolved at compile time for each kind in the variant, so a new kind without message() does
    // not compile.
    return std::visit([](const auto& kind) { return kind.message(); }, error);
}

QString formatImportBytes(std::int64_t bytes) {
    // 1,023 stays in bytes, 1,024 becomes "1.0 KB" and 1,048,576 becomes "1.0 MB".
    if (bytes < 1024) return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg(static_cast<double>(bytes) / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

}  // namespace sk
