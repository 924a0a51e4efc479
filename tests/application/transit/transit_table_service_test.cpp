/*
 * Runs the transit table service against a real store in a temporary folder and checks what it
 * returns, what is stored afterwards and which changes wait in the outbox. Most tests wrap a call
 * in queuedBy, which empties the queue first, so the list it gives back belongs to that call
 * alone. Failures are provoked by refusing writes to a named part of the store. One group of tests
 * covers the life of a table: creating, copying, deleting, archiving and listing. The other covers
 * writes to the sheet of a table with two pages, where values from an earlier write have to be
 * merged and not lost.
 */
#include "application/transit/transit_service_fixture.h"
#include "application/transit/transit_topic_pages.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace transit_table_service_test {
namespace {

using test::errorOf;

// Adds nothing to the shared fixture; it gives these tests a suite of their own, as googletest
// names a suite after its fixture class.
class TransitTableServiceTest : public test::TransitServiceFixture {};

// Both the page title and the topic name come from the table's language. The page id is built from
// the table id, which lets other code work out the default page without looking it up.
TEST_F(TransitTableServiceTest, ANewTableHasOnePageTitledInItsLanguageAndAnEmptySheet) {
    const struct {
        TransitTableLanguage language;
        const char* title;
    } cases[] = {{TransitTableLanguage::english, "Topic 1"}, {TransitTableLanguage::bahasaMelayu, "Topik 1"}};
    for (const auto& row : cases) {
        CreateTransitTableInput input;
        input.classGroupId = kClassId;
        // The padded inputs show the clean-up: names are trimmed, the code is trimmed and put in
        // capitals (" ab " becomes "AB"), and a description of spaces alone becomes none, not an
        // empty string.
        input.templateName = QStringLiteral("  Borang Sains ");
        input.subjectName = QStringLiteral(" Sains ");
        input.tableCode = QStringLiteral(" ab ");
        input.description = QStringLiteral("   ");
        input.codeColorValue = 0xFF112233;
        input.language = row.language;
        QStringList queue;
        // Starts as a failure because the real result is only assigned inside the lambda; if the
        // lambda did not run, the assertion below would catch it.
        Result<TransitTable, TransitTableError> result = Failure(TransitTableError::notFound);
        queue = queuedBy([&] { result = service.createTable(input); });
        ASSERT_TRUE(result.isSuccess()) << row.title;
        const TransitTable table = result.value();
        EXPECT_EQ(storedTable(table.id), table);
        ASSERT_EQ(table.topicPages.size(), 1);
        EXPECT_EQ(table.topicPages[0], (TransitTopicPage{table.id + ":__page_default__", row.title, 0}));
        EXPECT_EQ(table.topicName, row.title);
        EXPECT_EQ(table.templateName, "Borang Sains");
        EXPECT_EQ(table.subjectName, "Sains");
        EXPECT_EQ(table.tableCode, "AB");
        EXPECT_EQ(table.description, std::nullopt);
        EXPECT_EQ(table.codeColorValue, 0xFF112233);
        EXPECT_TRUE(table.formDetailsExpanded);
        EXPECT_FALSE(table.isPinned || table.archived);
        EXPECT_EQ(table.schemaVersion, 1);
        EXPECT_EQ(table.createdAt, clock.now());
        const auto sheet = storedSheet(table.id);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->schemaVersion, 3);
        EXPECT_TRUE(sheet->rows.isEmpty());
        // The sheet has an id of its own, yet its queue entry below carries the table's id. Code
        // that handles the queue must look the sheet up by table.
        EXPECT_NE(sheet->id, table.id);
        EXPECT_EQ(queue, (QStringList{upsertOf("transit_table", table.id), upsertOf("transit_sheet", table.id)}));
    }
}

TEST_F(TransitTableServiceTest, ATableNeedsALiveClassAndAGoodCode) {
    // Created and then deleted, so that the store has known this id. A deleted class must be
    // refused just like one that has not existed.
    ClassGroup gone;
    gone.id = QStringLiteral("class-gone");
    gone.name = QStringLiteral("Old");
    ASSERT_TRUE(layer->classGroups().create(gone).isSuccess());
    ASSERT_TRUE(layer->classGroups().deleteById(gone.id).isSuccess());
    const struct {
        const char* why;
        QString classId;
        QString code;
    } cases[] = {
        {"no class", QString(), QString()},
        {"an unknown class", QStringLiteral("class-9"), QString()},
        {"a deleted class", gone.id, QString()},
        {"four characters", kClassId, QStringLiteral("ABCD")},
        {"a character outside the code's", kClassId, QStringLiteral("A_")},
    };
    for (const auto& row : cases) {
        CreateTransitTableInput input;
        input.classGroupId = row.classId;
        input.tableCode = row.code;
        // The queue is checked along with the error: a refused table must leave no entry behind
        // for the other side to receive.
        QStringList queue = queuedBy([&] {
            EXPECT_EQ(errorOf(service.createTable(input)), TransitTableError::invalidInput) << row.why;
        });
        EXPECT_TRUE(queue.isEmpty()) << row.why;
    }
    EXPECT_TRUE(layer->transitTables().getAll().value().empty());

    // The class is the one thing that has to be given. A blank code passes, although a code of
    // four letters or one with an underscore does not.
    CreateTransitTableInput blank;
    blank.classGroupId = kClassId;
    const auto table = service.createTable(blank);
    ASSERT_TRUE(table.isSuccess());
    EXPECT_EQ(table.value().templateName, "");
    EXPECT_EQ(table.value().tableCode, "");
    EXPECT_EQ(table.value().subjectName, "");
}

