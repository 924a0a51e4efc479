/*
 * Drives the import dialog through key presses, button clicks and dropped paths, with the services
 * of the fixture's container behind it and a recording desktop that gives scripted answers to file
 * pickers and modal dialogs. Tests write package files under the fixture's home directory, hand
 * them to the sheet, then read the outcome from its cards, the notification host and the record
 * store. A scripted answer has to be set before the action that asks for it, and records meant as
 * duplicates have to be stored before the file is given. The last test compares grabbed panels
 * with reference images in each look.
 */
#include "features/records/widgets/record_import_sheet.h"

#include "application/archive/vasorec_package_codec.h"
#include "application/export/vasorec_exporter.h"
#include "application/import/import_service.h"
#include "application/records/saved_record_sync_payload.h"
#include "features/records/widgets/record_export_outcome_cards.h"
#include "features/records/widgets/record_import_cards.h"
#include "features/records/widgets/record_import_controller.h"
#include "features/records/widgets/record_import_texts.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/import_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace record_import_sheet_test {
namespace {

// The index is padded to twelve decimal digits, so 3 gives an id ending in 000000000003. The
// result keeps the UUID shape, which matters because the import refuses ids of another shape.
QString recordId(int index) { return QStringLiteral("bbbbbbbb-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0')); }

// Equal arguments give equal records, including the fixed save time, so a record stored here and
// its copy in a package are found as duplicates. Without students the record also has no values,
// which the test of failing imports uses to make the save fail.
SavedRecord recordNumbered(int index, bool withStudents = true) {
    SavedRecord record;
    record.id = recordId(index);
    record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000);
    record.templateSnapshot.title = QStringLiteral("Spelling Test");
    if (withStudents) {
        record.students = {StudentSnapshot{.id = "s1", .displayName = "Aina"}};
        // The values are keyed by the student id set just above. The index doubles as the score,
        // so records with different numbers differ in content as well as in id.
        record.valuesByStudentId = Json{{"s1", {{"score", index}}}};
    }
    return record;
}

class RecordImportSheetTest : public test::ProviderGraphFixture {
protected:
    RecordImportSheetTest() {
        window.resize(760, 1000);
        window.show();
        QApplication::processEvents();
    }

    ImportService& imports() { return container->read(importServiceProvider); }
    AppNotificationHostController& notifications() { return container->read(appNotificationHostControllerProvider); }
    SavedRecordService& records() { return container->read(savedRecordServiceProvider); }

    // Shows the sheet without a modal loop, so the test keeps control between steps. The window is
    // made active because QApplication::focusWidget() gives null without an active window, and
    // key() depends on it. The returned pointer owns the sheet although it has a parent: it is
    // destroyed before the fixture's window and takes itself off the parent's list of children.
    std::unique_ptr<RecordImportSheet> open() {
        auto sheet = std::make_unique<RecordImportSheet>(RecordImportSheetSeams{imports(), desktop, notifications()}, &window);
        sheet->show();
        QApplication::setActiveWindow(sheet.get());
        QApplication::processEvents();
        return sheet;
    }
    // The QFile is closed by its destructor on return, so the bytes are flushed before a sheet
    // opens the path. Empty bytes still create the file, which the size test then stretches.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = QString::fromStdString((home.path() / name.toStdString()).string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A package of the records as the program exports them.
    QString package(const QString& name, const QList<SavedRecord>& kept) {
        return write(name, VasoRecExporter(container->read(attachmentServiceProvider), clock).exportRecords(kept).value().bytes);
    }
    // A package of three records of which the first two are stored here already.
    QString packageWithTwoDuplicates() {
        // Records 1 and 2 go into the store and 3 does not, so skipping leaves 3 - 2 = 1 record to
        // import, while replacing or duplicating takes all 3.
        records().upsertSavedRecord(recordNumbered(1)).value();
        records().upsertSavedRecord(recordNumbered(2)).value();
        return package("week-12.krcd", {recordNumbered(1), recordNumbered(2), recordNumbered(3)});
    }
    // Sends the key to whichever widget holds the focus, so each press also depends on the focus
    // order up to then. The assertion only leaves this helper, and the calling test runs on after
    // a failure.
    static void key(int key) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(key));
        QApplication::processEvents();
    }
    // An empty string means that no notification is active. Queued ones are not seen here until
    // the active one has been dismissed.
    QString shownNotification() {
        const auto& active = notifications().state().active;
        return active ? active->request.message : QString();
    }
    // isVisibleTo leaves out whether the sheet itself is on screen and asks only about the widgets
    // between it and the card. A card counts as hidden when it, or something around it inside the
    // sheet, was hidden.
    static bool shown(const RecordImportSheet& sheet, const QWidget* widget) { return widget->isVisibleTo(&sheet); }

