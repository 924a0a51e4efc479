/*
 * Tests how one level of the records browser is listed, searched, sorted, selected, deleted from
 * and opened. The fixture holds four streams: manual records, imported records, templates and
 * transit tables. A folder state and these streams make a listing, which showRecordFolder then
 * narrows by the search and sorts into the content on show. Selection reads the listing, before
 * the search, while deletion works from the state, the records and the selected ids.
 */
#include "state/records/record_folder_level.h"

#include "state/lists/bulk_selection_notifier.h"
#include "state/records/browser_records.h"

#include <gtest/gtest.h>

namespace sk {
namespace record_folder_level_test {
namespace {

using test::BrowserRecord;
using test::transitReference;

const RecordFolderState kSaved{.location = RecordLocation::savedRecords};
const RecordFolderState kImported{.location = RecordLocation::importedRecords};

// The title is "RPM" for whatever key is passed, so a test that uses another key, such as "f1",
// relies on the key and not on the title. Table and page titles are filled in exactly when their
// ids are given.
RecordFolderState templateFolder(const QString& key, std::optional<QString> table = std::nullopt,
                                 std::optional<QString> page = std::nullopt) {
    return {.location = RecordLocation::templateSubfolder,
            .templateRefId = key,
            .templateTitle = "RPM",
            .transitTableId = table,
            .transitTableTitle = table ? std::optional<QString>("Table") : std::nullopt,
            .transitTopicPageId = page,
            .transitTopicPageTitle = page ? std::optional<QString>("Page") : std::nullopt};
}

StudentSnapshot student(const QString& name, const QString& code) {
    return {.id = name, .displayName = name, .studentCode = code};
}

class RecordFolderLevelTest : public ::testing::Test {
protected:
    // Reads the streams at the moment of the call, so a test can assign a new stream value and
    // list again.
    RecordFolderListing listing(const RecordFolderState& state) const {
        return listRecordFolder(state, {manual, imported, templates, tables});
    }
    // Gives folder keys first and record ids after them, in the order shown, so one list
    // comparison covers both kinds of level.
    QStringList shownIds(const RecordFolderState& state, const QString& search, PageSortOption sort) const {
        const RecordFolderContent content = showRecordFolder(state, listing(state), search, sort);
        QStringList ids;
        for (const auto& folder : content.folders) ids << folder.key;
        for (const auto& record : content.records) ids << record->id;
        return ids;
    }

