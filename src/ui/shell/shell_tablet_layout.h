#pragma once

#include "ui/shell/shell_layout_frame.h"

namespace sk {

class PrimaryNavigationRail;
class ShellAppBar;
class ShellOverlayHost;
class ShellPopoverViewportPadding;

// The middle width: the rail with a collapse button beside the app bar and the pages. The
// secondary panel opens over the pages' leading side (320 wide, a scrim over the rest) from the
// collapse button, and closes from it, from the scrim, from Escape and after each navigation from
// one of its entries. It is closed whenever the layout is made.
class ShellTabletLayout final : public ShellLayoutFrame {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 320;

    // Takes the pages over until the layout goes; `context` must outlive it.
    ShellTabletLayout(ShellContext& context, QWidget* pages, QWidget* parent = nullptr);

    void refresh() override;
    ShellAppBar* appBar() const override { return appBar_; }
    PrimaryNavigationRail* rail() const { return rail_; }
    ShellOverlayHost* overlay() const { return overlay_; }
    bool panelOpen() const { return panelOpen_; }
    void setPanelOpen(bool open);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPanel();
    void updatePadding();

    // Made in this order: the app bar and the pages' frame need no font, so they are made before
    // the rail, whose first size hint may wait for the system's fonts while they are still read.
    ShellAppBar* appBar_;
    ShellOverlayHost* overlay_;
    PrimaryNavigationRail* rail_;
    ShellPopoverViewportPadding* padding_;
    bool panelOpen_ = false;
    std::optional<NavDestination> panelDestination_;
};

}  // namespace sk
