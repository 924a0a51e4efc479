/*
 * Turns pasted table text into rows of cells, and checks single values against the choices in
 * `settings`. parseTransitTableGridRows first splits the text into lines and cells, marking roster
 * rows and the last header row, then cuts, pads and collects the rows below that header. The value
 * functions work apart from it: isTransitEditTableInvalidRawValue relies on
 * sanitizeTransitImportChoiceValue, which falls back on normalizeTransitImportCellValue.
 */
#include "domain/entities/transit/transit_paste_grid.h"

#include "domain/common/unicode_text.h"
#include "domain/entities/transit/transit_star_choices.h"


#include <algorithm>

namespace sk {
namespace {

bool allBlank(const QStringList& cells) {
    return std::all_of(cells.cbegin(), cells.cend(), [](const QString& cell) { return isBlank(cell); });
}

// Trims the end alone: a leading tab stands for an empty first cell, and losing it would move the
// row's values one column to the left. Empty cells lost at the end come back through the padding
// in parseTransitTableGridRows.
QStringView trimmedEnd(QStringView line) {
    qsizetype end = line.size();
    while (end > 0) {
        const QChar last = line.at(end - 1);
        if (last.isLowSurrogate() && end > 1 && line.at(end - 2).isHighSurrogate()) {
            if (!isUnicodeWhiteSpace(QChar::surrogateToUcs4(line.at(end - 2), last))) break;
            end -= 2;
        } else {
            if (!isUnicodeWhiteSpace(last.unicode())) break;
            --end;
        }
    }
    return line.first(end);
}

QStringList cellsOfLine(QStringView line) {
    // Tab wins over the others, so "1,5" and "2" with a tab between them stay two cells.
    const QChar delimiter = line.contains(QLatin1Char('\t'))  ? QLatin1Char('\t')
                            : line.contains(QLatin1Char(';')) ? QLatin1Char(';')
                                                               : QLatin1Char(',');
    QStringList cells;
    for (const QStringView cell : line.tokenize(delimiter)) cells.append(trimUnicodeView(cell).toString());
    return cells;
}

// ASCII digits only, as the pattern "\d" of a plain regular expression.
bool allAsciiDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Digits, then at most one "." or ")".
bool looksLikeStudentNumber(QStringView text) {
    text = trimUnicodeView(text);
    // "12." and "12)" pass as 12; a lone "." is left empty, which allAsciiDigits refuses.
    if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(')'))) text.chop(1);
    return allAsciiDigits(text);
}

bool looksLikeAssessmentToken(QStringView text) {
    static const QStringList tokens = {QStringLiteral("TP"),      QStringLiteral("TH"), QStringLiteral("NO"),
                                       QStringLiteral("NAMA"),    QStringLiteral("#DIV/0!"),
                                       QStringLiteral("/"),       QStringLiteral("-")};
    // The length of "#DIV/0!"; a longer token added to the list needs this raised, or it is never
    // found.
    static constexpr qsizetype longestToken = 7;
    text = trimUnicodeView(text);
    // Upper-casing never shortens a text, so a longer one names no token.
    if (text.size() > longestToken) return false;
    return tokens.contains(text.toString().toUpper());
}

// Tells a number and a name from plain values: 1, Ali is a roster row, while 1, TP and 1, 2 are
// not.
bool looksLikeCopiedRosterRow(const QStringList& cells) {
    if (cells.size() < 2) return false;
    const QStringView second = trimUnicodeView(cells.at(1));
    return looksLikeStudentNumber(cells.at(0)) && !second.isEmpty() && !looksLikeAssessmentToken(second) &&
           !allAsciiDigits(second);
}

