#pragma once

#include "domain/entities/class_group.h"
#include "features/fill/class_selector/cells/class_selector_cell.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sk {

// One student row as the table shows it.
struct ClassSelectorTableRow {
    Student student;
    int number = 0;  // the number shown before the name
    QColor color;    // the student's colour: the row's border
    bool operator==(const ClassSelectorTableRow&) const = default;
};

// One answer column: the per-student field it answers, its heading and its cell.
struct ClassSelectorAnswerColumn {
    QString fieldId;
    QString label;
    bool required = false;
    SharedClassSelectorCell cell;
    int width = 100;  // of the cell itself
};

// The two forms of the table: the current one (number, name, optional ID, the answer), and the
// older two-slot one (number, name with the code under it, a column per slot).
enum class ClassSelectorTableForm { current, legacy };

struct ClassSelectorTableColumns {
    ClassSelectorTableForm form = ClassSelectorTableForm::current;
    bool showCode = false;  // the current form's ID column
    bool noteMarks = false;  // the current form's mark after each name: whether its note has content
    QList<ClassSelectorAnswerColumn> answers;
};

// How the table reaches the answers: the host reads and writes them; the table keeps none.
struct ClassSelectorTableAnswers {
    std::function<Json(const QString& studentId, const QString& fieldId)> valueOf;
    // The student's validation message for the field; none when there is none.
    std::function<std::optional<QString>(const QString& studentId, const QString& fieldId)> errorOf;
    // A student's note has content (its name is shown semi-bold) and its row is open.
    std::function<bool(const QString& studentId)> hasNote;
    std::function<bool(const QString& studentId)> isOpen;
    // Absent in a read-only table.
    std::function<void(const QString& studentId, const QString& fieldId, const Json& value)> write;
    std::function<void(const QString& fieldId, const QList<std::pair<QString, Json>>& values)> writeColumn;
};

// The students of a class selector and their answers, for one QTableView: columns number, name,
// the ID (current form with IDs shown) and one per answer column. Every answer is read through the
// host's reader and written through its writer; the model keeps what each cell shows, so that
// refreshAnswers() tells the view of exactly the cells whose answer, message or row mark changed.
// New rows or columns reset the model; nothing else does. Main thread only.
class ClassSelectorStudentTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { numberColumn = 0, nameColumn = 1 };

    explicit ClassSelectorStudentTableModel(ClassSelectorTableAnswers answers, QObject* parent = nullptr);

    // Each resets the model.
    void setColumns(ClassSelectorTableColumns columns);
    void setRows(QList<ClassSelectorTableRow> rows);
    void setEditable(bool editable);

    // Reads every shown answer again and reports the cells that changed; while the model's own
    // write of one answer runs, only that cell is read again (that write changes nothing else).
    void refreshAnswers();

    // Writes one answer through the host; false (and nothing written) in a read-only table.
    bool writeAnswer(const QModelIndex& index, const Json& value);
    // Writes answers of one answer column in one go: row -> value. False in a read-only table.
    bool writeAnswers(int answerColumn, const QList<std::pair<int, Json>>& values);

    const ClassSelectorTableColumns& columns() const { return columns_; }
    const QList<ClassSelectorTableRow>& rows() const { return rows_; }
    bool isEditable() const { return editable_; }
    int codeColumn() const { return hasCodeColumn() ? 2 : -1; }
    int firstAnswerColumn() const { return hasCodeColumn() ? 3 : 2; }
    // The answer column of a table column; -1 for the number, name and ID columns.
    int answerColumnOf(int column) const;
    const ClassSelectorAnswerColumn* answerAt(const QModelIndex& index) const;
    // The next (or previous) answer cell after `from` that can change, across rows; none at the end.
    // From a number, name or code cell (or none) the walk starts at that row's first (or last) answer.
    QModelIndex nextAnswerCell(const QModelIndex& from, bool forward) const;
    // What the answer cell shows (the stored value brought into the cell's form), and whether it
    // has a message.
    const Json& shownAnswer(const QModelIndex& index) const;
    // The answer as the host held it when the cell was last read (not brought into the cell's
    // form): read with what the cell shows, so that it costs no look-up of its own.
    const Json& storedAnswer(const QModelIndex& index) const;
    bool hasError(const QModelIndex& index) const;
    bool hasNote(int row) const { return marks_.at(row).note; }
    bool isOpen(int row) const { return marks_.at(row).open; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the number ("5."), the name, the short code, an answer's text.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Marks {
        bool note = false;
        bool open = false;
        bool operator==(const Marks&) const = default;
    };
    bool hasCodeColumn() const { return columns_.form == ClassSelectorTableForm::current && columns_.showCode; }
    qsizetype slot(int row, int answerColumn) const { return row * columns_.answers.size() + answerColumn; }
    void readAll();
    // Reads one cell again; true when what it shows changed.
    bool readCell(int row, int answerColumn);
    bool readMarks(int row);

    ClassSelectorTableAnswers answers_;
    ClassSelectorTableColumns columns_;
    QList<ClassSelectorTableRow> rows_;
    bool editable_ = true;
    std::vector<Json> shown_;
    std::vector<Json> stored_;
    std::vector<bool> errors_;
    std::vector<Marks> marks_;
    // The cell the model writes right now (row, answer column), if any.
    std::optional<std::pair<int, int>> writing_;
};

}  // namespace sk
