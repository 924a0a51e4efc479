/*
 * Stores form templates through an `EntityBox`, adding the checks and the ordering that templates
 * need. Create and update test the stored record first, then validate, and write only if both
 * pass; archiving and unarchiving end in the same update. Lists are sorted with pinned templates
 * first. Opening runs a migration on the box before the repository exists, so reads and streams of
 * this object start after it.
 */
#include "data/repositories/borv_form_template_repository.h"

#include "core/logging/log.h"
#include "data/mappers/form_template_mapper.h"
#include "data/migrations/form_template_option_migration.h"
#include "domain/schema/form_template_validation.h"

#include <algorithm>
#include <optional>

namespace sk {
namespace {

const QString kBorvFormTemplateRepositoryLog = QStringLiteral("BorvFormTemplateRepository");

EntityMapping<FormTemplateModel, FormTemplate> templateMapping(const Clock& clock) {
    return {
        [](const FormTemplate& formTemplate) { return FormTemplateEntityMapper::toModel(formTemplate); },
        [&clock](const FormTemplateModel& model) { return FormTemplateModelMapper::toEntity(model, clock); },
        [](const FormTemplateModel& model) { return model.archived; },
        sortInTemplateOrder,
    };
}

// A template with problems gives validationError, with its id and its problems as the detail.
std::optional<RepositoryError> validationFailure(const FormTemplate& formTemplate) {
    const QStringList problems = validateFormTemplate(formTemplate);
    if (problems.isEmpty()) return std::nullopt;
    RepositoryError error = keyedError(RepositoryError::validationError, formTemplate.id);
    // The problems are joined into one detail after the id, so the caller sees them all at once
    // and not just the first.
    error.detail += ": " + problems.join(QStringLiteral("; "));
    return error;
}

}  // namespace

void sortInTemplateOrder(std::vector<FormTemplate>& templates) {
    // Pinned "Zoo" comes before unpinned "apple", and "Apple" and "apple" compare as equal, so
    // those two keep the order they came in.
    std::stable_sort(templates.begin(), templates.end(), [](const FormTemplate& a, const FormTemplate& b) {
        if (a.isPinned != b.isPinned) return a.isPinned;
        return a.title.toLower() < b.title.toLower();
    });
}

std::unique_ptr<BorvFormTemplateRepository> BorvFormTemplateRepository::open(borv::BorvImpl& store,
                                                                             const Clock& clock) {
    auto box = requireOk(store.openBox<FormTemplateModel>(kBoxName));
    // Done on the bare box before it is handed over, so no caller of this repository can read
    // ahead of the attempt.
    migrateWholeNumbersOnlyOption(*box);
    return std::unique_ptr<BorvFormTemplateRepository>(new BorvFormTemplateRepository(std::move(box), clock));
}

BorvFormTemplateRepository::BorvFormTemplateRepository(std::shared_ptr<borv::Box<FormTemplateModel>> box,
                                                       const Clock& clock)
    : templates_(std::move(box), kBorvFormTemplateRepositoryLog, templateMapping(clock), clock, /*logsCaughtErrors=*/false) {}

Result<FormTemplate, RepositoryError> BorvFormTemplateRepository::create(const FormTemplate& formTemplate) {
    return guardRepository<FormTemplate>(
        templates_.operation("create"), [&]() -> Result<FormTemplate, RepositoryError> {
            // Tested before validation, so a taken id answers `alreadyExists` even when the
            // template also has problems. An id whose stored record is no longer live passes, and
            // the put below takes that record's place.
            if (templates_.isLiveId(formTemplate.id))
                return Failure(keyedError(RepositoryError::alreadyExists, formTemplate.id));
            if (auto invalid = validationFailure(formTemplate)) return Failure(*std::move(invalid));
            templates_.put(formTemplate);
            return Success(formTemplate);
        });
}

Result<FormTemplate, RepositoryError> BorvFormTemplateRepository::update(const FormTemplate& formTemplate) {
    return guardRepository<FormTemplate>(
        templates_.operation("update"), [&]() -> Result<FormTemplate, RepositoryError> {
            // The stored record serves twice: to refuse an update of a missing or deleted
            // template, and to compare times below.
            const auto stored = templates_.record(formTemplate.id);
            if (!isLive(stored)) return Failure(keyedError(RepositoryError::notFound, formTemplate.id));
            if (auto invalid = validationFailure(formTemplate)) return Failure(*std::move(invalid));
            FormTemplate copy = formTemplate;
            // A later time comes from a sync peer or an import and is kept;
            // otherwise the write is stamped now.
            const Timestamp now = templates_.clock().now().toUtc();
            // With 10:00 stored, an incoming 10:05 is kept, while 10:00 or 09:55 is replaced by
            // the current time. An edit that leaves `updatedAt` as it was read is therefore
            // stamped now.
            if (!(formTemplate.updatedAt > stored->updatedAt)) copy.updatedAt = now;
            templates_.put(copy);
            // Returns the copy, since its `updatedAt` may differ from the one passed in; callers
            // should go on with this value.
            return Success(copy);
        });
}

Result<FormTemplate, RepositoryError> BorvFormTemplateRepository::getById(const QString& id) {
    return templates_.getById(id);
}

Result<FormTemplate, RepositoryError> BorvFormTemplateRepository::getByIdIncludingDeleted(const QString& id) {
    return templates_.getByIdIncludingDeleted(id);
}

Result<FormTemplateRepository::Templates, RepositoryError> BorvFormTemplateRepository::getAll() {
    return templates_.list(RecordFilter::liveNotArchived, "getAll");
}

Result<FormTemplateRepository::Templates, RepositoryError>
BorvFormTemplateRepository::getAllIncludingArchived() {
    return templates_.list(RecordFilter::live, "getAllIncludingArchived");
}

Result<FormTemplateRepository::Templates, RepositoryError>
BorvFormTemplateRepository::getAllIncludingDeleted() {
    return templates_.list(RecordFilter::all, "getAllIncludingDeleted");
}

Result<Unit, RepositoryError> BorvFormTemplateRepository::deleteById(const QString& id) {
    return templates_.softDelete(id);
}

Result<FormTemplate, RepositoryError> BorvFormTemplateRepository::archive(const QString& id) {
    // Because the write goes through `update`, the template is validated again: one that no longer
    // passes answers `validationError` and stays unarchived.
    return templates_.rewrite(
        id, [](FormTemplate& formTemplate) { formTemplate.archived = true; },
        [this](const FormTemplate& formTemplate) { return update(formTemplate); });
}

Result<FormTemplate, RepositoryError> BorvFormTemplateRepository::unarchive(const QString& id) {
    // Clears the flag by the same path as `archive`, so the validation and the time stamp apply
    // here too.
    return templates_.rewrite(
        id, [](FormTemplate& formTemplate) { formTemplate.archived = false; },
        [this](const FormTemplate& formTemplate) { return update(formTemplate); });
}

WatchStream<FormTemplateRepository::Templates> BorvFormTemplateRepository::watchAll() {
    log(QStringLiteral("watchAll() called"), kBorvFormTemplateRepositoryLog);
    auto stream = templates_.watchList(RecordFilter::liveNotArchived, "watchAll");
    // Attaches the log callback to `stream` itself, which is then returned; the callback sees only
    // whether the emission is the first.
    stream.beforeEachEmission([](bool initial) {
        log(initial ? QStringLiteral("Emitting initial form templates")
                    : QStringLiteral("Box changed, emitting updated form templates"),
            kBorvFormTemplateRepositoryLog);
    });
    return stream;
}

WatchStream<FormTemplateRepository::Templates> BorvFormTemplateRepository::watchAllIncludingArchived() {
    return templates_.watchList(RecordFilter::live, "watchAllIncludingArchived");
}

WatchStream<std::optional<FormTemplate>> BorvFormTemplateRepository::watchById(const QString& id) {
    log("watchById(" + id + ") called", kBorvFormTemplateRepositoryLog);
    return templates_.watchById(id);
}

Result<Unit, RepositoryError> BorvFormTemplateRepository::clearAll() { return templates_.clearAll(); }

}  // namespace sk