    QWidget window;
    test::RecordingDesktop desktop;
};

// Follows the focus through a whole import: the browse button first, then the skip option once
// duplicates are found, then the import button. The mouse is not used, so a break in the tab order
// or in the initial focus fails the test.
TEST_F(RecordImportSheetTest, ThreeRecordsOfWhichTwoAreHereImportOneFromTheKeyboard) {
    const QString path = packageWithTwoDuplicates();
    auto sheet = open();
    EXPECT_EQ(sheet->windowTitle(), "Import Records");
    ASSERT_EQ(QApplication::focusWidget(), sheet->browseButton());
    EXPECT_FALSE(shown(*sheet, sheet->resultsCard()));
    EXPECT_FALSE(shown(*sheet, sheet->importButton()));

    // The answer is set before Return because the sheet asks the desktop for a file while the key
    // press is being handled.
    desktop.answerOpenFiles({path});
    key(Qt::Key_Return);
    ASSERT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(desktop.asked()[0].call, "openFiles");
    EXPECT_EQ(desktop.asked()[0].nameFilters, QStringList{"Record archives (*.krcd)"});
    EXPECT_FALSE(desktop.asked()[0].many);
    EXPECT_EQ(sheet->fileNameLabel()->text(), "week-12.krcd");
    EXPECT_EQ(sheet->fileSizeLabel()->text(), RecordImportTexts::fileSize(QFile(path).size()));
    EXPECT_EQ(sheet->resultsCard()->recordsRow()->text(), "3 records found");
    EXPECT_EQ(sheet->resultsCard()->duplicatesRow()->text(), "2 duplicates found");
    EXPECT_FALSE(shown(*sheet, sheet->resultsCard()->errorsRow()));
    EXPECT_FALSE(shown(*sheet, sheet->errorCard()));
    ASSERT_TRUE(shown(*sheet, sheet->duplicateCard()));
    EXPECT_EQ(QApplication::focusWidget(), sheet->duplicateCard()->option(DuplicateMode::skip));
    EXPECT_EQ(sheet->importButton()->text(), "Import 1 Records");

    // In an exclusive group of radio buttons the arrow keys move the focus and check the option at
    // once, so the mode and the button's count change with no further key. Down goes from skip (1
    // record) to replace (3 records), and Up goes back.
    key(Qt::Key_Down);
    EXPECT_EQ(sheet->controller().state().duplicateMode, DuplicateMode::replace);
    EXPECT_EQ(sheet->importButton()->text(), "Import 3 Records");
    key(Qt::Key_Up);
    EXPECT_EQ(sheet->importButton()->text(), "Import 1 Records");
    // The radio group is a single tab stop, so one Tab leaves it for the import button without
    // visiting the other options.
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sheet->importButton());
    key(Qt::Key_Return);
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(shownNotification(), "Imported 1 records (2 skipped)");
    EXPECT_EQ(notifications().state().active->request.type, AppNotificationType::success);
    // Only record 3 was new, so it shows what the import adds to a record: its source, and the
    // name of the file without the directory.
    EXPECT_EQ(records().getSavedRecord(recordId(3)).value().source, RecordSource::import_);
    EXPECT_EQ(records().getSavedRecord(recordId(3)).value().sourceReference, "week-12.krcd");
}

