#pragma once

#include "domain/entities/saved_record.h"
#include "state/providers/kit/value_notifier.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

class AppNotificationService;
class SavedRecordReconstructionService;
class SavedRecordService;

// The questions the drawer's actions ask; only the page can ask them.
class SavedRecordDetailsQuestions {
public:
    virtual ~SavedRecordDetailsQuestions() = default;
    // A dialog with the title, the message, "Cancel" and the confirm button (in the error colour
    // when `destructive`): true only for the confirm; dismissing it is no.
    virtual bool confirm(const QString& title, const QString& message, const QString& confirmLabel,
                         bool destructive) = 0;
};

// What the details drawer of a saved record does: goes to its edit page; makes a form or a class
// from it (asking first, and offering a duplicate when a matching one exists); archives or
// restores it; deletes it. Each outcome is a notification and a failure leaves the record as it
// was. Every step after a question or a wait goes on only while this object (owned by the page)
// lives; otherwise the action ends without a word. The new class's id is left in the created-class
// notice, which lives for the run, so the class page that opens announces it once. Main thread
// only; everything given outlives this object.
class SavedRecordDetailsActions final : public QObject {
    Q_OBJECT
public:
    struct Collaborators {
        SavedRecordService& records;
        SavedRecordReconstructionService& reconstruction;
        AppNotificationService& notifications;
        ValueNotifier<std::optional<QString>>& createdClassNotice;
        SavedRecordDetailsQuestions& questions;
        std::function<void(const QString& route)> navigate;
    };

    explicit SavedRecordDetailsActions(Collaborators collaborators, QObject* parent = nullptr);

    // Logs "Edit Record tapped for record …" under "SavedRecordReuse" and goes to its edit page.
    void editRecord(const SavedRecord& record);
    // Logs "Reuse Data in Form tapped for record …" under "SavedRecordReuse", before the reuse
    // flow runs.
    void logReuseTapped(const SavedRecord& record);
    QCoro::Task<> createForm(SavedRecord record);
    void createClass(const SavedRecord& record);
    // Archives a record that is not archived, else restores it.
    void toggleArchived(const SavedRecord& record);
    void remove(const SavedRecord& record);

private:
    Collaborators services_;
};

}  // namespace sk