// The printed headers of the transit form: its two long titles anywhere in the row, or a
// number heading and "NAMA" as cells of their own. A pupil's row (number, name) never is one,
// whatever letters the name holds.
bool isHeaderRow(const QStringList& cells, bool rosterRow) {
    if (rosterRow) return false;
    QStringList upper;
    for (const QString& cell : cells) upper.append(cell.toUpper());
    // Joined by blanks, a title split over neighbouring cells is found too.
    const QString joined = upper.join(QLatin1Char(' '));
    if (joined.contains(QLatin1String("TARIKH PENTAKSIRAN")) || joined.contains(QLatin1String("STANDARD PEMBELAJARAN")))
        return true;
    static const QStringList numberHeadings = {QStringLiteral("NO"), QStringLiteral("NO."), QStringLiteral("BIL"),
                                               QStringLiteral("BIL.")};
    const bool numberHeading =
        std::any_of(upper.cbegin(), upper.cend(), [](const QString& cell) { return numberHeadings.contains(cell); });
    return numberHeading && upper.contains(QLatin1String("NAMA"));
}

struct PastedRow {
    QStringList cells;
    bool roster = false;
};

}  // namespace

QList<QStringList> parseTransitTableGridRows(const QString& text, qsizetype columnCount, qsizetype maxRows) {
    QString normalised = text;
    if (normalised.contains(QLatin1Char('\r')))
        normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (isBlank(normalised) || columnCount < 1 || maxRows < 1) return {};

    QList<PastedRow> rows;
    qsizetype lastHeader = -1;
    for (const QStringView line : QStringView(normalised).tokenize(QChar(u'\n'))) {
        const QStringView kept = trimmedEnd(line);
        if (kept.isEmpty()) continue;
        PastedRow row{cellsOfLine(kept)};
        row.roster = looksLikeCopiedRosterRow(row.cells);
        // rows.size() is the index this row is about to get, so it is read before the append. A
        // later header replaces an earlier one, and the rows above it are left out.
        if (isHeaderRow(row.cells, row.roster)) lastHeader = rows.size();
        rows.append(std::move(row));
    }

    QList<QStringList> result;
    // With three columns, a header NO, NAMA, A above a row 1, Ali, 4, 5 gives lastHeader 0; the
    // second row is read from cell 2 on and becomes 4, 5 and an empty cell.
    for (qsizetype i = lastHeader + 1; i < rows.size() && result.size() < maxRows; ++i) {
        const PastedRow& row = rows.at(i);
        if (allBlank(row.cells)) continue;
        // A roster row's number and name are no cells of the page.
        const qsizetype from = row.roster ? 2 : 0;
        QStringList cells;
        cells.reserve(columnCount);
        for (qsizetype c = from; c < row.cells.size() && cells.size() < columnCount; ++c) cells.append(row.cells.at(c));
        while (cells.size() < columnCount) cells.append(QString());
        // A roster row with no values adds nothing and does not count towards maxRows, so result
        // rows need not match pasted lines one for one.
        if (!allBlank(cells)) result.append(cells);
    }
    return result;
}

QString normalizeTransitImportCellValue(const QString& text) {
    const QString trimmed = trimUnicode(text);
    return trimmed.startsWith(QLatin1Char('#')) ? QString() : trimmed;
}

QString sanitizeTransitImportChoiceValue(const QString& raw, const Json& settings) {
    // The text as it stands is tried first, since normalising empties whatever begins with "#" and
    // would hide a choice stored that way.
    std::optional<QString> id = resolveTransitStarChoiceIdForStoredValue(settings, raw);
    if (!id) id = resolveTransitStarChoiceIdForStoredValue(settings, normalizeTransitImportCellValue(raw));
    if (!id) return {};
    return resolveTransitStoredValueFromStarChoiceId(settings, id);
}

bool isTransitEditTableInvalidRawValue(const QString& raw, const Json& settings) {
    // A blank is an empty cell, not an invalid one; a value that matches a choice once trimmed
    // passes too, through the call below.
    if (isBlank(raw) || resolveTransitStarChoiceIdForStoredValue(settings, raw)) return false;
    return sanitizeTransitImportChoiceValue(raw, settings).isEmpty();
}

}  // namespace sk