TEST_F(RecordImportSheetTest, ShowAnswersTrueAfterAnImportFalseForTheCloseButtonAndNoneOtherwise) {
    const QString path = package("one.krcd", {recordNumbered(7)});
    // The desktop runs this function with the dialog it was asked to show, and the value returned
    // here becomes the modal result. The file answer is set inside, just before the click that
    // uses it. The cast to a reference throws if another kind of dialog arrives.
    desktop.answerModal([&](QDialog& dialog) {
        auto& sheet = dynamic_cast<RecordImportSheet&>(dialog);
        desktop.answerOpenFiles({path});
        sheet.browseButton()->click();
        sheet.importButton()->click();
        return dialog.result();
    });
    const RecordImportSheetSeams seams{imports(), desktop, notifications()};
    EXPECT_EQ(RecordImportSheet::show(seams, &window), true);
    desktop.answerModal([](QDialog& dialog) {
        dynamic_cast<RecordImportSheet&>(dialog).closeButton()->click();
        return dialog.result();
    });
    EXPECT_EQ(RecordImportSheet::show(seams, &window), false);
    // A plain rejection, without the close button, gives no value at all. Callers can therefore
    // tell a dismissed sheet (nullopt) from one that was closed on purpose (false).
    desktop.answerModal(int(QDialog::Rejected));
    EXPECT_EQ(RecordImportSheet::show(seams, &window), std::nullopt);
    EXPECT_EQ(desktop.asked()[0].dialogClass, "sk::RecordImportSheet");
}

TEST_F(RecordImportSheetTest, AnImportWhoseRecordsAllFailKeepsTheSheetOpenWithTheErrors) {
    for (int index : {1, 2}) records().upsertSavedRecord(recordNumbered(index)).value();
    // Copies of records that hold nothing cannot be stored.
    const QString path = package("empty.krcd", {recordNumbered(1, false), recordNumbered(2, false)});
    auto sheet = open();
    desktop.answerOpenFiles({path});
    sheet->browseButton()->click();
    // The mode has to be changed first. Both records are duplicates, so the initial skip mode
    // would leave them out and no save would be tried, hence no errors.
    sheet->duplicateCard()->option(DuplicateMode::duplicate)->click();
    EXPECT_EQ(sheet->importButton()->text(), "Import 2 Records");
    sheet->importButton()->click();
    QApplication::processEvents();

    EXPECT_NE(sheet->result(), QDialog::Accepted);
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_TRUE(shown(*sheet, sheet->errorCard()));
    // The id in the message is the one from the package, although the duplicate mode was chosen.
    // The same sentence appears bare in the error card and with a bullet in the results list.
    const QString first = "Record " + recordId(1) + ": Failed to save record";
    EXPECT_EQ(sheet->errorCard()->message(), first);
    EXPECT_EQ(sheet->resultsCard()->errorsRow()->text(), "2 errors found");
    EXPECT_EQ(sheet->resultsCard()->listedErrors(),
              (QStringList{"• " + first, "• Record " + recordId(2) + ": Failed to save record"}));
    EXPECT_EQ(shownNotification(), QString()) << "nothing was stored or skipped";
    EXPECT_TRUE(sheet->importButton()->isEnabled()) << "the import can be started again";
}

// Tests both sides of the limit of 256 * 1024 * 1024 = 268,435,456 bytes. A file of exactly that
// size is read whole and fails only on its content, while one byte more is refused on its size
// alone.
TEST_F(RecordImportSheetTest, AFileOverTheLimitIsRefusedBeforeItIsRead) {
    auto sheet = open();
    // The first four bytes are the ZIP signature, so the file is taken for a package. The resize
    // fills the rest with zeros, which do not make a valid one.
    const QString atLimit = write("at-limit.krcd", "PK\x03\x04");
    ASSERT_TRUE(QFile::resize(atLimit, 268'435'456));  // sparse: no disk is spent
    sheet->takeDroppedFile(atLimit);
    ASSERT_TRUE(sheet->controller().state().validationResult);
    EXPECT_EQ(sheet->controller().state().validationResult->fileBytes.size(), 268'435'456) << "read whole";
    EXPECT_TRUE(sheet->errorCard()->message().startsWith("Invalid file format: Invalid VasoRec package: "))
        << sheet->errorCard()->message().toStdString();
    EXPECT_EQ(sheet->fileSizeLabel()->text(), "256.0 MB");

    sheet->clearButton()->click();
    const QString over = write("over.krcd", {});
    ASSERT_TRUE(QFile::resize(over, 268'435'457));
    sheet->takeDroppedFile(over);
    // One byte over the limit still rounds to 256.0 at one decimal, which is why the size and the
    // maximum read the same in this message.
    EXPECT_EQ(sheet->errorCard()->message(), "File too large: 256.0 MB. Maximum: 256.0 MB");
    EXPECT_TRUE(sheet->controller().state().validationResult->fileBytes.isEmpty()) << "nothing read";
    EXPECT_EQ(sheet->fileNameLabel()->text(), "over.krcd");
    EXPECT_FALSE(shown(*sheet, sheet->importButton()));
}

