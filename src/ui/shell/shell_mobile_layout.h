#pragma once

#include "ui/shell/shell_destinations.h"
#include "ui/shell/shell_layout_frame.h"

namespace sk {

class MobileBottomBar;
class ShellAppBar;
class ShellOverlayHost;

// The narrow window: the app bar, the forms/shop or classes/groups tabs where the route has them,
// the section's pages, and the bottom bar. Menu (in the bottom bar, or the page icon when the
// header has no back control and no leading button) opens the drawer over the leading side: the
// rail beside the section's secondary panel. A section chosen in the drawer's rail keeps it open;
// an entry of its panel, a press on the scrim, Escape and the sync badge close it.
class ShellMobileLayout final : public ShellLayoutFrame {
    Q_OBJECT
public:
    static constexpr int kDrawerWidth = 340;

    // Takes the pages over until the layout goes; `context` must outlive it.
    ShellMobileLayout(ShellContext& context, QWidget* pages, QWidget* parent = nullptr);

    void refresh() override;
    ShellAppBar* appBar() const override { return appBar_; }
    MobileBottomBar* bottomBar() const { return bottomBar_; }
    ShellOverlayHost* overlay() const { return overlay_; }
    bool drawerOpen() const { return drawerOpen_; }
    void openDrawer();
    void closeDrawer();

private:
    void showDrawer(NavDestination destination);
    void selectBottomDestination(NavDestination destination);
    void showTabs();

    ShellAppBar* appBar_;
    QWidget* tabStrip_;
    MobileBottomBar* bottomBar_;
    ShellOverlayHost* overlay_;
    std::optional<MobileSwitchTabs> tabs_;
    bool drawerOpen_ = false;
    std::optional<NavDestination> drawerDestination_;
};

}  // namespace sk
