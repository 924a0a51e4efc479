#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace sk {

class ProblemReportController;

// The first card of the problem report page: what reports are for, the rules as bullets, the
// open count (and "Account-linked" when signed in) as chips, and how to reach support directly.
// Shows the controller's state; `controller` must outlive the card.
class ProblemReportOverviewCard final : public QWidget {
    Q_OBJECT
public:
    explicit ProblemReportOverviewCard(ProblemReportController& controller, QWidget* parent = nullptr);

    // Builds again when the sign-in or the open count changed.
    void showState();

    QLabel* openChip() const { return openChip_; }
    QLabel* accountChip() const { return accountChip_; }
    int bulletCount() const { return bullets_; }

private:
    struct Shown {
        bool signedIn = false;
        int openCount = 0;
        bool operator==(const Shown&) const = default;
    };
    void build(Shown shown);

    ProblemReportController& controller_;
    std::optional<Shown> shown_;
    QWidget* content_ = nullptr;
    QLabel* openChip_ = nullptr;
    QLabel* accountChip_ = nullptr;
    int bullets_ = 0;
};

}  // namespace sk
