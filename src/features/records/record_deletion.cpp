/*
 * Asks once in a modal question, then deletes the given records one after the other and reports
 * the outcome as a notice.
 */
#include "features/records/record_deletion.h"

#include "application/records/saved_record_service.h"
#include "features/records/records_texts.h"
#include "state/notifications/app_notification_service.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QPointer>
#include <QPushButton>

namespace sk {

bool confirmAndDeleteSavedRecords(QWidget* view, const RecordDeletionSeams& seams, int selectedCount,
                                  const QStringList& recordIds) {
    if (recordIds.isEmpty()) return true;
    // Turns null when the view is destroyed. A null view is null here from the start, so even an
    // accepted question then answers false.
    const QPointer<QWidget> shown(view);
    {
        // The two counts differ when folders are selected: two folders holding five records give 2
        // as selected and 5 as the records to delete.
        QuestionDialog dialog({RecordsTexts::tr("Delete Selected"),
                               RecordsTexts::selectedCount(selectedCount) + QStringLiteral("\n\n") +
                                   RecordsTexts::recordsWillBeDeleted(recordIds.size()),
                               RecordsTexts::tr("Cancel"), RecordsTexts::tr("Delete Selected")},
                              view);
        applyButtonRole(*dialog.confirmButton(), ButtonRole::danger);
        const int answer = seams.desktop.runModal(dialog);
        if (!shown || answer != QDialog::Accepted) return false;
    }
    AppNotificationService notices(seams.notifications);
    for (const QString& id : recordIds) {
        const auto deleted = seams.records.deleteSavedRecord(id);
        // Tested before the result, so a view gone during a delete ends the loop with no notice;
        // records deleted by then stay deleted.
        if (!shown) return false;
        if (deleted.isFailure()) {
            notices.showError(RecordsTexts::savedRecordError(deleted.error()));
            return false;
        }
    }
    notices.showSuccess(RecordsTexts::tr("Changes saved"));
    return true;
}

}  // namespace sk
