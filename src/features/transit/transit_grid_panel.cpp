/*
 * Links the transit grid and its model to the editor controller: the grid's signals become
 * controller calls, dialogs or moves to another route. showLatest() fills the model from the
 * sources, and the handlers read table, sheet and students back from the model, returning early
 * when it has no table they need. A modal dialog runs its own event loop, so after each one a
 * QPointer tells whether the panel still exists before a member is touched. Handlers that leave
 * for another route first flush the pending row edits and stay if that fails.
 */
#include "features/transit/transit_grid_panel.h"

#include "core/time/clock.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "features/transit/transit_bulk_edit_dialog.h"
#include "features/transit/transit_grid.h"
#include "features/transit/transit_grid_dialogs.h"
#include "features/transit/transit_star_choice_settings_dialog.h"
#include "state/transit/transit_cell_values.h"
#include "state/transit/transit_editor_sources.h"
#include "state/transit/transit_topic_page_rules.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace sk {

using Kind = TransitGridModel::Kind;
using Button = TransitGridModel::Button;

TransitGridPanel::TransitGridPanel(TransitTableEditorController& controller, TransitEditorSources& sources,
                                   TransitGridPanelSeams seams, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      sources_(sources),
      seams_(std::move(seams)),
      model_(new TransitGridModel(controller_, this)) {
    // Uses the member seams_, because the parameter was moved from in the initializer list.
    grid_ = new TransitGrid(*model_, seams_.animation, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    connect(grid_, &TransitGrid::buttonPressed, this, &TransitGridPanel::press);
    connect(grid_, &TransitGrid::cellChosen, this, &TransitGridPanel::choose);
    connect(grid_, &TransitGrid::editRequested, this, &TransitGridPanel::requestEdit);
    connect(grid_, &TransitGrid::editCommitted, this, &TransitGridPanel::commitEdit);
    // Goes straight to the controller, as cancelling needs neither the table nor the cell.
    connect(grid_, &TransitGrid::editCancelled, &controller_, &TransitTableEditorController::cancelInlineEdits);
    connect(grid_, &TransitGrid::dateRequested, this, &TransitGridPanel::pickSubtopicDate);
    connect(grid_, &TransitGrid::dateClearRequested, this,
            [this](const QString& subtopicId) { controller_.setSubtopicDate(subtopicId, std::nullopt); });
    connect(grid_, &TransitGrid::optionsRequested, this, &TransitGridPanel::showSubtopicOptions);
    // The sources may already hold their data, so the grid is filled now and not only at a later
    // call.
    showLatest();
}

TransitGridPanel::~TransitGridPanel() = default;

void TransitGridPanel::showLatest() {
    const AsyncValue<std::optional<TransitTable>> table = sources_.table();
    // Needs a loaded table that exists and loaded students; until then the model keeps what it
    // last showed. The sheet is not waited for and is passed on as it is.
    if (!table.hasData() || !table.data() || !sources_.students().hasData()) return;
    model_->show(*table.data(), sources_.sheet(), sources_.students().data());
}

// Collects the text of an inline editor that is still open and not yet committed. The controller's
// state tells which field it belongs to; the text of an open subtopic label is not reported.
TransitTableEditorController::OpenEditorTexts TransitGridPanel::openTexts() const {
    TransitTableEditorController::OpenEditorTexts texts;
    const auto* editor = qobject_cast<const QLineEdit*>(grid_->labelEditor());
    // No open editor, or one that is not a line edit, gives empty texts.
    if (!editor) return texts;
    const TransitTableEditorController::State& state = controller_.state();
    if (state.inlineHeaderEditKey) texts.headerLabel = editor->text();
    if (state.editingSubject) texts.subject = editor->text();
    return texts;
}

// Searches the whole table, not just the page shown. The pointer leads into the model's table and
// holds only until the model takes another one.
const TransitSubtopic* TransitGridPanel::subtopic(const QString& subtopicId) const {
    if (!model_->table()) return nullptr;
    for (const TransitSubtopic& each : model_->table()->subtopics)
        if (each.id == subtopicId) return &each;
    return nullptr;
}

// Starts editing for the same three kinds that the model's flags() marks as editable; other cells
// are ignored.
void TransitGridPanel::requestEdit(const QModelIndex& index) {
    const QString key = index.data(TransitGridModel::KeyRole).toString();
    switch (index.data(TransitGridModel::KindRole).value<Kind>()) {
        case Kind::headerLabel: controller_.beginHeaderEdit(key); break;
        case Kind::subject: controller_.beginSubjectEdit(); break;
        case Kind::subtopicLabel: controller_.beginSubtopicEdit(key); break;
        default: break;
    }
}

void TransitGridPanel::commitEdit(const QModelIndex& index, const QString& text) {
    if (!model_->table()) return;
    // A copy, so the table handed to the controller stays the same even if the commit leads the
    // model to show a new one.
    const TransitTable table = *model_->table();
    const QString key = index.data(TransitGridModel::KeyRole).toString();
    switch (index.data(TransitGridModel::KindRole).value<Kind>()) {
        case Kind::headerLabel: controller_.commitHeaderEdit(table, key, text); break;
        case Kind::subject: controller_.commitSubjectEdit(table, text); break;
        case Kind::subtopicLabel: controller_.commitSubtopicEdit(table, key, text); break;
        default: break;
    }
}

void TransitGridPanel::choose(const QString& studentId, const QString& columnKey, const QString& optionId) {
    if (!model_->table()) return;
    const TransitTable& table = *model_->table();
    // The column key decides whose settings turn the chosen option into a stored value; with the
    // wrong ones, an option id could be looked up in the other set of choices.
    const Json settings = TransitStudentRow::isTpColumnKey(columnKey) ? table.resolvedTpStarChoiceSettings()
                                                                      : table.resolvedSubtopicStarChoiceSettings();
    controller_.chooseCellValue(table, model_->sheet(), studentId, columnKey,
                                transitStoredValueFromChoiceId(settings, optionId));
}

// One button can do different things by mode. Button::action confirms the staged columns in bulk
// mode, confirms the deletion in delete mode and adds a subtopic otherwise.
void TransitGridPanel::press(Button button, const QModelIndex& index) {
    if (!model_->table()) return;
    const TransitTableEditorController::State& state = controller_.state();
    const bool bulk = state.bulkEditMode;
    const bool deleting = state.subtopicDeleteMode;
    const QString key = index.data(TransitGridModel::KeyRole).toString();
    switch (button) {
        case Button::settings: editChoiceSettings(); break;
        case Button::bulkToggle: controller_.setBulkEditMode(!bulk); break;
        case Button::deleteToggle:
            if (deleting) controller_.cancelSubtopicDeleteMode();
            else controller_.beginSubtopicDeleteMode();
            break;
        case Button::numberSort: controller_.toggleNumberSort(); break;
        case Button::nameSort: controller_.toggleNameSort(); break;
        case Button::column:
            if (bulk) editBulkColumn(key);
            else if (deleting) controller_.toggleSubtopicDeletion(key);
            else openColumnSubpage(key);
            break;
        case Button::action:
            if (bulk) confirmBulkColumnEdits();
            else if (deleting) confirmSubtopicDeletion();
            else controller_.addSubtopic(*model_->table(), seams_.clock.now());
            break;
        case Button::tpColumn:
            // The TP button has no KeyRole value, so key is empty here and the column key is built
            // from the shown page.
            if (bulk) editBulkColumn(TransitStudentRow::tpColumnKeyForPage(model_->pageId()));
            else openTpSubpage();
            break;
        case Button::rowAction:
            if (bulk) openEditTable();
            else calculateTp();
            break;
    }
}

// Asks for confirmation, then asks how to treat existing values only if the page has some, and
// leaves the filling to the controller.
void TransitGridPanel::calculateTp() {
    QPointer<TransitGridPanel> self(this);
    const auto question = calculateTpQuestion(this);
    // The order of the tests matters: self is checked before model_ is read, since the panel may
    // be gone once the dialog closes.
    if (seams_.desktop.runModal(*question) != QDialog::Accepted || !self || !model_->table()) return;
    // Copied after the first question, so they match what the grid shows at that point and stay
    // fixed while the second dialog is open.
    const TransitTable table = *model_->table();
    const std::optional<TransitSheet> sheet = model_->sheet();
    const std::vector<Student> students = model_->students();
    auto mode = TransitTableEditorController::TpAutoFillMode::fillAndReplaceAll;
    // With no TP on the shown page there is nothing to keep, so the second question is skipped and
    // fillAndReplaceAll stands.
    if (controller_.anyTpOnShownPage(table, sheet, students)) {
        const auto modes = tpAutoFillModeDialog(this);
        const int answer = seams_.desktop.runModal(*modes);
        // Any answer but the two modes, such as closing the dialog, ends here without filling.
        if (!self || (answer != kOnlyFillEmpty && answer != kFillAndReplaceAll)) return;
        if (answer == kOnlyFillEmpty) mode = TransitTableEditorController::TpAutoFillMode::onlyFillEmpty;
    }
    controller_.autoFillTp(table, sheet, students, mode);
}

void TransitGridPanel::editChoiceSettings() {
    // Without an id source the settings dialog cannot be built, so the button does nothing.
    if (!model_->table() || !seams_.ids) return;
    const TransitTable table = *model_->table();
    // The settings may rewrite stored cells: the cells chosen since are stored first.
    if (!controller_.flushPendingRows(table, model_->sheet())) return;
    QPointer<TransitGridPanel> self(this);
    // The dialog lives on the stack, so its parent is the window and not the panel: a parent
    // deleted during the modal loop would also delete its child dialog.
    TransitStarChoiceSettingsDialog dialog(table, controller_.state().localHeaderOverrides, seams_.desktop, *seams_.ids,
                                           window());
    if (seams_.desktop.runModal(dialog) != QDialog::Accepted || !self) return;
    controller_.saveStarChoiceSettings(table, dialog.subtopicSettings(), dialog.tpSettings());
}

void TransitGridPanel::confirmSubtopicDeletion() {
    if (!model_->table()) return;
    // A copy, so the lines in the question come from one fixed list of marks.
    const QStringList marked = controller_.state().stagedSubtopicDeletions;
    // Nothing is marked, so there is nothing to ask and the button simply ends delete mode.
    if (marked.isEmpty()) return controller_.cancelSubtopicDeleteMode();
    QPointer<TransitGridPanel> self(this);
    const auto question = deleteSubtopicsQuestion(subtopicDeletionLines(*model_->table(), marked), this);
    if (seams_.desktop.runModal(*question) != QDialog::Accepted || !self) return;
    // Takes no list: the controller works from its own marks, not from the copy made for the
    // question.
    controller_.deleteMarkedSubtopics();
}

// The subtopic is looked up only for the dialog's title. After the dialog the id alone is used,
// which does not depend on the model's table.
void TransitGridPanel::showSubtopicOptions(const QString& subtopicId) {
    const TransitSubtopic* column = subtopic(subtopicId);
    if (!column) return;
    QPointer<TransitGridPanel> self(this);
    const auto options = subtopicOptionsDialog(column->label, this);
    const int answer = seams_.desktop.runModal(*options);
    if (!self) return;
    // Any other answer matches neither line and changes nothing. Deleting here only marks the
    // subtopic.
    if (answer == kRenameSubtopic) controller_.beginSubtopicEdit(subtopicId);
    if (answer == kDeleteSubtopic) controller_.markSubtopicForDeletion(subtopicId);
}

void TransitGridPanel::pickSubtopicDate(const QString& subtopicId) {
    const TransitSubtopic* column = subtopic(subtopicId);
    // Does nothing for an unknown subtopic or when no date picker was supplied.
    if (!column || !seams_.pickDate) return;
    // Today is the local day, as the picker works with calendar days; near midnight the UTC day
    // can be a different one.
    const QDate today = seams_.clock.now().toDateTime().toLocalTime().date();
    QPointer<TransitGridPanel> self(this);
    const std::optional<QDate> picked = seams_.pickDate(this, transitSubtopicDatePickerStart(column->tarikDate, today));
    if (!picked || !self) return;
    // The picked day becomes local midnight and is stored in UTC: at UTC-3, the 5th is stored as
    // 03:00 UTC on the 5th. The model's dateLabel() turns it back into local time.
    const Timestamp day = Timestamp::fromDateTime(QDateTime(*picked, QTime(0, 0)));
    controller_.setSubtopicDate(subtopicId, day.toUtc().toIso8601());
}

void TransitGridPanel::openColumnSubpage(const QString& subtopicId) {
    const TransitSubtopic* column = subtopic(subtopicId);
    if (!column || !model_->table()) return;
    // Built before the flush, because storing rows can bring a new table into the model and column
    // points into the present one.
    const QString route = transitSubtopicSubpageRoute(model_->table()->id, column->id, column->label);
    // If the pending edits cannot be flushed, the panel stays where it is instead of leaving them
    // behind.
    if (!controller_.flushPendingRows(*model_->table(), model_->sheet())) return;
    if (seams_.go) seams_.go(route);
}

void TransitGridPanel::openTpSubpage() {
    if (!model_->table()) return;
    // The route is fixed before the flush, so it names the page that was shown when the button was
    // pressed.
    const QString route = transitTpRoute(*model_->table(), model_->pageId());
    if (!controller_.flushPendingRows(*model_->table(), model_->sheet())) return;
    if (seams_.go) seams_.go(route);
}

// Opens the bulk dialog for one column and stages its result. Nothing is written yet: the model
// shows staged values as a preview until confirmBulkColumnEdits() applies them.
void TransitGridPanel::editBulkColumn(const QString& columnKey) {
    if (!model_->table()) return;
    const TransitTable table = *model_->table();
    const bool tp = TransitStudentRow::isTpColumnKey(columnKey);
    const TransitSubtopic* column = tp ? nullptr : subtopic(columnKey);
    // A key that is neither a TP key nor a known subtopic is ignored.
    if (!tp && !column) return;
    // The same list supplies the values for the dialog and later pairs its result with the
    // students, so a re-sort in between cannot shift values to other students.
    const std::vector<Student> rows = model_->students();
    QPointer<TransitGridPanel> self(this);
    TransitBulkEditDialog dialog(tp ? QStringLiteral("TP") : column->label,
                                 tp ? table.resolvedTpStarChoiceSettings() : table.resolvedSubtopicStarChoiceSettings(),
                                 controller_.shownColumnValues(table, model_->sheet(), rows, columnKey), seams_.desktop,
                                 window());
    // Accepting a dialog that holds no values stages nothing.
    if (seams_.desktop.runModal(dialog) != QDialog::Accepted || !self || !dialog.values()) return;
    // The TP draft has the plain id "tp" and not the page's column key; the page is passed
    // separately when staging.
    TransitTableEditTableColumnDraft staged{tp ? QStringLiteral("tp") : column->id, tp ? QStringLiteral("TP") : column->label,
                                           tp ? TransitTableEditTableColumnKind::tp : TransitTableEditTableColumnKind::subtopic,
                                           transitValuesByStudent(rows, *dialog.values())};
    controller_.stageBulkColumn(model_->pageId(), staged);
}

void TransitGridPanel::confirmBulkColumnEdits() {
    if (!model_->table()) return;
    const TransitTable table = *model_->table();
    // Only askTeacher leads on to the question; with any other result there is nothing left to do
    // here.
    if (controller_.beginBulkConfirmation(table, model_->sheet()) !=
        TransitTableEditorController::BulkConfirmation::askTeacher)
        return;
    QPointer<TransitGridPanel> self(this);
    const auto question = bulkColumnEditsQuestion(controller_.bulkColumnLabels(), this);
    if (seams_.desktop.runModal(*question) != QDialog::Accepted || !self) return;
    // Uses the table from before the question, the same one that beginBulkConfirmation() was
    // given.
    controller_.applyBulkColumnEdits(table, model_->students());
}

void TransitGridPanel::openEditTable() {
    if (!model_->table()) return;
    // Carries the page id as well, so the route is tied to the page shown and not just to the
    // table.
    const QString route = transitEditTableRoute(model_->table()->id, model_->pageId());
    if (!controller_.flushPendingRows(*model_->table(), model_->sheet())) return;
    if (seams_.go) seams_.go(route);
}

}  // namespace sk