// A table without a sheet is a state the service tolerates. Creating reports success, and the
// sheet is made later by the first write that needs it. Copying a table is stricter, as a later
// test shows.
TEST_F(TransitTableServiceTest, ATableWhoseSheetCannotBeStoredGetsOneOnItsFirstSheetWrite) {
    test::LogCapture logs;
    // Armed before queuedBy runs. Emptying the queue there does not write to the sheets, so the
    // refusal is still waiting when the table is created.
    refuseNextWriteTo("transitsheets");
    TransitTable table;
    const QStringList queue = queuedBy([&] { table = created(); });
    EXPECT_EQ(queue, QStringList{upsertOf("transit_table", table.id)});
    EXPECT_FALSE(storedSheet(table.id));
    EXPECT_TRUE(logs.contains("TransitTableService: created table " + table.id + " but failed to create initial sheet"));

    // No sheet is stored at this point, so the note can only be found afterwards if the write made
    // the sheet itself.
    ASSERT_TRUE(service.saveColumnNote(table.id, QStringLiteral("s1"), QStringLiteral("student-1"), "Late").isSuccess());
    EXPECT_EQ(storedSheet(table.id)->rows.value("student-1").columnNotes.value("s1"), "Late");
}

// Labels are trimmed before " (Copy)" is added, so " Borang " becomes "Borang (Copy)". A subject
// of spaces alone becomes "Copy", and a description that is none stays none.
TEST_F(TransitTableServiceTest, ACopyTakesCopyLabelsAndIsNeitherPinnedNorArchived) {
    TransitTable source = created();
    source.templateName = QStringLiteral(" Borang ");
    source.tableCode = QStringLiteral("BS");
    source.subjectName = QStringLiteral("  ");
    source.topicName = QStringLiteral("Tenaga");
    source.description = std::nullopt;
    source.exportSubjectName = QStringLiteral("Sains Tahun 5");
    source.exportTeacherName = QStringLiteral("Cikgu Aminah");
    source.topicPages = {{QStringLiteral("page-a"), QStringLiteral("Tenaga"), 0}, {QStringLiteral("page-b"), QString(), 1}};
    source.isPinned = true;
    source.archived = true;
    store(source);
    // Moves time on, so that the copy's creation time cannot be mistaken for the one it would have
    // taken over from the source.
    clock.advanceMilliseconds(5000);

    const auto copy = service.duplicateTable(source.id);
    ASSERT_TRUE(copy.isSuccess());
    const TransitTable& made = copy.value();
    EXPECT_NE(made.id, source.id);
    EXPECT_EQ(made.templateName, "Borang (Copy)");
    // The result is longer than the three-character range and has characters that createTable
    // turns down: a copied code does not go through the same check.
    EXPECT_EQ(made.tableCode, "BS (Copy)");
    EXPECT_EQ(made.subjectName, "Copy");
    EXPECT_EQ(made.topicName, "Tenaga (Copy)");
    EXPECT_EQ(made.description, std::nullopt);
    EXPECT_EQ(made.exportSubjectName, "Sains Tahun 5 (Copy)");
    // The teacher's name stays as it is, while the subject name for export gets the copy label.
    EXPECT_EQ(made.exportTeacherName, "Cikgu Aminah");
    // Pages that are stored in the table keep their ids, so subtopics and values that refer to
    // page-a or page-b still match in the copy. Only the titles change, and the empty title of
    // page-b becomes "Copy".
    EXPECT_EQ(made.topicPages, (QList<TransitTopicPage>{{QStringLiteral("page-a"), QStringLiteral("Tenaga (Copy)"), 0},
                                                        {QStringLiteral("page-b"), QStringLiteral("Copy"), 1}}));
    EXPECT_FALSE(made.isPinned || made.archived);
    EXPECT_EQ(made.createdAt, clock.now());
    EXPECT_EQ(storedTable(made.id), made);

    // An empty template name stays empty, unlike the empty page title above.
    TransitTable blankName = created(QStringLiteral("   "));
    EXPECT_EQ(service.duplicateTable(blankName.id).value().templateName, "");
    EXPECT_EQ(errorOf(service.duplicateTable(QStringLiteral("missing"))), TransitTableError::notFound);
}

