/*
 * Runs the history tab as a real widget over the fixture's container and checks the timeline, the
 * record count, the filter and the routes it leads to. Tests set the shared clock to stamp what
 * they write, save through services from the same container the tab reads, then call makeTab,
 * which settles pending work before anything is checked. The filter sheet is modal, so its answer
 * is queued before the click that opens it. Clicks and keys go to the real list, and their effect
 * is read from routes. One test measures the card title box without a tab, and the last compares
 * pictures.
 */
#include "features/classes/class_detail_tabs/history_tab.h"

#include "application/records/saved_record_service.h"
#include "features/classes/class_detail_tabs/class_timeline_delegate.h"
#include "data/form_template_sample.h"
#include "features/classes/class_detail_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "support/time_zone_guard.h"
#include "ui/filters/date_selection_tile.h"
#include "ui/filters/history_filter_button.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/empty_state.h"
#include "ui/texts/text_set_installer.h"
#include "ui/theme/sized_font.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace history_tab_test {
namespace {

// Local times in Kuala Lumpur on 5 March 2024.
Timestamp todayAt(int hour, int minute = 0, int day = 5) {
    // Built in a named zone, so the instant does not depend on the machine: 08:00 on the 5th at
    // UTC+8 is 00:00 UTC that day. The milliseconds are multiplied by 1000 because Timestamp takes
    // microseconds.
    const QDateTime local(QDate(2024, 3, day), QTime(hour, minute), QTimeZone("Asia/Kuala_Lumpur"));
    return Timestamp::fromMicrosecondsSinceEpoch(local.toMSecsSinceEpoch() * 1000);
}

class HistoryTabTest : public test::ClassDetailFixture {
protected:
    // Starting at 08:00 makes the creation entry of a class added first older than a record
    // stamped later that day, which the newest-first checks rely on.
    HistoryTabTest() { clock.set(todayAt(8)); }

    SavedRecordService& records() { return container->read(savedRecordServiceProvider); }
    // A record of the sample form for the class, saved at `savedAt`; the clock stays there.
    SavedRecord saveRecord(const ClassGroup& group, const Timestamp& savedAt) {
        // Callers that save several records pass rising times and then move the clock on again
        // when "now" must be later than the last save.
        clock.set(savedAt);
        SavedRecordFill fill;
        fill.formTemplate = test::sampleFormTemplate();
        fill.classGroup = group;
        // A record needs a student; one that is only in the record logs nothing for the class.
        Student pupil;
        pupil.id = QStringLiteral("pupil-1");
        pupil.classGroupId = group.id;
        pupil.displayName = QStringLiteral("Aina");
        fill.students << pupil;
        // The outer key repeats pupil.id, which ties the value to the one student put in the
        // record above.
        fill.values.valuesByStudentId["pupil-1"] = Json{{"1700000000001", 8}};
        return records().createSavedRecord(fill).value();
    }
    // The tab comes back shown and settled, so a test can read its state at once. Tests hold it in
    // a local, so it is destroyed before the fixture's container that its sources were given.
    std::unique_ptr<HistoryTab> makeTab(const QString& classId, QSize size = {640, 560}) {
        auto tab = std::make_unique<HistoryTab>(std::make_unique<ClassHistorySources>(*container, classId), historySeams());
        tab->resize(size);
        tab->show();
        // Keyboard focus only takes effect in the active window, so without this the key presses
        // sent to the list would not be a fair test.
        QApplication::setActiveWindow(tab.get());
        settle();
        return tab;
    }
    // Reads the titles from the timeline's data in its own order, so an expected list checks order
    // and content together.
    static QStringList titlesOf(const HistoryTab& tab) {
        QStringList titles;
        for (const ClassTimelineItem& item : tab.timeline().items) titles << item.title;
        return titles;
    }
    // Answers the filter sheet: the From and To days picked in turn, then "Apply".
    void answerFilter(QDate from, QDate to) {
        // Must be called before the filter button is clicked, because the sheet runs modally and
        // the answer has to be waiting. The dates are queued in the order the tiles are clicked
        // below: From first, then To.
        pickedDates = {from, to};
        desktop.answerModal([](QDialog& dialog) {
            // The cast is unchecked. It holds only while the next modal dialog to open is the
            // filter sheet, so no other dialog may come between.
            auto& sheet = static_cast<HistoryFilterSheet&>(dialog);
            sheet.fromTile()->click();
            sheet.toTile()->click();
            sheet.applyButton()->click();
            return dialog.result();
        });
    }

