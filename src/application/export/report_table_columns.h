#pragma once

#include <QString>

namespace sk {

// The column keys of per-student tables, the same in every table and in every row's values.
inline const QString kRowNumberColumnKey = QStringLiteral("rowNumber");
inline const QString kStudentNameColumnKey = QStringLiteral("studentName");
inline const QString kStudentCodeColumnKey = QStringLiteral("studentCode");
inline const QString kFieldColumnKey = QStringLiteral("field");
inline const QString kNoteColumnKey = QStringLiteral("note");

// "compiledRecord:" and the record's position in the compiled payload, from 0.
QString compiledRecordColumnKey(qsizetype position);

// A column heading the teacher may set: the trimmed setting, or the table's own word when blank.
QString reportColumnLabel(const QString& configured, const QString& fallback);

}  // namespace sk
