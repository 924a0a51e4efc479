/*
 * Registers font files with Qt's application font database and builds the ordered family list that
 * PDF text is drawn with. Loading takes the regular, bold and symbols files first, and a failure
 * in one of them ends it; the script faces follow and can drop out one by one. The finished list
 * runs from the text family through the script families that registered to the symbols family.
 * That list is the theme's only state, set once in the constructor and handed unchanged to each
 * font the theme makes.
 */
#include "application/export/pdf/font_theme.h"

#include "core/logging/log.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace sk::pdf {
namespace {

const QString kNotoFolder = QStringLiteral("/usr/share/fonts/truetype/noto/");
const QString kNotoCjkFolder = QStringLiteral("/usr/share/fonts/opentype/noto/");

// The families the file registers, or the failure that names the file.
Result<QStringList, PdfError> registerFontFile(const QString& path) {
    const auto unavailable = [&path] {
        return Failure{PdfError{PdfError::Kind::fontUnavailable,
                                QStringLiteral("The PDF font file %1 could not be loaded.").arg(path)}};
    };
    // A missing path or a directory is turned away here, before Qt is asked to load it.
    if (!QFileInfo(path).isFile()) return unavailable();
    const int id = QFontDatabase::addApplicationFont(path);
    // Qt returns -1 for a file it cannot load, so the families are asked for only with a valid id.
    // The empty list then covers both a failed load and a file without families, and a Success
    // holds at least one name, which load() relies on when it takes first().
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return unavailable();
    return Success{families};
}

// Whether every file of `face` registered and one of them holds its family.
bool registerScriptFace(const ScriptFace& face) {
    bool holdsFamily = false;
    for (const QString& file : face.files) {
        const auto families = registerFontFile(file);
        if (families.isFailure()) {
            log(QStringLiteral("PDF script font missing family=%1 file=%2").arg(face.family, file),
                QStringLiteral("FontTheme"), LogLevel::warning);
            // The first bad file rejects the whole face, but files registered before it stay in
            // the font database.
            return false;
        }
        // A collection can report several families, so the wanted name is searched for instead of
        // taking the first. One file that has it is enough; a face with no files ends as false.
        holdsFamily = holdsFamily || families.value().contains(face.family);
    }
    return holdsFamily;
}

ScriptFace notoFace(const QString& family, const QString& fileStem) {
    // The stem NotoSansThai gives NotoSansThai-Regular.ttf and NotoSansThai-Bold.ttf in the
    // truetype folder. The CJK face is spelled out in debianNoto() because its files are .ttc
    // collections in another folder.
    return {family, {kNotoFolder + fileStem + QStringLiteral("-Regular.ttf"), kNotoFolder + fileStem + QStringLiteral("-Bold.ttf")}};
}

}  // namespace

FontFiles FontFiles::debianNoto() {
    return {kNotoFolder + QStringLiteral("NotoSans-Regular.ttf"),
            kNotoFolder + QStringLiteral("NotoSans-Bold.ttf"),
            kNotoFolder + QStringLiteral("NotoSansSymbols2-Regular.ttf"),
            {
                // Chinese names are written in simplified characters in Malaysia.
                {QStringLiteral("Noto Sans CJK SC"),
                 {kNotoCjkFolder + QStringLiteral("NotoSansCJK-Regular.ttc"),
                  kNotoCjkFolder + QStringLiteral("NotoSansCJK-Bold.ttc")}},
                notoFace(QStringLiteral("Noto Sans Tamil"), QStringLiteral("NotoSansTamil")),
                notoFace(QStringLiteral("Noto Sans Arabic"), QStringLiteral("NotoSansArabic")),
                notoFace(QStringLiteral("Noto Sans Malayalam"), QStringLiteral("NotoSansMalayalam")),
                notoFace(QStringLiteral("Noto Sans Telugu"), QStringLiteral("NotoSansTelugu")),
                notoFace(QStringLiteral("Noto Sans Gurmukhi"), QStringLiteral("NotoSansGurmukhi")),
                notoFace(QStringLiteral("Noto Sans Devanagari"), QStringLiteral("NotoSansDevanagari")),
                notoFace(QStringLiteral("Noto Sans Bengali"), QStringLiteral("NotoSansBengali")),
                notoFace(QStringLiteral("Noto Sans Sinhala"), QStringLiteral("NotoSansSinhala")),
                notoFace(QStringLiteral("Noto Sans Thai"), QStringLiteral("NotoSansThai")),
            }};
}

Result<std::shared_ptr<const FontTheme>, PdfError> FontTheme::load(const FontFiles& files) {
    const auto regular = registerFontFile(files.regular);
    if (regular.isFailure()) return Failure{regular.error()};
    // The bold file's family name is not kept. font() asks for bold by weight under the regular
    // file's family, so both files need to carry the same family name.
    const auto bold = registerFontFile(files.bold);
    if (bold.isFailure()) return Failure{bold.error()};
    const auto symbols = registerFontFile(files.symbols);
    if (symbols.isFailure()) return Failure{symbols.error()};
    QStringList families{regular.value().first()};
    for (const ScriptFace& face : files.scripts) {
        if (registerScriptFace(face)) families.append(face.family);
    }
    // The symbols family goes last because symbolsFamily() reads the back of the list, just as
    // textFamily() reads the front.
    families.append(symbols.value().first());
    // The constructor is private, so std::make_shared could not reach it.
    return Success{std::shared_ptr<const FontTheme>(new FontTheme(std::move(families)))};
}

FontTheme::FontTheme(QStringList families) : families_(std::move(families)) {}

QFont FontTheme::font(qreal size, bool bold) const {
    QFont font;
    font.setFamilies(families_);
    font.setPointSizeF(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Outline metrics without hinting, so that a line measures the same in every document.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace sk::pdf
