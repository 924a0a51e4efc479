/*
 * Checks the life of a transit table: creating, saving, soft-deleting, listing, watching and
 * reviving it. Tables and sheets live in separate boxes of one store, and revival reads both: a
 * soft-deleted table comes back when a readable sheet exists for it. Several tests write to the
 * table box directly, either to plant damaged records or to act as a second writer that the
 * repository must notice. Times are small offsets from the epoch, with the manual clock supplying
 * the moment of deletion.
 */
#include "data/repositories/borv_transit_table_repository.h"

#include "data/data_store_fixture.h"
#include "data/mappers/transit_table_mapper.h"
#include "data/repositories/borv_transit_sheet_repository.h"
#include "data/transit_samples.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace borv_transit_table_repository_test {
namespace {

using test::sampleTransitSheet;
using test::sampleTransitTable;
using test::secondsAfterEpoch;

// Keeps both repositories on the same store, because revival takes the sheet repository as an
// argument and matches sheets to tables by table id.
class BorvTransitTableRepositoryTest : public test::DataStoreFixture {
protected:
    BorvTransitTableRepositoryTest() { openRepositories(); }

    // Must be called again after each reopen(), since both repositories belong to the store as it
    // was opened before.
    void openRepositories() {
        tables = BorvTransitTableRepository::open(*store, clock);
        sheets = BorvTransitSheetRepository::open(*store);
    }
    std::shared_ptr<borv::Box<TransitTableModel>> tableBox() const {
        return store->box<TransitTableModel>(BorvTransitTableRepository::kBoxName);
    }
    // A table soft-deleted at `deletedSeconds`, updated last at `updatedSeconds`.
    void storeDeleted(const QString& id, std::int64_t updatedSeconds) {
        // The time of deletion comes from the clock, 10,000 seconds after the epoch unless a test
        // advances it. The argument sets updatedAt alone, and soft deletion leaves that value in
        // place.
        TransitTable table = sampleTransitTable(id);
        table.updatedAt = secondsAfterEpoch(updatedSeconds);
        ASSERT_TRUE(tables->create(table).isSuccess());
        ASSERT_TRUE(tables->deleteById(id).isSuccess());
    }
    void storeSheet(const QString& tableId, std::int64_t updatedSeconds) {
        TransitSheet sheet = sampleTransitSheet(tableId);
        sheet.sheetUpdatedAt = secondsAfterEpoch(updatedSeconds);
        ASSERT_TRUE(sheets->save(sheet).isSuccess());
    }

