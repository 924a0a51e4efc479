#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/common/entity_box.h"
#include "data/models/form_template_model.h"
#include "data/repositories/form_template_repository.h"

#include <memory>

namespace sk {

// Form templates in the box "formTemplates", keyed by id. Validates every template before it is
// written; caught errors answer `storageError` without a log line.
class BorvFormTemplateRepository final : public FormTemplateRepository {
public:
    static constexpr const char* kBoxName = "formTemplates";

    // Opens the box and moves the retired number option "wholeNumbersOnly" to "noDecimals" in
    // every stored field. Throws StoreFailure when the box cannot open; a failed migration is
    // logged and the repository still opens.
    static std::unique_ptr<BorvFormTemplateRepository> open(borv::BorvImpl& store, const Clock& clock);

    Result<FormTemplate, RepositoryError> create(const FormTemplate& formTemplate) override;
    Result<FormTemplate, RepositoryError> update(const FormTemplate& formTemplate) override;
    Result<FormTemplate, RepositoryError> getById(const QString& id) override;
    Result<FormTemplate, RepositoryError> getByIdIncludingDeleted(const QString& id) override;
    Result<Templates, RepositoryError> getAll() override;
    Result<Templates, RepositoryError> getAllIncludingArchived() override;
    Result<Templates, RepositoryError> getAllIncludingDeleted() override;
    Result<Unit, RepositoryError> deleteById(const QString& id) override;
    Result<FormTemplate, RepositoryError> archive(const QString& id) override;
    Result<FormTemplate, RepositoryError> unarchive(const QString& id) override;
    WatchStream<Templates> watchAll() override;
    WatchStream<Templates> watchAllIncludingArchived() override;
    WatchStream<std::optional<FormTemplate>> watchById(const QString& id) override;
    Result<Unit, RepositoryError> clearAll() override;

private:
    BorvFormTemplateRepository(std::shared_ptr<borv::Box<FormTemplateModel>> box, const Clock& clock);

    EntityBox<FormTemplateModel, FormTemplate> templates_;
};

// Pinned templates first, then by the lower-cased title, code unit by code unit; stable.
void sortInTemplateOrder(std::vector<FormTemplate>& templates);

}  // namespace sk
