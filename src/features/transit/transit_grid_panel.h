#pragma once

#include "features/transit/transit_grid_model.h"
#include "state/transit/transit_table_editor_controller.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

namespace sk {

class Clock;
class DesktopSeam;
class TransitEditorSources;
class TransitGrid;
class UuidSource;

// What the grid's flows ask of the program; all outlive the panel.
struct TransitGridPanelSeams {
    DesktopSeam& desktop;
    const Clock& clock;
    std::function<void(const QString& location)> go;
    // The date dialog: the picked day, or none when cancelled.
    std::function<std::optional<QDate>(QWidget* parent, QDate initial)> pickDate;
    AnimationSeams animation;
    UuidSource* ids = nullptr;  // the star-choice settings' editors; none: the gear does nothing
};

// The editor's body: the transit grid over the table's sheet and students, and the flows its
// cells and buttons start: star choices saved row by row, sorting, the modes, adding, renaming,
// dating and deleting columns, the automatic TP with its two questions, the star-choice settings
// of the gear, and the column and TP subpages. The settings and the subpages come only after the
// pending rows were saved.
class TransitGridPanel final : public QWidget {
    Q_OBJECT
public:
    TransitGridPanel(TransitTableEditorController& controller, TransitEditorSources& sources,
                     TransitGridPanelSeams seams, QWidget* parent = nullptr);
    ~TransitGridPanel() override;

    // Takes the sources' latest table, sheet and students.
    void showLatest();
    TransitGrid* grid() const { return grid_; }
    TransitGridModel& model() const { return *model_; }
    // The text of the open header or subject editor.
    TransitTableEditorController::OpenEditorTexts openTexts() const;

    // The flows, as the buttons start them.
    void press(TransitGridModel::Button button, const QModelIndex& index);
    void calculateTp();
    void editChoiceSettings();
    void confirmSubtopicDeletion();
    void showSubtopicOptions(const QString& subtopicId);
    void pickSubtopicDate(const QString& subtopicId);
    void openColumnSubpage(const QString& subtopicId);
    void openTpSubpage();
    // Bulk mode: the column's dialog stages what it gives; Confirm writes the staged columns after
    // the teacher agreed; "Edit Table" opens the edit-table page of the page shown.
    void editBulkColumn(const QString& columnKey);
    void confirmBulkColumnEdits();
    void openEditTable();

private:
    const TransitSubtopic* subtopic(const QString& subtopicId) const;
    void requestEdit(const QModelIndex& index);
    void commitEdit(const QModelIndex& index, const QString& text);
    void choose(const QString& studentId, const QString& columnKey, const QString& optionId);

    TransitTableEditorController& controller_;
    TransitEditorSources& sources_;
    TransitGridPanelSeams seams_;
    TransitGridModel* model_;
    TransitGrid* grid_;
};

}  // namespace sk
