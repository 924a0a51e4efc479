/*
 * Drives notification hosts through a real controller and service while the clock, the timers and
 * the animation stay under the test's control. A notification posted through the service becomes
 * the controller's active one, and the hosts built on that controller show it as a banner.
 * Transitions move when the test advances the animation, so it does that before it measures a card
 * or an opacity. A waiting notification takes over through the event loop, so tests process events
 * after a dismissal before they look for the next banner.
 */
#include "ui/notifications/app_notification_host.h"

#include "state/notifications/app_notification_host_controller.h"
#include "state/notifications/app_notification_service.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "ui/notifications/app_notification_banner.h"
#include "ui/scheme_palettes.h"
#include "ui/texts/text_set_installer.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/manual_animation.h"
#include "ui/themed_reference_image.h"

#include <QCoreApplication>
#include <QPainter>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sk {
namespace app_notification_host_test {
namespace {

using std::chrono::milliseconds;

class AppNotificationHostTest : public ::testing::Test {
protected:
    // The host has no parent, so the returned pointer owns it. It is sized and shown here, so a
    // test can measure the card or click a button straight away.
    std::unique_ptr<AppNotificationHost> makeHost(QSize size, int topOffset = 57) {
        auto host = std::make_unique<AppNotificationHost>(controller, new QWidget, AppNotificationHost::Options{topOffset},
                                                          nullptr, animation.seams());
        host->setPalette(test::schemePalette(false));
        host->resize(size);
        host->show();
        return host;
    }

    // The card of the banner on screen, in the host's coordinates.
    static QRect card(const AppNotificationHost& host) {
        // The banner gives its card in its own coordinates, so the banner's position is added.
        // Without a banner the result is a null rectangle.
        const AppNotificationBanner* banner = host.banner();
        return banner ? banner->cardRect().translated(banner->pos()) : QRect();
    }

    // A banner without an opacity effect paints fully opaque and so reads as 1.0, the same as one
    // whose effect has reached its end.
    static double opacity(const AppNotificationBanner* banner) {
        const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(banner->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }

    // The order of these members matters: the timers use the clock, the controller uses the timers
    // and the service uses the controller. They are built from top to bottom and destroyed in
    // reverse, so none outlives what it refers to.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    test::ManualAnimation animation;
    AppNotificationHostController controller{timers};
    AppNotificationService notifications{controller};
};

// The card is centred, so its left edge is half of what the width leaves over: (1200 − 720) / 2 =
// 240 and (752 − 720) / 2 = 16. At 500 the card is 500 − 32 = 468 wide, which leaves 16 again.
TEST_F(AppNotificationHostTest, TheBannerSitsAtTheTopOffsetAtMost720WideWith16AtEachSide) {
    struct Case {
        QSize host;
        int topOffset;
        // The height is 0 in the table because the test compares the top left corner and the width
        // with it, and checks the height apart.
        QRect expectedWithoutHeight;
    };
    const std::vector<Case> cases = {
        {{1200, 700}, 57, {240, 57, 720, 0}},  // wide: 720, centred
        {{752, 500}, 57, {16, 57, 720, 0}},    // exactly 720 + 2 × 16
        {{500, 400}, 12, {16, 12, 468, 0}},    // narrow: the host's width less 32
    };
    // Posted before any host exists, so each host made in the loop has to pick up a notification
    // that is already active.
    notifications.showSuccess("Record saved.");
    for (const Case& c : cases) {
        const auto host = makeHost(c.host, c.topOffset);
        animation.advanceMilliseconds(AppNotificationHost::transitionMilliseconds);
        const QRect shown = card(*host);
        EXPECT_EQ(shown.topLeft(), c.expectedWithoutHeight.topLeft()) << c.host.width();
        EXPECT_EQ(shown.width(), c.expectedWithoutHeight.width()) << c.host.width();
        EXPECT_GT(shown.height(), 34);
    }
}

TEST_F(AppNotificationHostTest, AHostThatMakesRoomMovesItsPageBelowTheBannerWhileItShows) {
    auto* page = new QWidget;
    AppNotificationHost host(controller, page, {.topOffset = 12, .makesRoom = true}, nullptr, animation.seams());
    host.resize(900, 600);
    host.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->geometry(), QRect(0, 0, 900, 600));

