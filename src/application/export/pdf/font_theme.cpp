#include "application/export/pdf/font_theme.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace sk::pdf {
namespace {

const QString kNotoFolder = QStringLiteral("/usr/share/fonts/truetype/noto/");

// The family name the file registers, or the failure that names the file.
Result<QString, PdfError> registerFontFile(const QString& path) {
    const auto unavailable = [&path] {
        return Failure{PdfError{PdfError::Kind::fontUnavailable,
                                QStringLiteral("The PDF font file %1 could not be loaded.").arg(path)}};
    };
    if (!QFileInfo(path).isFile()) return unavailable();
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return unavailable();
    return Success{families.first()};
}

}  // namespace

FontFiles FontFiles::debianNoto() {
    return {kNotoFolder + QStringLiteral("NotoSans-Regular.ttf"), kNotoFolder + QStringLiteral("NotoSans-Bold.ttf"),
            kNotoFolder + QStringLiteral("NotoSansSymbols2-Regular.ttf")};
}

Result<std::shared_ptr<const FontTheme>, PdfError> FontTheme::load(const FontFiles& files) {
    const auto regular = registerFontFile(files.regular);
    if (regular.isFailure()) return Failure{regular.error()};
    const auto bold = registerFontFile(files.bold);
    if (bold.isFailure()) return Failure{bold.error()};
    const auto symbols = registerFontFile(files.symbols);
    if (symbols.isFailure()) return Failure{symbols.error()};
    return Success{std::shared_ptr<const FontTheme>(new FontTheme(regular.value(), symbols.value()))};
}

FontTheme::FontTheme(QString textFamily, QString symbolsFamily)
    : textFamily_(std::move(textFamily)), symbolsFamily_(std::move(symbolsFamily)) {}

QFont FontTheme::font(qreal size, bool bold) const {
    QFont font;
    font.setFamilies({textFamily_, symbolsFamily_});
    font.setPointSizeF(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Outline metrics without hinting, so that a line measures the same in every document.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace sk::pdf
