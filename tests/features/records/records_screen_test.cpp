/*
 * Exercises the records screen from its root down to the records of a template, by mouse, by
 * keyboard and through the notifiers behind it. The folder notifier decides which level is shown:
 * at the root the screen has a rootView, below it a folderView. Searches, selections and deletions
 * go through shared notifiers and services, so a test can change them from outside and see the
 * screen follow after settle. An answer for a dialog has to be set before the action that opens
 * it. The last test compares the levels with reference images.
 */
#include "features/records/records_screen.h"

#include "domain/text/record_package_text.h"
#include "features/records/record_browser_list.h"
#include "features/records/record_folder_level_view.h"
#include "features/records/record_path_bar.h"
#include "features/records/records_root_view.h"
#include "features/records/records_screen_fixture.h"
#include "features/records/records_texts.h"
#include "support/time_zone_guard.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/bulk_selection_toolbar.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_view.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace records_screen_test {
namespace {

// A source reference that files a record under a transit table as well as under its template:
// table T1, then topic page p1 with the title "Pecahan", then the template's folder.
const QString kRpm = QStringLiteral("transit_table:T1|mode=full_form|topicPageId=p1|topicPageTitle=Pecahan");

std::vector<RecordBrowserRow> rowsOf(const RecordBrowserList& list) { return list.rowModel()->rows(); }

// Gives the first row with the id. An unknown id marks the test as failed and yields -1, but does
// not end the test.
int rowOf(const RecordBrowserList& list, const QString& id) {
    const auto rows = rowsOf(list);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return int(i);
    ADD_FAILURE() << "no row " << id.toStdString();
    return -1;
}

QStringList idsOf(const RecordBrowserList& list, RecordRowKind kind) {
    QStringList ids;
    for (const RecordBrowserRow& row : rowsOf(list))
        if (row.kind == kind) ids << row.id;
    return ids;
}

void clickRow(RecordBrowserList& list, int row) {
    // Mouse events of an item view go to its viewport, and visualRect is in viewport coordinates.
    // The row has to be scrolled into view for the click to hit it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 0)).center());
}

class RecordsScreenTest : public test::RecordsScreenFixture {
protected:
    // The screen as it looks, without the keyboard focus that an active window gives a row.
    static QImage shotOf(QWidget& screen) {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        return screen.grab().toImage();
    }
};

TEST_F(RecordsScreenTest, TheRootCountsBothFoldersAndListsTheFifteenNewestWithTheirAges) {
    keep("only", "f1", "Maths", 5);
    auto screen = makeScreen();
    ASSERT_NE(screen->rootView(), nullptr);
    EXPECT_EQ(screen->rootView()->shown(), RecordsRootView::Shown::folders);
    EXPECT_FALSE(screen->pathBar()->isVisible());
    EXPECT_EQ(rowsOf(*screen->rootView()->list())[0].badge, "1 record");
    EXPECT_EQ(rowsOf(*screen->rootView()->list())[1].badge, "0 records");
    EXPECT_TRUE(screen->importButton()->isVisible());

    // The number is padded to two digits, so n = 1 gives "r01". Each record is n whole days old,
    // 1440 minutes for the first.
    for (int n = 1; n <= 14; ++n) keep(QStringLiteral("r%1").arg(n, 2, 10, QChar('0')), "f1", "Maths", 60 * 24 * n);
    keep("just-saved", "f1", "Maths", 0);
    keep("future", "f1", "Maths", -90);
    keep("imported", "f2", "Attendance", 3, RecordSource::import_);
    settle();
    RecordBrowserList& list = *screen->rootView()->list();
    EXPECT_EQ(rowsOf(list)[0].badge, "17 records");
    EXPECT_EQ(rowsOf(list)[1].badge, "1 record");
    const QStringList recent = idsOf(list, RecordRowKind::savedRecord);
    // The folders now hold 17 saved records and 1 imported, 18 together. The newest 15 are the
    // four of the last minutes and r01 to r11, which leaves out r12, r13 and r14.
    EXPECT_EQ(recent.size(), 15);
    EXPECT_EQ(recent.mid(0, 5), (QStringList{"future", "just-saved", "imported", "only", "r01"}));
    EXPECT_FALSE(recent.contains("r14")) << "the oldest of sixteen saved and one imported";
    // This record lies 90 minutes ahead of the clock; a negative age reads like no age at all.
    EXPECT_EQ(rowsOf(list)[rowOf(list, "future")].tile.pillText, "Just now");
    EXPECT_EQ(rowsOf(list)[rowOf(list, "just-saved")].tile.pillText, "Just now");
    EXPECT_EQ(rowsOf(list)[rowOf(list, "only")].tile.pillText, "5 minutes ago");
    EXPECT_EQ(rowsOf(list)[rowOf(list, "r01")].tile.pillText, "Yesterday");
    // Nine days count as one full week, the rest being dropped.
    EXPECT_EQ(rowsOf(list)[rowOf(list, "r09")].tile.pillText, "1 week ago");
}

TEST_F(RecordsScreenTest, WithoutRecordsOnlyTheEmptyStateShowsAndNoImportButtonAlsoWhileLoading) {
    // Nothing has been delivered yet at this point. The root must already look as it does without
    // records, so that neither folders nor the import button flash up while loading.
    auto loading = makeScreen({720, 640}, false);
    EXPECT_EQ(loading->rootView()->shown(), RecordsRootView::Shown::empty);
    EXPECT_FALSE(loading->importButton()->isVisible());
    settle();
    EXPECT_EQ(loading->rootView()->shown(), RecordsRootView::Shown::empty);
    EXPECT_FALSE(loading->importButton()->isVisible());
    EmptyState& empty = *loading->rootView()->emptyState();
    ASSERT_NE(empty.secondaryActionButton(), nullptr);
    // The click below opens the sheet and waits for its answer, so the answer has to be there
    // first.
    desktop.answerModal(int(QDialog::Rejected));
    empty.secondaryActionButton()->click();
    ASSERT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(desktop.asked()[0].dialogClass, "sk::RecordImportSheet");
    empty.actionButton()->click();
    EXPECT_EQ(router.state().location.path, "/forms/new");

    keep("imported", "f2", "Attendance", 3, RecordSource::import_);
    settle();
    EXPECT_EQ(loading->rootView()->shown(), RecordsRootView::Shown::folders);
    EXPECT_TRUE(loading->importButton()->isVisible());
    folder().goToImportedRecords();
    settle();
    EXPECT_FALSE(loading->importButton()->isVisible()) << "only at the root";
}

TEST_F(RecordsScreenTest, ADeleteStopsAtTheFirstFailureAndKeepsTheRestAndTheSelection) {
    keep("first", "f1", "Maths", 3);
    keep("third", "f1", "Maths", 1);
    auto screen = makeScreen();
    selection().start(kRecordsRecentSavedSelectionScope, {"first", "third"});
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Delete Selected");
        const QStringList texts = [&] {
            QStringList all;
            for (const QLabel* label : dialog.findChildren<QLabel*>()) all << label->text();
            return all;
        }();
        EXPECT_TRUE(texts.join("\n").contains("3 selected\n\n3 records will be deleted")) << texts.join("|").toStdString();
        return int(QDialog::Accepted);
    });
    // The ids are taken in order: "first" is deleted, "missing" fails, and "third" is not tried
    // any more. What is gone stays gone, and false tells the caller that the selection must not be
    // cleared. The dialog had counted all three ids, the unknown one included.
    const bool cleared = QCoro::waitFor(screen->rootView()->deleteSelected({"first", "missing", "third"}));
    EXPECT_FALSE(cleared);
    EXPECT_EQ(shownNotification(), "Record not found");
    EXPECT_EQ(liveRecordIds(), (QStringList{"third"}));
    // The selection learns of the deleted record from the streams, so it is checked only after
    // they have delivered.
    settle();
    EXPECT_TRUE(selection().state().isActiveFor(kRecordsRecentSavedSelectionScope));
    EXPECT_EQ(selection().state().selectedIds, (QSet<QString>{"third"})) << "the deleted record left the selection";
}

