/*
 * Holds the event list and turns it into row data on request, with formatters prepared when the
 * list is set. The locale is read at that moment too, so a later locale change shows only after
 * setEvents runs again.
 */
#include "features/account/usage_timeline_model.h"

#include "domain/text/default_formatting_locale.h"
#include "features/account/usage_overview.h"

namespace sk {

UsageTimelineModel::UsageTimelineModel(QObject* parent) : QAbstractListModel(parent) {}

void UsageTimelineModel::setEvents(std::vector<UsageRecentEvent> events) {
    beginResetModel();
    events_ = std::move(events);
    // The locale must be set before the patterns, and timePattern_ before time_. All of it happens
    // inside the reset, so views never see new events with old formats.
    locale_ = defaultFormattingLocale();
    timePattern_ = datePatternForSkeleton(QStringLiteral("jm"), locale_).value_or(QStringLiteral("h:mm a"));
    day_ = buildNormalizedDateFormat(QStringLiteral("d"), locale_);
    month_ = buildNormalizedDateFormat(QStringLiteral("MMM"), locale_);
    time_ = buildNormalizedDateFormat(timePattern_, locale_);
    endResetModel();
}

int UsageTimelineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(events_.size());
}

QString UsageTimelineModel::formatted(const std::optional<NormalizedDateFormat>& format, const QString& pattern,
                                      const Timestamp& time) const {
    // A format that could not be built is empty, and the same pattern then goes through the
    // fallback formatter.
    return format ? format->format(time.toLocal()) : formatWithLocaleFallback(time.toLocal(), pattern, locale_);
}

QVariant UsageTimelineModel::data(const QModelIndex& index, int role) const {
    // Also rejects rows outside the list, which keeps the events_ access below in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const std::size_t row = static_cast<std::size_t>(index.row());
    const UsageRecentEvent& event = events_[row];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return usageEventDescription(event.kind, event.subject);
        case SecondaryLabelRole: return usageEventSecondaryLabel(event);
        case TimeRole: return formatted(time_, timePattern_, event.timestamp);
        case DayRole: return formatted(day_, QStringLiteral("d"), event.timestamp);
        case MonthRole: return formatted(month_, QStringLiteral("MMM"), event.timestamp).toUpper();
        case SubjectIconRole: return usageSubjectIcon(event.subject);
        case IsFirstRole: return row == 0;
        // A single event is both first and last.
        case IsLastRole: return row + 1 == events_.size();
        default: return {};
    }
}

}  // namespace sk
