/*
 * Checks the title splash: which quote and loader a new one gets, how it wraps its title, and how
 * it and its loaders are drawn. A counter in the settings store picks the pair. nextPick() reads
 * it and stores the following number, and the splash then keeps its pick for as long as it lives.
 * Drawing is checked at fixed times, through the manual animation or by passing the seconds
 * directly to the painting function.
 */
#include "ui/loading/form_title_splash.h"

#include "data/settings_store_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/loading/form_title_splash_loaders.h"
#include "ui/loading/form_title_splash_quotes.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sk {
namespace form_title_splash_test {
namespace {

class FormTitleSplashTest : public test::SettingsStoreFixture {
protected:
    // The pick is handed in, so a test can take it from the stored counter or fix it without
    // touching the settings. The splash is returned hidden, and a test that needs layout must show
    // it itself.
    std::unique_ptr<FormTitleSplash> splashWith(const QString& title, FormTitleSplashPick pick) {
        auto splash = std::make_unique<FormTitleSplash>(title, QColor(Qt::white), pick, nullptr, animation.seams());
        splash->resize(480, 420);
        return splash;
    }

    test::ManualAnimation animation;
};

// A stored 57 gives loader 17, the remainder after the twenty loaders, together with quote 7, and
// 58 is stored for the next splash. An empty value, a negative number and a number kept as text
// all count as 0, so 1 is stored after them.
TEST_F(FormTitleSplashTest, EachNewSplashShowsTheQuoteAndLoaderOfTheStoredCount) {
    const struct {
        SettingValue stored;
        int quote;
        int loader;
        QString quoteText;
        std::int64_t after;
    } cases[] = {
        {SettingValue(), 0, 0, "You are doing great. Keep going!", 1},
        {SettingValue::ofInteger(57), 7, 17, "Your effort matters.", 58},
        {SettingValue::ofInteger(-3), 0, 0, "You are doing great. Keep going!", 1},
        {SettingValue::ofText("57"), 0, 0, "You are doing great. Keep going!", 1},
    };
    for (const auto& row : cases) {
        // The value is written before the sequence is made and the pick taken, and each row
        // overwrites what the row before it left in the store.
        ASSERT_TRUE(settings->write(kFormTitleSplashSequenceKey, row.stored).isSuccess());
        FormTitleSplashSequence sequence(*settings);
        const auto splash = splashWith("Loading...", FormTitleSplash::nextPick(sequence));
        EXPECT_EQ(splash->pick(), (FormTitleSplashPick{row.quote, row.loader}));
        EXPECT_EQ(splash->quote(), row.quoteText);
        EXPECT_EQ(settings->read(kFormTitleSplashSequenceKey).value().integer(), row.after);
    }
    EXPECT_EQ(formTitleSplashQuotes().size(), kFormTitleSplashQuoteCount);
    EXPECT_EQ(formTitleSplashQuotes().last(), "This little pause is still progress.");
}

// Nothing is stored beforehand, so the one pick leaves the counter at 1. Had either resize taken a
// new pick, the counter would be higher and the quote could change under the reader.
TEST_F(FormTitleSplashTest, AResizeKeepsThePairAndTheTitleIsItsAccessibleName) {
    FormTitleSplashSequence sequence(*settings);
    auto splash = splashWith("Biology Week 3", FormTitleSplash::nextPick(sequence));
    splash->show();
    const FormTitleSplashPick pick = splash->pick();
    const QString quote = splash->quote();
    for (const QSize size : {QSize(300, 500), QSize(1200, 800)}) {
        splash->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(splash->pick(), pick);
        EXPECT_EQ(splash->quote(), quote);
    }
    EXPECT_EQ(splash->accessibleName(), "Biology Week 3");
    EXPECT_EQ(settings->read(kFormTitleSplashSequenceKey).value().integer(), 1) << "a resize is no new splash";
}

// The title is four copies of one sentence, too long for the lines allowed, so the last line ends
// in the single ellipsis character U+2026. A short title stays on one line and gets no ellipsis.
TEST_F(FormTitleSplashTest, ALongTitleStopsAtFourLinesWithAnEllipsis) {
    const QString longTitle = QString("Weekly reading record for the whole of year five ").repeated(4).trimmed();
    auto splash = splashWith(longTitle, {});
    splash->show();
    QApplication::processEvents();
    const QStringList lines = splash->titleLines();
    // This must stop the test when it fails, since last() may not be called on an empty list.
    ASSERT_EQ(lines.size(), FormTitleSplash::kTitleMaxLines);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    auto shortOne = splashWith("Loading...", {});
    shortOne->show();
    QApplication::processEvents();
    EXPECT_EQ(shortOne->titleLines(), QStringList({"Loading..."}));
}

TEST_F(FormTitleSplashTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // The splash takes its background as a plain colour, so the surface has to be chosen from
        // the same theme that is installed for this pass.
        const QColor surface = (look.dark ? AppTheme::dark({}) : AppTheme::light({})).colors.surface;
        // The title is asked for after the language is set, as its text depends on it. The fixed
        // pick {3, 8} keeps the quote and the loader the same in every picture.
        FormTitleSplash splash(FormTitleSplash::loadingTitle(), surface, {3, 8}, nullptr, animation.seams());
        splash.resize(480, 420);
        splash.show();
        animation.advanceMilliseconds(300);
        QApplication::processEvents();
        EXPECT_EQ(splash.title(), look.malay ? "Memuatkan..." : "Loading...");
        EXPECT_TRUE(test::matchesThemedReference(splash.grab().toImage(), "form_title_splash", look.dark, look.malay));
    }
}

TEST(FormTitleSplashLoaders, EachOfTheTwentyLoadersLooksAsDesignedAtAFixedTime) {
    for (const bool dark : {false, true}) {
        const AppTheme theme = dark ? AppTheme::dark({}) : AppTheme::light({});
        constexpr int kCell = kFormTitleSplashLoaderSize + 14;
        QImage sheet(5 * kCell, 4 * kCell, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(theme.colors.surface);
        QPainter painter(&sheet);
        for (int index = 0; index < kFormTitleSplashLoaderCount; ++index) {
            // Loaders fill the sheet row by row, five to a row, with 7 pixels free on each side of
            // a cell. Index 7 lands in column 2 of row 1.
            const QRectF cell((index % 5) * kCell + 7, (index / 5) * kCell + 7, kFormTitleSplashLoaderSize,
                              kFormTitleSplashLoaderSize);
            paintFormTitleSplashLoader(painter, index, cell, 0.35, theme.colors);
        }
        // Painting has to be finished before the sheet is read for the comparison.
        painter.end();
        EXPECT_TRUE(test::matchesThemedReference(sheet, "form_title_splash_loaders", dark));
    }
}

TEST(FormTitleSplashLoaders, EveryLoaderDrawsAndMoves) {
    const ColorScheme scheme = AppTheme::light({}).colors;
    // The background is transparent, so whatever differs from a blank image was drawn by the
    // loader itself.
    auto frameAt = [&](int index, double seconds) {
        QImage image(kFormTitleSplashLoaderSize, kFormTitleSplashLoaderSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintFormTitleSplashLoader(painter, index, QRectF(image.rect()), seconds, scheme);
        return image;
    };
    for (int index = 0; index < kFormTitleSplashLoaderCount; ++index) {
        const QImage early = frameAt(index, 0.1);
        EXPECT_NE(early, frameAt(index, 0.4)) << "loader " << index << " stands still";
        // The blank image needs the same size and format as the frame, because images that differ
        // in either are unequal even with nothing drawn.
        QImage blank(early.size(), early.format());
        blank.fill(Qt::transparent);
        EXPECT_NE(early, blank) << "loader " << index << " draws nothing";
    }
}

}  // namespace
}  // namespace form_title_splash_test
}  // namespace sk
