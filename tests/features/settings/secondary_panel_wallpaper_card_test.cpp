/*
 * Tests the wallpaper card through its controller, its tile grid and its buttons, against a
 * settings store that records writes and can be told to refuse a key. A choice runs from the tile
 * or the picker through the controller into the wallpaper state and the store, and the card then
 * shows what is stored, not what was attempted. Tests that need an earlier choice store it before
 * showCard(), so that the card finds it when it is built. Custom pictures are saved and decoded
 * asynchronously, so those tests wait on the state before they check the preview.
 */
#include "features/settings/widgets/secondary_panel_wallpaper_card.h"

#include "application/await_task.h"
#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "features/settings/settings_screen_fixture.h"
#include "features/settings/widgets/wallpaper_asset_tiles.h"
#include "features/settings/widgets/wallpaper_preview.h"
#include "ui/installed_theme.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

namespace sk {
namespace secondary_panel_wallpaper_card_test {
namespace {

QByteArray pngOf(QColor colour, QSize size = {40, 30}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The directory macro expands to a string literal, which the compiler joins with the text after
// it. The result is an absolute or relative path just as the build defines it.
QString fixture(const QString& name) { return QStringLiteral(SK_FIXTURES_DIR "/features/settings/") + name; }

class WallpaperCardTest : public test::SettingsScreenFixture {
protected:
    // Replaces an earlier card, if there is one. The default width of 560 falls in the four-column
    // range.
    SecondaryPanelWallpaperCard& showCard(int width = 560) {
        card = std::make_unique<SecondaryPanelWallpaperCard>(wallpaperSeams());
        card->resize(width, 900);
        card->show();
        QApplication::processEvents();
        return *card;
    }
    const WallpaperCardController::State& state() const { return card->controller().state(); }
    // The rows the tiles mark as chosen.
    QList<int> markedTiles() const {
        QList<int> rows;
        for (int row = 0; row < card->tiles()->rowCount(); ++row)
            if (card->tiles()->index(row).data(WallpaperAssetListModel::SelectedRole).toBool()) rows << row;
        return rows;
    }
    // Counts from 1, as the tile titles do, while markedTiles() gives rows from 0: tile 3 is row
    // 2. It emits the grid's signal directly, so the mouse and the layout play no part.
    void pickTile(int number) { Q_EMIT card->grid()->picked(card->tiles()->index(number - 1)); }
    // Sets the picker's answer, then runs the event loop until the whole pick has finished. An
    // empty list stands for a cancelled picker.
    void pick(std::vector<PickedFile> files) {
        picker.answer(std::move(files));
        auto picking = card->controller().pickCustomImage([this] { return picker.pickFiles(nullptr, {}); });
        QCoro::waitFor(std::move(picking));
        QApplication::processEvents();
    }
    // Counts how often the key occurs among the recorded writes, so storing the same value twice
    // counts as two.
    int writesOfWallpaper() const { return static_cast<int>(settings.written.count(kSecondaryPanelWallpaperSettingsKey)); }

    const test::InstalledTheme theme{false};
    std::unique_ptr<SecondaryPanelWallpaperCard> card;
};

TEST_F(WallpaperCardTest, WithNothingStoredThePreviewIsEmptyAndOnlyPickImageIsOffered) {
    showCard();
    EXPECT_EQ(state().kind, WallpaperSelectionKind::none);
    EXPECT_FALSE(card->preview()->showsPicture());
    EXPECT_EQ(card->preview()->emptyText(), "No wallpaper selected");
    EXPECT_TRUE(card->pickButton()->isVisible());
    EXPECT_EQ(card->pickButton()->text(), "Pick Image");
    EXPECT_FALSE(card->removeButton()->isVisible());
    EXPECT_FALSE(card->errorLine()->isVisible());
    EXPECT_TRUE(markedTiles().isEmpty());
    // The tester checks the model's consistency and stops the program at the first breach, because
    // its mode is fatal.
    QAbstractItemModelTester tester(card->tiles(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(card->tiles()->rowCount(), 25);
    EXPECT_EQ(card->tiles()->index(0).data().toString(), "Default wallpaper 1");
    EXPECT_EQ(card->tiles()->index(24).data().toString(), "Default wallpaper 25");
}

TEST_F(WallpaperCardTest, ChoosingTileThreeStoresItMarksItAndChoosingItAgainStoresItAgain) {
    showCard();
    const QString third = secondaryPanelWallpaperCatalog().at(2);
    pickTile(3);
    // The state in memory and the value read back from the store are compared separately, as
    // either could be right without the other.
    EXPECT_EQ(wallpaper().state(), SecondaryPanelWallpaperSettings::asset(third));
    EXPECT_EQ(readStoredSecondaryPanelWallpaperSettings(settings), SecondaryPanelWallpaperSettings::asset(third));
    EXPECT_EQ(markedTiles(), QList<int>{2});
    EXPECT_TRUE(card->removeButton()->isVisible());
    EXPECT_TRUE(card->preview()->showsPicture());
    EXPECT_EQ(writesOfWallpaper(), 1);
    pickTile(3);
    EXPECT_EQ(writesOfWallpaper(), 2) << "the same tile is stored again";
    EXPECT_EQ(markedTiles(), QList<int>{2});

    card->removeButton()->click();
    EXPECT_EQ(wallpaper().state(), SecondaryPanelWallpaperSettings{});
    EXPECT_FALSE(card->removeButton()->isVisible());
    EXPECT_FALSE(card->preview()->showsPicture());
    EXPECT_TRUE(markedTiles().isEmpty());
}

TEST_F(WallpaperCardTest, CancellingThePickerChangesNothingAndShowsNoError) {
    ASSERT_TRUE(wallpaper().selectAsset(secondaryPanelWallpaperCatalog().at(4)).isSuccess());
    showCard();
    // The whole state is compared, so a flag left set by the cancelled pick would fail the test as
    // well as a changed choice.
    const WallpaperCardController::State before = state();
    pick({});
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(card->errorLine()->isVisible());
    EXPECT_EQ(markedTiles(), QList<int>{4});
}

struct RefusedFile {
    const char* name;
};

class WallpaperCardRefusedFileTest : public WallpaperCardTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(WallpaperCardRefusedFileTest, GivesTheErrorLineAndStoresNothing) {
    ASSERT_TRUE(wallpaper().selectAsset(secondaryPanelWallpaperCatalog().at(0)).isSuccess());
    showCard();
    // Choosing the first asset has already written once, so the count is taken here and compared
    // later instead of being expected to be 0.
    const int writes = writesOfWallpaper();
    pick({{GetParam().name, fixture(GetParam().name), std::nullopt}});
    EXPECT_TRUE(card->errorLine()->isVisible());
    EXPECT_EQ(card->errorLine()->text(), "Failed to pick image. Please try again.");
    EXPECT_EQ(writesOfWallpaper(), writes);
    EXPECT_EQ(wallpaper().state(), SecondaryPanelWallpaperSettings::asset(secondaryPanelWallpaperCatalog().at(0)));
    EXPECT_EQ(markedTiles(), QList<int>{0}) << "the stored choice still shows";
    EXPECT_FALSE(state().isBusy());
    EXPECT_TRUE(card->pickButton()->isEnabled());
}

// The files fail for different reasons, yet the user sees one sentence for all of them and the
// earlier choice stays in force.
INSTANTIATE_TEST_SUITE_P(Files, WallpaperCardRefusedFileTest,
                         ::testing::Values(RefusedFile{"empty_picture.jpg"}, RefusedFile{"text_named_as_picture.jpg"},
                                           RefusedFile{"png_header_30000x30000.png"}));

TEST_F(WallpaperCardTest, AStoredChoiceTheStoreRefusesLeavesTheStoredOneShown) {
    ASSERT_TRUE(wallpaper().selectAsset(secondaryPanelWallpaperCatalog().at(1)).isSuccess());
    showCard();
    // From here the store rejects writes of this key. Choosing and removing both have to leave
    // tile 2 (row 1) marked, since that is what is still stored.
    settings.refused.insert(kSecondaryPanelWallpaperSettingsKey);
    pickTile(7);
    EXPECT_TRUE(card->errorLine()->isVisible());
    EXPECT_EQ(markedTiles(), QList<int>{1});
    card->removeButton()->click();
    EXPECT_TRUE(card->removeButton()->isVisible()) << "the wallpaper is still stored";
    EXPECT_EQ(markedTiles(), QList<int>{1});
    settings.refused.clear();
    pickTile(7);
    EXPECT_FALSE(card->errorLine()->isVisible()) << "the next action clears the line";
    EXPECT_EQ(markedTiles(), QList<int>{6});
}

TEST_F(WallpaperCardTest, APickedPictureIsStoredAndShownAndATapWhileSavingIsIgnored) {
    showCard();
    picker.answer({test::pickedBytes("garden.png", pngOf(Qt::darkGreen, {320, 200}))});
    // The task is kept without waiting for it, so the test can act while the save is under way. It
    // has to be awaited further down, before the card it works on goes away.
    auto picking = card->controller().pickCustomImage([this] { return picker.pickFiles(nullptr, {}); });
    ASSERT_TRUE(waitUntil([this] { return state().saving; }));
    EXPECT_FALSE(card->pickButton()->isEnabled());
    // Both actions go round the disabled pick button and reach the controller directly, so it is
    // the controller's own busy state that has to turn them away.
    pickTile(2);
    card->removeButton()->click();
    EXPECT_EQ(writesOfWallpaper(), 0) << "the tap waits for nothing and stores nothing";
    QCoro::waitFor(std::move(picking));
    EXPECT_TRUE(wallpaper().state().hasCustomWallpaper());
    EXPECT_EQ(state().kind, WallpaperSelectionKind::custom);
    EXPECT_TRUE(markedTiles().isEmpty());
    EXPECT_TRUE(card->removeButton()->isVisible());
    // Saving and decoding end separately: the choice is already custom above, while the preview
    // may still need turns of the event loop to get its picture.
    ASSERT_TRUE(waitUntil([this] { return !card->preview()->isDecoding() && card->preview()->showsPicture(); }));
}

TEST_F(WallpaperCardTest, ACustomPictureWhoseBlobIsGoneShowsTheEmptyTextAndOffersRemove) {
    // Has the length of a SHA-256 in hexadecimal but names no stored picture. The setting is
    // written straight into the store, because selecting a picture would store its content too.
    const QString missing(64, QLatin1Char('a'));
    ASSERT_TRUE(writeStoredSecondaryPanelWallpaperSettings(settings, SecondaryPanelWallpaperSettings::custom(missing)).isSuccess());
    showCard();
    ASSERT_TRUE(waitUntil([this] { return !state().loadingExistingPreview; }));
    EXPECT_EQ(state().kind, WallpaperSelectionKind::custom);
    EXPECT_FALSE(card->preview()->showsPicture());
    EXPECT_TRUE(card->removeButton()->isVisible());
    EXPECT_FALSE(card->errorLine()->isVisible());
}

TEST_F(WallpaperCardTest, AStoredCustomPictureIsReadForThePreview) {
    ASSERT_TRUE(test::awaitTask(wallpaper().selectCustomImage(pngOf(Qt::blue))).isSuccess());
    showCard();
    ASSERT_TRUE(waitUntil([this] { return !state().loadingExistingPreview && !card->preview()->isDecoding(); }));
    EXPECT_TRUE(card->preview()->showsPicture());
}

TEST_F(WallpaperCardTest, TheTilesFollowTheWidthInThreeFourOrFiveColumns) {
    showCard();
    // The widths sit on both sides of each step: 459 gives 3 columns and 460 gives 4, then 619
    // still gives 4 and 620 gives 5.
    for (const auto& [width, columns] : std::vector<std::pair<int, int>>{{459, 3}, {460, 4}, {619, 4}, {620, 5}}) {
        card->resize(width, card->height());
        QApplication::processEvents();
        // The steps depend on the width the grid really has, so this first makes sure that no
        // margin or scroll bar takes part of the card's width.
        ASSERT_EQ(card->grid()->viewport()->width(), width);
        EXPECT_EQ(card->grid()->columns().count, columns) << width;
        const QRect first = card->grid()->visualRect(card->tiles()->index(0));
        // Tiles keep a width of about 0.82 of their height in every layout. The tolerance leaves
        // room for rounding to whole pixels.
        EXPECT_NEAR(first.width() / static_cast<double>(first.height()), 0.82, 0.02) << width;
    }
}

TEST_F(WallpaperCardTest, TheKeyboardReachesTheButtonsAndTheTilesAndSpaceChoosesATile) {
    // A stored choice is needed here: without one the remove button is hidden, and Tab would pass
    // it by.
    ASSERT_TRUE(wallpaper().selectAsset(secondaryPanelWallpaperCatalog().at(0)).isSuccess());
    showCard();
    QApplication::setActiveWindow(card.get());
    card->pickButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->pickButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), card->removeButton());
    QTest::keyClick(card->removeButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), card->grid());
    EXPECT_EQ(card->grid()->currentIndex().row(), 0) << "the keyboard starts on the chosen tile";
    // Right moves only the current tile, from row 0 to row 1. The choice is stored when Space is
    // pressed.
    QTest::keyClick(card->grid(), Qt::Key_Right);
    QTest::keyClick(card->grid(), Qt::Key_Space);
    EXPECT_EQ(wallpaper().state(), SecondaryPanelWallpaperSettings::asset(secondaryPanelWallpaperCatalog().at(1)));
}

}  // namespace
}  // namespace secondary_panel_wallpaper_card_test
}  // namespace sk
