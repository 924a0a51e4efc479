#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// What was entered for one student of a transit table. Cell values are the stored values of
// the table's star choices (the chosen option's symbol).
struct TransitStudentRow {
    QMap<QString, QString> subtopicValues;  // subtopic id -> stored value
    // Written through the page-less TP column; read only as a fallback for the default page.
    QString tpValue;
    QMap<QString, QString> tpValuesByPageId;
    QMap<QString, QString> columnNotes;  // column key -> note; a blank note is removed instead
    Timestamp rowUpdatedAt;

    // Column keys: a subtopic column is keyed by the subtopic id (a UUID, never of the TP form),
    // the TP column of a page by "__tp__:" and the page id, the page-less TP column by "__tp__".
    static QString tpColumnKeyForPage(const QString& pageId);
    static bool isTpColumnKey(const QString& key);
    // The page id after "__tp__:" (possibly empty); none for "__tp__" and other keys.
    static std::optional<QString> tpPageIdFromColumnKey(const QString& key);

    bool operator==(const TransitStudentRow&) const = default;
};

// The values of one transit table; a table has exactly one sheet.
struct TransitSheet {
    QString id;
    QString tableId;
    QMap<QString, TransitStudentRow> rows;  // student id -> row, for students with values
    // Values every student shares, under the service's keys ("column:<key>:field:<id>",
    // "column:<key>:meta:<name>", "page:<id>:meta:__meta_initial_tp_value__").
    Json subtopicSharedFormValues = Json::object();
    Timestamp sheetUpdatedAt;
    std::int64_t schemaVersion = 3;

    bool operator==(const TransitSheet& other) const;
};

}  // namespace sk