TEST_F(RecordsScreenTest, ACancelledOrDismissedConfirmationDeletesNothing) {
    keep("a", "f1", "Maths", 2);
    keep("b", "f1", "Maths", 1);
    auto screen = makeScreen();
    for (int answer : {int(QDialog::Rejected), 0}) {
        desktop.answerModal(answer);
        EXPECT_FALSE(QCoro::waitFor(screen->rootView()->deleteSelected({"a", "b"})));
    }
    EXPECT_EQ(liveRecordIds().size(), 2);
    // An empty list counts as done and opens no dialog, so the total below stays at the two
    // questions of the loop.
    EXPECT_TRUE(QCoro::waitFor(screen->rootView()->deleteSelected({}))) << "nothing to delete asks nothing";
    EXPECT_EQ(desktop.asked().size(), 2u);
}

TEST_F(RecordsScreenTest, AFolderDeleteSaysHowManyRecordsItTakesAndSelectAllTakesHiddenFoldersToo) {
    keep("m1", "f1", "Maths", 4);
    keep("rpm", "f-rpm", "RPM", 3, RecordSource::manual, "5 Amanah", "Ali", kRpm);
    keep("rpm-plain", "f-rpm", "RPM", 2);
    keep("s1", "f3", "Science", 1);
    folder().goToSavedRecords();
    auto screen = makeScreen();
    RecordFolderLevelView& level = *screen->folderView();
    // The search leaves one template folder in the list, while the folders of Maths, Science and
    // the transit table exist but are hidden.
    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::recordsSaved, "RPM");
    settle();
    EXPECT_EQ(idsOf(*level.list(), RecordRowKind::folder), (QStringList{"f-rpm"}));
    selection().start(kRecordsSavedFoldersSelectionScope, {"f-rpm"});
    settle();
    BulkSelectionToolbar& toolbar = *level.contentView()->selectionToolbar();
    ASSERT_TRUE(toolbar.isVisible());
    toolbar.toggleButton()->click();
    settle();
    // The four are the folders f1, f3 and f-rpm and the one of transit table T1. Select All works
    // on the level and not on the rows that pass the search, so a delete now would reach folders
    // that are not on screen.
    EXPECT_EQ(toolbar.countText(), "4 selected") << "every folder of the level, the hidden ones too";
    toolbar.toggleButton()->click();
    // The selection is put back to the one folder, as the delete below is meant to take f-rpm
    // alone.
    selection().start(kRecordsSavedFoldersSelectionScope, {"f-rpm"});
    settle();
    desktop.answerModal([](QDialog& dialog) {
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.join("\n").contains("1 selected\n\n2 records will be deleted")) << texts.join("|").toStdString();
        return int(QDialog::Accepted);
    });
    toolbar.deleteButton()->click();
    settle();
    // Both records of f-rpm are gone, "rpm" from the transit table and "rpm-plain". What is left
    // comes newest first: s1 is 1 minute old, m1 is 4.
    EXPECT_EQ(liveRecordIds(), (QStringList{"s1", "m1"}))
        << "a template folder of the saved level takes the template's transit records too";
    EXPECT_EQ(shownNotification(), "Changes saved");
    EXPECT_FALSE(selection().state().activeScope.has_value());
}

