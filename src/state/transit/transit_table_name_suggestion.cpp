/*
 * Finds a free name for a new form by collecting the numbers that existing names take and counting
 * up from 1 to the first gap.
 */
#include "state/transit/transit_table_name_suggestion.h"

#include "domain/common/unicode_text.h"

#include <QRegularExpression>
#include <QSet>

namespace sk {

QString suggestNextTransitTableTemplateName(const QStringList& existingNames) {
    static const QString kBase = QStringLiteral("Form");
    static const QRegularExpression numbered(QStringLiteral("^") + QRegularExpression::escape(kBase) +
                                             QStringLiteral("\\s+(\\d+)$"));
    QSet<qlonglong> taken;
    for (const QString& name : existingNames) {
        const QString trimmed = trimUnicode(name);
        if (trimmed.isEmpty()) continue;
        if (trimmed == kBase) {
            taken.insert(1);
            continue;
        }
        const auto match = numbered.match(trimmed);
        if (!match.hasMatch()) continue;
        bool parsed = false;
        // Digits too long for qlonglong fail to parse, and such a name takes no number.
        const qlonglong number = match.captured(1).toLongLong(&parsed);
        if (parsed && number > 0) taken.insert(number);
    }
    // "Form" and "Form 3" give the set {1, 3}, so the result is "Form 2".
    qlonglong next = 1;
    while (taken.contains(next)) ++next;
    return kBase + QLatin1Char(' ') + QString::number(next);
}

}  // namespace sk
