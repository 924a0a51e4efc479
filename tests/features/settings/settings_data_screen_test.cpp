/*
 * Checks how stored sizes become slices, percents and legend lines, and how the storage card shows
 * them. The slice tests call the pure functions with made-up sizes. The screen tests build the
 * page over the data fixture and push values in through showStorage, which also moves the
 * animation on, so each check sees a settled card. The look tests compare pictures of the pages in
 * each theme and language with stored references.
 */
#include "features/settings/settings_cloud_backups_screen.h"
#include "features/settings/settings_data_fixture.h"
#include "features/settings/settings_data_screen.h"
#include "features/settings/widgets/storage_card.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/router/route_table.h"
#include "ui/router/app_router.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace sk {
namespace settings_data_screen_test {
namespace {

// The total is the sum of the five parts, so the percents follow from the arguments alone: (1000,
// 0, 0, 2000, 0) gives a total of 3000, of which the first part is a third.
StorageInfo storageOf(qint64 forms, qint64 classes, qint64 groups, qint64 records, qint64 other) {
    return {forms + classes + groups + records + other, forms, classes, groups, records, other};
}

// One set of sizes with the texts expected from it; the three lists run in the same order, one
// entry for each slice.
struct SliceCase {
    const char* name;
    StorageInfo info;
    QStringList labels;
    QStringList ring;
    QStringList legend;
};

class StorageSliceTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(StorageSliceTest, OnlyKindsThatHoldSomethingShowWithWholePercentsOnTheRingAndOneDecimalInTheLegend) {
    QStringList labels, ring, legend;
    // One pass fills all three lists, so a slice that is missing or out of place shows up in each
    // of them.
    for (const StorageSlice& slice : buildStorageSlices(GetParam().info)) {
        labels << slice.label;
        ring << storageRingPercent(slice.percent);
        legend << storageLegendLine(slice);
    }
    EXPECT_EQ(labels, GetParam().labels);
    EXPECT_EQ(ring, GetParam().ring);
    EXPECT_EQ(legend, GetParam().legend);
}

// In the second case 1000 of 3000 is 33.33 percent, written 33% on the ring and 33.3% in the
// legend, and 2000 of 3000 is 66.67 percent, rounded up to 67% and 66.7%. Sizes count 1024 bytes
// to the KB: 1000 stays in bytes, while 2000 / 1024 = 1.95 becomes 2.0 KB.
INSTANTIATE_TEST_SUITE_P(
    EachStore, StorageSliceTest,
    ::testing::Values(SliceCase{"nothing", storageOf(0, 0, 0, 0, 0), {}, {}, {}},
                      SliceCase{"aThirdAndTwoThirds",
                                storageOf(1000, 0, 0, 2000, 0),
                                {"Forms", "Saved Records"},
                                {"33%", "67%"},
                                {"1000 B • 33.3%", "2.0 KB • 66.7%"}},
                      SliceCase{"everyKind",
                                storageOf(100, 100, 100, 100, 600),
                                {"Forms", "Classes", "Groups", "Saved Records", "Other"},
                                {"10%", "10%", "10%", "10%", "60%"},
                                {"100 B • 10.0%", "100 B • 10.0%", "100 B • 10.0%", "100 B • 10.0%", "600 B • 60.0%"}}),
    [](const auto& info) { return std::string(info.param.name); });

class SettingsDataScreenTest : public test::SettingsDataFixture {
protected:
    std::unique_ptr<SettingsDataScreen> makeScreen(QSize size) {
        auto screen = std::make_unique<SettingsDataScreen>(actions, router, nullptr, animation.seams());
        screen->resize(size);
        screen->show();
        QApplication::processEvents();
        return screen;
    }
    void showStorage(SettingsDataScreen& screen, const AsyncValue<StorageInfo>& value) {
        screen.showStorage(value);
        // The animation is moved on by hand instead of waited for, and the events after it let the
        // layout and visibility settle before a test looks.
        animation.advanceMilliseconds(200);
        QApplication::processEvents();
    }

    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    test::ManualAnimation animation;
};

// Takes one card from loading through empty and failed to filled, so each step also shows that the
// state before it was cleared away.
TEST_F(SettingsDataScreenTest, TheCardSaysWhenNothingIsStoredOrTheFiguresCannotBeMeasured) {
    auto screen = makeScreen({900, 900});
    StorageCard& card = *screen->storageCard();
    EXPECT_TRUE(card.isLoading());
    showStorage(*screen, AsyncValue<StorageInfo>::data(StorageInfo{}));
    EXPECT_EQ(card.message()->text(), "No data stored yet");
    EXPECT_TRUE(card.message()->isVisible());
    EXPECT_FALSE(card.donut()->isVisible());
    showStorage(*screen, AsyncValue<StorageInfo>::error("disk gone"));
    EXPECT_EQ(card.message()->text(), "Unable to calculate storage");
    EXPECT_FALSE(card.total()->isVisible());
    showStorage(*screen, AsyncValue<StorageInfo>::data(storageOf(1000, 0, 0, 2000, 0)));
    EXPECT_FALSE(card.message()->isVisible());
    // 3000 / 1024 = 2.93, shown with one decimal.
    EXPECT_EQ(card.total()->text(), "2.9 KB");
    EXPECT_EQ(card.legend()->findChildren<QWidget*>("StorageLegendTile").size(), 2);
    EXPECT_EQ(card.donut()->slices().size(), 2U);
}

TEST_F(SettingsDataScreenTest, TheLegendFollowsEachNewValueWithTheRowsItAlreadyHas) {
    auto screen = makeScreen({900, 900});
    StorageCard& card = *screen->storageCard();
    // Looks the rows up anew at each call, in child order. A row that is only hidden would still
    // be counted, so surplus rows have to leave the legend altogether.
    const auto rows = [&card] { return card.legend()->findChildren<QWidget*>("StorageLegendTile"); };
    const auto lines = [&card] {
        QStringList shown;
        for (const QLabel* line : card.legend()->findChildren<QLabel*>("StorageLegendLine")) shown << line->text();
        return shown;
    };
    showStorage(*screen, AsyncValue<StorageInfo>::data(storageOf(100, 100, 100, 100, 600)));
    const QList<QWidget*> first = rows();
    ASSERT_EQ(first.size(), 5);
    showStorage(*screen, AsyncValue<StorageInfo>::data(storageOf(1000, 0, 0, 2000, 0)));
    // Compares widget pointers, not texts: the first two rows must be the very same objects,
    // refilled with new lines.
    EXPECT_EQ(rows(), first.mid(0, 2));
    EXPECT_EQ(lines(), QStringList({"1000 B • 33.3%", "2.0 KB • 66.7%"}));
    // A loading state between two values must not cost the card the rows it has.
    showStorage(*screen, AsyncValue<StorageInfo>::loading());
    showStorage(*screen, AsyncValue<StorageInfo>::data(storageOf(100, 100, 100, 100, 600)));
    EXPECT_EQ(rows().mid(0, 2), first.mid(0, 2));
    EXPECT_EQ(lines(),
              QStringList({"100 B • 10.0%", "100 B • 10.0%", "100 B • 10.0%", "100 B • 10.0%", "600 B • 60.0%"}));
    // Rows that were added or kept across the loading state must be shown again, not merely exist.
    for (QWidget* row : rows()) EXPECT_TRUE(row->isVisible());
}

TEST_F(SettingsDataScreenTest, TheRingStandsBesideTheLegendFrom680PixelsOn) {
    auto screen = makeScreen({900, 900});
    showStorage(*screen, AsyncValue<StorageInfo>::data(storageOf(1000, 0, 0, 2000, 0)));
    StorageCard& card = *screen->storageCard();
    // The card itself is resized, so the limit is measured on its own width and not the screen's.
    // 679 and 680 stand on either side of it, and 500 after 680 checks that the ring moves back.
    for (const auto& [width, beside] : {std::pair(679, false), std::pair(680, true), std::pair(500, false)}) {
        card.resize(width, card.height());
        EXPECT_EQ(card.chartBesideLegend(), beside) << width;
    }
}

// Only the parameter interface is added, because TestWithParam would bring in a second
// testing::Test base beside the fixture's.
class SettingsDataLookTest : public SettingsDataScreenTest, public ::testing::WithParamInterface<test::Look> {};

TEST_P(SettingsDataLookTest, TheDataAndCloudPagesLookAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(look.malay ? AppLocale::bahasaMelayu : AppLocale::english);
    {
        // The three pictures come from one screen, so their order matters: the loading state can
        // be taken only before the first value is shown.
        auto screen = makeScreen({900, 1500});
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "settings_data_loading", look.dark, look.malay));
        showStorage(*screen, AsyncValue<StorageInfo>::data(StorageInfo{}));
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "settings_data_empty", look.dark, look.malay));
        // The sizes add up to 7,320,000 bytes, which gives shares of 43.7, 12.3, 1.6, 32.8 and 9.6
        // percent: one thin slice among larger ones.
        showStorage(*screen, AsyncValue<StorageInfo>::data(storageOf(3'200'000, 900'000, 120'000, 2'400'000, 700'000)));
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "settings_data", look.dark, look.malay));
    }
    SettingsCloudBackupsScreen cloud(router);
    cloud.resize(720, 300);
    cloud.show();
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(cloud.grab().toImage(), "settings_cloud_backups", look.dark, look.malay));
}

INSTANTIATE_TEST_SUITE_P(Looks, SettingsDataLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace settings_data_screen_test
}  // namespace sk
