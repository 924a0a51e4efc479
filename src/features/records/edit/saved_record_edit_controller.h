#pragma once

#include "application/records/saved_record_composition.h"
#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"
#include "domain/entities/saved_record.h"
#include "state/fill/inline_fill_results.h"
#include "state/fill/inline_fill_state.h"
#include "state/notifications/app_notification_service.h"
#include "state/records/saved_record_readiness.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sk {

class AttachmentProcessingTracker;
class AttachmentService;
class Clock;
class SavedRecordService;

// What the edit of a record works through; everything must outlive the controller.
struct SavedRecordEditServices {
    SavedRecordService& records;
    AttachmentService& attachments;
    AttachmentProcessingTracker& processing;
    AppNotificationService notifications;
    const Clock& clock;
    // The class names and groups the fields' choices come from, as loaded now.
    std::function<SavedRecordChoiceSources()> choiceSources;
    std::function<void(const QString& route)> navigate;
};

// The edit of one saved record in place. The form and the students are rebuilt from the record's
// frozen copies and stay locked (the live form and class are never read); the values, notes and
// input states are copies of the record's that change only in this object until a save writes
// them into the same record.
//
// Attachments. Every attachment input works on the draft record "draft:record-edit:" + record id.
// prepareAttachmentDraft copies the record's links into it once; a save writes the values and then,
// in the same call, moves the draft's links onto the record, so no way of leaving can come between
// the two. When the draft could not be prepared (the record's links could not be read or copied),
// the attachment inputs stay read-only and a save writes the values only: the record keeps every
// link it has. The draft is deleted when the edit ends, except while its move onto the record is
// still owed (the values were saved, the move failed): then the move is tried once more instead,
// and the draft stays when that fails too.
//
// Main thread only; every call is done when it returns.
class SavedRecordEditController final : public QObject {
    Q_OBJECT
public:
    struct State {
        // The values as the fill components read them: the rebuilt form, the locked class id,
        // common and per-student values, notes, input states, open note rows and the errors of the
        // last save attempt. `hasAttachmentDraftInitialized` follows `attachmentsReady`.
        InlineFillState fill;
        bool hasChanges = false;
        // The draft's preparation ended, whatever came of it; the form shows from then on.
        bool attachmentsReady = false;
        // The draft holds copies of every link of the record: attachment inputs may change it.
        bool attachmentsPrepared = false;
        // Image or file work of the draft is still running.
        bool processingAttachments = false;
        // The values were saved but the draft's links could not be moved onto the record yet.
        bool attachmentMovePending = false;

        bool operator==(const State&) const = default;
    };

    SavedRecordEditController(SavedRecord record, SavedRecordEditServices services, QObject* parent = nullptr);
    // Ends the edit's draft (see the class comment).
    ~SavedRecordEditController() override;

    const State& state() const { return state_; }
    const SavedRecord& record() const { return record_; }
    // The record's students, in its order, all active, in the locked class.
    const QList<Student>& students() const { return students_; }
    // The class name trimmed; none without a class copy or with a blank name.
    const std::optional<QString>& lockedClassName() const { return lockedClassName_; }
    // "draft:record-edit:" + record id.
    QString draftRecordId() const;
    // Where attachment inputs read and write: the draft once it is prepared, else the record
    // itself (read only).
    QString attachmentRecordId() const;

    // "Save Record" may run: the draft's preparation ended, something changed, and no image or
    // file work of the draft is running.
    bool canSave() const;
    // The page may be left without asking: nothing changed and no attachment work runs.
    bool mayLeaveAtOnce() const { return !state_.hasChanges && !state_.processingAttachments; }

    // Prepares the draft once: the draft's old links deleted, then the record's links copied in.
    // When reading or copying fails: "Could not load this record's attachments for editing.", and
    // the form opens all the same with read-only attachment inputs.
    void prepareAttachmentDraft();

    // --- Values as the form shows them ---

    // A classes dropdown linked to the class selector shows the locked class name; any other field
    // its stored value, else its default value. Null for none.
    Json commonFieldValue(const FormField& field) const;
    // The stored value under the field id or its alias (a stored null included), else a copy of
    // the per-student field's configured initial value; null when there is no such field.
    Json studentValue(const QString& studentId, const QString& fieldId) const;
    // The choices the field offers (a JSON list of texts).
    Json choicesOf(const FormField& field) const;

    // --- Edits; each but the note row's is an unsaved change ---

    // Stores the value and clears the field's error.
    void updateCommonValue(const QString& fieldId, const Json& value);
    // Stores a copy under the field id and its alias, clears only that student's error of the
    // field, and marks the student's class selector input touched now (with a class selector).
    void updateStudentValue(const QString& studentId, const QString& fieldId, const Json& value);
    // updateStudentValue for each student in one change; nothing at all for no students.
    void bulkUpdateStudentValues(const QStringList& studentIds, const QString& fieldId, const Json& value);
    // A note blank after trimming removes the student's note; any other is kept as typed.
    void updateStudentNote(const QString& studentId, const QString& text);
    void setStudentNoteRowExpanded(const QString& studentId, bool expanded);
    // Note images of a student or of a list row changed.
    void markChanged();

    // --- Saving ---

    // The checks of every common field but the class selector and of each student's fields, with
    // the edit's messages; a not-ready answer carries "Finish the required fields and fix any
    // validation errors before continuing.". Changes nothing.
    InlineFillSubmissionReadiness evaluateReadiness() const;
    // What a save writes: common values normalised (a linked classes dropdown holds the locked
    // class name, a meaningful initial value fills a field never set), each student's values with
    // untouched checkboxes and toggles as their initial value or false and meaningful initial values
    // added, notes trimmed (blank ones left out, none at all where the class selector forbids
    // notes), and the input states.
    SavedRecordValues valuesToSave() const;
    // Refused while image or file work runs (the processing warning) or when the checks fail (the
    // fields show their errors, and the warning notification). Otherwise writes the values
    // ("Error saving record" on failure), moves the draft's links onto the record when the draft
    // was prepared ("Record updated, but attachments could not be finalized." on failure, the edit
    // still unsaved), and on success says "Record updated successfully" and goes to the record's
    // page. True when the record was updated and left.
    bool save();
    // The record's page, "/records/" + record id.
    QString recordRoute() const;

Q_SIGNALS:
    void changed();

private:
    void setState(State next);
    void storeStudentValue(State& next, const QString& studentId, const QString& fieldId, const Json& value) const;
    void markStudentsTouched(State& next, const QStringList& studentIds) const;
    void refreshProcessing();
    Json commonValuesToSave(const SavedRecordChoiceSources& sources) const;
    Json studentValuesToSave(const SavedRecordChoiceSources& sources) const;
    QMap<QString, QString> notesToSave() const;
    bool moveDraftOntoRecord();
    void endDraft();

    SavedRecord record_;
    SavedRecordEditServices services_;
    QList<Student> students_;
    std::optional<QString> lockedClassName_;
    State state_;
    bool draftStarted_ = false;
    bool saving_ = false;
};

}  // namespace sk
