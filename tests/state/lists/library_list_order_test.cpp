/*
 * Checks the ordering and the search of three library lists: classes, groups and combined forms.
 * For ordering, one table of cases is written against a neutral item type, and a ListKind per list
 * converts those items to its own type, calls the list's order function and returns ids, so the
 * parameterised test can compare all three with the same expectation. The searches have separate
 * tests because the lists treat blanks in a query differently. The last tests cover how template
 * and table forms are merged, including loading and error states.
 */
#include "state/lists/class_group_order.h"
#include "state/lists/combined_form_item.h"
#include "state/lists/group_order.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace library_list_order_test {
namespace {

// One list item as the cases describe it.
struct Named {
    QString id;
    QString name;
    bool pinned = false;
    // Later seconds mean a newer change; rows that leave this out share one instant.
    int updatedSeconds = 0;
};

// Each library list's order over the same items, so that one table of cases checks all three.
struct ListKind {
    const char* name;
    // Takes the rows, the stored ids and the sort option, and returns the ids in display order,
    // which hides the list's own item type from the cases.
    std::function<QStringList(const std::vector<Named>&, const QStringList&, PageSortOption)> order;
};

Timestamp at(int seconds) { return Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000LL + seconds * 1'000'000LL); }

// Callers must spell out T, as in idsOf<Group>. With T given, a captureless lambda converts to the
// function pointer; without it, deduction would fail on the lambda.
template <class T>
QStringList idsOf(const std::vector<T>& items, QString (*id)(const T&)) {
    QStringList ids;
    for (const T& item : items) ids << id(item);
    return ids;
}

// Only the id, name, pin and change time are copied, which is all the order cases vary.
const ListKind kClasses{"classes", [](const std::vector<Named>& rows, const QStringList& stored, PageSortOption sort) {
                            std::vector<ClassGroup> classes;
                            for (const Named& row : rows) {
                                ClassGroup group;
                                group.id = row.id;
                                group.name = row.name;
                                group.isPinned = row.pinned;
                                group.updatedAt = at(row.updatedSeconds);
                                classes.push_back(group);
                            }
                            return idsOf<ClassGroup>(orderClassGroups(classes, stored, sort),
                                                     [](const ClassGroup& g) { return g.id; });
                        }};

const ListKind kGroups{"groups", [](const std::vector<Named>& rows, const QStringList& stored, PageSortOption sort) {
                           std::vector<Group> groups;
                           for (const Named& row : rows) {
                               Group group;
                               group.id = row.id;
                               group.name = row.name;
                               group.isPinned = row.pinned;
                               group.updatedAt = at(row.updatedSeconds);
                               groups.push_back(group);
                           }
                           return idsOf<Group>(orderGroups(groups, stored, sort), [](const Group& g) { return g.id; });
                       }};

// Every other item a table form, so that both kinds meet in one order.
const ListKind kForms{"forms", [](const std::vector<Named>& rows, const QStringList& stored, PageSortOption sort) {
                          std::vector<CombinedFormItem> items;
                          // Flips after each row, so the first, third and fifth rows become
                          // templates and the second, fourth and sixth table forms. With kNames,
                          // alpha is a template and Zeta a table form.
                          bool table = false;
                          for (const Named& row : rows) {
                              if (table) {
                                  TableFormItem item;
                                  item.table.id = row.id;
                                  // The name goes in as the template name, since a table form has
                                  // no title field of its own to set here. No class or subject is
                                  // given, so the title rests on this alone.
                                  item.table.templateName = row.name;
                                  item.table.isPinned = row.pinned;
                                  item.table.updatedAt = at(row.updatedSeconds);
                                  items.emplace_back(item);
                              } else {
                                  FormTemplate form;
                                  form.id = row.id;
                                  form.title = row.name;
                                  form.isPinned = row.pinned;
                                  form.updatedAt = at(row.updatedSeconds);
                                  items.emplace_back(form);
                              }
                              table = !table;
                          }
                          return idsOf<CombinedFormItem>(orderCombinedFormItems(items, stored, sort),
                                                         [](const CombinedFormItem& i) { return i.id(); });
                      }};

