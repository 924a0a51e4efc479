/*
 * Turns table cells into copied text and clipboard text into answers, both along the current
 * cell's column. Copying only builds a string and leaves the clipboard to the caller, while
 * pasting reads the clipboard through the desktop seam, has readPastedAnswers sort the lines out,
 * and then writes the model.
 */
#include "features/fill/class_selector/class_selector_table_clipboard.h"

#include "features/fill/class_selector/class_selector_clipboard.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

namespace sk {

std::optional<QString> copiedTableColumn(const QAbstractItemView& table) {
    const QModelIndex current = table.currentIndex();
    if (!current.isValid()) return std::nullopt;
    QList<int> rows;
    for (const QModelIndex& selected : table.selectionModel()->selectedIndexes()) {
        if (selected.column() == current.column()) rows.append(selected.row());
    }
    if (rows.isEmpty()) rows.append(current.row());
    // selectedIndexes() promises no order, so a selection made upwards or in pieces is put into
    // row order here.
    std::sort(rows.begin(), rows.end());
    QStringList texts;
    for (const int row : rows) texts.append(table.model()->index(row, current.column()).data().toString());
    return copiedColumnText(texts);
}

int pasteTableColumn(ClassSelectorStudentTableModel& model, const QModelIndex& current, DesktopSeam& desktop) {
    const ClassSelectorAnswerColumn* answer = model.answerAt(current);
    if (!answer || !model.isEditable()) return 0;
    const PastedAnswers pasted =
        readPastedAnswers(*answer->cell, pastedColumnLines(desktop.clipboardText()), current.row(), model.rowCount());
    // With no usable value the model is left untouched, yet the skipped count still goes back.
    if (!pasted.values.isEmpty()) model.writeAnswers(model.answerColumnOf(current.column()), pasted.values);
    return pasted.skipped;
}

}  // namespace sk
