#include "ui/cards/content_card.h"
#include "ui/cards/staggered_entry_animation.h"

#include "support/image_comparison.h"
#include "ui/cards/content_card_looks.h"
#include "ui/installed_theme.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/painting/cached_picture.h"
#include "ui/widgets/painting/picture_ahead.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <span>

#include <gtest/gtest.h>

namespace sk {
namespace content_card_test {
namespace {

TEST(ContentCardTest, WithoutPaddingItGivesItsContent15AcrossAnd7Down) {
    ContentCard card(new QLabel("Content"));
    EXPECT_EQ(card.layout()->contentsMargins(), QMargins(15, 7, 15, 7));
}

TEST(ContentCardTest, DrawsNoDecorationWhenTheThemeHasNone) {
    const test::InstalledTheme theme(false);
    installAppTheme([] {
        AppTheme plain = AppTheme::light(AppThemeSettings{});
        plain.decoration = VasoDecorationTheme::neutral();
        return plain;
    }());
    ContentCard card;
    card.resize(200, 100);
    const ContentCardDecoration look = card.decoration();
    EXPECT_FALSE(look.gradient);
    EXPECT_FALSE(look.circle);
    EXPECT_EQ(look.outline, installedColorScheme().outlineVariant);
    // The top-right corner, where the circle would show, is the plain card colour.
    const QImage shot = card.grab().toImage();
    EXPECT_EQ(shot.pixelColor(180, 12).rgb(), look.fill.rgb());
}

TEST(ContentCardTest, WithDecorationTheCircleShowsAtTheTopRightCorner) {
    const test::InstalledTheme theme(false, AppThemeDecorationIntensity::expressive);
    ContentCard card;
    card.resize(200, 100);
    const ContentCardDecoration look = card.decoration();
    ASSERT_TRUE(look.circle);
    const QImage shot = card.grab().toImage();
    EXPECT_NE(shot.pixelColor(180, 12).rgb(), look.fill.rgb());
    EXPECT_NE(shot.pixelColor(100, 90).rgb(), shot.pixelColor(180, 12).rgb()) << "the circle stays at its corner";
}

using LookCase = test::ContentCardLookCase;
constexpr auto& kLooks = test::kContentCardLooks;

// The card's look under the case's theme, installed by the caller.
ContentCardDecoration lookOf(const LookCase& each) {
    const ContentCardDecoration look = ContentCard().decoration();
    return each.plain ? contentCardDecoration(installedColorScheme(), look.fill, VasoDecorationTheme::neutral()) : look;
}

// Runs `check` on a card of every look, at every one of `sizes` and at ratios 1 and 2, with the
// look's theme installed.
void forEveryLookSizeAndRatio(std::span<const QRect> sizes,
                              const std::function<void(const ContentCardDecoration&, const QRect&, qreal)>& check) {
    for (const qreal ratio : {1.0, 2.0}) {
        for (const LookCase& each : kLooks) {
            const test::InstalledTheme theme(each.dark, each.intensity);
            const ContentCardDecoration look = lookOf(each);
            for (const QRect& bounds : sizes) {
                SCOPED_TRACE(testing::Message() << "dark " << each.dark << " expressive "
                                                << (each.intensity == AppThemeDecorationIntensity::expressive)
                                                << " plain " << each.plain << " size " << bounds.width() << "x"
                                                << bounds.height() << " ratio " << ratio);
                check(look, bounds, ratio);
            }
        }
    }
}

// A card on a background, drawn directly or from its kept picture, at a device pixel ratio.
QImage cardShot(const ContentCardDecoration& look, const QRect& bounds, qreal ratio, bool kept) {
    QImage shot((bounds.size() + QSize(40, 40)) * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(QColor(0x40, 0x80, 0x60));
    QPainter painter(&shot);
    if (kept) paintCachedContentCard(painter, bounds, look);
    else paintContentCard(painter, bounds, look);
    return shot;
}

TEST(ContentCardTest, AKeptCardLooksAsOneDrawnDirectlyInEveryLookSizeAndRatio) {
    // A list row, another size, and a card too large to keep (drawn directly).
    const QRect sizes[] = {{10, 20, 320, 64}, {10, 20, 200, 100}, {10, 20, 1000, 700}};
    forEveryLookSizeAndRatio(sizes, [](const ContentCardDecoration& look, const QRect& bounds, qreal ratio) {
        // Asked for three times: drawn directly at first, then made into the picture, then copied
        // from the cache.
        for (const char* paint : {"first", "second", "third"}) {
            EXPECT_LE(test::largestChannelDifference(cardShot(look, bounds, ratio, true), cardShot(look, bounds, ratio, false)), 2)
                << paint;
        }
    });
}

// A background that differs under every pixel of a card's edge, so that any rounding of what shows
// through the corners tells.
QImage shadedBackground(const QRect& bounds, qreal ratio) {
    QImage shot((bounds.size() + QSize(40, 40)) * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    QPainter painter(&shot);
    QLinearGradient shade(0, 0, bounds.width() + 40, bounds.height() + 40);
    shade.setColorAt(0, QColor(0x20, 0x90, 0x50));
    shade.setColorAt(1, QColor(0xd0, 0x30, 0xa0));
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(shot.size()) / ratio), shade);
    return shot;
}

// What a repaint of `region` leaves of a card on a shaded background, by the card painted under
// the region's clip or within it, on a painter moved by `offset`.
QImage repaintShot(const ContentCardDecoration& look, const QRect& bounds, qreal ratio, const QRegion& region,
                   const QPointF& offset, bool within) {
    QImage shot = shadedBackground(bounds, ratio);
    QPainter painter(&shot);
    painter.translate(offset);
    painter.setClipRegion(region);
    if (within) paintContentCardWithin(painter, bounds, look, region);
    else paintContentCard(painter, bounds, look);
    return shot;
}

TEST(ContentCardTest, ALargeCardRepaintedWithinARegionShowsWhatItsPaintUnderTheRegionsClipShows) {
    const QRect bounds(7, 5, 900, 700);
    // A table's cells in the card's middle, a strip across it and beyond its sides, its corners'
    // rows and the circle's, its outline's columns and those just inside.
    const QRegion regions[] = {
        QRegion(200, 300, 166, 70),
        QRegion(200, 300, 166, 70) + QRect(360, 385, 389, 70) + QRect(549, 470, 94, 70),
        QRegion(0, 400, 1000, 85),
        QRegion(0, 0, 300, 40) + QRect(600, 690, 320, 40),
        QRegion(780, 0, 140, 90) + QRect(780, 95, 140, 30),
        QRegion(7, 300, 50, 50) + QRect(8, 360, 40, 20) + QRect(850, 300, 57, 50) + QRect(860, 360, 46, 20),
        QRegion(7, 24, 900, 3) + QRect(7, 684, 900, 3),
    };
    const QPointF offsets[] = {{0, 0}, {3, 11}, {0.5, 0}};
    for (const qreal ratio : {1.0, 2.0}) {
        for (const LookCase& each : kLooks) {
            const test::InstalledTheme theme(each.dark, each.intensity);
            // The look, with a see-through fill, and with a see-through gradient over its fill.
            QList<ContentCardDecoration> looks(3, lookOf(each));
            looks[1].fill.setAlpha(200);
            if (looks[2].gradient) looks[2].gradient->bottomRight.setAlpha(120);
            for (const ContentCardDecoration& look : std::as_const(looks)) {
                for (std::size_t region = 0; region < std::size(regions); ++region) {
                    for (const QPointF& offset : offsets) {
                        SCOPED_TRACE(testing::Message() << "dark " << each.dark << " plain " << each.plain << " fill alpha "
                                                        << look.fill.alpha() << " gradient "
                                                        << look.gradient.has_value() << " region " << region << " offset "
                                                        << offset.x() << "," << offset.y() << " ratio " << ratio);
                        EXPECT_EQ(repaintShot(look, bounds, ratio, regions[region], offset, true),
                                  repaintShot(look, bounds, ratio, regions[region], offset, false));
                    }
                }
            }
        }
    }
}

TEST(ContentCardTest, ACardPaintedAheadOnAPoolThreadFirstShowsWhatTheDirectPaintShows) {
    // The home page's cards, narrower ones, a tall one, and one barely taller than its two corners.
    const QRect sizes[] = {{13, 21, 641, 140}, {13, 21, 300, 88}, {7, 5, 560, 220}, {3, 9, 420, 380}, {10, 20, 120, 40}};
    forEveryLookSizeAndRatio(sizes, [](const ContentCardDecoration& look, const QRect& bounds, qreal ratio) {
        ASSERT_TRUE(cardPaintsAhead(look, ratio, bounds.size()));
        // Not kept from an earlier case: the first paint is the one under test.
        QPixmapCache::clear();
        std::atomic<bool> onPoolThread = false;
        PictureAhead ahead(ratio, picturePixels(ratio, bounds.size()),
                           [look, &onPoolThread](QPainter& onPicture, const QRectF& card) {
                               onPoolThread = QThreadPool::globalInstance()->contains(QThread::currentThread());
                               paintContentCard(onPicture, card, look);
                           });
        QImage fromPicture = shadedBackground(bounds, ratio);
        {
            QPainter painter(&fromPicture);
            paintCachedContentCard(painter, bounds, look, ahead.take());
        }
        EXPECT_TRUE(onPoolThread);
        // The direct paint, as a card's first paint draws it: clipped to its bounds.
        QImage direct = shadedBackground(bounds, ratio);
        {
            QPainter painter(&direct);
            painter.setClipRect(bounds);
            paintContentCard(painter, bounds, look);
        }
        EXPECT_EQ(test::largestChannelDifference(fromPicture, direct), 0);
        EXPECT_TRUE(fromPicture == direct);
        // From then on the picture is copied, as a kept card's is.
        QImage again = shadedBackground(bounds, ratio);
        {
            QPainter painter(&again);
            paintCachedPicture(painter, bounds.topLeft(), bounds.size(), QStringLiteral("sk-test-card-ahead"),
                               [&look](QPainter& onPicture, const QRectF& card) { paintContentCard(onPicture, card, look); });
        }
        QImage kept = shadedBackground(bounds, ratio);
        {
            QPainter painter(&kept);
            paintCachedContentCard(painter, bounds, look);
        }
        EXPECT_TRUE(kept == again);
    });
}

// A card laid out before its first paint has its picture painted meanwhile; that paint shows what
// the direct paint shows.
TEST(ContentCardTest, ACardsFirstPaintAfterItsLayoutShowsWhatTheDirectPaintShows) {
    const test::InstalledTheme theme(false, AppThemeDecorationIntensity::expressive);
    QPixmapCache::clear();
    ContentCard card;
    card.resize(341, 120);
    const QImage shot = card.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage direct(shot.size(), QImage::Format_ARGB32_Premultiplied);
    direct.fill(card.palette().color(QPalette::Window));
    {
        QPainter painter(&direct);
        painter.setClipRect(card.rect());
        paintContentCard(painter, card.rect(), card.decoration());
    }
    EXPECT_TRUE(shot == direct);
}

TEST(StaggeredEntryAnimationTest, PositionThreeWaits180MsAndSettlesAt540MsThenDropsItsEffect) {
    test::ManualAnimation animation;
    QWidget item;
    auto* effect = StaggeredEntryAnimation::play(item, kListItemEntry, 3, animation.seams());
    QPointer<QGraphicsEffect> watched = effect;
    animation.advanceMilliseconds(179);
    EXPECT_DOUBLE_EQ(effect->currentFrame().opacity, 0);
    EXPECT_DOUBLE_EQ(effect->currentFrame().offset, 22);
    animation.advanceMilliseconds(181);
    EXPECT_GT(effect->currentFrame().opacity, 0);
    EXPECT_LT(effect->currentFrame().offset, 22);
    animation.advanceMilliseconds(179);
    EXPECT_FALSE(effect->currentFrame().settled);
    animation.advanceMilliseconds(1);
    EXPECT_TRUE(effect->currentFrame().settled);
    QApplication::processEvents();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(item.graphicsEffect(), nullptr);
}

}  // namespace
}  // namespace content_card_test
}  // namespace sk
