#include "ui/widgets/icons/material_icon_font.h"

#include "core/logging/log.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLatin1String>
#include <QRawFont>
#include <QStandardPaths>

#include <algorithm>
#include <string_view>
#include <utility>

namespace sk {
namespace {

// Every glyph name of the font and its code point, as the font's package lists them.
constexpr std::pair<std::string_view, char32_t> kMaterialGlyphCodepoints[] = {
#include SK_MATERIAL_ICON_CODEPOINTS
};

// The font's square: its glyphs are drawn on a grid of 24, from the baseline up.
constexpr qreal kMaterialGlyphGrid = 24;

// A name is looked up in the list as it stands, so no table of names is built for the first icon.
static_assert(std::ranges::is_sorted(kMaterialGlyphCodepoints, {}, [](const auto& entry) { return entry.first; }),
              "the glyph names come sorted");

// The font file mapped into memory rather than read into a copy of its whole length: the font
// reads its tables and the few glyphs drawn from the mapping, page by page. Kept mapped for the
// program's life, as the font uses it for as long as it is drawn; read whole where it cannot be
// mapped, and empty when it cannot be opened.
QByteArray mappedFontFile(const QString& path) {
    static QFile file;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    if (const uchar* mapped = file.map(0, file.size()))
        return QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(file.size()));
    return file.readAll();
}

const QRawFont& materialRawFont() {
    static const QRawFont font = [] {
        const QString path = materialIconFontPath();
        QRawFont raw(mappedFontFile(path), kMaterialGlyphGrid);
        if (!raw.isValid())
            log(QStringLiteral("Material icon font unreadable path=") + path, QStringLiteral("Icons"),
                LogLevel::warning);
        return raw;
    }();
    return font;
}

}  // namespace

void readMaterialIconFontAhead() { materialRawFont(); }

QString materialIconFontPath() {
    // Where the package put it when the program was built; else wherever the system keeps fonts.
    const QString built = QStringLiteral(SK_MATERIAL_ICONS_FONT);
    if (QFileInfo(built).isFile()) return built;
    const QString found = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation,
        QStringLiteral("fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
    return found.isEmpty() ? built : found;
}

std::optional<char32_t> materialGlyphCodepoint(QStringView glyphName) {
    const auto latin1 = [](std::string_view name) { return QLatin1String(name.data(), qsizetype(name.size())); };
    const auto* end = std::end(kMaterialGlyphCodepoints);
    const auto* found = std::lower_bound(std::begin(kMaterialGlyphCodepoints), end, glyphName,
                                         [&](const auto& entry, QStringView name) { return latin1(entry.first) < name; });
    if (found == end || latin1(found->first) != glyphName) return std::nullopt;
    return found->second;
}

std::optional<QPainterPath> materialGlyphOutline(char32_t codepoint) {
    static QHash<char32_t, QPainterPath> outlines;
    if (const auto kept = outlines.constFind(codepoint); kept != outlines.constEnd()) return *kept;
    const QRawFont& font = materialRawFont();
    if (!font.isValid() || !font.supportsCharacter(codepoint)) return std::nullopt;
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    if (glyphs.size() != 1 || glyphs.front() == 0) return std::nullopt;
    // The font puts its baseline at the bottom of the square.
    const QPainterPath outline = font.pathForGlyph(glyphs.front()).translated(0, kMaterialGlyphGrid);
    outlines.insert(codepoint, outline);
    return outline;
}

}  // namespace sk
