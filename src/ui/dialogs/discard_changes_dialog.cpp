/*
 * Puts the question in a dialog on the stack, moves the default from the confirming button to the
 * cancelling one, and reduces the modal result to a bool.
 */
#include "ui/dialogs/discard_changes_dialog.h"

#include "ui/dialogs/question_dialog.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QCoreApplication>
#include <QPushButton>

namespace sk {

bool askDiscardChanges(DesktopSeam& desktop, QWidget* parent) {
    QuestionDialog dialog({QCoreApplication::translate("DiscardChangesQuestion", "Discard changes?"),
                           QCoreApplication::translate("DiscardChangesQuestion", "You have unsaved edits. Discard them?"),
                           QCoreApplication::translate("DiscardChangesQuestion", "Cancel"),
                           QCoreApplication::translate("DiscardChangesQuestion", "Discard Changes")},
                          parent);
    // Losing edits takes a deliberate choice: Enter keeps them.
    dialog.confirmButton()->setDefault(false);
    // Clearing the default alone is not enough: an auto-default button becomes the default while
    // it has the focus, and Enter would then discard the edits.
    dialog.confirmButton()->setAutoDefault(false);
    dialog.cancelButton()->setDefault(true);
    applyButtonRole(*dialog.confirmButton(), ButtonRole::danger);
    return desktop.runModal(dialog) == QDialog::Accepted;
}

}  // namespace sk
