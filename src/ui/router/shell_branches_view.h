#pragma once

#include "ui/router/app_router.h"
#include "ui/router/branch_navigator_view.h"

#include <QStackedWidget>
#include <QWidget>

#include <array>

namespace sk {

// The shell's eight sections: one navigator per section, of which the current one shows. Every
// navigator keeps its pages while another shows. Each section opens with Ctrl and its number
// (Ctrl+1 for Home); choosing the section that shows takes it back to its top page. The frame
// around it (rail, app bar, panels) is the shell screen's.
class ShellBranchesView final : public QWidget {
    Q_OBJECT
public:
    // Both must outlive the view.
    ShellBranchesView(AppRouter& router, const PageFactory& factory, QWidget* parent = nullptr);

    // Shows the router's branches and current section.
    void showState(const AppRouter::State& state);

    BranchNavigatorView* navigator(NavDestination destination) const { return navigators_[branchIndex(destination)]; }

    // Ctrl+1 for Home ... Ctrl+8 for Account.
    static QKeySequence sectionShortcut(NavDestination destination);

private:
    AppRouter& router_;
    QStackedWidget* stack_;
    std::array<BranchNavigatorView*, kNavDestinationCount> navigators_{};
};

}  // namespace sk
