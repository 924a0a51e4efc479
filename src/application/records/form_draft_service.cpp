/*
 * Keeps form drafts by passing each operation on to the draft repository. Every operation checks
 * the template id first, so an empty one does not reach the repository, and turns a repository
 * error into the smaller set of draft errors on the way back. Saving also builds the draft from
 * the input and stamps it with the clock's time in UTC.
 */
#include "application/records/form_draft_service.h"

#include "domain/common/enum_names.h"

#include <utility>

namespace sk {
namespace {

// The count must match the rows, so a new error needs a row and a higher number.
constexpr EnumNames<FormDraftError, 3> kFormDraftErrorNames{{
    {FormDraftError::templateIdRequired, "templateIdRequired"},
    {FormDraftError::notFound, "notFound"},
    {FormDraftError::storageError, "storageError"},
}};

// Drafts know only two store failures: a missing draft, and everything else.
FormDraftError draftErrorOf(const RepositoryError& error) {
    return error.kind == RepositoryError::notFound ? FormDraftError::notFound : FormDraftError::storageError;
}

template <class T>
Result<T, FormDraftError> draftResult(Result<T, RepositoryError> result) {
    // Only the error is mapped. A success passes unchanged, including the empty optional by which
    // getDraft says there is no draft.
    return std::move(result).mapError(draftErrorOf);
}

}  // namespace

QString toText(FormDraftError error) { return QStringLiteral("FormDraftError.") + nameIn(kFormDraftErrorNames, error); }

FormDraftService::FormDraftService(FormDraftRepository& drafts, const Clock& clock)
    : drafts_(drafts), clock_(clock) {}

Result<std::optional<FormDraft>, FormDraftError> FormDraftService::getDraft(const QString& templateId) {
    if (templateId.isEmpty()) return Failure(FormDraftError::templateIdRequired);
    return draftResult(drafts_.getByTemplateId(templateId));
}

Result<FormDraft, FormDraftError> FormDraftService::saveDraft(SaveFormDraftInput input) {
    if (input.templateId.isEmpty()) return Failure(FormDraftError::templateIdRequired);
    // Built afresh, so nothing of an earlier draft is merged in.
    FormDraft draft;
    draft.templateId = std::move(input.templateId);
    draft.templateVersion = input.templateVersion;
    draft.selectedClassId = std::move(input.selectedClassId);
    draft.commonValues = std::move(input.commonValues);
    draft.valuesByStudentId = std::move(input.valuesByStudentId);
    draft.notesByStudentId = std::move(input.notesByStudentId);
    draft.inputStatesByStudentId = std::move(input.inputStatesByStudentId);
    draft.updatedAt = clock_.now().toUtc();
    return draftResult(drafts_.save(std::move(draft)));
}

Result<Unit, FormDraftError> FormDraftService::clearDraft(const QString& templateId) {
    if (templateId.isEmpty()) return Failure(FormDraftError::templateIdRequired);
    return draftResult(drafts_.deleteByTemplateId(templateId));
}

}  // namespace sk