    notifications.showInfo("Form saved.", {});
    animation.advanceMilliseconds(AppNotificationHost::transitionMilliseconds);
    QCoreApplication::processEvents();
    const QRect shown = card(host);
    EXPECT_EQ(shown.top(), 12);
    // QRect::bottom() is the last row inside the card, so + 1 gives the first row below it; the
    // other 12 repeats the top offset as a gap under the card.
    EXPECT_EQ(page->geometry().top(), shown.bottom() + 1 + 12) << "the page's top is never under the banner";
    // The bottom row stays at 599, so the page is made shorter and not pushed out of the host.
    EXPECT_EQ(page->geometry().bottom(), 599);

    controller.dismiss(controller.state().active->id);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->geometry(), QRect(0, 0, 900, 600));
}

TEST_F(AppNotificationHostTest, EveryHostShowsTheSameNotificationAndADismissalInOneClearsAll) {
    // Two hosts with different offsets share one controller, as a shell and a page inside it
    // would.
    const auto shell = makeHost({900, 600});
    const auto page = makeHost({900, 600}, 12);
    notifications.showInfo("Copied to the clipboard.");
    ASSERT_TRUE(shell->banner() && page->banner());
    EXPECT_EQ(shell->banner()->messageLabel()->text(), "Copied to the clipboard.");
    EXPECT_EQ(page->banner()->notification(), shell->banner()->notification());

    // The click lands in one host, yet the state it clears belongs to the controller, which is why
    // the banner goes from the other host too.
    QTest::mouseClick(page->banner()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(controller.state().active);
    EXPECT_EQ(shell->banner(), nullptr) << "the last one vanishes at once";
    EXPECT_EQ(page->banner(), nullptr);
}

TEST_F(AppNotificationHostTest, TheActionRunsOnceAndTheNextNotificationFollows) {
    const auto host = makeHost({900, 600});
    int undone = 0;
    notifications.showSuccess("Record deleted.", {.action = AppNotificationAction("Undo", [&undone] { ++undone; })});
    notifications.showInfo("Deleted records stay in the bin for 30 days.");
    ASSERT_NE(host->banner()->actionButton(), nullptr);
    EXPECT_EQ(host->banner()->actionButton()->text(), "Undo");

    QTest::mouseClick(host->banner()->actionButton(), Qt::LeftButton);
    // No events are processed between the two clicks, so the second one lands on the same banner,
    // whose successor has not arrived yet.
    QTest::mouseClick(host->banner()->actionButton(), Qt::LeftButton);
    EXPECT_EQ(undone, 1) << "the banner waiting for its successor takes no more presses";
    QCoreApplication::processEvents();
    EXPECT_EQ(host->banner()->messageLabel()->text(), "Deleted records stay in the bin for 30 days.");
}

TEST_F(AppNotificationHostTest, OneNotificationHandsOverToTheNextWithBothAnimatedAndTheLastVanishesAtOnce) {
    const auto host = makeHost({900, 600});
    notifications.showSuccess("Saved.");
    notifications.showWarning("The class has no students yet.");
    animation.advanceMilliseconds(AppNotificationHost::transitionMilliseconds);
    AppNotificationBanner* first = host->banner();
    EXPECT_EQ(opacity(first), 1.0);

    // The ids count from 0 in the order of posting: "Saved." is 0 and the warning is 1.
    controller.dismiss(0);
    EXPECT_EQ(host->banner(), first) << "kept until the next one arrives";
    QCoreApplication::processEvents();
    ASSERT_EQ(host->leavingBanner(), first);
    AppNotificationBanner* second = host->banner();
    // Before the animation advances, the new banner is fully transparent and the old one still
    // opaque, so the hand-over starts without a jump.
    EXPECT_EQ(opacity(second), 0.0);
    EXPECT_EQ(opacity(first), 1.0);

    animation.advanceMilliseconds(AppNotificationHost::transitionMilliseconds / 10);
    // After a tenth of the time a linear fade would stand at 0.1; more than 0.5 shows that the
    // curve is steep at its start.
    EXPECT_GT(opacity(second), 0.5) << "comes in on an ease-out curve";
    EXPECT_LT(opacity(second), 1.0);
    EXPECT_GT(opacity(first), 0.0);
    EXPECT_LT(opacity(first), 1.0);
    EXPECT_LT(second->cardRect().translated(second->pos()).top(), 57) << "slides down into place";

    // A full transition on top of the tenth already passed runs beyond the end, where the leaving
    // banner must be gone and the card at its offset.
    animation.advanceMilliseconds(AppNotificationHost::transitionMilliseconds);
    EXPECT_EQ(host->leavingBanner(), nullptr);
    EXPECT_EQ(opacity(second), 1.0);
    EXPECT_EQ(card(*host).top(), 57);

    // Nothing waits behind this one, so the banner goes without an animation step or a turn of the
    // event loop.
    controller.dismiss(1);
    EXPECT_EQ(host->banner(), nullptr);
    EXPECT_EQ(host->leavingBanner(), nullptr);
}

TEST_F(AppNotificationHostTest, ABlankTitleIsLeftOutAndTheMessageIsAlwaysShown) {
    const auto host = makeHost({900, 600});
    // A title of spaces counts as no title, while an empty message still keeps its label in place.
    notifications.showWarning("", {.title = "   "});
    EXPECT_TRUE(host->banner()->titleLabel()->isHidden());
    EXPECT_FALSE(host->banner()->messageLabel()->isHidden());
    EXPECT_EQ(host->banner()->closeButton()->toolTip(), "Dismiss notification");
}

TEST_F(AppNotificationHostTest, TheCloseButtonSpeaksTheTeachersLanguage) {
    const auto host = makeHost({900, 600});
    notifications.showInfo("Copied to the clipboard.");
    TextSetInstaller texts;
    // The banner is already on screen when the language changes, so its tooltip has to be renewed
    // in place, and again on the way back to English.
    texts.use(AppLocale::bahasaMelayu);
    QCoreApplication::processEvents();  // widgets hear of the change through the event loop
    EXPECT_EQ(host->banner()->closeButton()->toolTip(), "Tolak notifikasi");
    texts.use(AppLocale::english);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->banner()->closeButton()->toolTip(), "Dismiss notification");
}

TEST_F(AppNotificationHostTest, EachKindHasItsOwnAccentOnTheCard) {
    // Success and warning have fixed colours; info and error take theirs from the scheme and so
    // follow the palette.
    const SchemeColors scheme = SchemeColors::of(test::schemePalette(false));
    EXPECT_EQ(notificationTone(AppNotificationType::success, scheme).accent, QColor(0x2E7D32));
    EXPECT_EQ(notificationTone(AppNotificationType::info, scheme).accent, scheme.primary);
    EXPECT_EQ(notificationTone(AppNotificationType::warning, scheme).accent, QColor(0xB26A00));
    EXPECT_EQ(notificationTone(AppNotificationType::error, scheme).accent, scheme.error);
    const NotificationTone error = notificationTone(AppNotificationType::error, scheme);
    // The expected alpha goes through the same function because QColor stores channels as
    // integers, so 0.28 would not come back exactly.
    EXPECT_EQ(error.border.alphaF(), withOpacity(scheme.error, 0.28).alphaF());
    EXPECT_EQ(error.text, scheme.onSurface);
}

// The four kinds, one under the other, in the light and the dark palette, against reference images.
TEST_F(AppNotificationHostTest, TheBannersLookAsDesignedInLightAndDark) {
    const std::vector<std::function<void()>> kinds = {
        [this] { notifications.showSuccess("Record saved.", {.title = "Saved"}); },
        [this] { notifications.showInfo("Copied to the clipboard."); },
        [this] {
            notifications.showWarning("The class has no students yet.",
                                      {.action = AppNotificationAction("Add students", [] {})});
        },
        [this] { notifications.showError("   "); },
    };
    constexpr int shotHeight = 140;
    for (const bool dark : {false, true}) {
        const auto host = makeHost({560, shotHeight}, 12);
        host->setPalette(test::schemePalette(dark));
        host->content()->setAutoFillBackground(true);
        // A new QImage has undefined pixels. The four shots, each 140 high, cover its 560 rows:
        // kind 0 starts at row 0 and kind 3 at row 420.
        QImage sheet(560, static_cast<int>(kinds.size()) * shotHeight, QImage::Format_ARGB32);
        QPainter painter(&sheet);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            kinds[i]();
            animation.advanceMilliseconds(AppNotificationHost::transitionMilliseconds);
            painter.drawImage(0, static_cast<int>(i) * shotHeight, host->grab().toImage());
            // Dismissed before the next kind is posted; otherwise the next one would wait in the
            // queue and the same banner would be drawn again.
            controller.dismiss(controller.state().active->id);
        }
        // Painting has to end before the image is compared, since the painter is still active on
        // it until then.
        painter.end();
        EXPECT_TRUE(test::matchesThemedReference(sheet, "notification_banners", dark));
    }
}

}  // namespace
}  // namespace app_notification_host_test
}  // namespace sk
