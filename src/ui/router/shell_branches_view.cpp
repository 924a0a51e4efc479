#include "ui/router/shell_branches_view.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sk {

namespace {

QKeySequence sectionShortcut(NavDestination destination) {
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(branchIndex(destination))));
}

}  // namespace

ShellBranchesView::ShellBranchesView(AppRouter& router, const PageFactory& factory, QWidget* parent)
    : QWidget(parent), router_(router), group_(new QButtonGroup(this)), stack_(new QStackedWidget) {
    setObjectName(QStringLiteral("ShellBranchesView"));
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("ShellSectionBar"));
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(8, 8, 8, 8);
    for (NavDestination destination : kNavDestinations) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("ShellSection-") + navDestinationName(destination));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group_->addButton(button, static_cast<int>(branchIndex(destination)));
        barLayout->addWidget(button);
        buttons_[branchIndex(destination)] = button;

        auto* open = new QAction(this);
        open->setShortcut(sectionShortcut(destination));
        addAction(open);
        const auto choose = [this, destination] {
            router_.goBranch(destination, router_.state().currentBranch == destination);
        };
        connect(open, &QAction::triggered, this, choose);
        connect(button, &QToolButton::clicked, this, choose);

        auto* navigator = new BranchNavigatorView(factory);
        navigator->setObjectName(QStringLiteral("BranchNavigator-") + navDestinationName(destination));
        stack_->addWidget(navigator);
        navigators_[branchIndex(destination)] = navigator;
    }
    barLayout->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(stack_, 1);
    retranslate();
}

void ShellBranchesView::showState(const AppRouter::State& state) {
    for (NavDestination destination : kNavDestinations) {
        navigators_[branchIndex(destination)]->showPages(state.branches[branchIndex(destination)]);
    }
    stack_->setCurrentWidget(navigator(state.currentBranch));
    sectionButton(state.currentBranch)->setChecked(true);
}

QString ShellBranchesView::sectionLabel(NavDestination destination) {
    switch (destination) {
        case NavDestination::home: return tr("Home");
        case NavDestination::forms: return tr("Forms");
        case NavDestination::shop: return tr("Shop");
        case NavDestination::classes: return tr("Classes");
        case NavDestination::groups: return tr("Groups");
        case NavDestination::records: return tr("Records");
        case NavDestination::settings: return tr("Settings");
        case NavDestination::account: return tr("Account");
    }
    return {};
}

void ShellBranchesView::retranslate() {
    for (NavDestination destination : kNavDestinations) {
        QToolButton* button = sectionButton(destination);
        button->setText(sectionLabel(destination));
        button->setToolTip(sectionLabel(destination) + QStringLiteral(" (") +
                           sectionShortcut(destination).toString(QKeySequence::NativeText) + QLatin1Char(')'));
    }
}

void ShellBranchesView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
