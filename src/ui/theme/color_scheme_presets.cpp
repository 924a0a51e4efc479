/*
 * Holds the table of colour presets and derives from it their theme colours, their names and the
 * list offered for choice. Lookups go through `rowOf`, which turns the enum value into a row index
 * and sends `custom` to the materialBaseline row, so callers need no case of their own for it.
 * Colours pass from the row through tonal palettes, where the brightness decides only the tone.
 * Display names start from the row's name, which is either swapped for a fixed one or title-cased.
 * The table is constant, and the offered list is built once at first use.
 */
#include "ui/theme/color_scheme_presets.h"

#include "ui/theme/tonal_palette.h"

#include <QRegularExpression>

namespace sk {
namespace {

// The table, in the order of ColorSchemePreset: a name and the key colours (primary, secondary,
// tertiary) whose hue and chroma the palettes keep. Drawn up for this program.
struct PresetRow {
    // Read as Latin-1, so characters outside that set would come out wrong.
    const char* name;
    // 0xRRGGBB with no alpha byte; QColor's QRgb constructor makes them opaque all the same.
    QRgb primary, secondary, tertiary;
};

// The enum value is the row index, so a new preset needs its row at the same position as in the
// enum, and `custom`, which has no row, has to stay the enum's last value. Too many rows do not
// compile, but a missing one does: the array's last entry is then filled with a null name and
// black colours, and the rows after the gap belong to the wrong presets.
constexpr std::array<PresetRow, kColorSchemePresetCount - 1> kRows{{
    {"Material default", 0x5B3FA8, 0x1E8C84, 0x9A5B2E},
    {"Material high contrast", 0x3A1D8C, 0x00695F, 0x7A3300},
    {"Blue delight", 0x1F5FAF, 0x4A7FA8, 0x2E8C9A},
    {"Indigo nights", 0x35459C, 0x5E6AB0, 0x7C4D9E},
    {"Hippie blue", 0x3F7E98, 0x6A9AAE, 0xA76B4C},
    {"Mosque cyan", 0x2F8DB3, 0x4C9CA8, 0x5F7FBF},
    {"Brand blues", 0x1D4E89, 0x3F7CB8, 0x5E5FA8},
    {"Deep blue sea", 0x173F7A, 0x2D6A8F, 0x1E7F86},
    {"Pink sakura", 0xB5557A, 0xA96E86, 0x8F6AA6},
    {"Oh mandy red", 0xB8363F, 0xA45A5E, 0x9C6B3A},
    {"Red tornado", 0xB71C1C, 0x9E4A45, 0xA2652A},
    {"Red red wine", 0x8E2437, 0x8A4A58, 0x7C5A2C},
    {"Eggplant purple", 0x6A3F6E, 0x7D5C7F, 0x8A5A4A},
    {"Green forest", 0x2E7D32, 0x557A52, 0x2F7C78},
    {"Green money", 0x3B7A4A, 0x5E7F5C, 0x6C7A34},
    {"Green jungle", 0x1F6B4A, 0x3F7A63, 0x4E6F2E},
    {"Grey law", 0x4E5D6C, 0x68737F, 0x6F6A80},
    {"Green wasabi", 0x6C8A2E, 0x7A8A52, 0x4E8A66},
    {"Gold sunset", 0xA8741F, 0x9A7A4A, 0xA0552E},
    {"Mango mojito", 0xC0782A, 0xA07A52, 0x6F8A3A},
    {"Amber blue", 0xB07A12, 0x3F6E9E, 0x7A6A3A},
    {"Vesuvius burned", 0x9A4A2A, 0x8A5A48, 0x8A6A2A},
    {"Deep purple", 0x5A2D9A, 0x6E5A9A, 0x9A4A7A},
    {"Ebony clay", 0x2C3A4A, 0x4E5A66, 0x5A6A4A},
    {"Barossa", 0x5E2A44, 0x6E4A5A, 0x7A5A3A},
    {"Shark and orange", 0x2E3238, 0xB8641E, 0x5A6470},
    {"Big stone tulip", 0x2A3A50, 0xB08A3A, 0x4A6A7A},
    {"Damask and lunar", 0xB05A3E, 0x8A6A5A, 0x5A7A8A},
    {"Bahama and trinidad", 0x1E5A8A, 0xC05A2A, 0x3A7A8A},
    {"Mallard and valencia", 0x2E5A3A, 0xB8504A, 0x5A7A4A},
    {"Espresso and crema", 0x4A2E22, 0x9A7A5A, 0x6A5A3A},
    {"Outer space stage", 0x2E3A42, 0x5A7A8A, 0x8A4A3A},
    {"Blue whale", 0x1A3A5A, 0x2E6A7A, 0x5A5A8A},
    {"San juan blue", 0x3A5478, 0x5A6E8A, 0x7A5A6E},
    {"Rosewood", 0x7A2E3A, 0x8A5A5E, 0x9A6A3A},
    {"Blumine", 0x1E5A72, 0x4A7A8A, 0x6A6A9A},
    {"Flutter dash", 0x3A6EC0, 0x4A8AC8, 0x3A9A8A},
    {"Material 3 purple", 0x6750A4, 0x625B71, 0x7D5260},
    {"Verdun hemlock", 0x5A6A2A, 0x6A6A4A, 0x4A6A5A},
    {"Dell genoa green", 0x3A6A2E, 0x2E7A6A, 0x6A7A3A},
    {"Red M3", 0xB3261E, 0x8C4A43, 0x7A5A2E},
    {"Pink M3", 0xB0246A, 0x8C4A66, 0x8C4A3A},
    {"Purple M3", 0x7E2E9E, 0x6E4A7E, 0x8C4A5A},
    {"Indigo M3", 0x3A4AA8, 0x5A5E80, 0x7A4A7A},
    {"Blue M3", 0x1E5FB8, 0x52627A, 0x6A5A8A},
    {"Cyan M3", 0x00687A, 0x4A6268, 0x525E7D},
    {"Teal M3", 0x006A60, 0x4A635F, 0x456179},
    {"Green M3", 0x2E6E2A, 0x53634E, 0x38656A},
    {"Lime M3", 0x5A6A00, 0x5C6146, 0x3C6659},
    {"Yellow M3", 0x6E5E00, 0x665E40, 0x43664E},
    {"Orange M3", 0x8A5000, 0x725A42, 0x58633A},
    {"Deep orange M3", 0xA23A12, 0x77574C, 0x6C5D2F},
    {"Black and white", 0x111111, 0x444444, 0x777777},
    {"Greys", 0x4A4A4A, 0x6A6A6A, 0x5A5A5A},
    {"Sepia", 0x6A5038, 0x7A6450, 0x7A5A3A},
    {"Shad blue", 0x2563EB, 0x64748B, 0x3B82F6},
    {"Shad gray", 0x1F2937, 0x6B7280, 0x374151},
    {"Shad green", 0x16A34A, 0x64748B, 0x22C55E},
    {"Shad neutral", 0x171717, 0x737373, 0x404040},
    {"Shad orange", 0xEA580C, 0x78716C, 0xF97316},
    {"Shad red", 0xDC2626, 0x78716C, 0xEF4444},
    {"Shad rose", 0xE11D48, 0x71717A, 0xF43F5E},
    {"Shad slate", 0x0F172A, 0x64748B, 0x334155},
    {"Shad stone", 0x1C1917, 0x78716C, 0x44403C},
    {"Shad violet", 0x7C3AED, 0x71717A, 0x8B5CF6},
    {"Shad yellow", 0xCA8A04, 0x78716C, 0xEAB308},
    {"Shad zinc", 0x18181B, 0x71717A, 0x3F3F46},
}};

// These are left out of the offered list only. They keep their rows, so settings that name one of
// them still get its colours and name.
constexpr ColorSchemePreset kNotOffered[] = {
    ColorSchemePreset::blackWhite, ColorSchemePreset::greys,       ColorSchemePreset::sepia,
    ColorSchemePreset::shadBlue,   ColorSchemePreset::shadGray,    ColorSchemePreset::shadGreen,
    ColorSchemePreset::shadNeutral, ColorSchemePreset::shadOrange, ColorSchemePreset::shadRed,
    ColorSchemePreset::shadRose,   ColorSchemePreset::shadSlate,   ColorSchemePreset::shadStone,
    ColorSchemePreset::shadViolet, ColorSchemePreset::shadYellow,  ColorSchemePreset::shadZinc,
};

// The recursion goes one step deep at most, since materialBaseline has colours. The index is not
// checked, so `preset` has to be a real value of the enum. The reference points into the constant
// table and stays valid for the whole run.
const PresetRow& rowOf(ColorSchemePreset preset) {
    if (!presetHasColors(preset)) return rowOf(ColorSchemePreset::materialBaseline);
    return kRows[static_cast<std::size_t>(preset)];
}

}  // namespace

bool presetHasColors(ColorSchemePreset preset) { return preset != ColorSchemePreset::custom; }

QString presetTableName(ColorSchemePreset preset) { return QString::fromLatin1(rowOf(preset).name); }

// The row's colours are not returned as they stand: each gives a palette, from which the light
// theme takes tone 40 for the key and 90 for the container, the dark theme 80 and 30. For "Blue
// delight" the light primary is thus 0x1F5FAF brought to tone 40. The palettes are built anew at
// each call.
PresetColorSet presetColorSet(ColorSchemePreset preset, bool dark) {
    const PresetRow& row = rowOf(preset);
    const TonalPalette primary = TonalPalette::of(QColor(row.primary));
    const TonalPalette secondary = TonalPalette::of(QColor(row.secondary));
    const TonalPalette tertiary = TonalPalette::of(QColor(row.tertiary));
    const double key = dark ? 80 : 40;
    const double container = dark ? 30 : 90;
    // The values are matched to the fields of PresetColorSet by position, each key colour followed
    // by its container, so reordering the fields would swap colours without an error.
    return {primary.tone(key),   primary.tone(container),  secondary.tone(key),
            secondary.tone(container), tertiary.tone(key), tertiary.tone(container)};
}

const QList<ColorSchemePreset>& appThemeSchemes() {
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // order is that of `allColorSchemePresets`.
    static const QList<ColorSchemePreset> offered = [] {
        QList<ColorSchemePreset> presets;
        for (const ColorSchemePreset preset : allColorSchemePresets()) {
            if (!presetHasColors(preset) || std::find(std::begin(kNotOffered), std::end(kNotOffered), preset) !=
                                                std::end(kNotOffered)) {
                continue;
            }
            presets.append(preset);
        }
        return presets;
    }();
    return offered;
}

// Lower-casing the rest of a word also flattens capitals inside it: "iOS" becomes "Ios", while
// "Red M3" is unchanged. Leading, trailing and repeated blanks vanish, and a name of blanks alone
// gives an empty string.
QString titleCased(const QString& name) {
    QStringList words = name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (QString& word : words) {
        word = word.size() == 1 ? word.toUpper() : word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

QString humanisedIdentifier(const QString& identifier) {
    QString spaced = identifier;
    // The look-around patterns match the empty place between two characters, so a blank is
    // inserted and no letter is lost. "material3Purple" becomes "material3 Purple" here and
    // "material 3 Purple" in the next step. Only ASCII letters and digits count, and a run of
    // capitals stays together.
    spaced.replace(QRegularExpression(QStringLiteral("(?<=[a-z0-9])(?=[A-Z])")), QStringLiteral(" "));
    spaced.replace(QRegularExpression(QStringLiteral("(?<=[A-Za-z])(?=[0-9])")), QStringLiteral(" "));
    QStringList parts = spaced.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Unlike `titleCased`, this leaves the rest of each part as it is, so capitals further in
    // survive.
    for (QString& part : parts) part = part.left(1).toUpper() + part.mid(1);
    return parts.join(QLatin1Char(' '));
}

QString presetDisplayName(ColorSchemePreset preset) {
    const QString name = presetTableName(preset).trimmed();
    // Lower case and single blanks let the renames below match however the table spaces or
    // capitalises the name. Changing a word of one of those three names in the table ends its
    // rename, and the title-cased table name shows instead.
    const QString key = name.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                            .join(QLatin1Char(' '));
    if (key == QLatin1String("red red wine")) return QStringLiteral("Red Sea");
    if (key == QLatin1String("eggplant purple")) return QStringLiteral("Luxury Purple");
    if (key == QLatin1String("mosque cyan")) return QStringLiteral("Cool Cyan");
    // The identifier stands in only for a row whose name is empty, and it is title-cased like a
    // table name.
    return titleCased(name.isEmpty() ? humanisedIdentifier(colorSchemePresetName(preset)) : name);
}

std::array<QColor, 3> presetPreviewColors(ColorSchemePreset preset) {
    // The light colours are used whatever theme is on, so a preset's preview looks the same in
    // both. They are the tone 40 colours of the light theme, not the raw ones of the table.
    const PresetColorSet light = presetColorSet(preset, false);
    return {light.primary, light.secondary, light.tertiary};
}

}  // namespace sk
