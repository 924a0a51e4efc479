#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace sk {

class AppNotificationHostController;
class DesktopSeam;
class SavedRecordService;

// What deleting records asks through and reports to; all outlive the call.
struct RecordDeletionSeams {
    SavedRecordService& records;
    DesktopSeam& desktop;
    AppNotificationHostController& notifications;
};

// Deletes the records of a selection after asking: "Delete Selected", `selectedCount` followed by
// " selected" and how many records the delete takes. Nothing to delete answers true at once.
// Cancelled, dismissed, or with `view` gone meanwhile, it deletes nothing and answers false. The
// records are deleted in the order given; the first that fails shows its error and stops the
// rest (those before stay deleted) and the answer is false. When all are deleted "Changes saved"
// shows and the answer is true.
bool confirmAndDeleteSavedRecords(QWidget* view, const RecordDeletionSeams& seams, int selectedCount,
                                  const QStringList& recordIds);

}  // namespace sk
