/*
 * Shows a gate page whose controller hands over to the start destination, and checks when its busy
 * bar is made and laid out. The page() helper builds and shows the page; the navigation callback
 * records the route and then runs the test's `leave` on that page. The hand-over and the bar both
 * come only when events are processed, so what a test checks before that call differs from what it
 * finds after it.
 */
#include "ui/router/startup_gate_page.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"
#include "state/tutorials/guided_tutorial_providers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace startup_gate_page_test {
namespace {

class StartupGatePageTest : public test::ProviderGraphFixture {
protected:
    // A gate page over a completed onboarding, which hands over to the start destination; the
    // hand-over runs `leave` on the page, as the router replaces it.
    std::unique_ptr<StartupGatePage> page(std::function<void(StartupGatePage&)> leave) {
        // Done before the controller is made, so that it finds onboarding completed and goes on to
        // the start destination.
        EXPECT_TRUE(container->read(onboardingStateProvider).setCompleted().isSuccess());
        auto made = std::make_unique<StartupGatePage>(
            std::make_unique<StartupGateController>(
                container->read(onboardingStateProvider), container->read(startupPreferencesProvider),
                [this]() -> GuidedTutorialController& { return container->read(guidedTutorialControllerProvider); },
                [this, leave](const QString& route) {
                    navigations.append(route);
                    // `shown` is null until the page has been built, and again once it is deleted;
                    // in both cases only the route is recorded.
                    if (shown) leave(*shown);
                }),
            [](StartupGateController&) { return new QWidget; });
        shown = made.get();
        made->resize(400, 300);
        made->show();
        return made;
    }
    // Gives null as long as the page has not made its bar.
    static QProgressBar* busyBar(const StartupGatePage& gate) {
        return gate.findChild<QProgressBar*>(QStringLiteral("StartupGateProgress"));
    }

    QPointer<StartupGatePage> shown;
    QStringList navigations;
};

TEST_F(StartupGatePageTest, APageLeftAtOnceNeverLaysOutItsBusyBar) {
    const auto gate = page([](StartupGatePage& left) { left.hide(); });
    QCoreApplication::processEvents();
    ASSERT_EQ(navigations, QStringList({"/home"}));
    const QProgressBar* busy = busyBar(*gate);
    ASSERT_NE(busy, nullptr) << "the bar is there for a page shown again";
    EXPECT_FALSE(busy->isVisible());
    // Qt sets this attribute when a widget is given a size or geometry, as a layout does, so it
    // stays unset on a bar that was never placed.
    EXPECT_FALSE(busy->testAttribute(Qt::WA_Resized)) << "no layout placed it, so its font was never measured";
}

TEST_F(StartupGatePageTest, APageThatStaysShowsItsBusyBarCentredAfterTheFirstTurn) {
    const auto gate = page([](StartupGatePage&) {});
    EXPECT_EQ(busyBar(*gate), nullptr) << "the bar comes a turn after the page";
    QCoreApplication::processEvents();
    ASSERT_EQ(navigations, QStringList({"/home"}));
    const QProgressBar* busy = busyBar(*gate);
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(busy->width(), 160);
    EXPECT_EQ(busy->height(), busy->sizeHint().height());
    const QPoint centre = busy->mapTo(gate.get(), busy->rect().center());
    // One pixel of slack covers the rounding of QRect::center(). Across, 400 wide gives 199, and a
    // bar of 160 placed at 120 gives 120 + 79 = 199.
    EXPECT_LE(std::abs(centre.x() - gate->rect().center().x()), 1);
    EXPECT_LE(std::abs(centre.y() - gate->rect().center().y()), 1);
}

}  // namespace
}  // namespace startup_gate_page_test
}  // namespace sk
