#pragma once

#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"
#include "ui/router/page_leave_guard.h"
#include "ui/router/shell_branches_view.h"

#include <QStackedWidget>
#include <QWidget>

#include <functional>
#include <vector>

namespace sk {

// Shows what the router holds: the top page of the root navigator, which is the start-up gate,
// the fallback page or the shell with its sections. Alt+Left and the mouse's back button go back
// a page when there is one to go back to, or ask the page on top where to when it is a
// PageBackHandler. The fallback page is the factory's
// "NavigationFallbackPage".
//
// It answers the router's leave questions by asking the page on top when that page is a
// PageLeaveGuard. Closing the window it sits in asks every open page that is one, the shown page
// first; the window closes only when all agreed, after each flushed its pending work.
class RouterView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kFallbackPage = QStringLiteral("NavigationFallbackPage");
    // Makes the frame that shows the sections' navigators (taking them over); without one they
    // show bare.
    using ShellFrame = std::function<QWidget*(ShellBranchesView* branches)>;

    // Both must outlive the view.
    RouterView(AppRouter& router, const PageFactory& factory, const ShellFrame& frame = {}, QWidget* parent = nullptr);
    ~RouterView() override;

    // The widget that shows now.
    QWidget* currentPage() const { return root_->currentWidget(); }
    ShellBranchesView* shell() const { return shell_; }
    // What shows for the shell: its frame, or the navigators themselves.
    QWidget* shellFrame() const { return shellFrame_; }
    // The page on top of the navigator that shows (a section's page while the shell shows).
    QWidget* topPage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A back request: the top page's own answer, else a pop.
    void goBack();
    void showState();
    QCoro::Task<LeaveAnswer> askTopPage();
    // Every open page that guards its work, the shown one first.
    std::vector<PageLeaveGuard*> openGuards() const;
    // The window asked to close: asks the open pages, then closes it again once they agreed.
    QCoro::Task<> confirmWindowClose();

    AppRouter& router_;
    const PageFactory& factory_;
    QStackedWidget* root_;
    ShellBranchesView* shell_;
    QWidget* shellFrame_;
    std::vector<AppRouter::RootEntry> entries_;
    std::vector<QWidget*> widgets_;
    bool confirmingClose_ = false;
    bool closeConfirmed_ = false;
};

}  // namespace sk
