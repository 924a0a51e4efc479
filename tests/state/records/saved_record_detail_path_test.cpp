/*
 * Checks the path of segments that savedRecordDetailPathSegments builds for one saved record. Each
 * Case gives a source, a template id and a raw source reference. The single parameterized test
 * puts them into a SavedRecord, passes it in with two loaded transit tables, and compares the
 * whole list, folder states included. Every expected path starts at the records root and ends with
 * the segment from file(); between them come the imported folder, or the saved folder with its
 * table, topic page and template folders.
 */
#include "state/records/saved_record_detail_path.h"

#include "domain/text/record_package_text.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_detail_path_test {
namespace {

using Name = RecordPathSegment::Name;

// Shared by the record under test and by file(), because the last segment's title is derived from
// the time of saving and the two must agree.
const Timestamp kSavedAt = Timestamp::fromMicrosecondsSinceEpoch(1'709'651'220'000'000);
const RecordPathSegment kRecords{Name::records, {}, RecordFolderState{}};
const RecordPathSegment kSaved{Name::savedRecords, {}, RecordFolderState{.location = RecordLocation::savedRecords}};
const RecordPathSegment kImported{Name::importedRecords, {}, RecordFolderState{.location = RecordLocation::importedRecords}};

// The last segment stands for the record itself, so it carries no folder state, unlike the
// segments before it.
RecordPathSegment file() { return {Name::title, recordPackageDisplayName(kSavedAt), std::nullopt}; }

// The id is fixed to t1, the id of the loaded table that the transit cases refer to.
RecordFolderState table(const QString& title) {
    return {.location = RecordLocation::transitTableSubfolder, .transitTableId = "t1", .transitTableTitle = title};
}

// With the default transit, the four transit fields stay empty, which describes a template folder
// directly under the saved level.
RecordFolderState templateFolder(const QString& key, const QString& title, TemplateFolderTransit transit = {}) {
    return {.location = RecordLocation::templateSubfolder,
            .templateRefId = key,
            .templateTitle = title,
            .transitTableId = transit.transitTableId,
            .transitTableTitle = transit.transitTableTitle,
            .transitTopicPageId = transit.transitTopicPageId,
            .transitTopicPageTitle = transit.transitTopicPageTitle};
}

struct Case {
    const char* name;
    RecordSource source;
    std::optional<QString> templateRefId;
    std::optional<QString> reference;
    std::vector<RecordPathSegment> segments;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class SavedRecordDetailPathTest : public ::testing::TestWithParam<Case> {};

TEST_P(SavedRecordDetailPathTest, TheRecordShowsWhereTheBrowserKeepsIt) {
    SavedRecord record;
    record.id = "r1";
    record.savedAt = kSavedAt;
    record.source = GetParam().source;
    record.templateRefId = GetParam().templateRefId;
    record.sourceReference = GetParam().reference;
    // Fixed for all cases, so the template folder is titled Math wherever one is expected.
    record.templateSnapshot.title = "Math";
    TransitTable loaded;
    loaded.id = "t1";
    // The padding must be trimmed: the expected folder title is "5A Maths".
    loaded.templateName = "  5A Maths ";
    TransitTable other;
    other.id = "t9";
    other.subjectName = "Science";
    // The unrelated table comes first, so taking the first table instead of matching the id would
    // title the folder Science.
    EXPECT_EQ(savedRecordDetailPathSegments(record, {other, loaded}), GetParam().segments);
}

// Imported records ignore a transit reference. Without a template id the key becomes "title:Math".
// In the full transit case, " t1 " is trimmed, the mode part is ignored, and "Unit+2%20A" decodes
// to "Unit 2 A". A topic page folder needs both id and title; with only one of them the folder is
// left out, but the template folder still carries the value that was given. An unknown table keeps
// its id t404 and is titled "Transit Table".
INSTANTIATE_TEST_SUITE_P(
    Records, SavedRecordDetailPathTest,
    ::testing::Values(
        Case{"imported", RecordSource::import_, "f1", std::nullopt, {kRecords, kImported, file()}},
        Case{"imported with a transit reference", RecordSource::import_, "f1",
             "transit_table:t1|topicPageId=p1|topicPageTitle=Fractions", {kRecords, kImported, file()}},
        Case{"saved by hand", RecordSource::manual, "f1", std::nullopt,
             {kRecords, kSaved, {Name::title, "Math", templateFolder("f1", "Math")}, file()}},
        Case{"without a template id", RecordSource::manual, std::nullopt, std::nullopt,
             {kRecords, kSaved, {Name::title, "Math", templateFolder("title:Math", "Math")}, file()}},
        Case{"transit with its topic page", RecordSource::manual, "f1",
             "transit_table: t1 |mode=full_form|topicPageId=p1|topicPageTitle=Unit+2%20A",
             {kRecords,
              kSaved,
              {Name::title, "5A Maths", table("5A Maths")},
              {Name::title, "Unit 2 A",
               RecordFolderState{.location = RecordLocation::transitTopicPageSubfolder,
                                 .transitTableId = "t1",
                                 .transitTableTitle = "5A Maths",
                                 .transitTopicPageId = "p1",
                                 .transitTopicPageTitle = "Unit 2 A"}},
              {Name::title, "Math", templateFolder("f1", "Math", {"t1", "5A Maths", "p1", "Unit 2 A"})},
              file()}},
        Case{"transit without topic page", RecordSource::manual, "f1", "transit_table:t1",
             {kRecords, kSaved, {Name::title, "5A Maths", table("5A Maths")},
              {Name::title, "Math", templateFolder("f1", "Math", {"t1", "5A Maths", std::nullopt, std::nullopt})},
              file()}},
        Case{"transit page id without title", RecordSource::manual, "f1", "transit_table:t1|topicPageId=p1",
             {kRecords, kSaved, {Name::title, "5A Maths", table("5A Maths")},
              {Name::title, "Math", templateFolder("f1", "Math", {"t1", "5A Maths", "p1", std::nullopt})},
              file()}},
        Case{"table no loaded table has", RecordSource::manual, "f1", "transit_table:t404|topicPageTitle=X",
             {kRecords,
              kSaved,
              {Name::title, "Transit Table",
               RecordFolderState{.location = RecordLocation::transitTableSubfolder,
                                 .transitTableId = "t404",
                                 .transitTableTitle = "Transit Table"}},
              {Name::title, "Math",
               templateFolder("f1", "Math", {"t404", "Transit Table", std::nullopt, "X"})},
              file()}}));

}  // namespace
}  // namespace saved_record_detail_path_test
}  // namespace sk
