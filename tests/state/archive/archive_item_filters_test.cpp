/*
 * Pins down which texts the archive filters search and how they sort classes, groups, templates,
 * saved records and archived forms. Small builders make items whose id equals their name or title,
 * or the tests set readable ids by hand, so an expected result reads as a list of names. Each
 * filter call takes the whole list, the search text and the sort, and idsOf reduces its answer to
 * ids. The filters share no state, so the order of the calls does not matter.
 */
#include "state/archive/archive_item_filters.h"

#include <gtest/gtest.h>

namespace sk {
namespace archive_item_filters_test {
namespace {

// Counts whole days from the epoch in microseconds, so a larger day is a later time: day 2 gives
// 172'800'000'000.
Timestamp at(std::int64_t day) { return Timestamp::fromMicrosecondsSinceEpoch(day * 86'400'000'000LL); }

// Code and notes stay unset unless given, so the cases also run the filter over classes that lack
// one or both.
ClassGroup classOf(const char* name, std::int64_t day, std::optional<QString> code = {},
                   std::optional<QString> notes = {}) {
    ClassGroup group;
    group.id = QString::fromUtf8(name);
    group.name = QString::fromUtf8(name);
    group.code = std::move(code);
    group.notes = std::move(notes);
    group.updatedAt = at(day);
    return group;
}

// A className of nullopt leaves the record without a class snapshot, which the search has to get
// past. Each student's name serves as the id too.
SharedSavedRecord recordOf(const char* title, std::int64_t day, std::optional<QString> className,
                           QStringList students = {}) {
    SavedRecord record;
    record.id = QString::fromUtf8(title);
    record.templateSnapshot.title = QString::fromUtf8(title);
    record.savedAt = at(day);
    if (className) record.classSnapshot = ClassSnapshot{.name = *className};
    for (const QString& name : students) record.students.push_back(StudentSnapshot{.id = name, .displayName = name});
    return std::make_shared<const SavedRecord>(std::move(record));
}

// The three kinds of list give their ids differently: through a shared pointer, through a method
// and from a plain field. A further list type falls to the last branch, so it needs an id field.
template <class List>
QStringList idsOf(const List& items) {
    QStringList ids;
    for (const auto& item : items) {
        if constexpr (std::is_same_v<List, SavedRecordList>) ids << item->id;
        else if constexpr (std::is_same_v<List, std::vector<CombinedFormItem>>) ids << item.id();
        else ids << item.id;
    }
    return ids;
}

TEST(ArchiveItemFilters, ClassesAreSearchedTrimmedInNameCodeAndNotesAndSortedByCodeUnitsOrDate) {
    // By first code unit the names run A (65), Z (90), b (98), which puts "beta" last. The days 1,
    // 2 and 3 belong to Alpha, Zeta and beta in that order.
    const std::vector<ClassGroup> classes{classOf("beta", 3, QStringLiteral("B1")),
                                          classOf("Alpha", 1, std::nullopt, QStringLiteral("Morning sciences")),
                                          classOf("Zeta", 2)};
    const struct {
        const char* search;
        PageSortOption sort;
        QStringList ids;
    } cases[] = {
        {"", PageSortOption::nameAsc, {"Alpha", "Zeta", "beta"}},  // every capital before any lower case
        {"", PageSortOption::nameDesc, {"beta", "Zeta", "Alpha"}},
        {"", PageSortOption::dateDesc, {"beta", "Zeta", "Alpha"}},
        {"", PageSortOption::dateAsc, {"Alpha", "Zeta", "beta"}},
        {"   ", PageSortOption::nameAsc, {"Alpha", "Zeta", "beta"}},  // spaces are no search
        {" b1 ", PageSortOption::nameAsc, {"beta"}},                   // the code, trimmed, any case
        {"SCIENCE", PageSortOption::nameAsc, {"Alpha"}},               // the notes
        {"ta", PageSortOption::nameAsc, {"Zeta", "beta"}},
        {"nothing", PageSortOption::nameAsc, {}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(idsOf(filterArchiveClasses(classes, QString::fromUtf8(row.search), row.sort)), row.ids)
            << "search \"" << row.search << "\"";
}

TEST(ArchiveItemFilters, GroupsAreSearchedInTheirItemsAndTemplatesInTheirDescription) {
    Group rooms;
    rooms.id = "rooms";
    rooms.name = "Rooms";
    // "lab" occurs in this item's text and not in the name "Rooms", so a hit on it can come only
    // from searching the items.
    rooms.items = {{"i1", "Science Lab"}};
    Group staff;
    staff.id = "staff";
    staff.name = "Staff";
    staff.description = QStringLiteral("Teachers of year 5");
    EXPECT_EQ(idsOf(filterArchiveGroups({rooms, staff}, "lab", PageSortOption::nameAsc)), QStringList{"rooms"});
    // "year" stands only in the description of staff. The rooms group has no description at all
    // and must simply not match.
    EXPECT_EQ(idsOf(filterArchiveGroups({rooms, staff}, "year", PageSortOption::nameAsc)), QStringList{"staff"});

    FormTemplate quiz;
    quiz.id = "quiz";
    quiz.title = "quiz";
    quiz.description = QStringLiteral("Weekly spelling");
    FormTemplate attendance;
    attendance.id = "attendance";
    attendance.title = "Attendance";
    EXPECT_EQ(idsOf(filterArchiveTemplates({quiz, attendance}, "SPELL", PageSortOption::nameAsc)), QStringList{"quiz"});
    // The input lists quiz first, so the expected order shows that a sort took place: A (65) comes
    // before q (113).
    EXPECT_EQ(idsOf(filterArchiveTemplates({quiz, attendance}, "", PageSortOption::nameAsc)),
              (QStringList{"attendance", "quiz"}));
}

TEST(ArchiveItemFilters, RecordsAreSearchedByFormClassAndStudentNamesAndSortedBySavedTime) {
    // The name order and the date order of these two are opposite. A sort by the wrong key would
    // therefore show up below.
    const SavedRecordList records{recordOf("Spelling", 1, QStringLiteral("5 Bestari"), {"Aina"}),
                                  recordOf("Attendance", 2, std::nullopt, {"Badrul"})};
    EXPECT_EQ(idsOf(filterArchiveRecords(records, "bestari", PageSortOption::nameAsc)), QStringList{"Spelling"});
    // This record has no class, and its student's name must still be searched.
    EXPECT_EQ(idsOf(filterArchiveRecords(records, "badrul", PageSortOption::nameAsc)), QStringList{"Attendance"});
    EXPECT_EQ(idsOf(filterArchiveRecords(records, "", PageSortOption::nameAsc)),
              (QStringList{"Attendance", "Spelling"}));
    EXPECT_EQ(idsOf(filterArchiveRecords(records, "", PageSortOption::dateAsc)), (QStringList{"Spelling", "Attendance"}));
}

TEST(ArchiveItemFilters, ArchivedFormsKeepPinnedFirstAndSearchTheTextAsTyped) {
    FormTemplate pinned;
    pinned.id = "pinned";
    pinned.title = "Zoo trip";
    pinned.isPinned = true;
    FormTemplate plain;
    plain.id = "plain";
    plain.title = "Art class";
    // The pinned form comes last in the input, and by title "Zoo trip" would follow "Art class".
    // Its first place under nameAsc can come only from the pin.
    const std::vector<CombinedFormItem> forms{CombinedFormItem(plain), CombinedFormItem(pinned)};
    EXPECT_EQ(idsOf(filterArchivedFormItems(forms, "", PageSortOption::nameAsc)), (QStringList{"pinned", "plain"}));
    EXPECT_EQ(idsOf(filterArchivedFormItems(forms, "", PageSortOption::nameDesc)), (QStringList{"pinned", "plain"}));
    // Spaces are searched for as typed: both titles hold one.
    EXPECT_EQ(idsOf(filterArchivedFormItems(forms, " ", PageSortOption::nameAsc)), (QStringList{"pinned", "plain"}));
    // Neither title holds two spaces in a row. Trimming the search would turn it into an empty one
    // and return both forms.
    EXPECT_EQ(idsOf(filterArchivedFormItems(forms, "  ", PageSortOption::nameAsc)), QStringList{});
}

}  // namespace
}  // namespace archive_item_filters_test
}  // namespace sk