    // Starts later than the table and sheet times used in the revival tests, so their sheets are
    // all older than the deletion. Revival therefore cannot depend on a sheet being newer than
    // deletedAt.
    test::ManualClock clock{secondsAfterEpoch(10'000)};
    std::unique_ptr<BorvTransitTableRepository> tables;
    std::unique_ptr<BorvTransitSheetRepository> sheets;
};

TEST_F(BorvTransitTableRepositoryTest, DeleteStampsOnlyDeletedAtAndStampsAgainOnASecondCall) {
    ASSERT_TRUE(tables->create(sampleTransitTable()).isSuccess());
    ASSERT_TRUE(tables->deleteById("table-1").isSuccess());
    EXPECT_EQ(tables->getById("table-1").error(), RepositoryError::notFound);
    // Read from the box because getById answers notFound for a soft-deleted table and cannot show
    // the stamp.
    EXPECT_EQ(*tableBox()->read(borv::Key("table-1"))->deletedAt, clock.now());

    clock.advanceMilliseconds(5000);
    ASSERT_TRUE(tables->deleteById("table-1").isSuccess());
    const auto stored = tableBox()->read(borv::Key("table-1"));
    EXPECT_EQ(*stored->deletedAt, clock.now());
    EXPECT_TRUE(stored->deletedAt->isUtc());
    // Deleting a table does not count as an update. Revival relies on this when it compares the
    // table's last update with the time of its sheet.
    EXPECT_EQ(stored->updatedAt, sampleTransitTable().updatedAt);

    // Deleting an unknown id succeeds, and it must not leave a new record behind just to hold a
    // deletion time.
    EXPECT_TRUE(tables->deleteById("never-stored").isSuccess());
    EXPECT_FALSE(tableBox()->containsKey(borv::Key("never-stored")));
}

TEST_F(BorvTransitTableRepositoryTest, CreateRevivesADeletedIdAndSaveWritesWhateverItIsGiven) {
    ASSERT_TRUE(tables->create(sampleTransitTable()).isSuccess());
    EXPECT_EQ(tables->create(sampleTransitTable()).error(), RepositoryError::alreadyExists);
    ASSERT_TRUE(tables->deleteById("table-1").isSuccess());
    // The id is free again once its table is soft-deleted, and the new table takes the place of
    // the old record, deletion mark included.
    ASSERT_TRUE(tables->create(sampleTransitTable()).isSuccess());
    EXPECT_EQ(tables->getById("table-1").value(), sampleTransitTable());

    TransitTable deleted = sampleTransitTable();
    // save() makes no check on the state of the table, so a caller holding a copy with deletedAt
    // set hides the table by saving it.
    deleted.deletedAt = secondsAfterEpoch(5000);
    ASSERT_TRUE(tables->save(deleted).isSuccess());
    EXPECT_EQ(tables->getById("table-1").error(), RepositoryError::notFound);
}

// A save of the table read or saved last with only a new time stores the record a full save of
// it would, and every later read, also after a restart, answers what is stored.
TEST_F(BorvTransitTableRepositoryTest, ARetimedSaveStoresWhatAFullSaveWouldAndReadsFollowIt) {
    TransitTable stored = sampleTransitTable();
    // Put into the box directly so the stored code is empty while the table read from it has
    // "Plants". In the first turn, changing just the time of the stored record would therefore
    // leave the code empty.
    stored.tableCode.clear();  // read as the topic name, and stored so by the next save
    ASSERT_TRUE(tableBox()->put(borv::Key("table-1"), TransitTableEntityMapper::toModel(stored)));

    TransitTable table = tables->getById("table-1").value();
    // Turn 1 saves the table as it was read, turn 2 saves it right after the repository's own
    // save, and both change the time alone (2001, 2002). Turn 3 also changes a label, so a save
    // that assumed a new time was the sole difference would lose it.
    for (int turn = 1; turn <= 3; ++turn) {
        table.updatedAt = secondsAfterEpoch(2000 + turn);
        if (turn == 3) table.subtopics[1].label = QStringLiteral("1.1.9");
        ASSERT_TRUE(tables->save(table).isSuccess());
        SCOPED_TRACE(turn);
        EXPECT_EQ(tables->getById("table-1").value(), table);
        const auto record = tableBox()->read(borv::Key("table-1"));
        // Mapping the whole table again gives the reference record. The JSON fields are compared
        // as text, so a shortcut must give the same text and not just the same meaning.
        const auto full = TransitTableEntityMapper::toModel(table);
        EXPECT_EQ(record->tableCode, "Plants");
        EXPECT_EQ(record->updatedAt, table.updatedAt);
        EXPECT_EQ(record->subtopicsJson, full->subtopicsJson);
        EXPECT_EQ(record->topicPagesJson, full->topicPagesJson);
        EXPECT_EQ(record->subtopicStarChoiceSettingsJson, full->subtopicStarChoiceSettingsJson);
        EXPECT_EQ(record->headerOverridesJson, full->headerOverridesJson);
    }
    // Reading after a restart shows the stored record without anything the earlier repository may
    // have remembered.
    reopen();
    openRepositories();
    EXPECT_EQ(tables->getById("table-1").value(), table);
}

TEST_F(BorvTransitTableRepositoryTest, AReadAfterAnotherWriterChangedTheBoxAnswersTheirTable) {
    ASSERT_TRUE(tables->create(sampleTransitTable()).isSuccess());
    TransitTable table = tables->getById("table-1").value();
    table.updatedAt = secondsAfterEpoch(3000);
    ASSERT_TRUE(tables->save(table).isSuccess());

    // The other writer's table keeps the same updatedAt of 3000 and differs in the subject alone,
    // so comparing times would not reveal the change.
    TransitTable theirs = table;
    theirs.subjectName = QStringLiteral("Matematik");
    ASSERT_TRUE(tableBox()->put(borv::Key("table-1"), TransitTableEntityMapper::toModel(theirs)));
    EXPECT_EQ(tables->getById("table-1").value(), theirs);

    // A save of the table this one read before the other write still stores it whole.
    table.updatedAt = secondsAfterEpoch(4000);
    ASSERT_TRUE(tables->save(table).isSuccess());
    // The older copy still says "Science" and overwrites "Matematik": the last save wins. Writing
    // just the new time into the box record would have left a mix of both tables.
    EXPECT_EQ(tableBox()->read(borv::Key("table-1"))->subjectName, "Science");

    ASSERT_TRUE(tables->deleteById("table-1").isSuccess());
    EXPECT_EQ(tables->getById("table-1").error(), RepositoryError::notFound);
}

TEST_F(BorvTransitTableRepositoryTest, GetAllKeepsArchivedTablesInIdOrderAndLeavesDeletedOnesOut) {
    // Stored before "a" so that the order of creation differs from the expected order of ids.
    TransitTable archived = sampleTransitTable(QStringLiteral("b"));
    archived.archived = true;
    ASSERT_TRUE(tables->create(archived).isSuccess());
    ASSERT_TRUE(tables->create(sampleTransitTable(QStringLiteral("a"))).isSuccess());
    ASSERT_TRUE(tables->create(sampleTransitTable(QStringLiteral("c"))).isSuccess());
    ASSERT_TRUE(tables->deleteById("c").isSuccess());

    const auto all = tables->getAll().value();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, "a");
    EXPECT_EQ(all[1].id, "b");
}

TEST_F(BorvTransitTableRepositoryTest, ADamagedTableIsLoggedUnderTheTransitNameAndAnsweredAsAStorageError) {
    auto damaged = TransitTableEntityMapper::toModel(sampleTransitTable());
    damaged->subtopicsJson = QStringLiteral("not json");
    // Written past the repository, so the damage first comes to light when the table is read.
    ASSERT_TRUE(tableBox()->put(borv::Key("table-1"), damaged));
    test::LogCapture logs;

    EXPECT_EQ(tables->getById("table-1").error(), RepositoryError::storageError);
    const auto lines = logs.withPrefix("BorvTransitTableRepository.getById error: ");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].component, "TransitRepo");
}

