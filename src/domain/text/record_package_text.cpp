/*
 * Builds two names and a size text for a saved package. Both names go through one helper that lays
 * out the local save time; they differ only in their weekday and month words, which come from
 * fixed English tables for the file name and from the default formatting locale for the display
 * name.
 */
#include "domain/text/record_package_text.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"

#include <QDateTime>

#include <array>

namespace sk {

namespace {

// "hh-mm-AM <weekday>-DD-<month>-YYYY.krcd" of the local save time.
QString packageName(const Timestamp& savedAt, const QString& weekday, const QString& month) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(savedAt.millisecondsSinceEpoch()).toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    // Hours 0 and 12 both become 12, so 00:05 starts "12-05-AM" and 13:05 starts "01-05-PM".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits(hour) + u'-' + twoDigits(time.minute()) + u'-' +
           (time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM")) + u' ' + weekday + u'-' +
           twoDigits(date.day()) + u'-' + month + u'-' + QString::number(date.year()) + QStringLiteral(".krcd");
}

}  // namespace

QString recordPackageFileName(const Timestamp& savedAt) {
    static constexpr std::array<const char*, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = QDateTime::fromMSecsSinceEpoch(savedAt.millisecondsSinceEpoch()).toLocalTime().date();
    // QDate numbers Monday and January as 1, while the tables start at 0.
    return packageName(savedAt, QLatin1String(kWeekdays[static_cast<std::size_t>(date.dayOfWeek() - 1)]),
                       QLatin1String(kMonths[static_cast<std::size_t>(date.month() - 1)]));
}

QString recordPackageDisplayName(const Timestamp& savedAt) {
    const QString locale = defaultFormattingLocale();
    const Timestamp local = savedAt.toLocal();
    return packageName(savedAt, formatWithLocaleFallback(local, QStringLiteral("EEE"), locale),
                       formatWithLocaleFallback(local, QStringLiteral("MMM"), locale));
}

QString recordPackageSizeText(std::int64_t bytes) {
    constexpr double kKilo = 1024.0;
    constexpr double kMega = 1024.0 * 1024.0;
    // The unit is chosen before rounding: 1,048,575 bytes are still below a megabyte and show as
    // "1024 KB".
    const bool megabytes = static_cast<double>(bytes) >= kMega;
    const double value = static_cast<double>(bytes) / (megabytes ? kMega : kKilo);
    // One decimal below 10, none from 10 on: 1,536 bytes give "1.5 KB" and 20,480 give "20 KB".
    // The test uses the unrounded value, so 9.96 shows as "10.0".
    return QString::number(value, 'f', value < 10 ? 1 : 0) + (megabytes ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

}  // namespace sk
