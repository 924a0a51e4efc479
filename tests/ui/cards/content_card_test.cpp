#include "ui/cards/content_card.h"
#include "ui/cards/staggered_entry_animation.h"

#include "support/image_comparison.h"
#include "ui/installed_theme.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>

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
    struct Case {
        bool dark;
        AppThemeDecorationIntensity intensity;
        bool plain;
    };
    const Case looks[] = {{false, AppThemeDecorationIntensity::subtle, false},
                          {true, AppThemeDecorationIntensity::subtle, false},
                          {false, AppThemeDecorationIntensity::expressive, false},
                          {true, AppThemeDecorationIntensity::subtle, true}};
    // A list row, another size, and a card too large to keep (drawn directly).
    const QRect sizes[] = {{10, 20, 320, 64}, {10, 20, 200, 100}, {10, 20, 1000, 700}};
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Case& each : looks) {
            const test::InstalledTheme theme(each.dark, each.intensity);
            ContentCardDecoration look = ContentCard().decoration();
            if (each.plain) look = contentCardDecoration(installedColorScheme(), look.fill, VasoDecorationTheme::neutral());
            for (const QRect& bounds : sizes) {
                SCOPED_TRACE(testing::Message() << "dark " << each.dark << " expressive "
                                                << (each.intensity == AppThemeDecorationIntensity::expressive)
                                                << " plain " << each.plain << " size " << bounds.width() << "x"
                                                << bounds.height() << " ratio " << ratio);
                // Asked for three times: drawn directly at first, then made into the picture, then
                // copied from the cache.
                for (const char* paint : {"first", "second", "third"}) {
                    EXPECT_LE(test::largestChannelDifference(cardShot(look, bounds, ratio, true), cardShot(look, bounds, ratio, false)), 2)
                        << paint;
                }
            }
        }
    }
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
