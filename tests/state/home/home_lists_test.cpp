/*
 * Checks how the home screen's content is worked out from plain lists of records, forms, classes,
 * groups and notes. The items come from small makers that count time in minutes back from one
 * fixed now, so an expected order can be read off the minute numbers. The single steps (sorting,
 * form usage, quick start, timeline, layout, ages, notes) are tested on their own, and
 * deriveHomeScreenState is tested with loading, failed and loaded sources. Form usage has to be
 * built before the quick start steps, because their form previews are picked from it. Many checks
 * compare whole lists of ids or routes, so a failure shows the order that came out.
 */
#include "state/home/home_layout.h"
#include "state/home/home_lists.h"
#include "state/home/home_quick_start.h"
#include "state/home/home_screen_state.h"
#include "state/home/home_test_items.h"
#include "state/home/home_timeline.h"
#include "state/records/recent_saved_records.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace sk {
namespace home_lists_test {
namespace {

using test::homeClass;
using test::homeGroup;
using test::homeRecord;
using test::homeTableForm;
using test::homeTemplate;
using test::minutesBeforeNow;

// Needs rows with a plain id member. CombinedFormItem gives its id through a call and records sit
// behind shared pointers, so those are collected by other loops.
template <class Rows>
QStringList idsOf(const Rows& rows) {
    QStringList ids;
    for (const auto& row : rows) ids << row.id;
    return ids;
}

QStringList idsOfRecords(const SavedRecordList& records) {
    QStringList ids;
    for (const SharedSavedRecord& record : records) ids << record->id;
    return ids;
}

// Creation and last edit get the same time, so a test's minute number holds whichever of the two a
// function ranks by.
CombinedFormItem form(const QString& id, std::int64_t updatedMinutesAgo) {
    return CombinedFormItem(homeTemplate(id, QStringLiteral("Form ") + id, updatedMinutesAgo, updatedMinutesAgo));
}

// The deleted item of each kind stands at minute 0, newer than its neighbours, so it would come
// out first if the sort failed to drop it. The classes and groups are given oldest first, so the
// sort also has to turn them round.
TEST(HomeLists, DeletedItemsAreNeverListedEvenWhenNewest) {
    // homeRecord returns a pointer to a const record, so the record is copied, marked as deleted
    // and wrapped in a new pointer.
    SavedRecord deleted = *homeRecord("gone", "f1", 0);
    deleted.deletedAt = minutesBeforeNow(0);
    const SavedRecordList records{std::make_shared<const SavedRecord>(deleted), homeRecord("r1", "f1", 5),
                                  homeRecord("r2", "f1", 9)};
    EXPECT_EQ(idsOfRecords(sortedRecords(records)), (QStringList{"r1", "r2"}));

    ClassGroup gone = homeClass("gone", 0);
    gone.deletedAt = minutesBeforeNow(0);
    EXPECT_EQ(idsOf(sortedClasses({homeClass("old", 900), gone, homeClass("new", 10)})), (QStringList{"new", "old"}));
    Group goneGroup = homeGroup("gone", 0);
    goneGroup.deletedAt = minutesBeforeNow(0);
    EXPECT_EQ(idsOf(sortedGroups({homeGroup("old", 900), goneGroup, homeGroup("new", 10)})), (QStringList{"new", "old"}));
}

// A sort with a limit must give exactly the front of the full sort, even where the cut falls
// between items with equal times. The same expected list serves classes and groups.
TEST(HomeLists, TheNewestFewClassesAndGroupsAreTheFirstOfTheWholeOrder) {
    // Equal creation times go by id, and one id twice at one time keeps the order given.
    std::vector<ClassGroup> classes;
    std::vector<Group> groups;
    for (const auto& [id, minutesAgo] : std::vector<std::pair<QString, int>>{
             {"k", 30}, {"c", 5}, {"a", 5}, {"j", 90}, {"b", 5}, {"i", 1}, {"h", 60}, {"g", 5}, {"f", 2}, {"e", 2}})
        classes.push_back(homeClass(id, minutesAgo));
    // Same id and time as the "a" already in the list, but added last, so it has to stay behind
    // that one. The name is what tells the two apart.
    ClassGroup twin = homeClass("a", 5);
    twin.name = QStringLiteral("second a");
    classes.push_back(twin);
    ClassGroup gone = homeClass("gone", 0);
    gone.deletedAt = minutesBeforeNow(0);
    // The deleted class goes into the middle of the input, and at minute 0 it would lead the
    // result. It must not use up one of the places the limit allows.
    classes.insert(classes.begin() + 3, gone);
    // The groups take over id, creation time, name and deletion from the classes, the twin and the
    // deleted item included, so both sorts face the same input.
    for (const ClassGroup& each : classes) {
        groups.push_back(homeGroup(each.id, 0));
        groups.back().createdAt = each.createdAt;
        groups.back().name = each.name;
        groups.back().deletedAt = each.deletedAt;
    }
    // By minutes: i at 1, e and f at 2, then a, a, b, c and g at 5, k at 30, h at 60 and j at 90.
    const QStringList whole{"i", "e", "f", "a", "a", "b", "c", "g", "k", "h", "j"};
    // Limit 4 cuts between the two items called "a" and 5 takes both in. 11 is the exact number of
    // live items, 40 is more than there are, and 0 must give an empty list.
    for (const std::size_t limit : {std::size_t(0), std::size_t(1), std::size_t(4), std::size_t(5), std::size_t(11), std::size_t(40)}) {
        const QStringList first = whole.mid(0, qsizetype(limit));
        const std::vector<ClassGroup> someClasses = sortedClasses(classes, limit);
        EXPECT_EQ(idsOf(someClasses), first) << limit;
        EXPECT_EQ(idsOf(sortedGroups(groups, limit)), first) << limit;
        // Index 4 exists from limit 5 upwards. It holds the twin, which shows that the cut list
        // keeps the input order of equal items just as the full one does.
        if (limit >= 5) {
            EXPECT_EQ(someClasses[4].name, "second a");
            EXPECT_EQ(sortedGroups(groups, limit)[4].name, "second a");
        }
    }
    EXPECT_EQ(idsOf(sortedClasses(classes)), whole);
}

// Ordinary forms and table forms keep their archived and deleted marks in different places, the
// template itself and the item's table, so both kinds are tried with both marks. The two live
// items must also keep their input order.
TEST(HomeLists, ArchivedOrDeletedFormsAndTablesAreNotActive) {
    FormTemplate archived = homeTemplate("archived", "A", 10, 10);
    archived.archived = true;
    FormTemplate deleted = homeTemplate("deleted", "D", 10, 10);
    deleted.deletedAt = minutesBeforeNow(1);
    CombinedFormItem archivedTable = homeTableForm("t-archived", "5A", 10);
    // tableForm() is dereferenced and copied, because the marks have to be set on a TableFormItem
    // of its own before it is wrapped as a CombinedFormItem again.
    TableFormItem deletedTableItem = *homeTableForm("t-deleted", "5A", 10).tableForm();
    deletedTableItem.table.deletedAt = minutesBeforeNow(1);
    TableFormItem archivedTableItem = *archivedTable.tableForm();
    archivedTableItem.table.archived = true;
    const std::vector<CombinedFormItem> forms{form("live", 5), CombinedFormItem(archived), CombinedFormItem(deleted),
                                              homeTableForm("t-live", "5A", 5), CombinedFormItem(deletedTableItem),
                                              CombinedFormItem(archivedTableItem)};
    QStringList active;
    for (const CombinedFormItem& item : activeForms(forms)) active << item.id();
    EXPECT_EQ(active, (QStringList{"live", "t-live"}));
}

// A form's rank is the time of its newest record, or its last edit when it has none. In minutes
// ago that gives reading 60, quiz 4320, old 10080 and table 14400. Ranking by edit alone would put
// quiz first.
TEST(HomeLists, RecentFormUsageCountsRecordsPerFormAndRanksFormsWithoutRecordsByTheirEdit) {
    // Today at 11:00 and 09:00 for "reading"; "quiz" has no record and was edited three days ago;
    // "old" was used a week ago. Records naming no form, an empty id or an inactive one count for none.
    const std::vector<CombinedFormItem> forms{form("reading", 60 * 24 * 30), form("quiz", 60 * 24 * 3),
                                              form("old", 60 * 24 * 40), homeTableForm("table", "5 Amanah", 60 * 24 * 50)};
    const SavedRecordList records{homeRecord("eleven", "reading", 60), homeRecord("none", std::nullopt, 70),
                                  homeRecord("empty", QString(), 80), homeRecord("archived", "archived-form", 90),
                                  homeRecord("nine", "reading", 180), homeRecord("week", "old", 60 * 24 * 7),
                                  homeRecord("t1", "table", 60 * 24 * 10)};
    const std::vector<RecentFormUsage> usage = buildRecentFormUsage(records, forms);
    ASSERT_EQ(usage.size(), 4u);
    EXPECT_EQ(idsOf(recentFormRows(usage)), (QStringList{"reading", "quiz", "old", "table"}));
    // Two of the seven records name "reading". The last use is the newer one at 60 minutes, not
    // the one at 180.
    EXPECT_EQ(usage[0].recordCount, 2);
    EXPECT_EQ(usage[0].lastUsed, minutesBeforeNow(60));
    EXPECT_EQ(usage[0].openRoute, "/forms/templates/reading");
    EXPECT_EQ(usage[1].recordCount, 0);
    EXPECT_EQ(usage[1].lastUsed, minutesBeforeNow(60 * 24 * 3));
    EXPECT_EQ(usage[2].recordCount, 1);
    // Table forms open under a different route from templates, and they carry the class code and
    // colour that homeTableForm sets.
    EXPECT_TRUE(usage[3].isTableForm);
    EXPECT_EQ(usage[3].openRoute, "/forms/table/table");
    EXPECT_EQ(usage[3].code, "5A");
    EXPECT_EQ(usage[3].color, 0xFF3366CC);
    EXPECT_EQ(recentFormRows(usage)[3].kind, HomeItemKind::tableForm);
}

// Without records the forms rank by their edits, f1 at 60 minutes down to f8 at 480. The list
// stops at five rows and the fill step takes its two previews from the front of the same order.
TEST(HomeLists, EightFormsListFiveAndTheFillStepPreviewsTheFirstTwo) {
    std::vector<CombinedFormItem> forms;
    for (int n = 1; n <= 8; ++n) forms.push_back(form(QStringLiteral("f%1").arg(n), 60 * n));
    const std::vector<RecentFormUsage> usage = buildRecentFormUsage({}, forms);
    EXPECT_EQ(idsOf(recentFormRows(usage)), (QStringList{"f1", "f2", "f3", "f4", "f5"}));
    const std::vector<HomeQuickStartStep> steps = buildQuickStartSteps(forms, usage, {});
    // With active forms there is no create step, so the numbering starts at 1 with fill.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, HomeQuickStartKind::fill);
    EXPECT_EQ(steps[0].number, 1);
    EXPECT_EQ(steps[0].route, "/forms");
    EXPECT_EQ(idsOf(steps[0].previews), (QStringList{"f1", "f2"}));
    ASSERT_TRUE(steps[0].previews[0].avatar);
    EXPECT_EQ(steps[0].previews[0].avatar->text, "Form f1");
    EXPECT_EQ(steps[0].previews[0].avatar->colorSeed, "f1");
    // A step with previews is 176 high and one without is 112. The row takes the height of its
    // tallest step, here 176.
    EXPECT_EQ(steps[0].cardHeight(), 176);
    EXPECT_EQ(steps[1].kind, HomeQuickStartKind::view);
    EXPECT_EQ(steps[1].number, 2);
    EXPECT_EQ(steps[1].cardHeight(), 112);
    EXPECT_EQ(quickStartRowHeight(steps), 176);
}

TEST(HomeLists, FormPreviewsTakeEachFormOnceThenTheNewestEditedForms) {
    // A usage list that names one form twice (as a trimmed id) previews it once; the newest edited
    // form of the rest fills the second place.
    const std::vector<CombinedFormItem> forms{form("a", 500), form("b", 50), form("c", 5)};
    // Usage is built from form "a" alone, so b and c can reach the previews only as the newest
    // edited forms. Of these c at 5 minutes beats b at 50 for the one place left.
    std::vector<RecentFormUsage> usage = buildRecentFormUsage({homeRecord("r", "a", 1)}, {forms[0]});
    usage.push_back(usage.front());
    usage.back().formId = QStringLiteral(" a ");
    EXPECT_EQ(idsOf(buildQuickStartFormPreviews(forms, usage)), (QStringList{"a", "c"}));
    // The repeated usage entry neither adds a preview nor raises the count, which stays at the
    // single record of "a".
    EXPECT_EQ(buildQuickStartFormPreviews(forms, usage)[0].recordCount, 1);
    // Usage alone gives no preview: the form must also be in the list of forms passed in.
    EXPECT_TRUE(buildQuickStartFormPreviews({}, usage).empty());
}

// With no forms a create step goes in front, so fill becomes number 2 and view number 3. The
// records name a form that is not in the list, yet they still appear as previews of the view step,
// while the recent forms stay empty.
TEST(HomeLists, NoActiveFormsGiveThreeStepsAndAnEmptyFormsPanel) {
    const SavedRecordList records{homeRecord("r1", "gone", 5, std::nullopt), homeRecord("r2", "gone", 9)};
    const std::vector<HomeQuickStartStep> steps = buildQuickStartSteps({}, {}, records);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, HomeQuickStartKind::create);
    EXPECT_EQ(steps[0].route, "/forms/shop");
    EXPECT_EQ(steps[1].kind, HomeQuickStartKind::fill);
    EXPECT_EQ(steps[1].number, 2);
    EXPECT_EQ(steps[1].cardHeight(), 112);
    EXPECT_EQ(steps[2].number, 3);
    EXPECT_EQ(steps[2].route, "/records");
    // A record without a class names none; the screen says "Saved Record".
    ASSERT_EQ(steps[2].previews.size(), 2u);
    EXPECT_EQ(steps[2].previews[0].className, std::nullopt);
    EXPECT_EQ(steps[2].previews[1].className, "5 Amanah");
    EXPECT_EQ(steps[2].previews[0].route, "/records/r1");
    // Record previews have no avatar, unlike the form previews of the fill step.
    EXPECT_EQ(steps[2].previews[0].avatar, std::nullopt);
    EXPECT_TRUE(recentFormRows(buildRecentFormUsage(records, {})).empty());
}

// The avatar text is the class code if there is one, otherwise the name: "5A" for c1 and "Class
// c2" for c2. A class without a colour passes on none, and the id goes along as the third value in
// both cases.
TEST(HomeLists, ClassRowsCarryTheirCodeOrNameAsAvatar) {
    ClassGroup coloured = homeClass("c1", 5, QStringLiteral("5A"));
    coloured.color = 0xFF00AA00;
    const std::vector<HomeItemRow> rows = recentClassRows({coloured, homeClass("c2", 9)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].avatar, (HomeCodeAvatar{"5A", 0xFF00AA00, "c1"}));
    EXPECT_EQ(rows[1].avatar, (HomeCodeAvatar{"Class c2", std::nullopt, "c2"}));
    EXPECT_EQ(rows[0].route, "/classes/c1");
    EXPECT_EQ(recentGroupRows({homeGroup("g1", 1)})[0].route, "/groups/g1");
}

TEST(HomeTimeline, KeepsTheSevenNewestOfFiveRecordsAndThreeOfEachOtherKind) {
    // Six records, four templates, four classes and four groups, all made today at distinct
    // minutes: the 6th record and each kind's 4th never compete.
    SavedRecordList records;
    std::vector<FormTemplate> templates;
    std::vector<ClassGroup> classes;
    std::vector<Group> groups;
    // The kinds interleave: records at 10, 14, 18 and so on, templates from 11, classes from 12
    // and groups from 13, each in steps of 4. The seven newest are therefore minutes 10 to 16,
    // which are r0, t0, c0, g0, r1, t1 and c1.
    for (int n = 0; n < 6; ++n) records.push_back(homeRecord(QStringLiteral("r%1").arg(n), "f", 10 + 4 * n));
    for (int n = 0; n < 4; ++n) {
        // The edit time is 11 for all four templates, so their places can come only from the
        // creation times.
        templates.push_back(homeTemplate(QStringLiteral("t%1").arg(n), QStringLiteral("T%1").arg(n), 11 + 4 * n, 11));
        classes.push_back(homeClass(QStringLiteral("c%1").arg(n), 12 + 4 * n));
        groups.push_back(homeGroup(QStringLiteral("g%1").arg(n), 13 + 4 * n));
    }
    const std::vector<HomeTimelineEntry> entries = buildTimelineEntries(classes, groups, records, templates);
    QStringList routes;
    for (const HomeTimelineEntry& entry : entries) routes << entry.route;
    EXPECT_EQ(routes, (QStringList{"/records/r0", "/forms/templates/t0", "/classes/c0", "/groups/g0", "/records/r1",
                                   "/forms/templates/t1", "/classes/c1"}));
    EXPECT_EQ(entries[0].kind, HomeTimelineKind::recordSaved);
    EXPECT_EQ(entries[0].subject, "Reading Log");
    EXPECT_EQ(entries[0].className, "5 Amanah");
    EXPECT_EQ(entries[1].kind, HomeTimelineKind::formCreated);
    EXPECT_EQ(entries[2].subject, "Class c0");
    EXPECT_EQ(entries[3].kind, HomeTimelineKind::groupCreated);
    EXPECT_TRUE(buildTimelineEntries({}, {}, {}, {}).empty());
}

TEST(HomeTimeline, TakesTheThreeNewestTemplatesWithTheirVersions) {
    // The template list comes pinned first and then by title: three old templates stand before
    // one made today; the timeline shows the new one. A deleted template is never shown.
    FormTemplate fresh = homeTemplate("new", "Zoo Trip", 2, 2);
    fresh.version = 2;
    FormTemplate deleted = homeTemplate("deleted", "Deleted", 1, 1);
    deleted.deletedAt = minutesBeforeNow(1);
    // By creation the order is new at 2 minutes, then c, a and b at 700, 800 and 900 days, so b
    // falls out. Ranking by the edit times would leave a, b and c equal at 5 minutes.
    const std::vector<FormTemplate> templates{homeTemplate("a", "Art", 60 * 24 * 800, 5), homeTemplate("b", "Band", 60 * 24 * 900, 5),
                                              homeTemplate("c", "Choir", 60 * 24 * 700, 5), deleted, fresh};
    const std::vector<HomeTimelineEntry> entries = buildTimelineEntries({}, {}, {}, templates);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].route, "/forms/templates/new");
    // The subject joins title and version. Choir and Art show v1 although no version was set on
    // them.
    EXPECT_EQ(entries[0].subject, "Zoo Trip - v2");
    EXPECT_EQ(entries[1].subject, "Choir - v1");
    EXPECT_EQ(entries[2].subject, "Art - v1");
}

