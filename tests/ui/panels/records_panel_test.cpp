/*
 * Checks the records panel: its two folder entries with their counts, the list of recent manual
 * records, and the navigation between folders and records. Records are written through the saved
 * record service, and the panel is read back through shown(). With records to list, the entries
 * are the two folders, a separator and then the records, so the first record is at index 3.
 */
#include "data/saved_record_sample.h"
#include "data/transit_samples.h"
#include "ui/panels/secondary_panel_fixture.h"
#include "state/panels/panel_source_providers.h"
#include "state/records/record_folder_notifier.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/record_service_providers.h"

#include <gtest/gtest.h>

namespace sk {
namespace records_panel_test {
namespace {

class RecordsPanelTest : public test::SecondaryPanelFixture {
protected:
    // An upsert, so storing an id a second time replaces the record. That is how a test moves one
    // between folders. The version is cleared so that the title is expected without one.
    void store(const QString& id, std::int64_t savedAtMs, RecordSource source = RecordSource::manual,
               const QString& title = QStringLiteral("Quiz")) {
        SavedRecord record = test::sampleSavedRecord(id, savedAtMs);
        record.source = source;
        record.templateSnapshot.title = title;
        record.templateSnapshot.version.reset();
        ASSERT_TRUE(container->read(savedRecordServiceProvider).upsertSavedRecord(record).isSuccess());
    }
};

TEST_F(RecordsPanelTest, WithNoRecordsShowsTheFoldersWithNoRecentListAndNoExport) {
    open(NavDestination::records, "/records");
    EXPECT_EQ(shown().primaryTile->title, "Home");
    EXPECT_TRUE(shown().primaryTile->effectivelySelected());
    // With nothing to list, the separator is missing too: exactly the two folders remain.
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Saved Records", "Imported Records"}));
    EXPECT_EQ(shown().items[0].subtitle, "0 records");
    EXPECT_EQ(shown().items[1].subtitle, "0 records");
    EXPECT_EQ(shown().quickLinks.front().subtitle, "0 items");
    EXPECT_FALSE(shown().footer->exportButton.onTap);
    EXPECT_TRUE(shown().footer->importButton.onTap);
}

// Ids m00 to m30 are saved one second apart, so m30 is the newest. The imported record is newer
// still and would lead the list if imports were let in.
TEST_F(RecordsPanelTest, ListsTheThirtyNewestManualRecordsAndNeverImportedOnes) {
    for (int n = 0; n < 31; ++n) store(QString("m%1").arg(n, 2, 10, QChar('0')), 1'710'000'000'000 + n * 1000);
    store("i1", 1'720'000'000'000, RecordSource::import_, "Imported quiz");
    open(NavDestination::records, "/records/m30");
    const auto& items = shown().items;
    ASSERT_EQ(items.size(), 2u + 1u + 30u);
    EXPECT_TRUE(items[2].separator);
    // The folder counts every manual record, while the list stops at 30 and leaves out m00.
    EXPECT_EQ(items[0].subtitle, "31 records");
    EXPECT_EQ(items[1].subtitle, "1 record");
    EXPECT_EQ(items[3].title, "Quiz");
    EXPECT_EQ(items[3].titleMaxLines, 2);
    // The titles are equal, so the selection tells which record is where: the page of m30 is open
    // and index 3 is selected, which proves newest first.
    EXPECT_TRUE(items[3].effectivelySelected());
    EXPECT_FALSE(items[4].effectivelySelected());
    EXPECT_FALSE(titlesOf(items).contains("Imported quiz"));
    EXPECT_TRUE(shown().footer->exportButton.onTap);
}

// The title joins the table's name, the snapshot's title and the column label. Archiving the table
// must not cost the record that name.
TEST_F(RecordsPanelTest, ARecordOfATableFormIsTitledAfterItsArchivedTable) {
    TransitTable table = test::sampleTransitTable();
    table.id = "T1";
    table.templateName = "Math Year 4";
    table.archived = true;
    ASSERT_TRUE(container->read(transitTableRepositoryProvider).create(table).isSuccess());
    SavedRecord record = test::sampleSavedRecord("r1", 1'710'000'000'000);
    record.templateSnapshot.title = "rpm";
    // The id after the colon has to match the stored table. The label is percent-encoded, so
    // "Week%201" reads "Week 1".
    record.sourceReference = "transit_table:T1|columnLabel=Week%201";
    // Without a class the subtitle must not contain the " - " separator.
    record.classSnapshot.reset();
    record.source = RecordSource::manual;
    ASSERT_TRUE(container->read(savedRecordServiceProvider).upsertSavedRecord(record).isSuccess());
    open(NavDestination::records, "/records");
    ASSERT_EQ(shown().items.size(), 4u);
    EXPECT_EQ(shown().items[3].title, "Math Year 4: rpm - Week 1");
    EXPECT_FALSE(shown().items[3].subtitle.contains(" - "));
}

// Only the source changes between the writes; id and time stay the same. Both counts have to move
// together, or the record would be counted twice or not at all.
TEST_F(RecordsPanelTest, ARecordSwitchedBetweenImportedAndManualThroughAnUpsertMovesBetweenTheFolders) {
    store("r1", 1'710'000'000'000, RecordSource::import_, "Moved quiz");
    open(NavDestination::records, "/records");
    EXPECT_EQ(shown().items[0].subtitle, "0 records");
    EXPECT_EQ(shown().items[1].subtitle, "1 record");
    EXPECT_FALSE(titlesOf(shown().items).contains("Moved quiz"));

    store("r1", 1'710'000'000'000, RecordSource::manual, "Moved quiz");
    settle();
    EXPECT_EQ(shown().items[0].subtitle, "1 record");
    EXPECT_EQ(shown().items[1].subtitle, "0 records");
    EXPECT_TRUE(titlesOf(shown().items).contains("Moved quiz"));

    store("r1", 1'710'000'000'000, RecordSource::import_, "Moved quiz");
    settle();
    EXPECT_EQ(shown().items[0].subtitle, "0 records");
    EXPECT_EQ(shown().items[1].subtitle, "1 record");
    EXPECT_FALSE(titlesOf(shown().items).contains("Moved quiz"));
}

TEST_F(RecordsPanelTest, SavedRecordsOpensTheFolderFromARecordsPageAndStaysSelectedBesideTheRecord) {
    store("m1", 1'710'000'000'000);
    open(NavDestination::records, "/records/m1");
    shown().items[0].onTap();
    settle();
    EXPECT_EQ(router.state().location.path, "/records");
    // The path alone does not tell which folder is open, since /records serves the home view too;
    // the folder is kept in this provider.
    EXPECT_EQ(container->read(recordFolderProvider).state().location, RecordLocation::savedRecords);
    // Counts the tap alone: the router.go() inside open() does not pass through the panel's
    // callback.
    EXPECT_EQ(navigations, 1);
    shown().items[3].onTap();
    settle();
    EXPECT_EQ(router.state().location.path, "/records/m1");
    // The chosen folder outlives the move to the record's page, so both entries are selected at
    // once.
    EXPECT_EQ(selectedOf(shown().items), (QStringList{"Saved Records", "Quiz"}));
    EXPECT_FALSE(shown().primaryTile->effectivelySelected());
}

}  // namespace
}  // namespace records_panel_test
}  // namespace sk