// A table without stored pages still has an implied default page whose id contains the table's own
// id. Values filed under that id must be moved to the copy's default page id, or the copy could no
// longer find them.
TEST_F(TransitTableServiceTest, ACopyOfAPagelessTableKeepsItsColumnsOnTheCopysDefaultPage) {
    TransitTable source = created();
    const QString sourcePage = defaultTopicPageId(source.id);
    source.topicPages.clear();
    source.topicName = QStringLiteral("Daya");
    // One column names no page and the other names the implied page outright. The first must stay
    // without a page, and the second must be pointed at the copy's page.
    source.subtopics = {{QStringLiteral("s1"), QStringLiteral("1.1"), 0, std::nullopt, std::nullopt},
                        {QStringLiteral("s2"), QStringLiteral("1.2"), 1, std::nullopt, sourcePage}};
    store(source);
    TransitSheet sheet = *storedSheet(source.id);
    TransitStudentRow row;
    row.subtopicValues = {{QStringLiteral("s1"), QStringLiteral("/")}, {QStringLiteral("s2"), QStringLiteral("TH")}};
    row.tpValue = QStringLiteral("5");
    // The source's page id occurs in three more places from here on: as a key of the TP values,
    // inside the note key "__tp__:<page>" and inside the shared form key "page:<page>:meta:...".
    // Keys made from a subtopic id, such as "column:s1:...", need no change because the copy keeps
    // its subtopic ids.
    row.tpValuesByPageId = {{sourcePage, QStringLiteral("5")}};
    row.columnNotes = {{"__tp__:" + sourcePage, QStringLiteral("Good")}, {QStringLiteral("s1"), QStringLiteral("Neat")}};
    row.rowUpdatedAt = clock.now();
    sheet.rows.insert(QStringLiteral("student-1"), row);
    sheet.subtopicSharedFormValues = Json{{("page:" + sourcePage + ":meta:__meta_initial_tp_value__").toStdString(), "4"},
                                          {"column:s1:meta:__meta_masa__", "08:00"}};
    store(sheet);

    TransitTable copy;
    const QStringList queue = queuedBy([&] { copy = service.duplicateTable(source.id).value(); });
    const QString copyPage = defaultTopicPageId(copy.id);
    // The implied page becomes a stored one in the copy, and takes its title from the topic name,
    // "Daya" with the copy label.
    EXPECT_EQ(copy.topicPages, (QList<TransitTopicPage>{{copyPage, QStringLiteral("Daya (Copy)"), 0}}));
    EXPECT_EQ(copy.subtopics[0].pageId, std::nullopt);
    EXPECT_EQ(copy.subtopics[1].pageId, copyPage);
    const TransitSheet copied = *storedSheet(copy.id);
    const TransitStudentRow copiedRow = copied.rows.value("student-1");
    EXPECT_EQ(copiedRow.subtopicValues, row.subtopicValues);
    EXPECT_EQ(copiedRow.tpValuesByPageId, (QMap<QString, QString>{{copyPage, QStringLiteral("5")}}));
    EXPECT_EQ(copiedRow.columnNotes,
              (QMap<QString, QString>{{"__tp__:" + copyPage, QStringLiteral("Good")}, {QStringLiteral("s1"), QStringLiteral("Neat")}}));
    EXPECT_EQ(copiedRow.rowUpdatedAt, row.rowUpdatedAt);
    EXPECT_EQ(copied.subtopicSharedFormValues,
              (Json{{("page:" + copyPage + ":meta:__meta_initial_tp_value__").toStdString(), "4"},
                    {"column:s1:meta:__meta_masa__", "08:00"}}));
    EXPECT_EQ(copied.schemaVersion, 3);
    EXPECT_EQ(queue, (QStringList{upsertOf("transit_table", copy.id), upsertOf("transit_sheet", copy.id)}));
    // The source sheet must come through unchanged, so the renaming of keys has to work on a copy
    // of the rows.
    EXPECT_EQ(storedSheet(source.id), sheet);
}

TEST_F(TransitTableServiceTest, ACopyOfATableWithoutASheetGetsAnEmptyOne) {
    const TransitTable source = created();
    // Removes the sheet behind the service's back while the table stays. Copying then has no
    // values to take over, but must not fail for that reason.
    ASSERT_TRUE(layer->transitSheets().deleteByTableId(source.id).isSuccess());
    const TransitTable copy = service.duplicateTable(source.id).value();
    ASSERT_TRUE(storedSheet(copy.id));
    EXPECT_TRUE(storedSheet(copy.id)->rows.isEmpty());
}

// Unlike creating, copying is all or nothing: a copy without its values would look complete but be
// empty. The new table must be gone again and the queue must hold nothing about it.
TEST_F(TransitTableServiceTest, ACopyWhoseSheetCannotBeStoredIsTakenBackAndNothingQueued) {
    const TransitTable source = created();
    refuseNextWriteTo("transitsheets");
    const QStringList queue =
        queuedBy([&] { EXPECT_EQ(errorOf(service.duplicateTable(source.id)), TransitTableError::storageError); });
    EXPECT_TRUE(queue.isEmpty());
    // With the copy taken back, the source is the one table left in the list.
    const auto live = layer->transitTables().getAll().value();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live.front().id, source.id);
}

