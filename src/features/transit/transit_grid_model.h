#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"
#include "domain/schema/class_selector/star_choices.h"
#include "state/transit/transit_table_editor_controller.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QRect>

#include <optional>
#include <vector>

namespace sk {

// The cells of a transit grid for the page shown, over the editor controller's state: five header
// rows, one row per student (in the controller's order) and two empty rows under them; the
// number and name columns, one column per subtopic of the page, the action column, the TP column
// and an empty spacer. A cell can span others (spans()); the cells it covers are empty.
//
// A cell edit changes only its row (dataChanged for that row); any other change of what is shown
// refreshes every cell, and a change of the rows or columns resets the model. Main thread only;
// the controller outlives the model.
class TransitGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind {
        empty,
        headerLabel,     // header.no, header.name, standard lesson, date, header.theme, header.tp
        subject,
        subtopicLabel,
        subtopicDate,
        button,
        number,
        name,
        subtopicValue,
        tpValue,
    };
    Q_ENUM(Kind)
    enum class Button { settings, bulkToggle, deleteToggle, numberSort, nameSort, column, action, tpColumn, rowAction };
    Q_ENUM(Button)
    enum class Tone { plain, mastered, absent };

    enum Role {
        KindRole = Qt::UserRole + 1,
        ButtonRole,       // Button
        IconRole,         // the Material icon's name
        KeyRole,          // header key, subtopic id, or a data cell's column key
        StudentIdRole,
        ChoiceIdRole,     // a data cell's chosen option, "" for none
        ToneRole,         // Tone of a data cell
        StagedRole,       // a column marked for deletion
        EditingRole,      // the inline editor is open on it
    };

    static constexpr int kHeaderRows = 5;
    static constexpr int kNumberColumn = 0;
    static constexpr int kNameColumn = 1;
    static constexpr int kFirstSubtopicColumn = 2;

    explicit TransitGridModel(TransitTableEditorController& controller, QObject* parent = nullptr);

    // What the grid shows now; the students in the class's order.
    void show(const TransitTable& table, const std::optional<TransitSheet>& sheet, std::vector<Student> students);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QSize span(const QModelIndex& index) const override;
    // Every cell that covers more than itself, as (column, row, columns, rows).
    QList<QRect> spans() const;

    const std::optional<TransitTable>& table() const { return table_; }
    const std::optional<TransitSheet>& sheet() const { return sheet_; }
    // In the grid's order.
    const std::vector<Student>& students() const { return ordered_; }
    const QList<TransitSubtopic>& subtopics() const { return subtopics_; }
    const QString& pageId() const { return pageId_; }
    int actionColumn() const { return kFirstSubtopicColumn + int(subtopics_.size()); }
    int tpColumn() const { return actionColumn() + 1; }
    // The student of a row, or null.
    const Student* studentAt(int row) const;
    const TransitSubtopic* subtopicAt(int column) const;
    // The options a data cell chooses from.
    const QList<ClassSelectorStarChoiceOption>& optionsFor(Kind kind) const;
    // The height of a row: 32, 32, 42, 42, 46, then 48 per student, 18 and 150.
    int rowHeightOf(int row) const;

private:
    struct Shown {
        QString pageId;
        QList<TransitSubtopic> subtopics;
        TransitTableEditorController::State state;
        bool operator==(const Shown&) const = default;
    };
    void takeControllerState();
    void refreshEverything(bool structureChanged);
    QVariant headerRowData(int row, int column, int role) const;
    QVariant studentData(const Student& student, int column, int role) const;
    QVariant buttonData(Button button, int role) const;
    struct Lookup {
        QString choiceId;
        Tone tone = Tone::plain;
    };
    const Lookup& lookup(bool tp, const QString& value) const;

    TransitTableEditorController& controller_;
    std::optional<TransitTable> table_;
    std::optional<TransitSheet> sheet_;
    std::vector<Student> students_;
    std::vector<Student> ordered_;
    QHash<QString, int> rowOfStudent_;
    QList<TransitSubtopic> subtopics_;
    QString pageId_;
    TransitTableEditorController::State state_;
    Json subtopicSettings_;
    Json tpSettings_;
    QList<ClassSelectorStarChoiceOption> subtopicOptions_;
    QList<ClassSelectorStarChoiceOption> tpOptions_;
    mutable QHash<QString, Lookup> subtopicLookups_;
    mutable QHash<QString, Lookup> tpLookups_;
};

}  // namespace sk
