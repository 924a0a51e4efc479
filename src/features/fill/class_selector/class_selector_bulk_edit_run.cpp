/*
 * Takes a bulk edit from its first dialog to a planned write, which it returns and does not carry
 * out. The start value, the answered rows and the targets all come from the rows in the request,
 * so they reflect the table as it was when the request was made. Clear leads straight to a plan;
 * Apply may first need the second dialog. Each step is logged as it is passed.
 */
#include "features/fill/class_selector/class_selector_bulk_edit_run.h"

#include "core/logging/log.h"
#include "features/fill/class_selector/class_selector_bulk_edit_dialog.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QPointer>

namespace sk {
namespace {

const QString kBlockLog = QStringLiteral("class_selector.block");

// Ids "a" and "b" give "[a, b]"; an empty list gives "[]".
QString idList(const QStringList& ids) { return QLatin1Char('[') + ids.join(QStringLiteral(", ")) + QLatin1Char(']'); }

void logLine(const QString& line) { log(line, kBlockLog, LogLevel::fine); }

}  // namespace

std::optional<ClassSelectorBulkWrite> askClassSelectorBulkEdit(QWidget* parent, DesktopSeam& desktop,
                                                                const ClassSelectorCellEnvironment& environment,
                                                                const ClassSelectorBulkEditRequest& request) {
    const QString& fieldId = request.fieldId;
    logLine(QStringLiteral("bulkEditDialog:init | fieldId=") + fieldId + QStringLiteral(", students=") +
            idList(request.rows.ids));
    // Turns null if the parent is destroyed while a dialog is up, so it is checked after each
    // modal run.
    const QPointer<QWidget> alive(parent);
    ClassSelectorBulkEditDialog dialog(request.wording, request.cell,
                                       initialClassSelectorBulkValue(request.config, request.rows), environment, parent);
    const std::optional<ClassSelectorBulkEditOutcome> outcome = ClassSelectorBulkEditDialog::outcomeOf(desktop.runModal(dialog));
    // Indexed by the outcome's enum value, so the names must keep the enum's order: cancel 0,
    // clear 1, apply 2.
    const char* const actions[] = {"cancel", "clear", "apply"};
    logLine(QStringLiteral("bulkEditDialog result | action=") +
            (outcome ? QString::fromLatin1(actions[static_cast<int>(*outcome)]) : QStringLiteral("null")) +
            QStringLiteral(", fieldId=") + fieldId);
    if (!outcome || !alive) return std::nullopt;

    std::optional<ClassSelectorBulkWrite> write;
    // Clear ignores the value in the dialog and asks no second question, since it goes to answered
    // rows as well.
    if (*outcome == ClassSelectorBulkEditOutcome::clear) write = clearedClassSelectorBulkWrite(request.config, request.rows);
    if (*outcome == ClassSelectorBulkEditOutcome::apply) {
        // A copy, as value() returns a reference to what the cell holds.
        const Json value = dialog.value();
        const QStringList answered = answeredClassSelectorBulkRows(request.config, request.rows);
        logLine(QStringLiteral("bulkEditAnswers | fieldId=") + fieldId + QStringLiteral(", answeredStudents=") +
                idList(answered) + QStringLiteral(", dialogValue=") + classSelectorBulkValueKind(value));
        // With no answered rows both modes reach the same targets, so the question is skipped.
        // With rows a, b and c of which b has answered, overwriteAll targets all three and
        // onlyUnanswered targets a and c.
        ClassSelectorBulkApplyMode mode = ClassSelectorBulkApplyMode::overwriteAll;
        if (!answered.isEmpty()) {
            ClassSelectorBulkApplyModeDialog question(request.wording, parent);
            const std::optional<ClassSelectorBulkApplyMode> asked =
                ClassSelectorBulkApplyModeDialog::modeOf(desktop.runModal(question));
            if (!asked || !alive) return std::nullopt;
            mode = *asked;
            logLine(QStringLiteral("bulkEditMode | fieldId=") + fieldId + QStringLiteral(", mode=") +
                    (mode == ClassSelectorBulkApplyMode::onlyUnanswered ? QStringLiteral("onlyUnanswered")
                                                                        : QStringLiteral("overwriteAll")));
        }
        // When every row has answered and onlyUnanswered is chosen, the targets are empty, yet a
        // write is still returned.
        write = appliedClassSelectorBulkWrite(request.rows, answered, value, mode);
        logLine(QStringLiteral("bulkEditApply | fieldId=") + fieldId + QStringLiteral(", targetStudents=") +
                idList(write->targets) + QStringLiteral(", value=") + classSelectorBulkValueKind(value));
    }
    if (!write) return std::nullopt;  // Cancel
    logLine(QStringLiteral("bulkUpdateStudentValues request | fieldId=") + fieldId + QStringLiteral(", students=") +
            idList(write->targets) + QStringLiteral(", value=") + classSelectorBulkValueKind(write->value));
    return write;
}

}  // namespace sk