TEST_F(RecordsScreenTest, ADeleteThatEmptiesASearchedLevelSaysWhatTheSearchHoldsAndOffersToClearIt) {
    keep("m1", "f1", "Maths", 2);
    keep("s1", "f3", "Science", 1);
    folder().goToSavedRecords();
    auto screen = makeScreen();
    RecordFolderLevelView& level = *screen->folderView();
    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::recordsSaved, "Maths");
    settle();
    ASSERT_EQ(idsOf(*level.list(), RecordRowKind::folder), (QStringList{"f1"}));
    desktop.answerModal(int(QDialog::Accepted));
    EXPECT_TRUE(QCoro::waitFor(level.deleteSelected({"f1"})));
    settle();

    // The level is not empty: the Science folder f3 is still there, hidden by the search for
    // "Maths". The state must therefore be noMatch, as the one for an empty level would hide that
    // records are left.
    ASSERT_EQ(level.shown(), RecordFolderContent::Shown::noMatch);
    auto* miss = qobject_cast<EmptyState*>(level.currentState());
    ASSERT_NE(miss, nullptr);
    EXPECT_EQ(miss->message(), "Nothing here matches \"Maths\".");
    ASSERT_NE(miss->actionButton(), nullptr);
    EXPECT_EQ(miss->actionButton()->text(), "Clear Search");
    miss->actionButton()->click();
    settle();
    EXPECT_EQ(level.contentView()->searchText(), QString());
    EXPECT_EQ(level.shown(), RecordFolderContent::Shown::list);
    EXPECT_EQ(idsOf(*level.list(), RecordRowKind::folder), (QStringList{"f3"}));
}

