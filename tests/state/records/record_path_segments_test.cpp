/*
 * Tests the path shown above a records folder and the navigation behind its steps. Each case pairs
 * a folder state with the full list of segments it must give, from the records root to the current
 * folder. A segment that leads somewhere carries the state to open, and the last test checks that
 * goToRecordFolder turns such a state into exactly that state of the notifier.
 */
#include "state/records/record_path_segments.h"

#include <gtest/gtest.h>

namespace sk {
namespace record_path_segments_test {
namespace {

using Name = RecordPathSegment::Name;

const RecordFolderState kRoot{};
const RecordFolderState kSaved{.location = RecordLocation::savedRecords};
const RecordFolderState kTable{
    .location = RecordLocation::transitTableSubfolder, .transitTableId = "t1", .transitTableTitle = "5A Maths"};
const RecordFolderState kPage{.location = RecordLocation::transitTopicPageSubfolder,
                              .transitTableId = "t1",
                              .transitTableTitle = "5A Maths",
                              .transitTopicPageId = "p1",
                              .transitTopicPageTitle = "Fractions"};

// The title is a separate argument so that one case can leave it out and see the fallback.
RecordFolderState templateIn(TemplateFolderTransit transit, std::optional<QString> title = "Attendance") {
    return {.location = RecordLocation::templateSubfolder,
            .templateRefId = "f1",
            .templateTitle = std::move(title),
            .transitTableId = transit.transitTableId,
            .transitTableTitle = transit.transitTableTitle,
            .transitTopicPageId = transit.transitTopicPageId,
            .transitTopicPageTitle = transit.transitTopicPageTitle};
}

// Segments with a fixed name leave the title empty; Name::title marks those that show a title of
// their own.
const RecordPathSegment kRecords{Name::records, {}, kRoot};
const RecordPathSegment kToSaved{Name::savedRecords, {}, kSaved};

// The final segment stands for the folder already open, so it has no state to go to.
RecordPathSegment last(const QString& title) { return {Name::title, title, std::nullopt}; }

struct Case {
    const char* name;
    RecordFolderState state;
    std::vector<RecordPathSegment> segments;
};
// Lets GoogleTest print the case name for a parameter, which it would otherwise show as raw bytes.
void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class RecordPathSegmentsTest : public ::testing::TestWithParam<Case> {};

TEST_P(RecordPathSegmentsTest, EveryLevelShowsItsPathAndEachStepLeadsToItsFolder) {
    EXPECT_EQ(recordPathSegments(GetParam().state), GetParam().segments);
}

// The root has no path at all. Missing titles fall back to "Transit", "Topic Tab" and "Template",
// and the step back to an untitled table carries "Transit" in its target state too. Inside a
// template folder, a parent step appears only if its id and title are both known, and a page also
// needs its table: t1 without a title drops the table step and the complete "Fractions" step after
// it.
INSTANTIATE_TEST_SUITE_P(
    Levels, RecordPathSegmentsTest,
    ::testing::Values(
        Case{"root", kRoot, {}},
        Case{"saved", kSaved, {kRecords, {Name::savedRecords, {}, std::nullopt}}},
        Case{"imported", {.location = RecordLocation::importedRecords}, {kRecords, {Name::importedRecords, {}, std::nullopt}}},
        Case{"table", kTable, {kRecords, kToSaved, last("5A Maths")}},
        Case{"table without title",
             {.location = RecordLocation::transitTableSubfolder, .transitTableId = "t1"},
             {kRecords, kToSaved, last("Transit")}},
        Case{"topic page", kPage, {kRecords, kToSaved, {Name::title, "5A Maths", kTable}, last("Fractions")}},
        Case{"topic page without titles",
             {.location = RecordLocation::transitTopicPageSubfolder, .transitTableId = "t1", .transitTopicPageId = "p1"},
             {kRecords,
              kToSaved,
              {Name::title,
               "Transit",
               RecordFolderState{
                   .location = RecordLocation::transitTableSubfolder, .transitTableId = "t1", .transitTableTitle = "Transit"}},
              last("Topic Tab")}},
        Case{"template in a topic page",
             templateIn({"t1", "5A Maths", "p1", "Fractions"}),
             {kRecords, kToSaved, {Name::title, "5A Maths", kTable}, {Name::title, "Fractions", kPage}, last("Attendance")}},
        Case{"template in a topic page without title",
             templateIn({"t1", "5A Maths", "p1", std::nullopt}),
             {kRecords, kToSaved, {Name::title, "5A Maths", kTable}, last("Attendance")}},
        Case{"template in a table", templateIn({"t1", "5A Maths", std::nullopt, std::nullopt}),
             {kRecords, kToSaved, {Name::title, "5A Maths", kTable}, last("Attendance")}},
        Case{"template with a table id only", templateIn({"t1", std::nullopt, "p1", "Fractions"}),
             {kRecords, kToSaved, last("Attendance")}},
        Case{"template of the saved level", templateIn({}), {kRecords, kToSaved, last("Attendance")}},
        Case{"template without title", templateIn({}, std::nullopt), {kRecords, kToSaved, last("Template")}}));

TEST(RecordPathSegments, GoingToAStepsFolderMakesExactlyItsState) {
    // One notifier serves the whole loop, so parts left over from an earlier target would show up
    // as a difference in the next.
    RecordFolderNotifier folder;
    // The root comes last because a new notifier is there already, and as the first target it
    // would pass without any navigation.
    for (const RecordFolderState& target : {kPage, kTable, kSaved, templateIn({"t1", "5A Maths", "p1", "Fractions"}),
                                            templateIn({}), RecordFolderState{.location = RecordLocation::importedRecords},
                                            kRoot}) {
        goToRecordFolder(folder, target);
        EXPECT_EQ(folder.state(), target) << toText(target.location).toStdString();
    }
}

}  // namespace
}  // namespace record_path_segments_test
}  // namespace sk
