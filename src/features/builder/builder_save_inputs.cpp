/*
 * Checks the form's name and code and turns the builder's state into the values a save needs: a
 * template for validation, a create input or an update input. All three take their texts through
 * the same trimming and their page values through copyBands(), so what is validated matches what
 * is stored. The last function looks for fields whose configured source template cannot be found.
 * Nothing here keeps state or writes to storage.
 */
#include "features/builder/builder_save_inputs.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/templates/form_template_service.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/short_code.h"
#include "features/builder/form_builder_texts.h"

namespace sk::builder_save {
namespace {

// Makes blank text and no text the same: "  Ann " becomes "Ann", while "   " becomes nullopt.
std::optional<QString> trimmedTextOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The values a template and its create call share, the fields and texts aside.
template <class Target>
void copyBands(const FormPageSetup& page, Target& target) {
    // Target stands for the template, the create input and the update input alike, so a value
    // added here needs a member of the same name in all three. The band's switches are not copied
    // directly but go through storedFlagsOf().
    const StoredBandFlags header = storedFlagsOf(page.header);
    target.headerEnabled = header.enabled;
    target.customHeaderEnabled = header.customEnabled;
    target.headerImagePickEnabled = header.imagePickEnabled;
    // Custom settings are sanitized on the way out; the page setup in the state is left as it is.
    target.customHeaderSettings = sanitizeCustomHeaderSettings(page.header.customSettings);
    target.headerImage = page.header.image;
    target.headerFirstPageOnly = page.header.firstPageOnly;
    target.headerDividerEnabled = page.header.dividerEnabled;
    target.headerPaddingEnabled = page.header.paddingEnabled;
    target.headerPaddingPx = page.header.paddingPx;
    target.headerDividerLengthPercent = page.header.dividerLengthPercent;
    target.headerDividerColorValue = page.header.dividerColorValue;
    const StoredBandFlags footer = storedFlagsOf(page.footer);
    target.footerEnabled = footer.enabled;
    target.customFooterEnabled = footer.customEnabled;
    target.footerImagePickEnabled = footer.imagePickEnabled;
    target.customFooterSettings = sanitizeCustomFooterSettings(page.footer.customSettings);
    target.footerImage = page.footer.image;
    target.footerFirstPageOnly = page.footer.firstPageOnly;
    target.footerDividerEnabled = page.footer.dividerEnabled;
    target.footerPaddingEnabled = page.footer.paddingEnabled;
    target.footerPaddingPx = page.footer.paddingPx;
    target.footerDividerLengthPercent = page.footer.dividerLengthPercent;
    target.footerDividerColorValue = page.footer.dividerColorValue;
    target.oneLineExportHeightPt = page.oneLineExportHeightPt;
    target.pageNumbersEnabled = page.pageNumbersEnabled;
    target.showFormTitleInPdf = page.showFormTitleInPdf;
    target.backgroundStartColorValue = page.backgroundStartColorValue;
    target.backgroundEndColorValue = page.backgroundEndColorValue;
}

}  // namespace

// Returns nullopt for a usable name. The length is measured after trimming, as the trimmed name is
// what gets saved, so spaces at the ends do not count towards the limit.
std::optional<FormTemplateError> nameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return FormTemplateError::titleEmpty;
    if (trimmed.size() > FormTemplateService::kMaxTitleLength) return FormTemplateError::titleTooLong;
    return std::nullopt;
}

std::optional<FormTemplateError> codeProblem(const QString& code) {
    // The code is optional, so an empty one is no problem.
    if (code.isEmpty()) return std::nullopt;
    // Length comes before form, so a code that is both too long and malformed is reported as too
    // long.
    if (code.size() > kMaxShortCodeLength) return FormTemplateError::codeTooLong;
    // Checked in upper case, so that lower-case letters alone do not make a code invalid. Results
    // other than `invalid` are let through.
    if (shortCodeProblem(code.toUpper()) == ShortCodeProblem::invalid) return FormTemplateError::codeInvalid;
    return std::nullopt;
}

std::optional<QString> savedCode(const QString& code) { return normalizeShortCode(code); }

QString displayFormCode(const QString& name, const QString& code) {
    // The generated code stands in for display when there is no saved one. The save inputs use
    // savedCode() alone, so a generated code is not stored through them.
    return savedCode(code).value_or(FormTemplateService::generateFormCode(name));
}

