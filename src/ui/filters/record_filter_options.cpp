/*
 * Tests moments against a range of local calendar days and builds new ranges in which From is not
 * after To. The picking functions leave the range they are called on unchanged and return an
 * altered copy.
 */
#include "ui/filters/record_filter_options.h"

#include <QLocale>
#include <QTimeZone>

namespace sk {

bool RecordFilterOptions::matchesDate(const QDateTime& moment) const {
    const QDateTime local = moment.toLocalTime();
    if (dateFrom && local < QDateTime(*dateFrom, QTime(0, 0), Qt::LocalTime)) return false;
    if (dateTo && local > QDateTime(*dateTo, QTime(23, 59, 59, 999), Qt::LocalTime)) return false;
    return true;
}

RecordFilterOptions RecordFilterOptions::withPickedFrom(QDate day) const {
    RecordFilterOptions next = *this;
    next.dateFrom = day;
    // With a range of March 10 to 20, picking March 25 as From gives March 25 to 25.
    if (next.dateTo && *next.dateTo < day) next.dateTo = day;
    return next;
}

RecordFilterOptions RecordFilterOptions::withPickedTo(QDate day) const {
    RecordFilterOptions next = *this;
    next.dateTo = day;
    if (next.dateFrom && *next.dateFrom > day) next.dateFrom = day;
    return next;
}

QString recordFilterDateText(QDate day) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(day, QStringLiteral("MMM d, yyyy"));
}

}  // namespace sk
