/*
 * Computes values for the header and footer artwork bands without touching widgets: the view a
 * card shows, the band after a switch, slider values in range and the preview height. A changed
 * band is returned, so the caller has to store it.
 */
#include "features/builder/page_artwork.h"

#include "domain/schema/layout_sanitizers.h"

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

template <class CustomSettings, class Sanitize>
PageBandSetup<CustomSettings> switchedCustom(PageBandSetup<CustomSettings> band, Sanitize sanitize) {
    band.customEnabled = !band.customEnabled;
    band.enabled = band.enabled || band.customEnabled;
    if (band.customEnabled) band.imagePickEnabled = false;
    // Runs on switching off as well as on, so the returned settings have passed the sanitizer
    // either way.
    band.customSettings = sanitize(band.customSettings);
    return band;
}

template <class CustomSettings>
ArtworkBandView viewOf(const PageBandSetup<CustomSettings>& band, bool picking) {
    // Filled by position, so the order must follow ArtworkBandView's fields; two swapped bools
    // would still compile.
    return {band.customEnabled,  band.imagePickEnabled,     band.image,
            band.firstPageOnly,  band.dividerEnabled,       band.dividerLengthPercent,
            band.dividerColorValue, band.paddingEnabled,    band.paddingPx,
            picking};
}

// Rounds first, halves away from zero, then clamps: 72.5 gives 73, and 4.4 becomes 4, which a
// least of 5 lifts to 5.
int roundedWithin(double value, int least, int most) {
    return std::clamp(int(std::lround(value)), least, most);
}

}  // namespace

PageBandLook pageBandLook(PageBand band) {
    if (band == PageBand::header) return {827.0 / 164.0, QStringLiteral("builder-header-image")};
    return {1654.0 / 153.0, QStringLiteral("builder-footer-image")};
}

ArtworkBandView artworkBandView(const FormBuilderState& state, PageBand band) {
    return band == PageBand::header ? viewOf(state.page.header, state.isPickingHeaderImage)
                                    : viewOf(state.page.footer, state.isPickingFooterImage);
}

// The header gives 180 / 5.04, about 35.7; the footer's 180 / 10.81 is about 16.7 and is lifted to
// 24.
double artworkPreviewHeight(double aspectRatio) {
    return std::clamp(kArtworkPreviewWidth / aspectRatio, 24.0, 72.0);
}

namespace page_artwork {

PageBandSetup<CustomHeaderSettings> toggleCustom(PageBandSetup<CustomHeaderSettings> band) {
    return switchedCustom(std::move(band), sanitizeCustomHeaderSettings);
}

PageBandSetup<CustomFooterSettings> toggleCustom(PageBandSetup<CustomFooterSettings> band) {
    return switchedCustom(std::move(band), sanitizeCustomFooterSettings);
}

int paddingPxOf(double value) { return roundedWithin(value, kArtworkPaddingMinPx, kArtworkPaddingMaxPx); }

int dividerLengthPercentOf(double value) {
    return roundedWithin(value, kArtworkDividerMinPercent, kArtworkDividerMaxPercent);
}

}  // namespace page_artwork
}  // namespace sk
