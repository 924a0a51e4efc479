/*
 * Checks that a widget on a card can paint the card's ground itself, and so be opaque, without
 * looking any different. A small window holds a card with a mark on it, and the mark either paints
 * through a backdrop or leaves the ground to the card. The first test goes through places and card
 * colours to see when the mark may be opaque. The second compares windows with and without the
 * backdrop, then repaints the mark alone and counts the paints that reach the card.
 */
#include "ui/cards/content_card.h"
#include "ui/cards/content_card_backdrop.h"

#include "support/image_comparison.h"
#include "ui/installed_theme.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace content_card_backdrop_test {
namespace {

// A small mark over the card, with or without the card painted under it by a backdrop; it counts
// its paints.
class Mark final : public QWidget {
public:
    explicit Mark(bool backdrop) : backdrop_(backdrop ? new ContentCardBackdrop(*this) : nullptr) {}
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter painter(this);
        // The ground goes first, as the square is drawn over it. Without a backdrop, what the card
        // painted stays visible around the square.
        if (backdrop_) backdrop_->paint(painter);
        painter.fillRect(QRect(4, 4, 8, 8), QColor(0xc0, 0x20, 0x20));
    }

private:
    ContentCardBackdrop* backdrop_;
};

// Counts the paints that reach a widget.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget& watched) { watched.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // The event is passed on, so the watched widget still paints as usual.
        return false;
    }
};

// A window of the page's colour holding a 300 by 200 card with the mark at `place` inside it.
struct CardWindow {
    // Owns the card, and through it the mark, so the two plain pointers below are valid as long as
    // the window is.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ContentCard* card;
    Mark* mark;

    CardWindow(bool backdrop, const QRect& place) {
        window->setAutoFillBackground(true);
        window->resize(340, 240);
        card = new ContentCard(nullptr, QMargins(0, 0, 0, 0), window.get());
        card->setGeometry(20, 20, 300, 200);
        mark = new Mark(backdrop);
        // The mark joins the card only after its backdrop was made, and before the window is
        // shown, so it appears together with the window.
        mark->setParent(card);
        mark->setGeometry(place);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
};

TEST(ContentCardBackdropTest, AWidgetIsOpaqueOnlyWhollyOnACardsOpaqueInside) {
    struct Case {
        const char* name;
        QRect place;
        int fillAlpha;
        bool inCard;
        bool opaque;
    };
    // The card is 300 wide, so the second place, from 2 to 298, leaves 2 pixels free on either
    // side for the outline, while the places that start at 0 cover it.
    const Case cases[] = {
        {"inside the card", {30, 40, 200, 60}, 255, true, true},
        {"along the whole side, clear of the corners", {2, 30, 296, 140}, 255, true, true},
        {"over a rounded corner", {0, 0, 60, 60}, 255, true, false},
        {"over the outline", {0, 60, 100, 60}, 255, true, false},
        {"on a card of a see-through colour", {30, 40, 200, 60}, 128, true, false},
        {"in no card", {30, 40, 200, 60}, 255, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const test::InstalledTheme theme(false);
        AppTheme look = AppTheme::light(AppThemeSettings{});
        look.card.color.setAlpha(each.fillAlpha);
        // Has to come before the card window is built, so that the card starts out with this
        // colour.
        installAppTheme(look);
        CardWindow shown(true, each.place);
        if (!each.inCard) {
            shown.mark->setParent(shown.window.get());
            shown.mark->setGeometry(each.place);
            // Changing the parent hides a widget, so it has to be shown again.
            shown.mark->show();
        }
        EXPECT_EQ(shown.mark->testAttribute(Qt::WA_OpaquePaintEvent), each.opaque);
    }
}

TEST(ContentCardBackdropTest, AnOpaqueWidgetLooksAsOnTheCardAndRepaintsAlone) {
    for (const bool dark : {false, true}) {
        for (const auto intensity : {AppThemeDecorationIntensity::subtle, AppThemeDecorationIntensity::expressive}) {
            SCOPED_TRACE(testing::Message() << "dark " << dark << " expressive "
                                            << (intensity == AppThemeDecorationIntensity::expressive));
            const test::InstalledTheme theme(dark, intensity);
            // Near the top-right corner, where the card's circle and gradient show under the mark.
            const QRect place(180, 10, 100, 50);
            CardWindow plain(false, place);
            CardWindow backed(true, place);
            // Without an opaque mark the comparison and the paint count below would not test the
            // backdrop, so the test stops here.
            ASSERT_TRUE(backed.mark->testAttribute(Qt::WA_OpaquePaintEvent));
            // Drawn directly, then from the card's kept picture.
            for (int paint = 0; paint < 3; ++paint)
                EXPECT_LE(test::largestChannelDifference(plain.window->grab().toImage(), backed.window->grab().toImage()), 2);

            // Starts counting only after the pictures were taken, as taking them paints the card
            // too.
            const PaintCount card(*backed.card);
            const int before = backed.mark->paints;
            backed.mark->update();
            // update() only plans a paint, so the event loop is run until it comes. The limit of
            // 100 turns makes a paint that never comes fail the check below instead of hanging the
            // test.
            for (int turn = 0; turn < 100 && backed.mark->paints == before; ++turn) QApplication::processEvents();
            EXPECT_GT(backed.mark->paints, before);
            EXPECT_EQ(card.paints, 0) << "the card under an opaque widget is not painted again";
        }
    }
}

}  // namespace
}  // namespace content_card_backdrop_test
}  // namespace sk
