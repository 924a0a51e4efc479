/*
 * Builds the narrow window's frame and keeps it in step with the router. refresh() reads the
 * current section from the feed and hands it to the bottom bar and an open drawer, then brings the
 * tab strip and the header up to date. The drawer's content is built anew for each section it is
 * shown for, with drawerOpen_ and drawerDestination_ recording whether it is up and for which
 * section. Section and tab presses only send the router somewhere; the widgets here follow at the
 * next refresh().
 */
#include "ui/shell/shell_mobile_layout.h"

#include "ui/shell/mobile_bottom_bar.h"
#include "ui/shell/mobile_switch_tab.h"
#include "ui/shell/primary_navigation_rail.h"
#include "ui/shell/shell_app_bar.h"
#include "ui/shell/shell_divider.h"
#include "ui/shell/shell_overlay_host.h"
#include "ui/theme/theme_installer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace sk {

namespace {

// The strip under the app bar that holds the two tabs, on the surface colour.
class MobileTabStrip final : public QWidget {
public:
    MobileTabStrip() {
        setObjectName(QStringLiteral("ShellMobileTabStrip"));
        // The 3 is the row's top margin, so the buttons get 48 of the strip's 51 pixels.
        setFixedHeight(3 + 48);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 3, 12, 0);
        row->setSpacing(0);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), installedColorScheme().surface); }
};

}  // namespace

ShellMobileLayout::ShellMobileLayout(ShellContext& context, QWidget* pages, QWidget* parent)
    : ShellLayoutFrame(context, ShellLayout::mobile, parent), appBar_(new ShellAppBar), tabStrip_(new MobileTabStrip),
      bottomBar_(new MobileBottomBar), overlay_(nullptr) {
    setObjectName(QStringLiteral("ShellMobileLayout"));
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar_);
    layout->addWidget(tabStrip_);
    // tabs_ starts empty, so on a route without tabs showTabs() returns before it touches the
    // strip; without this line the empty strip would take up room.
    tabStrip_->hide();
    layout->addWidget(makeContent(pages, nullptr, 12), 1);
    layout->addWidget(bottomBar_);
    // The overlay wraps the whole column, so the drawer and its scrim cover the app bar and the
    // bottom bar too.
    overlay_ = new ShellOverlayHost(column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(overlay_);

    connect(bottomBar_, &MobileBottomBar::menuPressed, this, &ShellMobileLayout::openDrawer);
    connect(bottomBar_, &MobileBottomBar::destinationSelected, this, &ShellMobileLayout::selectBottomDestination);
    connect(overlay_, &ShellOverlayHost::closeRequested, this, &ShellMobileLayout::closeDrawer);
    refresh();
}

void ShellMobileLayout::refresh() {
    const NavDestination destination = context_.feed.destinationFor(shellLayout());
    bottomBar_->setCurrent(destination);
    // A refresh that keeps the section leaves the open drawer's widgets as they are; only a change
    // of section builds them again.
    if (drawerOpen_ && drawerDestination_ != destination) showDrawer(destination);
    showTabs();
    showHeader(*appBar_, [this] { openDrawer(); });
}

void ShellMobileLayout::openDrawer() {
    if (drawerOpen_) return;
    drawerOpen_ = true;
    showDrawer(context_.feed.destinationFor(shellLayout()));
}

void ShellMobileLayout::closeDrawer() {
    if (!drawerOpen_) return;
    drawerOpen_ = false;
    drawerDestination_.reset();
    overlay_->closePanel();
}

void ShellMobileLayout::showDrawer(NavDestination destination) {
    drawerDestination_ = destination;
    auto* drawer = new QWidget;
    drawer->setObjectName(QStringLiteral("ShellMobileDrawer"));
    auto* row = new QHBoxLayout(drawer);
    row->setContentsMargins(0, 0, 0, 12);
    row->setSpacing(0);
    // The badge leads to the Sync settings with the drawer out of the way.
    PrimaryNavigationRail* rail = makeRail(false, [this] {
        closeDrawer();
        openSyncSettings();
    });
    rail->setSelected(destination);
    row->addWidget(rail);
    row->addWidget(new ShellDivider);
    // Goes null when the layout is deleted, as when a resize swaps it for another, so a callback
    // that comes late does nothing.
    QPointer<ShellMobileLayout> self(this);
    row->addWidget(makePanel(destination,
                             [self] {
                                 if (self) self->closeDrawer();
                             }),
                   1);
    // showPanel() first closes a drawer already up, so this serves both opening and a change of
    // section while open.
    overlay_->showPanel(drawer, kDrawerWidth);
}

void ShellMobileLayout::selectBottomDestination(NavDestination destination) {
    // The folder is held in a notifier apart from the router, so the root folder and the section's
    // root path are asked for separately.
    if (destination == NavDestination::records) context_.folder.goToRoot();
    context_.router.go(navDestinationLook(destination).rootPath);
}

void ShellMobileLayout::showTabs() {
    const std::optional<MobileSwitchTabs> tabs = mobileSwitchTabsForRoute(context_.router.state().location.path);
    if (tabs == tabs_) return;
    tabs_ = tabs;
    QLayout* row = tabStrip_->layout();
    // takeAt() hands over the layout item but not its widget, so each is disposed of by itself.
    // The button is deleted later because its own click may have led here through the router.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* old = item->widget()) old->deleteLater();
        delete item;
    }
    tabStrip_->setVisible(tabs.has_value());
    if (!tabs) return;
    for (const MobileSwitchTab& tab : {tabs->first, tabs->second}) {
        auto* button = new MobileSwitchTabButton(tab.label, tab.selected);
        if (!tab.selected) {
            // The route is copied into the handler, since `tab` and `tabs` are gone by the time of
            // a click.
            connect(button, &QAbstractButton::clicked, this, [this, route = tab.route] { context_.router.go(route); });
        }
        row->addWidget(button);
    }
}

}  // namespace sk
