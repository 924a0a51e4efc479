/*
 * Follows a teacher through the records section of the running program, once to find and delete
 * records and once to import a package. The fixture marks onboarding as done, stores a class of
 * three students and prepares a record fill that keep() copies for each record. Records are kept
 * before the window is shown, and the tests then navigate through the router, mouse and keyboard.
 * Because lists are rebuilt as the views change, they are looked up again while waiting. The
 * outcome is checked both in the visible rows and in the record service.
 */
#include "app/started_program_fixture.h"
#include "application/export/vasorec_exporter.h"
#include "features/records/widgets/record_import_sheet.h"
#include "features/records/record_browser_list.h"
#include "features/records/record_folder_level_view.h"
#include "features/records/records_root_view.h"
#include "features/records/records_screen.h"
#include "state/providers/settings_providers.h"
#include "state/settings/onboarding_state_notifier.h"
#include "ui/lists/modular_content_view.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/router/app_router.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace records_road_test {
namespace {

// The program with a class's records kept over a few weeks, as a teacher who has used it finds it.
class RecordsRoadTest : public test::StartedProgramFixture {
protected:
    RecordsRoadTest() {
        // With onboarding completed the start-up gate goes on to /home, the path both tests wait
        // for first.
        EXPECT_TRUE(container().read(onboardingStateProvider).setCompleted().isSuccess());
        const auto created = container().read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari"});
        EXPECT_TRUE(created.isSuccess());
        fill.classGroup = created.value();
        for (const char* name : {"Aina Sofea", "Badrul Hisham", "Chong Wei Ming"}) {
            const auto student = container().read(studentServiceProvider).createStudent(
                {.classGroupId = created.value().id, .displayName = name});
            EXPECT_TRUE(student.isSuccess());
            fill.students << student.value();
        }
        // The form is put together in memory with a fixed id and is not created through the form
        // service; every kept record carries this copy.
        fill.formTemplate.id = "reading-log";
        fill.formTemplate.title = "Reading Log";
        fill.formTemplate.version = 1;
        FormField book;
        book.id = "book";
        book.type = FormFieldType::textInput;
        book.label = "Book";
        fill.formTemplate.fields = {book};
    }

    // A Reading Log kept for the given students of the class.
    QString keep(std::initializer_list<int> students, const char* book) {
        // Works on a copy so that the shared fill keeps all three students. The numbers index that
        // list: 0 is Aina Sofea, 1 Badrul Hisham and 2 Chong Wei Ming.
        SavedRecordFill kept = fill;
        kept.students.clear();
        for (int index : students) kept.students << fill.students[index];
        kept.values.commonValues = Json{{"book", book}};
        const auto saved = container().read(savedRecordServiceProvider).createSavedRecord(kept);
        EXPECT_TRUE(saved.isSuccess());
        // A failed save has already been reported above; the empty id lets the test run on without
        // reading a missing value.
        return saved.isSuccess() ? saved.value().id : QString();
    }

    template <class Done>
    static bool spinUntil(Done done) {
        // Stops after 400 turns, so a condition that never holds fails instead of hanging. The
        // condition runs once more for the return value, so one that assigns a variable must bear
        // being repeated.
        for (int turn = 0; turn < 400 && !done(); ++turn) QCoreApplication::processEvents();
        return done();
    }


    static QStringList recordRows(const RecordBrowserList& list) {
        QStringList ids;
        // Folder rows are left out, so the result holds just record ids, in the order the list
        // shows them.
        for (const RecordBrowserRow& row : list.rowModel()->rows())
            if (row.kind == RecordRowKind::recordFile) ids << row.id;
        return ids;
    }

    // Asks the service rather than the list, which shows whether a deletion or import really
    // reached the stored records.
    QStringList liveRecordIds() {
        const auto live = container().read(savedRecordServiceProvider).getAllSavedRecords();
        QStringList ids;
        for (const SharedSavedRecord& record : live.value()) ids << record->id;
        return ids;
    }

