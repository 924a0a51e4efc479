#pragma once

#include "core/time/clock.h"
#include "data/repositories/form_draft_repository.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/record_entry.h"
#include "domain/entities/student_field_input_state.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// Why a draft operation failed.
enum class FormDraftError {
    templateIdRequired,  // the template id is empty
    notFound,
    storageError,  // any other failure of the store
};

// "FormDraftError." followed by the value's name.
QString toText(FormDraftError error);

// What a fill hands over to be kept as its draft.
struct SaveFormDraftInput {
    QString templateId;
    std::int64_t templateVersion = 0;  // the version the fill was made against
    std::optional<QString> selectedClassId;
    Json commonValues = Json::object();       // field id -> value
    Json valuesByStudentId = Json::object();  // student id -> field id -> value
    QMap<QString, QString> notesByStudentId;
    StudentInputStates inputStatesByStudentId;  // student id -> field id -> state
};

// The unsaved fill of each form: at most one draft per template, kept under the template's id so
// that a fill survives leaving the screen or closing the program. Drafts stay on this device: no
// change is queued for online sync. The fill also clears the draft's attachments; this service
// keeps only the draft itself.
//
// Every call first refuses an empty template id with `templateIdRequired` (the id is taken as it
// is, so one of spaces is accepted). Store failures answer `storageError`; nothing is retried.
//
// Main thread only; a call is finished when it returns. The references must outlive the service.
class FormDraftService {
public:
    FormDraftService(FormDraftRepository& drafts, const Clock& clock);

    // The template's draft; none when it has none.
    Result<std::optional<FormDraft>, FormDraftError> getDraft(const QString& templateId);

    // Stores the input as the template's draft, stamped now (UTC), in place of any earlier one;
    // answers the draft stored. Taken whole: a fill hands over the copy it made for it.
    Result<FormDraft, FormDraftError> saveDraft(SaveFormDraftInput input);

    // Removes the template's draft for good; succeeds also when there is none.
    Result<Unit, FormDraftError> clearDraft(const QString& templateId);

private:
    FormDraftRepository& drafts_;
    const Clock& clock_;
};

}  // namespace sk
