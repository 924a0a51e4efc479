#include "state/panels/subtopic_date_chip.h"

#include "core/time/timestamp.h"
#include "domain/text/date_pattern_format.h"

#include <QDateTime>

namespace sk {

QString formatOrdinalDay(int day) {
    const int lastTwo = day % 100;
    const int last = day % 10;
    QString ending = QStringLiteral("th");
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) ending = QStringLiteral("st");
        if (last == 2) ending = QStringLiteral("nd");
        if (last == 3) ending = QStringLiteral("rd");
    }
    return QString::number(day) + ending;
}

std::optional<QString> subtopicDateChipText(const std::optional<QString>& dateText, const QString& localeName) {
    if (!dateText) return std::nullopt;
    const QString trimmed = dateText->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    std::optional<Timestamp> date = Timestamp::parseIso8601(trimmed);
    if (!date) {
        // A date without its time ("2025-03-01") is a date too.
        const QDate day = QDate::fromString(trimmed, Qt::ISODate);
        if (!day.isValid()) return std::nullopt;
        date = Timestamp::fromDateTime(QDateTime(day, QTime(0, 0), Qt::UTC));
    }
    if (localeName.startsWith(QStringLiteral("en"))) {
        const int day = date->toDateTime().date().day();
        return formatOrdinalDay(day) + QLatin1Char(' ') + formatWithLocaleFallback(*date, QStringLiteral("MMMM"), localeName);
    }
    return formatWithLocaleFallback(*date, QStringLiteral("d MMMM"), localeName);
}

}  // namespace sk
