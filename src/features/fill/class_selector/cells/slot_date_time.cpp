/*
 * Reads a slot's stored or pasted text into a local date and time, and writes a picked moment back
 * as the text to store. One reader for times and one for dates serve both the picker's start and a
 * paste. A start that does not read falls back to `now`, while such a paste is refused. A paste
 * that reads goes out through the same writer as a pick, so both end up in one form.
 */
#include "features/fill/class_selector/cells/slot_date_time.h"

#include <QStringList>
#include <QTime>

#include <algorithm>

namespace sk {
namespace {

// A stored "hour:minute" that names a time of day; none otherwise.
std::optional<QTime> storedTime(const QString& text) {
    // Parts after the minute are ignored: "9:5:30" reads as 09:05, and "x:30" as 00:30.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2) return std::nullopt;
    bool ok = false;
    int hour = parts.at(0).trimmed().toInt(&ok);
    if (!ok) hour = 0;
    int minute = parts.at(1).trimmed().toInt(&ok);
    if (!ok) minute = 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return QTime(hour, minute);
}

// A stored ISO 8601 date or date-time on the local clock; none when it does not read.
std::optional<QDateTime> storedDateTime(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    QString iso = trimmed;
    // Index 10 follows the ten characters of "2025-03-07"; a space there becomes the "T" the ISO
    // form puts before the time.
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
    for (const Qt::DateFormat format : {Qt::ISODateWithMs, Qt::ISODate}) {
        const QDateTime read = QDateTime::fromString(iso, format);
        if (read.isValid()) return read.timeSpec() == Qt::LocalTime ? read : read.toLocalTime();
    }
    const QDate day = QDate::fromString(trimmed, Qt::ISODate);
    if (day.isValid()) return day.startOfDay();
    return std::nullopt;
}

QDateTime heldToPickerDays(const QDateTime& value) {
    const QDateTime first = kSlotFirstDate.startOfDay();
    const QDateTime last = kSlotLastDate.startOfDay();
    // Both bounds are midnights, so 2100-01-01 15:00 is held to 2100-01-01 00:00.
    return std::clamp(value, first, last);
}

}  // namespace

QDateTime slotPickerStart(DateTimePickerKind kind, const QString& stored, const QDateTime& now) {
    if (kind == DateTimePickerKind::time) {
        const std::optional<QTime> time = storedTime(stored);
        return time ? QDateTime(now.date(), *time) : now;
    }
    // The fallback `now` is held to the offered days too.
    return heldToPickerDays(storedDateTime(stored).value_or(now));
}

Json slotPickedValue(DateTimePickerKind kind, const QDateTime& picked) {
    switch (kind) {
        case DateTimePickerKind::date: return Json(picked.date().toString(Qt::ISODate).toStdString());
        case DateTimePickerKind::time: return Json(picked.time().toString(QStringLiteral("HH:mm")).toStdString());
        case DateTimePickerKind::dateAndTime: {
            // Built from hour and minute alone, so 09:05:42 is stored as 09:05:00.000.
            const QDateTime minute(picked.date(), QTime(picked.time().hour(), picked.time().minute()));
            return Json(minute.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString());
        }
    }
    return Json();
}

std::optional<Json> slotDateTimeFromText(DateTimePickerKind kind, const QString& text) {
    // A blank text is accepted as an empty value; nullopt means the text was refused.
    if (text.trimmed().isEmpty()) return Json();
    if (kind == DateTimePickerKind::time) {
        const std::optional<QTime> time = text.contains(QLatin1Char(':')) ? storedTime(text) : std::nullopt;
        if (!time) return std::nullopt;
        // The day only carries the time; the time form writes no date.
        return slotPickedValue(kind, QDateTime(kSlotFirstDate, *time));
    }
    const std::optional<QDateTime> read = storedDateTime(text);
    // A day out of range is refused here, not moved to the nearest one. Local days are compared,
    // so 2100-01-01 passes at any hour.
    if (!read || read->date() < kSlotFirstDate || read->date() > kSlotLastDate) return std::nullopt;
    return slotPickedValue(kind, *read);
}

}  // namespace sk
