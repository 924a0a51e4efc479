/*
 * Normalises typed table codes and optional texts, and turns moments into local date and clock
 * texts. The functions keep no state and report refused or blank input as an empty optional.
 */
#include "application/transit/transit_table_rules.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/short_code.h"

#include <QDateTime>

namespace sk {
namespace {

// Pads with zeros on the left: 7 gives "07", 12 stays "12".
QString twoDigits(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

// The device's time zone decides the result, so one moment can fall on different dates on two
// devices.
QDateTime localTime(std::int64_t millisecondsSinceEpoch) {
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch, Qt::LocalTime);
}

}  // namespace

std::optional<QString> checkedTransitTableCode(const QString& typed) {
    const QString code = trimUnicode(typed).toUpper();
    // The check sees the upper-cased text, so "a-1" is judged as "A-1". An empty code skips it, as
    // a table may go without one.
    if (!code.isEmpty() && shortCodeProblem(code)) return std::nullopt;
    return code;
}

std::optional<QString> nonBlankTrimmed(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString trimmed = trimUnicode(*text);
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

QString localDateText(std::int64_t millisecondsSinceEpoch) {
    const QDate date = localTime(millisecondsSinceEpoch).date();
    return QString::number(date.year()) + u'-' + twoDigits(date.month()) + u'-' + twoDigits(date.day());
}

QString localClockText(std::int64_t millisecondsSinceEpoch) {
    const QTime time = localTime(millisecondsSinceEpoch).time();
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute());
}

}  // namespace sk
