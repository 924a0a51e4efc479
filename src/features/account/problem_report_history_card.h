#pragma once

#include "application/support/problem_report.h"
#include "state/providers/kit/async_value.h"

#include <QWidget>

#include <optional>

class QToolButton;

namespace sk {

class ProblemReportController;

// The history card of the problem report page: a spinner while the history loads, a panel when
// it failed or holds nothing, else one tile per report (the date it was reported, the status pill,
// the description, its images' names and support's note). The refresh button reads the history
// again. `controller` must outlive the card.
class ProblemReportHistoryCard final : public QWidget {
    Q_OBJECT
public:
    explicit ProblemReportHistoryCard(ProblemReportController& controller, QWidget* parent = nullptr);

    void showState();

    QToolButton* refreshButton() const { return refresh_; }
    QWidget* body() const { return body_; }

private:
    ProblemReportController& controller_;
    QToolButton* refresh_ = nullptr;
    QWidget* body_ = nullptr;
    std::optional<AsyncValue<QList<ProblemReportRecord>>> shown_;
};

// A report's reported time as its tile writes it: local time, abbreviated weekday, month and
// day, no year, in the installed language.
QString problemReportDateText(const Timestamp& reportedAt);

}  // namespace sk