    // Keeps a day picked in the filter the same day as in todayAt. As a member it is in place
    // before the constructor body sets the clock, and it lasts through the test.
    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
};

TEST_F(HistoryTabTest, ANewClassShowsItsCreationEntryAndNoRecordsWithoutAFilterButton) {
    const ClassGroup group = addClass("4 Amanah");
    auto tab = makeTab(group.id);
    ASSERT_EQ(tab->shown(), HistoryTab::Shown::timeline);
    EXPECT_EQ(titlesOf(*tab), QStringList({"Created class."}));
    EXPECT_EQ(tab->timeline().items[0].subtitle, "4 Amanah");
    // The count covers records only, so it stays at 0 although the timeline already holds the
    // creation entry.
    EXPECT_EQ(tab->countLabel()->text(), "(0 records)");
    EXPECT_TRUE(tab->filterButton()->isHidden());
}

TEST_F(HistoryTabTest, RecordsAndEntriesShowNewestFirstAndOnlyARecordOpens) {
    const ClassGroup group = addClass("4 Amanah");
    const SavedRecord ten = saveRecord(group, todayAt(10));
    clock.set(todayAt(10, 30));
    container->read(activityLogServiceProvider).recordClassPinned(group.id, group.name, true).value();
    const SavedRecord eleven = saveRecord(group, todayAt(11));
    clock.set(todayAt(12));
    auto tab = makeTab(group.id);
    // Four items by time: creation at 08:00, a record at 10:00, the pin at 10:30 and a record at
    // 11:00. Newest first, the pin is item 1 and the older record item 2. It is an assertion
    // because the next lines index into the list.
    ASSERT_EQ(tab->timeline().items.size(), 4u);
    EXPECT_EQ(tab->timeline().items[0].recordId, eleven.id);
    EXPECT_EQ(tab->timeline().items[1].kind, ClassTimelineItem::Kind::activity);
    EXPECT_EQ(tab->timeline().items[1].time, todayAt(10, 30));
    EXPECT_EQ(tab->timeline().items[2].recordId, ten.id);
    EXPECT_EQ(tab->countLabel()->text(), "(2 records)");
    EXPECT_TRUE(tab->filterButton()->isVisible());

    QListView* list = tab->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_TRUE(routes.isEmpty()) << "an entry opens nothing";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    // The last click left row 0 current, so two Downs pass the pin entry at row 1 and reach the
    // 10:00 record at row 2, which Return opens.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(routes, QStringList({"/records/" + eleven.id, "/records/" + ten.id}));
}

TEST_F(HistoryTabTest, ATodayFilterCountsTodaysRecordsAndHidesOtherDays) {
    // The class is created on the 2nd, so its creation entry lies outside the one-day filter used
    // below.
    clock.set(todayAt(8, 0, 2));
    const ClassGroup group = addClass("4 Amanah");
    saveRecord(group, todayAt(9, 0, 3));
    saveRecord(group, todayAt(9, 0, 4));
    const SavedRecord today = saveRecord(group, todayAt(9));
    clock.set(todayAt(12));
    auto tab = makeTab(group.id);
    answerFilter(QDate(2024, 3, 5), QDate(2024, 3, 5));
    QTest::mouseClick(tab->filterButton(), Qt::LeftButton);
    // The total of 3 is again records alone: one each on the 3rd, 4th and 5th. With From and To
    // both on the 5th, the 09:00 record of that day is still inside the range.
    EXPECT_EQ(tab->countLabel()->text(), "Showing 1 of 3");
    EXPECT_EQ(titlesOf(*tab), QStringList({today.templateSnapshot.title})) << "the creation entry of 2 March is hidden";
    EXPECT_TRUE(tab->filterButton()->showsBadge());

    // A range before the class existed leaves nothing to list, so the tab swaps the timeline for a
    // message.
    answerFilter(QDate(2024, 2, 1), QDate(2024, 2, 2));
    QTest::mouseClick(tab->filterButton(), Qt::LeftButton);
    EXPECT_EQ(tab->shown(), HistoryTab::Shown::message);
    ASSERT_TRUE(tab->messageState());
    EXPECT_TRUE(tab->messageState()->findChildren<QLabel*>().size() >= 2);
    QStringList texts;
    for (const QLabel* label : tab->messageState()->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("No matching records")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(tab->countLabel()->isHidden() || !tab->countLabel()->isVisible()) << "no header without items";
}

TEST_F(HistoryTabTest, TheClassGoingAwayElsewhereSendsTheTeacherToTheClassesOnce) {
    const ClassGroup group = addClass("4 Amanah");
    auto tab = makeTab(group.id);
    classes().deleteClassGroup(group.id).value();
    // The class was deleted behind the tab's back, and invalidating the provider makes the tab
    // learn of it. The second round repeats the news to show that the route is not pushed twice.
    container->invalidate(classGroupProvider(group.id));
    settle();
    container->invalidate(classGroupProvider(group.id));
    settle();
    EXPECT_EQ(routes, QStringList({"/classes"}));
    EXPECT_EQ(tab->shown(), HistoryTab::Shown::nothing);
}

TEST_F(HistoryTabTest, AClassNeverFoundSaysSo) {
    auto tab = makeTab("no-such-class");
    // Unlike a class that disappears after it was loaded, one that was never found leaves the
    // teacher here with a message and changes no route.
    EXPECT_EQ(tab->shown(), HistoryTab::Shown::message);
    QStringList texts;
    for (const QLabel* label : tab->messageState()->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Class not found"));
    EXPECT_TRUE(routes.isEmpty());
}

TEST(ClassTimelineCardTitle, AShortTitleIsNeverCutWhileThereIsRoomAndALongOneKeepsToTheRoom) {
    for (const int pixels : {12, 13, 14, 15, 17}) {
        const QFont font = sizedFont(QApplication::font(), pixels, QFont::Medium);
        for (const QString& title : {QStringLiteral("Te"), QStringLiteral("Test"), QStringLiteral("Tf"),
                                    QStringLiteral("Weekly Reading Log"), QStringLiteral("Ujian Bulanan Matematik")}) {
            // 400 is the room on offer. elidedText gives the title back unchanged only if the box
            // is wide enough, so a width that is even slightly short shows up as an ellipsis.
            const int box = ClassTimelineDelegate::titleBoxWidth(title, font, 400);
            EXPECT_EQ(QFontMetrics(font).elidedText(title, Qt::ElideRight, box), title)
                << title.toStdString() << " at " << pixels << " px in " << box;
        }
    }
    const QFont font = sizedFont(QApplication::font(), 14, QFont::Medium);
    // Eighty wide letters need far more than 200 px at this size, so the result is the room
    // itself.
    EXPECT_EQ(ClassTimelineDelegate::titleBoxWidth(QString(80, QLatin1Char('W')), font, 200), 200);
}

TEST_F(HistoryTabTest, TheTimelineLooksAsDesigned) {
    const ClassGroup group = addClass("Tahun 4 Amanah");
    saveRecord(group, todayAt(9, 0, 4));
    saveRecord(group, todayAt(10, 15));
    clock.set(todayAt(11, 40));
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are installed before the tab is built, and because locals are destroyed
        // in reverse order the tab is gone before either of them is.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto tab = makeTab(group.id);
        EXPECT_TRUE(test::matchesThemedReference(tab->grab().toImage(), "class_history_tab", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace history_tab_test
}  // namespace sk