TEST_F(RecordImportSheetTest, SevenErrorsListFiveAndTheLineForTheOtherTwo) {
    Json document{{"version", 2}, {"exportedAt", "2025-03-04T14:05:00Z"}, {"records", Json::array()}};
    for (int index = 0; index < 7; ++index) {
        Json record = savedRecordSyncPayload(recordNumbered(index));
        // The payload is otherwise that of a normal record, so the id is its one wrong value and
        // seven records give seven errors. The message names the position in the array, not the
        // id.
        record["id"] = "record-" + std::to_string(index);
        document["records"].push_back(record);
    }
    auto sheet = open();
    sheet->takeDroppedFile(write("bad.krcd", QByteArray::fromStdString(document.dump())));
    EXPECT_EQ(sheet->resultsCard()->errorsRow()->text(), "7 errors found");
    const QStringList listed = sheet->resultsCard()->listedErrors();
    // Five errors and the closing line make six entries, and 7 - 5 = 2 errors are left for that
    // line. This is an assertion because the index 5 below would be out of range in a shorter
    // list.
    ASSERT_EQ(listed.size(), 6);
    EXPECT_EQ(listed[0], "• Invalid value at records[0].id: Invalid UUID format");
    EXPECT_EQ(listed[5], "...and 2 more errors");
    EXPECT_EQ(sheet->errorCard()->message(), "Invalid value at records[0].id: Invalid UUID format");
    EXPECT_FALSE(shown(*sheet, sheet->importButton())) << "no record read";
}

TEST_F(RecordImportSheetTest, ACancelledPickAndAnEmptyFileLeaveNothingChosen) {
    auto sheet = open();
    // An empty list of paths is what a cancelled picker returns. The sheet treats it as no choice,
    // not as an error.
    desktop.answerOpenFiles({});
    sheet->browseButton()->click();
    EXPECT_FALSE(shown(*sheet, sheet->errorCard()));
    EXPECT_TRUE(shown(*sheet, sheet->browseButton()));
    EXPECT_EQ(sheet->browseButton()->text(), "Browse Files");
    EXPECT_TRUE(sheet->browseButton()->isEnabled());

    // A file of zero bytes does give an error, but the browse button stays, so another file can be
    // picked without clearing first. That differs from the file over the limit, whose name remains
    // shown.
    desktop.answerOpenFiles({write("empty.krcd", {})});
    sheet->browseButton()->click();
    EXPECT_EQ(sheet->errorCard()->message(), "Error reading file");
    EXPECT_TRUE(shown(*sheet, sheet->browseButton()));
}

TEST_F(RecordImportSheetTest, TheModeStaysWhenTheFileIsClearedAndAnotherChosen) {
    const QString path = packageWithTwoDuplicates();
    auto sheet = open();
    sheet->takeDroppedFile(path);
    sheet->duplicateCard()->option(DuplicateMode::duplicate)->click();
    sheet->clearButton()->click();
    EXPECT_TRUE(shown(*sheet, sheet->browseButton()));
    EXPECT_FALSE(shown(*sheet, sheet->resultsCard()));
    // The same file again finds the same two duplicates, since nothing was imported in between.
    // With the duplicate mode kept, all 3 records count; a reset to skip would give 1.
    sheet->takeDroppedFile(path);
    EXPECT_TRUE(sheet->duplicateCard()->option(DuplicateMode::duplicate)->isChecked());
    EXPECT_EQ(sheet->importButton()->text(), "Import 3 Records");

    sheet->clearButton()->click();
    // Record 8 is not stored here, so the mode kept from before has nothing to act on and the
    // count is simply the one record.
    sheet->takeDroppedFile(package("new.krcd", {recordNumbered(8)}));
    EXPECT_FALSE(shown(*sheet, sheet->duplicateCard())) << "no duplicates, no question";
    EXPECT_EQ(sheet->importButton()->text(), "Import 1 Records");
}

