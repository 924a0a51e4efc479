#pragma once

#include "ui/router/page_back_handler.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace sk {

class AppRouter;
class ProblemReportController;
class ProblemReportFormCard;
class ProblemReportHistoryCard;
class ProblemReportOverviewCard;

// The problem report page ("/settings/problem-report"): the overview with the rules and how to
// reach support, the form that sends a report with up to five evidence images (or the way to sign
// in), and the teacher's report history. Shows the controller's state; the router must outlive the
// page.
class AccountProblemReportScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    AccountProblemReportScreen(std::unique_ptr<ProblemReportController> controller, AppRouter& router,
                               QWidget* parent = nullptr);
    ~AccountProblemReportScreen() override;

    ProblemReportController& controller() const { return *controller_; }
    ProblemReportOverviewCard* overview() const { return overview_; }
    ProblemReportFormCard* form() const { return form_; }
    ProblemReportHistoryCard* history() const { return history_; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildCards();
    void showState();
    void viewDraft(int index);

    std::unique_ptr<ProblemReportController> controller_;
    AppRouter& router_;
    QVBoxLayout* column_ = nullptr;
    ProblemReportOverviewCard* overview_ = nullptr;
    ProblemReportFormCard* form_ = nullptr;
    ProblemReportHistoryCard* history_ = nullptr;
};

}  // namespace sk
