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

    PrimaryNavigationRail* rail_;
    ShellAppBar* appBar_;
    ShellOverlayHost* overlay_;
    ShellPopoverViewportPadding* padding_;
    bool panelOpen_ = false;
    std::optional<NavDestination> panelDestination_;
};

}  // namespace sk
