/*
 * Shows a calendar, a time editor or both above Cancel and OK, depending on the kind. The
 * constructor leaves the pointer of an editor that isn't needed null, and picked() uses that to
 * tell which halves of the result come from the user. The dialog passes its result to nobody: it
 * only accepts or rejects, and the choice is read through picked().
 */
#include "ui/fields/date_time_picker_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/button_role.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace sk {

DateTimePickerDialog::DateTimePickerDialog(DateTimePickerKind kind, const std::optional<QDateTime>& initial,
                                           const std::optional<QDateTime>& first,
                                           const std::optional<QDateTime>& last, const QString& pickerLocale,
                                           QWidget* parent)
    : QDialog(parent), kind_(kind) {
    // Any locale name other than "ms" gives British English.
    const QLocale locale(pickerLocale == QStringLiteral("ms") ? QLocale::Malay : QLocale::English,
                         pickerLocale == QStringLiteral("ms") ? QLocale::Malaysia : QLocale::UnitedKingdom);
    setLocale(locale);
    setWindowTitle(kind == DateTimePickerKind::time ? tr("Pick a time") : tr("Pick a date"));
    QVBoxLayout* column = dialogColumn(*this, 12);
    const QDateTime start = initial.value_or(QDateTime::currentDateTime());
    startDate_ = start.date();
    if (kind != DateTimePickerKind::time) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setLocale(locale);
        calendar_->setGridVisible(false);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // The limits are set before the selection, because the calendar keeps its selected date
        // within them: a start date outside the range shows as the nearest limit. Whole days are
        // compared, so the time of day in a limit plays no part here.
        if (first) calendar_->setMinimumDate(first->date());
        if (last) calendar_->setMaximumDate(last->date());
        calendar_->setSelectedDate(start.date());
        column->addWidget(calendar_);
        // A double click or Enter on a day accepts the dialog at once, with the time editor, if
        // there is one, as it stands.
        connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    }
    if (kind != DateTimePickerKind::date) {
        time_ = new QTimeEdit(start.time(), this);
        time_->setDisplayFormat(QStringLiteral("HH:mm"));
        time_->setLocale(locale);
        column->addWidget(time_);
    }
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    applyButtonRole(*cancel, ButtonRole::text);
    // Push buttons in a dialog are auto-default, so a focused Cancel would otherwise take over
    // Enter from OK.
    cancel->setAutoDefault(false);
    auto* pick = new QPushButton(tr("OK"), this);
    applyButtonRole(*pick, ButtonRole::filled);
    pick->setDefault(true);
    foot->addWidget(cancel);
    foot->addWidget(pick);
    column->addLayout(foot);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pick, &QPushButton::clicked, this, &QDialog::accept);
    if (calendar_) calendar_->setFocus();
    else time_->setFocus();
}

QDateTime DateTimePickerDialog::picked() const {
    const QDate date = calendar_ ? calendar_->selectedDate() : startDate_;
    // Seconds are cut off because the editor doesn't show them: a start at 14:05:37 is picked as
    // 14:05:00. A date alone stands on midnight.
    const QTime time = time_ ? QTime(time_->time().hour(), time_->time().minute()) : QTime(0, 0);
    return QDateTime(date, time);
}

}  // namespace sk
