/*
 * Reads stored date and date-time text into microseconds on a wall clock plus a UTC flag, and
 * writes such values back as text. Reading tries several year lengths, scans the parts from left
 * to right, then turns them into a day count and a time. Text with a zone is moved to UTC and
 * flagged; text without one is settled through the local zone. The writers trust that flag and do
 * no zone conversion themselves.
 */
#include "domain/schema/field_date_time_text.h"

#include "core/time/civil_date.h"

#include <QDateTime>

namespace sk {
namespace {

// A forward-only cursor over text it does not own. The take methods move only on a match, so a
// caller can try an optional character and carry on; digits() keeps what it consumed even when it
// returns none, so its callers give up at that point.
class Scanner {
public:
    explicit Scanner(QStringView text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    bool take(QChar c) {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool takeAny(QStringView chars) {
        if (atEnd() || !chars.contains(text_[pos_])) return false;
        ++pos_;
        return true;
    }
    // Up to `max` ASCII digits, at least `min`.
    std::optional<std::int64_t> digits(int min, int max, int* count = nullptr) {
        std::int64_t value = 0;
        int n = 0;
        while (n < max && !atEnd() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
            value = value * 10 + (text_[pos_].unicode() - u'0');
            ++pos_;
            ++n;
        }
        if (count) *count = n;
        if (n < min) return std::nullopt;
        return value;
    }
    bool nextIsDigit() const { return !atEnd() && text_[pos_] >= u'0' && text_[pos_] <= u'9'; }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// The wall clock of a local time as the zone shows the moment it names: a time that falls in a
// daylight-saving gap moves on by the gap, as the platform clocks do.
std::int64_t resolveLocal(std::int64_t wallMicros, const QTimeZone& zone) {
    const auto offsetAt = [&](std::int64_t utcMicros) {
        // Floor division keeps moments before 1970 in the millisecond they belong to, where plain
        // division would round them up towards zero.
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(floorDiv(utcMicros, 1000), QTimeZone::utc());
        return std::int64_t{zone.offsetFromUtc(at)} * kMicrosPerSecond;
    };
    // The zone gives offsets for UTC moments, but only the wall time is known, so a first guess
    // treats it as UTC and a second lookup refines it. If the offset goes from +1 to +2 at 01:00
    // UTC, a wall time of 01:30 first finds +2, which leads to 23:30 the day before; the offset
    // there is +1, and the result is 00:30 UTC.
    const std::int64_t utcMicros = wallMicros - offsetAt(wallMicros - offsetAt(wallMicros));
    return utcMicros + offsetAt(utcMicros);
}

// The text read with a year of exactly `yearDigits` digits.
std::optional<FieldDateTime> readWithYearDigits(QStringView text, int yearDigits,
                                                const QTimeZone& localZone) {
    Scanner in(text);
    std::int64_t sign = 1;
    if (in.take(u'-'))
        sign = -1;
    else
        in.take(u'+');
    // The count must be exact, and the dashes after it are each optional, so both "2026-03-09" and
    // "20260309" read.
    const auto year = in.digits(yearDigits, yearDigits);
    if (!year) return std::nullopt;
    in.take(u'-');
    const auto month = in.digits(2, 2);
    if (!month) return std::nullopt;
    in.take(u'-');
    const auto day = in.digits(2, 2);
    if (!day) return std::nullopt;

    std::int64_t timeMicros = 0;
    bool utc = false;
    std::int64_t offsetMinutes = 0;
    // A date on its own keeps midnight and stays local; a zone is read only after a time.
    if (in.takeAny(u"T ")) {
        const auto hours = in.digits(2, 2);
        if (!hours) return std::nullopt;
        std::int64_t minutes = 0, seconds = 0, fraction = 0;
        // The colon is remembered because one with no digits after it is an error: "10", "1030"
        // and "10:30" read, "10:" does not.
        const bool colon = in.take(u':');
        if (in.nextIsDigit()) {
            const auto m = in.digits(2, 2);
            if (!m) return std::nullopt;
            minutes = *m;
            const bool colon2 = in.take(u':');
            if (in.nextIsDigit()) {
                const auto s = in.digits(2, 2);
                if (!s) return std::nullopt;
                seconds = *s;
                if (in.takeAny(u".,")) {
                    int count = 0;
                    const auto f = in.digits(1, 6, &count);
                    if (!f) return std::nullopt;
                    fraction = *f;
                    // Scales a short fraction up to microseconds: ".5" reads as 5 with a count of
                    // 1 and becomes 500000.
                    for (int i = count; i < 6; ++i) fraction *= 10;
                    in.digits(0, 1 << 20);
                }
            } else if (colon2) {
                return std::nullopt;
            }
        } else if (colon) {
            return std::nullopt;
        }
        // Hours, minutes and seconds have no upper check beyond two digits; the excess carries
        // over, so 24:00 becomes midnight of the next day.
        timeMicros = ((*hours * 60 + minutes) * 60 + seconds) * kMicrosPerSecond + fraction;

        in.take(u' ');
        if (in.takeAny(u"Zz")) {
            utc = true;
        } else if (!in.atEnd()) {
            std::int64_t offsetSign = 1;
            if (in.take(u'-'))
                offsetSign = -1;
            else if (!in.take(u'+'))
                return std::nullopt;
            const auto offsetHours = in.digits(2, 2);
            if (!offsetHours) return std::nullopt;
            in.take(u':');
            std::int64_t offsetMins = 0;
            if (in.nextIsDigit()) {
                const auto m = in.digits(2, 2);
                if (!m) return std::nullopt;
                offsetMins = *m;
            }
            // An explicit offset makes the value UTC just as "Z" does, because the offset is
            // subtracted below: 10:30+05:30 is 330 minutes ahead and is kept as 05:00. The offset
            // itself is not stored.
            utc = true;
            offsetMinutes = offsetSign * (*offsetHours * 60 + offsetMins);
        }
    }
    if (!in.atEnd()) return std::nullopt;

    // Months beyond 12 (or 0) move the year; days beyond the month move on into the next.
    const std::int64_t monthIndex = *month - 1;
    // Month 13 of 2026 has index 12 and gives January 2027; month 00 has index -1, which floors to
    // -1 year and gives December 2025.
    const std::int64_t civilYear = sign * *year + floorDiv(monthIndex, 12);
    const std::int64_t civilMonth = monthIndex - floorDiv(monthIndex, 12) * 12 + 1;
    // Counting from the first of the month lets any two-digit day work: 30 February 2026 lands on
    // 2 March.
    const std::int64_t days = daysFromCivil(civilYear, static_cast<int>(civilMonth), 1) + (*day - 1);
    std::int64_t wall = days * kMicrosPerDay + timeMicros - offsetMinutes * 60 * kMicrosPerSecond;
    if (!utc) wall = resolveLocal(wall, localZone);
    return FieldDateTime{wall, utc};
}

}  // namespace

std::optional<FieldDateTime> readFieldDateTimeText(QStringView text, const QTimeZone& localZone) {
    // Without dashes the year's length is known only from what follows it: the longest year
    // that leaves a readable rest wins.
    for (int yearDigits = 6; yearDigits >= 4; --yearDigits) {
        // For "20260309" a six-digit year leaves no day and a five-digit one leaves a single digit
        // for it, so four digits win. Ten bare digits such as "2026030910" already read with the
        // year 202603.
        if (auto read = readWithYearDigits(text, yearDigits, localZone)) return read;
    }
    return std::nullopt;
}

QString fieldDateText(const FieldDateTime& value) {
    // Flooring puts a moment just before 1970 on 31 December 1969 rather than on day 0.
    const CivilDate date = civilFromDays(floorDiv(value.wallMicros, kMicrosPerDay));
    // Years outside 0 to 9999 get a sign and six digits, such as "+012026", which the six-digit
    // attempt of the reader takes back.
    const QString year = date.year >= 0 && date.year <= 9999
                             ? QStringLiteral("%1").arg(date.year, 4, 10, QChar(u'0'))
                             : QStringLiteral("%1%2")
                                   .arg(date.year < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                                   .arg(date.year < 0 ? -date.year : date.year, 6, 10, QChar(u'0'));
    return QStringLiteral("%1-%2-%3")
        .arg(year)
        .arg(date.month, 2, 10, QChar(u'0'))
        .arg(date.day, 2, 10, QChar(u'0'));
}

QString fieldDateTimeText(const FieldDateTime& value) {
    const std::int64_t days = floorDiv(value.wallMicros, kMicrosPerDay);
    // Never negative, since the day was floored; the divisions below rely on that.
    const std::int64_t dayMicros = value.wallMicros - days * kMicrosPerDay;
    const std::int64_t totalSeconds = dayMicros / kMicrosPerSecond;
    const std::int64_t micros = dayMicros % kMicrosPerSecond;
    QString text = fieldDateText(value) + QStringLiteral("T%1:%2:%3.%4")
                                              .arg(totalSeconds / 3600, 2, 10, QChar(u'0'))
                                              .arg(totalSeconds / 60 % 60, 2, 10, QChar(u'0'))
                                              .arg(totalSeconds % 60, 2, 10, QChar(u'0'))
                                              .arg(micros / 1000, 3, 10, QChar(u'0'));
    // Milliseconds are always written, the last three digits only when needed: 1500 microseconds
    // give ".001500", 1000 give ".001".
    if (micros % 1000 != 0) text += QStringLiteral("%1").arg(micros % 1000, 3, 10, QChar(u'0'));
    if (value.utc) text += u'Z';
    return text;
}

}  // namespace sk
