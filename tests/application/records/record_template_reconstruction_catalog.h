#pragma once

#include "application/records/record_template_reconstruction_templates.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/form_template_repository.h"

namespace sk::test {

// Form templates straight from the template repository: a new form gets the next id and the
// clock's time, and the repository's own checks. Reads can be made to fail.
class RepositoryTemplateCatalog final : public RecordTemplateCatalog {
public:
    RepositoryTemplateCatalog(FormTemplateRepository& templates, UuidSource& ids, const Clock& clock)
        : templates_(templates), ids_(ids), clock_(clock) {}

    Result<std::vector<FormTemplate>, AnyError> getAllFormTemplates() override {
        if (refuseReads) return Failure(AnyError("the templates cannot be read"));
        return templates_.getAll().mapError([](const RepositoryError& error) { return AnyError(error); });
    }

    QCoro::Task<Result<FormTemplate, AnyError>> createFormTemplate(FormTemplate values) override {
        values.id = ids_.next();
        values.createdAt = clock_.now();
        values.updatedAt = clock_.now();
        co_return templates_.create(values).mapError([](const RepositoryError& error) { return AnyError(error); });
    }

    bool refuseReads = false;

private:
    FormTemplateRepository& templates_;
    UuidSource& ids_;
    const Clock& clock_;
};

}  // namespace sk::test
