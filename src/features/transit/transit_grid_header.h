#pragma once

#include "state/transit/transit_table_editor_controller.h"

#include <QMap>
#include <QWidget>

namespace sk {

class TransitHeaderCell;

// The header of the transit grid: the number cell, the name column's three labels one above
// the other (64, 42 and 42 high), the subject cell over the theme cell, and the TP cell, each
// renamed in place through the editor's controller. Tab walks the cells, Enter or a click edits
// one. Transit columns themselves come with the grid.
class TransitGridHeader final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSubjectKey = QStringLiteral("subject");

    explicit TransitGridHeader(TransitTableEditorController& controller, QWidget* parent = nullptr);

    // Shows the table's labels and the controller's open editor.
    void showTable(const TransitTable& table);
    TransitHeaderCell* cell(const QString& key) const { return cells_.value(key); }
    // The texts of the open header and subject editors.
    TransitTableEditorController::OpenEditorTexts openTexts() const;

private:
    TransitTableEditorController& controller_;
    std::optional<TransitTable> table_;
    QMap<QString, TransitHeaderCell*> cells_;
};

}  // namespace sk
