#include "core/time/timestamp.h"

#include "core/time/civil_date.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace sk {
namespace {

constexpr int daysInMonth(std::int64_t year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// How far the system's local time is ahead of UTC at a UTC instant, in microseconds.
std::int64_t localOffsetMicrosAt(std::int64_t utcMicros) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(floorDiv(utcMicros, 1000), Qt::LocalTime);
    return static_cast<std::int64_t>(local.offsetFromUtc()) * kMicrosPerSecond;
}

// Appends a non-negative number in decimal, zero-padded to at least `width` digits. Texts are
// written digit by digit: times are formatted for every stored state and record, so this stays
// clear of QString::arg.
void appendPadded(QString& text, std::int64_t value, int width) {
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int pad = count; pad < width; ++pad) text += QLatin1Char('0');
    while (count > 0) text += QChar(digits[--count]);
}

// Four digits for the years -9999 to 9999 (a minus before the negative ones), else a sign and
// at least six.
void appendYear(QString& text, std::int64_t year) {
    const bool shortForm = year >= -9999 && year <= 9999;
    if (year < 0)
        text += QLatin1Char('-');
    else if (!shortForm)
        text += QLatin1Char('+');
    appendPadded(text, year < 0 ? -year : year, shortForm ? 4 : 6);
}

// The digits text[from, from + count) as a number; none when one of them is not a digit.
std::optional<std::int64_t> digitsAt(QStringView text, qsizetype from, qsizetype count) {
    std::int64_t value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The shape this program and its peers write, "2024-05-01T08:30:00.000Z" (the fraction of any
// length or none), read without the general pattern; none for any other shape.
std::optional<Timestamp> parseCanonicalUtc(QStringView text) {
    if (text.size() < 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' ||
        text[16] != u':' || text.back() != u'Z')
        return std::nullopt;
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2);
    const auto minute = digitsAt(text, 14, 2);
    const auto second = digitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    std::int64_t fraction = 0;
    const qsizetype fractionDigits = text.size() - 21;
    if (text.size() > 20) {
        if ((text[19] != u'.' && text[19] != u',') || fractionDigits < 1) return std::nullopt;
        // Digits beyond the sixth are below a microsecond and dropped.
        const QStringView digits = text.sliced(20, fractionDigits);
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        const qsizetype kept = std::min<qsizetype>(fractionDigits, 6);
        fraction = *digitsAt(text, 20, kept);
        for (qsizetype i = kept; i < 6; ++i) fraction *= 10;
    }
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, static_cast<int>(*month)))
        return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return Timestamp::fromMicrosecondsSinceEpoch(
        daysFromCivil(*year, static_cast<int>(*month), static_cast<int>(*day)) * kMicrosPerDay +
        ((*hour * 60 + *minute) * 60 + *second) * kMicrosPerSecond + fraction);
}

}  // namespace

Timestamp Timestamp::fromDateTime(const QDateTime& dateTime) {
    return fromMicrosecondsSinceEpoch(dateTime.toMSecsSinceEpoch() * 1000, dateTime.timeSpec() == Qt::UTC);
}

QDateTime Timestamp::toDateTime() const {
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), QTimeZone::utc());
    return utc_ ? utc : utc.toLocalTime();
}

QString Timestamp::toIso8601() const {
    const std::int64_t wall = utc_ ? micros_ : micros_ + localOffsetMicrosAt(micros_);
    const std::int64_t days = floorDiv(wall, kMicrosPerDay);
    const std::int64_t microsOfDay = wall - days * kMicrosPerDay;
    const CivilDate date = civilFromDays(days);
    const std::int64_t seconds = microsOfDay / kMicrosPerSecond;
    const std::int64_t fraction = microsOfDay % kMicrosPerSecond;
    QString text;
    text.reserve(32);
    appendYear(text, date.year);
    text += QLatin1Char('-');
    appendPadded(text, date.month, 2);
    text += QLatin1Char('-');
    appendPadded(text, date.day, 2);
    text += QLatin1Char('T');
    appendPadded(text, seconds / 3600, 2);
    text += QLatin1Char(':');
    appendPadded(text, seconds / 60 % 60, 2);
    text += QLatin1Char(':');
    appendPadded(text, seconds % 60, 2);
    text += QLatin1Char('.');
    if (fraction % 1000 == 0)
        appendPadded(text, fraction / 1000, 3);
    else
        appendPadded(text, fraction, 6);
    if (utc_) text += QLatin1Char('Z');
    return text;
}

std::optional<Timestamp> Timestamp::parseIso8601(QStringView text) {
    if (const std::optional<Timestamp> canonical = parseCanonicalUtc(text.trimmed())) return canonical;
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const auto number = [&](int group) { return match.capturedView(group).toLongLong(); };

    const std::int64_t year = number(1);
    const int month = static_cast<int>(number(2));
    const int day = static_cast<int>(number(3));
    const std::int64_t hour = number(4);
    const std::int64_t minute = number(5);
    const std::int64_t second = number(6);
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // Digits beyond the sixth are below a microsecond and dropped.
    const std::int64_t fraction = match.captured(7).left(6).leftJustified(6, QLatin1Char('0')).toLongLong();

    const std::int64_t wall = daysFromCivil(year, month, day) * kMicrosPerDay +
                              ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond + fraction;
    if (match.capturedLength(8) == 0) {
        // Local wall-clock time: find the offset in force at that time, twice to settle on
        // the right side of a daylight-saving change.
        const std::int64_t guess = wall - localOffsetMicrosAt(wall);
        return fromMicrosecondsSinceEpoch(wall - localOffsetMicrosAt(guess));
    }
    if (match.capturedLength(9) == 0) return fromMicrosecondsSinceEpoch(wall);  // "Z"
    const std::int64_t offsetHours = number(10);
    const std::int64_t offsetMinutes = number(11);
    if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
    const std::int64_t offset = (offsetHours * 60 + offsetMinutes) * 60 * kMicrosPerSecond;
    return fromMicrosecondsSinceEpoch(match.captured(9) == QLatin1String("-") ? wall + offset
                                                                              : wall - offset);
}

}  // namespace sk