    SavedRecordFill fill;
};

TEST_F(RecordsRoadTest, ATeacherFindsARecordByAStudentsNameAndDeletesTheTwoOldest) {
    const QString oldest = keep({0, 1}, "Sang Kancil");
    const QString older = keep({0, 1}, "Hikayat Hang Tuah");
    // The one record of Chong Wei Ming, so a search for his name has exactly one right answer.
    const QString chongs = keep({2}, "Journey to the West");
    const QString newest = keep({0, 1}, "Bawang Putih");
    showProgramWindow(container(), desktop, false, [&](ProgramWindow& shown) {
        QApplication::setActiveWindow(&shown.window);
        // The start-up gate leads to the start section first.
        EXPECT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));
        shown.router.go(QStringLiteral("/records"));
        RecordBrowserList* list = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (list = shownRecordList(shown)) && list->rowModel()->rowCount() == 7; }));
        // The callback returns an int, and GoogleTest's ASSERT macros need a function returning
        // void. A missing list is therefore handled by hand, with a failure that tells where the
        // program stood and an early return.
        if (!list) {
            auto* screen = shown.window.findChild<RecordsScreen*>();
            ADD_FAILURE() << shown.router.state().location.path.toStdString() << " screen " << (screen != nullptr)
                          << " visible " << (screen && screen->isVisible()) << " rows "
                          << (screen && screen->rootView() ? screen->rootView()->list()->rowModel()->rowCount() : -1);
            return 0;
        }

        // Into "Saved Records", then into the one form's folder, by the mouse.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        // The click replaces the shown list, so the pointer is fetched again on every turn. The
        // row's title is checked as well as the count, to be sure that this is the level holding
        // the form's folder.
        EXPECT_TRUE(spinUntil([&] { return (list = shownRecordList(shown)) && list->parent() && list->rowModel()->rowCount() == 1 &&
                                           list->rowModel()->row(0).title == "Reading Log"; }));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        EXPECT_TRUE(spinUntil([&] { return (list = shownRecordList(shown)) && recordRows(*list).size() == 4; }));

        // Chong's record, by his name.
        auto* screen = shown.window.findChild<RecordsScreen*>();
        QLineEdit* search = screen->folderView()->contentView()->searchToolbar()->searchField();
        QTest::mouseClick(search, Qt::LeftButton);
        QTest::keyClicks(search, "chong");
        // The filter takes effect through the event loop, so the wait is for the rows themselves
        // and not for the typed text.
        EXPECT_TRUE(spinUntil([&] { return recordRows(*shownRecordList(shown)) == QStringList{chongs}; }));
        list = shownRecordList(shown);
        // Enter acts on the list only when it has the focus, which until now was in the search
        // field.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(shown.router.state().location.path, "/records/" + chongs);

        // Back in the folder, the two oldest go.
        shown.router.go(QStringLiteral("/records"));
        EXPECT_TRUE(spinUntil([&] { return shownRecordList(shown) != nullptr; }));
        // Fetched anew after the return to the folder instead of trusting the earlier pointer.
        search = shown.window.findChild<RecordsScreen*>()->folderView()->contentView()->searchToolbar()->searchField();
        // Selecting everything and pressing Backspace empties the field in one go; while "chong"
        // is still in it, the other three records stay hidden.
        search->selectAll();
        QTest::keyClick(search, Qt::Key_Backspace);
        EXPECT_TRUE(spinUntil([&] { return recordRows(*shownRecordList(shown)).size() == 4; }));
        list = shownRecordList(shown);
        // The four rows run newest, chongs, older, oldest, so mid(2) leaves the last two.
        EXPECT_EQ(recordRows(*list).mid(2), (QStringList{older, oldest})) << "newest first";
        list->setFocus();
        // End goes to the oldest record and Space marks it, then Up and Space add the one above,
        // older. The order checked just before is what makes these keys hit the right two.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Space);
        // The confirmation is a modal dialog opened by the Delete key, so its answer must be
        // waiting beforehand.
        desktop.answerModal(int(QDialog::Accepted));
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_TRUE(spinUntil([&] { return (list = shownRecordList(shown)) && recordRows(*list).size() == 2; }));
        // The service must have lost the same two records as the list, not just hidden them.
        EXPECT_EQ(liveRecordIds(), (QStringList{newest, chongs}));
        return 0;
    });
}