// Templates with equal creation times stay in the order given, unlike classes and groups, which
// then go by id. The three places go to e, b and d. Sorting by id would give a, b and c.
TEST(HomeTimeline, TemplatesMadeAtOneTimeKeepTheLibrarysOrder) {
    std::vector<FormTemplate> templates;
    for (const QString& id : {"e", "b", "d", "a", "c"}) templates.push_back(homeTemplate(id, QStringLiteral("Form ") + id, 60, 5));
    templates.push_back(homeTemplate("old", "Old", 600, 5));
    QStringList routes;
    for (const HomeTimelineEntry& entry : buildTimelineEntries({}, {}, {}, templates)) routes << entry.route;
    EXPECT_EQ(routes, (QStringList{"/forms/templates/e", "/forms/templates/b", "/forms/templates/d"}));
}

TEST(HomeTimeline, ARecordWithoutAClassNamesNone) {
    const std::vector<HomeTimelineEntry> entries = buildTimelineEntries({}, {}, {homeRecord("r", "f", 1, std::nullopt)}, {});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].className, std::nullopt);
    EXPECT_EQ(entries[0].time, minutesBeforeNow(1));
}

// With a quick start height of 112, widths of 960 and 1400 give the first layout, but 959 wide or
// a 960 square gives the second. In the first layout the last number is the height left over: 900
// - 112 - 300 - 60 = 428, and with a quick start of 176 it is 364.
TEST(HomeLayoutFor, ChoosesTheLayoutAndSizesItsAreas) {
    const double ratio = 16.0 / 9.0;
    struct Row {
        int width, height, quickStart;
        HomeLayout expected;
    };
    // The expected values stand in the member order of HomeLayout. At 1400 x 740 the rest is 268
    // and is used as it is. At 735 it would be 263, and the fourth value turns true with a fixed
    // 300 instead.
    const Row rows[] = {
        {960, 700, 112, {true, 112, 262, false, 266}},
        {960, 960, 112, {false, 0, 300, true, 300}},
        {959, 500, 112, {false, 0, 300, true, 300}},
        {600, 900, 112, {false, 0, 300, true, 300}},
        {400, 900, 112, {false, 0, 211, true, 300}},
        {1400, 900, 112, {true, 112, 300, false, 428}},
        {1400, 740, 112, {true, 112, 300, false, 268}},
        {1400, 735, 112, {true, 112, 300, true, 300}},
        {1400, 900, 176, {true, 176, 300, false, 364}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(homeLayoutFor(row.width, row.height, row.quickStart, ratio), row.expected)
            << row.width << " x " << row.height << " quick start " << row.quickStart;
}

// Units are cut down, never rounded up: 23 h 59 min is 23 hours and 29 days are 4 weeks. A month
// counts as 30 days, so 59 days are 1 month, 400 are 13 and 4000 are 133.
TEST(HomeRelativeAge, CountsWholeUnitsWithoutACapOnMonths) {
    using Unit = RecordAge::Unit;
    // Both constants are in minutes, the unit minutesBeforeNow takes. The case of -10 is a time
    // ten minutes after now and must read as just now.
    constexpr std::int64_t kHour = 60, kDay = 24 * 60;
    const std::pair<std::int64_t, RecordAge> cases[] = {
        {-10, {Unit::justNow, 0}},           {0, {Unit::justNow, 0}},
        {1, {Unit::minutes, 1}},             {59, {Unit::minutes, 59}},
        {kHour, {Unit::hours, 1}},           {23 * kHour + 59, {Unit::hours, 23}},
        {kDay, {Unit::yesterday, 1}},        {47 * kHour, {Unit::yesterday, 1}},
        {48 * kHour, {Unit::days, 2}},       {6 * kDay + 23 * kHour, {Unit::days, 6}},
        {7 * kDay, {Unit::weeks, 1}},        {29 * kDay, {Unit::weeks, 4}},
        {30 * kDay, {Unit::months, 1}},      {59 * kDay, {Unit::months, 1}},
        {60 * kDay, {Unit::months, 2}},      {400 * kDay, {Unit::months, 13}},
        {4000 * kDay, {Unit::months, 133}},
    };
    for (const auto& [minutes, age] : cases) EXPECT_EQ(elapsedAge(minutesBeforeNow(minutes), test::kHomeNow), age) << minutes;
    // minutesBeforeNow works in whole minutes, so half a minute is built from microseconds.
    const Timestamp thirtySeconds = Timestamp::fromMicrosecondsSinceEpoch(test::kHomeNow.microsecondsSinceEpoch() - 30'000'000);
    EXPECT_EQ(elapsedAge(thirtySeconds, test::kHomeNow), (RecordAge{Unit::justNow, 0}));
}

// One source that has delivered is enough to end the skeleton, even if it delivered an empty
// dashboard. Sources still loading or failed then count as empty lists.
TEST(HomeScreenStateOf, ShowsTheSkeletonOnlyWhileAllSixLoadAndCountsFailuresAsEmpty) {
    const auto loadingRecords = AsyncValue<SavedRecordList>::loading();
    const auto loadingForms = AsyncValue<std::vector<CombinedFormItem>>::loading();
    const auto loadingTemplates = AsyncValue<std::vector<FormTemplate>>::loading();
    const auto loadingClasses = AsyncValue<std::vector<ClassGroup>>::loading();
    const auto loadingGroups = AsyncValue<std::vector<Group>>::loading();
    const auto loadingDashboard = AsyncValue<HomeDashboardState>::loading();
    const auto emptyDashboard = AsyncValue<HomeDashboardState>::data(HomeDashboardState::empty(test::kHomeNow));
    EXPECT_TRUE(
        deriveHomeScreenState({loadingRecords, loadingForms, loadingTemplates, loadingClasses, loadingGroups, loadingDashboard}).loading);
    EXPECT_FALSE(
        deriveHomeScreenState({loadingRecords, loadingForms, loadingTemplates, loadingClasses, loadingGroups, emptyDashboard}).loading);

    const auto classes = AsyncValue<std::vector<ClassGroup>>::data({homeClass("c1", 3)});
    const auto failedRecords = AsyncValue<SavedRecordList>::error("unreadable");
    // Classes are the one source with data here, so the class fills both its own list and the
    // timeline, and having no forms leads to the three quick start steps.
    const HomeScreenState state =
        deriveHomeScreenState({failedRecords, loadingForms, loadingTemplates, classes, loadingGroups, loadingDashboard});
    EXPECT_FALSE(state.loading);
    EXPECT_EQ(idsOf(state.recentClasses), QStringList{"c1"});
    EXPECT_TRUE(state.recentRecords.empty());
    EXPECT_EQ(state.quickStart.size(), 3u);
    ASSERT_EQ(state.timeline.size(), 1u);
    EXPECT_EQ(state.timeline[0].route, "/classes/c1");
}

// The hour is an offset from the fixed now. The other time is the same for all notes, so order
// between notes can come only from the last field or the id.
HomeTodoNote homeNote(const QString& id, bool completed, int hour) {
    const Timestamp at = Timestamp::fromMicrosecondsSinceEpoch(test::kHomeNow.microsecondsSinceEpoch() + qint64(hour) * 3'600'000'000);
    return {id, "note " + id, completed, test::kHomeNow, at};
}

QStringList noteIdsOf(const std::vector<HomeTodoNote>& notes) {
    QStringList ids;
    for (const HomeTodoNote& note : notes) ids << note.id;
    return ids;
}

// Being open outranks time. With Z unticked at 14 and W ticked at 13, W still comes last, although
// its time is later than those of Y and X.
TEST(HomeNoteOrder, OpenNotesComeFirstThenTheCompletedOnesEachNewestChangeFirst) {
    struct Case {
        const char* name;
        std::vector<HomeTodoNote> notes;
        QStringList order;
    };
    const std::vector<Case> cases = {
        {"three open and a completed one", {homeNote("W", false, 9), homeNote("X", false, 10), homeNote("Y", false, 11), homeNote("Z", true, 12)},
         {"Y", "X", "W", "Z"}},
        {"W ticked at 13:00 leads the completed ones",
         {homeNote("W", true, 13), homeNote("X", false, 10), homeNote("Y", false, 11), homeNote("Z", true, 12)},
         {"Y", "X", "W", "Z"}},
        {"Z unticked at 14:00 leads the open ones",
         {homeNote("W", true, 13), homeNote("X", false, 10), homeNote("Y", false, 11), homeNote("Z", false, 14)},
         {"Z", "Y", "X", "W"}},
        {"equal times by id", {homeNote("b", false, 1), homeNote("a", false, 1)}, {"a", "b"}},
        {"no notes", {}, {}},
    };
    for (const Case& each : cases) EXPECT_EQ(noteIdsOf(sortedHomeNotes(each.notes)), each.order) << each.name;
}

TEST(HomeScreenStateOf, TakesTheDashboardsNotesInTheirOrder) {
    std::vector<HomeTodoNote> notes;
    // Notes 0 to 2 are open and 3 to 11 completed, with the time rising by number. Newest first
    // within each part gives 2, 1, 0, then 11 down to 3, and all 12 are kept.
    for (int i = 0; i < 12; ++i) notes.push_back(homeNote(QString::number(i), i >= 3, i));
    HomeDashboardState dashboard = HomeDashboardState::empty(test::kHomeNow);
    dashboard.todoNotes = notes;
    const auto records = AsyncValue<SavedRecordList>::data({});
    const auto forms = AsyncValue<std::vector<CombinedFormItem>>::data({});
    const auto templates = AsyncValue<std::vector<FormTemplate>>::data({});
    const auto classes = AsyncValue<std::vector<ClassGroup>>::data({});
    const auto groups = AsyncValue<std::vector<Group>>::data({});
    const HomeScreenState state =
        deriveHomeScreenState({records, forms, templates, classes, groups, AsyncValue<HomeDashboardState>::data(dashboard)});
    ASSERT_EQ(state.notes.size(), 12u);
    EXPECT_EQ(noteIdsOf(state.notes).mid(0, 4), (QStringList{"2", "1", "0", "11"}));
    EXPECT_EQ(state.notes.back().id, "3");
}

}  // namespace
}  // namespace home_lists_test
}  // namespace sk
