/*
 * Creates and reads form templates and holds the steps that the other template operations share. A
 * create checks the input, validates a preview, prepares the fields, validates again and makes
 * sure of the Link IDs; a failure in any of these returns before the write. The follow-up steps
 * then work on the template as the repository returned it, and their failures do not undo the
 * save. Links, image stores and usage are optional, and a step that needs an absent one is
 * skipped. Images held in memory under a holder's name are passed to the clean-ups beside the
 * stored owners.
 */
#include "application/templates/form_template_service.h"

#include "application/templates/form_template_sync_payload.h"
#include "application/templates/template_asset_cleanup.h"
#include "application/templates/template_value_rules.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/form_template_validation.h"
#include "domain/schema/layout_sanitizers.h"
#include "domain/schema/short_code.h"

namespace sk {

// The groups are handed to the field preparation and used nowhere else in the service's set-up.
FormTemplateService::FormTemplateService(FormTemplateRepository& templates, GroupRepository& groups,
                                         OnlineSyncOutboxService& outbox, UuidSource& ids, const Clock& clock,
                                         FormTemplateServiceCollaborators optional)
    : templates_(templates), fieldPreparation_(groups), outbox_(outbox), ids_(ids), clock_(clock),
      optional_(optional) {}

QString FormTemplateService::generateFormCode(const QString& title) {
    return generateShortCode(title, kFormCodeFallback);
}

// The length is measured after trimming, so blanks at the ends do not count and a title of exactly
// the limit passes. It counts UTF-16 code units, so a character stored as a surrogate pair counts
// as two.
Result<QString, FormTemplateError> FormTemplateService::checkedTitle(const QString& title) const {
    QString trimmed = trimUnicode(title);
    if (trimmed.isEmpty()) return Failure(FormTemplateError::titleEmpty);
    if (trimmed.size() > kMaxTitleLength) return Failure(FormTemplateError::titleTooLong);
    return Success(std::move(trimmed));
}

Result<QString, FormTemplateError> FormTemplateService::checkedCode(const std::optional<QString>& code,
                                                                    const QString& title) const {
    // A code that normalises to nothing is replaced by one made from the title. One that is given
    // but too long or invalid is refused, never shortened or replaced.
    const std::optional<QString> given = normalizeShortCode(code);
    if (!given) return Success(generateFormCode(title));
    if (const auto problem = shortCodeProblem(*given)) {
        return Failure(*problem == ShortCodeProblem::tooLong ? FormTemplateError::codeTooLong
                                                             : FormTemplateError::codeInvalid);
    }
    return Success(*given);
}

// A given summary is used as it is, even an empty one; only an absent one gets the standard text
// for its kind.
FormTemplateRevision FormTemplateService::revision(const std::optional<QString>& authorDeviceId,
                                                   const QString& authorName, FormTemplateRevisionKind kind,
                                                   const Timestamp& time, std::int64_t version,
                                                   const std::optional<QString>& summary) const {
    FormTemplateRevision entry;
    entry.version = version;
    entry.timestamp = time;
    entry.kind = kind;
    entry.summary = summary.value_or(kind == FormTemplateRevisionKind::created ? QStringLiteral("Created form")
                                                                               : QStringLiteral("Saved changes"));
    entry.authorName = authorName;
    entry.authorDeviceId = authorDeviceId;
    return entry;
}

Result<FormTemplate, FormTemplateError> FormTemplateService::createFormTemplate(const CreateFormTemplateInput& input) {
    const auto title = checkedTitle(input.title);
    if (title.isFailure()) return Failure(title.error());
    // The code comes after the title because it may have to be made from the checked, trimmed
    // title.
    const auto code = checkedCode(input.code, title.value());
    if (code.isFailure()) return Failure(code.error());
    if (exceedsTemplateImageLimit(input.headerImage) || exceedsTemplateImageLimit(input.footerImage))
        return Failure(FormTemplateError::imageTooLarge);
    const QString authorName = createdAuthorName(input.authorName);

    FormTemplate formTemplate;
    // A placeholder that lets the template be validated before an id is drawn. It must be replaced
    // before the write, or each created template would carry the same id.
    formTemplate.id = QStringLiteral("validation-preview");
    formTemplate.title = title.value();
    formTemplate.code = code.value();
    formTemplate.description = input.description;
    formTemplate.color = input.color;
    formTemplate.formNote = input.formNote;
    formTemplate.fields = input.fields;
    formTemplate.tags = input.tags;
    formTemplate.isPinned = input.isPinned;
    formTemplate.authorName = authorName;

    // A custom header or the image pick switches the header on by itself. With headerEnabled false
    // and customHeaderEnabled true, the stored headerEnabled is true. The footer follows the same
    // rule below.
    formTemplate.headerEnabled = input.headerEnabled || input.customHeaderEnabled || input.headerImagePickEnabled;
    formTemplate.headerImage = input.headerImage;
    formTemplate.customHeaderEnabled = input.customHeaderEnabled;
    formTemplate.headerImagePickEnabled = input.headerImagePickEnabled;
    formTemplate.customHeaderSettings = input.customHeaderSettings;
    formTemplate.headerFirstPageOnly = input.headerFirstPageOnly;
    formTemplate.headerDividerEnabled = input.headerDividerEnabled;
    formTemplate.headerPaddingEnabled = input.headerPaddingEnabled;
    formTemplate.headerPaddingPx = sanitizePageArtworkPaddingPx(input.headerPaddingPx);
    formTemplate.headerDividerLengthPercent = sanitizePageArtworkDividerLengthPercent(input.headerDividerLengthPercent);
    formTemplate.headerDividerColorValue = input.headerDividerColorValue;
    formTemplate.headerHeightPt = input.headerHeightPt;

    formTemplate.footerEnabled = input.footerEnabled || input.customFooterEnabled || input.footerImagePickEnabled;
    formTemplate.customFooterEnabled = input.customFooterEnabled;
    formTemplate.footerImagePickEnabled = input.footerImagePickEnabled;
    formTemplate.customFooterSettings = input.customFooterSettings;
    formTemplate.footerImage = input.footerImage;
    formTemplate.footerFirstPageOnly = input.footerFirstPageOnly;
    formTemplate.footerDividerEnabled = input.footerDividerEnabled;
    formTemplate.footerPaddingEnabled = input.footerPaddingEnabled;
    formTemplate.footerPaddingPx = sanitizePageArtworkPaddingPx(input.footerPaddingPx);
    formTemplate.footerDividerLengthPercent = sanitizePageArtworkDividerLengthPercent(input.footerDividerLengthPercent);
    formTemplate.footerDividerColorValue = input.footerDividerColorValue;
    formTemplate.footerHeightPt = input.footerHeightPt;

    formTemplate.pageNumbersEnabled = input.pageNumbersEnabled;
    formTemplate.showFormTitleInPdf = input.showFormTitleInPdf;
    formTemplate.backgroundStartColorValue = input.backgroundStartColorValue;
    formTemplate.backgroundEndColorValue = input.backgroundEndColorValue;
    formTemplate.oneLineExportHeightPt = limitedOneLineExportHeight(input.oneLineExportHeightPt);
    // These times only complete the preview; both are set again once the fields are prepared.
    formTemplate.createdAt = clock_.now().toUtc();
    formTemplate.updatedAt = formTemplate.createdAt;
    // This first pass sees the fields as given, so a template that is already invalid fails before
    // any preparation is done.
    if (!validateFormTemplate(formTemplate).isEmpty()) return Failure(FormTemplateError::validationFailed);

    // The preparation already fails with a template error, so its error is passed on untranslated.
    const auto prepared = fieldPreparation_.prepare(input.fields);
    if (prepared.isFailure()) return Failure(prepared.error());
    // One reading of the clock serves the revision and both dates, so the three agree exactly.
    const Timestamp now = clock_.now().toUtc();
    formTemplate.id = ids_.next();
    formTemplate.fields = prepared.value();
    // A description of only blanks becomes an empty text here, while an absent one stays absent.
    if (input.description) formTemplate.description = trimUnicode(*input.description);
    // The entry takes the template's own version, so history and template start with the same
    // number.
    formTemplate.revisionHistory = {
        revision(std::nullopt, authorName, FormTemplateRevisionKind::created, now, formTemplate.version)};
    formTemplate.createdAt = now;
    formTemplate.updatedAt = now;
    // The second pass is needed because the id, fields, description and history have changed since
    // the first. The prepared fields also get a check of their own.
    if (!validateFormTemplate(formTemplate).isEmpty() || !fieldPreparation_.problems(formTemplate.fields).isEmpty())
        return Failure(FormTemplateError::validationFailed);
    // Needs the final fields and id, so it is the last check before the write.
    if (const auto capacity = ensureLinkCapacity(formTemplate.fields, formTemplate.id); capacity.isFailure())
        return Failure(capacity.error());

    const auto created = templates_.create(formTemplate);
    if (created.isFailure()) return withTemplateError(created);
    // The follow-ups take the repository's answer rather than the local template, so they see what
    // was really stored.
    afterSave(followUps("createFormTemplate", created.value().id), created.value());
    if (optional_.usage) optional_.usage->recordFormCreated(created.value().id, created.value().title);
    return Success(created.value());
}

Result<FormTemplate, FormTemplateError> FormTemplateService::getFormTemplate(const QString& templateId) {
    return withTemplateError(templates_.getById(templateId));
}

Result<std::vector<FormTemplate>, FormTemplateError> FormTemplateService::getAllFormTemplates() {
    return withTemplateError(templates_.getAll());
}

WatchStream<std::vector<FormTemplate>> FormTemplateService::watchAllFormTemplates(bool includeArchived) {
    return includeArchived ? templates_.watchAllIncludingArchived() : templates_.watchAll();
}

WatchStream<std::optional<FormTemplate>> FormTemplateService::watchFormTemplate(const QString& templateId) {
    return templates_.watchById(templateId);
}

Result<Unit, FormTemplateError> FormTemplateService::ensureLinkCapacity(const QList<FormField>& fields,
                                                                        const QString& templateId) {
    // Without the link collaborator there is no limit to meet, so every template fits.
    if (!optional_.links) return Success(Unit{});
    const auto capacity = optional_.links->ensureFormTemplateCapacity(fields, templateId);
    if (capacity.isFailure()) return Failure(formTemplateErrorOf(capacity.error()));
    return Success(Unit{});
}

FollowUpSteps FormTemplateService::followUps(const char* operation, const QString& templateId) const {
    return FollowUpSteps(QStringLiteral("FormTemplateService"), QString::fromLatin1(operation), templateId);
}

// The payload is made at once from the given template. Callers therefore pass what the repository
// returned, not what they sent to it.
void FormTemplateService::queueUpsert(const FollowUpSteps& steps, const FormTemplate& stored) {
    steps.check("outbox", outbox_.enqueueUpsert(stored.id, kFormTemplateEntityKind, formTemplateSyncPayload(stored)));
}

void FormTemplateService::syncLinks(const FollowUpSteps& steps, const QList<FormField>& fields,
                                    const QString& templateId) {
    if (optional_.links) steps.check("link ids", optional_.links->syncFormTemplate(fields, templateId));
}

// Used when a template is archived, unarchived or deleted. A create or a duplicate goes through
// syncLinks with its own fields instead.
void FormTemplateService::syncAllLinks(const FollowUpSteps& steps) {
    if (optional_.links) steps.check("link ids", optional_.links->syncGroups());
}

// The two stores are cleaned independently: a failure for the note images is handed to the steps
// and the header images still get their turn.
void FormTemplateService::cleanupOrphanedAssets(const FollowUpSteps& steps) {
    if (optional_.noteImages)
        steps.check("note image clean-up",
                    cleanupOrphanedFormNoteImages(imageOwners(), *optional_.noteImages, heldFormNoteImages()));
    if (optional_.headerImages)
        steps.check("header image clean-up", cleanupOrphanedCustomHeaderImages(imageOwners(), *optional_.headerImages,
                                                                                heldCustomHeaderImages()));
}

// The steps do not depend on each other's success, so a failed enqueue still lets the links and
// the clean-up run. The save must be done first, because the clean-up reads the stored templates.
void FormTemplateService::afterSave(const FollowUpSteps& steps, const FormTemplate& stored) {
    queueUpsert(steps, stored);
    syncLinks(steps, stored.fields, stored.id);
    cleanupOrphanedAssets(steps);
}

Result<Unit, FormTemplateError> FormTemplateService::cleanupOrphanedCustomHeaderAssets() {
    if (!optional_.headerImages) return Success(Unit{});
    // Here the clean-up is the whole operation, so its failure is returned to the caller and not
    // just handed to the follow-up steps.
    if (cleanupOrphanedCustomHeaderImages(imageOwners(), *optional_.headerImages, heldCustomHeaderImages()).isFailure())
        return Failure(FormTemplateError::storageError);
    return Success(Unit{});
}

Result<Unit, FormTemplateError> FormTemplateService::cleanupOrphanedFormNoteAssets() {
    if (!optional_.noteImages) return Success(Unit{});
    if (cleanupOrphanedFormNoteImages(imageOwners(), *optional_.noteImages, heldFormNoteImages()).isFailure())
        return Failure(FormTemplateError::storageError);
    return Success(Unit{});
}

// Protects images that no stored template names yet. Holding again under the same holder replaces
// the earlier note, so the latest state must be passed each time, and the hold lasts until it is
// released.
void FormTemplateService::holdFormNoteImages(const QString& holder, const FormNote& note) { heldNotes_[holder] = note; }

void FormTemplateService::holdCustomHeaderImages(const QString& holder, const CustomHeaderSettings& header) {
    heldHeaders_[holder] = header;
}

// Drops the holder's header as well as its note, despite the name. A holder that holds nothing is
// fine. No files are removed here; that is left to a later clean-up.
void FormTemplateService::releaseFormNoteImages(const QString& holder) {
    heldNotes_.remove(holder);
    heldHeaders_.remove(holder);
}

TemplateImageOwners FormTemplateService::imageOwners() const { return {templates_, optional_.records}; }

// Gathered anew for each clean-up, so it reflects the holds of that moment. Only headers are
// listed, as the note images have their own list for their own store.
TemplateImageNames FormTemplateService::heldCustomHeaderImages() const {
    TemplateImageNames held;
    for (const CustomHeaderSettings& header : heldHeaders_) held.add(header);
    return held;
}

TemplateImageNames FormTemplateService::heldFormNoteImages() const {
    TemplateImageNames held;
    for (const FormNote& note : heldNotes_) held.add(note);
    return held;
}

}  // namespace sk
