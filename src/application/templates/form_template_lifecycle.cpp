/*
 * Duplicates, pins, archives and deletes stored templates. Each operation writes to the repository
 * first and returns the translated error if that fails. Only after a successful write is the
 * change queued for sync and, except for pinning, are the Link IDs synced and the usage recorded.
 * The outcome of these later steps goes to FollowUpSteps and does not alter the returned result.
 */
#include "application/templates/form_template_service.h"

#include "application/templates/form_template_sync_payload.h"
#include "application/templates/template_value_rules.h"

namespace sk {
namespace {

const QString kCopySuffix = QStringLiteral(" (Copy)");

// "<title> (Copy)", the title cut first when the whole would be longer than the longest title,
// never between the two halves of a surrogate pair, so that the copy can be saved again.
QString copyTitle(const QString& sourceTitle) {
    // The suffix takes 7 code units, so a limit of 200 leaves room for 193. A title of 195 is cut
    // to 193 and the copy has exactly 200, or 199 if the cut would have split a surrogate pair.
    const qsizetype room = FormTemplateService::kMaxTitleLength - kCopySuffix.size();
    QString kept = sourceTitle;
    if (kept.size() > room) {
        kept.truncate(room);
        if (!kept.isEmpty() && kept.back().isHighSurrogate()) kept.chop(1);
    }
    return kept + kCopySuffix;
}

}  // namespace

Result<FormTemplate, FormTemplateError> FormTemplateService::duplicateFormTemplate(const QString& templateId) {
    const auto source = templates_.getById(templateId);
    // Whatever the kind of read failure, the caller gets notFound.
    if (source.isFailure()) return Failure(FormTemplateError::notFound);
    const FormTemplate& original = source.value();
    const Timestamp now = clock_.now().toUtc();

    // The copy starts as the whole original, so whatever is not reset below, such as the code,
    // fields, colours and images, carries over. A new member that belongs to one template alone
    // has to be reset here too.
    FormTemplate copy = original;
    copy.id = ids_.next();
    copy.title = copyTitle(original.title);
    copy.version = 1;
    copy.isPinned = false;
    copy.archived = false;
    // This single entry replaces the original's history, and its version 1 matches the copy's
    // version. The summary names the original by its full title, not the shortened one.
    copy.revisionHistory = {revision(original.authorDeviceId, createdAuthorName(original.authorName),
                                     FormTemplateRevisionKind::created, now, 1,
                                     QStringLiteral("Duplicated from ") + original.title)};
    copy.headerImagePickEnabled = false;
    copy.footerImagePickEnabled = false;
    copy.createdAt = now;
    copy.updatedAt = now;
    copy.deletedAt.reset();
    // Checked before the write, so that a copy for which no Link IDs are left is refused without
    // storing anything.
    if (const auto capacity = ensureLinkCapacity(original.fields, copy.id); capacity.isFailure())
        return Failure(capacity.error());

    const auto created = templates_.create(copy);
    if (created.isFailure()) return withTemplateError(created);
    const FollowUpSteps steps = followUps("duplicateFormTemplate", created.value().id);
    queueUpsert(steps, created.value());
    syncLinks(steps, created.value().fields, created.value().id);
    if (optional_.usage) optional_.usage->recordFormDuplicated(created.value().id, created.value().title);
    return Success(created.value());
}

Result<FormTemplate, FormTemplateError> FormTemplateService::togglePinned(const QString& templateId) {
    const auto current = templates_.getById(templateId);
    if (current.isFailure()) return Failure(FormTemplateError::notFound);
    FormTemplate flipped = current.value();
    flipped.isPinned = !flipped.isPinned;
    const auto updated = templates_.update(flipped);
    if (updated.isFailure()) return withTemplateError(updated);
    // The store stamps the update time: the payload carries the template as stored.
    queueUpsert(followUps("togglePinned", templateId), updated.value());
    return Success(updated.value());
}

Result<FormTemplate, FormTemplateError> FormTemplateService::archiveFormTemplate(const QString& templateId) {
    return afterArchiveChange("archiveFormTemplate", templates_.archive(templateId), true);
}

Result<FormTemplate, FormTemplateError> FormTemplateService::unarchiveFormTemplate(const QString& templateId) {
    return afterArchiveChange("unarchiveFormTemplate", templates_.unarchive(templateId), false);
}

// The repository call has already run when this is entered, as its result is an argument. The
// archived flag only tells the usage record which way the change went.
Result<FormTemplate, FormTemplateError> FormTemplateService::afterArchiveChange(
    const char* operation, const Result<FormTemplate, RepositoryError>& written, bool archived) {
    if (written.isFailure()) return withTemplateError(written);
    const FollowUpSteps steps = followUps(operation, written.value().id);
    queueUpsert(steps, written.value());
    syncAllLinks(steps);
    if (optional_.usage) optional_.usage->recordFormArchived(archived, written.value().id, written.value().title);
    return Success(written.value());
}

Result<Unit, FormTemplateError> FormTemplateService::deleteFormTemplate(const QString& templateId) {
    // Read before the delete because the usage record needs the title. A failed read does not stop
    // the delete; it only leaves the usage unrecorded.
    const auto before = templates_.getById(templateId);
    const auto deleted = templates_.deleteById(templateId);
    if (deleted.isFailure()) return withTemplateError(deleted);
    const FollowUpSteps steps = followUps("deleteFormTemplate", templateId);
    steps.check("outbox", outbox_.enqueueDelete(templateId, kFormTemplateEntityKind));
    syncAllLinks(steps);
    // Comes after the delete so that the clean-up reads the repository in its new state and no
    // longer sees this template as it was.
    cleanupOrphanedAssets(steps);
    if (optional_.usage && before.isSuccess()) optional_.usage->recordFormDeleted(templateId, before.value().title);
    return Success(Unit{});
}

}  // namespace sk
