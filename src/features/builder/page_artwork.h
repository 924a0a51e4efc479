#pragma once

#include "features/builder/form_builder_state.h"

#include <QString>

namespace sk {

// The two artwork bands of a form's pages; each has its own card in the builder.
enum class PageBand { header, footer };

// What tells the header's artwork from the footer's, besides their texts.
struct PageBandLook {
    // Width / height of the cropped picture: 827:164 for the header, 1654:153 for the footer.
    double aspectRatio;
    // The label of a pick's tracked task.
    QString taskLabel;
};
PageBandLook pageBandLook(PageBand band);

// The longest side of a cropped artwork picture.
inline constexpr int kArtworkCropMaxOutputDimension = 2000;
// The preview of a card's picture: 180 px wide, 180 / ratio high, kept within 24..72 px.
inline constexpr double kArtworkPreviewWidth = 180;
double artworkPreviewHeight(double aspectRatio);

// The ranges of the two sliders, in whole steps.
inline constexpr int kArtworkPaddingMinPx = 5;
inline constexpr int kArtworkPaddingMaxPx = 50;
inline constexpr int kArtworkDividerMinPercent = 35;
inline constexpr int kArtworkDividerMaxPercent = 100;

// What an artwork card shows of its band: the settings both bands share and whether a pick of it
// runs.
struct ArtworkBandView {
    bool customEnabled = false;
    bool imagePickEnabled = false;
    std::optional<QByteArray> image;
    bool firstPageOnly = true;
    bool dividerEnabled = false;
    int dividerLengthPercent = 100;
    std::optional<std::uint32_t> dividerColorValue;
    bool paddingEnabled = false;
    int paddingPx = 35;
    bool picking = false;

    bool operator==(const ArtworkBandView&) const = default;
};
ArtworkBandView artworkBandView(const FormBuilderState& state, PageBand band);

// The settings changes of an artwork card, each the band as it is afterwards. Custom blocks and
// picking per record are alternatives: turning one on turns the other off, turning one off
// leaves the other; either turned on switches the band on. The custom settings are sanitised
// again whenever custom blocks are switched.
namespace page_artwork {
PageBandSetup<CustomHeaderSettings> toggleCustom(PageBandSetup<CustomHeaderSettings> band);
PageBandSetup<CustomFooterSettings> toggleCustom(PageBandSetup<CustomFooterSettings> band);

template <class CustomSettings>
PageBandSetup<CustomSettings> toggleImagePick(PageBandSetup<CustomSettings> band) {
    band.imagePickEnabled = !band.imagePickEnabled;
    band.enabled = band.enabled || band.imagePickEnabled;
    if (band.imagePickEnabled) band.customEnabled = false;
    return band;
}

// The padding and the divider length, rounded to whole steps within their ranges.
int paddingPxOf(double value);
int dividerLengthPercentOf(double value);
}  // namespace page_artwork

}  // namespace sk
