#pragma once

#include "borvstore/borv.h"
#include "data/models/form_draft_model.h"
#include "data/repositories/form_draft_repository.h"

#include <memory>

namespace sk {

// Drafts in the box "formDrafts". Caught errors answer `storageError` without a log line; a
// draft that cannot be read fails its own read, is left out of the list with a log line, and can
// still be deleted or saved over.
class BorvFormDraftRepository final : public FormDraftRepository {
public:
    static constexpr const char* kBoxName = "formDrafts";

    // Throws StoreFailure when the box cannot open.
    static std::unique_ptr<BorvFormDraftRepository> open(borv::BorvImpl& store);

    Result<std::optional<FormDraft>, RepositoryError> getByTemplateId(const QString& templateId) override;
    Result<FormDraft, RepositoryError> save(FormDraft draft) override;
    Result<Unit, RepositoryError> deleteByTemplateId(const QString& templateId) override;
    Result<std::vector<FormDraft>, RepositoryError> getAll() override;

private:
    explicit BorvFormDraftRepository(std::shared_ptr<borv::Box<FormDraftModel>> box) : box_(std::move(box)) {}

    std::shared_ptr<borv::Box<FormDraftModel>> box_;
};

}  // namespace sk
