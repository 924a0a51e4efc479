/*
 * Holds the texts that need a choice: the wording of each duplicate mode, and the unit for a file
 * size.
 */
#include "features/records/widgets/record_import_texts.h"

namespace sk {

QString RecordImportTexts::modeTitle(DuplicateMode mode) {
    switch (mode) {
    case DuplicateMode::skip: return tr("Skip Duplicates");
    case DuplicateMode::replace: return tr("Replace Duplicates");
    case DuplicateMode::duplicate: return tr("Create Copies");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new mode lacks a text.
    return {};
}

QString RecordImportTexts::modeDescription(DuplicateMode mode) {
    switch (mode) {
    case DuplicateMode::skip: return tr("Keep existing records, skip importing duplicates");
    case DuplicateMode::replace: return tr("Replace existing records with imported versions");
    case DuplicateMode::duplicate: return tr("Import all records as new items with new IDs");
    }
    return {};
}

// 1,536 bytes read "1.5 KB". MB is the largest unit, so 2 GB reads "2048.0 MB".
QString RecordImportTexts::fileSize(std::int64_t bytes) {
    if (bytes < 1024) return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg(static_cast<double>(bytes) / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

}  // namespace sk
