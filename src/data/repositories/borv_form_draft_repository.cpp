/*
 * Keeps form drafts in a box keyed by template id, so a template has at most one draft and saving
 * again replaces it. The operations run inside `guardRepository`: a failed box write is thrown by
 * `requireOk` and comes back to the caller as an error result.
 */
#include "data/repositories/borv_form_draft_repository.h"

#include "data/common/box_key.h"
#include "data/common/readable_records.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "data/mappers/form_draft_mapper.h"

#include <utility>

namespace sk {
namespace {

// The `false` turns off the log line for a caught error; the names still label the warnings that
// `getAll` writes for records it leaves out.
RepositoryOperation quietly(const char* operation) {
    return RepositoryOperation{QStringLiteral("BorvFormDraftRepository"), QString::fromLatin1(operation),
                               false};
}

}  // namespace

std::unique_ptr<BorvFormDraftRepository> BorvFormDraftRepository::open(borv::BorvImpl& store) {
    return std::unique_ptr<BorvFormDraftRepository>(
        new BorvFormDraftRepository(requireOk(store.openBox<FormDraftModel>(kBoxName))));
}

Result<std::optional<FormDraft>, RepositoryError> BorvFormDraftRepository::getByTemplateId(
    const QString& templateId) {
    return guardRepository<std::optional<FormDraft>>(quietly("getByTemplateId"),
                                                     [&]() -> std::optional<FormDraft> {
                                                         const auto stored = box_->read(boxKey(templateId));
                                                         // A template without a draft is a success holding no
                                                         // value, which callers must tell apart from a failed
                                                         // read.
                                                         if (!stored) return std::nullopt;
                                                         return FormDraftModelMapper::toEntity(*stored);
                                                     });
}

Result<FormDraft, RepositoryError> BorvFormDraftRepository::save(FormDraft draft) {
    return guardRepository<FormDraft>(quietly("save"), [&] {
        // The model is built and stored before `draft` is moved out below; in the other order an
        // emptied draft would be written.
        requireOk(box_->put(boxKey(draft.templateId), FormDraftEntityMapper::toModel(draft)));
        return std::move(draft);
    });
}

Result<Unit, RepositoryError> BorvFormDraftRepository::deleteByTemplateId(const QString& templateId) {
    return guardRepository<Unit>(quietly("delete"), [&] {
        requireOk(box_->deleteKey(boxKey(templateId)));
        return Unit{};
    });
}

Result<std::vector<FormDraft>, RepositoryError> BorvFormDraftRepository::getAll() {
    const RepositoryOperation where = quietly("getAll");
    return guardRepository<std::vector<FormDraft>>(where, [&] {
        // The filter accepts any draft that can be read, as drafts have no deleted or archived
        // state to test here.
        return readableRecords(
            *box_, where, [](const FormDraftModel&) { return true; }, FormDraftModelMapper::toEntity);
    });
}

}  // namespace sk
