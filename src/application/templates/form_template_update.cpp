/*
 * Saves changes over an existing form template in three stages. The input is first checked on its
 * own, through a preview built from the given values and defaults; then the stored template is
 * read and the given values are laid over a copy of it; last, the merged result is checked again,
 * written, and followed by the steps that depend on the write. Each failure before the write
 * returns at once, so the store is left untouched.
 */
#include "application/templates/form_template_service.h"

#include "application/templates/template_value_rules.h"
#include "domain/schema/form_template_validation.h"
#include "domain/schema/layout_sanitizers.h"

namespace sk {
namespace {

// The given value, else the stored one.
template <class T>
T givenOr(const std::optional<T>& given, const T& stored) {
    // Absent means "keep", so a value can be emptied here just by giving an empty one, such as an
    // empty tag list.
    return given ? *given : stored;
}

// Empty when cleared, else the given value, else the stored one.
template <class T>
std::optional<T> givenOrStored(bool clear, const std::optional<T>& given, const std::optional<T>& stored) {
    // Clearing wins over a value given in the same input. With a stored 7 and a given 9, the
    // result is none when cleared, 9 when not, and 7 when nothing is given.
    if (clear) return std::nullopt;
    return given ? given : stored;
}

// The template that the given values alone make, for the template's own checks before the stored
// one is read: absent flags are off, absent settings and layout values take their defaults.
FormTemplate previewOf(const UpdateFormTemplateInput& input, const QString& title, const QString& code,
                       const std::optional<QString>& authorName, const Timestamp& now) {
    // Exists for the checks alone and is never stored. It carries the fields as given, before they
    // are prepared.
    FormTemplate preview;
    preview.id = input.id;
    preview.title = title;
    preview.code = code;
    preview.description = input.description;
    preview.fields = input.fields;
    preview.authorName = authorName;
    preview.color = input.clearColor ? std::nullopt : input.color;
    preview.formNote = input.formNote.value_or(FormNote{});
    preview.tags = input.tags.value_or(QStringList{});
    preview.isPinned = input.isPinned.value_or(false);

    preview.customHeaderEnabled = input.customHeaderEnabled.value_or(false);
    preview.headerImagePickEnabled = input.headerImagePickEnabled.value_or(false);
    // The header counts as enabled when any of the three flags is, so a given false is overruled
    // while a custom header or image picking is on.
    preview.headerEnabled =
        input.headerEnabled.value_or(false) || preview.customHeaderEnabled || preview.headerImagePickEnabled;
    preview.customHeaderSettings = input.customHeaderSettings.value_or(CustomHeaderSettings{});
    preview.headerImage = input.clearHeaderImage ? std::nullopt : input.headerImage;
    preview.headerFirstPageOnly = input.headerFirstPageOnly.value_or(false);
    preview.headerDividerEnabled = input.headerDividerEnabled.value_or(false);
    preview.headerPaddingEnabled = input.headerPaddingEnabled.value_or(false);
    // The sanitiser takes the optional itself, so an absent value becomes the default here; the
    // merge must avoid just that.
    preview.headerPaddingPx = sanitizePageArtworkPaddingPx(input.headerPaddingPx);
    preview.headerDividerLengthPercent = sanitizePageArtworkDividerLengthPercent(input.headerDividerLengthPercent);
    preview.headerDividerColorValue = input.clearHeaderDividerColorValue ? std::nullopt : input.headerDividerColorValue;

    preview.customFooterEnabled = input.customFooterEnabled.value_or(false);
    preview.footerImagePickEnabled = input.footerImagePickEnabled.value_or(false);
    preview.footerEnabled =
        input.footerEnabled.value_or(false) || preview.customFooterEnabled || preview.footerImagePickEnabled;
    preview.customFooterSettings = input.customFooterSettings.value_or(CustomFooterSettings{});
    preview.footerImage = input.clearFooterImage ? std::nullopt : input.footerImage;
    preview.footerFirstPageOnly = input.footerFirstPageOnly.value_or(false);
    preview.footerDividerEnabled = input.footerDividerEnabled.value_or(false);
    preview.footerPaddingEnabled = input.footerPaddingEnabled.value_or(false);
    preview.footerPaddingPx = sanitizePageArtworkPaddingPx(input.footerPaddingPx);
    preview.footerDividerLengthPercent = sanitizePageArtworkDividerLengthPercent(input.footerDividerLengthPercent);
    preview.footerDividerColorValue = input.clearFooterDividerColorValue ? std::nullopt : input.footerDividerColorValue;

    preview.pageNumbersEnabled = input.pageNumbersEnabled.value_or(false);
    preview.showFormTitleInPdf = input.showFormTitleInPdf.value_or(false);
    preview.backgroundStartColorValue =
        input.clearBackgroundStartColorValue ? std::nullopt : input.backgroundStartColorValue;
    preview.backgroundEndColorValue = input.clearBackgroundEndColorValue ? std::nullopt : input.backgroundEndColorValue;
    preview.oneLineExportHeightPt = limitedOneLineExportHeight(input.oneLineExportHeightPt);
    // The stored creation time is not known yet, so the current time fills both members.
    preview.createdAt = now;
    preview.updatedAt = now;
    return preview;
}

// The given values over the stored template; title, code and fields always replace.
void mergeInto(FormTemplate& t, const UpdateFormTemplateInput& input) {
    // Description, colour, images and the other optional values have a clear flag, because an
    // absent input already means "keep" and could not also mean "remove".
    t.description = givenOrStored(input.clearDescription, input.description, t.description);
    t.color = givenOrStored(input.clearColor, input.color, t.color);
    t.formNote = givenOr(input.formNote, t.formNote);
    t.tags = givenOr(input.tags, t.tags);
    t.isPinned = givenOr(input.isPinned, t.isPinned);

    t.customHeaderEnabled = givenOr(input.customHeaderEnabled, t.customHeaderEnabled);
    t.headerImagePickEnabled = givenOr(input.headerImagePickEnabled, t.headerImagePickEnabled);
    // Must come after the two lines above, as it reads their merged values. With a stored custom
    // header still on, giving headerEnabled as false leaves the header enabled; if just
    // customHeaderEnabled is given as false, a stored headerEnabled of true stays. Turning the
    // header off needs all three flags off after the merge.
    t.headerEnabled = givenOr(input.headerEnabled, t.headerEnabled) || t.customHeaderEnabled || t.headerImagePickEnabled;
    t.customHeaderSettings = givenOr(input.customHeaderSettings, t.customHeaderSettings);
    t.headerImage = givenOrStored(input.clearHeaderImage, input.headerImage, t.headerImage);
    t.headerFirstPageOnly = givenOr(input.headerFirstPageOnly, t.headerFirstPageOnly);
    t.headerDividerEnabled = givenOr(input.headerDividerEnabled, t.headerDividerEnabled);
    t.headerPaddingEnabled = givenOr(input.headerPaddingEnabled, t.headerPaddingEnabled);
    // Sanitised just when given: passing an absent value would put the default over the stored
    // padding. The divider length below follows the same rule.
    if (input.headerPaddingPx) t.headerPaddingPx = sanitizePageArtworkPaddingPx(input.headerPaddingPx);
    if (input.headerDividerLengthPercent)
        t.headerDividerLengthPercent = sanitizePageArtworkDividerLengthPercent(input.headerDividerLengthPercent);
    t.headerDividerColorValue =
        givenOrStored(input.clearHeaderDividerColorValue, input.headerDividerColorValue, t.headerDividerColorValue);

    t.customFooterEnabled = givenOr(input.customFooterEnabled, t.customFooterEnabled);
    t.footerImagePickEnabled = givenOr(input.footerImagePickEnabled, t.footerImagePickEnabled);
    // Depends on the two merged footer flags above it, as the header does.
    t.footerEnabled = givenOr(input.footerEnabled, t.footerEnabled) || t.customFooterEnabled || t.footerImagePickEnabled;
    t.customFooterSettings = givenOr(input.customFooterSettings, t.customFooterSettings);
    t.footerImage = givenOrStored(input.clearFooterImage, input.footerImage, t.footerImage);
    t.footerFirstPageOnly = givenOr(input.footerFirstPageOnly, t.footerFirstPageOnly);
    t.footerDividerEnabled = givenOr(input.footerDividerEnabled, t.footerDividerEnabled);
    t.footerPaddingEnabled = givenOr(input.footerPaddingEnabled, t.footerPaddingEnabled);
    if (input.footerPaddingPx) t.footerPaddingPx = sanitizePageArtworkPaddingPx(input.footerPaddingPx);
    if (input.footerDividerLengthPercent)
        t.footerDividerLengthPercent = sanitizePageArtworkDividerLengthPercent(input.footerDividerLengthPercent);
    t.footerDividerColorValue =
        givenOrStored(input.clearFooterDividerColorValue, input.footerDividerColorValue, t.footerDividerColorValue);

    t.pageNumbersEnabled = givenOr(input.pageNumbersEnabled, t.pageNumbersEnabled);
    t.showFormTitleInPdf = givenOr(input.showFormTitleInPdf, t.showFormTitleInPdf);
    t.backgroundStartColorValue = givenOrStored(input.clearBackgroundStartColorValue, input.backgroundStartColorValue,
                                                t.backgroundStartColorValue);
    t.backgroundEndColorValue =
        givenOrStored(input.clearBackgroundEndColorValue, input.backgroundEndColorValue, t.backgroundEndColorValue);
    // Guarded like the paddings, so an update that does not mention the height keeps the stored
    // one.
    if (input.oneLineExportHeightPt) t.oneLineExportHeightPt = limitedOneLineExportHeight(input.oneLineExportHeightPt);
}

}  // namespace

Result<FormTemplate, FormTemplateError> FormTemplateService::updateFormTemplate(const UpdateFormTemplateInput& input) {
    const auto title = checkedTitle(input.title);
    if (title.isFailure()) return Failure(title.error());
    const auto code = checkedCode(input.code, title.value());
    if (code.isFailure()) return Failure(code.error());
    const std::optional<QString> authorName = normalizeOptionalText(input.authorName);
    // An image that is to be cleared is ignored by the merge, so its size does not matter and
    // cannot fail the save.
    if ((!input.clearHeaderImage && exceedsTemplateImageLimit(input.headerImage)) ||
        (!input.clearFooterImage && exceedsTemplateImageLimit(input.footerImage)))
        return Failure(FormTemplateError::imageTooLarge);
    if (!validateFormTemplate(previewOf(input, title.value(), code.value(), authorName, clock_.now().toUtc())).isEmpty())
        return Failure(FormTemplateError::validationFailed);

    const auto stored = templates_.getById(input.id);
    if (stored.isFailure()) return Failure(FormTemplateError::notFound);
    // Preparation waits until the template is known to exist, so an unknown id is reported before
    // any problem in preparing the fields.
    const auto prepared = fieldPreparation_.prepare(input.fields);
    if (prepared.isFailure()) return Failure(prepared.error());

    // One reading of the clock serves the revision and the update time, so the two agree in the
    // merged template.
    const Timestamp now = clock_.now().toUtc();
    // Starting from the stored template keeps what the input does not set, such as the creation
    // time, the archived flag and the header and footer heights.
    FormTemplate merged = stored.value();
    merged.authorName = input.clearAuthorName ? std::nullopt : (authorName ? authorName : merged.authorName);
    // Taken from the stored template and not from the merged one, whose author name may have
    // changed already; a synthesised first revision must describe the form as it was.
    merged.revisionHistory = effectiveRevisionHistory(stored.value());
    // The revision carries the version this save produces: over a stored version 4, both the
    // revision and the template get 5.
    merged.revisionHistory.append(revision(std::nullopt, createdAuthorName(merged.authorName),
                                           FormTemplateRevisionKind::edited, now, stored.value().version + 1));
    merged.version = stored.value().version + 1;
    merged.title = title.value();
    merged.code = code.value();
    merged.fields = prepared.value();
    // Touches none of the title, code, fields, author, history or version set above, so those
    // assignments stand.
    mergeInto(merged, input);
    merged.updatedAt = now;
    // The preview passing is not enough: given values now sit beside stored ones, and the fields
    // have been replaced by their prepared form, so both are checked again.
    if (!validateFormTemplate(merged).isEmpty() || !fieldPreparation_.problems(merged.fields).isEmpty())
        return Failure(FormTemplateError::validationFailed);
    // The last check before the write, made with the prepared fields that will be stored.
    if (const auto capacity = ensureLinkCapacity(merged.fields, merged.id); capacity.isFailure())
        return Failure(capacity.error());

    const auto updated = templates_.update(merged);
    if (updated.isFailure()) return withTemplateError(updated);
    // Uses the template the store returned, not the merged one, so the later steps see what was
    // really written. Their failures do not reach the result.
    afterSave(followUps("updateFormTemplate", updated.value().id), updated.value());
    if (optional_.usage) optional_.usage->recordFormUpdated(updated.value().id, updated.value().title);
    return Success(updated.value());
}

}  // namespace sk
