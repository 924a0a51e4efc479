#include "features/home/home_tiles.h"

#include "ui/installed_theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace home_tiles_test {
namespace {

// The wrapping as it was first written, each start of the text measured in turn.
QStringList wrappedOneByOne(const QFontMetrics& metrics, const QString& text, int width, int maxLines) {
    QStringList lines;
    QString rest = text.simplified();
    while (!rest.isEmpty() && lines.size() < maxLines) {
        if (lines.size() + 1 == maxLines || metrics.horizontalAdvance(rest) <= width) {
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        int cut = 0;
        for (int end = rest.indexOf(QLatin1Char(' ')); end > 0; end = rest.indexOf(QLatin1Char(' '), end + 1)) {
            if (metrics.horizontalAdvance(rest.left(end)) > width) break;
            cut = end;
        }
        if (cut == 0) {
            cut = 1;
            while (cut < rest.size() && metrics.horizontalAdvance(rest.left(cut + 1)) <= width) ++cut;
        }
        lines << rest.left(cut);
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
        for (const QString& text : texts)
            for (const int width : {1, 12, 40, 97, 150, 233, 400, 1200})
                for (const int maxLines : {1, 2, 3})
                    EXPECT_EQ(clampedLines(metrics, text, width, maxLines), wrappedOneByOne(metrics, text, width, maxLines))
                        << text.toStdString() << " at " << width << " in " << maxLines;
    }
}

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
    QImage before;
    for (const Step& step : steps) {
        const test::InstalledTheme theme(step.dark);
        tile.setRow(step.row);
        const QImage shown = tile.grab().toImage();
        QPixmapCache::clear();
        EXPECT_EQ(shown, tile.grab().toImage()) << step.name;
        if (!before.isNull() && std::string(step.name) != "the same words again") EXPECT_NE(shown, before) << step.name;
        before = shown;
    }
}

}  // namespace
}  // namespace home_tiles_test
}  // namespace sk