TEST_F(RecordsRoadTest, ATeacherImportsAPackageOfThreeRecordsOfWhichTwoAreHereFromTheKeyboard) {
    const QString first = keep({0, 1}, "Sang Kancil");
    const QString second = keep({2}, "Hikayat Hang Tuah");
    SavedRecordService& records = container().read(savedRecordServiceProvider);
    SavedRecord colleagues = records.getSavedRecord(first).value();
    // A copy of the first record under an id of its own: to the import it is a new record, while
    // the other two have ids that are already stored.
    colleagues.id = QStringLiteral("cccccccc-0000-4000-8000-000000000001");
    const QByteArray package = VasoRecExporter(container().read(attachmentServiceProvider), clock)
                                   .exportRecords({records.getSavedRecord(first).value(),
                                                   records.getSavedRecord(second).value(), colleagues})
                                   .value()
                                   .bytes;
    // The directory may not exist yet, and opening a file for writing does not create it.
    QDir().mkpath(path(""));
    QFile file(path("reading-log.krcd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(package);
    // Closing writes out what is still buffered; the import reads this file from disk.
    file.close();

    showProgramWindow(container(), desktop, false, [&](ProgramWindow& shown) {
        QApplication::setActiveWindow(&shown.window);
        EXPECT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));
        shown.router.go(QStringLiteral("/records"));
        RecordsScreen* screen = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (screen = shown.window.findChild<RecordsScreen*>()) && screen->isVisible() &&
                                           screen->importButton()->isVisible(); }));
        // Leaves early for the same reason as above: an ASSERT cannot be used in a callback that
        // returns an int.
        if (!screen) return 0;
        desktop.answerOpenFiles({path("reading-log.krcd")});
        desktop.answerModal([&](QDialog& dialog) {
            // A cast to a reference throws when another dialog turns up, so the steps below cannot
            // run on the wrong type.
            auto& sheet = dynamic_cast<RecordImportSheet&>(dialog);
            sheet.show();
            QApplication::setActiveWindow(&sheet);
            QApplication::processEvents();
            const auto key = [](int pressed) {
                // Keys go to whichever widget has the focus, as from a real keyboard, so a broken
                // tab order makes the steps below fail.
                QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(pressed));
                QApplication::processEvents();
            };
            EXPECT_EQ(QApplication::focusWidget(), sheet.browseButton());
            key(Qt::Key_Return);
            // Three records in the package less the two already here leaves one to import, and the
            // button says so before anything is stored.
            EXPECT_EQ(sheet.importButton()->text(), "Import 1 Records");
            key(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), sheet.importButton());
            key(Qt::Key_Return);
            return dialog.result();
        });
        screen->importButton()->setFocus();
        // Opens the sheet and runs the modal callback above, so both answers had to be queued
        // first.
        QTest::keyClick(screen->importButton(), Qt::Key_Space);
        const auto& asked = desktop.asked();
        // The size is tested first, so the entries are not read when fewer were recorded. The
        // sheet comes before the file dialog because Browse opens it from inside the sheet.
        EXPECT_TRUE(asked.size() == 2u && asked[0].dialogClass == "sk::RecordImportSheet" && asked[1].call == "openFiles");
        EXPECT_EQ(notice(), "|Imported 1 records (2 skipped)");
        // Two records were kept at the start and one was added; a count of 5 would mean the known
        // ones were stored again.
        EXPECT_EQ(liveRecordIds().size(), 3);
        // The imported record names the package file it came from, without its directory.
        EXPECT_EQ(records.getSavedRecord(colleagues.id).value().sourceReference, "reading-log.krcd");
        return 0;
    });
}

}  // namespace
}  // namespace records_road_test
}  // namespace sk
