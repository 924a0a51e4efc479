/*
 * Holds a spreadsheet-like grid of one topic page's stored choices and turns the edits made in it
 * into column drafts. The constructor reads the cells from the sheet once; typing, pasting and
 * clearing then change a copy of the state, which setState() puts in place, with a changed()
 * signal, only when it differs. Nothing is written back here: apply() compares the cells with
 * their initial values and hands the changed columns to the caller. Row i of the cells belongs to
 * student i, so the two lists must keep the same order.
 */
#include "state/transit/transit_edit_table_controller.h"

#include "domain/common/unicode_text.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "state/transit/transit_topic_page_rules.h"

namespace sk {
namespace {

// Beyond the class, only so many pasted rows are read: the rest would fall below the last pupil.
constexpr qsizetype kPastedRowsBeyondStudents = 50;

// A non-empty subtopicId asks for that subtopic's value, an empty one for the page's TP value. The
// page's own TP entry wins, even a blank one; the row's general tpValue stands in only on the
// default page, so another page without an entry starts blank.
QString storedValue(const std::optional<TransitSheet>& sheet, const QString& studentId, const QString& subtopicId,
                    const QString& pageId, const QString& defaultPageId) {
    if (!sheet) return {};
    const auto row = sheet->rows.constFind(studentId);
    if (row == sheet->rows.cend()) return {};
    if (!subtopicId.isEmpty()) return row->subtopicValues.value(subtopicId);
    if (const auto tp = row->tpValuesByPageId.constFind(pageId); tp != row->tpValuesByPageId.cend()) return tp.value();
    return pageId == defaultPageId ? row->tpValue : QString();
}

}  // namespace

TransitEditTableController::TransitEditTableController(const TransitTable& table,
                                                       const std::optional<TransitSheet>& sheet,
                                                       std::vector<Student> students, const QString& pageId,
                                                       QObject* parent)
    : QObject(parent),
      students_(std::move(students)),
      subtopicSettings_(table.resolvedSubtopicStarChoiceSettings()),
      tpSettings_(table.resolvedTpStarChoiceSettings()) {
    // A page id of nothing but spaces falls back to the page resolved from the table; the lookups
    // below need pageId_, not the raw argument.
    const QString trimmed = trimUnicode(pageId);
    pageId_ = !trimmed.isEmpty() ? trimmed : resolvedSelectedTopicPageId(table, std::nullopt);
    subtopics_ = transitSubtopicsForPage(table, pageId_);
    const QString defaultPageId = defaultTransitTopicPageId(table.id);
    for (const Student& student : students_) {
        QList<Cell> row;
        for (qsizetype column = 0; column < editableColumnCount(); ++column) {
            const QString subtopicId = isTpColumn(column) ? QString() : subtopics_.at(column).id;
            const QString stored = storedValue(sheet, student.id, subtopicId, pageId_, defaultPageId);
            // Text and initial start as the same canonical value, so an untouched cell cannot
            // count as a change.
            const QString initial = canonicalizeTransitStoredChoiceValue(settingsOf(column), stored);
            row.append({initial, initial, false});
        }
        state_.cells.append(row);
    }
}

const Json& TransitEditTableController::settingsOf(qsizetype column) const {
    return isTpColumn(column) ? tpSettings_ : subtopicSettings_;
}

void TransitEditTableController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

bool TransitEditTableController::isInvalid(qsizetype row, qsizetype column) const {
    const Cell& cell = state_.cells.at(row).at(column);
    // An untouched cell passes whatever it holds: only text put in since the page opened is
    // checked.
    return cell.touched && isTransitEditTableInvalidRawValue(cell.text, settingsOf(column));
}

qsizetype TransitEditTableController::invalidCount() const {
    qsizetype count = 0;
    for (qsizetype row = 0; row < state_.cells.size(); ++row)
        for (qsizetype column = 0; column < editableColumnCount(); ++column) count += isInvalid(row, column) ? 1 : 0;
    return count;
}

void TransitEditTableController::setCellText(qsizetype row, qsizetype column, const QString& text) {
    if (row < 0 || row >= state_.cells.size() || column < 0 || column >= editableColumnCount()) return;
    State next = state_;
    next.cells[row][column].text = text;
    next.cells[row][column].touched = true;
    setState(std::move(next));
}

void TransitEditTableController::pasteAt(qsizetype row, qsizetype column, const QString& clipboardText) {
    State next = state_;
    // The size is checked before parsing, so an oversized text costs no parse; the cells stay as
    // they were.
    if (clipboardText.size() > kTransitPasteTextLimit) {
        next.status = Status::clipboardTooLarge;
        setState(std::move(next));
        return;
    }
    // With 30 students, at most 80 rows are read.
    const QList<QStringList> rows = parseTransitTableGridRows(
        clipboardText, editableColumnCount(), qsizetype(students_.size()) + kPastedRowsBeyondStudents);
    if (rows.isEmpty()) {
        next.status = Status::noTableRows;
        setState(std::move(next));
        return;
    }
    // Values past the grid's edges are dropped: with 3 columns, a row of 3 values pasted at column
    // 1 fills columns 1 and 2 and loses its third.
    for (qsizetype i = 0; i < rows.size() && row + i < next.cells.size(); ++i)
        for (qsizetype j = 0; j < rows.at(i).size() && column + j < editableColumnCount(); ++j) {
            Cell& cell = next.cells[row + i][column + j];
            cell.text = rows.at(i).at(j);
            cell.touched = true;
        }
    next.status = Status::pastedRows;
    next.pastedRows = rows.size();
    setState(std::move(next));
}

void TransitEditTableController::clear() {
    State next = state_;
    for (QList<Cell>& row : next.cells)
        for (Cell& cell : row) {
            // Marked touched, so that apply() reads the empty text and not the initial value.
            cell.text.clear();
            cell.touched = true;
        }
    next.status = Status::none;
    setState(std::move(next));
}

// Untouched cells contribute their initial value, touched ones their sanitized text. A column
// whose touched cells all come back to their initial values gives no draft; one changed cell is
// enough to send the whole column.
std::optional<QList<TransitTableEditTableColumnDraft>> TransitEditTableController::apply() {
    QList<TransitTableEditTableColumnDraft> drafts;
    for (qsizetype column = 0; column < editableColumnCount(); ++column) {
        bool touched = false;
        bool differs = false;
        QMap<QString, QString> values;
        for (qsizetype row = 0; row < state_.cells.size(); ++row) {
            const Cell& cell = state_.cells.at(row).at(column);
            const QString value =
                cell.touched ? sanitizeTransitImportChoiceValue(cell.text, settingsOf(column)) : cell.initial;
            touched = touched || cell.touched;
            differs = differs || value != cell.initial;
            values.insert(students_[size_t(row)].id, value);
        }
        if (!touched || !differs) continue;
        const bool tp = isTpColumn(column);
        drafts.append({tp ? QStringLiteral("tp") : subtopics_.at(column).id,
                       tp ? QStringLiteral("TP") : subtopics_.at(column).label,
                       tp ? TransitTableEditTableColumnKind::tp : TransitTableEditTableColumnKind::subtopic,
                       std::move(values)});
    }
    if (!drafts.isEmpty()) return drafts;
    State next = state_;
    next.status = Status::noEditedCells;
    setState(std::move(next));
    return std::nullopt;
}

}  // namespace sk
