#pragma once

#include "application/transit/subpage/transit_column.h"
#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// The rules of the transit grid's cells, as plain functions over what the editor holds: where a
// cell's value comes from, how a value maps to a star choice, the column widths, the row order
// and the level the automatic TP writes.

// By student id: column key (a subtopic id, or "__tp__:<pageId>") to stored value, not yet saved.
using TransitPendingRowEdits = QMap<QString, QMap<QString, QString>>;

enum class TransitCellSource { pending, persisted, seededDefault, tableDefault };

struct TransitCellValue {
    QString value;
    TransitCellSource source = TransitCellSource::tableDefault;
    bool operator==(const TransitCellValue&) const = default;
};

// "pending", "persisted", "seededDefault", "default".
QString transitCellSourceName(TransitCellSource source);

// A subtopic cell: the pending edit; else the stored value, also when it is empty; else the
// column's seeded value ("column:<id>:meta:__meta_initial_value__"); else the table's default
// option's symbol ("/" when none is set).
TransitCellValue resolvedSubtopicValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                       const TransitPendingRowEdits& pending, const QString& studentId,
                                       const QString& subtopicId);

// A TP cell of page `pageId`: the pending edit; else the row's TP of the page (on the default
// page the row's `tpValue` when the page has none) when it is not empty; else the page's seeded
// TP ("page:<id>:meta:__meta_initial_tp_value__"), or the empty text.
TransitCellValue resolvedTpValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                 const TransitPendingRowEdits& pending, const QString& studentId,
                                 const QString& pageId);

// The student's row in the sheet, read in place; nullptr when the sheet or the row is missing.
// Valid while the sheet is unchanged.
const TransitStudentRow* transitStoredRow(const std::optional<TransitSheet>& sheet, const QString& studentId);

// What a column's own page shows for a student: a subtopic column's cell as the grid resolves it;
// a TP column's value of its page (on the default page the row's `tpValue` when the page has
// none), or empty.
QString transitColumnStoredValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                 const TransitColumn& column, const QString& studentId);

// The option a stored value names, or "" when none does. `settings` is a normalised document.
QString transitChoiceIdForStoredValue(const Json& settings, const QString& storedValue);
// The option's symbol; "" for an empty or unknown id.
QString transitStoredValueFromChoiceId(const Json& settings, const QString& choiceId);

// --- Layout

inline constexpr double kTransitNumberColumnWidth = 35;
inline constexpr double kTransitActionColumnWidth = 56;
inline constexpr double kTransitTpColumnWidth = 78;
inline constexpr double kTransitSpacerColumnWidth = 18;
inline constexpr double kTransitMinimumNameWidth = 120;

struct TransitGridWidths {
    double subtopic = 0;  // each subtopic column
    double name = 0;
    bool fits = false;  // everything within the available width (half a pixel spare)
    bool operator==(const TransitGridWidths&) const = default;
};

// For n subtopics: 187.2 for one, 93.6 each for two, 62.4 from three on; the name takes the
// width left of `available` minus 8, never under 120.
TransitGridWidths transitGridWidths(qsizetype subtopicCount, double available);

// --- Sorting

// none -> ascending (true) -> descending (false) -> none.
std::optional<bool> nextTransitSortDirection(std::optional<bool> current);

// The students by number (`sortOrder`) when `numberAscending` is set, else by name (code unit by
// code unit) when `nameAscending` is, else as given. Sorts are stable.
std::vector<Student> orderedTransitStudents(std::vector<Student> students, std::optional<bool> numberAscending,
                                            std::optional<bool> nameAscending);

// --- Levels

// The level of a student from the values of subtopics: "" without values, "1" with none
// mastered, else the ceiling of mastered / total * 6 within 1 and 6.
QString calculateTransitTpValue(const TransitTable& table, const QStringList& values);

// --- Subtopic columns

// The day the date picker opens on: the column's date in local time when it reads as a time,
// else `today`; kept within 1 January 2000 and 1 January 2100.
QDate transitSubtopicDatePickerStart(const std::optional<QString>& tarikDate, const QDate& today);

// The lines of "Delete subtopic": the lead, "- <label> (<dd/MM>)" for each marked column of the
// table in the table's order (the date text itself when it reads as no time, "()" without one),
// and the closing warning.
QStringList subtopicDeletionLines(const TransitTable& table, const QStringList& markedIds);

// --- Routes

// "/forms/table/<tableId>/subpage/subtopic/<subtopicId>?title=<label>", every part encoded.
QString transitSubtopicSubpageRoute(const QString& tableId, const QString& subtopicId, const QString& label);
// "/forms/table/<tableId>/edit-table", with "?pageId=<pageId>" (as given, encoded) unless it is blank.
QString transitEditTableRoute(const QString& tableId, const QString& pageId);

}  // namespace sk