struct OrderCase {
    const char* what;
    std::vector<Named> items;
    // Ids in the order the user stored; an empty list leaves the order to pins and the sort
    // option.
    QStringList stored;
    PageSortOption sort;
    QStringList expected;
};

// The change times follow neither the names nor the row order, so a date sort cannot pass by
// leaving the rows alone. This must stay above kCases, which copies it during initialisation, and
// that runs in order of definition within a file.
const std::vector<Named> kNames = {
    {"alpha", "alpha", false, 5}, {"Zeta", "Zeta", false, 1}, {"Eclair", "\u00c9clair", false, 4},
    {"eclair", "eclair", false, 2}, {"10", "Class 10", false, 6}, {"9", "Class 9", false, 3},
};

// In the last case q and p lead as stored and "gone" is skipped. Descending names alone would then
// put sierra before romeo, but r is pinned, so the result is q, p, r, s. In the first case the
// accented capital is U+00C9, which is above every ASCII letter and so sorts after "eclair".
const OrderCase kCases[] = {
    {"names by code unit: capitals before small letters, \"1\" before \"9\", accents after plain letters",
     kNames, {}, PageSortOption::nameAsc, {"10", "9", "Zeta", "alpha", "eclair", "Eclair"}},
    {"the same reversed", kNames, {}, PageSortOption::nameDesc, {"Eclair", "eclair", "alpha", "Zeta", "9", "10"}},
    {"newest change first", kNames, {}, PageSortOption::dateDesc, {"10", "alpha", "Eclair", "9", "eclair", "Zeta"}},
    {"oldest change first", kNames, {}, PageSortOption::dateAsc, {"Zeta", "eclair", "9", "Eclair", "alpha", "10"}},
    {"a pinned item that sorts last still comes first",
     {{"a", "alpha"}, {"z", "zulu", true}, {"m", "mike"}}, {}, PageSortOption::nameAsc, {"z", "a", "m"}},
    {"the stored order wins over pins and the sort; the rest follow sorted, unknown ids skipped",
     {{"p", "papa"}, {"q", "quebec"}, {"r", "romeo", true}, {"s", "sierra"}}, {"q", "gone", "p"},
     PageSortOption::nameDesc, {"q", "p", "r", "s"}},
};

class LibraryListOrder : public ::testing::TestWithParam<ListKind> {};

TEST_P(LibraryListOrder, FollowsPinsTheSortOptionAndTheStoredOrder) {
    for (const OrderCase& row : kCases) {
        // The message names the row, while the parameter's name in the test name tells which list
        // failed.
        EXPECT_EQ(GetParam().order(row.items, row.stored, row.sort), row.expected) << row.what;
    }
}

// The name function replaces the numeric suffix GoogleTest would use. Names must be unique and
// hold only letters, digits and underscores, which also binds any ListKind added later.
INSTANTIATE_TEST_SUITE_P(EveryList, LibraryListOrder, ::testing::Values(kClasses, kGroups, kForms),
                         [](const ::testing::TestParamInfo<ListKind>& kind) { return std::string(kind.param.name); });

TEST(LibraryListSearch, ClassesMatchNameNotesOrCodeWithTheQueryAsTyped) {
    ClassGroup lab;
    lab.id = "lab";
    lab.name = "Class 1A";
    lab.notes = "Science Lab";
    ClassGroup coded;
    coded.id = "coded";
    coded.name = "1A";
    coded.code = "AB";
    const std::vector<ClassGroup> classes = {lab, coded};
    const auto ids = [](const std::vector<ClassGroup>& kept) {
        return idsOf<ClassGroup>(kept, [](const ClassGroup& g) { return g.id; });
    };
    // The first class matches through "Lab" in its notes and the second through its code "AB",
    // both regardless of case.
    EXPECT_EQ(ids(filterClassGroups(classes, "ab")), (QStringList{"lab", "coded"}));
    // "Class 1A" contains a blank followed by 1. The other class is named just "1A" and would
    // match too if the leading blank were dropped.
    EXPECT_EQ(ids(filterClassGroups(classes, " 1")), (QStringList{"lab"})) << "the query is not trimmed";
    // An empty query filters nothing and keeps the given order.
    EXPECT_EQ(ids(filterClassGroups(classes, "")), (QStringList{"lab", "coded"}));
}

