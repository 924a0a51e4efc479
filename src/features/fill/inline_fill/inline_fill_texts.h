/*
 * Gathers the wording of the fill in static functions that hold no state and look up the
 * translation on each call. A widget that keeps a returned string must therefore ask again after a
 * language change, as the preview pane does in its retranslate(). The English literals double as
 * lookup keys, so rewording one leaves its existing translations unmatched until they are updated
 * as well.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the paged fill and its PDF preview, in the installed language.
class InlineFillTexts {
    // Supplies the static tr() with "InlineFillTexts" as the translation context, without the
    // class being a QObject. The macro ends in a private section, so the public: after it is
    // needed.
    Q_DECLARE_TR_FUNCTIONS(InlineFillTexts)
public:
    static QString loading() { return tr("Loading..."); }
    // "Page 2 of 3".
    static QString pageOf(int number, int count) { return tr("Page %1 of %2").arg(number).arg(count); }
    static QString untitledPage() { return tr("Untitled Page"); }
    static QString untitledSection() { return tr("Untitled Section"); }
    static QString back() { return tr("Back"); }
    static QString next() { return tr("Next"); }
    static QString headerImage() { return tr("Header Image"); }
    static QString headerImageDescription() {
        return tr("Pick one image to use for this submission's header. Leave it empty to keep the template artwork.");
    }
    static QString footerImage() { return tr("Footer Image"); }
    static QString footerImageDescription() {
        return tr("Pick one image to use for this submission's footer. Leave it empty to keep the template artwork.");
    }

    // The preview.
    static QString exportTitle() { return tr("Export"); }
    // Also the accessible name of the preview's close button, which shows just an icon.
    static QString backToForm() { return tr("Back to Form"); }
    static QString generatingPreview() { return tr("Generating PDF preview"); }
    static QString savingDisabledWhilePreview() {
        return tr("Saving is disabled until this preview finishes or you return to the form.");
    }
    // Used twice by the preview pane: as the title of its error view and as the message when the
    // state brings none.
    static QString previewFailed() { return tr("PDF preview could not be generated."); }
    static QString retryPreview() { return tr("Retry Preview"); }
    static QString previewWarnings() { return tr("Preview warnings"); }
    static QString classNotFoundForPreview() {
        return tr("The selected class could not be found while preparing the PDF preview.");
    }
    // Source strings are joined to their translations by exact text, so punctuation counts too.
    static QString notReadyForPreview() {
        return tr("Complete the form until it is ready to save before opening PDF Preview.");
    }
    static QString emptyOptionalFields() { return tr("Some optional fields are still empty. Continue anyway?"); }
    static QString cancel() { return tr("Cancel"); }
    static QString confirm() { return tr("Confirm"); }

    // The readiness messages of the preview's check.
    static QString selectClassFirst() { return tr("Please select a class first"); }
    static QString finishRequiredFields() {
        return tr("Finish the required fields and fix any validation errors before continuing.");
    }
    static QString selectRecordType() { return tr("Please select a record type"); }
    static QString selectAtLeastOneRecord() { return tr("Please select at least one record"); }
    static QString fieldRequired() { return tr("This field is required"); }
    static QString invalidFormat() { return tr("Invalid format"); }
    static QString invalidRegexPattern() { return tr("Invalid regex pattern"); }
};

}  // namespace sk
