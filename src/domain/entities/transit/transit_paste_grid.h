#pragma once

#include "domain/common/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace sk {

// Turning a block of cells copied from a spreadsheet (often the official transit form, with its
// printed header rows and its number and name columns) into the cells of one topic page.

// A pasted text longer than this many characters is refused before it is read.
inline constexpr qsizetype kTransitPasteTextLimit = 1024 * 1024;

// The rows of the pasted text, each of exactly `columnCount` trimmed cells. Lines end in "\r\n",
// "\r" or "\n"; each line is split at tabs when it holds one, else at ";" when it holds one, else
// at "," (a quote is an ordinary character). Rows up to the last header row go, a copied roster
// row loses its number and name, and blank rows go. At most `maxRows` rows are kept.
QList<QStringList> parseTransitTableGridRows(const QString& text, qsizetype columnCount, qsizetype maxRows);

// The trimmed text; the empty text for a spreadsheet error such as "#DIV/0!".
QString normalizeTransitImportCellValue(const QString& text);

// The symbol of the option a pasted cell names by its label or symbol (as pasted, else
// normalised); the empty text when it names none. `settings` is a normalised document.
QString sanitizeTransitImportChoiceValue(const QString& raw, const Json& settings);

// A text that names no option and would be stored as the empty text (an unknown text, a
// spreadsheet error). A blank text, or an option's label, which becomes its symbol, never is.
bool isTransitEditTableInvalidRawValue(const QString& raw, const Json& settings);

enum class TransitTableEditTableColumnKind { subtopic, tp };

// One column of new values that the edit-table page hands to the editor's bulk edit. Values go
// by student id, so that the order the editor shows its rows in does not matter.
struct TransitTableEditTableColumnDraft {
    QString columnId;  // the subtopic id; "tp" for the TP column
    QString label;     // the subtopic's label; "TP" for the TP column
    TransitTableEditTableColumnKind kind = TransitTableEditTableColumnKind::subtopic;
    QMap<QString, QString> valuesByStudentId;

    bool operator==(const TransitTableEditTableColumnDraft&) const = default;
};

}  // namespace sk
