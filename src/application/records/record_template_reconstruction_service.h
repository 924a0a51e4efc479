#pragma once

#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "application/records/form_draft_service.h"
#include "application/records/record_template_reconstruction_candidates.h"
#include "application/records/record_template_reconstruction_templates.h"
#include "application/records/saved_record_reuse_payload.h"
#include "core/time/clock.h"
#include "domain/common/result.h"
#include "domain/entities/record_entry.h"
#include "domain/entities/saved_record.h"

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

// Why finding or recreating the form or class of a saved record failed.
enum class SavedRecordReconstructionError {
    missingClassSnapshot,      // a class is to be recreated from a record without a class snapshot
    classLoadFailed,           // the classes cannot be read
    classCreateFailed,         // creating the class fails
    studentLoadFailed,         // the students of a class cannot be read
    studentCreateFailed,       // creating the students of a recreated class fails
    unsupportedSnapshotField,  // a field snapshot's type is unknown, or its options unreadable
    templateLoadFailed,        // the form templates cannot be read
    formCreateFailed,          // creating the form fails, for any reason
    draftLoadFailed,           // the draft of a form cannot be read
};

// "SavedRecordReconstructionError." followed by the value's name.
QString toText(SavedRecordReconstructionError error);

// Observes why each form was or was not taken: (template id or "_global", reason).
using TemplateMatchDiagnostics = std::function<void(const QString& candidateId, const QString& reason)>;

// A saved record outlives its form and class: it keeps frozen copies of both. This service goes
// the other way. It finds the live forms and classes that can take a record's data again, makes a
// missing form or class anew from the record's copies, reads a form's draft before the record's
// data is poured into it (the records screens ask the teacher before overwriting a draft that has
// data), and builds the payload that carries the data into the new fill.
//
// Names are compared normalised: trimmed, lower-cased, each run of white space one space.
// Every write goes through the class, student and form services, so it is queued, counted and
// logged as the teacher's own would be. The service keeps no state.
//
// Main thread only. The references must outlive the service.
class SavedRecordReconstructionService {
public:
    SavedRecordReconstructionService(RecordTemplateCatalog& templates, ClassGroupService& classes,
                                     StudentService& students, FormDraftService& drafts, const Clock& clock);

    // The live classes (neither deleted nor archived) that can take the record's students: the
    // referenced class (`classRefId`) when at least one of its active students pairs with a record
    // student, and any class of the same normalised name whose active students pair one for one
    // with all of the record's students. Students pair by id, else by a unique normalised student
    // code, else by a unique normalised display name, each live student at most once. Referenced
    // class first, then by lower-cased name. A record without a class selector field or without a
    // class snapshot, or without students, has none. A failed read of any class's students ends the
    // search with `studentLoadFailed`.
    Result<std::vector<SavedRecordClassCandidate>, SavedRecordReconstructionError> findClassMatches(
        const SavedRecord& record);

    // The live forms that can take the record's values: the referenced form (`templateRefId`)
    // through the fields that kept their id and type, and any other form whose fields line up one
    // for one, in order, with the same signatures (see fieldSignature; the ignored option keys and
    // the key order of options do not count). Referenced form first, then by lower-cased title.
    // `diagnostics`, when given, hears why each form was taken or not.
    Result<std::vector<SavedRecordTemplateCandidate>, SavedRecordReconstructionError> findTemplateMatches(
        const SavedRecord& record, const TemplateMatchDiagnostics& diagnostics = {});

    // Creates a class named as the record's class snapshot (as a duplicate name against the live
    // classes when asked) with one active student per student snapshot, in record order, with the
    // snapshot's name, code and colours. When the students cannot be created the new class is
    // deleted again and the answer is `studentCreateFailed`.
    Result<SavedRecordCreatedClass, SavedRecordReconstructionError> createClassFromRecord(
        const SavedRecord& record, bool asDuplicate = false);

    // Creates a form from the record's template snapshot: its title (as a duplicate title against
    // the live forms when asked), code, description, colour, author, fields with their ids, and
    // its header, footer and page settings. The form note, image picking, pin and tags start at
    // their defaults.
    QCoro::Task<Result<FormTemplate, SavedRecordReconstructionError>> createFormFromRecord(
        SavedRecord record, bool asDuplicate = false);

    // The form's draft, or none.
    Result<std::optional<FormDraft>, SavedRecordReconstructionError> getDraftForTemplate(const QString& templateId);

    // The record's data under the ids of the chosen form and class (none when no class was chosen),
    // to start a new fill: see buildSavedRecordReusePayload. Always succeeds; the request id takes
    // the present time.
    Result<SavedRecordReusePayload, SavedRecordReconstructionError> buildReusePayload(
        const std::optional<SavedRecordClassCandidate>& classCandidate, const SavedRecord& record,
        const SavedRecordTemplateCandidate& templateCandidate);

    // The trimmed name followed by " - Duplicate <n>" for the smallest n from 1 whose normalised
    // form is not among the normalised existing names.
    static QString buildDuplicateName(const QString& name, const QStringList& existingNames);

private:
    RecordTemplateCatalog& templates_;
    ClassGroupService& classes_;
    StudentService& students_;
    FormDraftService& drafts_;
    const Clock& clock_;
};

}  // namespace sk
