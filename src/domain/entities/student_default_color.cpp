/*
 * Derives a student's default colour from a text seed. generateStudentDefaultColorValue joins the
 * class id, the normalised name and the roster position, hashes them and turns the first four
 * digest bytes into hue, saturation and lightness, which opaqueFromHsl converts to ARGB. A change
 * to the seed, the use of the bytes or the rounding gives students other colours than those
 * already stored.
 */
#include "domain/entities/student_default_color.h"

#include "domain/common/digest.h"
#include "domain/common/unicode_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

std::uint32_t opaqueFromHsl(double hue, double saturation, double lightness) {
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hue / 60, 2) - 1));
    const double m = lightness - chroma / 2;
    // Hues from 300 up match no branch below and keep these values.
    double r = chroma, g = 0, b = x;
    if (hue < 60) {
        r = chroma, g = x, b = 0;
    } else if (hue < 120) {
        r = x, g = chroma, b = 0;
    } else if (hue < 180) {
        r = 0, g = chroma, b = x;
    } else if (hue < 240) {
        r = 0, g = x, b = chroma;
    } else if (hue < 300) {
        r = x, g = 0, b = chroma;
    }
    // std::lround rounds halves away from zero, as the stored colours were made. Each channel
    // is within 0..255, since value + m lies in 0..1.
    const auto channel = [m](double value) { return static_cast<std::uint32_t>(std::lround((value + m) * 255)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

QString normalizeStudentColorSeedDisplayName(const QString& displayName) {
    QStringList pieces;
    QString piece;
    const auto endPiece = [&] {
        if (!piece.isEmpty()) pieces.append(piece);
        piece.clear();
    };
    // Walks code points, not UTF-16 units, so that a surrogate pair stays one character.
    for (const char32_t codePoint : trimUnicode(displayName).toLower().toUcs4()) {
        if (isUnicodeWhiteSpace(codePoint)) {
            endPiece();
        } else {
            piece.append(QString::fromUcs4(&codePoint, 1));
        }
    }
    endPiece();
    return pieces.isEmpty() ? QStringLiteral("_") : pieces.join(QLatin1Char(' '));
}

std::uint32_t generateStudentDefaultColorValue(const QString& classScopeId, const QString& displayName,
                                               std::int64_t rosterPosition) {
    const QString seed = classScopeId + QLatin1Char('|') + normalizeStudentColorSeedDisplayName(displayName) +
                         QLatin1Char('|') + QString::number(rosterPosition);
    const QString digest = sha256Hex(seed);
    // Two hex digits of the digest make a byte: 0x01 and 0x68 as the first two give 1 * 256 + 104
    // = 360, and % 360 makes that hue 0, inside the range opaqueFromHsl expects.
    const auto digestByte = [&digest](int index) { return digest.mid(index * 2, 2).toInt(nullptr, 16); };
    const double hue = (digestByte(0) * 256 + digestByte(1)) % 360;
    const double saturation = std::clamp(digestByte(2) / 255.0 * 0.14 + 0.58, 0.0, 1.0);
    const double lightness = std::clamp(digestByte(3) / 255.0 * 0.12 + 0.46, 0.0, 1.0);
    return opaqueFromHsl(hue, saturation, lightness);
}

}  // namespace sk
