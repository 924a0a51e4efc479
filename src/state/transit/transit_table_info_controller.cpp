/*
 * Carries out the info drawer's actions on a transit table and reports each outcome as a notice,
 * followed by a route where the view has to move on. The table actions share one path: flush saves
 * the editor's pending rows, the table service does the work, then the signals go out. Export
 * labels take a separate path, a begin and commit pair guarded by one flag per label.
 */
#include "state/transit/transit_table_info_controller.h"

#include "state/transit/transit_table_editor_controller.h"

namespace sk {
namespace {

// The enum value is the array index, so the labels must keep the values 0 to 2 to fit the three
// flags.
std::size_t slotOf(TransitExportLabel label) { return static_cast<std::size_t>(label); }

}  // namespace

TransitTableInfoController::TransitTableInfoController(TransitTableService& tables, TransitTableEditorController& editor,
                                                       QObject* parent)
    : QObject(parent), tables_(tables), editor_(editor) {}

bool TransitTableInfoController::flush(const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    // A table other than the editor's gives false before anything is saved, and the calling action
    // then does nothing.
    return table.id == editor_.tableId() && editor_.flushPendingRows(table, sheet);
}

void TransitTableInfoController::togglePin(const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    if (!flush(table, sheet)) return;
    const auto toggled = tables_.togglePinned(table.id);
    if (toggled.isFailure()) return Q_EMIT notice(Notice::somethingWentWrong);
    // Worded from the stored table after the toggle, as the `table` passed in still holds the
    // earlier pin.
    Q_EMIT notice(toggled.value().isPinned ? Notice::tablePinned : Notice::tableUnpinned);
}

void TransitTableInfoController::duplicate(const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    if (!flush(table, sheet)) return;
    const auto copy = tables_.duplicateTable(table.id);
    if (copy.isFailure()) return Q_EMIT notice(Notice::somethingWentWrong);
    Q_EMIT notice(Notice::tableDuplicated);
    Q_EMIT leave(transitTableEditorRoute(copy.value().id));
}

void TransitTableInfoController::setArchived(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                             bool archived) {
    if (!flush(table, sheet)) return;
    if (tables_.setArchived(table.id, archived).isFailure()) return Q_EMIT notice(Notice::somethingWentWrong);
    Q_EMIT notice(archived ? Notice::tableArchived : Notice::tableRestored);
    if (archived) Q_EMIT leave(QStringLiteral("/forms/archives"));
}

void TransitTableInfoController::remove(const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    if (!flush(table, sheet)) return;
    if (tables_.deleteTable(table.id).isFailure()) return Q_EMIT notice(Notice::somethingWentWrong);
    Q_EMIT notice(Notice::tableDeleted);
    Q_EMIT leave(QStringLiteral("/forms"));
}

bool TransitTableInfoController::prepareExport(const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    return flush(table, sheet);
}

void TransitTableInfoController::exportFinished(const std::optional<TransitTableExportResult>& result) {
    if (result && !result->path.isEmpty()) Q_EMIT notice(Notice::exportSuccessful);
}

void TransitTableInfoController::beginExportLabelEdit(TransitExportLabel label) { editingLabels_[slotOf(label)] = true; }

bool TransitTableInfoController::isEditingExportLabel(TransitExportLabel label) const {
    return editingLabels_[slotOf(label)];
}

void TransitTableInfoController::commitExportLabel(const TransitTable& table, const QString& className,
                                                   TransitExportLabel label, const QString& text) {
    if (!editingLabels_[slotOf(label)] || table.id != editor_.tableId()) return;
    // Cleared before the write, so the focus loss after Enter returns above. A failed write also
    // ends the edit; another commit needs a new beginExportLabelEdit.
    editingLabels_[slotOf(label)] = false;
    // A tie goes to the committed copy. With the last commit at time 105, a `table` from 100 is
    // passed over for it, while one from 110 is used itself.
    const TransitTable& latest = committed_ && committed_->updatedAt >= table.updatedAt ? *committed_ : table;
    auto stored = tables_.updateExportMetadata(table.id, exportMetadataAfterCommit(latest, className, label, text));
    if (stored.isFailure()) return Q_EMIT notice(Notice::somethingWentWrong);
    committed_ = std::move(stored.value());
}

void TransitTableInfoController::saveFormMetadata(const TransitFormMetadata& metadata) {
    // Works on the editor's table and, unlike the table actions, does not flush pending rows
    // first.
    const bool saved = tables_.updateFormMetadata(editor_.tableId(), metadata).isSuccess();
    Q_EMIT notice(saved ? Notice::changesSaved : Notice::somethingWentWrong);
}

}  // namespace sk
