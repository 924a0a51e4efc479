#pragma once

#include <QColor>

namespace sk {

// The shades of one colour from black (tone 0) to white (tone 100), keeping its hue and as much
// of its chroma as each shade can hold in sRGB. Tone is perceived lightness on the CIE L* scale,
// so two colours of the same tone have the same luminance and tones 40 and 100 always contrast
// the same way, whatever the hue. Hue and chroma are taken in the Oklab space, which keeps a
// blue blue as it lightens.
class TonalPalette {
public:
    // The palette of the colour's hue and chroma.
    static TonalPalette of(const QColor& color);
    // The palette of the colour's hue with the chroma given (Oklab units, 0 to about 0.37).
    static TonalPalette ofHueOf(const QColor& color, double chroma);

    // The opaque shade of that tone (clamped to 0..100).
    QColor tone(double tone) const;

    double hue() const { return hue_; }
    double chroma() const { return chroma_; }

private:
    TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}

    double hue_;     // radians
    double chroma_;  // Oklab
};

// The tone (CIE L*, 0..100) of an opaque colour.
double toneOf(const QColor& color);

}  // namespace sk
