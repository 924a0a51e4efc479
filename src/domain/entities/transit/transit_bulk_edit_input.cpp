/*
 * Splits text entered for a column into values, by lines or by separators, and fits a list of
 * values to a given length.
 */
#include "domain/entities/transit/transit_bulk_edit_input.h"

#include "domain/common/unicode_text.h"

#include <QRegularExpression>

namespace sk {

QStringList parseTransitBulkEditInput(const QString& text) {
    QString normalised = text;
    // "\r\n" has to go first: replacing "\r" before it would turn one break into two and add an
    // empty value between lines.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (isBlank(normalised)) return {};
    QStringList values;
    if (normalised.contains(QLatin1Char('\n'))) {
        QStringList lines = normalised.split(QLatin1Char('\n'));
        // "a\nb\n" splits into "a", "b" and an empty text; just that last one goes, so "a\n\n"
        // still gives "a" and an empty value.
        if (lines.constLast().isEmpty()) lines.removeLast();
        for (const QString& line : lines) values.append(trimUnicode(line));
        return values;
    }
    static const QRegularExpression separators(QStringLiteral("[,;|\\t]+"));
    for (const QString& piece : normalised.split(separators)) {
        const QString trimmed = trimUnicode(piece);
        if (!trimmed.isEmpty()) values.append(trimmed);
    }
    return values;
}

QStringList fitBulkEditValues(const QStringList& values, qsizetype count) {
    if (count < 1) return {};
    if (values.size() >= count) return values.first(count);
    QStringList fitted = values;
    while (fitted.size() < count) fitted.append(QString());
    return fitted;
}

}  // namespace sk
