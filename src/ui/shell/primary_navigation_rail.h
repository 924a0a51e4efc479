#pragma once

#include "state/shell/online_sync_badge.h"
#include "state/shell/school_logo_picture.h"
#include "ui/router/nav_destination.h"

#include <QWidget>

#include <array>
#include <optional>

class QToolButton;

namespace sk {

class NavRailItem;
class OnlineSyncIndicatorButton;
class SchoolLogoButton;

// The narrow column of sections at the shell's leading edge, 70 wide, from the top: Account, a
// divider, Home, Forms, Classes, Groups, Records and Settings (scrolling when the window is low),
// the tablet's collapse button when asked for, the sync badge, Shop and the school logo. It only
// reports what was pressed; the layout decides what happens.
class PrimaryNavigationRail final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 70;

    // `syncInputs` and `schoolLogo` must outlive the rail. With `withCollapseButton` the rail
    // shows the button that opens and closes the tablet's panel.
    PrimaryNavigationRail(const ValueNotifier<OnlineSyncBadgeInputs>& syncInputs,
                          const ValueNotifier<SchoolLogoPicture>& schoolLogo, bool withCollapseButton,
                          QWidget* parent = nullptr);

    void setSelected(NavDestination destination);
    // The collapse button's direction and tooltip: left ("Collapse panel") while the panel is open.
    void setPanelOpen(bool open);

    NavRailItem* item(NavDestination destination) const { return items_[branchIndex(destination)]; }
    QToolButton* collapseButton() const { return collapse_; }
    OnlineSyncIndicatorButton* syncIndicator() const { return sync_; }
    SchoolLogoButton* logoButton() const { return logo_; }

signals:
    void destinationSelected(NavDestination destination);
    void collapsePressed();
    void syncPressed();
    void logoPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::array<NavRailItem*, kNavDestinationCount> items_{};
    QToolButton* collapse_ = nullptr;
    OnlineSyncIndicatorButton* sync_;
    SchoolLogoButton* logo_;
    bool panelOpen_ = false;
};

}  // namespace sk
