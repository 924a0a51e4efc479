#pragma once

#include <QString>

namespace sk {

// The keys of a sheet's shared form values: what a whole column or topic page shares. The column
// id is a subtopic id, or "tp" for a TP column's full form.

inline const QString kTransitDateMetaKey = QStringLiteral("__meta_tarikh__");           // "2025-03-03"
inline const QString kTransitClockMetaKey = QStringLiteral("__meta_masa__");            // "14:05"
inline const QString kTransitInitialValueMetaKey = QStringLiteral("__meta_initial_value__");
inline const QString kTransitInitialTpValueMetaKey = QStringLiteral("__meta_initial_tp_value__");

// "column:<columnId>:field:<fieldId>": a field of the column's full form common to all students.
inline QString subtopicFullFormFieldStorageKey(const QString& columnId, const QString& fieldId) {
    return QStringLiteral("column:") + columnId + QStringLiteral(":field:") + fieldId;
}

// "column:<columnId>:meta:<metaKey>": a setting of the column.
inline QString subtopicFullFormMetaStorageKey(const QString& columnId, const QString& metaKey) {
    return QStringLiteral("column:") + columnId + QStringLiteral(":meta:") + metaKey;
}

// "page:<pageId>:meta:__meta_initial_tp_value__": what a page's TP cell shows while it has none.
inline QString topicPageMetaStorageKey(const QString& pageId) {
    return QStringLiteral("page:") + pageId + QStringLiteral(":meta:") + kTransitInitialTpValueMetaKey;
}

// The prefixes under which everything of a column or of a page is kept.
inline QString columnStoragePrefix(const QString& columnId) { return QStringLiteral("column:") + columnId + u':'; }
inline QString topicPageStoragePrefix(const QString& pageId) {
    return QStringLiteral("page:") + pageId + QStringLiteral(":meta:");
}

}  // namespace sk
