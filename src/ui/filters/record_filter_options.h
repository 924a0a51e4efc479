#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

namespace sk {

// A range of calendar days for a timeline of records. Each bound is a local calendar day (the
// time of day does not count); a missing bound does not limit.
struct RecordFilterOptions {
    std::optional<QDate> dateFrom;
    std::optional<QDate> dateTo;

    bool operator==(const RecordFilterOptions&) const = default;

    // At least one bound is set.
    bool isActive() const { return dateFrom || dateTo; }

    // Whether the moment, taken in local time, lies from 00:00:00.000 of the From day to
    // 23:59:59.999 of the To day, both included.
    bool matchesDate(const QDateTime& moment) const;

    // The range after picking a start day: To moves up to it when it lay before it.
    RecordFilterOptions withPickedFrom(QDate day) const;
    // The range after picking an end day: From moves back to it when it lay after it.
    RecordFilterOptions withPickedTo(QDate day) const;
};

// The first and last days the date pickers offer.
inline const QDate kFirstFilterDate(2000, 1, 1);
inline const QDate kLastFilterDate(2100, 1, 1);

// A bound as the filter sheet shows it: the abbreviated month, day and year of United States
// English in either language ("Mar 5, 2026").
QString recordFilterDateText(QDate day);

}  // namespace sk