TEST(LibraryListSearch, GroupsTrimTheQueryAndSearchTheirItems) {
    Group staff;
    staff.id = "staff";
    staff.name = "Staff";
    staff.items = {GroupItem{"i1", "Puan Aminah"}};
    Group rooms;
    rooms.id = "rooms";
    rooms.name = "Venues";
    rooms.description = "Every lab";
    const std::vector<Group> groups = {staff, rooms};
    const auto ids = [](const std::vector<Group>& kept) { return idsOf<Group>(kept, [](const Group& g) { return g.id; }); };
    // Trimming leaves "aminah", which occurs only in an item of the first group, not in a group's
    // own name or description.
    EXPECT_EQ(ids(filterGroups(groups, "  aminah ")), (QStringList{"staff"}));
    // Found through the description "Every lab", since the name "Venues" does not contain the
    // query.
    EXPECT_EQ(ids(filterGroups(groups, "LAB")), (QStringList{"rooms"}));
    // Once trimmed, the query is empty and keeps every group. A blank query on the combined forms
    // behaves differently and does filter.
    EXPECT_EQ(ids(filterGroups(groups, "   ")), (QStringList{"staff", "rooms"}));
}

TEST(GroupOrder, NamesSortByCodeUnitPinsLeadAndAStoredOrderHoldsForEverySort) {
    const auto group = [](const char* id, const char* name, bool pinned = false, int updated = 0) {
        Group made;
        made.id = id;
        made.name = name;
        made.isPinned = pinned;
        made.updatedAt = at(updated);
        return made;
    };
    const auto ids = [](const std::vector<Group>& kept) { return idsOf<Group>(kept, [](const Group& g) { return g.id; }); };
    const std::vector<Group> names = {group("beta", "beta"), group("Alpha", "Alpha"), group("alpha", "alpha")};
    // A is 65, a is 97 and b is 98, so the capital leads and the two spellings of alpha stay
    // distinct.
    EXPECT_EQ(ids(orderGroups(names, {}, PageSortOption::nameAsc)), (QStringList{"Alpha", "alpha", "beta"}));
    std::vector<Group> withZeta = names;
    // Last by name, so that only its pin can bring it to the front.
    withZeta.push_back(group("zeta", "zeta", true));
    EXPECT_EQ(ids(orderGroups(withZeta, {}, PageSortOption::nameAsc)), (QStringList{"zeta", "Alpha", "alpha", "beta"}));

    // Names and times are chosen so that G3 falls in the middle under all four sorts: One, Three,
    // Two by name, and seconds 1, 2, 3 by date. The expected order, with G3 last, can therefore
    // come only from the stored ids.
    const std::vector<Group> three = {group("G1", "One", false, 3), group("G2", "Two", false, 1),
                                      group("G3", "Three", false, 2)};
    for (const PageSortOption sort :
         {PageSortOption::nameAsc, PageSortOption::nameDesc, PageSortOption::dateAsc, PageSortOption::dateDesc}) {
        // G3 has no stored place and follows the two that do.
        EXPECT_EQ(ids(orderGroups(three, {"G2", "G1"}, sort)), (QStringList{"G2", "G1", "G3"}));
    }
}

TEST(GroupOrder, TheSearchFindsCodesAndItemsAndBlanksKeepEveryGroup) {
    Group languages;
    languages.id = "languages";
    languages.name = "Languages";
    languages.code = "MS";
    Group rooms;
    rooms.id = "rooms";
    rooms.name = "Venues";
    rooms.items = {GroupItem{"r21", "Room 21"}};
    const std::vector<Group> groups = {languages, rooms};
    const auto ids = [](const std::vector<Group>& kept) { return idsOf<Group>(kept, [](const Group& g) { return g.id; }); };
    EXPECT_EQ(ids(filterGroups(groups, "ms")), (QStringList{"languages"}));
    // The blank inside a query counts: "room 2" is matched as a whole within the item "Room 21".
    EXPECT_EQ(ids(filterGroups(groups, "room 2")), (QStringList{"rooms"}));
    // The tab is trimmed as well as the spaces, so nothing is left to search for.
    EXPECT_EQ(ids(filterGroups(groups, " \t ")), (QStringList{"languages", "rooms"}));
}

