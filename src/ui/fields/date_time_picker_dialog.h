#pragma once

#include "ui/fields/date_time_input_values.h"

#include <QDateTime>
#include <QDialog>

#include <optional>

class QCalendarWidget;
class QTimeEdit;

namespace sk {

// Picks a date, a time (24-hour) or both, within the first and last date, in the picker's
// locale ("en" or "ms"). Enter picks, Escape cancels; the calendar works from the arrow keys.
class DateTimePickerDialog final : public QDialog {
    Q_OBJECT
public:
    DateTimePickerDialog(DateTimePickerKind kind, const std::optional<QDateTime>& initial,
                         const std::optional<QDateTime>& first, const std::optional<QDateTime>& last,
                         const QString& pickerLocale, QWidget* parent = nullptr);

    // The date and time shown now, as a local date-time.
    QDateTime picked() const;

    QCalendarWidget* calendar() const { return calendar_; }
    QTimeEdit* timeEdit() const { return time_; }

private:
    DateTimePickerKind kind_;
    QDate startDate_;  // the day a time alone stands on
    QCalendarWidget* calendar_ = nullptr;
    QTimeEdit* time_ = nullptr;
};

}  // namespace sk
