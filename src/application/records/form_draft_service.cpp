#include "application/records/form_draft_service.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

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
Result<T, FormDraftError> draftResult(const Result<T, RepositoryError>& result) {
    return result.mapError(draftErrorOf);
}

}  // namespace

QString toText(FormDraftError error) { return QStringLiteral("FormDraftError.") + nameIn(kFormDraftErrorNames, error); }

FormDraftService::FormDraftService(FormDraftRepository& drafts, const Clock& clock)
    : drafts_(drafts), clock_(clock) {}

Result<std::optional<FormDraft>, FormDraftError> FormDraftService::getDraft(const QString& templateId) {
    if (templateId.isEmpty()) return Failure(FormDraftError::templateIdRequired);
    return draftResult(drafts_.getByTemplateId(templateId));
}

Result<FormDraft, FormDraftError> FormDraftService::saveDraft(const SaveFormDraftInput& input) {
    if (input.templateId.isEmpty()) return Failure(FormDraftError::templateIdRequired);
    FormDraft draft;
    draft.templateId = input.templateId;
    draft.templateVersion = input.templateVersion;
    draft.selectedClassId = input.selectedClassId;
    draft.commonValues = input.commonValues;
    draft.valuesByStudentId = input.valuesByStudentId;
    draft.notesByStudentId = input.notesByStudentId;
    draft.inputStatesByStudentId = input.inputStatesByStudentId;
    draft.updatedAt = clock_.now().toUtc();
    return draftResult(drafts_.save(draft));
}

Result<Unit, FormDraftError> FormDraftService::clearDraft(const QString& templateId) {
    if (templateId.isEmpty()) return Failure(FormDraftError::templateIdRequired);
    return draftResult(drafts_.deleteByTemplateId(templateId));
}

}  // namespace sk
