#include "ui/cards/content_card.h"
#include "ui/cards/content_card_ground.h"

#include "ui/cards/content_card_looks.h"
#include "ui/installed_theme.h"
#include "ui/theme/theme_installer.h"

#include <QApplication>
#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace content_card_ground_test {
namespace {

// A widget that paints the card's ground beneath it where there is one, and is opaque from then
// on, as a class selector's table does.
class Grounded final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        ContentCardGround* ground = ContentCardGround::beneath(*this);
        if (ground && testAttribute(Qt::WA_OpaquePaintEvent)) ground->paintBeneath(painter, *this, event->region());
        setAttribute(Qt::WA_OpaquePaintEvent, ground != nullptr);
    }
};

// A theme without decoration: the card has neither gradient nor circle.
void installPlainTheme(bool dark) {
    AppTheme plain = dark ? AppTheme::dark(AppThemeSettings{}) : AppTheme::light(AppThemeSettings{});
    plain.decoration = VasoDecorationTheme::neutral();
    installAppTheme(plain);
}

struct PlaceCase {
    const char* name;
    QRect area;  // the widget's place on a card of 900 x 700
    bool decorated;
    bool holds;
};
const PlaceCase kPlaces[] = {
    {"the middle, its foot in the corners' rows", {15, 294, 870, 390}, true, true},
    {"under the circle", {15, 11, 870, 300}, true, false},
    {"where the circle would be, on a card without one", {15, 11, 870, 300}, false, true},
    {"over the outline", {1, 294, 100, 100}, true, false},
    {"on the outline's inner edge at a corner", {5, 600, 100, 93}, true, false},
    {"inside a corner, clear of its arc", {8, 600, 100, 90}, true, true},
    {"beyond the card", {15, 294, 900, 100}, true, false},
};

TEST(ContentCardGroundTest, HoldsOnlyWhereTheWidgetLiesOnTheCardsPlainMiddle) {
    for (const PlaceCase& each : kPlaces) {
        SCOPED_TRACE(each.name);
        const test::InstalledTheme theme(false);
        if (!each.decorated) installPlainTheme(false);
        ContentCard card(nullptr, {});
        card.resize(900, 700);
        // Inside a container that paints nothing of its own.
        auto* between = new QWidget(&card);
        between->setGeometry(each.area.adjusted(0, -1, 0, 0));
        auto* widget = new QWidget(between);
        widget->setGeometry(0, 1, each.area.width(), each.area.height());
        EXPECT_EQ(ContentCardGround::beneath(*widget) != nullptr, each.holds);
        // A container that paints (a background, a frame) hides the card.
        between->setAutoFillBackground(true);
        EXPECT_FALSE(ContentCardGround::beneath(*widget));
    }
    const test::InstalledTheme theme(false);
    ContentCard card(nullptr, {});
    card.resize(900, 700);
    auto* framed = new QFrame(&card);
    framed->setFrameShape(QFrame::Box);
    framed->setGeometry(15, 294, 870, 390);
    auto* widget = new QWidget(framed);
    widget->setGeometry(2, 2, 800, 300);
    EXPECT_FALSE(ContentCardGround::beneath(*widget));
    framed->setFrameShape(QFrame::NoFrame);
    EXPECT_TRUE(ContentCardGround::beneath(*widget));
}

// What a window shows of a card painted whole beneath nothing, as the reference for what its
// repaints leave.
QImage wholeCard(const QWidget& window, const ContentCard& card) {
    QImage whole(window.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(window.palette().color(QPalette::Window));
    QPainter painter(&whole);
    painter.translate(card.pos());
    paintContentCard(painter, card.rect(), card.decoration());
    return whole;
}

// Where the card lies in its window: its rows from `top` on show, `height` tall.
struct CardPlaceCase {
    const char* name;
    int top;
    int height;
};
const CardPlaceCase kCardPlaces[] = {
    {"a card from its top", 9, 3000},
    // Its gradient moves so little along a band of rows that most bands are one colour.
    {"far down a tall card", -12000, 20000},
};

TEST(ContentCardGroundTest, AWidgetPaintingItsGroundAndTheCardBesideItShowWhatTheWholeCardsPaintShows) {
    for (const CardPlaceCase& place : kCardPlaces)
        for (const test::ContentCardLookCase& each : test::kContentCardLooks) {
            SCOPED_TRACE(testing::Message() << place.name << ", dark " << each.dark << " expressive "
                                            << (each.intensity == AppThemeDecorationIntensity::expressive) << " plain "
                                            << each.plain);
            const test::InstalledTheme theme(each.dark, each.intensity);
            if (each.plain) installPlainTheme(each.dark);
            QWidget window;
            window.setAutoFillBackground(true);
            window.resize(1040, 940);
            // Too large to keep as one picture: its repaints paint only where they are asked.
            auto* card = new ContentCard(nullptr, {}, &window);
            card->setGeometry(13, place.top, 1000, place.height);
            auto* widget = new Grounded(card);
            widget->setGeometry(15, 294, 970, place.height - 310);
            window.show();
            QApplication::processEvents();
            widget->repaint();
            ASSERT_TRUE(widget->testAttribute(Qt::WA_OpaquePaintEvent));
            // The widget's cells, rows across the card, the card beside the widget, a row of the
            // card's foot corners' rows and the rows just above them, as far down as the window
            // shows, and the card's rows above the widget, its circle's among them (on a card from its top).
            const int down = std::max(0, -place.top);
            widget->repaint((QRegion(200, 30, 166, 70) + QRect(360, 115, 389, 70) + QRect(549, 200, 94, 70)).translated(0, down));
            card->repaint(QRect(0, 500 + down, 1000, 85));
            card->repaint(QRect(985, 300 + down, 15, 400));
            widget->repaint(QRect(0, 590 + down, 970, 40));
            card->repaint(QRect(0, 600 + down, 1000, 300));
            card->repaint(QRect(0, 30 + down, 1000, 250));
            const QImage shown =
                window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_TRUE(shown == wholeCard(window, *card));
        }
}

}  // namespace
}  // namespace content_card_ground_test
}  // namespace sk
