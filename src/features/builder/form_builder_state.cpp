/*
 * Turns a stored template into the page setup the builder edits, and answers from the builder's
 * state whether it may be saved. Both bands pass through one helper that reconciles their
 * switches, then take their remaining settings unchanged. The queries change nothing, so they can
 * be asked again after each edit.
 */
#include "features/builder/form_builder_state.h"

#include "domain/schema/layout_sanitizers.h"

#include <algorithm>

namespace sk {
namespace {

template <class CustomSettings, class Sanitize>
PageBandSetup<CustomSettings> bandOf(bool enabled, bool custom, bool pick, const CustomSettings& settings,
                                     Sanitize sanitize) {
    PageBandSetup<CustomSettings> band;
    // Any of the three flags switches the band on, because storedFlagsOf drops custom blocks and
    // picking from a band that is off. Stored flags off, custom on, pick on load as on, custom on,
    // pick off.
    band.enabled = enabled || custom || pick;
    band.customEnabled = custom;
    band.imagePickEnabled = pick && !custom;
    band.customSettings = sanitize(settings);
    return band;
}

}  // namespace

FormPageSetup pageSetupOf(const FormTemplate& stored) {
    FormPageSetup page;
    // This assigns the whole band, so it must come before the lines that fill in its image,
    // padding and divider; run later, it would reset them to defaults.
    page.header = bandOf(stored.headerEnabled, stored.customHeaderEnabled, stored.headerImagePickEnabled,
                         stored.customHeaderSettings, sanitizeCustomHeaderSettings);
    page.header.image = stored.headerImage;
    page.header.firstPageOnly = stored.headerFirstPageOnly;
    page.header.dividerEnabled = stored.headerDividerEnabled;
    page.header.paddingEnabled = stored.headerPaddingEnabled;
    page.header.paddingPx = stored.headerPaddingPx;
    page.header.dividerLengthPercent = stored.headerDividerLengthPercent;
    page.header.dividerColorValue = stored.headerDividerColorValue;
    page.footer = bandOf(stored.footerEnabled, stored.customFooterEnabled, stored.footerImagePickEnabled,
                         stored.customFooterSettings, sanitizeCustomFooterSettings);
    page.footer.image = stored.footerImage;
    page.footer.firstPageOnly = stored.footerFirstPageOnly;
    page.footer.dividerEnabled = stored.footerDividerEnabled;
    page.footer.paddingEnabled = stored.footerPaddingEnabled;
    page.footer.paddingPx = stored.footerPaddingPx;
    page.footer.dividerLengthPercent = stored.footerDividerLengthPercent;
    page.footer.dividerColorValue = stored.footerDividerColorValue;
    page.oneLineExportHeightPt = stored.oneLineExportHeightPt.value_or(35.0);
    page.pageNumbersEnabled = stored.pageNumbersEnabled;
    page.showFormTitleInPdf = stored.showFormTitleInPdf;
    page.backgroundStartColorValue = stored.backgroundStartColorValue;
    page.backgroundEndColorValue = stored.backgroundEndColorValue;
    return page;
}

bool FormBuilderState::hasProcessingFormNoteImages() const {
    const QList<FormNoteImageBlock> images = formNote.imageBlocks();
    return std::any_of(images.begin(), images.end(), [](const FormNoteImageBlock& block) {
        return block.state == FormNoteImageBlockState::processing;
    });
}

bool FormBuilderState::hasIncompleteFormNoteImages() const {
    // The local list keeps both iterators on the same list. Without image blocks any_of is false,
    // so a note with no pictures doesn't hold up canSave.
    const QList<FormNoteImageBlock> images = formNote.imageBlocks();
    return std::any_of(images.begin(), images.end(), [](const FormNoteImageBlock& block) { return !block.isReady(); });
}

bool FormBuilderState::canSave() const {
    // Trimming makes a title of three blanks count as empty.
    return !isSaving && !title.trimmed().isEmpty() && !fields.isEmpty() && !hasIncompleteFormNoteImages() &&
           !mediaProcessing;
}

}  // namespace sk
