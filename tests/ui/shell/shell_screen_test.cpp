/*
 * Drives the whole shell in a window: a test opens it at a size and a route, clicks its real
 * widgets, and reads back the router, the record folder and the app bar. These are fixture members
 * shared with the shell, so a test can also change them directly and watch the shell follow.
 * Collaborators and the title source are set before open. The width picks the layout, so layoutAs
 * must name the type that fits the current width and is called again after a resize. Events are
 * processed after a change before the app bar is read.
 */
#include "ui/shell/shell_screen.h"

#include "ui/shell/shell_screen_fixture.h"
#include "support/log_capture.h"
#include "ui/shell/app_bar_config.h"
#include "ui/shell/mobile_bottom_bar.h"
#include "ui/shell/nav_rail_item.h"
#include "ui/shell/online_sync_indicator_button.h"
#include "ui/shell/primary_navigation_rail.h"
#include "ui/shell/school_logo_button.h"
#include "ui/shell/app_bar_config.h"
#include "ui/shell/shell_app_bar.h"
#include "ui/shell/shell_desktop_layout.h"
#include "ui/shell/shell_destinations.h"
#include "ui/shell/shell_mobile_layout.h"
#include "ui/shell/shell_overlay_host.h"
#include "ui/shell/shell_tablet_layout.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace sk {
namespace shell_screen_test {
namespace {

// Gives the first visible button of that name under root, or null. Hidden ones are passed over, so
// a test cannot press what the user does not see.
QAbstractButton* buttonNamed(QWidget* root, const QString& objectName) {
    for (auto* button : root->findChildren<QAbstractButton*>()) {
        if (button->objectName() == objectName && button->isVisible()) return button;
    }
    return nullptr;
}

class ShellScreenTest : public test::ShellScreenFixture {
protected:
    // A panel with one entry that opens the new class page, as a section's panel does.
    void usePanelsWithOneEntry() {
        // The branch number goes into the object name, so a test can tell whose panel it sees:
        // groups is branch 4 and gets "PanelEntry-4". The route changes first and onNavigate
        // follows, and it may be empty.
        collaborators.makeSecondaryPanel = [this](int branch, std::function<void()> onNavigate, QWidget* parent) {
            auto* entry = new QPushButton(QStringLiteral("Entry %1").arg(branch), parent);
            entry->setObjectName(QStringLiteral("PanelEntry-%1").arg(branch));
            QObject::connect(entry, &QPushButton::clicked, entry, [this, onNavigate] {
                router.go(QStringLiteral("/classes/new"));
                if (onNavigate) onNavigate();
            });
            return entry;
        };
    }
    // The ASSERT leaves only this function, so after a null widget the calling test records a
    // failure and runs on. The events are processed here so that callers can check the result
    // straight away.
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Asked from the current layout at each call, so it stays right after a resize has changed the
    // layout.
    ShellAppBar& appBar() const { return *shell().currentLayout()->appBar(); }
};

TEST_F(ShellScreenTest, TheLayoutFollowsTheWidthLiveAndTheTabletPanelStartsClosed) {
    open({1440, 900});
    // Both sides of each limit: 599 is mobile and 600 tablet, 899 is tablet and 900 desktop. The
    // order also jumps straight from desktop to mobile.
    const std::pair<int, ShellLayout> widths[] = {
        {800, ShellLayout::tablet}, {599, ShellLayout::mobile}, {600, ShellLayout::tablet},
        {899, ShellLayout::tablet}, {900, ShellLayout::desktop}, {420, ShellLayout::mobile},
    };
    for (const auto& [width, layout] : widths) {
        resizeTo({width, 700});
        // No layout holds the window wider than asked.
        EXPECT_EQ(shell().width(), width);
        EXPECT_EQ(shell().currentLayout()->shellLayout(), layout) << width;
        EXPECT_TRUE(view->shell()->isVisible()) << width;
    }
    resizeTo({800, 700});
    // Opened here, then the width passes through the desktop range and back. The layout is fetched
    // anew afterwards, and its panel must be closed both in its state and on the overlay.
    layoutAs<ShellTabletLayout>().setPanelOpen(true);
    resizeTo({1000, 700});
    resizeTo({800, 700});
    EXPECT_FALSE(layoutAs<ShellTabletLayout>().panelOpen());
    EXPECT_FALSE(layoutAs<ShellTabletLayout>().overlay()->panelShown());
}

// A layout made for a new width fills the shell as it is made, before any event is handled: the
// window's first frame is painted before the layouts' own requests come round.
TEST_F(ShellScreenTest, ALayoutMadeForANewWidthFillsTheShellAtOnce) {
    open({1440, 900});
    for (const int width : {800, 599, 1000, 420, 1440}) {
        // Resizes the view directly, because resizeTo would also process events and hide a layout
        // that fills the shell late.
        view->resize(width, 700);
        EXPECT_EQ(shell().currentLayout()->geometry(), shell().rect()) << width;
    }
}

TEST_F(ShellScreenTest, ClickingEachRailItemShowsThatSectionsPage) {
    open({1440, 900});
    PrimaryNavigationRail* rail = layoutAs<ShellDesktopLayout>().rail();
    for (NavDestination destination : kNavDestinations) {
        SCOPED_TRACE(navDestinationName(destination).toStdString());
        click(rail->item(destination));
        EXPECT_EQ(router.state().currentBranch, destination);
        const QString path = router.state().location.path;
        // Some sections' roots lead on to their first page ("/shop" to "/shop/professional").
        EXPECT_TRUE(path.startsWith(navDestinationLook(destination).rootPath)) << path.toStdString();
        // The router's state and the section's own page stack must agree: the top page of the
        // stack is the one the router names.
        EXPECT_EQ(view->shell()->navigator(destination)->pages().back().location.path, path);
        EXPECT_TRUE(view->shell()->navigator(destination)->currentWidget()->isVisible());
        EXPECT_TRUE(rail->item(destination)->isSelected());
        const QString fixedTitle = resolveAppBarConfig(path).title;
        // A route without a fixed title shows the section's label instead.
        EXPECT_EQ(appBar().header().title, fixedTitle.isEmpty() ? navDestinationLook(destination).label : fixedTitle);
    }
}

TEST_F(ShellScreenTest, ASectionsPanelIsKeptHiddenWhileAnotherShowsAndComesBackItself) {
    usePanelsWithOneEntry();
    open({1440, 900}, QStringLiteral("/classes"));
    auto& desktop = layoutAs<ShellDesktopLayout>();
    // The pointers are kept to compare identity: coming back must show the very same widget, not a
    // new one that looks alike.
    QWidget* classes = desktop.panel();
    click(desktop.rail()->item(NavDestination::forms));
    QWidget* forms = desktop.panel();
    EXPECT_NE(forms, classes);
    EXPECT_TRUE(forms->isVisible());
    EXPECT_FALSE(classes->isVisible());
    click(desktop.rail()->item(NavDestination::classes));
    EXPECT_EQ(desktop.panel(), classes);
    EXPECT_TRUE(classes->isVisible());
    EXPECT_FALSE(forms->isVisible());
    click(desktop.rail()->item(NavDestination::forms));
    EXPECT_EQ(desktop.panel(), forms);
}

// The section is already current, so the click cannot change the branch; it has to replace the
// class page by "/classes".
TEST_F(ShellScreenTest, ClickingTheShownSectionTakesItBackToItsRoot) {
    open({1440, 900}, QStringLiteral("/classes/c1"));
    click(layoutAs<ShellDesktopLayout>().rail()->item(NavDestination::classes));
    EXPECT_EQ(router.state().location.path, QStringLiteral("/classes"));
}

TEST_F(ShellScreenTest, TheTabletPanelOpensFromTheRailAndClosesOnNavigationOrTheScrim) {
    usePanelsWithOneEntry();
    open({800, 1000}, QStringLiteral("/classes"));
    auto& tablet = layoutAs<ShellTabletLayout>();
    QToolButton* collapse = tablet.rail()->collapseButton();
    EXPECT_EQ(collapse->toolTip(), QStringLiteral("Expand panel"));
    click(collapse);
    ASSERT_TRUE(tablet.panelOpen());
    EXPECT_EQ(collapse->toolTip(), QStringLiteral("Collapse panel"));
    // The click makes the entry change the route and then call onNavigate. After both, the panel
    // must be closed and its scrim gone, so that the new page is not covered.
    click(tablet.overlay()->panel());
    EXPECT_EQ(router.state().location.path, QStringLiteral("/classes/new"));
    EXPECT_FALSE(tablet.panelOpen());
    EXPECT_FALSE(tablet.overlay()->scrim()->isVisible());

    // Opened again so that the scrim is tried by itself, without any navigation.
    click(collapse);
    ASSERT_TRUE(tablet.panelOpen());
    click(tablet.overlay()->scrim());
    EXPECT_FALSE(tablet.panelOpen());
}

TEST_F(ShellScreenTest, TheBottomBarShowsMenuForSectionsWithoutAnItemAndRecordsResetsTheFolder) {
    open({400, 800}, QStringLiteral("/records"));
    MobileBottomBar* bar = layoutAs<ShellMobileLayout>().bottomBar();
    ASSERT_EQ(bar->objectName(), QStringLiteral("mobile-shell-bottom-bar"));
    folder.goToSavedRecords();
    QApplication::processEvents();
    EXPECT_EQ(appBar().header().title, QStringLiteral("Saved Records"));
    EXPECT_TRUE(appBar().header().showBack);

    // Looked up by object name, which pins that name as well. The route is already "/records", so
    // the click's visible effect is the folder going back to its root.
    click(bar->findChild<QAbstractButton*>(QStringLiteral("mobile-shell-bottom-item-records")));
    EXPECT_EQ(folder.state().location, RecordLocation::root);
    EXPECT_EQ(router.state().location.path, QStringLiteral("/records"));
    EXPECT_EQ(appBar().header().title, QStringLiteral("Records"));

    // These four sections have no item of their own on the bar, so menu is the selected one for
    // each.
    for (const char* path : {"/shop", "/groups", "/settings", "/account"}) {
        router.go(QString::fromLatin1(path));
        QApplication::processEvents();
        EXPECT_TRUE(bar->item(MobileBottomBarDestination::menu)->isSelected()) << path;
    }
    click(bar->item(MobileBottomBarDestination::forms));
    EXPECT_EQ(router.state().location.path, QStringLiteral("/forms"));
    EXPECT_TRUE(bar->item(MobileBottomBarDestination::forms)->isSelected());
}

TEST_F(ShellScreenTest, TheDrawerKeepsOpenOnASectionAndClosesOnAPanelEntry) {
    usePanelsWithOneEntry();
    open({400, 800});
    auto& mobile = layoutAs<ShellMobileLayout>();
    click(mobile.bottomBar()->item(MobileBottomBarDestination::menu));
    ASSERT_TRUE(mobile.drawerOpen());
    auto* rail = mobile.overlay()->panel()->findChild<PrimaryNavigationRail*>();
    ASSERT_NE(rail, nullptr);
    // Choosing a section swaps the panel inside the drawer, so the drawer has to stay open for the
    // user to pick an entry.
    click(rail->item(NavDestination::groups));
    EXPECT_EQ(router.state().currentBranch, NavDestination::groups);
    ASSERT_TRUE(mobile.drawerOpen());
    // The entry named for branch 4 is found only if the drawer now holds the panel of groups;
    // otherwise the lookup is null and click reports it.
    click(mobile.overlay()->panel()->findChild<QPushButton*>(QStringLiteral("PanelEntry-4")));
    EXPECT_FALSE(mobile.drawerOpen());
    EXPECT_EQ(router.state().location.path, QStringLiteral("/classes/new"));
}

TEST_F(ShellScreenTest, TheMenuControlOpensTheDrawerOnlyWithoutBackOrLeadingButton) {
    open({400, 800});
    auto& mobile = layoutAs<ShellMobileLayout>();
    click(appBar().leadingButton());
    EXPECT_TRUE(mobile.drawerOpen());
    // Closed first, so that a drawer still open from the menu control is not taken for one opened
    // by the next click.
    mobile.closeDrawer();
    ShellAppBarActions registered;
    // Has no onPressed, so a click on it does nothing. It is registered for "/home", the open
    // route, and takes the place of the menu control.
    registered.leading = ShellAppBarButtonConfig{.icon = QStringLiteral("close"), .tooltip = QStringLiteral("Close")};
    actions.setActions(QStringLiteral("/home"), registered);
    QApplication::processEvents();
    EXPECT_EQ(appBar().leadingButton()->objectName(), QStringLiteral("shell_appbar_button:Close"));
    EXPECT_EQ(appBar().leadingButton()->accessibleName(), QStringLiteral("Close"));
    click(appBar().leadingButton());
    EXPECT_FALSE(mobile.drawerOpen());
}

TEST_F(ShellScreenTest, TheAppBarNamesItsTitleAndButtonsForAccessibilityAndLogsEachBuild) {
    // Made before open, so that the log of the first build is caught.
    test::LogCapture logs;
    ShellAppBarActions registered;
    registered.primary = ShellAppBarButtonConfig{.icon = QStringLiteral("add"), .tooltip = QStringLiteral("Add class"),
                                                 .onPressed = makeShellAppBarAction([] {})};
    // Without onPressed the button is shown disabled. It has no tooltip either, so its object name
    // ends in its label, "Sort".
    registered.secondary = ShellAppBarButtonConfig{.type = ShellAppBarButtonType::text, .label = QStringLiteral("Sort")};
    actions.setActions(QStringLiteral("/classes"), registered);
    collaborators.hasTutorials = [](const QString& path) { return path == QLatin1String("/classes"); };
    QString tutorialPath;
    collaborators.openTutorials = [&tutorialPath](const QString& path, QWidget*) { tutorialPath = path; };
    open({1440, 900}, QStringLiteral("/classes"));

    EXPECT_EQ(appBar().title()->accessibleName(), QStringLiteral("Classes"));
    EXPECT_TRUE(buttonNamed(&appBar(), QStringLiteral("shell_appbar_button:Add class"))->isEnabled());
    EXPECT_FALSE(buttonNamed(&appBar(), QStringLiteral("shell_appbar_button:Sort"))->isEnabled());
    click(buttonNamed(&appBar(), QStringLiteral("shell_appbar_button:Tutorial")));
    EXPECT_EQ(tutorialPath, QStringLiteral("/classes"));
    // The three buttons are the primary, the secondary and the tutorial button, which is there
    // because hasTutorials says yes for this path.
    EXPECT_TRUE(logs.contains(QStringLiteral("ShellAppBar.build: title=\"Classes\" showBack=false rightButtons=3")));
}

TEST_F(ShellScreenTest, BackOnASavedRecordsFolderGoesUpWithoutLeavingTheRoute) {
    open({1440, 900}, QStringLiteral("/records"));
    folder.goToSavedRecords();
    QApplication::processEvents();
    ASSERT_EQ(appBar().leadingButton()->toolTip(), QStringLiteral("Go back"));
    // The folder is not part of the route, so going back changes the folder's state while the path
    // stays "/records". At the root the desktop has neither a back nor a menu button, hence the
    // null.
    click(appBar().leadingButton());
    EXPECT_EQ(folder.state().location, RecordLocation::root);
    EXPECT_EQ(router.state().location.path, QStringLiteral("/records"));
    EXPECT_EQ(appBar().leadingButton(), nullptr);
}

TEST_F(ShellScreenTest, EveryRecordsFolderLevelHasItsTitleAndItsBackButtonClimbsOneLevel) {
    open({1440, 900}, QStringLiteral("/records"));
    EXPECT_EQ(appBar().header().title, QStringLiteral("Records"));
    EXPECT_FALSE(appBar().header().showBack);
    EXPECT_EQ(appBar().leadingButton(), nullptr);

    // Down to a template folder in a topic page, then back up by the app bar's button.
    folder.goToTemplateSubfolder("f1", "Attendance", {"t1", "5A Maths", "p1", "Fractions"});
    QApplication::processEvents();
    // From the deepest level up to the root: five titles, so four clicks on the back button.
    const char* titlesUp[] = {"Attendance", "Fractions", "5A Maths", "Saved Records", "Records"};
    for (const char* title : titlesUp) {
        SCOPED_TRACE(title);
        EXPECT_EQ(appBar().header().title, QString::fromUtf8(title));
        const bool atRoot = folder.state().location == RecordLocation::root;
        EXPECT_EQ(appBar().header().showBack, !atRoot);
        // The root has no leading button, so another click would fail on a null widget.
        if (atRoot) break;
        click(appBar().leadingButton());
        EXPECT_EQ(router.state().location.path, QStringLiteral("/records"));
    }
    // Catches a folder that has not reached its root by the time the titles run out.
    EXPECT_EQ(folder.state().location, RecordLocation::root);

    // A template folder whose topic page has no title goes back to its table.
    folder.goToTemplateSubfolder("f1", "Attendance", {"t1", "5A Maths", "p1", {}});
    QApplication::processEvents();
    // Four levels up became three: with an empty topic title the step "Fractions" is left out and
    // the bar goes from "Attendance" straight to "5A Maths".
    click(appBar().leadingButton());
    EXPECT_EQ(appBar().header().title, QStringLiteral("5A Maths"));
    folder.goToImportedRecords();
    QApplication::processEvents();
    EXPECT_EQ(appBar().header().title, QStringLiteral("Imported Records"));
    click(appBar().leadingButton());
    EXPECT_EQ(appBar().header().title, QStringLiteral("Records"));

    // Elsewhere the folder neither titles the bar nor gives it a back button.
    folder.goToSavedRecords();
    // The folder stays on the saved records while the route leaves them, so a bar that read the
    // folder without looking at the route would show the wrong title.
    router.go(QStringLiteral("/classes"));
    QApplication::processEvents();
    EXPECT_EQ(appBar().header().title, QStringLiteral("Classes"));
    EXPECT_FALSE(appBar().header().showBack);
}

TEST_F(ShellScreenTest, TheEntityTitleShowsOnceItArrivesAndTheBackRouteLeadsBack) {
    // Never suspends, so the title is there once open has processed the events. The path is taken
    // by value because a coroutine may outlive its caller's argument.
    titles = [](QString path) -> QCoro::Task<QString> { co_return QStringLiteral("Title of ") + path; };
    open({800, 1000}, QStringLiteral("/classes/c1"));
    EXPECT_EQ(appBar().header().title, QStringLiteral("Title of /classes/c1"));
    ASSERT_TRUE(appBar().header().showBack);
    click(appBar().leadingButton());
    // The expected route is read from the same configuration the app bar uses, so this checks that
    // the button follows it, not what it is.
    EXPECT_EQ(router.state().location.path, *resolveAppBarConfig(QStringLiteral("/classes/c1")).backRoute);
}

TEST_F(ShellScreenTest, TheSyncBadgeShowsOnlyForASignedInAccountAndLeadsToTheSyncSettings) {
    open({1440, 900});
    // The inputs start without a user id, so the badge is hidden at first. Setting empty inputs at
    // the end takes the account away and hides it again.
    OnlineSyncIndicatorButton* badge = layoutAs<ShellDesktopLayout>().rail()->syncIndicator();
    EXPECT_FALSE(badge->isVisible());
    OnlineSyncBadgeInputs offline;
    offline.userId = QStringLiteral("u1");
    offline.phase = AutomaticOnlineSyncPhase::offline;
    syncInputs.set(offline);
    QApplication::processEvents();
    ASSERT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), QStringLiteral("OFF"));
    EXPECT_TRUE(badge->accessibleName().startsWith(QStringLiteral("Online Sync\nAutomatic sync is waiting")));
    click(badge);
    EXPECT_EQ(router.state().location.path, QStringLiteral("/settings/sync"));
    syncInputs.set({});
    QApplication::processEvents();
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(ShellScreenTest, TheRailShowsTheStoredSchoolLogoOnceItIsReadAndTheBuiltInLogoOtherwise) {
    open({1440, 900});
    SchoolLogoButton* logo = layoutAs<ShellDesktopLayout>().rail()->logoButton();
    EXPECT_FALSE(logo->showsStoredLogo());
    QImage square(64, 64, QImage::Format_RGB32);
    square.fill(QColor(0xC62828));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    // No events are processed after set, so the button has to switch pictures within the call
    // itself.
    schoolLogo.set({SchoolLogoPicture::Kind::stored, png});
    EXPECT_TRUE(logo->showsStoredLogo());
    // PNG keeps colours exactly, so the pixel can be compared for equality with the fill colour.
    EXPECT_EQ(logo->grab().toImage().pixelColor(26, 26), QColor(0xC62828)) << "the picture fills the square";
    schoolLogo.set({SchoolLogoPicture::Kind::loading, {}});
    EXPECT_FALSE(logo->showsStoredLogo());
    // Bytes that give no picture count as no stored logo, so the built-in one shows although the
    // kind says stored.
    schoolLogo.set({SchoolLogoPicture::Kind::stored, QByteArrayLiteral("not a picture")});
    EXPECT_FALSE(logo->showsStoredLogo());
}

TEST_F(ShellScreenTest, AVeryLongTitleGivesUpItsWidthWhileEveryButtonStaysVisible) {
    ShellAppBarActions registered;
    registered.primary = ShellAppBarButtonConfig{.icon = QStringLiteral("add"), .tooltip = QStringLiteral("Add")};
    registered.secondary = ShellAppBarButtonConfig{.type = ShellAppBarButtonType::text, .label = QStringLiteral("Sort")};
    actions.setActions(QStringLiteral("/classes"), registered);
    // The title comes from the route's query, 200 wide letters in a window of 420.
    open({420, 800}, QStringLiteral("/classes?title=") + QString(200, QLatin1Char('W')));
    ShellAppBarTitle* title = appBar().title();
    // A title narrower than its size hint shows that it gave way, and the loop below checks that
    // the buttons did not get pushed past the bar's right edge.
    EXPECT_LT(title->width(), title->sizeHint().width());
    for (const char* name : {"shell_appbar_button:Add", "shell_appbar_button:Sort"}) {
        QAbstractButton* button = buttonNamed(&appBar(), QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_LE(button->geometry().right(), appBar().width()) << name;
    }
}

TEST_F(ShellScreenTest, EscapeClosesTheTabletPanel) {
    usePanelsWithOneEntry();
    open({800, 1000});
    auto& tablet = layoutAs<ShellTabletLayout>();
    click(tablet.rail()->collapseButton());
    ASSERT_TRUE(tablet.panelOpen());
    // The key is sent to the panel, not to the window, so closing has to work with the focus
    // inside the panel.
    QTest::keyClick(tablet.overlay()->panel(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(tablet.panelOpen());
}

}  // namespace
}  // namespace shell_screen_test
}  // namespace sk
