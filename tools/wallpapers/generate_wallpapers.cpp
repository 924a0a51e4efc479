// Draws the 25 built-in wallpapers of the secondary panel as SVG files, "wallpaper_01.svg" to
// "wallpaper_25.svg", into the folder named on the command line. Five calm compositions (hills,
// waves, bubbles, ribbons, arches) in five colourings each, spread around the colour wheel so
// that no two look alike. Every colour is a pastel at least as light as kMinimumLuminance, so the
// panel's dark text keeps a contrast of 4.5:1 over any part of any picture (the ui tests check
// it); the dark theme veils the pictures itself. The output depends on nothing but this file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 400;
constexpr double kHeight = 560;
constexpr int kWallpaperCount = 25;
constexpr int kCompositionCount = 5;
// The relative luminance (WCAG) below which no colour of a wallpaper goes.
constexpr double kMinimumLuminance = 0.56;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1, sRGB
};

Rgb fromHsl(double hue, double saturation, double lightness) {
    const double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    Rgb rgb;
    if (h < 1) rgb = {chroma, x, 0};
    else if (h < 2) rgb = {x, chroma, 0};
    else if (h < 3) rgb = {0, chroma, x};
    else if (h < 4) rgb = {0, x, chroma};
    else if (h < 5) rgb = {x, 0, chroma};
    else rgb = {chroma, 0, x};
    const double m = lightness - chroma / 2;
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

// The pastel of that hue and saturation, raised from `lightness` until it is light enough.
Rgb pastel(double hue, double saturation, double lightness) {
    Rgb colour = fromHsl(hue, saturation, lightness);
    while (luminance(colour) < kMinimumLuminance && lightness < 1) {
        lightness = std::fmin(1.0, lightness + 0.005);
        colour = fromHsl(hue, saturation, lightness);
    }
    return colour;
}

std::string hex(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A small generator of its own, so that the pictures come out the same with every compiler.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint64_t state_;
};

// The colours of one wallpaper, lightest first.
struct Palette {
    Rgb sky, far, middle, near, accent, glow;
};

Palette paletteFor(double hue) {
    const double neighbour = hue + 38;
    return {pastel(hue, 0.45, 0.96), pastel(hue, 0.50, 0.91),    pastel(neighbour, 0.48, 0.86),
            pastel(hue, 0.52, 0.81), pastel(hue + 180, 0.40, 0.88), pastel(neighbour, 0.70, 0.93)};
}

struct Point {
    double x, y;
};

// A smooth curve through the points (Catmull-Rom turned into cubic Béziers), as path commands
// that continue from the first point.
std::string smoothThrough(const std::vector<Point>& points) {
    std::ostringstream path;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point p0 = points[i == 0 ? 0 : i - 1];
        const Point p1 = points[i];
        const Point p2 = points[i + 1];
        const Point p3 = points[i + 2 < points.size() ? i + 2 : i + 1];
        path << " C" << number(p1.x + (p2.x - p0.x) / 6) << ',' << number(p1.y + (p2.y - p0.y) / 6) << ' '
             << number(p2.x - (p3.x - p1.x) / 6) << ',' << number(p2.y - (p3.y - p1.y) / 6) << ' ' << number(p2.x)
             << ',' << number(p2.y);
    }
    return path.str();
}

// The points of a gentle line across the picture around `level`, `swing` up or down.
std::vector<Point> gentleLine(Random& random, double level, double swing, int stops) {
    std::vector<Point> points;
    for (int i = 0; i <= stops; ++i) {
        const double x = -40 + (kWidth + 80) * i / stops;
        points.push_back({x, level + random.between(-swing, swing)});
    }
    return points;
}

// The area under a line, down to the bottom edge.
std::string areaUnder(const std::vector<Point>& line, const std::string& fill, double opacity = 1) {
    std::ostringstream shape;
    shape << "  <path d=\"M" << number(line.front().x) << ',' << number(line.front().y) << smoothThrough(line) << " L"
          << number(line.back().x) << ',' << number(kHeight + 10) << " L" << number(line.front().x) << ','
          << number(kHeight + 10) << " Z\" fill=\"" << fill << '"';
    if (opacity < 1) shape << " fill-opacity=\"" << number(opacity) << '"';
    shape << "/>\n";
    return shape.str();
}

std::string backdrop(const Palette& colours) {
    return "  <defs>\n    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n      <stop offset=\"0\" stop-color=\"" +
           hex(colours.sky) + "\"/>\n      <stop offset=\"1\" stop-color=\"" + hex(colours.far) +
           "\"/>\n    </linearGradient>\n  </defs>\n  <rect width=\"" + number(kWidth) + "\" height=\"" +
           number(kHeight) + "\" fill=\"url(#sky)\"/>\n";
}

// Rolling hills, lighter toward the horizon.
std::string hills(const Palette& colours, Random& random) {
    std::string body = backdrop(colours);
    body += "  <circle cx=\"" + number(random.between(90, 310)) + "\" cy=\"" + number(kHeight * 0.42) +
            "\" r=\"38\" fill=\"" + hex(colours.glow) + "\"/>\n";
    const Rgb layers[] = {colours.far, colours.middle, colours.accent, colours.near};
    for (int layer = 0; layer < 4; ++layer) {
        body += areaUnder(gentleLine(random, kHeight * (0.56 + 0.11 * layer), 22, 4), hex(layers[layer]));
    }
    return body;
}