FormTemplate validationTemplate(const FormBuilderState& state, const QList<FormField>& fields,
                                const std::optional<QString>& templateId, const Timestamp& now) {
    FormTemplate preview;
    // A form that has not been stored yet has no id, so a fixed text takes its place.
    preview.id = templateId.value_or(QStringLiteral("validation-preview"));
    preview.title = state.title.trimmed();
    preview.code = savedCode(state.code);
    preview.description = trimmedTextOrNone(state.description);
    preview.authorName = trimmedTextOrNone(state.authorName);
    preview.color = state.color;
    preview.formNote = state.formNote;
    preview.tags = state.tags;
    preview.isPinned = state.isPinned;
    preview.fields = fields;
    copyBands(state.page, preview);
    // Both times are `now`, even for a form that already exists, so this template must not be
    // taken for the stored one.
    preview.createdAt = now;
    preview.updatedAt = now;
    return preview;
}

CreateFormTemplateInput createInputOf(const FormBuilderState& state, const QList<FormField>& fields) {
    CreateFormTemplateInput input;
    input.title = state.title.trimmed();
    input.code = savedCode(state.code);
    input.description = trimmedTextOrNone(state.description);
    input.authorName = trimmedTextOrNone(state.authorName);
    input.color = state.color;
    input.fields = fields;
    input.formNote = state.formNote;
    input.tags = state.tags;
    input.isPinned = state.isPinned;
    copyBands(state.page, input);
    return input;
}

UpdateFormTemplateInput updateInputOf(const FormBuilderState& state, const QList<FormField>& fields,
                                      const QString& templateId) {
    // Going through the create input gives an update the same trimming and code handling as a
    // create.
    const CreateFormTemplateInput values = createInputOf(state, fields);
    UpdateFormTemplateInput input;
    input.id = templateId;
    input.title = values.title;
    input.code = values.code;
    input.description = values.description;
    input.fields = values.fields;
    input.color = values.color;
    input.formNote = values.formNote;
    input.tags = values.tags;
    input.isPinned = values.isPinned;
    input.authorName = values.authorName;
    copyBands(state.page, input);
    // An empty optional alone does not say that a value was removed, so each of these flags is set
    // exactly when its value is absent. A description of "  " is trimmed to nullopt and thus sets
    // clearDescription.
    input.clearDescription = !values.description;
    input.clearColor = !values.color;
    input.clearAuthorName = !values.authorName;
    input.clearHeaderImage = !values.headerImage;
    input.clearHeaderDividerColorValue = !values.headerDividerColorValue;
    input.clearFooterImage = !values.footerImage;
    input.clearFooterDividerColorValue = !values.footerDividerColorValue;
    input.clearBackgroundStartColorValue = !values.backgroundStartColorValue;
    input.clearBackgroundEndColorValue = !values.backgroundEndColorValue;
    return input;
}

// Gives one message for each field whose record source cannot be resolved; an empty list means
// that no problem was found.
QStringList recordsCompilerSourceProblems(const QList<FormField>& fields,
                                          const std::vector<FormTemplate>* templates,
                                          const ClassSelectorRecordsCompilerService& compilers) {
    // Without any templates to compare with, nothing is reported, rather than every source being
    // called missing.
    if (!templates || templates->empty()) return {};
    const QList<FormTemplate> sources =
        compilers.availableSourceTemplates(QList<FormTemplate>(templates->begin(), templates->end()));
    QStringList problems;
    for (const FormField& field : fields) {
        if (field.type != FormFieldType::classSelector || !isClassSelectorV3Options(field.options)) continue;
        const ClassSelectorRecordsCompilerConfig compiler = extractClassSelectorFieldConfig(field.options).recordsCompiler;
        // A compiler that is switched off, or has neither an id nor a title for its source, has
        // nothing to look up and is not a problem here.
        if (!compiler.enabled || (!compiler.sourceTemplateId && !compiler.sourceTemplateTitle)) continue;
        if (compilers.resolveConfiguredSourceTemplate(sources, compiler)) continue;
        const QString label = field.label.value_or(QString()).trimmed();
        // The message names the source by its title, or by its id when no title is stored: with no
        // title and the id "t-7" it reads "t-7".
        const QString recordType =
            compiler.sourceTemplateTitle.value_or(compiler.sourceTemplateId.value_or(FormBuilderTexts::recordTypeLabel()));
        // A field with a missing or blank label appears under a general name, so the message still
        // has a subject.
        problems.append(FormBuilderTexts::recordsCompilerSourceMissing(
            label.isEmpty() ? FormBuilderTexts::recordsCompilerLabel() : label, recordType));
    }
    return problems;
}

}  // namespace sk::builder_save
