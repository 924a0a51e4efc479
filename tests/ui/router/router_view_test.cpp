/*
 * Drives a shown RouterView with key presses, mouse clicks and router calls, then checks the
 * router's location, the widgets in the shell's navigators and the page on top. The fixture owns
 * the router, the page factory and the view; a test stores preferences or sets its flags, calls
 * open(), and then navigates. The leave tests swap in a page that counts how often it is asked and
 * flushed, while a recording desktop answers its dialog. That answer has to be set before the
 * action that raises the question, and events are processed before the outcome is checked.
 */
#include "ui/router/router_view.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"
#include "ui/dialogs/discard_changes_dialog.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/router/navigation_fallback_page.h"
#include "ui/router/placeholder_page.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace router_view_test {
namespace {

class RouterViewTest : public test::ProviderGraphFixture {
protected:
    RouterViewTest() {
        // Nothing is built here: the lambdas capture `this` and run later. The inner one reads the
        // preferences each time it is called, so it gives the start route as stored at that
        // moment.
        pages.add(RouterView::kFallbackPage, [this](const RoutePage&) -> QWidget* {
            return new NavigationFallbackPage(router, [this] {
                return startupRouteForPreferences(container->read(startupPreferencesProvider).state());
            });
        });
    }

    RouterView& open() {
        view = std::make_unique<RouterView>(router, pages);
        view->resize(720, 480);
        view->show();
        // Shortcuts reach only the active window.
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        QApplication::processEvents();
        return *view;
    }

