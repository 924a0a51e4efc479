#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/form_template.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// Every form template of the program. Lists are in template order: pinned ones first, then by
// the lower-cased title.
class FormTemplateRepository {
public:
    using Templates = std::vector<FormTemplate>;

    virtual ~FormTemplateRepository() = default;

    // `alreadyExists` for a live id (before any validation), `validationError` for a template
    // with problems; a soft-deleted id is taken over.
    virtual Result<FormTemplate, RepositoryError> create(const FormTemplate& formTemplate) = 0;
    // `notFound` for a missing or deleted id (before any validation), `validationError` for a
    // template with problems. Keeps the template's `updatedAt` only when it is later than the
    // stored one, else stamps now; answers the stored copy.
    virtual Result<FormTemplate, RepositoryError> update(const FormTemplate& formTemplate) = 0;
    virtual Result<FormTemplate, RepositoryError> getById(const QString& id) = 0;
    virtual Result<FormTemplate, RepositoryError> getByIdIncludingDeleted(const QString& id) = 0;
    virtual Result<Templates, RepositoryError> getAll() = 0;
    virtual Result<Templates, RepositoryError> getAllIncludingArchived() = 0;
    virtual Result<Templates, RepositoryError> getAllIncludingDeleted() = 0;
    virtual Result<Unit, RepositoryError> deleteById(const QString& id) = 0;
    virtual Result<FormTemplate, RepositoryError> archive(const QString& id) = 0;
    virtual Result<FormTemplate, RepositoryError> unarchive(const QString& id) = 0;
    virtual WatchStream<Templates> watchAll() = 0;
    virtual WatchStream<Templates> watchAllIncludingArchived() = 0;
    virtual WatchStream<std::optional<FormTemplate>> watchById(const QString& id) = 0;
    virtual Result<Unit, RepositoryError> clearAll() = 0;
};

}  // namespace sk
