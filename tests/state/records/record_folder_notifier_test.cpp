/*
 * Tests the notifier that holds which records folder is open. Its goTo operations each set a
 * complete state, and goBack works out the parent from the ids and titles in the current one,
 * since no history of visited folders is involved. The tests enter states through the public
 * operations, step back, and count change signals to see that setting an equal state stays silent.
 */
#include "state/records/record_folder_notifier.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>

namespace sk {

// GoogleTest calls this to print a state when a comparison fails. It stands in sk, outside the
// unnamed namespace, so that argument-dependent lookup finds it beside the state's type.
void PrintTo(const RecordFolderState& state, std::ostream* out) {
    // A missing value prints as none without quotes, which sets it apart from an empty string or
    // from the text "none".
    const auto field = [](const std::optional<QString>& value) {
        return value ? "\"" + value->toStdString() + "\"" : std::string("none");
    };
    *out << toText(state.location).toStdString() << " template=" << field(state.templateRefId) << "/"
         << field(state.templateTitle) << " table=" << field(state.transitTableId) << "/"
         << field(state.transitTableTitle) << " topicPage=" << field(state.transitTopicPageId) << "/"
         << field(state.transitTopicPageTitle);
}

namespace record_folder_notifier_test {
namespace {

const RecordFolderState kRoot{};
const RecordFolderState kSaved{.location = RecordLocation::savedRecords};
const RecordFolderState kImported{.location = RecordLocation::importedRecords};
// Shares its id and title with kTopicPage below, so that it is exactly the state expected after
// going back from there.
const RecordFolderState kTable{.location = RecordLocation::transitTableSubfolder,
                               .transitTableId = "t1",
                               .transitTableTitle = "5A Maths"};
const RecordFolderState kTopicPage{.location = RecordLocation::transitTopicPageSubfolder,
                                   .transitTableId = "t1",
                                   .transitTableTitle = "5A Maths",
                                   .transitTopicPageId = "p1",
                                   .transitTopicPageTitle = "Fractions"};

// Copies the transit parts as they are, including incomplete ones such as an id without a title,
// which the cases for going back depend on.
RecordFolderState templateFolder(TemplateFolderTransit transit) {
    return {.location = RecordLocation::templateSubfolder,
            .templateRefId = "f1",
            .templateTitle = "Attendance",
            .transitTableId = transit.transitTableId,
            .transitTableTitle = transit.transitTableTitle,
            .transitTopicPageId = transit.transitTopicPageId,
            .transitTopicPageTitle = transit.transitTopicPageTitle};
}

// Puts the notifier into a state, as the operations would have.
void enter(RecordFolderNotifier& folder, const RecordFolderState& state) {
    // A table or topic page state must have its ids and titles set, and a template state its
    // template id and title, because those optionals are dereferenced without a check. The transit
    // parts of a template are passed on as optionals and may be missing.
    switch (state.location) {
        case RecordLocation::root: return folder.goToRoot();
        case RecordLocation::savedRecords: return folder.goToSavedRecords();
        case RecordLocation::importedRecords: return folder.goToImportedRecords();
        case RecordLocation::transitTableSubfolder:
            return folder.goToTransitTableSubfolder(*state.transitTableId, *state.transitTableTitle);
        case RecordLocation::transitTopicPageSubfolder:
            return folder.goToTransitTopicPageSubfolder(*state.transitTableId, *state.transitTableTitle,
                                                        *state.transitTopicPageId, *state.transitTopicPageTitle);
        case RecordLocation::templateSubfolder:
            return folder.goToTemplateSubfolder(*state.templateRefId, *state.templateTitle,
                                                {state.transitTableId, state.transitTableTitle,
                                                 state.transitTopicPageId, state.transitTopicPageTitle});
    }
}

TEST(RecordFolderNotifierTest, BackGoesToTheParentLevelWithTheContextItCarries) {
    struct Case {
        const char* name;
        RecordFolderState from;
        RecordFolderState back;
    };
    // Going back leads to the deepest parent whose id and title are both present. A topic page
    // counts only if its table is complete as well: with t1, "5A Maths" and p1 but no page title
    // the parent is the table, and with a full page but no table title it is the saved level.
    const Case cases[] = {
        {"the root stays", kRoot, kRoot},
        {"saved records", kSaved, kRoot},
        {"imported records", kImported, kRoot},
        {"a transit table", kTable, kSaved},
        {"a topic page", kTopicPage, kTable},
        {"a template in a topic page", templateFolder({"t1", "5A Maths", "p1", "Fractions"}), kTopicPage},
        {"a template in a table", templateFolder({"t1", "5A Maths", {}, {}}), kTable},
        {"a template of the saved level", templateFolder({}), kSaved},
        {"a template whose topic page has no title", templateFolder({"t1", "5A Maths", "p1", {}}), kTable},
        {"a template with a topic page id alone", templateFolder({{}, {}, "p1", {}}), kSaved},
        {"a template whose table has no title", templateFolder({"t1", {}, {}, {}}), kSaved},
        {"a template with a topic page but a table without title", templateFolder({"t1", {}, "p1", "Fractions"}),
         kSaved},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        RecordFolderNotifier folder;
        enter(folder, row.from);
        // Stops the case if entering did not give the exact state, incomplete transit parts
        // included, so that a later mismatch can be put down to goBack.
        ASSERT_EQ(folder.state(), row.from);
        folder.goBack();
        EXPECT_EQ(folder.state(), row.back);
    }
}

TEST(RecordFolderNotifierTest, EveryOperationReplacesTheWholeState) {
    RecordFolderNotifier folder;
    folder.goToTemplateSubfolder("f1", "Attendance", {"t1", "5A Maths", "p1", "Fractions"});
    // Leaving out the last argument means no transit context; it does not mean keeping the current
    // one.
    folder.goToTemplateSubfolder("title:Quiz", "Quiz");
    EXPECT_EQ(folder.state(), (RecordFolderState{.location = RecordLocation::templateSubfolder,
                                                 .templateRefId = "title:Quiz",
                                                 .templateTitle = "Quiz"}))
        << "no transit context is left from the earlier folder";

    folder.goToTransitTopicPageSubfolder("t1", "5A Maths", "p1", "Fractions");
    // Going from a topic page to another table must drop the page, or p1 would appear to belong to
    // t2.
    folder.goToTransitTableSubfolder("t2", "6B Science");
    EXPECT_EQ(folder.state(), (RecordFolderState{.location = RecordLocation::transitTableSubfolder,
                                                 .transitTableId = "t2",
                                                 .transitTableTitle = "6B Science"}));
    folder.goToImportedRecords();
    EXPECT_EQ(folder.state(), kImported);
}

TEST(RecordFolderNotifierTest, OnlyRealChangesAreSignalled) {
    RecordFolderNotifier folder;
    QSignalSpy changed(&folder, &ProviderState::changed);
    // A new notifier is at the root already, so both calls lead to the state it has and signal
    // nothing.
    folder.goToRoot();
    folder.goBack();
    EXPECT_EQ(changed.count(), 0);
    folder.goToTransitTableSubfolder("t1", "5A Maths");
    // The repeated call has the same id and title, so the count stays at 1.
    folder.goToTransitTableSubfolder("t1", "5A Maths");
    EXPECT_EQ(changed.count(), 1);
    // The two steps go from the table to the saved records and on to the root. Each is a real
    // change, which brings the count from 1 to 3.
    folder.goBack();
    folder.goBack();
    EXPECT_EQ(folder.state(), kRoot);
    EXPECT_EQ(changed.count(), 3);
}

TEST(RecordFolderNotifierTest, EachLocationHasItsTextForm) {
    // The text is the type name, a dot and the name of the enumerator.
    EXPECT_EQ(toText(RecordLocation::root), "RecordLocation.root");
    EXPECT_EQ(toText(RecordLocation::transitTopicPageSubfolder), "RecordLocation.transitTopicPageSubfolder");
    EXPECT_EQ(toText(RecordLocation::templateSubfolder), "RecordLocation.templateSubfolder");
}

}  // namespace
}  // namespace record_folder_notifier_test
}  // namespace sk
