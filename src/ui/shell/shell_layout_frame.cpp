/*
 * Holds the wiring that the shell's layouts have in common: building the rail, the content column
 * and the section's panel, and filling the app bar. Presses on the rail and the back control
 * become router or folder calls, and the header is composed afresh from the feed at each
 * showHeader(). Optional collaborators are tested before they are called, so a missing one leaves
 * its control without effect or its panel empty.
 */
#include "ui/shell/shell_layout_frame.h"

#include "ui/notifications/app_notification_banner.h"
#include "ui/notifications/app_notification_host.h"
#include "ui/shell/primary_navigation_rail.h"
#include "ui/shell/shell_app_bar.h"
#include "ui/widgets/decor/main_background_pattern.h"

#include <QVBoxLayout>

#include <algorithm>

namespace sk {

ShellLayoutFrame::ShellLayoutFrame(ShellContext& context, ShellLayout layout, QWidget* parent)
    : QWidget(parent), context_(context), layout_(layout) {}

PrimaryNavigationRail* ShellLayoutFrame::makeRail(bool withCollapseButton, std::function<void()> onSync) {
    auto* rail = new PrimaryNavigationRail(context_.syncInputs, context_.schoolLogo, withCollapseButton);
    connect(rail, &PrimaryNavigationRail::destinationSelected, this, &ShellLayoutFrame::selectDestination);
    // Exactly one handler is connected for sync: the caller's replaces the default and does not
    // run beside it.
    if (onSync) {
        connect(rail, &PrimaryNavigationRail::syncPressed, this, std::move(onSync));
    } else {
        connect(rail, &PrimaryNavigationRail::syncPressed, this, &ShellLayoutFrame::openSyncSettings);
    }
    connect(rail, &PrimaryNavigationRail::logoPressed, this, [this] {
        // Looked up at the press, not when the rail is made.
        if (context_.collaborators.openSchoolLogo) context_.collaborators.openSchoolLogo(window());
    });
    return rail;
}

// `topOffset` counts from the column's top, but the host starts under the app bar, so the bar's
// height is taken off and the result held at 0 or more. With a bar of 64, say, an offset of 80
// leaves 16 and one of 40 leaves 0. The host has the stretch and so gets the height the bar
// leaves.
QWidget* ShellLayoutFrame::makeContent(QWidget* pages, ShellAppBar* appBar, int topOffset) {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("ShellContentColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (appBar) layout->addWidget(appBar);
    // The banners stand over the pages, under the app bar, and the page moves down to make room
    // for them: a banner never hides a form's name or a list's search box.
    const int belowAppBar = appBar ? std::max(0, topOffset - ShellAppBar::kHeight) : topOffset;
    layout->addWidget(new AppNotificationHost(context_.notifications, new MainBackgroundPattern(pages),
                                              {.topOffset = belowAppBar, .makesRoom = true}),
                      1);
    // Qt hides a widget when its parent changes, so pages taken over from elsewhere have to be
    // shown again.
    pages->show();
    return column;
}

void ShellLayoutFrame::showHeader(ShellAppBar& appBar, std::function<void()> openMenu) {
    const QString path = context_.router.state().location.path;
    // The path is captured by value, so the guides opened are those of the route this header was
    // made for.
    const ShellAppBarAction openTutorial = makeShellAppBarAction([this, path] {
        if (context_.collaborators.openTutorials) context_.collaborators.openTutorials(path, this);
    });
    const ShellHeader header = composeShellHeader(context_.feed.inputsFor(layout_), openTutorial);
    // The closure keeps its own copy of the header, as the local one is gone by the time of a
    // press. Going up a folder changes the folder state and not the route; a header with neither
    // kind of back makes the press do nothing.
    auto back = [this, header] {
        if (header.back == ShellBackAction::folderUp) {
            context_.folder.goBack();
        } else if (header.back == ShellBackAction::route && header.backRoute) {
            context_.router.go(*header.backRoute);
        }
    };
    // The menu handler is passed on only if the header asks for a menu; otherwise the bar gets an
    // empty function.
    appBar.showHeader(header, back, header.menu ? std::move(openMenu) : std::function<void()>());
}

void ShellLayoutFrame::selectDestination(NavDestination destination) {
    // The second argument is true when the section is already the current one, which is what sends
    // a repeated press to its root page.
    context_.router.goBranch(destination, context_.router.state().currentBranch == destination);
}

QWidget* ShellLayoutFrame::makePanel(NavDestination destination, std::function<void()> onNavigate) {
    const auto& make = context_.collaborators.makeSecondaryPanel;
    // A missing factory and one that returns null end alike, in the blank widget below, so callers
    // get a panel they can place without a null check.
    QWidget* panel = make ? make(static_cast<int>(branchIndex(destination)), std::move(onNavigate), nullptr) : nullptr;
    if (panel) return panel;
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("ShellEmptySecondaryPanel"));
    return empty;
}

void ShellLayoutFrame::openSyncSettings() { context_.router.go(QStringLiteral("/settings/sync")); }

}  // namespace sk
