#pragma once

#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/record_entry.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// At most one draft per template, keyed by the template's id. Drafts are deleted hard.
class FormDraftRepository {
public:
    virtual ~FormDraftRepository() = default;

    // None when the template has no draft.
    virtual Result<std::optional<FormDraft>, RepositoryError> getByTemplateId(const QString& templateId) = 0;
    // Replaces any draft of the template; answers the draft as given (taken whole, so that a
    // caller done with it hands it over instead of copying it).
    virtual Result<FormDraft, RepositoryError> save(FormDraft draft) = 0;
    // Succeeds also when there was no draft.
    virtual Result<Unit, RepositoryError> deleteByTemplateId(const QString& templateId) = 0;
    // Every draft, by ascending template id.
    virtual Result<std::vector<FormDraft>, RepositoryError> getAll() = 0;
};

}  // namespace sk
