#pragma once

#include "features/builder/page_artwork.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the builder's header and footer artwork cards, in the installed language: one
// context for the translator.
class PageArtworkTexts {
    Q_DECLARE_TR_FUNCTIONS(PageArtworkTexts)
public:
    // "Header Image" or "Footer Image": the card's title with a picture, the file dialog's and
    // the crop dialog's title.
    static QString imageTitle(PageBand band);
    // "Custom Header" or "Custom Footer": the card's title with custom blocks, and its button.
    static QString customTitle(PageBand band);
    static QString customTooltip(PageBand band);
    static QString paddingTooltip(PageBand band);

    static QString pickHint();
    static QString pickImage();
    static QString processing();
    static QString removeImage();
    static QString allowPickImage();
    static QString allowPickImageTooltip();
    static QString allPages();
    static QString allPagesTooltip();
    static QString addDivider();
    static QString addDividerTooltip();
    static QString addPadding();
    static QString dividerLength();
    static QString dividerColor();
    static QString selectColor();
    static QString clearColor();
    // "20 px" and "80%".
    static QString pixels(int value);
    static QString percent(int value);
};

}  // namespace sk
