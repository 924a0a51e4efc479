/*
 * Builds one navigator and one shortcut action per section, and copies the router's state into
 * them. A shortcut only changes the router; the widgets follow when showState is called with the
 * new state.
 */
#include "ui/router/shell_branches_view.h"

#include <QAction>
#include <QVBoxLayout>

namespace sk {

ShellBranchesView::ShellBranchesView(AppRouter& router, const PageFactory& factory, QWidget* parent)
    : QWidget(parent), router_(router), stack_(new QStackedWidget) {
    setObjectName(QStringLiteral("ShellBranchesView"));
    for (NavDestination destination : kNavDestinations) {
        auto* open = new QAction(this);
        open->setShortcut(sectionShortcut(destination));
        addAction(open);
        connect(open, &QAction::triggered, this, [this, destination] {
            // The second argument is true when the section is already the current one, which asks
            // for its top page.
            router_.goBranch(destination, router_.state().currentBranch == destination);
        });

        auto* navigator = new BranchNavigatorView(factory);
        navigator->setObjectName(QStringLiteral("BranchNavigator-") + navDestinationName(destination));
        stack_->addWidget(navigator);
        navigators_[branchIndex(destination)] = navigator;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
}

QKeySequence ShellBranchesView::sectionShortcut(NavDestination destination) {
    // The digit keys have consecutive codes: index 0 gives Key_1, index 7 gives Key_8. A tenth
    // section would run past Key_9.
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(branchIndex(destination))));
}

void ShellBranchesView::showState(const AppRouter::State& state) {
    for (NavDestination destination : kNavDestinations) {
        // Hidden sections are updated too, so switching to one needs no further work.
        navigators_[branchIndex(destination)]->showPages(state.branches[branchIndex(destination)]);
    }
    stack_->setCurrentWidget(navigator(state.currentBranch));
}

}  // namespace sk
