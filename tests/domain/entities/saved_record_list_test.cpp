/*
 * Exercises a list of shared records that is copied cheaply and changed one copy at a time. The
 * tests build a list, change a copy, and read the order back as ids, while other copies must still
 * read as they did. The counts from sharedAtStart() and sharedAtEnd() tell how many slots two
 * lists still have in common, so they hold down what a change may copy, not just its result. Long
 * growth is checked against a plain container filled in step, and moving against an empty list
 * left behind.
 */
#include "domain/entities/saved_record_list.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>

namespace sk {
namespace saved_record_list_test {
namespace {

SharedSavedRecord record(const QString& id) {
    SavedRecord made;
    made.id = id;
    // The record is const behind its pointer, so lists that hold the same pointer cannot edit it
    // under one another.
    return std::make_shared<const SavedRecord>(std::move(made));
}

// An empty list gives an empty text, which is what the rows that take everything off expect.
QString idsOf(const SavedRecordList& list) {
    QStringList ids;
    for (const SharedSavedRecord& each : list) ids << each->id;
    return ids.join(u' ');
}

// "a b c d e", built one record at a time at the end.
SavedRecordList fiveRecords() {
    SavedRecordList list;
    for (const char* id : {"a", "b", "c", "d", "e"}) list.push_back(record(QString::fromLatin1(id)));
    return list;
}

// One row: an edit made in place on a copy of "a b c d e", the ids expected afterwards, and the
// slots still shared. Slots are counted, not equal records: replacing "a" expects 0 at the end
// although b to e stay the same.
struct Change {
    const char* name;
    std::function<void(SavedRecordList&)> change;
    const char* expected;
    std::size_t sharedAtStart;  // with the list changed, by their slots
    std::size_t sharedAtEnd;
};

TEST(SavedRecordList, ChangesACopyAloneAndSharesTheSlotsAChangeAtAnEndLeaves) {
    const Change changes[] = {
        {"a record put first", [](SavedRecordList& l) { l.insert(l.begin(), record("new")); }, "new a b c d e", 0, 5},
        {"two records put first",
         [](SavedRecordList& l) {
             const SavedRecordList::Records two{record("x"), record("y")};
             l.insert(l.begin(), two.begin(), two.end());
         },
         "x y a b c d e", 0, 5},
        {"a record put last", [](SavedRecordList& l) { l.push_back(record("z")); }, "a b c d e z", 5, 0},
        {"the first two taken off", [](SavedRecordList& l) { l.erase(l.begin(), l.begin() + 2); }, "c d e", 0, 3},
        {"the last taken off", [](SavedRecordList& l) { l.pop_back(); }, "a b c d", 4, 0},
        {"the first replaced", [](SavedRecordList& l) { l.replace(l.begin(), l.begin() + 1, std::array{record("A")}); },
         "A b c d e", 0, 0},
        {"a record put in the middle", [](SavedRecordList& l) { l.insert(l.begin() + 2, record("m")); }, "a b m c d e", 0,
         0},
        {"the middle one taken off", [](SavedRecordList& l) { l.erase(l.begin() + 2); }, "a b d e", 0, 0},
        {"every record taken off", [](SavedRecordList& l) { l.erase(l.begin(), l.end()); }, "", 0, 0},
        {"cleared", [](SavedRecordList& l) { l.clear(); }, "", 0, 0},
        {"nothing changed", [](SavedRecordList& l) { l.replace(l.begin() + 1, l.begin() + 1, {}); }, "a b c d e", 5, 5},
    };
    for (const Change& each : changes) {
        // Built anew for each row, so no row begins with slots that an earlier row's change has
        // used.
        const SavedRecordList original = fiveRecords();
        SavedRecordList changed = original;
        each.change(changed);
        EXPECT_EQ(idsOf(changed), QString::fromLatin1(each.expected)) << each.name;
        // Would fail if a change were written through to the slots the two lists share.
        EXPECT_EQ(idsOf(original), QStringLiteral("a b c d e")) << each.name;
        EXPECT_EQ(changed.sharedAtStart(original), each.sharedAtStart) << each.name;
        EXPECT_EQ(changed.sharedAtEnd(original), each.sharedAtEnd) << each.name;
        EXPECT_EQ(changed.size(), std::size_t(changed.end() - changed.begin())) << each.name;
        // Equality has to agree with the texts: the row that changes nothing is the one that
        // compares equal.
        EXPECT_EQ(changed == original, QString::fromLatin1(each.expected) == QStringLiteral("a b c d e")) << each.name;
    }
}

TEST(SavedRecordList, TwoCopiesPuttingRecordsFirstKeepTheirOwn) {
    // As streams of one list do when each hands out a save of its own.
    const SavedRecordList original = fiveRecords();
    SavedRecordList first = original;
    SavedRecordList second = original;
    first.insert(first.begin(), record("one"));
    second.insert(second.begin(), record("two"));
    second.insert(second.begin(), record("three"));
    // Copied while "one" is first. When the first list then drops "one" and puts "five" in its
    // place, the slot of "one" is still read by this copy and must not be overwritten.
    SavedRecordList third = first;
    third.insert(third.begin(), record("four"));
    first.erase(first.begin());
    first.insert(first.begin(), record("five"));
    EXPECT_EQ(idsOf(original), QStringLiteral("a b c d e"));
    EXPECT_EQ(idsOf(first), QStringLiteral("five a b c d e"));
    EXPECT_EQ(idsOf(second), QStringLiteral("three two a b c d e"));
    EXPECT_EQ(idsOf(third), QStringLiteral("four one a b c d e"));
    // The first copy took the free slot before the list; the second made slots of its own.
    EXPECT_EQ(third.sharedAtEnd(original), 5U);
    // The last five ids read the same as the original's, yet no slot is shared, because the list
    // had to move to storage of its own.
    EXPECT_EQ(second.sharedAtEnd(original), 0U);
}

TEST(SavedRecordList, ALongListGrownAtEitherEndKeepsItsOrder) {
    SavedRecordList list;
    // The plain container gets the same pointers by the same steps, so it serves as the model of
    // the right order. The steps for 0 to 3 give "2 1 0 3": multiples of three go last, the others
    // first.
    SavedRecordList::Records expected;
    std::vector<SavedRecordList> kept;  // every tenth version, each still as it was made
    std::vector<SavedRecordList::Records> keptExpected;
    for (int n = 0; n < 1'000; ++n) {
        const SharedSavedRecord next = record(QString::number(n));
        if (n % 3 == 0) {
            list.push_back(next);
            expected.push_back(next);
        } else {
            list.insert(list.begin(), next);
            expected.insert(expected.begin(), next);
        }
        // Keeps 100 versions, for n = 0, 10 and so on to 990. Each may share slots with the list
        // that goes on growing, so later records must not show up in them.
        if (n % 10 == 0) {
            kept.push_back(list);
            keptExpected.push_back(expected);
        }
    }
    EXPECT_EQ(list, SavedRecordList(expected));
    for (std::size_t at = 0; at < kept.size(); ++at) EXPECT_EQ(kept[at], SavedRecordList(keptExpected[at])) << at;
}

TEST(SavedRecordList, AMovedListIsEmptyAndAtTellsOfAPlacePastTheEnd) {
    SavedRecordList list = fiveRecords();
    SavedRecordList moved = std::move(list);
    EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): what a moved list is, is told
    EXPECT_EQ(list.begin(), list.end());
    EXPECT_EQ(idsOf(moved), QStringLiteral("a b c d e"));
    // Place 4 is the last of five records and 5 is the first place outside, so the two checks
    // stand on either side of the bound.
    EXPECT_EQ(moved.at(4)->id, QStringLiteral("e"));
    EXPECT_THROW(static_cast<void>(moved.at(5)), std::out_of_range);
    // A list that has been moved from can be given new contents and used again.
    list = std::move(moved);
    EXPECT_EQ(idsOf(list), QStringLiteral("a b c d e"));
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace saved_record_list_test
}  // namespace sk
