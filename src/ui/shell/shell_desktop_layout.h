#pragma once

#include "ui/shell/shell_layout_frame.h"

#include <map>

namespace sk {

class PrimaryNavigationRail;
class ShellAppBar;
class ShellPopoverViewportPadding;

// The wide window, from the left: the rail, the section's secondary panel (320, always shown),
// then the app bar over the section's pages.
class ShellDesktopLayout final : public ShellLayoutFrame {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 320;

    // Takes the pages over until the layout goes; `context` must outlive it.
    ShellDesktopLayout(ShellContext& context, QWidget* pages, QWidget* parent = nullptr);

    void refresh() override;
    ShellAppBar* appBar() const override { return appBar_; }
    PrimaryNavigationRail* rail() const { return rail_; }
    QWidget* panel() const { return panel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Made in this order: the app bar and the pages' frame need no font, so they are made before
    // the rail, whose first size hint may wait for the system's fonts while they are still read.
    ShellAppBar* appBar_;
    QWidget* content_;
    PrimaryNavigationRail* rail_;
    QWidget* panelSlot_;
    QWidget* panel_ = nullptr;
    std::optional<NavDestination> panelDestination_;
    // Each section's panel, made when the section first shows and kept, hidden, while another shows.
    std::map<NavDestination, QWidget*> keptPanels_;
    ShellPopoverViewportPadding* padding_;
};

}  // namespace sk
