#include "domain/entities/transit/transit_paste_grid.h"

#include "domain/common/unicode_text.h"
#include "domain/entities/transit/transit_star_choices.h"

#include <QRegularExpression>

#include <algorithm>

namespace sk {
namespace {

bool allBlank(const QStringList& cells) {
    return std::all_of(cells.cbegin(), cells.cend(), [](const QString& cell) { return isBlank(cell); });
}

QString trimmedEnd(const QString& line) {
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

QStringList cellsOfLine(const QString& line) {
    const QChar delimiter = line.contains(QLatin1Char('\t'))  ? QLatin1Char('\t')
                            : line.contains(QLatin1Char(';')) ? QLatin1Char(';')
                                                               : QLatin1Char(',');
    QStringList cells = line.split(delimiter);
    for (QString& cell : cells) cell = trimUnicode(cell);
    return cells;
}

bool looksLikeStudentNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\d+[.)]?$"));
    return number.match(trimUnicode(text)).hasMatch();
}

bool looksLikeAssessmentToken(const QString& text) {
    static const QStringList tokens = {QStringLiteral("TP"),      QStringLiteral("TH"), QStringLiteral("NO"),
                                       QStringLiteral("NAMA"),    QStringLiteral("#DIV/0!"),
                                       QStringLiteral("/"),       QStringLiteral("-")};
    return tokens.contains(trimUnicode(text).toUpper());
}

bool looksLikeCopiedRosterRow(const QStringList& cells) {
    if (cells.size() < 2) return false;
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    const QString second = trimUnicode(cells.at(1));
    return looksLikeStudentNumber(cells.at(0)) && !second.isEmpty() && !looksLikeAssessmentToken(second) &&
           !digitsOnly.match(second).hasMatch();
}

// The printed headers of the transit form: its two long titles anywhere in the row, or a
// number heading and "NAMA" as cells of their own. A pupil's row (number, name) never is one,
// whatever letters the name holds.
bool isHeaderRow(const QStringList& cells) {
    if (looksLikeCopiedRosterRow(cells)) return false;
    QStringList upper;
    for (const QString& cell : cells) upper.append(cell.toUpper());
    const QString joined = upper.join(QLatin1Char(' '));
    if (joined.contains(QLatin1String("TARIKH PENTAKSIRAN")) || joined.contains(QLatin1String("STANDARD PEMBELAJARAN")))
        return true;
    static const QStringList numberHeadings = {QStringLiteral("NO"), QStringLiteral("NO."), QStringLiteral("BIL"),
                                               QStringLiteral("BIL.")};
    const bool numberHeading =
        std::any_of(upper.cbegin(), upper.cend(), [](const QString& cell) { return numberHeadings.contains(cell); });
    return numberHeading && upper.contains(QLatin1String("NAMA"));
}

}  // namespace

QList<QStringList> parseTransitTableGridRows(const QString& text, qsizetype columnCount, qsizetype maxRows) {
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (isBlank(normalised) || columnCount < 1 || maxRows < 1) return {};

    QList<QStringList> rows;
    qsizetype lastHeader = -1;
    for (const QString& line : normalised.split(QLatin1Char('\n'))) {
        const QString kept = trimmedEnd(line);
        if (kept.isEmpty()) continue;
        rows.append(cellsOfLine(kept));
        if (isHeaderRow(rows.constLast())) lastHeader = rows.size() - 1;
    }

    QList<QStringList> result;
    for (qsizetype i = lastHeader + 1; i < rows.size() && result.size() < maxRows; ++i) {
        QStringList cells = rows.at(i);
        if (allBlank(cells)) continue;
        if (looksLikeCopiedRosterRow(cells)) cells = cells.size() <= 2 ? QStringList() : cells.mid(2);
        if (cells.size() > columnCount) cells = cells.first(columnCount);
        while (cells.size() < columnCount) cells.append(QString());
        if (!allBlank(cells)) result.append(cells);
    }
    return result;
}

QString normalizeTransitImportCellValue(const QString& text) {
    const QString trimmed = trimUnicode(text);
    return trimmed.startsWith(QLatin1Char('#')) ? QString() : trimmed;
}

QString sanitizeTransitImportChoiceValue(const QString& raw, const Json& settings) {
    std::optional<QString> id = resolveTransitStarChoiceIdForStoredValue(settings, raw);
    if (!id) id = resolveTransitStarChoiceIdForStoredValue(settings, normalizeTransitImportCellValue(raw));
    if (!id) return {};
    return resolveTransitStoredValueFromStarChoiceId(settings, id);
}

bool isTransitEditTableInvalidRawValue(const QString& raw, const Json& settings) {
    if (isBlank(raw) || resolveTransitStarChoiceIdForStoredValue(settings, raw)) return false;
    return sanitizeTransitImportChoiceValue(raw, settings).isEmpty();
}

}  // namespace sk
