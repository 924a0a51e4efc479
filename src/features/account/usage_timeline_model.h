#pragma once

#include "domain/entities/app_state/usage_stats_state.h"
#include "domain/text/date_pattern_format.h"

#include <QAbstractListModel>

#include <optional>
#include <vector>

namespace sk {

// The full local timeline, newest first, one row per recorded event. A row's texts are made
// when a view asks for them, so a long history costs nothing until it is shown.
class UsageTimelineModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        SecondaryLabelRole = Qt::UserRole + 1,  // the trimmed subject label or the kind's name
        TimeRole,                               // the local time of day ("3:04 PM")
        DayRole,                                // the local day of the month ("5")
        MonthRole,                              // the local month's abbreviation, upper case ("JAN")
        SubjectIconRole,                        // the subject kind's Material icon name
        IsFirstRole,                            // no line above the dot
        IsLastRole,                             // no line below the dot
    };

    explicit UsageTimelineModel(QObject* parent = nullptr);

    void setEvents(std::vector<UsageRecentEvent> events);
    const std::vector<UsageRecentEvent>& events() const { return events_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QString formatted(const std::optional<NormalizedDateFormat>& format, const QString& pattern,
                      const Timestamp& time) const;

    std::vector<UsageRecentEvent> events_;
    QString locale_;
    QString timePattern_;
    // Made once per list: the same three patterns serve every row.
    std::optional<NormalizedDateFormat> day_;
    std::optional<NormalizedDateFormat> month_;
    std::optional<NormalizedDateFormat> time_;
};

}  // namespace sk
