#pragma once

#include "ui/router/app_router.h"
#include "ui/router/branch_navigator_view.h"

#include <QButtonGroup>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

#include <array>

namespace sk {

// The shell's eight sections: a bar of section buttons and, beside it, one navigator per section
// of which the current one shows. Every navigator keeps its pages while another shows. Each
// section opens with Ctrl and its number (Ctrl+1 for Home), as its tooltip says; choosing the
// section that shows takes it back to its top page.
class ShellBranchesView final : public QWidget {
    Q_OBJECT
public:
    // Both must outlive the view.
    ShellBranchesView(AppRouter& router, const PageFactory& factory, QWidget* parent = nullptr);

    // Shows the router's branches and current section.
    void showState(const AppRouter::State& state);

    BranchNavigatorView* navigator(NavDestination destination) const { return navigators_[branchIndex(destination)]; }
    QToolButton* sectionButton(NavDestination destination) const { return buttons_[branchIndex(destination)]; }

    // "Home" ... ("Utama" ... in Malay).
    static QString sectionLabel(NavDestination destination);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AppRouter& router_;
    QButtonGroup* group_;
    QStackedWidget* stack_;
    std::array<BranchNavigatorView*, kNavDestinationCount> navigators_{};
    std::array<QToolButton*, kNavDestinationCount> buttons_{};
};

}  // namespace sk
