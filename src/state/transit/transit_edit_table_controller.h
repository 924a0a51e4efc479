#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/transit/transit_paste_grid.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// The edit-table page of one topic page: every student against the page's subtopics and its TP
// column, filled like a spreadsheet by pasting at a cell or typing, and handed back as the
// columns that changed, by student id. The grid is made once from what the page had when it
// opened; nothing is stored here. Main thread only.
class TransitEditTableController final : public QObject {
    Q_OBJECT
public:
    enum class Status { none, noTableRows, pastedRows, noEditedCells, clipboardTooLarge };
    struct Cell {
        QString text;
        QString initial;
        bool touched = false;
        bool operator==(const Cell&) const = default;
    };
    struct State {
        QList<QList<Cell>> cells;  // by student row, then editable column (the TP column last)
        Status status = Status::none;
        qsizetype pastedRows = 0;
        bool operator==(const State&) const = default;
    };

    // `pageId` as the route gave it (possibly blank); `students` in the class's order.
    TransitEditTableController(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                               std::vector<Student> students, const QString& pageId, QObject* parent = nullptr);

    const State& state() const { return state_; }
    const std::vector<Student>& students() const { return students_; }
    const QList<TransitSubtopic>& subtopics() const { return subtopics_; }
    // The page the TP column belongs to.
    const QString& pageId() const { return pageId_; }
    qsizetype editableColumnCount() const { return subtopics_.size() + 1; }
    bool isTpColumn(qsizetype column) const { return column == subtopics_.size(); }

    // A touched cell whose text names no option and would be stored blank.
    bool isInvalid(qsizetype row, qsizetype column) const;
    qsizetype invalidCount() const;

    void setCellText(qsizetype row, qsizetype column, const QString& text);
    // Fills from the clipboard's text at the cell, down and to the right, within the grid.
    void pasteAt(qsizetype row, qsizetype column, const QString& clipboardText);
    // Empties every cell and marks them all touched.
    void clear();
    // The changed columns in order, the TP column last, each with every student's value; none
    // (with "No edited cells were detected to apply.") when no column changed.
    std::optional<QList<TransitTableEditTableColumnDraft>> apply();

signals:
    void changed();

private:
    const Json& settingsOf(qsizetype column) const;
    void setState(State next);

    std::vector<Student> students_;
    QList<TransitSubtopic> subtopics_;
    QString pageId_;
    Json subtopicSettings_;
    Json tpSettings_;
    State state_;
};

}  // namespace sk
