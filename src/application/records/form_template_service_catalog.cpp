/*
 * Lets record reconstruction list and create form templates through the catalog interface while
 * the form template service does the work. A listing passes straight through, and a creation is
 * first copied into the service's input type. Both turn the service's error into AnyError, which
 * the interface asks for.
 */
#include "application/records/form_template_service_catalog.h"

namespace sk {
namespace {

// mapError needs something it can call, and a constructor's address cannot be taken.
AnyError anyError(FormTemplateError error) { return AnyError(error); }

// Copies value by value, so a setting added to both types must be added here too, or the new form
// takes the input's default for it. The template comes by value because its larger members are
// moved out.
CreateFormTemplateInput creationOf(FormTemplate values) {
    CreateFormTemplateInput input;
    input.title = std::move(values.title);
    input.code = std::move(values.code);
    input.description = std::move(values.description);
    input.color = values.color;
    input.authorName = std::move(values.authorName);
    input.fields = std::move(values.fields);
    input.formNote = std::move(values.formNote);
    input.tags = std::move(values.tags);
    input.isPinned = values.isPinned;

    // Header and footer carry the same settings name for name. A footer line reading a header
    // value would still compile, so keep each pair on its own side.
    input.headerEnabled = values.headerEnabled;
    input.customHeaderEnabled = values.customHeaderEnabled;
    input.customHeaderSettings = std::move(values.customHeaderSettings);
    input.headerImage = std::move(values.headerImage);
    input.headerImagePickEnabled = values.headerImagePickEnabled;
    input.headerFirstPageOnly = values.headerFirstPageOnly;
    input.headerDividerEnabled = values.headerDividerEnabled;
    input.headerDividerLengthPercent = values.headerDividerLengthPercent;
    input.headerDividerColorValue = values.headerDividerColorValue;
    input.headerPaddingEnabled = values.headerPaddingEnabled;
    input.headerPaddingPx = values.headerPaddingPx;
    input.headerHeightPt = values.headerHeightPt;

    input.footerEnabled = values.footerEnabled;
    input.customFooterEnabled = values.customFooterEnabled;
    input.customFooterSettings = std::move(values.customFooterSettings);
    input.footerImage = std::move(values.footerImage);
    input.footerImagePickEnabled = values.footerImagePickEnabled;
    input.footerFirstPageOnly = values.footerFirstPageOnly;
    input.footerDividerEnabled = values.footerDividerEnabled;
    input.footerDividerLengthPercent = values.footerDividerLengthPercent;
    input.footerDividerColorValue = values.footerDividerColorValue;
    input.footerPaddingEnabled = values.footerPaddingEnabled;
    input.footerPaddingPx = values.footerPaddingPx;
    input.footerHeightPt = values.footerHeightPt;

    input.pageNumbersEnabled = values.pageNumbersEnabled;
    input.showFormTitleInPdf = values.showFormTitleInPdf;
    input.backgroundStartColorValue = values.backgroundStartColorValue;
    input.backgroundEndColorValue = values.backgroundEndColorValue;
    input.oneLineExportHeightPt = values.oneLineExportHeightPt;
    return input;
}

}  // namespace

Result<std::vector<FormTemplate>, AnyError> FormTemplateServiceCatalog::getAllFormTemplates() {
    return templates_.getAllFormTemplates().mapError(anyError);
}

QCoro::Task<Result<FormTemplate, AnyError>> FormTemplateServiceCatalog::createFormTemplate(
    FormTemplate values) {
    // The service answers at once, so nothing is awaited; the task form is what the interface
    // requires.
    co_return templates_.createFormTemplate(creationOf(std::move(values))).mapError(anyError);
}

}  // namespace sk