// Both entries carry the table's id, with the table ahead of its sheet.
TEST_F(TransitTableServiceTest, DeletingATableDeletesItsSheetAndQueuesBothDeletes) {
    const TransitTable table = created();
    const QStringList queue = queuedBy([&] { EXPECT_TRUE(service.deleteTable(table.id).isSuccess()); });
    EXPECT_EQ(queue, (QStringList{deleteOf("transit_table", table.id), deleteOf("transit_sheet", table.id)}));
    EXPECT_EQ(errorOf(layer->transitTables().getById(table.id)), RepositoryError::notFound);
    EXPECT_FALSE(storedSheet(table.id));

    // Deleting an id that is not stored succeeds and still queues both deletes, so repeating a
    // delete does no harm on this side.
    const QStringList unknown = queuedBy([&] { EXPECT_TRUE(service.deleteTable(QStringLiteral("missing")).isSuccess()); });
    EXPECT_EQ(unknown, (QStringList{deleteOf("transit_table", "missing"), deleteOf("transit_sheet", "missing")}));
}

// The sheet must not be lost when the table's deletion fails; otherwise the user would keep a
// table whose values are gone.
TEST_F(TransitTableServiceTest, ATableThatCannotBeDeletedKeepsItsSheet) {
    const TransitTable table = created();
    refuseNextWriteTo("transittables");
    const QStringList queue =
        queuedBy([&] { EXPECT_EQ(errorOf(service.deleteTable(table.id)), TransitTableError::storageError); });
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_TRUE(storedSheet(table.id));
    EXPECT_EQ(storedTable(table.id), table);
}

TEST_F(TransitTableServiceTest, ArchivingUnpinsAndRestoringKeepsThePin) {
    const struct {
        bool pinned;
        bool archive;
        bool pinnedAfter;
    } cases[] = {{true, true, false}, {true, false, true}, {false, false, false}};
    // Each row reads as pinned before, archive or restore, pinned after. Archiving clears the pin;
    // restoring leaves it as it finds it.
    for (const auto& row : cases) {
        TransitTable table = created();
        table.isPinned = row.pinned;
        // Stored in the opposite state, so that every call makes a real change. This also gives
        // the second case a table that is archived and pinned at once, which archiving through the
        // service would not leave behind.
        table.archived = !row.archive;
        store(table);
        clock.advanceMilliseconds(1000);
        QStringList queue;
        queue = queuedBy([&] {
            const auto changed = service.setArchived(table.id, row.archive);
            // A failed ASSERT ends just the lambda and not the test, so the checks after queuedBy
            // still run.
            ASSERT_TRUE(changed.isSuccess());
            EXPECT_EQ(changed.value().archived, row.archive);
            EXPECT_EQ(changed.value().isPinned, row.pinnedAfter);
            EXPECT_EQ(changed.value().updatedAt, clock.now());
            EXPECT_EQ(storedTable(table.id), changed.value());
        });
        EXPECT_EQ(queue, QStringList{upsertOf("transit_table", table.id)});
    }
    const TransitTable table = created();
    // The two calls in a row show that the pin is flipped from its stored state and not simply
    // set.
    EXPECT_TRUE(service.togglePinned(table.id).value().isPinned);
    EXPECT_FALSE(service.togglePinned(table.id).value().isPinned);
    EXPECT_EQ(errorOf(service.togglePinned(QStringLiteral("missing"))), TransitTableError::notFound);
    ASSERT_TRUE(service.deleteTable(table.id).isSuccess());
    // Changing a deleted table gives the same error as an unknown id, so a late call cannot bring
    // it back.
    EXPECT_EQ(errorOf(service.setArchived(table.id, true)), TransitTableError::notFound);
}

TEST_F(TransitTableServiceTest, TheTableListsLeaveOutDeletedTablesAndArchivedOnesUnlessAsked) {
    const TransitTable shown = created(QStringLiteral("Shown"));
    const TransitTable archived = created(QStringLiteral("Archived"));
    const TransitTable deleted = created(QStringLiteral("Deleted"));
    ASSERT_TRUE(service.setArchived(archived.id, true).isSuccess());
    ASSERT_TRUE(service.deleteTable(deleted.id).isSuccess());
    const auto idsOf = [](const std::vector<TransitTable>& tables) {
        QStringList ids;
        for (const TransitTable& table : tables) ids << table.id;
        return ids;
    };
    // An unset optional means the list has not been reported yet, which an empty list could not
    // express. The last step depends on this, because the list it waits for is empty.
    std::optional<QStringList> live;
    std::optional<QStringList> all;
    // The lists arrive through the event loop and not during the call to listen, which is why
    // events are processed until both have come in.
    auto liveWatch = service.watchAllTables().listen([&](const auto& tables) { live = idsOf(tables); });
    auto allWatch = service.watchAllTables(true).listen([&](const auto& tables) { all = idsOf(tables); });
    while (!live || !all) QCoreApplication::processEvents();
    EXPECT_EQ(*live, QStringList{shown.id});
    EXPECT_EQ(*all, (QStringList{shown.id, archived.id}));
    // Forgets the first list, so that the loop below waits for the report caused by the archiving.
    live.reset();
    ASSERT_TRUE(service.setArchived(shown.id, true).isSuccess());
    while (!live) QCoreApplication::processEvents();
    EXPECT_TRUE(live->isEmpty());
}

