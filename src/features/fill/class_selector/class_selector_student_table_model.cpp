/*
 * Presents students and their answers as a table while the answers themselves stay with the host,
 * reached through callbacks. Four caches hold what was last read: shown value, stored value and
 * error for each answer cell, and note and open marks for each row. readAll() sizes and fills them
 * inside a model reset, and afterwards refreshAnswers() reads again and signals the cells that
 * differ. Writes go to the host first and are then read back, so a cell shows what the host kept,
 * not what was sent. The caches must match the current rows and columns, so whatever changes
 * either has to go through readAll().
 */
#include "features/fill/class_selector/class_selector_student_table_model.h"

#include "features/fill/class_selector/class_selector_student_rows.h"

namespace sk {
namespace {

// Returned by reference where there is no answer cell, so it has to outlive the call; a local
// value would leave the caller with a dangling reference.
const Json kNoAnswer;

}  // namespace

ClassSelectorStudentTableModel::ClassSelectorStudentTableModel(ClassSelectorTableAnswers answers, QObject* parent)
    : QAbstractTableModel(parent), answers_(std::move(answers)) {}

void ClassSelectorStudentTableModel::setColumns(ClassSelectorTableColumns columns) {
    beginResetModel();
    columns_ = std::move(columns);
    // The caches are rebuilt before endResetModel(), because views may ask for data as soon as the
    // reset ends.
    readAll();
    endResetModel();
}

void ClassSelectorStudentTableModel::setRows(QList<ClassSelectorTableRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    readAll();
    endResetModel();
}

// The item flags depend on this, so the views are made to ask again, but the cached answers do not
// and are left alone. An unchanged value returns early, as a reset would cost the view its
// selection and current cell.
void ClassSelectorStudentTableModel::setEditable(bool editable) {
    if (editable == editable_) return;
    beginResetModel();
    editable_ = editable;
    endResetModel();
}

// Answer cells lie row by row in flat vectors: with 3 answer columns, row 2 and answer 1 are at 2
// * 3 + 1 = 7. The vectors are sized first because readCell() and readMarks() compare with the
// entry already there. Their results are ignored, since the reset around this call covers every
// cell.
void ClassSelectorStudentTableModel::readAll() {
    const qsizetype cells = rows_.size() * columns_.answers.size();
    shown_.assign(static_cast<std::size_t>(cells), Json());
    stored_.assign(static_cast<std::size_t>(cells), Json());
    errors_.assign(static_cast<std::size_t>(cells), false);
    marks_.assign(static_cast<std::size_t>(rows_.size()), Marks{});
    for (int row = 0; row < rows_.size(); ++row) {
        readMarks(row);
        for (int answer = 0; answer < columns_.answers.size(); ++answer) readCell(row, answer);
    }
}

bool ClassSelectorStudentTableModel::readCell(int row, int answerColumn) {
    const ClassSelectorAnswerColumn& column = columns_.answers.at(answerColumn);
    const QString& studentId = rows_.at(row).student.id;
    // A host without a reader gives null answers. The cell pointer has no such fallback and must
    // be set for each answer column.
    Json stored = answers_.valueOf ? answers_.valueOf(studentId, column.fieldId) : Json();
    Json shown = column.cell->shownValue(stored);
    const bool error = answers_.errorOf && answers_.errorOf(studentId, column.fieldId).has_value();
    const auto at = static_cast<std::size_t>(slot(row, answerColumn));
    // Stored even when the method then returns false: two different stored values can show alike,
    // and storedAnswer() must still give the newer one.
    stored_[at] = std::move(stored);
    if (shown == shown_[at] && error == errors_[at]) return false;
    shown_[at] = std::move(shown);
    errors_[at] = error;
    return true;
}

// Compares a row's two marks with the cached ones; a callback that is not set counts as false.
bool ClassSelectorStudentTableModel::readMarks(int row) {
    const QString& studentId = rows_.at(row).student.id;
    const Marks marks{answers_.hasNote && answers_.hasNote(studentId), answers_.isOpen && answers_.isOpen(studentId)};
    if (marks == marks_[static_cast<std::size_t>(row)]) return false;
    marks_[static_cast<std::size_t>(row)] = marks;
    return true;
}

void ClassSelectorStudentTableModel::refreshAnswers() {
    // Set while writeAnswer() is inside the host's write. If the host calls back from there, one
    // cell is read instead of the whole table, and the row marks are not read.
    if (writing_) {
        const auto [row, answer] = *writing_;
        if (readCell(row, answer)) {
            const QModelIndex changed = index(row, firstAnswerColumn() + answer);
            Q_EMIT dataChanged(changed, changed);
        }
        return;
    }
    for (int row = 0; row < rows_.size(); ++row) {
        // Both marks are reported on the name cell, which stands for the row here.
        if (readMarks(row)) {
            const QModelIndex name = index(row, nameColumn);
            Q_EMIT dataChanged(name, name);
        }
        for (int answer = 0; answer < columns_.answers.size(); ++answer) {
            if (!readCell(row, answer)) continue;
            const QModelIndex changed = index(row, firstAnswerColumn() + answer);
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

bool ClassSelectorStudentTableModel::writeAnswer(const QModelIndex& index, const Json& value) {
    const int answer = answerColumnOf(index.column());
    // An invalid index has column -1, which gives answer -1 and is turned away here.
    if (!editable_ || !answers_.write || answer < 0 || index.row() >= rows_.size()) return false;
    // Must be set before the host is called and cleared straight after, or later refreshes would
    // go on reading this one cell only.
    writing_ = {index.row(), answer};
    answers_.write(rows_.at(index.row()).student.id, columns_.answers.at(answer).fieldId, value);
    // If the host already caused a refresh during the write, the read below finds no difference
    // and no second signal goes out. True means that the value was handed over, not that the host
    // kept it as sent.
    writing_.reset();
    // A host that tells the model of its change later (or not at all) is read here.
    if (readCell(index.row(), answer)) Q_EMIT dataChanged(index, index);
    return true;
}

bool ClassSelectorStudentTableModel::writeAnswers(int answerColumn, const QList<std::pair<int, Json>>& values) {
    if (!editable_ || !answers_.writeColumn || answerColumn < 0 || answerColumn >= columns_.answers.size()) return false;
    QList<std::pair<QString, Json>> byStudent;
    byStudent.reserve(values.size());
    for (const auto& [row, value] : values) {
        // Rows outside the table are dropped, so with 3 rows, values for rows 2, 3 and 4 write
        // only row 2.
        if (row >= 0 && row < rows_.size()) byStudent.append({rows_.at(row).student.id, value});
    }
    // With no row left there is nothing to do, which counts as success, and the host is not
    // called.
    if (byStudent.isEmpty()) return true;
    answers_.writeColumn(columns_.answers.at(answerColumn).fieldId, byStudent);
    // writing_ is not set for a column write, so this compares the whole table, as does any
    // refresh the host asks for meanwhile.
    refreshAnswers();
    return true;
}

// With the ID column shown, answers start at 3: table column 4 is answer 1, and column 2 gives -1.
// Without it they start at 2, and column 4 is answer 2.
int ClassSelectorStudentTableModel::answerColumnOf(int column) const {
    const int answer = column - firstAnswerColumn();
    return answer >= 0 && answer < columns_.answers.size() ? answer : -1;
}

// The pointer leads into columns_ and is good only until the next setColumns(). The row is not
// checked.
const ClassSelectorAnswerColumn* ClassSelectorStudentTableModel::answerAt(const QModelIndex& index) const {
    const int answer = answerColumnOf(index.column());
    return answer < 0 ? nullptr : &columns_.answers.at(answer);
}

// The reference leads into the cache, so copy the value if it must survive a refresh or a reset.
const Json& ClassSelectorStudentTableModel::shownAnswer(const QModelIndex& index) const {
    const int answer = answerColumnOf(index.column());
    if (answer < 0 || index.row() < 0 || index.row() >= rows_.size()) return kNoAnswer;
    return shown_[static_cast<std::size_t>(slot(index.row(), answer))];
}

const Json& ClassSelectorStudentTableModel::storedAnswer(const QModelIndex& index) const {
    const int answer = answerColumnOf(index.column());
    if (answer < 0 || index.row() < 0 || index.row() >= rows_.size()) return kNoAnswer;
    return stored_[static_cast<std::size_t>(slot(index.row(), answer))];
}

bool ClassSelectorStudentTableModel::hasError(const QModelIndex& index) const {
    const int answer = answerColumnOf(index.column());
    if (answer < 0 || index.row() < 0 || index.row() >= rows_.size()) return false;
    return errors_[static_cast<std::size_t>(slot(index.row(), answer))];
}

// A valid parent has no rows, as Qt expects of a table whose items have no children.
int ClassSelectorStudentTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ClassSelectorStudentTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : firstAnswerColumn() + static_cast<int>(columns_.answers.size());
}

QVariant ClassSelectorStudentTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const ClassSelectorTableRow& row = rows_.at(index.row());
    if (index.column() == numberColumn) return QString::number(row.number) + QLatin1Char('.');
    if (index.column() == nameColumn) return row.student.displayName;
    // codeColumn() is -1 when no IDs are shown, which the column of a valid index never equals.
    if (index.column() == codeColumn()) return shortStudentCode(row.student.studentCode);
    if (const ClassSelectorAnswerColumn* answer = answerAt(index)) return answer->cell->displayText(shownAnswer(index));
    return {};
}

QVariant ClassSelectorStudentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const int answer = answerColumnOf(section);
    // Only answer columns have a heading here; number, name and ID give an empty value.
    if (answer >= 0) return columns_.answers.at(answer).label;
    return {};
}

Qt::ItemFlags ClassSelectorStudentTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (const ClassSelectorAnswerColumn* answer = answerAt(index); answer && editable_) {
        // Only cells that are typed in or opened are editable in Qt's sense. A toggle cell changes
        // through writeAnswer() without an editor, so it goes without the flag.
        const ClassSelectorCellInput input = answer->cell->input();
        if (input == ClassSelectorCellInput::type || input == ClassSelectorCellInput::open) flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// Steps cell by cell and wraps at row ends. With 2 rows and answers in columns 2 and 3, going
// forward from row 0, column 3 reaches 4, wraps to column 2 and lands on row 1. Going back from no
// cell starts at row 1, column 4, so the first step gives column 3. Whether the table is editable
// plays no part.
QModelIndex ClassSelectorStudentTableModel::nextAnswerCell(const QModelIndex& from, bool forward) const {
    const int rows = rowCount();
    const int columns = columnCount();
    const int first = firstAnswerColumn();
    if (rows == 0 || first >= columns) return {};
    int row = from.isValid() ? from.row() : (forward ? 0 : rows - 1);
    // From nowhere, or from a student's number, name or code, the walk starts at that row's
    // first answer (forward) or its last (back).
    int column = from.isValid() && from.column() >= first ? from.column() : (forward ? first - 1 : columns);
    // The bound is larger than the number of answer cells, so the walk finds a cell or runs off
    // the table before it is reached.
    for (int step = 0; step < rows * columns; ++step) {
        column += forward ? 1 : -1;
        if (column >= columns) {
            column = first;
            ++row;
        } else if (column < first) {
            column = columns - 1;
            --row;
        }
        // Passing the last or first row ends the walk; it does not start over at the other end.
        if (row < 0 || row >= rows) return {};
        const QModelIndex candidate = index(row, column);
        const ClassSelectorAnswerColumn* answer = answerAt(candidate);
        if (answer && answer->cell->input() != ClassSelectorCellInput::none) return candidate;
    }
    return {};
}

}  // namespace sk
