#include "ui/router/router_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace sk {
namespace {

// Gives the focus to the first control of `page` that Tab would reach.
void focusFirstControlOf(QWidget& page) {
    for (QWidget* next = page.nextInFocusChain(); next != &page; next = next->nextInFocusChain()) {
        if (page.isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace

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
    connect(back, &QShortcut::activated, this, [this] { router_.pop(); });
    qApp->installEventFilter(this);

    connect(&router_, &AppRouter::changed, this, &RouterView::showState);
    showState();
}

RouterView::~RouterView() { qApp->removeEventFilter(this); }

bool RouterView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* target = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::BackButton && target && (target == this || isAncestorOf(target))) {
            router_.pop();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RouterView::showState() {
    const AppRouter::State& state = router_.state();
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    std::size_t kept = 0;
    while (kept < state.root.size() && kept < entries_.size() && state.root[kept] == entries_[kept]) ++kept;
    while (widgets_.size() > kept) {
        QWidget* gone = widgets_.back();
        widgets_.pop_back();
        root_->removeWidget(gone);
        if (gone == shellFrame_) {
            shellFrame_->setParent(this);
            shellFrame_->hide();
        } else {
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