// Once a change is stored, a failure to queue it must not be reported as a failure of the change.
// The caller sees success, and the missing entry is left to a warning in the log.
TEST_F(TransitTableServiceTest, AStoredChangeWhoseQueueEntryFailsStillSucceedsWithAWarning) {
    const TransitTable table = created();
    test::LogCapture logs;
    // The outbox keeps its entries under this name, so the table and sheet can still be written
    // while the queue cannot.
    refuseEveryWriteTo("app_settings");
    const auto pinned = service.togglePinned(table.id);
    acceptWrites();
    ASSERT_TRUE(pinned.isSuccess());
    EXPECT_TRUE(storedTable(table.id).isPinned);
    // The text names the operation, the step and the id, and exactly one warning is expected for
    // the one missing entry.
    const auto warnings = logs.withPrefix("togglePinned follow-up failed step=outbox id=" + table.id);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings.front().component, "TransitTableService");
    EXPECT_EQ(warnings.front().level, LogLevel::warning);

    refuseEveryWriteTo("app_settings");
    // The same rule holds for a sheet write and for a deletion, and the deletion has really taken
    // place, as the check after it shows.
    EXPECT_TRUE(service.saveColumnNote(table.id, QStringLiteral("s1"), QStringLiteral("student-1"), "Late").isSuccess());
    EXPECT_TRUE(service.deleteTable(table.id).isSuccess());
    acceptWrites();
    EXPECT_FALSE(storedSheet(table.id));
}

TEST_F(TransitTableServiceTest, GettingASheetCreatesAndQueuesItOnlyWhenMissing) {
    const TransitTable table = created();
    const TransitSheet existing = *storedSheet(table.id);
    // Getting a sheet that exists is a plain read: it hands back the stored one and queues
    // nothing.
    EXPECT_TRUE(queuedBy([&] { EXPECT_EQ(service.getOrCreateSheet(table.id).value(), existing); }).isEmpty());
    ASSERT_TRUE(layer->transitSheets().deleteByTableId(table.id).isSuccess());
    TransitSheet made;
    const QStringList queue = queuedBy([&] { made = service.getOrCreateSheet(table.id).value(); });
    EXPECT_EQ(queue, QStringList{upsertOf("transit_sheet", table.id)});
    EXPECT_EQ(storedSheet(table.id), made);
    // The deleted sheet is not revived; a new one with a new id takes its place.
    EXPECT_NE(made.id, existing.id);
}

// --- Sheet values

class TransitSheetValuesTest : public test::TransitServiceFixture {
protected:
    // Replaces the default page with two pages of short, known ids, so the tests can write keys
    // such as "__tp__:p2" out in full. p1 comes first, which makes it the page whose TP value is
    // mirrored in tpValue.
    TransitSheetValuesTest() {
        table = created();
        table.topicPages = {{QStringLiteral("p1"), QStringLiteral("Tenaga"), 0}, {QStringLiteral("p2"), QStringLiteral("Daya"), 1}};
        store(table);
    }
    // Reads from the store each time and not from a result in hand. A student without a row gives
    // an empty row, so this cannot tell the two apart. The sheet itself must exist.
    TransitStudentRow rowOf(const QString& studentId) { return storedSheet(table.id)->rows.value(studentId); }

    TransitTable table;
};

// A row has one TP value per page and also a single tpValue, which follows the first page. Saving
// for p2 changes that page's entry and leaves tpValue at 4.
TEST_F(TransitSheetValuesTest, ARowTakesItsTpValueByPageAndTheFirstPagesIsMirrored) {
    const struct {
        const char* why;
        std::optional<QString> page;
        QString tpValue;
        QMap<QString, QString> byPage;
    } cases[] = {
        {"the first page", QStringLiteral("p1"), QStringLiteral("5"), {{"p1", "5"}, {"p2", "2"}}},
        {"another page", QStringLiteral("p2"), QStringLiteral("3"), {{"p1", "4"}, {"p2", "3"}}},
        {"no page", std::nullopt, QStringLiteral("6"), {{"p1", "4"}, {"p2", "2"}}},
    };
    // Puts the same row back before each case, with 4 for p1 and 2 for p2, so the cases do not
    // build on one another.
    for (const auto& row : cases) {
        TransitSheet sheet = *storedSheet(table.id);
        TransitStudentRow stored;
        stored.tpValue = QStringLiteral("4");
        stored.tpValuesByPageId = {{"p1", "4"}, {"p2", "2"}};
        sheet.rows.insert(QStringLiteral("student-1"), stored);
        store(sheet);
        ASSERT_TRUE(service.saveRow(table.id, QStringLiteral("student-1"), {}, row.page, row.tpValue).isSuccess()) << row.why;
        const TransitStudentRow saved = rowOf(QStringLiteral("student-1"));
        EXPECT_EQ(saved.tpValuesByPageId, row.byPage) << row.why;
        // An unset page is not equal to "p2", so the case without a page expects the new value
        // here, as the first page does.
        EXPECT_EQ(saved.tpValue, row.page == QStringLiteral("p2") ? QStringLiteral("4") : row.tpValue) << row.why;
    }
}

