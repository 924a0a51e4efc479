/*
 * Turns a column of texts into clipboard text, and clipboard text back into lines and then into
 * answers keyed by table row.
 */
#include "features/fill/class_selector/class_selector_clipboard.h"

namespace sk {
namespace {

QString unquoted(const QString& cell) {
    // The size check keeps a lone quote, which both starts and ends the cell, as it is.
    if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"'))) {
        QString inner = cell.mid(1, cell.size() - 2);
        return inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return cell;
}

}  // namespace

QString copiedColumnText(const QStringList& texts) { return texts.join(QLatin1Char('\n')); }

QStringList pastedColumnLines(const QString& clipboard) {
    QString text = clipboard;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // An empty clipboard splits into one empty line, so it ends up as no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        line = unquoted(line.section(QLatin1Char('\t'), 0, 0));
    }
    return lines;
}

PastedAnswers readPastedAnswers(const ClassSelectorCell& cell, const QStringList& lines, int firstRow, int rowCount) {
    PastedAnswers pasted;
    int row = firstRow;
    for (const QString& line : lines) {
        if (row >= rowCount) {
            ++pasted.skipped;
            continue;
        }
        if (const std::optional<Json> value = cell.valueFromText(line))
            pasted.values.append(std::make_pair(row, *value));
        else
            ++pasted.skipped;
        // A refused line still uses up its row, keeping later lines level with theirs. Three lines
        // from row 3 of 5, the second refused, give a value for row 3 and two skipped.
        ++row;
    }
    return pasted;
}

}  // namespace sk