TEST_F(BorvTransitTableRepositoryTest, WatchAllLogsEachEmission) {
    test::LogCapture logs;
    std::vector<std::size_t> sizes;
    auto subscription = tables->watchAll().listen([&](const auto& list) { sizes.push_back(list.size()); });
    // Delivers the empty starting list by itself; the table is created in the next turn and gives
    // the second emission, whose log line ends differently.
    test::deliverChanges();
    ASSERT_TRUE(tables->create(sampleTransitTable()).isSuccess());
    test::deliverChanges();

    EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(logs.contains("watchAll: emitting 0 transit tables"));
    EXPECT_TRUE(logs.contains("watchAll: emitting 1 transit tables after box change"));
}

TEST_F(BorvTransitTableRepositoryTest, RevivalBringsBackDeletedTablesThatStillHaveSheets) {
    // The table was updated at 2000 and its sheet at 3000, so the revived table takes the later
    // time, 3000.
    storeDeleted("later-sheet", 2000);
    storeSheet("later-sheet", 3000);
    storeDeleted("earlier-sheet", 2000);
    // Here the sheet at 1500 is older than the table at 2000. Revival keeps the table's own time,
    // so updatedAt does not move backwards.
    storeSheet("earlier-sheet", 1500);
    storeDeleted("no-sheet", 2000);
    test::LogCapture logs;

    EXPECT_EQ(tables->reviveSoftDeletedTablesWithExistingSheets(*sheets), 2);

    const TransitTable later = tables->getById("later-sheet").value();
    EXPECT_FALSE(later.deletedAt.has_value());
    EXPECT_EQ(later.updatedAt, secondsAfterEpoch(3000));
    EXPECT_EQ(tables->getById("earlier-sheet").value().updatedAt, secondsAfterEpoch(2000));
    EXPECT_EQ(tables->getById("no-sheet").error(), RepositoryError::notFound);
    EXPECT_TRUE(logs.contains("reviveSoftDeletedTablesWithExistingSheets: revived 2 transit tables"));
}

