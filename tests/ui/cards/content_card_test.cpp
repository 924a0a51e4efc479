#include "ui/cards/content_card.h"
#include "ui/cards/staggered_entry_animation.h"

#include "ui/installed_theme.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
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
