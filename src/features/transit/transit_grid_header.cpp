/*
 * Lays out the fixed header cells and links them to the table editor's controller. A cell's edit
 * request or committed text goes to the controller, and its changed signal brings the new state
 * back through showTable, which sets labels and opens or closes editors. The header keeps its own
 * copy of the table, so showTable must run before a commit can take effect.
 */
#include "features/transit/transit_grid_header.h"

#include "features/transit/transit_header_cell.h"
#include "state/transit/transit_header_labels.h"

#include <QGridLayout>
#include <QLineEdit>

namespace sk {

TransitGridHeader::TransitGridHeader(TransitTableEditorController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const auto add = [&](const QString& key, bool bold, int row, int column, int rowSpan, int minimumHeight) {
        auto* cell = new TransitHeaderCell(key, bold, this);
        cell->setMinimumHeight(minimumHeight);
        grid->addWidget(cell, row, column, rowSpan, 1);
        cells_.insert(key, cell);
        connect(cell, &TransitHeaderCell::editRequested, this, [this](const QString& edited) {
            if (edited == kSubjectKey) controller_.beginSubjectEdit();
            else controller_.beginHeaderEdit(edited);
        });
        connect(cell, &TransitHeaderCell::committed, this, [this](const QString& edited, const QString& text) {
            // Without a table there is nothing to commit against, so the text is dropped.
            if (!table_) return;
            if (edited == kSubjectKey) controller_.commitSubjectEdit(*table_, text);
            else controller_.commitHeaderEdit(*table_, edited, text);
        });
    };
    // Rows in the proportions 64, 42, 42; the tab order follows the reading order.
    add(kTransitHeaderNo, false, 0, 0, 3, 148);
    add(kTransitHeaderName, true, 0, 1, 1, 64);
    add(kTransitHeaderStandardLesson, true, 1, 1, 1, 42);
    add(kTransitHeaderDate, true, 2, 1, 1, 42);
    add(kSubjectKey, true, 0, 2, 1, 64);
    add(kTransitHeaderTheme, true, 1, 2, 2, 84);
    add(kTransitHeaderTp, true, 0, 3, 3, 148);
    grid->setColumnMinimumWidth(0, 56);
    grid->setColumnMinimumWidth(1, 220);
    // Only the subject and theme column stretches. With the others at their minimums (56 + 220 +
    // 64 = 340), a 640 px header leaves it 300.
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(3, 64);
    connect(&controller_, &TransitTableEditorController::changed, this, [this] {
        if (table_) showTable(*table_);
    });
}

void TransitGridHeader::showTable(const TransitTable& table) {
    // The changed handler passes *table_ itself, so table_ must not be reset before this copy, or
    // the argument would be destroyed.
    table_ = table;
    const TransitTableEditorController::State& state = controller_.state();
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        TransitHeaderCell* cell = it.value();
        if (it.key() == kSubjectKey) {
            cell->setLabel(transitSubjectCellText(table));
            // The stored subject, never its default text.
            cell->setEditing(state.editingSubject, table.subjectName);
        } else {
            const QString shown = shownHeaderLabel(table, state.localHeaderOverrides, it.key());
            cell->setLabel(shown);
            // An empty optional equals no key, so without an open header edit each of these cells
            // is told to close its editor.
            cell->setEditing(state.inlineHeaderEditKey == it.key(), shown);
        }
    }
}

TransitTableEditorController::OpenEditorTexts TransitGridHeader::openTexts() const {
    TransitTableEditorController::OpenEditorTexts texts;
    const TransitTableEditorController::State& state = controller_.state();
    // The key may have no cell here, hence the null check. The subject cell is added in the
    // constructor, and its text is read whether or not it is being edited.
    if (state.inlineHeaderEditKey)
        if (TransitHeaderCell* cell = cells_.value(*state.inlineHeaderEditKey)) texts.headerLabel = cell->editor()->text();
    texts.subject = cells_.value(kSubjectKey)->editor()->text();
    return texts;
}

}  // namespace sk