TEST_F(TransitSheetValuesTest, ARowIsSavedOverWhatIsStoredNow) {
    ASSERT_TRUE(service.saveRow(table.id, QStringLiteral("student-1"), {{"s1", "/"}, {"s2", "TH"}}, std::nullopt, "").isSuccess());
    ASSERT_TRUE(service.saveColumnNote(table.id, QStringLiteral("s1"), QStringLiteral("student-1"), "Neat").isSuccess());
    clock.advanceMilliseconds(1000);
    // A caller that still holds the row from before knows only its own cell.
    const auto saved = service.saveRow(table.id, QStringLiteral("student-1"), {{"s2", ""}, {"s3", "/"}}, std::nullopt, "");
    ASSERT_TRUE(saved.isSuccess());
    const TransitStudentRow row = rowOf(QStringLiteral("student-1"));
    // The cells are merged into the stored row one by one: s1 was not passed and stays, s2 goes
    // from "TH" to an empty string but keeps its key, and s3 is added. The note written in between
    // survives as well.
    EXPECT_EQ(row.subtopicValues, (QMap<QString, QString>{{"s1", "/"}, {"s2", ""}, {"s3", "/"}}));
    EXPECT_EQ(row.columnNotes, (QMap<QString, QString>{{"s1", "Neat"}}));
    EXPECT_EQ(row.rowUpdatedAt, clock.now());
    // The caller gets the sheet as it was stored, including the cells it did not know about, and
    // can go on from there.
    EXPECT_EQ(saved.value(), *storedSheet(table.id));

    // A new row must start empty, without anything from the row of another student.
    ASSERT_TRUE(service.saveRow(table.id, QStringLiteral("student-2"), {{"s1", "/"}}, std::nullopt, "").isSuccess());
    EXPECT_TRUE(rowOf(QStringLiteral("student-2")).columnNotes.isEmpty());
}

TEST_F(TransitSheetValuesTest, ColumnValuesGoWhereTheirColumnKeySays) {
    TransitTable pageless = created(QStringLiteral("Pageless"));
    pageless.topicPages.clear();
    store(pageless);
    const QString defaultPage = defaultTopicPageId(pageless.id);
    // The key decides where a value goes: a subtopic id fills a cell, "__tp__:<page>" fills that
    // page's TP value, and "__tp__" alone stands for the first page, or for the default page if
    // the table has none. tpValue follows only when the first or the default page is written.
    const struct {
        const char* why;
        QString tableId;
        QString key;
        QMap<QString, QString> subtopics;
        QMap<QString, QString> byPage;
        QString tpValue;
    } cases[] = {
        {"a subtopic, empty", table.id, QStringLiteral("s1"), {{"s1", ""}}, {}, ""},
        {"the first page's TP", table.id, QStringLiteral("__tp__:p1"), {}, {{"p1", "5"}}, "5"},
        {"another page's TP", table.id, QStringLiteral("__tp__:p2"), {}, {{"p2", "5"}}, ""},
        {"the page-less TP", table.id, QStringLiteral("__tp__"), {}, {{"p1", "5"}}, "5"},
        {"the page-less TP of a table without pages", pageless.id, QStringLiteral("__tp__"), {}, {{defaultPage, "5"}}, "5"},
    };
    for (const auto& row : cases) {
        // The one case that expects a subtopic cell writes an empty value, to show that it is
        // stored and not skipped. The TP cases write "5".
        const QString value = row.subtopics.isEmpty() ? QStringLiteral("5") : QString();
        ASSERT_TRUE(service.saveColumnValues(row.tableId, row.key, {{"student-new", value}}).isSuccess()) << row.why;
        const TransitStudentRow saved = storedSheet(row.tableId)->rows.value("student-new");
        EXPECT_EQ(saved.subtopicValues, row.subtopics) << row.why;
        EXPECT_EQ(saved.tpValuesByPageId, row.byPage) << row.why;
        EXPECT_EQ(saved.tpValue, row.tpValue) << row.why;
        // Takes the rows out again, so that student-new has no row when the next case begins and
        // the write has to make one.
        TransitSheet cleared = *storedSheet(row.tableId);
        cleared.rows.clear();
        store(cleared);
    }
}

