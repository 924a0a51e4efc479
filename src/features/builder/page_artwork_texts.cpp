/*
 * Looks up each text with tr when it is asked for and keeps none, so a caller that asks again
 * after a language change gets the new language. The texts that depend on the band are whole
 * strings for the header and for the footer, and a band that is not the header gets the footer's.
 */
#include "features/builder/page_artwork_texts.h"

namespace sk {

QString PageArtworkTexts::imageTitle(PageBand band) {
    return band == PageBand::header ? tr("Header Image") : tr("Footer Image");
}

QString PageArtworkTexts::customTitle(PageBand band) {
    return band == PageBand::header ? tr("Custom Header") : tr("Custom Footer");
}

// Each band has its full sentence, because a name put into a shared one could not be inflected by
// a translation.
QString PageArtworkTexts::customTooltip(PageBand band) {
    return band == PageBand::header ? tr("Switch the header from artwork to custom content blocks.")
                                    : tr("Switch the footer from artwork to custom content blocks.");
}

// The padding lies on the outer side of the artwork: above it for the header, below it for the
// footer.
QString PageArtworkTexts::paddingTooltip(PageBand band) {
    return band == PageBand::header ? tr("Toggle extra padding above the header artwork in exported PDFs, then "
                                         "adjust it from 5 px to 50 px below.")
                                    : tr("Toggle extra padding below the footer artwork in exported PDFs, then "
                                         "adjust it from 5 px to 50 px below.");
}

QString PageArtworkTexts::pickHint() { return tr("Tap to add artwork image"); }
QString PageArtworkTexts::pickImage() { return tr("Pick Image"); }
QString PageArtworkTexts::processing() { return tr("Processing..."); }
QString PageArtworkTexts::removeImage() { return tr("Remove Image"); }
QString PageArtworkTexts::allowPickImage() { return tr("Allow Pick Image"); }

QString PageArtworkTexts::allowPickImageTooltip() {
    return tr("Allow fill mode to pick a one-off header or footer image for each saved record.");
}

QString PageArtworkTexts::allPages() { return tr("All Pages"); }

QString PageArtworkTexts::allPagesTooltip() {
    return tr("Toggle whether this artwork appears on every page or only the first page.");
}

QString PageArtworkTexts::addDivider() { return tr("Add Divider"); }

QString PageArtworkTexts::addDividerTooltip() {
    return tr("Toggle a divider line between the artwork and the page content, then adjust its length and color "
              "below.");
}

QString PageArtworkTexts::addPadding() { return tr("Add Padding"); }
QString PageArtworkTexts::dividerLength() { return tr("Divider Length"); }
QString PageArtworkTexts::dividerColor() { return tr("Divider Color"); }
QString PageArtworkTexts::selectColor() { return tr("Select Color"); }
QString PageArtworkTexts::clearColor() { return tr("Clear"); }
// A translation has to keep %1, or the number has no place to go.
QString PageArtworkTexts::pixels(int value) { return tr("%1 px").arg(value); }
// Only %1 is a place marker here; the last percent sign is not followed by a digit and stays, so
// 80 gives "80%".
QString PageArtworkTexts::percent(int value) { return tr("%1%").arg(value); }

}  // namespace sk
