#include "domain/entities/transit/transit_sheet.h"

namespace sk {
namespace {

const QString kTpKey = QStringLiteral("__tp__");
const QString kTpPagePrefix = QStringLiteral("__tp__:");

}  // namespace

QString TransitStudentRow::tpColumnKeyForPage(const QString& pageId) { return kTpPagePrefix + pageId; }

bool TransitStudentRow::isTpColumnKey(const QString& key) {
    return key == kTpKey || key.startsWith(kTpPagePrefix);
}

std::optional<QString> TransitStudentRow::tpPageIdFromColumnKey(const QString& key) {
    if (!key.startsWith(kTpPagePrefix)) return std::nullopt;
    return key.mid(kTpPagePrefix.size());
}

bool TransitSheet::operator==(const TransitSheet& other) const {
    return id == other.id && tableId == other.tableId && rows == other.rows &&
           jsonContentEquals(subtopicSharedFormValues, other.subtopicSharedFormValues) &&
           sheetUpdatedAt == other.sheetUpdatedAt && schemaVersion == other.schemaVersion;
}

}  // namespace sk