    // The page must have a label with this object name, since the lookup result is used directly.
    static QString labelText(QWidget* page, const char* name) {
        return page->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    // Searches only the view's current page, so it suits pages that stand outside the shell, such
    // as the fallback. The events are processed here so that callers can check the location
    // straight after.
    void click(const char* button) {
        QTest::mouseClick(view->currentPage()->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        QApplication::processEvents();
    }

    AppRouter router{appRouteTable(), {}};
    PageFactory pages;
    // Declared after the router and the factory, so it is destroyed before the two objects it was
    // made from.
    std::unique_ptr<RouterView> view;
};

TEST_F(RouterViewTest, APageWithoutItsScreenShowsTheRouteNameAndArguments) {
    open();
    // No builder is registered for this screen, so the view falls back to a placeholder; the two
    // ids in the path arrive as named arguments.
    router.go("/classes/c1/students/s1");
    QWidget* page = view->shell()->navigator(NavDestination::classes)->currentWidget();
    ASSERT_NE(qobject_cast<PlaceholderPage*>(page), nullptr);
    EXPECT_EQ(labelText(page, "PlaceholderPageName"), "StudentDetailScreen");
    EXPECT_EQ(labelText(page, "PlaceholderPageArguments"), "classId: c1\nstudentId: s1");
    // A section's page lives in a navigator inside the shell, so the view's own current page is
    // the shell and not the placeholder.
    EXPECT_EQ(view->currentPage(), view->shell());
}

TEST_F(RouterViewTest, BranchPagesKeepTheirWidgetsAcrossASwitchAndReselectingGoesToTheRoot) {
    open();
    router.go("/records/r1");
    // QPointer turns null when its widget is deleted, so the comparison below fails if the page
    // was rebuilt, even if the new widget got the same address.
    QPointer<QWidget> detail = view->shell()->navigator(NavDestination::records)->currentWidget();
    QTest::keyClick(view.get(), Qt::Key_4, Qt::ControlModifier);  // Classes
    EXPECT_EQ(router.state().location.text(), "/classes");
    QTest::keyClick(view.get(), Qt::Key_6, Qt::ControlModifier);  // Records, as it was left
    EXPECT_EQ(router.state().location.text(), "/records/r1");
    EXPECT_EQ(view->shell()->navigator(NavDestination::records)->currentWidget(), detail.data());

    QTest::keyClick(view.get(), Qt::Key_6, Qt::ControlModifier);  // Records again: back to its root
    EXPECT_EQ(router.state().location.text(), "/records");
    // Only the root is left in the navigator: the detail page was popped, not covered by a second
    // root.
    EXPECT_EQ(view->shell()->navigator(NavDestination::records)->count(), 1);
}

TEST_F(RouterViewTest, AltLeftAndTheMouseBackButtonGoBackAPage) {
    open();
    // A single go() to the deep path also gives the pages beneath it: going back leads from
    // /groups/g1/edit to /groups/g1 and then to /groups.
    router.go("/groups/g1/edit");
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(router.state().location.text(), "/groups/g1");
    QWidget* page = view->shell()->navigator(NavDestination::groups)->currentWidget();
    // The click goes to the page inside the navigator, not to the view, so the back button has to
    // work from a child widget too.
    QTest::mouseClick(page, Qt::BackButton);
    EXPECT_EQ(router.state().location.text(), "/groups");
}

// A page that may hold unsaved edits: with them it asks "Discard changes?" through the desktop.
class EditingPage final : public QWidget, public PageLeaveGuard {
public:
    // The flag and the counters are held by reference: a test can change the flag while the page
    // is open and read the counters after the page is gone.
    EditingPage(test::RecordingDesktop& desktop, const bool& unsaved, int& asks, int& flushes)
        : desktop_(desktop), unsaved_(unsaved), asks_(asks), flushes_(flushes) {}

    QCoro::Task<LeaveAnswer> canLeave() override {
        // Counted before the early return, so a page without unsaved edits still shows that it was
        // asked.
        ++asks_;
        // A QCoro task starts running when it is called, so this path is finished by the time the
        // call returns.
        if (!unsaved_) co_return LeaveAnswer::leave;
        co_return askDiscardChanges(desktop_, this) ? LeaveAnswer::discard : LeaveAnswer::stay;
    }
    void flushPendingWork() override { ++flushes_; }

private:
    test::RecordingDesktop& desktop_;
    const bool& unsaved_;
    int& asks_;
    int& flushes_;
};

class RouterViewLeaveTest : public RouterViewTest {
protected:
    RouterViewLeaveTest() {
        // The key has to be the screen name that the route table gives /classes/c1; otherwise a
        // placeholder would open and `asks` would stay 0.
        pages.add("ClassDetailScreen", [this](const RoutePage&) -> QWidget* {
            return new EditingPage(desktop, unsaved, asks, flushes);
        });
    }
    // Looked up afresh on each call, as navigation can replace the widget.
    QWidget* classPage() const { return view->shell()->navigator(NavDestination::classes)->currentWidget(); }

    test::RecordingDesktop desktop;
    bool unsaved = true;
    int asks = 0;
    int flushes = 0;
};

TEST_F(RouterViewLeaveTest, APageWithUnsavedEditsIsAskedOnceByEachWayOfLeavingAndStayKeepsIt) {
    open();
    router.go("/classes/c1");
    const QPointer<QWidget> page = classPage();
    // The first two ways come in as input events to the widgets, the last two as direct router
    // calls, so the guard has to hold for both. The text names the way in a failure message.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Alt+Left", [this] { QTest::keyClick(view.get(), Qt::Key_Left, Qt::AltModifier); }},
        {"the mouse's back button", [this] { QTest::mouseClick(classPage(), Qt::BackButton); }},
        {"a rail click", [this] { router.goBranch(NavDestination::groups); }},
        {"the app bar's back", [this] { router.go("/classes"); }},
    };
    for (const auto& [way, leave] : ways) {
        // The counter runs on through the loop, so each way is measured against its own start: 0
        // to 1, then 1 to 2, up to 4.
        const int before = asks;
        desktop.answerModal(QDialog::Rejected);  // "Cancel": stay
        leave();
        QApplication::processEvents();
        EXPECT_EQ(asks, before + 1) << way;
        EXPECT_EQ(router.state().location.text(), "/classes/c1") << way;
        // Compared through the QPointer, so a page closed and built again would not pass as kept.
        EXPECT_EQ(classPage(), page.data()) << way << ": the page keeps its widget and its edits";
    }
    // The same page, after four refusals, must still ask and now let the navigation through.
    desktop.answerModal(QDialog::Accepted);  // "Discard Changes"
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(router.state().location.text(), "/classes");
    EXPECT_EQ(desktop.asked().back().title, "Discard changes?");
}

TEST_F(RouterViewLeaveTest, APageWhoseEditsWereDiscardedOnARailClickIsGoneWhenItsSectionIsShownAgain) {
    open();
    router.go("/classes/c1");
    desktop.answerModal(QDialog::Accepted);  // "Discard Changes"
    router.goBranch(NavDestination::groups);
    QApplication::processEvents();
    EXPECT_EQ(router.state().location.text(), "/groups");
    // A section normally comes back as it was left, which here would be /classes/c1. The discarded
    // page was dropped from its stack, so the section shows its root.
    router.goBranch(NavDestination::classes);
    QApplication::processEvents();
    EXPECT_EQ(router.state().location.text(), "/classes");
    // Only leaving the page asked; coming back to the section found no guard to ask.
    EXPECT_EQ(asks, 1);
}

TEST_F(RouterViewLeaveTest, APageWithoutUnsavedWorkIsLeftAtOnce) {
    unsaved = false;
    open();
    router.go("/classes/c1");
    QTest::keyClick(view.get(), Qt::Key_Left, Qt::AltModifier);
    // No events are processed between the key press and this check, so it fails if the leave waits
    // for a later turn of the event loop.
    EXPECT_EQ(router.state().location.text(), "/classes") << "within the key press, nothing asked of the teacher";
    // The page was asked, but it answered without raising a dialog.
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(desktop.asked().empty());
}

TEST_F(RouterViewLeaveTest, ClosingTheWindowAsksThePageAndFlushesItsWorkBeforeItCloses) {
    open();
    router.go("/classes/c1");
    desktop.answerModal(QDialog::Rejected);
    EXPECT_FALSE(view->close());
    QApplication::processEvents();
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(view->isVisible()) << "stay keeps the window";
    // Flushing belongs to a close that goes ahead; a refused one must not trigger it.
    EXPECT_EQ(flushes, 0);

    desktop.answerModal(QDialog::Accepted);
    // The result of close() is not checked: what counts is that the window is hidden once the
    // events have run.
    view->close();
    QApplication::processEvents();
    EXPECT_EQ(asks, 2);
    EXPECT_EQ(flushes, 1);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(RouterViewTest, GoHomeOnTheFallbackOpensTheStartDestinationAndGoBackPopsFirst) {
    // With records as the start destination, both Home and a Back with nothing beneath must lead
    // to /records.
    ASSERT_TRUE(container->read(startupPreferencesProvider).setDefaultDestination(StartupDestination::records).isSuccess());
    open();
    router.go("/nowhere");
    ASSERT_NE(qobject_cast<NavigationFallbackPage*>(view->currentPage()), nullptr);
    click("NavigationFallbackBack");  // nothing to pop
    EXPECT_EQ(router.state().location.text(), "/records");

    router.go("/classes");
    // push() lays the fallback over /classes, whereas go() above replaced what was there, so this
    // time Back has a page to return to.
    router.push("/nowhere");
    click("NavigationFallbackBack");
    EXPECT_EQ(router.state().location.text(), "/classes");

    router.go("/classes/c1");
    router.push("/nowhere");
    click("NavigationFallbackHome");
    EXPECT_EQ(router.state().location.text(), "/records");
    // Home clears the pushed fallback from the root stack instead of opening the start destination
    // on top of it.
    EXPECT_EQ(router.state().root.size(), 1u);
}

TEST_F(RouterViewTest, TheFallbackPageSpeaksMalayWithARealWordForHome) {
    TextSetInstaller texts;
    // Set before open(), so the page is built with Malay texts from the start.
    texts.use(AppLocale::bahasaMelayu);
    open();
    router.go("/nowhere");
    QWidget* page = view->currentPage();
    EXPECT_EQ(labelText(page, "NavigationFallbackHeading"), "Halaman Tidak Tersedia");
    EXPECT_EQ(labelText(page, "NavigationFallbackMessage"),
              "Halaman yang anda cari tidak wujud atau telah dialihkan. Sila kembali atau pulang ke laman utama.");
    EXPECT_EQ(page->findChild<QPushButton*>("NavigationFallbackHome")->text(), "Ke Laman Utama");
    EXPECT_EQ(page->findChild<QPushButton*>("NavigationFallbackBack")->text(), "Kembali");
    texts.use(AppLocale::english);
}

class RouterViewLooks : public RouterViewTest, public ::testing::WithParamInterface<test::Look> {};

TEST_P(RouterViewLooks, TheFallbackAndPlaceholderPagesLookAsTheirReferences) {
    const test::Look look = GetParam();
    // The theme and the language are in place before the view is built, and open() gives it a
    // fixed 720 by 480 size, so the grabs can be compared with stored images.
    test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    open();
    router.go("/nowhere");
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(view->grab().toImage(), "navigation_fallback_page", look.dark, look.malay));
    // This route carries an id in the path and another in the query, and has no builder, so a
    // placeholder is drawn.
    router.go("/forms/table/t1/edit-table?pageId=p2");
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(view->grab().toImage(), "routed_placeholder_page", look.dark, look.malay));
    texts.use(AppLocale::english);
}

INSTANTIATE_TEST_SUITE_P(AllLooks, RouterViewLooks, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace router_view_test
}  // namespace sk