TEST_F(RecordImportSheetTest, TheFirstWarningOfAnImportIsNotifiedAfterTheCounts) {
    Json document{{"version", 2}, {"exportedAt", "2025-03-04T14:05:00Z"},
                  {"records", Json::array({savedRecordSyncPayload(recordNumbered(4))})}};
    // The link names a digest for which the document carries no content, so the record can be
    // imported but its attachment cannot. The 64 characters are the length of a SHA-256 in
    // hexadecimal.
    document["attachments"] = Json{{"links", Json::array({Json{{"recordId", toJson(recordId(4))}, {"fieldId", "photo"},
                                                              {"sha256", std::string(64, 'a')}, {"mimeType", "image/png"}}})}};
    auto sheet = open();
    sheet->takeDroppedFile(write("bare.krcd", QByteArray::fromStdString(document.dump())));
    sheet->importButton()->click();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(shownNotification(), "Imported 1 records (0 skipped)");
    EXPECT_EQ(notifications().state().queuedCount, 1);
    // Only one notification is active at a time. The success message has to be dismissed by its id
    // before the queued warning takes its place and can be read.
    notifications().dismiss(notifications().state().active->id);
    QApplication::processEvents();
    EXPECT_EQ(shownNotification(), "Record \"" + recordId(4) + "\" is missing attachment blob \"" +
                                       QString(64, 'a') + "\" in the imported archive.");
    EXPECT_EQ(notifications().state().active->request.type, AppNotificationType::warning);
}

// The units step at powers of 1024: 1023 is still shown in bytes, 1024 is 1.0 KB and 1024 * 1024 =
// 1,048,576 is 1.0 MB.
TEST(RecordImportTextsTest, FileSizesReadInBytesKilobytesAndMegabytes) {
    EXPECT_EQ(RecordImportTexts::fileSize(1023), "1023 B");
    EXPECT_EQ(RecordImportTexts::fileSize(1024), "1.0 KB");
    EXPECT_EQ(RecordImportTexts::fileSize(1'048'576), "1.0 MB");
}

TEST_F(RecordImportSheetTest, EmptyValidatedAndFailedSheetsInBothLanguagesLightAndDark) {
    // Both files are made once, outside the loop. No pass imports anything, so the store stays as
    // it is and every look finds the same two duplicates.
    const QString duplicates = packageWithTwoDuplicates();
    const QString broken = write("broken.krcd", "{\"version\": 3, \"exportedAt\": \"2025-03-04T14:05:00Z\", \"records\": []}");
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        QWidget frame;
        frame.resize(720, 1000);
        frame.show();
        // Built after the theme and the texts, so that its first layout uses them. It is a local
        // object with a parent, so it must be declared after the frame: it is then destroyed
        // first, and the frame does not try to delete it.
        RecordImportSheet sheet({imports(), desktop, notifications()}, &frame);
        sheet.show();
        QApplication::processEvents();
        EXPECT_EQ(sheet.windowTitle(), look.malay ? "Import Rekod" : "Import Records");
        EXPECT_TRUE(test::matchesThemedReference(sheet.panel()->grab().toImage(), "record_import_sheet", look.dark, look.malay));
        sheet.takeDroppedFile(duplicates);
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(sheet.panel()->grab().toImage(), "record_import_sheet_duplicates",
                                                 look.dark, look.malay));
        sheet.clearButton()->click();
        sheet.takeDroppedFile(broken);
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(sheet.panel()->grab().toImage(), "record_import_sheet_error", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace record_import_sheet_test
}  // namespace sk
