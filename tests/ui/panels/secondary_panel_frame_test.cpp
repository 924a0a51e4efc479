/*
 * Shows a SecondaryPanelFrame and checks how its artwork turns over time and where it stands among
 * the panel's controls. The rotation tests hand the frame the seams of a ManualAnimation, so time
 * moves by advanceMilliseconds and not by a real clock. The placement tests fill the frame, size
 * it, show it and let the event loop run before they read artworkRect, where an empty rectangle
 * means that the artwork is left out.
 */
#include "ui/panels/secondary_panel_frame.h"

#include "ui/panels/panel_artwork_rotation.h"
#include "ui/panels/panel_tile_list_view.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace sk {
namespace secondary_panel_frame_test {
namespace {

// Interface effects on for one test, as a desktop that allows animations has them.
class EffectsOn {
public:
    // The old setting is read in the initializer list, before the body overwrites it; the other
    // way round the destructor would put back the test's own value.
    explicit EffectsOn(bool on) : before_(QApplication::isEffectEnabled(Qt::UI_General)) {
        QApplication::setEffectEnabled(Qt::UI_General, on);
    }
    // The setting belongs to the whole application, so a changed value would reach the tests that
    // run later in the same process.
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
    // 24 s turn the artwork by 90 degrees, so a full turn takes 96 s. The next 24 s pass while the
    // frame is hidden and add nothing, and the last 12 s add 45 to the kept 90, which gives 135.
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

SecondaryPanelItem tile(const QString& title) {
    SecondaryPanelItem item;
    item.title = title;
    item.onTap = [] {};
    return item;
}

// A panel like the classes panel: two entries above the list, `listed` tiles, the Archived
// quick link and the import and export row.
SecondaryPanelContent listPanel(int listed) {
    SecondaryPanelContent content;
    content.title = "Classes";
    content.artwork = PanelIcon::groups;
    content.primaryTile = tile("All Classes");
    content.actionButton = PanelButton{"Create New Class", PanelIcon::add, [] {}};
    for (int n = 0; n < listed; ++n) content.items.push_back(tile(QString("Class %1").arg(n)));
    content.quickLinks.push_back(tile("Archived"));
    content.footer = PanelFooter{{"Import", PanelIcon::uploadFile, {}, false, [] {}},
                                 {"Export", PanelIcon::folderUpload, {}, false, {}}};
    return content;
}

TEST(SecondaryPanelFrameTest, TheArtworkStandsWholeInTheFreeRoomAndNeverUnderAControl) {
    for (const int listed : {0, 2, 4}) {
        SecondaryPanelFrame frame;
        frame.setContent(listPanel(listed));
        frame.resize(320, 760);
        frame.show();
        // Qt posts layout requests as events, so pending ones are delivered before the rectangles
        // are read.
        QCoreApplication::processEvents();
        const QRect artwork = frame.artworkRect();
        SCOPED_TRACE(listed);
        ASSERT_FALSE(artwork.isEmpty());
        EXPECT_TRUE(frame.rect().contains(artwork)) << "whole";
        EXPECT_EQ(artwork.width(), artwork.height());
        EXPECT_LE(artwork.width(), 212);
        for (const QWidget* control : {static_cast<const QWidget*>(frame.quickLinksView()),
                                       static_cast<const QWidget*>(frame.importButton()),
                                       static_cast<const QWidget*>(frame.exportButton()),
                                       static_cast<const QWidget*>(frame.entriesView()),
                                       static_cast<const QWidget*>(frame.actionButton())}) {
            // mapTo brings a control from any depth below the frame into the frame's coordinates,
            // the ones the artwork is compared in.
            const QRect place(control->mapTo(&frame, QPoint(0, 0)), control->size());
            EXPECT_FALSE(artwork.intersects(place)) << control->metaObject()->className();
        }
        // The content height is used and not the view's own height, so room inside the view below
        // its last tile counts as free.
        const int listedBottom = frame.listView()->geometry().top() + frame.listView()->contentHeight();
        EXPECT_GE(artwork.top(), listedBottom) << "below the last tile";
    }
}

TEST(SecondaryPanelFrameTest, WithoutRoomForItOrUnderAWallpaperTheArtworkIsLeftOut) {
    SecondaryPanelFrame crowded;
    crowded.setContent(listPanel(9));
    crowded.resize(320, 640);
    crowded.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(crowded.artworkRect().isEmpty());

    SecondaryPanelFrame papered;
    papered.setContent(listPanel(0));
    // With no tiles and at the same 320 by 760 the test above does get artwork, so here the
    // wallpaper alone makes the difference.
    papered.setWallpaper(WallpaperBackdropAsset{"assets/images/decorations/for_secondary_panel/wallpaper_01.jpg"});
    papered.resize(320, 760);
    papered.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(papered.artworkRect().isEmpty());
}

}  // namespace
}  // namespace secondary_panel_frame_test
}  // namespace sk
