/*
 * Brings the stacked page widgets in line with a new page list by keeping the longest prefix that
 * still fits and making the rest anew.
 */
#include "ui/router/branch_navigator_view.h"

#include "ui/router/route_page_follower.h"

namespace sk {

BranchNavigatorView::BranchNavigatorView(const PageFactory& factory, QWidget* parent)
    : QStackedWidget(parent), factory_(factory) {}

void BranchNavigatorView::showPages(const std::vector<RoutePage>& pages) {
    std::size_t kept = 0;
    // With screens A, B, C shown and A, D asked for, the loop stops at 1: B and C go, and D is
    // made.
    while (kept < pages.size() && kept < pages_.size()) {
        if (!(pages[kept] == pages_[kept])) {
            auto* follower = dynamic_cast<RoutePageFollower*>(widgets_[kept]);
            if (pages[kept].name != pages_[kept].name || !follower || !follower->followRoutePage(pages[kept])) break;
        }
        ++kept;
    }
    while (widgets_.size() > kept) {
        QWidget* gone = widgets_.back();
        widgets_.pop_back();
        removeWidget(gone);
        gone->deleteLater();
    }
    for (std::size_t i = kept; i < pages.size(); ++i) {
        QWidget* made = factory_.make(pages[i]);
        addWidget(made);
        widgets_.push_back(made);
    }
    // pages_ and widgets_ now match index by index again, which the prefix loop relies on.
    pages_ = pages;
    if (!widgets_.empty()) setCurrentWidget(widgets_.back());
}

}  // namespace sk
