/*
 * Checks how a save time, a title and a time zone become a default export file name, and how a
 * path that is already taken gets a number. The name builders clean the title, append the date and
 * time as read in the given zone, and add an extension; the title cleaner is also called on its
 * own. The path resolver learns what exists from a callback, so its tests need no files. A
 * temporary folder is used just once, to have the real file system accept the long names.
 */
#include "application/export/export_file_names.h"

#include "support/temp_dir.h"

#include <QFile>
#include <QSet>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

namespace sk {
namespace export_file_names_test {
namespace {

// Passing a fixed offset keeps the expected names the same whatever zone the test machine is set
// to.
const QTimeZone kKualaLumpur(8 * 3600);  // UTC+8, no daylight saving

// The parsed value is dereferenced at once, so the literal must be valid ISO 8601 text.
Timestamp utc(const char* iso) { return *Timestamp::parseIso8601(QString::fromLatin1(iso)); }

TEST(ExportFileNamesTest, ANameIsTheCleanedTitleWithTheLocalDateAndTime) {
    struct Case {
        const char* savedAtUtc;
        const char* title;
        const char* expected;
    };
    // The first row adds eight hours to 06:05 UTC, giving 14:05, which the 12-hour name writes as
    // 02-05-PM. 16:00 UTC becomes 00:00 of the next day, so both the date changes and the hour is
    // written as 12, not 00. A title with nothing left after cleaning falls back to "Export".
    const Case cases[] = {
        {"2025-03-04T06:05:00Z", "Math Quiz", "Math Quiz-2025-03-04-02-05-PM.pdf"},
        // Saved at 07:45 local time, which is still the day before in UTC.
        {"2025-03-04T23:45:00Z", "Math Quiz", "Math Quiz-2025-03-05-07-45-AM.pdf"},
        {"2025-03-04T16:00:00Z", "Midnight", "Midnight-2025-03-05-12-00-AM.pdf"},
        {"2025-03-04T04:00:00Z", "Noon", "Noon-2025-03-04-12-00-PM.pdf"},
        {"2025-03-04T06:05:00Z", "", "Export-2025-03-04-02-05-PM.pdf"},
        {"2025-03-04T06:05:00Z", "   ", "Export-2025-03-04-02-05-PM.pdf"},
        {"2025-03-04T06:05:00Z", "<>:\"/\\|?*", "Export-2025-03-04-02-05-PM.pdf"},
        {"2025-03-04T06:05:00Z", "  Term   1/Math  ", "Term 1Math-2025-03-04-02-05-PM.pdf"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(generatePdfFilename(utc(row.savedAtUtc), QString::fromUtf8(row.title), kKualaLumpur),
                  QString::fromUtf8(row.expected));
    }
}

TEST(ExportFileNamesTest, EachExportKindTakesItsOwnExtension) {
    const Timestamp savedAt = utc("2025-03-04T06:05:00Z");
    const QString title = QStringLiteral("Math Quiz");
    const QString base = QStringLiteral("Math Quiz-2025-03-04-02-05-PM");
    EXPECT_EQ(buildDefaultExportFilenameBase(savedAt, title, kKualaLumpur), base);
    EXPECT_EQ(generateXlsxFilename(savedAt, title, kKualaLumpur), base + QStringLiteral(".xlsx"));
    EXPECT_EQ(generateCsvFilename(savedAt, title, kKualaLumpur), base + QStringLiteral(".csv"));
    EXPECT_EQ(generateVasoRecFilename(savedAt, title, kKualaLumpur), base + QStringLiteral(".krcd"));
    EXPECT_EQ(buildDefaultExportFilename(savedAt, QStringLiteral(".kfrm"), title, kKualaLumpur),
              base + QStringLiteral(".kfrm"));
    // A time marked local is still named by the zone given, not by its own marking.
    EXPECT_EQ(buildDefaultExportFilenameBase(savedAt.toLocal(), title, kKualaLumpur), base);
}

TEST(ExportFileNamesTest, SanitisingRemovesForbiddenAndControlCharactersAndFoldsWhiteSpace) {
    struct Case {
        QString text;
        QString expected;
    };
    // Order matters inside the cleaner. Dropping the slash from "4 / Bestari" leaves two spaces
    // side by side, so folding has to come after removal. Tab and line breaks are control
    // characters too, yet they must turn into a space rather than vanish, or "Tab" and "here"
    // would run together. Leading dots and spaces are stripped in any mixture, while a dot inside
    // or at the end stays.
    const Case cases[] = {
        {QStringLiteral("Report"), QStringLiteral("Report")},
        {QStringLiteral("  Form   4 / Bestari  "), QStringLiteral("Form 4 Bestari")},
        {QStringLiteral("a<b>c:d\"e/f\\g|h?i*j"), QStringLiteral("abcdefghij")},
        {QStringLiteral("Tab\there\nand\r\nline"), QStringLiteral("Tab here and line")},
        {QStringLiteral("Bell\u0007and\u007Fdelete\u0085"), QStringLiteral("Bellanddelete")},
        {QStringLiteral("\u00A0Ujian\u3000Bulanan\u2003"), QStringLiteral("Ujian Bulanan")},
        {QStringLiteral("\u0001\u0002"), QStringLiteral("Export")},
        {QString(), QStringLiteral("Export")},
        // No export is a hidden file.
        {QStringLiteral("..x"), QStringLiteral("x")},
        {QStringLiteral(" . .hidden notes."), QStringLiteral("hidden notes.")},
        {QStringLiteral("..."), QStringLiteral("Export")},
        {QStringLiteral("Form 4.2"), QStringLiteral("Form 4.2")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(sanitizeFilenameComponent(row.text), row.expected);
    }
}

TEST(ExportFileNamesTest, ALongTitleIsCutAtACodePointBoundary) {
    EXPECT_EQ(sanitizeFilenameComponent(QString(130, QLatin1Char('a'))), QString(120, QLatin1Char('a')));
    // 119 letters, then emoji of two UTF-16 units each: the 120th code point is a whole emoji.
    const QString emoji = QStringLiteral("\U0001F600");
    // The kept text is 120 code points but 121 UTF-16 units, since the emoji takes two. Counting
    // units instead would cut the first emoji in half.
    const QString cut = sanitizeFilenameComponent(QString(119, QLatin1Char('b')) + emoji + emoji);
    EXPECT_EQ(cut, QString(119, QLatin1Char('b')) + emoji);
    // A cut that ends on a space loses it.
    EXPECT_EQ(sanitizeFilenameComponent(QString(119, QLatin1Char('c')) + QStringLiteral(" tail")),
              QString(119, QLatin1Char('c')));
}

TEST(ExportFileNamesTest, ALongChineseOrTamilTitleGivesANameWithinTheFileSystemsByteLimit) {
    const Timestamp savedAt = utc("2025-03-04T06:05:00Z");
    // 200 characters take 600 bytes in UTF-8, far more than one file name may hold, although the
    // count of characters looks modest.
    const QString chinese = QString(200, QChar(0x6570));                // 数, three bytes each
    // Each round adds six UTF-16 units and 16 bytes, so the loop ends after 34 rounds with 204
    // units. The vowel sign and the final mark combine with the letter before them, so a cut
    // between two code points can still split a character the reader sees.
    QString tamil;
    while (tamil.size() < 200) tamil += QStringLiteral("\u0BA4\u0BAE\u0BBF\u0BB4\u0BCD ");  // "தமிழ் "
    const test::TempDir folder;
    for (const QString& title : {chinese, tamil}) {
        const QString name = generatePdfFilename(savedAt, title, kKualaLumpur);
        SCOPED_TRACE(name.toStdString());
        // The date, time and extension take 24 bytes. Of 255 that leaves 231 for the title, or 77
        // of the Chinese characters at three bytes each.
        EXPECT_LE(name.toUtf8().size(), kMaxFilenameBytes);
        EXPECT_TRUE(name.endsWith(QStringLiteral("-2025-03-04-02-05-PM.pdf")));
        const QString kept = name.left(name.size() - QStringLiteral("-2025-03-04-02-05-PM.pdf").size());
        // The boundary check below uses the length of the kept part as a position in the title,
        // which makes sense only if that part is an unchanged beginning of it.
        ASSERT_TRUE(title.startsWith(kept));
        EXPECT_GT(kept.toUtf8().size(), 200) << "cut as late as the limit lets it";
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title);
        characters.setPosition(kept.size());
        EXPECT_TRUE(characters.isAtBoundary()) << "never inside a character";

        // Creating the file proves that the file system accepts the name, not just that the
        // arithmetic agrees with the constant.
        QFile file(QString::fromStdString(folder.path().string()) + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        EXPECT_EQ(file.write("%PDF-1.4"), 8);
    }
    // Without a date or extension the title may use the whole limit: 120 code points would need
    // 360 bytes, so the byte limit is the one that decides, at 85 times three.
    EXPECT_EQ(sanitizeFilenameComponent(chinese).toUtf8().size(), 255) << "85 of the 120 kept code points fit";
}

TEST(ExportFileNamesTest, ATakenNameAtTheByteLimitMakesRoomForItsNumber) {
    // 251 letters and ".pdf" make 255 bytes. The four bytes of " (1)" must come out of the stem,
    // which shrinks to 247 letters so that the extension survives.
    const QString longest = QString(251, QLatin1Char('r')) + QStringLiteral(".pdf");
    const QString resolved = resolveNonConflictingSavePath(
        "/exports/" + longest, [&](const QString& path) { return path == "/exports/" + longest; });
    EXPECT_EQ(resolved, "/exports/" + QString(247, QLatin1Char('r')) + QStringLiteral(" (1).pdf"));
}

TEST(ExportFileNamesTest, ATakenPathGetsTheNextFreeNumber) {
    struct Case {
        const char* path;
        QSet<QString> taken;
        const char* expected;
    };
    // A number in brackets after white space is taken as a counter and raised, so "Report (3)"
    // leads to "Report (4)" and not to "Report (3) (1)". Without the space, as in "Report(3)", it
    // belongs to the name. The counter goes before the last extension alone, hence "Marks.tar
    // (1).gz", and a dot in a folder name is not mistaken for an extension.
    const Case cases[] = {
        {"/exports/Report.pdf", {}, "/exports/Report.pdf"},
        {"/exports/Report.pdf", {"/exports/Report.pdf"}, "/exports/Report (1).pdf"},
        {"/exports/Report.pdf",
         {"/exports/Report.pdf", "/exports/Report (1).pdf"},
         "/exports/Report (2).pdf"},
        {"/exports/Report (3).pdf", {"/exports/Report (3).pdf"}, "/exports/Report (4).pdf"},
        {"/exports/Report   (3).pdf", {"/exports/Report   (3).pdf"}, "/exports/Report (4).pdf"},
        // A number past 64 bits starts the count again instead of wrapping around.
        {"/exports/Report (99999999999999999999).pdf",
         {"/exports/Report (99999999999999999999).pdf"},
         "/exports/Report (1).pdf"},
        {"/exports/Report(3).pdf", {"/exports/Report(3).pdf"}, "/exports/Report(3) (1).pdf"},
        {"/exports/README", {"/exports/README"}, "/exports/README (1)"},
        {"/exports/Term 1.v2/Marks.tar.gz",
         {"/exports/Term 1.v2/Marks.tar.gz"},
         "/exports/Term 1.v2/Marks.tar (1).gz"},
        {"/exports.d/notes", {"/exports.d/notes"}, "/exports.d/notes (1)"},
        {"Report.pdf", {"Report.pdf"}, "Report (1).pdf"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.path);
        QStringList asked;
        const QString resolved =
            resolveNonConflictingSavePath(QString::fromUtf8(row.path), [&](const QString& path) {
                asked.append(path);
                return row.taken.contains(path);
            });
        EXPECT_EQ(resolved, QString::fromUtf8(row.expected));
        // The path returned must be the last one asked about, so no name is handed out unchecked.
        // It also requires at least one question, even when the first path is free.
        EXPECT_EQ(asked.last(), resolved);
    }
}

}  // namespace
}  // namespace export_file_names_test
}  // namespace sk
