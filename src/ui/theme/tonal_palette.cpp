#include "ui/theme/tonal_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sk {
namespace {

using Vec3 = std::array<double, 3>;

double toLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double channel) {
    return channel <= 0.0031308 ? 12.92 * channel : 1.055 * std::pow(channel, 1 / 2.4) - 0.055;
}

Vec3 linearRgbToOklab(const Vec3& rgb) {
    const double l = std::cbrt(0.4122214708 * rgb[0] + 0.5363325363 * rgb[1] + 0.0514459929 * rgb[2]);
    const double m = std::cbrt(0.2119034982 * rgb[0] + 0.6806995451 * rgb[1] + 0.1073969566 * rgb[2]);
    const double s = std::cbrt(0.0883024619 * rgb[0] + 0.2817188376 * rgb[1] + 0.6299787005 * rgb[2]);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// Multiplied out rather than through std::pow: a shade is searched in about a thousand steps, and
// the theme's shades are worked out before the first window shows.
double cube(double x) { return x * x * x; }

Vec3 oklabToLinearRgb(const Vec3& lab) {
    const double l = cube(lab[0] + 0.3963377774 * lab[1] + 0.2158037573 * lab[2]);
    const double m = cube(lab[0] - 0.1055613458 * lab[1] - 0.0638541728 * lab[2]);
    const double s = cube(lab[0] - 0.0894841775 * lab[1] - 1.2914855480 * lab[2]);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

Vec3 linearRgbOf(const QColor& color) {
    return {toLinear(color.redF()), toLinear(color.greenF()), toLinear(color.blueF())};
}

double luminanceOf(const Vec3& rgb) { return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]; }

// CIE L* to relative luminance.
double luminanceOfTone(double tone) {
    const double f = (tone + 16) / 116;
    return tone > 8 ? f * f * f : tone / 903.2962962;
}

bool inGamut(const Vec3& rgb) {
    constexpr double slack = 1e-7;
    return std::all_of(rgb.begin(), rgb.end(), [](double c) { return c >= -slack && c <= 1 + slack; });
}

// The Oklab colour of that hue and chroma whose luminance is the target's; searched on Oklab
// lightness, which grows with luminance for a fixed hue and chroma.
Vec3 colourOfLuminance(double hue, double chroma, double luminance) {
    const double a = chroma * std::cos(hue);
    const double b = chroma * std::sin(hue);
    double low = 0, high = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        (luminanceOf(oklabToLinearRgb({mid, a, b})) < luminance ? low : high) = mid;
    }
    return oklabToLinearRgb({(low + high) / 2, a, b});
}

QColor toColor(const Vec3& rgb) {
    auto channel = [](double c) { return std::clamp(fromLinear(std::clamp(c, 0.0, 1.0)), 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(channel(rgb[0])), static_cast<float>(channel(rgb[1])),
                            static_cast<float>(channel(rgb[2])));
}

}  // namespace

TonalPalette TonalPalette::of(const QColor& color) {
    const Vec3 lab = linearRgbToOklab(linearRgbOf(color));
    return {std::atan2(lab[2], lab[1]), std::hypot(lab[1], lab[2])};
}

TonalPalette TonalPalette::ofHueOf(const QColor& color, double chroma) { return {of(color).hue_, chroma}; }

QColor TonalPalette::tone(double tone) const {
    const double luminance = luminanceOfTone(std::clamp(tone, 0.0, 100.0));
    const Vec3 full = colourOfLuminance(hue_, chroma_, luminance);
    if (inGamut(full)) return toColor(full);
    // Lower the chroma until the shade fits in sRGB; the hue and the tone stay exact.
    double fits = 0, tooMuch = chroma_;
    Vec3 best = colourOfLuminance(hue_, 0, luminance);
    for (int i = 0; i < 24; ++i) {
        const double mid = (fits + tooMuch) / 2;
        const Vec3 rgb = colourOfLuminance(hue_, mid, luminance);
        if (inGamut(rgb)) {
            fits = mid;
            best = rgb;
        } else {
            tooMuch = mid;
        }
    }
    return toColor(best);
}

double toneOf(const QColor& color) {
    const double y = luminanceOf(linearRgbOf(color));
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 903.2962962;
}

}  // namespace sk
