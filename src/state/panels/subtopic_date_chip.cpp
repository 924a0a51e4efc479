#include "state/panels/subtopic_date_chip.h"

#include "core/time/timestamp.h"
#include "domain/text/date_pattern_format.h"

#include <QDateTime>
#include <QRegularExpression>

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
    const std::optional<Timestamp> parsed = Timestamp::parseIso8601(trimmed);
    if (!parsed) return std::nullopt;
    // A date or time without its zone is a wall-clock time here, so its day is the local one.
    static const QRegularExpression zone(QStringLiteral("[T ]\\d{2}.*(Z|[+-]\\d{2}(:?\\d{2})?)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QDate day = (zone.match(trimmed).hasMatch() ? *parsed : parsed->toLocal()).toDateTime().date();
    // Written from noon of that day in UTC, so the day and month never shift with a time zone.
    const Timestamp date = Timestamp::fromDateTime(QDateTime(day, QTime(12, 0), Qt::UTC));
    if (localeName.startsWith(QStringLiteral("en")))
        return formatOrdinalDay(day.day()) + QLatin1Char(' ') + formatWithLocaleFallback(date, QStringLiteral("MMMM"), localeName);
    return formatWithLocaleFallback(date, QStringLiteral("d MMMM"), localeName);
}

}  // namespace sk
