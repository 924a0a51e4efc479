#pragma once

#include <QString>

#include <optional>

class QAbstractItemView;
class QModelIndex;

namespace sk {

class ClassSelectorStudentTableModel;
class DesktopSeam;

// What Ctrl+C and Ctrl+V do in a student table, from its current cell and its selection.

// The texts of the selected cells of the current cell's column (the current cell's alone when none
// of them is selected), from the top down, one per line; none without a current cell.
std::optional<QString> copiedTableColumn(const QAbstractItemView& table);

// The clipboard's spreadsheet column written down the current cell's answer column from the
// current student, in one write; the count of lines not pasted. Nothing is read or written from a
// number, a name or a code, nor in a read-only table.
int pasteTableColumn(ClassSelectorStudentTableModel& model, const QModelIndex& current, DesktopSeam& desktop);

}  // namespace sk