    // Listed newest first, from minute 60 down to 10. Page p1 of table T1 holds records of two
    // templates, f-rpm and f-tp, and template f-rpm has both transit and plain records, so the
    // tests can tell filtering by page from filtering by template. The title "maths" is in lower
    // case for the sorting test.
    AsyncValue<SavedRecordList> manual = AsyncValue<SavedRecordList>::data({
        BrowserRecord{"t-p1", "f-rpm", "RPM", 60, transitReference("T1", "p1"), "5 Bestari"},
        BrowserRecord{"plain-b", "f-rpm", "RPM", 50, std::nullopt, "5 Amanah"},
        BrowserRecord{"t-p2", "f-rpm", "RPM", 40, transitReference("T1", "p2"), "Kelas 4"},
        BrowserRecord{"plain-none", "f-rpm", "RPM", 30},
        BrowserRecord{"maths", "f1", "maths", 20, std::nullopt, "5 Amanah", {student("Siti Aminah", "SA-01")}},
        BrowserRecord{"t-p1-tp", "f-tp", "TP", 10, transitReference("T1", "p1")},
    });
    AsyncValue<SavedRecordList> imported = AsyncValue<SavedRecordList>::data({
        BrowserRecord{"i1", "f1", "Maths", 30, std::nullopt, "5 Amanah", {student("Ahmad Faiz", "AF")}},
        BrowserRecord{"i2", "f2", "Attendance", 20, std::nullopt, "5 Bestari", {student("Nur Izzah", "NI-07")}},
        BrowserRecord{"i3", "f3", "Behaviour", 10},
    });
    // Templates are loaded but empty, so folder titles such as "RPM" come from the records' own
    // snapshots.
    AsyncValue<std::vector<FormTemplate>> templates = AsyncValue<std::vector<FormTemplate>>::data({});
    // Left loading on purpose: the saved level still lists its folders, with the fallback titles
    // "Transit Table" and "Unknown Topic Tab" where a table would have given the name.
    AsyncValue<std::vector<TransitTable>> tables = AsyncValue<std::vector<TransitTable>>::loading();
};

TEST_F(RecordFolderLevelTest, EachLevelHasItsSearchContextAndSelectionScope) {
    // The scope keys of the table, topic page and template levels contain their ids, so selections
    // made in two different tables stay apart. The last flag is true for the three levels that
    // list folders and false for the two that list records.
    const std::pair<RecordFolderState, RecordFolderLevel> cases[] = {
        {kSaved, {PageViewContext::recordsSaved, "bulk-selection:records-saved-folders", true}},
        {kImported, {PageViewContext::recordsImported, "bulk-selection:records-imported", false}},
        {{.location = RecordLocation::transitTableSubfolder, .transitTableId = "T1", .transitTableTitle = "RPM"},
         {PageViewContext::recordsHome, "bulk-selection:records-transit-table:T1", true}},
        {{.location = RecordLocation::transitTopicPageSubfolder,
          .transitTableId = "T1",
          .transitTableTitle = "RPM",
          .transitTopicPageId = "p1",
          .transitTopicPageTitle = "Pecahan"},
         {PageViewContext::recordsHome, "bulk-selection:records-transit-topic:T1:p1", true}},
        {templateFolder("title:Math"), {PageViewContext::recordsHome, "bulk-selection:records-template:title:Math", false}},
    };
    for (const auto& [state, level] : cases) EXPECT_EQ(recordFolderLevel(state), level) << toText(state.location).toStdString();
}

TEST_F(RecordFolderLevelTest, TheTemplateLevelSortsByClassNameWithNoClassFirst) {
    // Ascending order is no class, "5 Amanah", "5 Bestari", "Kelas 4".
    EXPECT_EQ(shownIds(templateFolder("f-rpm"), "", PageSortOption::nameAsc),
              (QStringList{"plain-none", "plain-b", "t-p1", "t-p2"}))
        << "from the saved level the template's transit records are listed too";
    EXPECT_EQ(shownIds(templateFolder("f-rpm"), "", PageSortOption::nameDesc),
              (QStringList{"t-p2", "t-p1", "plain-b", "plain-none"}));
    // By time the same records run through minutes 30, 40, 50 and 60.
    EXPECT_EQ(shownIds(templateFolder("f-rpm"), "", PageSortOption::dateAsc),
              (QStringList{"plain-none", "t-p2", "plain-b", "t-p1"}));
}

TEST_F(RecordFolderLevelTest, ATemplateFolderInsideATopicPageListsAndSelectsOnlyThatPagesRecords) {
    const RecordFolderState inPage = templateFolder("f-rpm", "T1", "p1");
    EXPECT_EQ(shownIds(inPage, "", PageSortOption::dateDesc), (QStringList{"t-p1"}));
    // t-p1-tp lies on the same page but belongs to template f-tp, so it is neither listed nor
    // selectable here.
    EXPECT_EQ(listing(inPage).selectableIds, (QStringList{"t-p1"}));
    // With a table and no page, the records of both pages p1 and p2 count.
    EXPECT_EQ(listing(templateFolder("f-rpm", "T1")).selectableIds, (QStringList{"t-p1", "t-p2"}));
}

TEST_F(RecordFolderLevelTest, RecordsAreFoundByTemplateClassStudentNameOrCodeIgnoringCase) {
    EXPECT_EQ(shownIds(kImported, "AHMAD", PageSortOption::nameAsc), (QStringList{"i1"}));
    EXPECT_EQ(shownIds(kImported, "ni-07", PageSortOption::nameAsc), (QStringList{"i2"}));
    EXPECT_EQ(shownIds(kImported, "bestari", PageSortOption::nameAsc), (QStringList{"i2"}));
    EXPECT_EQ(shownIds(kImported, "behav", PageSortOption::nameAsc), (QStringList{"i3"}));
    // The imported level sorts by template title (Attendance, Behaviour, Maths), unlike a template
    // level, where the records share a template and are sorted by class.
    EXPECT_EQ(shownIds(kImported, "", PageSortOption::nameAsc), (QStringList{"i2", "i3", "i1"}))
        << "by template title";
    EXPECT_EQ(shownIds(templateFolder("f1"), "siti", PageSortOption::nameAsc), (QStringList{"maths"}));
    // A search without a hit in a level that has records is reported as noMatch, which is kept
    // apart from the empty state of a level without records.
    const RecordFolderContent none = showRecordFolder(kImported, listing(kImported), "nobody", PageSortOption::nameAsc);
    EXPECT_EQ(none.shown, RecordFolderContent::Shown::noMatch);
}

TEST_F(RecordFolderLevelTest, FoldersAreFoundByTitleButSelectAllStillSelectsEveryFolder) {
    // The titles compared are "RPM", "Transit Table" and "maths". There is no folder for f-tp,
    // because its one record is a transit record and is reached through the folder of T1.
    EXPECT_EQ(shownIds(kSaved, "", PageSortOption::nameAsc), (QStringList{"f-rpm", "transit-parent:T1", "f1"}))
        << "titles in code unit order: upper case before lower case";
    // A folder is dated by its newest record: f1 has minute 20 and T1 has minute 60. Dated by its
    // oldest, T1 would come first with minute 10.
    EXPECT_EQ(shownIds(kSaved, "", PageSortOption::dateAsc), (QStringList{"f1", "f-rpm", "transit-parent:T1"}));
    EXPECT_EQ(shownIds(kSaved, "MATH", PageSortOption::nameAsc), (QStringList{"f1"}));
    EXPECT_EQ(listing(kSaved).selectableIds, (QStringList{"transit-parent:T1", "f-rpm", "f1"}))
        << "the search does not narrow what Select All selects";
}

TEST_F(RecordFolderLevelTest, TheSavedLevelWaitsForItsTemplatesAndShowsAnErrorOfEitherStream) {
    // The manual records are loaded already, so the templates alone hold the saved level back.
    templates = AsyncValue<std::vector<FormTemplate>>::loading();
    EXPECT_EQ(listing(kSaved).status, RecordFolderListing::Status::loading);
    EXPECT_EQ(listing(kImported).status, RecordFolderListing::Status::ready) << "the imported level needs no templates";
    // An error in the templates is shown even though the records have data.
    templates = AsyncValue<std::vector<FormTemplate>>::error("broken");
    EXPECT_EQ(showRecordFolder(kSaved, listing(kSaved), "", PageSortOption::nameAsc).shown,
              RecordFolderContent::Shown::error);
    // Both streams must be loaded and without entries for the level to count as empty.
    manual = AsyncValue<SavedRecordList>::data({});
    templates = AsyncValue<std::vector<FormTemplate>>::data({});
    EXPECT_EQ(showRecordFolder(kSaved, listing(kSaved), "", PageSortOption::nameAsc).shown,
              RecordFolderContent::Shown::empty);
}

TEST_F(RecordFolderLevelTest, DeletingASelectionDeletesWhatItsLevelHolds) {
    const SavedRecordList& records = manual.data();
    // Selecting a template folder at the saved level takes its transit records too, the same four
    // records that opening the folder lists. The ids come in the order of the records passed in.
    EXPECT_EQ(recordIdsToDelete(kSaved, records, {"f-rpm"}), (QStringList{"t-p1", "plain-b", "t-p2", "plain-none"}));
    const RecordFolderState table{
        .location = RecordLocation::transitTableSubfolder, .transitTableId = "T1", .transitTableTitle = "RPM"};
    // At the table level the selected ids are topic pages, so records of both templates on p1 go.
    EXPECT_EQ(recordIdsToDelete(table, records, {"p1"}), (QStringList{"t-p1", "t-p1-tp"}));
    RecordFolderState page = table;
    page.location = RecordLocation::transitTopicPageSubfolder;
    page.transitTopicPageId = "p1";
    page.transitTopicPageTitle = "Pecahan";
    // Inside a topic page the selected ids are templates, limited to that page of that table.
    EXPECT_EQ(recordIdsToDelete(page, records, {"f-tp"}), (QStringList{"t-p1-tp"}));
    // At the imported level the selection already holds record ids. They come back in the order
    // selected, without a lookup: the list passed in is the manual one and contains neither i1 nor
    // i2.
    EXPECT_EQ(recordIdsToDelete(kImported, records, {"i2", "i1"}), (QStringList{"i2", "i1"}));
}

TEST_F(RecordFolderLevelTest, OpeningAFolderCarriesTheLevelsContext) {
    RecordFolderNotifier folder;
    const auto saved = listing(kSaved).folders;
    // The listing puts the transit folder first. Its key is "transit-parent:T1", but the opened
    // state carries the bare table id "T1".
    openRecordFolderEntry(folder, kSaved, saved[0]);
    EXPECT_EQ(folder.state(), (RecordFolderState{.location = RecordLocation::transitTableSubfolder,
                                                 .transitTableId = "T1",
                                                 .transitTableTitle = "Transit Table"}));
    // Opened from the saved level, a template folder gets no transit context, although f-rpm has
    // transit records.
    openRecordFolderEntry(folder, kSaved, saved[1]);
    EXPECT_EQ(folder.state(), (RecordFolderState{
                                  .location = RecordLocation::templateSubfolder, .templateRefId = "f-rpm", .templateTitle = "RPM"}));
    const RecordFolderState table = {
        .location = RecordLocation::transitTableSubfolder, .transitTableId = "T1", .transitTableTitle = "5A"};
    // The table title "5A" is taken over from the current state and is not replaced by the
    // fallback title.
    openRecordFolderEntry(folder, table, listing(table).folders[0]);
    const RecordFolderState page{.location = RecordLocation::transitTopicPageSubfolder,
                                 .transitTableId = "T1",
                                 .transitTableTitle = "5A",
                                 .transitTopicPageId = "p1",
                                 .transitTopicPageTitle = "Unknown Topic Tab"};
    EXPECT_EQ(folder.state(), page);
    // Folder 1 of page p1 is f-tp, whose record of minute 10 comes after the f-rpm record of
    // minute 60. The new state keeps table and page, which going back needs in order to return to
    // this page.
    openRecordFolderEntry(folder, page, listing(page).folders[1]);
    EXPECT_EQ(folder.state(), (RecordFolderState{.location = RecordLocation::templateSubfolder,
                                                 .templateRefId = "f-tp",
                                                 .templateTitle = "TP",
                                                 .transitTableId = "T1",
                                                 .transitTableTitle = "5A",
                                                 .transitTopicPageId = "p1",
                                                 .transitTopicPageTitle = "Unknown Topic Tab"}));
}

}  // namespace
}  // namespace record_folder_level_test
}  // namespace sk
