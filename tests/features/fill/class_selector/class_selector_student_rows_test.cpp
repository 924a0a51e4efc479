/*
 * Checks the functions that order, search, number and abbreviate the students of a class selector,
 * on plain lists without a widget or a fill. Lists are built with student() and results are
 * compared by display name through namesOf, so two students of the same name cannot be told apart
 * in an expected list.
 */
#include "features/fill/class_selector/class_selector_student_rows.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_student_rows_test {
namespace {

using Column = ClassSelectorSortColumn;
using Direction = ClassSelectorSortDirection;

// The name doubles as id, so the two students named "Ali" share an id as well. Leaving out the
// code gives a student without one, which is a different input from a code of blanks.
Student student(const QString& name, std::optional<QString> code = std::nullopt) {
    Student made;
    made.id = name;
    made.displayName = name;
    made.studentCode = std::move(code);
    return made;
}

QStringList namesOf(const QList<Student>& students) {
    QStringList names;
    for (const Student& one : students) names << one.displayName;
    return names;
}

TEST(ClassSelectorSort, ThreeChoicesOfAHeaderGoAscendingDescendingUnsortedAndTheOtherStartsAscending) {
    ClassSelectorSort sort;
    sort = cycleClassSelectorSort(sort, Column::studentName);
    EXPECT_EQ(sort, (ClassSelectorSort{Column::studentName, Direction::ascending}));
    sort = cycleClassSelectorSort(sort, Column::studentName);
    EXPECT_EQ(sort, (ClassSelectorSort{Column::studentName, Direction::descending}));
    sort = cycleClassSelectorSort(sort, Column::studentName);
    // The third choice ends at a default-made sort, which is the unsorted state, so a fourth would
    // start over at ascending.
    EXPECT_EQ(sort, ClassSelectorSort{});
    // Name is ascending when the code header is chosen. The result is ascending by code, not the
    // next step of the name's cycle.
    sort = cycleClassSelectorSort(cycleClassSelectorSort(sort, Column::studentName), Column::studentCode);
    EXPECT_EQ(sort, (ClassSelectorSort{Column::studentCode, Direction::ascending}));
}

struct SortCase {
    const char* name;
    ClassSelectorSort sort;
    QStringList expected;
};
// GoogleTest finds this overload by its argument type and prints the case's name on failure
// instead of the raw bytes of the struct.
void PrintTo(const SortCase& row, std::ostream* out) { *out << row.name; }

class ClassSelectorSortOrder : public ::testing::TestWithParam<SortCase> {};

// Codes: numbers by value before texts, texts without letter case, blanks last (first when
// descending); equal keys keep the class order both ways.
TEST_P(ClassSelectorSortOrder, SortsACopyAndKeepsTiesInTheirOrder) {
    // By code ascending: 9 (Dan), 10 (bea), 0x1F read as 31 (fay), then "b" (cid) and "B" (the
    // second Ali) as equals in class order, then the blank code (the first Ali) and the missing
    // one (eve). Compared as text, "10" would come before "9". Descending turns the groups round,
    // but cid still precedes Ali and Ali still precedes eve.
    const QList<Student> students{student("bea", "10"), student("Ali", " "), student("cid", "b"),
                                  student("Dan", "9"),  student("eve"),      student("Ali", "B"),
                                  student("fay", "0x1F")};
    const QList<Student> before = students;
    EXPECT_EQ(namesOf(sortStudents(students, GetParam().sort)), GetParam().expected);
    EXPECT_EQ(students, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassSelectorSortOrder,
    ::testing::Values(
        SortCase{"Unsorted", {}, {"bea", "Ali", "cid", "Dan", "eve", "Ali", "fay"}},
        SortCase{"NameAscending", {Column::studentName, Direction::ascending}, {"Ali", "Ali", "bea", "cid", "Dan", "eve", "fay"}},
        SortCase{"NameDescending", {Column::studentName, Direction::descending}, {"fay", "eve", "Dan", "cid", "bea", "Ali", "Ali"}},
        SortCase{"CodeAscending", {Column::studentCode, Direction::ascending}, {"Dan", "bea", "fay", "cid", "Ali", "Ali", "eve"}},
        SortCase{"CodeDescending", {Column::studentCode, Direction::descending}, {"Ali", "eve", "cid", "Ali", "fay", "bea", "Dan"}}),
    [](const ::testing::TestParamInfo<SortCase>& row) { return std::string(row.param.name); });

TEST(ClassSelectorSearch, FindsNamesWithoutLetterCaseAndNeverCodes) {
    const QList<Student> students{student("Aina binti Ali", "ALI"), student("Badrul"), student("Chong", "x")};
    // The term is trimmed and matched without case. "ALI" is also this student's code, so it is
    // the search for "x", Chong's code, that shows codes are left out.
    EXPECT_EQ(namesOf(filterStudentsBySearch(students, "  ALI ")), QStringList{"Aina binti Ali"});
    EXPECT_EQ(namesOf(filterStudentsBySearch(students, "x")), QStringList{});
    EXPECT_EQ(namesOf(filterStudentsBySearch(students, "   ")).size(), 3);
}

TEST(ClassSelectorRowNumbers, AreTheClassListPositions) {
    const auto numbers = classListRowNumbers({student("a"), student("b"), student("c")});
    EXPECT_EQ(numbers.value("a"), 1);
    EXPECT_EQ(numbers.value("c"), 3);
}

// Codes are trimmed first, then cut after three characters: "A123" becomes "A12..." while " A12 "
// fits whole. In the last case each emoji takes two UTF-16 units, so its four characters are six
// units, and cutting by units would lose the "b".
TEST(ClassSelectorShortCode, CutsLongCodesAndMarksBlankOnes) {
    EXPECT_EQ(shortStudentCode(QStringLiteral("A123")), "A12...");
    EXPECT_EQ(shortStudentCode(QStringLiteral(" A12 ")), "A12");
    EXPECT_EQ(shortStudentCode(QStringLiteral("  ")), "\u2014");
    EXPECT_EQ(shortStudentCode(std::nullopt), "\u2014");
    // A character beyond the first plane counts once and is never cut in two.
    EXPECT_EQ(shortStudentCode(QStringLiteral("\U0001F600ab\U0001F600")), QStringLiteral("\U0001F600ab..."));
}

}  // namespace
}  // namespace class_selector_student_rows_test
}  // namespace sk