TEST_F(TransitSheetValuesTest, AColumnWriteLeavesOtherStudentsRowsUntouched) {
    ASSERT_TRUE(service.saveRow(table.id, QStringLiteral("student-1"), {{"s1", "/"}}, std::nullopt, "").isSuccess());
    const TransitStudentRow before = rowOf(QStringLiteral("student-1"));
    // Time moves on, so a row that was rewritten needlessly would give itself away by a later time
    // in the comparison below.
    clock.advanceMilliseconds(1000);
    test::LogCapture logs;
    ASSERT_TRUE(service.saveColumnValues(table.id, QStringLiteral("s2"), {{"student-2", "TH"}, {"student-3", "/"}}).isSuccess());
    EXPECT_EQ(rowOf(QStringLiteral("student-1")), before);
    EXPECT_EQ(rowOf(QStringLiteral("student-2")).subtopicValues.value("s2"), "TH");
    EXPECT_EQ(rowOf(QStringLiteral("student-3")).rowUpdatedAt, clock.now());
    // The count is that of the students in this write, two, and not of the rows in the sheet,
    // three.
    EXPECT_TRUE(logs.contains("TransitTableService: saveColumnValues tableId=" + table.id + " columnKey=s2 studentCount=2"));
}

// Spaces matter only when there is nothing else: a note of blanks and tabs counts as no note and
// its key is removed, while "  came late " is stored exactly as typed.
TEST_F(TransitSheetValuesTest, ANoteOfSpacesRemovesTheNoteAndOtherNotesKeepTheirSpaces) {
    ASSERT_TRUE(service.saveColumnNote(table.id, QStringLiteral("s1"), QStringLiteral("student-1"), "  came late ").isSuccess());
    EXPECT_EQ(rowOf(QStringLiteral("student-1")).columnNotes.value("s1"), "  came late ");
    ASSERT_TRUE(service.saveColumnNote(table.id, QStringLiteral("s1"), QStringLiteral("student-1"), " \t ").isSuccess());
    EXPECT_FALSE(rowOf(QStringLiteral("student-1")).columnNotes.contains("s1"));
}

