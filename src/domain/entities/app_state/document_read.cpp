/*
 * Reads a document's format version and derives the key for its damaged text.
 */
#include "domain/entities/app_state/document_read.h"

#include <algorithm>
#include <cstdint>

namespace sk {

int readSchemaVersion(const JsonReader& document) {
    const std::int64_t version = document.integer("schemaVersion", 1);
    // Clamped before narrowing, so 3000000000 becomes 2147483647 instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(version, INT32_MIN, INT32_MAX));
}

QString backupKeyFor(const QString& documentKey) { return documentKey + QStringLiteral(".damaged_backup"); }

}  // namespace sk