TEST_F(RecordsScreenTest, TheKeyboardAloneOpensAFolderAndARecordGoesBackUpAndDeletesASelection) {
    keep("m1", "f1", "Maths", 30);
    keep("m2", "f1", "Maths", 20);
    keep("m3", "f1", "Maths", 10);
    keep("s1", "f3", "Science", 5);
    auto screen = makeScreen();
    screen->rootView()->list()->setFocus();
    settle();
    // The first row of the root is the Saved Records folder, and Return opens the current row
    // without an arrow key being needed before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_NE(screen->folderView(), nullptr);
    EXPECT_EQ(folder().state().location, RecordLocation::savedRecords);
    // The focus has to pass to the list of the new level by itself. Otherwise the next Return
    // would go nowhere and the keyboard alone would not be enough.
    ASSERT_EQ(QApplication::focusWidget(), screen->folderView()->list());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(folder().state(), (RecordFolderState{
                                    .location = RecordLocation::templateSubfolder, .templateRefId = "f1", .templateTitle = "Maths"}));
    ASSERT_EQ(QApplication::focusWidget(), screen->folderView()->list());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Of m1, m2 and m3, saved 30, 20 and 10 minutes ago, the newest is on top and is the one that
    // opens. The router only notes the route here, so the folder level stays and takes the next
    // keys.
    EXPECT_EQ(router.state().location.path, "/records/m3") << "one class: by name they keep their newest-first order";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(folder().state().location, RecordLocation::savedRecords);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
    settle();
    EXPECT_EQ(folder().state().location, RecordLocation::root);

    folder().goToTemplateSubfolder("f1", "Maths");
    settle();
    // The focus is given to the level as a whole, and the widget that ends up with it is kept, to
    // be compared after the delete.
    screen->folderView()->setFocus();
    settle();
    QWidget* list = QApplication::focusWidget();
    // Space selects the current row m3, Down moves on to m2, and the second Space adds it to the
    // selection.
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    settle();
    EXPECT_EQ(selection().state().selectedIds, (QSet<QString>{"m3", "m2"}));
    desktop.answerModal(int(QDialog::Accepted));
    QTest::keyClick(list, Qt::Key_Delete);
    settle();
    EXPECT_EQ(liveRecordIds(), (QStringList{"s1", "m1"}));
    EXPECT_FALSE(selection().state().activeScope.has_value());
    EXPECT_EQ(QApplication::focusWidget(), list);
}

TEST_F(RecordsScreenTest, ClicksOpenFoldersThePathBarClimbsAndALongPressSelects) {
    keep("rpm", "f-rpm", "RPM", 3, RecordSource::manual, "5 Amanah", "Ali", kRpm);
    keep("m1", "f1", "Maths", 2);
    auto screen = makeScreen();
    clickRow(*screen->rootView()->list(), 0);
    settle();
    // The list is fetched again after each step, because a new level may come with a new view and
    // an old pointer must not be relied on.
    RecordBrowserList* list = screen->folderView()->list();
    clickRow(*list, rowOf(*list, "transit-parent:T1"));
    settle();
    list = screen->folderView()->list();
    clickRow(*list, rowOf(*list, "p1"));
    settle();
    list = screen->folderView()->list();
    clickRow(*list, rowOf(*list, "f-rpm"));
    settle();
    EXPECT_EQ(folder().state().transitTopicPageTitle, "Pecahan");
    QStringList path;
    for (const RecordPathSegment& segment : screen->pathBar()->segments()) path << RecordsTexts::pathSegment(segment);
    EXPECT_EQ(path, (QStringList{"Records", "Saved Records", "Transit Table", "Pecahan", "RPM"}));

    list = screen->folderView()->list();
    const QPoint record = list->visualRect(list->model()->index(rowOf(*list, "rpm"), 0)).center();
    // The long press ends by the manual timers and not by real waiting: the button goes down, the
    // time moves on by exactly the required span, and only then is it released. The release must
    // not count as a click, which would open the record.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, record);
    timers.advanceMilliseconds(RecordBrowserList::kLongPressMs);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, record);
    settle();
    EXPECT_TRUE(selection().state().isSelected("bulk-selection:records-template:f-rpm", "rpm"));
    EXPECT_TRUE(screen->folderView()->contentView()->selectionToolbar()->isVisible());
    clickRow(*list, rowOf(*list, "rpm"));
    settle();
    EXPECT_FALSE(selection().state().activeScope.has_value()) << "a tap while selecting toggles; none left ends it";

    // The steps follow the path checked above, so index 2 is "Transit Table" and index 0 is
    // "Records", the root.
    auto* table = qobject_cast<QToolButton*>(screen->pathBar()->stepWidgets()[2]);
    ASSERT_NE(table, nullptr);
    QTest::mouseClick(table, Qt::LeftButton);
    settle();
    EXPECT_EQ(folder().state().location, RecordLocation::transitTableSubfolder);
    QTest::mouseClick(qobject_cast<QToolButton*>(screen->pathBar()->stepWidgets()[0]), Qt::LeftButton);
    settle();
    EXPECT_NE(screen->rootView(), nullptr);
}

