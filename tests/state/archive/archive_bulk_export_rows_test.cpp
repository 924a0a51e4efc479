/*
 * Checks that the rows kept for the bulk export list agree with filterArchiveRecords and follow a
 * changed set of items. Each test fills BulkExportItems, hands it to setItems and only then asks
 * rows for a search and a sort. Results are mostly compared as id lists, which idsOf draws from
 * rows and from shared records alike.
 */
#include "state/archive/archive_bulk_export_rows.h"

#include "state/archive/archive_item_filters.h"

#include <gtest/gtest.h>

namespace sk {
namespace archive_bulk_export_rows_test {
namespace {

Timestamp at(std::int64_t day) { return Timestamp::fromMicrosecondsSinceEpoch(day * 86'400'000'000LL); }

SharedSavedRecord recordOf(const char* id, const char* title, std::int64_t day, QStringList students = {}) {
    SavedRecord record;
    record.id = QString::fromUtf8(id);
    record.templateSnapshot.title = QString::fromUtf8(title);
    record.savedAt = at(day);
    for (const QString& name : students)
        record.students.push_back(StudentSnapshot{.id = name, .displayName = name});
    return std::make_shared<const SavedRecord>(std::move(record));
}

// SavedRecordList holds shared pointers while a row holds its id directly. The branch has to be
// chosen at compile time, since item->id would not compile for a plain row.
template <class List>
QStringList idsOf(const List& items) {
    QStringList ids;
    for (const auto& item : items) {
        if constexpr (std::is_same_v<List, SavedRecordList>)
            ids << item->id;
        else
            ids << item.id;
    }
    return ids;
}

// The rows kept for a search give what the archive tools' filter gives, whatever was searched or
// sorted before (the kept order and folded texts never go stale).
TEST(BulkExportRowIndex, RowsFollowTheArchiveSearchAndSortThroughRepeatedQueries) {
    // r1 and r3 share a title, so the index must settle a tie in the name sort just as the filter
    // does.
    const SavedRecordList records{recordOf("r1", "Spelling", 3, {"Aina"}),
                                  recordOf("r2", "attendance", 1, {"BADRUL"}),
                                  recordOf("r3", "Spelling", 2, {"Chong"}), recordOf("r4", "Zoo", 4)};
    BulkExportItems items;
    items.records = records;
    BulkExportRowIndex index;
    index.setItems(ArchivePackageKind::records, items);
    // One index answers these queries in turn, and the last repeats the first. An order or a match
    // list left over from a query in between would make the two sides differ.
    const struct {
        const char* search;
        PageSortOption sort;
    } queries[] = {{"", PageSortOption::nameAsc},         {"badrul", PageSortOption::nameAsc},
                   {" SPELL ", PageSortOption::dateDesc}, {"", PageSortOption::dateAsc},
                   {"  ", PageSortOption::nameDesc},      {"o", PageSortOption::nameDesc},
                   {"nothing", PageSortOption::dateAsc},  {"", PageSortOption::nameAsc}};
    for (const auto& query : queries) {
        const QString search = QString::fromUtf8(query.search);
        EXPECT_EQ(idsOf(index.rows(search, query.sort)),
                  idsOf(filterArchiveRecords(records, search, query.sort)))
            << "search \"" << query.search << "\"";
    }
}

TEST(BulkExportRowIndex, AChangedRecordShowsItsNewTextsAndARemovedOneLeaves) {
    BulkExportItems items;
    items.records = {recordOf("r1", "Spelling", 1), recordOf("r2", "Reading", 2)};
    BulkExportRowIndex index;
    index.setItems(ArchivePackageKind::records, items);
    // This read comes before the second setItems, so the index has already answered from the old
    // records when the new ones arrive.
    ASSERT_EQ(index.rows({}, PageSortOption::nameAsc).size(), 2u);

    // The store hands a new value for a changed record, under the same id.
    items.records = {recordOf("r1", "Writing", 1, {"Aina"})};
    index.setItems(ArchivePackageKind::records, items);
    const std::vector<BulkExportRow> rows = index.rows({}, PageSortOption::nameAsc);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, "Writing");
    // Without a class snapshot the subtitle opens with "No class", and the count keeps its plural
    // even for 1. Only the start is compared, so the text after the last bullet may vary.
    EXPECT_TRUE(rows[0].subtitle.startsWith("No class • 1 students • ")) << rows[0].subtitle.toStdString();
    EXPECT_EQ(idsOf(index.rows("aina", PageSortOption::nameAsc)), QStringList{"r1"});
    EXPECT_TRUE(index.rows("spelling", PageSortOption::nameAsc).empty());
}

}  // namespace
}  // namespace archive_bulk_export_rows_test
}  // namespace sk
