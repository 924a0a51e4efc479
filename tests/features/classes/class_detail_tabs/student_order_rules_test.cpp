/*
 * Checks the plain functions behind the order of students in a class, with no widgets involved.
 * One set filters and sorts a view of the live list, another turns a draft of ids into a working
 * order, moves a dragged row in it or sorts it, and a last check decides whether the draft differs
 * from the live order. Pinned students come first, then active, then inactive, and drags and sorts
 * are held to that grouping. Expected orders are written as short ids, so a failure reads as a
 * sequence.
 */
#include "features/classes/class_detail_tabs/student_order_rules.h"

#include <gtest/gtest.h>

namespace sk {
namespace student_order_rules_test {
namespace {

// One choice per student is enough for the groups tested here. A student that is both pinned and
// inactive cannot be made with it.
enum class Status { active, inactive, pinned };

Student student(const char* id, const char* name, std::optional<QString> code = std::nullopt,
                Status status = Status::active) {
    Student made;
    made.id = QString::fromUtf8(id);
    made.classGroupId = QStringLiteral("class-4b");
    made.displayName = QString::fromUtf8(name);
    made.studentCode = std::move(code);
    made.isActive = status != Status::inactive;
    made.isPinned = status == Status::pinned;
    return made;
}

QStringList idsOf(const std::vector<Student>& students) {
    QStringList ids;
    for (const Student& shown : students) ids << shown.id;
    return ids;
}

// Joins the ids with spaces, so orders can be compared with plain literals and print readably.
std::string text(const QStringList& ids) { return ids.join(' ').toStdString(); }

// Two pinned, three active and two inactive students, in live order.
std::vector<Student> mixedClass() {
    // Only i2 has no code. The names run against the live order in the pinned group, and "alan" is
    // in lower case, so name sorts give an order that differs from the live one.
    return {student("p1", "Zara", QString("P1"), Status::pinned), student("p2", "Yusof", QString("P2"), Status::pinned),
            student("a1", "Cara", QString("A1")),                 student("a2", "alan", QString("A2")),
            student("a3", "Bob", QString("A3")),                  student("i1", "Aaron", QString("I1"), Status::inactive),
            student("i2", "Imran", std::nullopt, Status::inactive)};
}

TEST(StudentOrderRules, CodesSortNumbersByValueThenTextThenBlanksAndDescendingIsTheReverse) {
    // Compared as text, "10" would come before "9"; by value it comes after. "A1" precedes "b2" as
    // text, and a code of spaces counts as blank and goes last. Descending turns the whole list
    // round, so the blank leads.
    const std::vector<Student> live = {student("b2", "E", QString("b2")), student("blank", "D", QString("  ")),
                                       student("10", "C", QString("10")), student("A1", "B", QString("A1")),
                                       student("9", "A", QString("9"))};
    EXPECT_EQ(idsOf(filterAndSortStudents(live, {}, StudentSortOption::codeAsc)),
              QStringList({"9", "10", "A1", "b2", "blank"}));
    EXPECT_EQ(idsOf(filterAndSortStudents(live, {}, StudentSortOption::codeDesc)),
              QStringList({"blank", "b2", "A1", "10", "9"}));

    struct Case {
        std::vector<Student> live;
        QStringList ascending;
        const char* what;
    };
    // Apart from the tie in the first case, the live order differs from the expected one, so a
    // sort that left the rows alone would fail.
    const Case cases[] = {
        {{student("seven", "X", QString("7")), student("007", "Y", QString("007"))}, {"seven", "007"},
         "007 equals 7: live positions decide"},
        {{student("1e3", "X", QString("1e3")), student("999", "Y", QString("999"))}, {"999", "1e3"}, "1e3 is 1000"},
        {{student("27", "X", QString("27")), student("0x1A", "Y", QString("0x1A")), student("25", "Z", QString("25"))},
         {"25", "0x1A", "27"}, "0x1A is 26"},
        {{student("ABD", "X", QString("ABD")), student("abc", "Y", QString("abc"))}, {"abc", "ABD"},
         "letters compare without case"},
        {{student("nan", "X", QString("NaN")), student("inf", "Y", QString("Infinity")), student("a", "Z", QString("a"))},
         {"inf", "nan", "a"}, "NaN after every number, before text"},
        {{student("huge", "X", QString("99999999999999999999")), student("max", "Y", QString("9223372036854775807"))},
         {"max", "huge"}, "20 digits read as a double"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idsOf(filterAndSortStudents(c.live, {}, StudentSortOption::codeAsc)), c.ascending) << c.what;
    }
}

TEST(StudentOrderRules, SearchesNamesAndCodesAsTyped) {
    // Two students have no code, so the search must also cope with names alone.
    const std::vector<Student> live = {student("s1", "Nur Aisyah", QString("S12")), student("s2", "Adam 12"),
                                       student("s3", "Mei Ling", QString("S07")), student("s4", "Ravi")};
    struct Case {
        QString search;
        QStringList kept;
    };
    // The class order is used throughout, so the kept ids appear in live order. "12" matches the
    // code S12 and the name "Adam 12", while " ravi" finds nothing because its leading space is
    // part of the search.
    const Case cases[] = {
        {"", {"s1", "s2", "s3", "s4"}},
        {"12", {"s1", "s2"}},    // a code or a name
        {"s0", {"s3"}},          // codes lower-cased
        {"AISYAH", {"s1"}},      // names lower-cased
        {" ravi", {}},           // not trimmed
        {"x", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idsOf(filterAndSortStudents(live, c.search, StudentSortOption::classOrder)), c.kept)
            << c.search.toStdString();
    }
}

TEST(StudentOrderRules, SortedViewsKeepPinnedOnTopAndInactiveAtTheBottom) {
    const std::vector<Student> live = mixedClass();
    // The sort works inside each group, pinned and inactive included: by name ascending Yusof (p2)
    // passes Zara (p1), yet both stay above the active rows. By code, i2 has none and so follows
    // i1, and descending puts it first.
    const std::pair<StudentSortOption, QStringList> cases[] = {
        {StudentSortOption::classOrder, {"p1", "p2", "a1", "a2", "a3", "i1", "i2"}},
        {StudentSortOption::nameAsc, {"p2", "p1", "a2", "a3", "a1", "i1", "i2"}},
        {StudentSortOption::nameDesc, {"p1", "p2", "a1", "a3", "a2", "i2", "i1"}},
        {StudentSortOption::codeAsc, {"p1", "p2", "a1", "a2", "a3", "i1", "i2"}},
        {StudentSortOption::codeDesc, {"p2", "p1", "a3", "a2", "a1", "i2", "i1"}},
    };
    for (const auto& [option, order] : cases) {
        EXPECT_EQ(idsOf(filterAndSortStudents(live, {}, option)), order) << int(option);
    }
}

TEST(StudentOrderRules, TheWorkingOrderKeepsLiveStudentsOnceAndAppendsTheMissing) {
    const std::vector<Student> live = mixedClass();
    EXPECT_EQ(effectiveOrderIds(live, std::nullopt), idsOf(live));
    // "gone" is not a live student and the second a3 is a repeat, so both are dropped, which
    // leaves a3 p2 i2. The missing p1, a1, a2 and i1 follow in live order. No grouping happens at
    // this step.
    EXPECT_EQ(text(effectiveOrderIds(live, QStringList{"a3", "gone", "a3", "p2", "i2"})), "a3 p2 i2 p1 a1 a2 i1");
    // The working order is first completed to i2 a3 p2 a1 p1 a2 i1. It is then split into groups
    // without changing the order inside each one.
    EXPECT_EQ(text(idsOf(buildEditModeStudents(live, QStringList{"i2", "a3", "p2", "a1"}))),
              "p2 p1 a3 a1 a2 i2 i1")
        << "each group in the working order";
}

TEST(StudentOrderRules, ADropIsHeldToTheDraggedStudentsGroup) {
    const std::vector<Student> live = mixedClass();
    const std::vector<Student> shown = buildEditModeStudents(live, idsOf(live));
    struct Case {
        std::vector<Student> live;
        int from;
        int to;
        const char* after;
        const char* what;
    };
    // Groups of one row, where there is no neighbour of the same group to measure the allowed
    // range from.
    const std::vector<Student> alone = {student("p", "Pinned", std::nullopt, Status::pinned), student("a", "Active"),
                                        student("i", "Inactive", std::nullopt, Status::inactive)};
    // The target is a gap between the rows, counted before the dragged row is taken out. In the
    // first case p1 goes for gap 4 but the pinned block ends at gap 2, so it lands after p2. In
    // the third, gap 7 is held to 5, the end of the active block.
    const Case cases[] = {
        {live, 0, 4, "p2 p1 a1 a2 a3 i1 i2", "a pinned row dropped below the first active row ends the pinned block"},
        {live, 6, 0, "p1 p2 a1 a2 a3 i2 i1", "an inactive row dragged to the top starts the inactive block"},
        {live, 2, 7, "p1 p2 a2 a3 a1 i1 i2", "an active row dragged to the end ends the active block"},
        {live, 3, 2, "p1 p2 a2 a1 a3 i1 i2", "within its block it moves as dropped"},
        {alone, 1, 0, "p a i", "alone in its group: the start of its block, after the pinned rows"},
        {alone, 1, 3, "p a i", "alone in its group, dropped at the end"},
        {alone, 0, 3, "p a i", "alone among the pinned: the top"},
        {alone, 2, 0, "p a i", "alone among the inactive: after the pinned and active rows"},
    };
    for (const Case& c : cases) {
        const std::vector<Student> rows = buildEditModeStudents(c.live, std::nullopt);
        EXPECT_EQ(text(draftAfterDrag(c.live, std::nullopt, rows, c.from, c.to)), c.after) << c.what;
    }
    // The numbers 2 and 5 count the shown rows, where "gone" does not appear, so row 2 is a1
    // although it is fourth in the draft. It moves behind a3, and "gone" stays at the front.
    EXPECT_EQ(text(draftAfterDrag(live, QStringList{"gone", "p1", "p2", "a1", "a2", "a3", "i1", "i2"}, shown, 2, 5)),
              "gone p1 p2 a2 a3 a1 i1 i2")
        << "a draft id that is not shown keeps its place";

    const std::vector<StudentStatusGroup> visible = {StudentStatusGroup::pinned, StudentStatusGroup::active,
                                                     StudentStatusGroup::active, StudentStatusGroup::inactive};
    // The active rows sit at 1 and 2, so gaps 1 to 3 are allowed: 0 is raised to 1 and 4 lowered
    // to 3. A group with no row in the list gets the single gap where its block would be, 0 for
    // pinned and, after one pinned and one active row, 2 for inactive.
    EXPECT_EQ(clampReorderIndex(StudentStatusGroup::active, visible, 0), 1);
    EXPECT_EQ(clampReorderIndex(StudentStatusGroup::active, visible, 4), 3);
    EXPECT_EQ(clampReorderIndex(StudentStatusGroup::pinned, {StudentStatusGroup::active}, 1), 0);
    EXPECT_EQ(clampReorderIndex(StudentStatusGroup::inactive, {StudentStatusGroup::pinned, StudentStatusGroup::active}, 0),
              2);
}

TEST(StudentOrderRules, ADraftDraggedBackToTheLiveOrderIsNoPendingChange) {
    const std::vector<Student> live = mixedClass();
    std::optional<QStringList> draft = idsOf(live);  // entering edit mode
    EXPECT_FALSE(hasPendingOrderChanges(live, draft, true));
    // a1 at row 2 goes to gap 4, just behind a2. The rows are built from the current draft,
    // because the row numbers refer to what is on screen.
    draft = draftAfterDrag(live, draft, buildEditModeStudents(live, draft), 2, 4);
    EXPECT_EQ(text(*draft), "p1 p2 a2 a1 a3 i1 i2");
    EXPECT_TRUE(hasPendingOrderChanges(live, draft, true));
    EXPECT_FALSE(hasPendingOrderChanges(live, draft, false)) << "only in edit mode";
    // a1 is now at row 3, and gap 2 puts it back in front of a2. The draft still exists but equals
    // the live order, so there is nothing to save.
    draft = draftAfterDrag(live, draft, buildEditModeStudents(live, draft), 3, 2);
    EXPECT_EQ(*draft, idsOf(live));
    EXPECT_FALSE(hasPendingOrderChanges(live, draft, true));
    EXPECT_FALSE(hasPendingOrderChanges(live, std::nullopt, true));
    // The draft is compared as it stands. Completed with the missing students, "p1" alone would
    // give the live order and hide the difference.
    EXPECT_TRUE(hasPendingOrderChanges(live, QStringList{"p1"}, true)) << "a shorter draft differs";
}

TEST(StudentOrderRules, SortingMovesOnlyActiveStudentsAmongTheActiveSlots) {
    const std::vector<Student> live = mixedClass();
    // Only positions 2 to 4, held by active students, are refilled. By name descending i1 stays
    // before i2 here, whereas the sorted view would turn them round.
    const std::pair<BulkStudentSortOption, const char*> cases[] = {
        {BulkStudentSortOption::nameAsc, "p1 p2 a2 a3 a1 i1 i2"},
        {BulkStudentSortOption::nameDesc, "p1 p2 a1 a3 a2 i1 i2"},
        {BulkStudentSortOption::studentIdAsc, "p1 p2 a1 a2 a3 i1 i2"},
        {BulkStudentSortOption::studentIdDesc, "p1 p2 a3 a2 a1 i1 i2"},
    };
    for (const auto& [option, order] : cases) {
        EXPECT_EQ(text(buildSortedOrderIds(live, std::nullopt, option)), order) << int(option);
    }
    // The active slots hold a3 a1 a2, which by name become alan, Bob, Cara: a2 a3 a1. The others
    // keep p2 before p1 and i2 before i1.
    EXPECT_EQ(text(buildSortedOrderIds(live, QStringList{"p2", "p1", "a3", "a1", "a2", "i2", "i1"},
                                       BulkStudentSortOption::nameAsc)),
              "p2 p1 a2 a3 a1 i2 i1")
        << "pinned and inactive rows keep the places the draft gave them";
    // "Sam" and "sam" are equal without case. The draft has y first and the live list x, so the
    // result shows that ties follow the draft.
    const std::vector<Student> twins = {student("x", "Sam", QString("1")), student("y", "sam", QString("2"))};
    EXPECT_EQ(text(buildSortedOrderIds(twins, QStringList{"y", "x"}, BulkStudentSortOption::nameAsc)), "y x")
        << "equal names keep their working order";
}

TEST(StudentOrderRules, StudentIdsCountOnlyWhenEveryStudentHasACode) {
    std::vector<Student> live = mixedClass();
    EXPECT_FALSE(allStudentsHaveStudentIds(live)) << "one inactive student has no code";
    // The last student is the only one without a code, so filling it in completes the class.
    live.back().studentCode = QStringLiteral("I2");
    EXPECT_TRUE(allStudentsHaveStudentIds(live));
    live.front().studentCode = QStringLiteral("  ");
    EXPECT_FALSE(allStudentsHaveStudentIds(live)) << "a blank code is none";
    // An empty class has nobody without a code, so the answer is true. A caller that needs at
    // least one student must check that itself.
    EXPECT_TRUE(allStudentsHaveStudentIds({}));
}

}  // namespace
}  // namespace student_order_rules_test
}  // namespace sk