// Follows one template and two table forms through the merge. The template comes first in the
// result, then the table forms in the order given, and the checks by index below depend on that.
TEST(CombinedFormItems, ATableFormTakesItsClassesNameCodeAndColourAndADeletedClassGivesADash) {
    ClassGroup group;
    group.id = "c1";
    group.name = "5A";
    group.code = "5A";
    group.color = 0xFF112233;
    TransitTable science;
    science.id = "t1";
    science.classGroupId = "c1";
    science.subjectName = "Science";
    // Blanks only, so it counts as no code and the class's code shows.
    science.tableCode = "  ";
    TransitTable orphan;
    orphan.id = "t2";
    // No class in the list has this id, and neither a template name nor a subject is set, so
    // nothing is left to build a title from.
    orphan.classGroupId = "gone";
    FormTemplate form;
    form.id = "f1";
    form.title = " Attendance ";
    const auto combined = combineFormItems(AsyncValue<std::vector<FormTemplate>>::data({form}),
                                           AsyncValue<std::vector<TransitTable>>::data({science, orphan}),
                                           AsyncValue<std::vector<ClassGroup>>::data({group}));
    // Data may be read only in this state, so a failure has to stop the test here. The size check
    // below protects the indexing in the same way.
    ASSERT_TRUE(combined.hasData());
    const auto& items = combined.data();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].displayTitle(), " Attendance ") << "a template's title as stored";
    // The route depends on the kind of form: a template opens under /forms/templates/ and a table
    // form under /forms/table/, each followed by its own id.
    EXPECT_EQ(items[0].openRoute(), "/forms/templates/f1");
    EXPECT_EQ(items[0].displayColor(), std::nullopt);
    // With no template name, the title is made of the class's name and the subject in brackets.
    EXPECT_EQ(items[1].displayTitle(), "5A (Science)");
    EXPECT_EQ(items[1].displayCode(), "5A");
    // The table sets no colour of its own, so the class's colour is taken.
    EXPECT_EQ(items[1].displayColor(), 0xFF112233);
    EXPECT_EQ(items[1].openRoute(), "/forms/table/t1");
    EXPECT_EQ(items[2].displayTitle(), "\u2014");
    EXPECT_EQ(items[2].displayCode(), std::nullopt);
}

TEST(CombinedFormItems, AnySourceStillLoadingKeepsTheListLoadingAndTheFirstErrorWins) {
    using Forms = AsyncValue<std::vector<FormTemplate>>;
    using Tables = AsyncValue<std::vector<TransitTable>>;
    using Classes = AsyncValue<std::vector<ClassGroup>>;
    EXPECT_TRUE(combineFormItems(Forms::data({}), Tables::data({}), Classes::loading()).isLoading());
    // Loading outranks an error, whichever sources they come from here: the templates still load
    // while the tables have failed.
    EXPECT_TRUE(combineFormItems(Forms::loading(), Tables::error("tables"), Classes::data({})).isLoading());
    // Nothing is loading now, so an error shows, and of the two it is the tables', whose argument
    // comes before the classes'.
    const auto failed = combineFormItems(Forms::data({}), Tables::error("tables"), Classes::error("classes"));
    ASSERT_TRUE(failed.hasError());
    EXPECT_EQ(failed.errorMessage(), "tables");
}

TEST(CombinedFormItems, TheSearchFindsATemplatesDescriptionButNotATablesOne) {
    FormTemplate lab;
    lab.id = "f1";
    lab.title = "Weekly check";
    lab.description = "For the science lab";
    TableFormItem table;
    table.table.id = "t1";
    table.table.templateName = "RPM";
    table.table.description = "science";
    const std::vector<CombinedFormItem> items = {CombinedFormItem(lab), CombinedFormItem(table)};
    const auto kept = filterCombinedFormItems(items, "sci");
    // Must hold before kept[0] is read.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id(), "f1");
    // A single space is searched for as typed. It occurs in "Weekly check" but not in "RPM", so
    // one item stays.
    EXPECT_EQ(filterCombinedFormItems(items, " ").size(), 1u) << "a blank query is a query";
}

}  // namespace
}  // namespace library_list_order_test
}  // namespace sk