TEST_F(BorvTransitTableRepositoryTest, RevivalSkipsDamagedTablesAndSheetsAndStartUpGoesOn) {
    storeDeleted("good", 2000);
    storeSheet("good", 3000);
    storeDeleted("damaged-sheet", 2000);
    auto badSheet = std::make_shared<TransitSheetModel>();
    badSheet->id = QStringLiteral("s");
    badSheet->tableId = QStringLiteral("damaged-sheet");
    // The row is a list where an object is required, so the sheet exists in the box but cannot be
    // read. Revival treats that as no reason to bring the table back.
    badSheet->rowsJson = QStringLiteral("{\"student\":[1]}");
    ASSERT_TRUE(store->box<TransitSheetModel>(BorvTransitSheetRepository::kBoxName)
                    ->put(borv::Key("damaged-sheet"), badSheet));
    auto badTable = TransitTableEntityMapper::toModel(sampleTransitTable(QStringLiteral("damaged-table")));
    // Deletion is marked on the model itself because the record is damaged before it is stored and
    // never passes through create().
    badTable->deletedAt = secondsAfterEpoch(4000);
    badTable->headerOverridesJson = QStringLiteral("{");
    ASSERT_TRUE(tableBox()->put(borv::Key("damaged-table"), badTable));
    // This sheet is readable and matches the table, so the broken header text is what keeps the
    // table from being revived.
    storeSheet("damaged-table", 3000);
    test::LogCapture logs;

    EXPECT_EQ(tables->reviveSoftDeletedTablesWithExistingSheets(*sheets), 1);
    EXPECT_TRUE(tables->getById("good").isSuccess());
    // The skipped records are inspected in the box: both must still be marked as deleted, so a
    // failed attempt has not half revived them.
    EXPECT_TRUE(tableBox()->read(borv::Key("damaged-sheet"))->deletedAt.has_value());
    EXPECT_TRUE(tableBox()->read(borv::Key("damaged-table"))->deletedAt.has_value());
    EXPECT_EQ(logs.withPrefix(
                      "reviveSoftDeletedTablesWithExistingSheets skipped the unreadable table damaged-table")
                  .size(),
              1);
    // The two kinds of damage are reported from different places: the table by the revival itself,
    // the sheet by the sheet repository's own read.
    EXPECT_EQ(logs.withPrefix("BorvTransitSheetRepository.getByTableId error: ").size(), 1);
}

TEST_F(BorvTransitTableRepositoryTest, ASecondRevivalAfterARestartChangesNothing) {
    storeDeleted("t1", 2000);
    storeSheet("t1", 3000);
    ASSERT_EQ(tables->reviveSoftDeletedTablesWithExistingSheets(*sheets), 1);
    // Taken after the first revival, as the state that a restart and a second run must leave
    // unchanged.
    const auto before = tables->getAll().value();

    reopen();
    openRepositories();
    int events = 0;
    auto subscription = tables->watchAll().listen([&](const auto&) { ++events; });
    // Lets the watch give its starting list before the revival runs, so a later write would show
    // up as a second event.
    QCoreApplication::processEvents();
    test::LogCapture logs;

    // The first run cleared the deletion mark for good, so "t1" is no longer a candidate even
    // though its sheet is still there. With nothing revived, the summary line is not logged
    // either.
    EXPECT_EQ(tables->reviveSoftDeletedTablesWithExistingSheets(*sheets), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(events, 1);  // only the first emission: nothing was written
    EXPECT_EQ(tables->getAll().value(), before);
    EXPECT_TRUE(logs.withPrefix("reviveSoftDeletedTablesWithExistingSheets").isEmpty());
}

}  // namespace
}  // namespace borv_transit_table_repository_test
}  // namespace sk