TEST_F(TransitSheetValuesTest, SharedFormValuesDropOnlyTheEmptyOnes) {
    TransitSheet sheet = *storedSheet(table.id);
    // Starts from an older version number and a value already in place, to show that the write
    // raises the version to 3 and that a null removes what was stored under the same key.
    sheet.schemaVersion = 2;
    sheet.subtopicSharedFormValues = Json{{"column:s1:field:gone", "x"}};
    store(sheet);
    // An empty string, an empty list, an empty map and null are dropped. A single space, false and
    // 0 count as answers and stay, so a test for mere truth or blankness would lose data here.
    const QMap<QString, TransitSharedFormValue> values{
        {"empty", Json("")},       {"list", Json::array()},      {"map", Json::object()},
        {"gone", Json(nullptr)},   {"spaces", Json(" ")},        {"no", Json(false)},
        {"zero", Json(0)},         {"real", Json(5.0)},          {"nested", Json{{"a", Json::array({1, "b"})}}},
        {"when", Timestamp::fromMicrosecondsSinceEpoch(1'741'010'700'000'000, false)},
    };
    ASSERT_TRUE(service.saveSubtopicFullFormValues(table.id, QStringLiteral("s1"), values).isSuccess());
    const TransitSheet saved = *storedSheet(table.id);
    // Each key is the field's name behind "column:s1:field:". The real number stays 5.0 and does
    // not become 5, and the timestamp is stored as text in UTC.
    EXPECT_EQ(dumpJson(saved.subtopicSharedFormValues),
              R"({"column:s1:field:nested":{"a":[1,"b"]},"column:s1:field:no":false,"column:s1:field:real":5.0,)"
              R"("column:s1:field:spaces":" ","column:s1:field:when":"2025-03-03T14:05:00.000Z","column:s1:field:zero":0})");
    EXPECT_EQ(saved.schemaVersion, 3);
    // Shared form values belong to the column and not to a student, so saving them must not create
    // any rows.
    EXPECT_TRUE(saved.rows.isEmpty());
}

TEST_F(TransitSheetValuesTest, EachSheetWriteStampsTheTableAndQueuesTableThenSheet) {
    // Every kind of sheet write is wrapped to give a plain bool, so that they can share one loop.
    // A new method that writes to the sheet belongs in this list.
    const std::function<bool()> writes[] = {
        [&] { return service.saveRow(table.id, "student-1", {{"s1", "/"}}, QStringLiteral("p1"), "5").isSuccess(); },
        [&] { return service.saveColumnValues(table.id, "__tp__:p2", {{"student-1", "3"}}).isSuccess(); },
        [&] { return service.saveColumnNote(table.id, "s1", "student-1", "Neat").isSuccess(); },
        [&] { return service.saveSubtopicFullFormValues(table.id, "s1", {{"f", Json("x")}}).isSuccess(); },
    };
    for (const auto& write : writes) {
        // A second passes before each write, so the times below can only come from that write and
        // not from the one before.
        clock.advanceMilliseconds(1000);
        const QStringList queue = queuedBy([&] { EXPECT_TRUE(write()); });
        // The table goes first although the write was to its sheet, because the table's own time
        // has changed too.
        EXPECT_EQ(queue, (QStringList{upsertOf("transit_table", table.id), upsertOf("transit_sheet", table.id)}));
        EXPECT_EQ(storedTable(table.id).updatedAt, clock.now());
        EXPECT_EQ(storedSheet(table.id)->sheetUpdatedAt, clock.now());
    }
}

// Naming a page calls for the table, as only the table can say whether p1 is the first page and
// has to be mirrored. The bare "__tp__" key needs it to find the page at all.
TEST_F(TransitSheetValuesTest, AWriteThatNeedsTheFirstPageOfAMissingTableFails) {
    const QString missing = QStringLiteral("missing");
    EXPECT_EQ(errorOf(service.saveRow(missing, "student-1", {}, QStringLiteral("p1"), "5")), TransitTableError::notFound);
    EXPECT_EQ(errorOf(service.saveColumnValues(missing, "__tp__", {{"student-1", "5"}})), TransitTableError::notFound);
    // A sheet is there although both writes failed, but no value has reached it.
    EXPECT_TRUE(storedSheet(missing)->rows.isEmpty());
    // Writes that need no page do not look at the table; its time is simply not set.
    EXPECT_TRUE(service.saveColumnValues(missing, "s1", {{"student-1", "/"}}).isSuccess());
}

// The old value "/" must still be stored and nothing may be queued, or the other side would be
// told of a change that did not happen.
TEST_F(TransitSheetValuesTest, ASheetThatCannotBeStoredFailsTheWriteAndKeepsTheStoredOne) {
    ASSERT_TRUE(service.saveRow(table.id, "student-1", {{"s1", "/"}}, std::nullopt, "").isSuccess());
    const TransitSheet before = *storedSheet(table.id);
    refuseNextWriteTo("transitsheets");
    const QStringList queue = queuedBy([&] {
        EXPECT_EQ(errorOf(service.saveRow(table.id, "student-1", {{"s1", "TH"}}, std::nullopt, "")),
                  TransitTableError::storageError);
    });
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(storedSheet(table.id), before);
}

// Whatever happened since the service's last write, the next one must build on the stored sheet.
// Anything the service remembered from before would bring back old cells or lose new ones.
TEST_F(TransitSheetValuesTest, AWriteAfterAChangeOutsideTheServiceStartsFromTheSheetAsStoredThen) {
    const struct {
        const char* why;
        std::function<void()> outside;
        QMap<QString, QString> student2;  // student-2's cells after the service's next write
    } cases[] = {
        {"another writer stored a cell",
         [this] {
             // Adds a cell straight in the store. If the next write started from the service's own
             // last sheet, "TH" in s2 would be overwritten and lost.
             TransitSheet sheet = *storedSheet(table.id);
             sheet.rows[QStringLiteral("student-2")].subtopicValues.insert(QStringLiteral("s2"), QStringLiteral("TH"));
             store(sheet);
         },
         {{"s1", "/"}, {"s2", "TH"}}},
        {"the sheet was deleted",
         [this] { ASSERT_TRUE(layer->transitSheets().deleteByTableId(table.id).isSuccess()); },
         {}},
        {"the service's own write failed",
         [this] {
             // The cell s3 was refused by the store, so it must not slip in with the next write
             // that succeeds.
             refuseNextWriteTo("transitsheets");
             EXPECT_FALSE(service.saveRow(table.id, "student-2", {{"s3", "/"}}, std::nullopt, "").isSuccess());
         },
         {{"s1", "/"}}},
        {"another table's sheet was written",
         [this] {
             // Uses the same student id in another table, so a mix-up of the two sheets would show
             // as an extra s2 cell.
             const TransitTable other = created(QStringLiteral("Matematik"));
             EXPECT_TRUE(service.saveRow(other.id, "student-2", {{"s2", "/"}}, std::nullopt, "").isSuccess());
         },
         {{"s1", "/"}}},
    };
    for (const auto& change : cases) {
        // Drops what the previous case left, so that student-2 starts with s1 alone.
        ASSERT_TRUE(layer->transitSheets().deleteByTableId(table.id).isSuccess());
        ASSERT_TRUE(service.saveRow(table.id, "student-2", {{"s1", "/"}}, std::nullopt, "").isSuccess()) << change.why;
        change.outside();
        // Writes to another student on purpose: the cells of student-2 then show which sheet this
        // write started from. After the deletion they must be empty, not the "/" from before.
        const auto saved = service.saveRow(table.id, "student-1", {{"s1", "TH"}}, std::nullopt, "");
        ASSERT_TRUE(saved.isSuccess()) << change.why;
        EXPECT_EQ(saved.value(), *storedSheet(table.id)) << change.why;
        EXPECT_EQ(rowOf("student-2").subtopicValues, change.student2) << change.why;
        EXPECT_EQ(rowOf("student-1").subtopicValues, (QMap<QString, QString>{{"s1", "TH"}})) << change.why;
    }
}

}  // namespace
}  // namespace transit_table_service_test
}  // namespace sk
