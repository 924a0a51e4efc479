#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/page_theme.h"
#include "domain/entities/saved_record.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <optional>

namespace sk {

// A full-width picture at the top or bottom of record pages, and its height in points.
struct ArtworkAsset {
    QImage image;
    double heightPt = 0;
};

// The picture drawn across the page width: the page width x pixel height / pixel width, at most a
// quarter of the page height; `fallbackPt` when either pixel side is below 1.
double resolveArtworkHeightPt(int pixelHeight, int pixelWidth, pdf::PageOrientation orientation, double fallbackPt);

// The artwork of `bytes`; none for no bytes or bytes that are no image. Without a readable pixel
// size the height is `fallbackPt`.
std::optional<ArtworkAsset> createArtworkAsset(const std::optional<QByteArray>& bytes,
                                               pdf::PageOrientation orientation, double fallbackPt);

// The settings of one page edge (header or footer) as the record's template stores them, in points.
struct PageEdgeSettings {
    bool firstPageOnly = false;
    bool dividerOn = false;
    double dividerWidthPt = 0;  // the page width x the sanitised length percent / 100
    QColor dividerColour = Qt::black;
    double paddingPt = 0;       // the sanitised padding when padding is on, else 0

    // Whether the edge shows on the page `flowPageIndex` of its record's own flow: a "first page
    // only" edge shows on the first page of each record, whatever came before it.
    bool showsOn(int flowPageIndex) const { return !firstPageOnly || flowPageIndex == 0; }
};

PageEdgeSettings headerEdgeSettings(const TemplateSnapshot& snapshot, pdf::PageOrientation orientation);
PageEdgeSettings footerEdgeSettings(const TemplateSnapshot& snapshot, pdf::PageOrientation orientation);

// A line 1 pt high and `widthPt` long in `colour`, centred in the width it is given.
pdf::Element artworkDivider(const QColor& colour, double widthPt);

// The background of one record page: the header artwork at the top (below the header padding)
// and the footer artwork at the bottom, each with its divider, where they show on the page.
// Null when neither shows.
pdf::Element pageArtwork(const pdf::PageContext& page, const std::optional<ArtworkAsset>& header,
                         const PageEdgeSettings& headerSettings, const std::optional<ArtworkAsset>& footer,
                         const PageEdgeSettings& footerSettings);

}  // namespace sk