TEST_F(RecordsScreenTest, ARecordFileWithoutAKnownSizeShowsItsMeasuredSizeOnceShown) {
    SavedRecord unmeasured = keep("m1", "f1", "Maths", 3);
    // keep always fills in a size, so it is taken out and the record stored again. The check that
    // follows makes sure that storing alone does not measure it.
    unmeasured.vasoRecFileSizeBytes.reset();
    ASSERT_TRUE(records().upsertSavedRecord(unmeasured).isSuccess());
    ASSERT_FALSE(records().getSavedRecord("m1").value().vasoRecFileSizeBytes);
    folder().goToTemplateSubfolder("f1", "Maths");
    auto screen = makeScreen();
    const auto measured = records().getSavedRecord("m1").value().vasoRecFileSizeBytes;
    ASSERT_TRUE(measured) << "painting the row asked for its size, which was measured and stored";
    RecordBrowserList& list = *screen->folderView()->list();
    EXPECT_EQ(list.rowModel()->subtitleAt(rowOf(list, "m1")), recordPackageSizeText(*measured));
}

TEST_F(RecordsScreenTest, ATableWhoseRecordsAreAllDeletedSaysSoWithoutActions) {
    keep("rpm", "f-rpm", "RPM", 3, RecordSource::manual, "5 Amanah", "Ali", kRpm);
    // The title is handed over with the table's id, as the record's reference carries none. The
    // path below must still show it when the last record of the table is gone.
    folder().goToTransitTableSubfolder("T1", "RPM Tahun 5");
    auto screen = makeScreen();
    EXPECT_EQ(screen->folderView()->shown(), RecordFolderContent::Shown::list);
    ASSERT_TRUE(records().deleteSavedRecord("rpm").isSuccess());
    settle();
    RecordFolderLevelView& level = *screen->folderView();
    EXPECT_EQ(level.shown(), RecordFolderContent::Shown::empty);
    EXPECT_TRUE(level.emptyState()->isVisible());
    EXPECT_EQ(level.emptyState()->actionButton(), nullptr);
    EXPECT_EQ(level.emptyState()->secondaryActionButton(), nullptr);
    QStringList path;
    for (const RecordPathSegment& segment : screen->pathBar()->segments()) path << RecordsTexts::pathSegment(segment);
    EXPECT_EQ(path, (QStringList{"Records", "Saved Records", "RPM Tahun 5"}));
}

TEST_F(RecordsScreenTest, TheLevelsAndTheSelectionLookAsDesigned) {
    // Ages and dates are worked out in local time, so the zone is fixed to keep the pictures the
    // same on every machine.
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    keep("m1", "f1", "Maths", 25, RecordSource::manual, "5 Amanah", "Siti Aminah");
    keep("m2", "f1", "Maths", 60 * 26, RecordSource::manual, "5 Bestari", "Muhammad Irfan");
    keep("m3", "f1", "Maths", 60 * 24 * 9);
    keep("rpm", "f-rpm", "RPM", 60 * 5, RecordSource::manual, "4 Cekal", "Ali", kRpm);
    keep("att", "f2", "Attendance", 2);
    keep("i1", "f3", "Behaviour", 60 * 3, RecordSource::import_);
    keep("i2", "f1", "Maths", 60 * 30, RecordSource::import_);
    const std::pair<const char*, RecordFolderState> levels[] = {
        {"records_root", {}},
        {"records_saved", {.location = RecordLocation::savedRecords}},
        {"records_imported", {.location = RecordLocation::importedRecords}},
        {"records_template", {.location = RecordLocation::templateSubfolder, .templateRefId = "f1", .templateTitle = "Maths"}},
    };
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        for (const auto& [name, level] : levels) {
            // The level is set before the screen is made, so that each screen opens on it and the
            // picture holds no trace of a move from the level before.
            goToRecordFolder(folder(), level);
            auto screen = makeScreen();
            EXPECT_TRUE(test::matchesThemedReference(shotOf(*screen), name, look.dark, look.malay)) << name;
        }
        goToRecordFolder(folder(), levels[3].second);
        auto screen = makeScreen();
        selection().start("bulk-selection:records-template:f1", {"m2"});
        settle();
        EXPECT_TRUE(test::matchesThemedReference(shotOf(*screen), "records_selection", look.dark, look.malay));
        // The selection lives in the container and outlasts the screen. Left active, it would show
        // up in the plain "records_template" picture of the next look.
        selection().clear("bulk-selection:records-template:f1");
    }
}

}  // namespace
}  // namespace records_screen_test
}  // namespace sk
