#pragma once

#include "domain/common/json.h"
#include "features/fill/class_selector/cells/class_selector_cell.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace sk {

// Copying a column of the student table and pasting a spreadsheet column into it.

// The texts, one per line.
QString copiedColumnText(const QStringList& texts);

// The lines of a pasted spreadsheet column: lines end at "\n" ("\r\n" too); the one empty line a
// spreadsheet leaves after its last row is dropped; of a row of several cells (tab-separated)
// the first is taken; a cell the spreadsheet quoted ("a ""b""") is unquoted.
QStringList pastedColumnLines(const QString& clipboard);

// The lines read into answers of one column, from row `firstRow` down a table of `rowCount`
// rows, each as the column's cell takes a typed or chosen value: row -> value, in order. Lines
// the cell does not take, and lines past the last row, are skipped and counted.
struct PastedAnswers {
    QList<std::pair<int, Json>> values;
    int skipped = 0;
    bool operator==(const PastedAnswers&) const = default;
};
PastedAnswers readPastedAnswers(const ClassSelectorCell& cell, const QStringList& lines, int firstRow, int rowCount);

}  // namespace sk
