/*
 * Holds the cached paths of the home tiles to the answers given by work done from scratch. Line
 * wrapping is compared with a plain reference loop over a grid of fonts, texts, widths and line
 * limits. The clamped text, the empty state and the preview tile are each taken through a sequence
 * of steps, and after each step compared with a counterpart that has nothing usable kept.
 * Expectations are relative, not fixed pixel numbers, because sizes come from the application
 * font.
 */
#include "features/home/home_tiles.h"

#include "ui/installed_theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace home_tiles_test {
namespace {

// The wrapping as it was first written, each start of the text measured in turn.
QStringList wrappedOneByOne(const QFontMetrics& metrics, const QString& text, int width, int maxLines) {
    QStringList lines;
    // Collapsing whitespace leaves single spaces as the only break points, and text that is empty
    // afterwards gives no lines at all.
    QString rest = text.simplified();
    while (!rest.isEmpty() && lines.size() < maxLines) {
        // The last permitted line takes all the remaining text and is elided, so with a limit of 1
        // the cutting below is never reached.
        if (lines.size() + 1 == maxLines || metrics.horizontalAdvance(rest) <= width) {
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        int cut = 0;
        // Ends at the first start that is too wide, leaving cut at the last space that fitted.
        // When no space is left indexOf gives -1, which also ends the loop.
        for (int end = rest.indexOf(QLatin1Char(' ')); end > 0; end = rest.indexOf(QLatin1Char(' '), end + 1)) {
            if (metrics.horizontalAdvance(rest.left(end)) > width) break;
            cut = end;
        }
        // The first word alone is too wide, so it is split between characters. Taking at least one
        // character keeps the outer loop moving: at width 1 with three lines, "Reading" gives "R",
        // then "e", then what elision leaves of "ading".
        if (cut == 0) {
            cut = 1;
            while (cut < rest.size() && metrics.horizontalAdvance(rest.left(cut + 1)) <= width) ++cut;
        }
        lines << rest.left(cut);
        // A cut at a space leaves that space at the front of the rest; trimming drops it so the
        // next line starts with a word.
        rest = rest.mid(cut).trimmed();
    }
    return lines;
}

TEST(HomeClampedLines, WrapAsEveryStartMeasuredInTurnWould) {
    const QStringList texts{
        QString(),
        QStringLiteral("Reading"),
        QStringLiteral("Fill and save a form for a whole class in one go"),
        QStringLiteral("  padded   and   spaced   words  "),
        QStringLiteral("Supercalifragilisticexpialidocious is one long word"),
        QStringLiteral("Isi dan simpan borang untuk seluruh kelas sekali gus, kemudian lihat rekod"),
        QStringLiteral("2) View and export the records you saved, as PDF, XLSX or CSV files"),
        QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
    };
    for (const QFont& font : {QApplication::font(), QFont(QApplication::font().family(), 14, QFont::Bold)}) {
        const QFontMetrics metrics(font);
        // Each text under each font gets its own HomeRunWidths, since widths measured for one text
        // or font say nothing about another.
        for (const QString& text : texts) {
            // The runs measured for one width are kept for the next ones.
            HomeRunWidths kept;
            for (const int width : {1, 12, 40, 97, 150, 233, 400, 1200})
                for (const int maxLines : {1, 2, 3}) {
                    const QStringList expected = wrappedOneByOne(metrics, text, width, maxLines);
                    EXPECT_EQ(clampedLines(metrics, text, width, maxLines), expected)
                        << text.toStdString() << " at " << width << " in " << maxLines;
                    // The same kept object goes through both the line and the count calls, for
                    // every width and limit, so each call may find runs left there by the other.
                    EXPECT_EQ(clampedLines(metrics, text, width, maxLines, &kept), expected)
                        << text.toStdString() << " at " << width << " in " << maxLines << ", runs kept";
                    EXPECT_EQ(clampedLineCount(metrics, text, width, maxLines), expected.size())
                        << text.toStdString() << " at " << width << " in " << maxLines << ", counted";
                    EXPECT_EQ(clampedLineCount(metrics, text, width, maxLines, &kept), expected.size())
                        << text.toStdString() << " at " << width << " in " << maxLines << ", counted, runs kept";
                }
        }
    }
}

// The clamped text keeps its lines for the widths it was asked last: asked in any order, again
// and again, and after a change of font, it answers as one made afresh for that width would.
TEST(HomeClampedText, AnswersEveryWidthAsAFreshOneWouldInAnyOrder) {
    const QString text = QStringLiteral("Fill and save a form for a whole class in one go, then view the records");
    const QFont small = QApplication::font();
    const QFont large(QApplication::font().family(), 18, QFont::Bold);
    // Widths come back at different distances: 629 returns after just one other width, 640 only
    // after seven, so both recently asked and long past widths are asked again.
    const std::vector<int> widths{0, 640, 0, 562, 245, 629, 0, 629, 245, 40, 97, 150, 640, 1, 629, 245, 0, 1200, 562};
    // Builds a new object for each question, so its answer cannot depend on an earlier width or
    // font.
    const auto freshHeight = [&text](const QFont& font, int width) {
        return HomeClampedText(text, font, 3, false).heightForWidth(width);
    };
    HomeClampedText clamped(text, small, 3, false);
    for (const int width : widths) EXPECT_EQ(clamped.heightForWidth(width), freshHeight(small, width)) << width;
    // As high as the lines it draws there.
    for (const int width : widths)
        EXPECT_EQ(clamped.heightForWidth(width),
                  clampedLines(QFontMetrics(small), text, width, 3).size() * QFontMetrics(small).lineSpacing())
            << width;
    // By now the object has answered every width in the small font, so any height wrongly carried
    // over would show in the next loop.
    clamped.setFont(large);
    for (const int width : widths) EXPECT_EQ(clamped.heightForWidth(width), freshHeight(large, width)) << width;
    // Shows that the larger font really changes the height at a width already asked; otherwise the
    // loop above could pass with stale answers.
    EXPECT_GT(clamped.heightForWidth(97), freshHeight(small, 97));
}

// An empty state shown again with the same words keeps what it shows; new words or another theme
// show as on one made with it that is given other words in between, so that it shows each step
// anew.
TEST(HomePanelEmptyState, ShowsWhatOneShowingEachStepAnewShows) {
    struct Step {
        const char* name;
        bool dark;
        const char* icon;
        const char* title;
        const char* message;
    };
    // Each step changes at most one thing from the step before, so a failing step name points at
    // what was not refreshed.
    const Step steps[] = {
        {"first words", false, "history", "No records yet", "Saved records show here."},
        {"the same words again", false, "history", "No records yet", "Saved records show here."},
        {"another icon", false, "description", "No records yet", "Saved records show here."},
        {"another title", false, "description", "No forms yet", "Saved records show here."},
        {"another message", false, "description", "No forms yet", "Forms you make show here."},
        {"the dark theme", true, "description", "No forms yet", "Forms you make show here."},
        {"the same words in the dark theme", true, "description", "No forms yet", "Forms you make show here."},
        {"the light theme again", false, "description", "No forms yet", "Forms you make show here."},
    };
    // Both widgets are given the same size before being rendered, as images of different
    // dimensions would never be equal.
    const auto shown = [](HomePanelEmptyState& empty) {
        empty.resize(300, 120);
        return empty.grab().toImage();
    };
    const test::InstalledTheme look(false);
    HomePanelEmptyState kept;
    HomePanelEmptyState anew;
    for (const Step& step : steps) {
        // The theme goes in before either widget is given its words, so both take them under the
        // same look.
        installAppTheme(step.dark ? AppTheme::dark(AppThemeSettings{}) : AppTheme::light(AppThemeSettings{}));
        const QString icon = QString::fromLatin1(step.icon), title = QString::fromLatin1(step.title),
                      message = QString::fromLatin1(step.message);
        kept.show(icon, title, message);
        anew.show(QStringLiteral("close"), QStringLiteral("Other"), QStringLiteral("Other words"));
        anew.show(icon, title, message);
        EXPECT_EQ(shown(kept), shown(anew)) << step.name;
        EXPECT_EQ(kept.title(), title) << step.name;
        EXPECT_EQ(kept.message(), message) << step.name;
    }
}

// Icon and route stay fixed, so rows differ only in the title and subtitle passed in.
HomeListRow tileRow(const QString& title, const QString& subtitle) {
    HomeListRow row;
    row.icon = QStringLiteral("history");
    row.title = title;
    row.subtitle = subtitle;
    row.route = QStringLiteral("/records");
    return row;
}

// A tile at rest is drawn once and kept: after its words or the theme change it shows what it
// shows drawn anew, never the picture kept for the words or look before.
TEST(HomePreviewTile, ShowsWhatItShowsDrawnAnewAfterItsWordsOrTheThemeChange) {
    struct Step {
        const char* name;
        bool dark;
        HomeListRow row;
    };
    const Step steps[] = {
        {"first words", false, tileRow("Reading Log", "2 records")},
        {"the same words again", false, tileRow("Reading Log", "2 records")},
        {"another title", false, tileRow("Spelling Test", "2 records")},
        {"another subtitle", false, tileRow("Spelling Test", "3 weeks ago")},
        {"the dark theme", true, tileRow("Spelling Test", "3 weeks ago")},
        {"the light theme again", false, tileRow("Spelling Test", "3 weeks ago")},
    };
    HomePreviewTile tile(steps[0].row);
    tile.resize(320, 40);
    // Stays null until the first step is done, which leaves that step without a predecessor to
    // compare with.
    QImage before;
    for (const Step& step : steps) {
        const test::InstalledTheme theme(step.dark);
        tile.setRow(step.row);
        const QImage shown = tile.grab().toImage();
        // With the cache emptied, the second grab cannot take its picture from there. Whatever
        // that grab stores is then in place when the next step changes the row or theme.
        QPixmapCache::clear();
        EXPECT_EQ(shown, tile.grab().toImage()) << step.name;
        // Each real change must also be visible, or the equality above would prove little. The
        // repeated step is left out because its picture should stay the same; std::string makes
        // the test compare characters, not pointers.
        if (!before.isNull() && std::string(step.name) != "the same words again") EXPECT_NE(shown, before) << step.name;
        before = shown;
    }
}

}  // namespace
}  // namespace home_tiles_test
}  // namespace sk