// Bands of sea, each with a line of foam along its crest.
std::string waves(const Palette& colours, Random& random) {
    std::string body = backdrop(colours);
    const Rgb bands[] = {colours.middle, colours.far, colours.near, colours.accent, colours.middle};
    for (int band = 0; band < 5; ++band) {
        const double level = kHeight * (0.5 + 0.1 * band);
        const double phase = random.between(0, 2 * kPi);
        const double amplitude = random.between(8, 15);
        std::vector<Point> crest;
        for (int i = 0; i <= 12; ++i) {
            const double x = -40 + (kWidth + 80) * i / 12;
            crest.push_back({x, level + amplitude * std::sin(phase + x / 62)});
        }
        body += areaUnder(crest, hex(bands[band]));
        body += "  <path d=\"M" + number(crest.front().x) + ',' + number(crest.front().y) + smoothThrough(crest) +
                "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.55\" stroke-width=\"3\"/>\n";
    }
    return body;
}

// Soft bubbles rising from the bottom.
std::string bubbles(const Palette& colours, Random& random) {
    std::string body = backdrop(colours);
    body += areaUnder(gentleLine(random, kHeight * 0.8, 12, 3), hex(colours.middle));
    const Rgb fills[] = {colours.near, colours.accent, colours.glow, colours.middle};
    for (int i = 0; i < 22; ++i) {
        const double y = kHeight * (0.3 + 0.7 * std::sqrt(random.next()));
        body += "  <circle cx=\"" + number(random.between(0, kWidth)) + "\" cy=\"" + number(y) + "\" r=\"" +
                number(random.between(10, 56)) + "\" fill=\"" + hex(fills[i % 4]) + "\" fill-opacity=\"" +
                number(random.between(0.45, 0.85)) + "\"/>\n";
    }
    return body;
}

// Wide ribbons flowing up across the picture.
std::string ribbons(const Palette& colours, Random& random) {
    std::string body = backdrop(colours);
    const Rgb fills[] = {colours.middle, colours.accent, colours.near, colours.glow};
    for (int ribbon = 0; ribbon < 4; ++ribbon) {
        const double start = kHeight * (0.62 + 0.12 * ribbon);
        const double rise = random.between(120, 200);
        const double width = random.between(34, 56);
        std::vector<Point> upper, lower;
        for (int i = 0; i <= 4; ++i) {
            const double x = -40 + (kWidth + 80) * i / 4;
            const double y = start - rise * i / 4 + random.between(-14, 14);
            upper.push_back({x, y});
            lower.push_back({x, y + width});
        }
        std::vector<Point> back(lower.rbegin(), lower.rend());
        body += "  <path d=\"M" + number(upper.front().x) + ',' + number(upper.front().y) + smoothThrough(upper) +
                " L" + number(back.front().x) + ',' + number(back.front().y) + smoothThrough(back) + " Z\" fill=\"" +
                hex(fills[ribbon]) + "\" fill-opacity=\"0.9\"/>\n";
    }
    body += areaUnder(gentleLine(random, kHeight * 0.93, 8, 3), hex(colours.near));
    return body;
}

// Arches rising from the bottom edge like a morning sun.
std::string arches(const Palette& colours, Random& random) {
    std::string body = backdrop(colours);
    const double centre = random.between(kWidth * 0.25, kWidth * 0.75);
    const Rgb rings[] = {colours.far, colours.glow, colours.middle, colours.accent, colours.near, colours.glow};
    for (int ring = 0; ring < 6; ++ring) {
        body += "  <circle cx=\"" + number(centre) + "\" cy=\"" + number(kHeight + 30) + "\" r=\"" +
                number(330 - ring * 52) + "\" fill=\"" + hex(rings[ring]) + "\"/>\n";
    }
    return body;
}

using Composition = std::function<std::string(const Palette&, Random&)>;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    const Composition compositions[kCompositionCount] = {hills, waves, bubbles, ribbons, arches};
    for (int index = 0; index < kWallpaperCount; ++index) {
        // Each row of five holds the five compositions; the rows step round the colour wheel.
        const int composition = index % kCompositionCount;
        const double hue = 200 + composition * 14.4 + (index / kCompositionCount) * 72.0;
        Random random(static_cast<std::uint64_t>(index) + 1);
        char name[32];
        std::snprintf(name, sizeof name, "/wallpaper_%02d.svg", index + 1);
        std::ofstream file(folder + name);
        file << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(kWidth) << "\" height=\""
             << number(kHeight) << "\" viewBox=\"0 0 " << number(kWidth) << ' ' << number(kHeight) << "\">\n"
             << compositions[composition](paletteFor(hue), random) << "</svg>\n";
        if (!file) {
            std::cerr << "cannot write " << folder << name << '\n';
            return 1;
        }
    }
    return 0;
}
