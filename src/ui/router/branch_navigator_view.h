#pragma once

#include "ui/router/page_factory.h"

#include <QStackedWidget>

#include <vector>

namespace sk {

// One navigator's pages, the top one shown. Pages that stay in the stack keep their widgets (and
// so what the teacher typed or scrolled); only the pages that changed are made again, but for a
// page that follows a new location of its own route in place (RoutePageFollower).
class BranchNavigatorView final : public QStackedWidget {
    Q_OBJECT
public:
    // `factory` must outlive the view.
    explicit BranchNavigatorView(const PageFactory& factory, QWidget* parent = nullptr);

    void showPages(const std::vector<RoutePage>& pages);
    const std::vector<RoutePage>& pages() const { return pages_; }

private:
    const PageFactory& factory_;
    std::vector<RoutePage> pages_;
    std::vector<QWidget*> widgets_;
};

}  // namespace sk
