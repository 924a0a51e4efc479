/*
 * Checks a tally that follows the saved records from list to list against buildRecentFormUsage,
 * which counts a whole list afresh; after each change the two must agree. Lists are handed over as
 * the records stream does it, sharing unchanged slots with the list before, so the tally meets
 * realistic partial changes. One test walks through named edits, the other through random ones.
 * The tally carries its counts from one follow to the next, so it has to be given each list in
 * turn.
 */
#include "state/home/home_form_usage_tally.h"
#include "state/home/home_test_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <span>

namespace sk {
namespace home_form_usage_tally_test {
namespace {

using test::homeRecord;
using test::homeTemplate;

// Ten active forms, "f0" edited longest ago; records may also name "gone", which is not active.
std::vector<CombinedFormItem> tenForms() {
    std::vector<CombinedFormItem> forms;
    for (int n = 0; n < 10; ++n) {
        const QString id = QStringLiteral("f%1").arg(n);
        forms.emplace_back(homeTemplate(id, QStringLiteral("Form ") + id, 10'000, 5'000 - n));
    }
    return forms;
}

// The records stream's order: newest save first, equal saves in the order they were kept.
void sortNewestFirst(SavedRecordList::Records& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const SharedSavedRecord& a, const SharedSavedRecord& b) { return a->savedAt > b->savedAt; });
}

// Shared records are const, so a change means a copy under a new pointer. That new pointer is what
// marks the slot as changed when lists are compared.
SharedSavedRecord changed(const SharedSavedRecord& record, const std::function<void(SavedRecord&)>& change) {
    SavedRecord copy = *record;
    change(copy);
    return std::make_shared<const SavedRecord>(std::move(copy));
}

// A list that shares every record but the changed ones, as the records stream hands one out.
using Change = std::function<void(SavedRecordList::Records&)>;

// `before` changed by `change` as the records stream hands the change out: the new list shares
// the slots of `before` where the two agree at their start and end.
SavedRecordList changedAsStreamed(const SavedRecordList& before, const Change& change) {
    // Copies the pointers and not the records, so an untouched slot still compares equal to its
    // old self.
    SavedRecordList::Records after(before.begin(), before.end());
    change(after);
    // Neither shared run can be longer than the shorter list.
    const std::size_t shortest = std::min(before.size(), after.size());
    std::size_t kept = 0;
    while (kept < shortest && before[kept] == after[kept]) ++kept;
    std::size_t keptAtEnd = 0;
    // Counting the kept start in the bound stops the two runs from overlapping. Removing slot 1 of
    // 40 gives shortest 39, kept 1 and keptAtEnd 38, so one old slot is replaced by nothing.
    while (kept + keptAtEnd < shortest && before[before.size() - 1 - keptAtEnd] == after[after.size() - 1 - keptAtEnd])
        ++keptAtEnd;
    SavedRecordList next = before;
    // Swaps only the middle that differs. For an unchanged list both ranges are empty, and next
    // goes on sharing its slots with before.
    next.replace(next.begin() + std::ptrdiff_t(kept), next.end() - std::ptrdiff_t(keptAtEnd),
                 std::span(after).subspan(kept, after.size() - kept - keptAtEnd));
    return next;
}

struct Case {
    const char* name;
    Change change;
};

SavedRecordList startingList() {
    SavedRecordList records;
    // Newest first already, from 100 to 490 minutes ago. The forms f0 to f4 get six records each,
    // f5 and f6 five, and f7, f8 and f9 start unused.
    for (int n = 0; n < 40; ++n)
        records.push_back(homeRecord(QStringLiteral("r%1").arg(n), QStringLiteral("f%1").arg(n % 7), 100 + 10 * n));
    return records;
}

// "f3 2 @-60" for each form: its id, records and last use in minutes from now, to read a failure.
std::string wordsOf(const std::vector<RecentFormUsage>& usage) {
    std::string words;
    for (const RecentFormUsage& used : usage)
        words += used.formId.toStdString() + " " + std::to_string(used.recordCount) + " @" +
                 std::to_string((used.lastUsed.microsecondsSinceEpoch() - test::kHomeNow.microsecondsSinceEpoch()) / 60'000'000) + "; ";
    return words;
}

// Compares the words first, because they make a failure readable, and then the full values, which
// also cover what the words leave out or round to minutes.
void expectSameUsage(const HomeFormUsageTally& tally, const SavedRecordList& records,
                     const std::vector<CombinedFormItem>& forms, const char* name) {
    const std::vector<RecentFormUsage> expected = buildRecentFormUsage(sortedRecords(records), forms);
    const std::vector<RecentFormUsage> followed = tally.recentUsage(forms);
    EXPECT_EQ(wordsOf(followed), wordsOf(expected)) << name;
    EXPECT_EQ(followed, expected) << name;
}

TEST(HomeFormUsageTally, FollowsEachChangeOfTheListAsACountOfTheWholeListWould) {
    const std::vector<CombinedFormItem> forms = tenForms();
    // The rows build on one another: each edits the list the row before it left, so their order
    // and indices belong together. The third row inserts at 3 because 115 minutes lies between r1
    // at 110 and r2 at 120, the delete at 0 hits "new" from the first row, and the erase at 1 hits
    // r0, the newest record of f0.
    const Case cases[] = {
        {"a newer record", [](SavedRecordList::Records& r) { r.insert(r.begin(), homeRecord("new", "f3", 1)); }},
        {"an older record", [](SavedRecordList::Records& r) { r.push_back(homeRecord("old", "f9", 100'000)); }},
        {"a first record of an unused form", [](SavedRecordList::Records& r) { r.insert(r.begin() + 3, homeRecord("f8-1", "f8", 115)); }},
        {"the newest record of a form deleted",
         [](SavedRecordList::Records& r) { r[0] = changed(r[0], [](SavedRecord& s) { s.deletedAt = test::minutesBeforeNow(0); }); }},
        {"a form's newest record removed outright", [](SavedRecordList::Records& r) { r.erase(r.begin() + 1); }},
        {"a record moved to another form",
         [](SavedRecordList::Records& r) { r[5] = changed(r[5], [](SavedRecord& s) { s.templateRefId = QStringLiteral("f2"); }); }},
        {"an old record saved again and moved to the top",
         [](SavedRecordList::Records& r) {
             // The sort then carries the record from the middle to the top, so the changed stretch
             // spans all the slots in between.
             r[30] = changed(r[30], [](SavedRecord& s) { s.savedAt = test::minutesBeforeNow(0); });
             sortNewestFirst(r);
         }},
        {"records naming no form, an empty id or an inactive form",
         [](SavedRecordList::Records& r) {
             // They are the newest saves yet must not show up in the usage: one has no form id,
             // one an empty id, and "gone" is not among the ten forms.
             r.insert(r.begin(), {homeRecord("none", std::nullopt, 0), homeRecord("empty", QString(), 0), homeRecord("gone", "gone", 0)});
         }},
        {"three forms last used at one instant, the later kept first",
         [](SavedRecordList::Records& r) {
             r.insert(r.begin(), {homeRecord("t5", "f5", 0), homeRecord("t1", "f1", 0), homeRecord("t4", "f4", 0)});
         }},
        {"seven forms at one instant across the fifth place",
         [](SavedRecordList::Records& r) {
             // Minus one minute puts them after the test's now and so ahead of the records before
             // them. Each goes in at the front, which leaves f1 first and f6 last.
             for (const char* id : {"f6", "f0", "f2", "f9", "f3", "f7", "f1"})
                 r.insert(r.begin(), homeRecord(QStringLiteral("s-") + id, id, -1));
         }},
        {"the same records again", [](SavedRecordList::Records&) {}},
        {"every record read again as new values",
         [](SavedRecordList::Records& r) {
             // Equal values under new pointers: no slot matches at either end, so the whole list
             // is replaced while the usage must stay the same.
             for (SharedSavedRecord& record : r) record = std::make_shared<const SavedRecord>(*record);
         }},
        {"a batch of 600 older records",
         [](SavedRecordList::Records& r) {
             // Sixty records for each of the ten forms, older than the one saved 100'000 minutes
             // ago, so the counts grow while the last uses stay.
             for (int n = 0; n < 600; ++n) r.push_back(homeRecord(QStringLiteral("b%1").arg(n), QStringLiteral("f%1").arg(n % 10), 200'000 + n));
         }},
        {"a form's every record deleted",
         [](SavedRecordList::Records& r) {
             // The records stay in the list, marked as deleted, so the tally has to take them out
             // by their content and not by their absence.
             for (SharedSavedRecord& record : r)
                 if (record->templateRefId == QStringLiteral("f3"))
                     record = changed(record, [](SavedRecord& s) { s.deletedAt = test::minutesBeforeNow(0); });
         }},
        {"every record removed", [](SavedRecordList::Records& r) { r.clear(); }},
        {"records again after none",
         [](SavedRecordList::Records& r) {
             // Starts from the empty list the row before left, so nothing is shared and the counts
             // must build up from zero.
             const SavedRecordList again = startingList();
             r.assign(again.begin(), again.end());
         }},
    };
    HomeFormUsageTally tally;
    SavedRecordList records = startingList();
    tally.follow(records);
    expectSameUsage(tally, records, forms, "the starting list");
    for (const Case& each : cases) {
        // Changed as a copy of what the tally follows, as the records stream hands out a new list.
        records = changedAsStreamed(records, each.change);
        tally.follow(records);
        expectSameUsage(tally, records, forms, each.name);
    }
}

TEST(HomeFormUsageTally, AgreesWithACountOfTheWholeListOverManyRandomWrites) {
    // Saves, edits, deletions and removals in any order, at instants that often coincide.
    const std::vector<CombinedFormItem> forms = tenForms();
    // A fixed seed repeats the same writes on each run of a build, so a failing step can be
    // reached again.
    std::mt19937 random(116);
    // Gives 0 up to below - 1; below must not be 0, as it is the divisor.
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    SavedRecordList records = startingList();
    HomeFormUsageTally tally;
    tally.follow(records);
    for (int step = 0; step < 400; ++step) {
        const int what = pick(4);
        records = changedAsStreamed(records, [&](SavedRecordList::Records& r) {
            // An empty list forces an addition, since the other branches pick a slot and need at
            // least one.
            if (what == 0 || r.empty()) {
                // The form runs up to f10, which is not one of the ten, so some records name an
                // inactive form. With just sixty possible minutes, equal save times come up often.
                r.push_back(homeRecord(QStringLiteral("n%1").arg(step), QStringLiteral("f%1").arg(pick(11)), pick(60)));
            } else if (what == 1) {
                SharedSavedRecord& record = r[std::size_t(pick(int(r.size())))];
                record = changed(record, [&](SavedRecord& s) {
                    // An edit can change the time and the form together, so one form loses a
                    // record and another gains it in a single step. The record may already be
                    // deleted and stays so.
                    s.savedAt = test::minutesBeforeNow(pick(60));
                    s.templateRefId = QStringLiteral("f%1").arg(pick(10));
                });
            } else if (what == 2) {
                SharedSavedRecord& record = r[std::size_t(pick(int(r.size())))];
                // May pick a record that is already deleted; that must not be taken off the count
                // twice.
                record = changed(record, [](SavedRecord& s) { s.deletedAt = test::minutesBeforeNow(0); });
            } else {
                r.erase(r.begin() + pick(int(r.size())));
            }
            // New records are appended and edits change times, so the order has to be restored
            // before the list is handed on.
            sortNewestFirst(r);
        });
        tally.follow(records);
        // Names the step in a failure message, since the random writes have no names of their own.
        const std::string name = "step " + std::to_string(step);
        expectSameUsage(tally, records, forms, name.c_str());
    }
}

}  // namespace
}  // namespace home_form_usage_tally_test
}  // namespace sk
