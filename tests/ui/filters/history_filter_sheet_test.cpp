/*
 * Checks the sheet that narrows a history to a range of days, and the button that opens into it as
 * a filter marker. The sheet is given its starting options, a clock and a function that asks for a
 * day; here a scripted function replaces the real date picker, so a click on a tile is answered at
 * once. Tests either build the sheet and read its options after each click, or show it modally and
 * look at what is handed back. The button is tested alone, through its badge and its accessible
 * name.
 */
#include "ui/filters/history_filter_sheet.h"

#include "support/manual_clock.h"
#include "ui/dialogs/modal_answer.h"
#include "ui/filters/date_selection_tile.h"
#include "ui/filters/history_filter_button.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace history_filter_sheet_test {
namespace {

using test::whenModalOpens;

// Days in rising order, so that a reversed range such as d12 to d10 can be seen from the names.
const QDate d1(2026, 3, 1), d5(2026, 3, 5), d10(2026, 3, 10), d12(2026, 3, 12);

// A picker that answers with the given days in turn and notes the days it started from.
struct AnsweringPicker {
    std::vector<std::optional<QDate>> answers;
    std::vector<QDate> startedFrom;
    // The returned function keeps a pointer to this object, so the object must still exist
    // whenever a pick is made.
    FilterDatePicker picker() {
        return [this](QWidget*, QDate initial) {
            startedFrom.push_back(initial);
            // Each pick uses up one answer from the front, so a test must supply at least as many
            // answers as it makes picks. An empty optional stands for a cancelled picker.
            const std::optional<QDate> answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
    }
};

class HistoryFilterSheetTest : public ::testing::Test {
protected:
    // Today is fixed at April 2, 2026, outside the days used as bounds, so a picker that starts
    // from today is easy to tell from one that starts from a bound.
    test::ManualClock clock{Timestamp::fromDateTime(QDateTime(QDate(2026, 4, 2), QTime(9, 0), Qt::LocalTime))};
};

TEST_F(HistoryFilterSheetTest, PickingABoundKeepsFromNotAfterTo) {
    AnsweringPicker picks{{d12, d1}};
    // The sheet starts with a reversed range, d12 to d10. Picking d12 as From pulls To up to d12;
    // picking d1 as To then pulls From down to d1. Both pickers start from d12, the second because
    // To had already been moved by the first pick.
    HistoryFilterSheet sheet(RecordFilterOptions{d12, d10}, clock, picks.picker());
    sheet.fromTile()->click();
    EXPECT_EQ(sheet.options(), (RecordFilterOptions{d12, d12}));
    sheet.toTile()->click();
    EXPECT_EQ(sheet.options(), (RecordFilterOptions{d1, d1}));
    EXPECT_EQ(picks.startedFrom, (std::vector<QDate>{d12, d12}));
    EXPECT_EQ(sheet.fromTile()->subtitle(), "Mar 1, 2026");
}

TEST_F(HistoryFilterSheetTest, AnEmptyBoundStartsThePickerAtTodayAndACancelledPickChangesNothing) {
    AnsweringPicker picks{{std::nullopt}};
    HistoryFilterSheet sheet(RecordFilterOptions{}, clock, picks.picker());
    sheet.toTile()->click();
    EXPECT_EQ(picks.startedFrom, (std::vector<QDate>{QDate(2026, 4, 2)}));
    EXPECT_EQ(sheet.options(), RecordFilterOptions{});
}

TEST_F(HistoryFilterSheetTest, ClearAllShowsOnlyWhileABoundIsSetAndEachClearButtonClearsItsOwnBound) {
    HistoryFilterSheet sheet(RecordFilterOptions{d5, d10}, clock, AnsweringPicker{}.picker());
    sheet.show();
    EXPECT_TRUE(sheet.clearAllButton()->isVisible());
    EXPECT_TRUE(sheet.fromTile()->clearButton()->isVisible());
    sheet.fromTile()->clearButton()->click();
    EXPECT_EQ(sheet.options(), (RecordFilterOptions{std::nullopt, d10}));
    EXPECT_FALSE(sheet.fromTile()->clearButton()->isVisible());
    // A tile without a day shows its own label in place of the date.
    EXPECT_EQ(sheet.fromTile()->subtitle(), "From");
    sheet.clearAllButton()->click();
    EXPECT_EQ(sheet.options(), RecordFilterOptions{});
    EXPECT_FALSE(sheet.clearAllButton()->isVisible());
    EXPECT_EQ(sheet.toTile()->subtitle(), "To");
    EXPECT_TRUE(sheet.isVisible()) << "the sheet stays open";
}

TEST_F(HistoryFilterSheetTest, OnlyApplyHandsTheOptionsBack) {
    AnsweringPicker picks{{d5}};
    // The handler is set up before showSheet is called, since that call returns only after the
    // sheet has closed.
    whenModalOpens<HistoryFilterSheet>([](HistoryFilterSheet& sheet) {
        sheet.fromTile()->click();
        sheet.applyButton()->click();
    });
    EXPECT_EQ(HistoryFilterSheet::showSheet(nullptr, {}, clock, picks.picker()), (RecordFilterOptions{d5, std::nullopt}));

    AnsweringPicker more{{d1}};
    whenModalOpens<HistoryFilterSheet>([](HistoryFilterSheet& sheet) {
        sheet.fromTile()->click();
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    // Escape gives no options at all, although d1 had been picked. That differs from empty
    // options, which would mean that both bounds were cleared and applied.
    EXPECT_EQ(HistoryFilterSheet::showSheet(nullptr, RecordFilterOptions{d5, std::nullopt}, clock, more.picker()), std::nullopt);
}

TEST_F(HistoryFilterSheetTest, TheTextsFollowTheLanguageButTheDaysStayInUnitedStatesEnglish) {
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    HistoryFilterSheet sheet(RecordFilterOptions{d5, std::nullopt}, clock, AnsweringPicker{}.picker());
    EXPECT_EQ(sheet.windowTitle(), "Tapis");
    EXPECT_EQ(sheet.clearAllButton()->text(), "Kosongkan semua");
    EXPECT_EQ(sheet.applyButton()->text(), "Gunakan");
    EXPECT_EQ(sheet.fromTile()->label(), "Dari");
    EXPECT_EQ(sheet.toTile()->subtitle(), "Hingga");
    EXPECT_EQ(sheet.fromTile()->subtitle(), "Mar 5, 2026");
}

TEST_F(HistoryFilterSheetTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        HistoryFilterSheet sheet(RecordFilterOptions{d5, std::nullopt}, clock, AnsweringPicker{}.picker());
        // The width is fixed, while the height is whatever the sheet asks for in the current
        // language.
        sheet.resize(380, sheet.sizeHint().height());
        sheet.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(sheet.grab().toImage(), "history_filter_sheet", look.dark, look.malay));
    }
}

TEST(HistoryFilterButtonTest, TheBadgeAndTheActiveSuffixShowWhileEitherBoundIsSet) {
    HistoryFilterButton button;
    EXPECT_FALSE(button.showsBadge());
    EXPECT_EQ(button.accessibleName(), "Filter");
    EXPECT_EQ(button.toolTip(), "Filter");
    for (const RecordFilterOptions& active :
         {RecordFilterOptions{d5, std::nullopt}, RecordFilterOptions{std::nullopt, d5}}) {
        button.setOptions(active);
        EXPECT_TRUE(button.showsBadge());
        EXPECT_EQ(button.accessibleName(), "Filter (active)");
        // The options are cleared between the rounds, so the second round shows that To alone is
        // enough to turn the badge on.
        button.setOptions({});
    }
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    button.setOptions(RecordFilterOptions{d5, std::nullopt});
    // The word for the filter is translated, but the suffix stays in English.
    EXPECT_EQ(button.accessibleName(), "Tapis (active)");
}

}  // namespace
}  // namespace history_filter_sheet_test
}  // namespace sk
