/*
 * Checks a small label reading "Required": what it tells assistive technology, how large it asks
 * to be, where a mouse press on it ends up, and which colour and language it shows. Where theme or
 * language matters, the test installs it first as a local object and builds the badge afterwards,
 * so the badge starts out with it in place.
 */
#include "ui/fields/required_badge.h"

#include "ui/installed_theme.h"
#include "ui/language.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace required_badge_test {
namespace {

// A card that counts the presses that reach it.
class PressCountingCard final : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(RequiredBadgeTest, IsAnnouncedAsStaticTextThatIsNotEnabled) {
    RequiredBadge badge;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&badge);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Required");
    EXPECT_TRUE(accessible->state().disabled);
    EXPECT_FALSE(accessible->state().focusable);
}

TEST(RequiredBadgeTest, IsAPillAtLeast32High) {
    RequiredBadge badge;
    const QSize size = badge.sizeHint();
    EXPECT_GE(size.height(), 32);
    // The width is that of the word in the badge's own font plus 20 pixels, so a word 60 wide asks
    // for 80.
    EXPECT_EQ(size.width(), QFontMetrics(badge.font()).horizontalAdvance("Required") + 20);
}

TEST(RequiredBadgeTest, APressGoesToTheCardUnderIt) {
    PressCountingCard card;
    auto* badge = new RequiredBadge(&card);
    (new QHBoxLayout(&card))->addWidget(badge);
    card.show();
    // The click is sent to the badge itself, so the card counts it only if the badge lets the
    // press through to its parent.
    QTest::mouseClick(badge, Qt::LeftButton, {}, badge->rect().center());
    EXPECT_EQ(card.presses, 1);
}

TEST(RequiredBadgeTest, KeepsTheErrorContainerColourThoughNotEnabled) {
    for (const bool dark : {false, true}) {
        const test::InstalledTheme theme(dark);
        RequiredBadge badge;
        badge.resize(badge.sizeHint());
        const QImage shot = badge.grab().toImage();
        EXPECT_EQ(shot.pixel(6, shot.height() / 2), installedColorScheme().errorContainer.rgb()) << dark;
    }
}

TEST(RequiredBadgeTest, SpeaksMalay) {
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    RequiredBadge badge;
    EXPECT_EQ(badge.text(), "Wajib");
    EXPECT_EQ(badge.accessibleName(), "Wajib");
}

}  // namespace
}  // namespace required_badge_test
}  // namespace sk
