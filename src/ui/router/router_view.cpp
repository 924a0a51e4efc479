/*
 * Keeps a stack of widgets in step with the router's root entries and carries close and back
 * requests to the pages that want a say. A router change leads to showState, which reuses the
 * widgets of the unchanged leading entries and makes the rest through the factory; entries_ and
 * widgets_ run in parallel, one widget per entry. Back requests come from a shortcut or the
 * application-wide event filter. That filter also holds up a window close until the coroutine
 * confirmWindowClose has asked the guarding pages and closes the window again.
 */
#include "ui/router/router_view.h"

#include "ui/router/page_back_handler.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {
namespace {

// Gives the focus to the first control of `page` that Tab would reach.
void focusFirstControlOf(QWidget& page) {
    // The focus chain is a ring through the whole window, so widgets outside the page are skipped
    // and coming back to the page ends the search.
    for (QWidget* next = page.nextInFocusChain(); next != &page; next = next->nextInFocusChain()) {
        if (page.isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace

// The frame is made from shell_, so shell_ must stay declared before shellFrame_ in the class:
// members are initialised in that order.
RouterView::RouterView(AppRouter& router, const PageFactory& factory, const ShellFrame& frame, QWidget* parent)
    : QWidget(parent), router_(router), factory_(factory), root_(new QStackedWidget),
      shell_(new ShellBranchesView(router, factory)), shellFrame_(frame ? frame(shell_) : shell_) {
    setObjectName(QStringLiteral("RouterView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root_);
    // The shell lives as long as the view, also while the root navigator shows something else.
    shellFrame_->setParent(this);
    shellFrame_->hide();

    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, &RouterView::goBack);
    qApp->installEventFilter(this);

    connect(&router_, &AppRouter::changed, this, &RouterView::showState);
    router_.setLeaveCheck([this] { return askTopPage(); });
    // Shows what the router already holds, since `changed` only reports later changes.
    showState();
}

RouterView::~RouterView() {
    // The leave check captures this view, and the router outlives it.
    router_.setLeaveCheck({});
    qApp->removeEventFilter(this);
}

QWidget* RouterView::topPage() const {
    QWidget* shown = root_->currentWidget();
    if (shown != shellFrame_) return shown;
    return shell_->navigator(router_.state().currentBranch)->currentWidget();
}

QCoro::Task<LeaveAnswer> RouterView::askTopPage() {
    auto* guard = dynamic_cast<PageLeaveGuard*>(topPage());
    if (!guard) co_return LeaveAnswer::leave;
    auto asking = guard->canLeave();
    co_return co_await asking;
}

std::vector<PageLeaveGuard*> RouterView::openGuards() const {
    std::vector<PageLeaveGuard*> guards;
    const auto add = [&guards](QWidget* page) {
        auto* guard = dynamic_cast<PageLeaveGuard*>(page);
        // The page on top is met again in its own stack; the search keeps it from being asked
        // twice.
        if (guard && std::find(guards.begin(), guards.end(), guard) == guards.end()) guards.push_back(guard);
    };
    add(topPage());
    for (QWidget* page : widgets_) add(page);
    for (NavDestination destination : kNavDestinations) {
        const BranchNavigatorView* navigator = shell_->navigator(destination);
        for (int i = 0; i < navigator->count(); ++i) add(navigator->widget(i));
    }
    return guards;
}

QCoro::Task<> RouterView::confirmWindowClose() {
    // The view can be deleted while a page is waiting for its answer, so no member may be touched
    // after the await until this has been checked.
    const QPointer<RouterView> alive(this);
    for (PageLeaveGuard* guard : openGuards()) {
        auto asking = guard->canLeave();
        const bool mayLeave = co_await asking != LeaveAnswer::stay;
        if (!alive) co_return;
        if (!mayLeave) {
            confirmingClose_ = false;
            co_return;
        }
    }
    // Collected afresh, because the open pages may have changed while the answers came in.
    for (PageLeaveGuard* guard : openGuards()) guard->flushPendingWork();
    confirmingClose_ = false;
    // Must be set before close(), whose new close event passes the filter only with this flag.
    closeConfirmed_ = true;
    window()->close();
}

bool RouterView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched == window() && !closeConfirmed_) {
        if (openGuards().empty()) return false;
        // The pages are asked after this event: the close is tried again once they agreed.
        event->ignore();
        // Further close events during the questions are swallowed without starting a second round.
        if (!confirmingClose_) {
            confirmingClose_ = true;
            QTimer::singleShot(0, this, [this] { confirmWindowClose(); });
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* target = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::BackButton && target && (target == this || isAncestorOf(target))) {
            goBack();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RouterView::goBack() {
    if (auto* handler = dynamic_cast<PageBackHandler*>(topPage())) {
        handler->handleBackRequest();
        return;
    }
    router_.pop();
}

void RouterView::showState() {
    const AppRouter::State& state = router_.state();
    // Read before any widget is removed, since removing the focused page moves the focus.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    // Counts the leading entries that stay. Going from A, B, C to A, D keeps 1: C and B are
    // removed, A keeps its widget and D is made.
    std::size_t kept = 0;
    while (kept < state.root.size() && kept < entries_.size() && state.root[kept] == entries_[kept]) ++kept;
    while (widgets_.size() > kept) {
        QWidget* gone = widgets_.back();
        widgets_.pop_back();
        root_->removeWidget(gone);
        if (gone == shellFrame_) {
            // The stack stays the parent of a widget it removes, so the frame is taken back by
            // hand for its next use.
            shellFrame_->setParent(this);
            shellFrame_->hide();
        } else {
            // Deleted later because the change may have been started by code of this very page.
            gone->deleteLater();
        }
    }
    for (std::size_t i = kept; i < state.root.size(); ++i) {
        const AppRouter::RootEntry& entry = state.root[i];
        QWidget* shown = shellFrame_;
        if (entry.kind == AppRouter::RootEntry::Kind::page) {
            shown = factory_.make(entry.page);
        } else if (entry.kind == AppRouter::RootEntry::Kind::fallback) {
            shown = factory_.make({kFallbackPage, entry.page.location, {}});
        }
        root_->addWidget(shown);
        widgets_.push_back(shown);
    }
    entries_ = state.root;
    shell_->showState(state);
    if (widgets_.empty()) return;
    QWidget* current = widgets_.back();
    root_->setCurrentWidget(current);
    // A page that goes away takes the focus with it: the page now shown takes it over, so that the
    // keyboard goes on working (after onboarding, for one).
    if (hadFocus && !current->isAncestorOf(QApplication::focusWidget())) focusFirstControlOf(*current);
}

}  // namespace sk
