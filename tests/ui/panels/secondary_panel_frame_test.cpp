#include "ui/panels/secondary_panel_frame.h"

#include "ui/panels/panel_artwork_rotation.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace sk {
namespace secondary_panel_frame_test {
namespace {

// Interface effects on for one test, as a desktop that allows animations has them.
class EffectsOn {
public:
    explicit EffectsOn(bool on) : before_(QApplication::isEffectEnabled(Qt::UI_General)) {
        QApplication::setEffectEnabled(Qt::UI_General, on);
    }
    ~EffectsOn() { QApplication::setEffectEnabled(Qt::UI_General, before_); }

private:
    bool before_;
};

TEST(SecondaryPanelFrameTest, TheArtworkTurnsWhileShownAndStandsWhereItStoppedWhenHidden) {
    const EffectsOn effects(true);
    test::ManualAnimation animation;
    SecondaryPanelFrame frame(nullptr, animation.seams());
    PanelArtworkRotation* rotation = frame.artworkRotation();
    EXPECT_FALSE(rotation->isRunning());
    frame.show();
    animation.advanceMilliseconds(24'000);
    EXPECT_DOUBLE_EQ(rotation->angle(), 90);
    frame.hide();
    animation.advanceMilliseconds(24'000);
    EXPECT_FALSE(rotation->isRunning());
    EXPECT_DOUBLE_EQ(rotation->angle(), 90);
    frame.show();
    animation.advanceMilliseconds(12'000);
    EXPECT_DOUBLE_EQ(rotation->angle(), 135);
}

TEST(SecondaryPanelFrameTest, WithEffectsOffTheArtworkStandsStill) {
    const EffectsOn effects(false);
    test::ManualAnimation animation;
    SecondaryPanelFrame frame(nullptr, animation.seams());
    frame.show();
    animation.advanceMilliseconds(24'000);
    EXPECT_FALSE(frame.artworkRotation()->isRunning());
    EXPECT_DOUBLE_EQ(frame.artworkRotation()->angle(), 0);
}

}  // namespace
}  // namespace secondary_panel_frame_test
}  // namespace sk
