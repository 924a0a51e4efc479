/*
 * Checks that FontTheme::load turns a set of font file paths into either a theme with an ordered
 * family list or an error that names the file at fault. The tests start from the Debian Noto set,
 * so those fonts must be installed where they run, and they swap single entries to reach the other
 * outcomes.
 */
#include "application/export/pdf/font_theme.h"

#include "support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sk::pdf {
namespace font_theme_test {
namespace {

TEST(FontThemeTest, TheDebianNotoFilesGiveTheTextAndSymbolsFamilies) {
    const auto theme = FontTheme::load(FontFiles::debianNoto());
    ASSERT_TRUE(theme.isSuccess()) << theme.error().message.toStdString();
    EXPECT_EQ(theme.value()->textFamily(), "Noto Sans");
    EXPECT_EQ(theme.value()->symbolsFamily(), "Noto Sans Symbols2");

    // Chinese and Tamil names take their own faces, before the symbols.
    const QStringList families = theme.value()->families();
    // Stops the test before mid and back read from a list that is too short. The size is a lower
    // bound, so more script faces may sit between the Tamil face and the symbols.
    ASSERT_GE(families.size(), 4);
    EXPECT_EQ(families.mid(0, 3), (QStringList{"Noto Sans", "Noto Sans CJK SC", "Noto Sans Tamil"}));
    EXPECT_EQ(families.back(), "Noto Sans Symbols2");

    const QFont bold = theme.value()->font(14, true);
    EXPECT_EQ(bold.families(), families);
    EXPECT_DOUBLE_EQ(bold.pointSizeF(), 14);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(theme.value()->font(10, false).weight(), QFont::Normal);
}

TEST(FontThemeTest, AMissingOrBrokenFontFileFailsNamingTheFile) {
    const sk::test::TempDir folder;  // not the PDF tests' own sk::pdf::test
    const QString notAFont = QString::fromStdString((folder / "NotoSans-Bold.ttf").string());
    QFile file(notAFont);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a font");
    file.close();
    const QString missing = QString::fromStdString((folder / "NotoSansSymbols2-Regular.ttf").string());

    struct Case {
        FontFiles files;
        QString named;
    };
    const FontFiles noto = FontFiles::debianNoto();
    // The rows break one path at a time: a bold file with no font data in it, a symbols file that
    // is not there and an empty regular path.
    const Case cases[] = {
        {{noto.regular, notAFont, noto.symbols}, notAFont},
        {{noto.regular, noto.bold, missing}, missing},
        {{QString(), noto.bold, noto.symbols}, QString()},
    };
    for (const Case& c : cases) {
        const auto theme = FontTheme::load(c.files);
        ASSERT_TRUE(theme.isFailure());
        EXPECT_EQ(theme.error().kind, PdfError::Kind::fontUnavailable);
        EXPECT_EQ(theme.error().message, QStringLiteral("The PDF font file %1 could not be loaded.").arg(c.named));
    }
}

TEST(FontThemeTest, AScriptFaceWithoutItsFilesIsLeftOut) {
    FontFiles files = FontFiles::debianNoto();
    // The first face points at a path that does not exist, and the second, the Tamil one, is kept
    // as it was. A lost script face is no failure: load succeeds and the list skips that family.
    files.scripts = {{QStringLiteral("Noto Sans Ol Chiki"), {QStringLiteral("/nowhere/NotoSansOlChiki-Regular.ttf")}},
                     files.scripts.at(1)};
    const auto theme = FontTheme::load(files);
    ASSERT_TRUE(theme.isSuccess());
    EXPECT_EQ(theme.value()->families(), (QStringList{"Noto Sans", "Noto Sans Tamil", "Noto Sans Symbols2"}));
}

}  // namespace
}  // namespace font_theme_test
}  // namespace sk::pdf
