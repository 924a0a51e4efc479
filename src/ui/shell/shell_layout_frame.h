#pragma once

#include "state/notifications/app_notification_host_controller.h"
#include "state/records/record_folder_notifier.h"
#include "state/shell/online_sync_badge.h"
#include "state/shell/school_logo_picture.h"
#include "state/shell/shell_layout.h"
#include "ui/router/app_router.h"
#include "ui/shell/shell_collaborators.h"
#include "ui/shell/shell_header_feed.h"

#include <QWidget>

namespace sk {

class PrimaryNavigationRail;
class ShellAppBar;

// What every layout of the shell works with. All of it outlives the layouts.
struct ShellContext {
    AppRouter& router;
    ShellHeaderFeed& feed;
    RecordFolderNotifier& folder;
    const ValueNotifier<OnlineSyncBadgeInputs>& syncInputs;
    const ValueNotifier<SchoolLogoPicture>& schoolLogo;
    AppNotificationHostController& notifications;
    const ShellCollaborators& collaborators;
};

// The part the three layouts share: they show the same header, switch sections the same way and
// open the same Sync settings, logo editor and guides. A layout is made for one width class and
// replaced, with its state, when the shell crosses into another.
class ShellLayoutFrame : public QWidget {
    Q_OBJECT
public:
    ShellLayoutFrame(ShellContext& context, ShellLayout layout, QWidget* parent = nullptr);

    ShellLayout shellLayout() const { return layout_; }
    // Shows the feed's current route, header and section.
    virtual void refresh() = 0;
    // The layout's app bar.
    virtual ShellAppBar* appBar() const = 0;

protected:
    // A rail wired to the section switch, the logo editor and `onSync` (by default the Sync
    // settings).
    PrimaryNavigationRail* makeRail(bool withCollapseButton, std::function<void()> onSync = {});
    // The content column: the app bar (when given) over the branch pages on the patterned
    // background, which sit in the notification host, whose banners stand `topOffset` down from
    // the column's top and push the pages down while they show. Takes the pages over until the
    // layout goes.
    QWidget* makeContent(QWidget* pages, ShellAppBar* appBar, int topOffset);
    // Shows the header of the current route in `appBar`; `openMenu` serves the narrow window's
    // menu control.
    void showHeader(ShellAppBar& appBar, std::function<void()> openMenu = {});
    // Switches to the section; the one shown goes back to its root page.
    void selectDestination(NavDestination destination);
    // The secondary panel of the section, which runs `onNavigate` after each of its entries.
    QWidget* makePanel(NavDestination destination, std::function<void()> onNavigate);
    void openSyncSettings();

    ShellContext& context_;

private:
    ShellLayout layout_;
};

}  // namespace sk
