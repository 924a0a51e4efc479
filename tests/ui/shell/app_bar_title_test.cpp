/*
 * Checks the title that resolveAppBarTitle gives the app bar for a route, first over entities kept
 * in maps and then over a provider container. The table rows each pin one path, one language and
 * one exact text. The store tests write through the repositories, read the title through
 * ContainerAppBarEntities, and also count the calls of its change callback. Lookups are
 * coroutines, so a test waits for a title with awaitTask before comparing it. The language is
 * state shared between tests, which is why the table test puts English back.
 */
#include "ui/shell/app_bar_title.h"

#include "application/await_task.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/teaching_data_providers.h"
#include "state/shell/app_bar_entity_lookup.h"
#include "support/log_capture.h"
#include "ui/language.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace app_bar_title_test {
namespace {

// Entities kept in maps, answered as a store would: none for an unknown id.
class KeptEntities final : public AppBarEntities {
public:
    // Keyed by the id as it stands in the route, so "/groups/g1" is answered from the entry "g1".
    std::map<QString, AppBarGroup> groups;
    std::map<QString, QString> students;  // by class id + "/" + student id
    std::map<QString, AppBarClass> classes;
    std::map<QString, QString> templates;
    std::map<QString, AppBarSavedRecord> records;
    std::map<QString, AppBarTransitTable> tables;
    // Ids in the order they were looked up, found or not. The archives test needs this list to
    // stay empty.
    QStringList asked;

    QCoro::Task<std::optional<AppBarGroup>> group(QString id) override { co_return find(groups, id); }
    QCoro::Task<std::optional<QString>> studentDisplayName(QString classId, QString studentId) override {
        // The joined key, such as "c1/s1", ties a student to a class: the same student id under
        // another class is not found.
        co_return find(students, classId + "/" + studentId);
    }
    QCoro::Task<std::optional<AppBarClass>> classGroup(QString id) override { co_return find(classes, id); }
    QCoro::Task<std::optional<QString>> templateTitle(QString id) override { co_return find(templates, id); }
    QCoro::Task<std::optional<AppBarSavedRecord>> savedRecord(QString id) override { co_return find(records, id); }
    QCoro::Task<std::optional<AppBarTransitTable>> transitTable(QString id) override { co_return find(tables, id); }

private:
    template <class T>
    std::optional<T> find(const std::map<QString, T>& kept, const QString& id) {
        // Noted before the search, so that a lookup of an unknown id counts as a lookup too.
        asked.append(id);
        const auto found = kept.find(id);
        // The second branch names std::optional<T> because std::nullopt and a plain T have no
        // common type for the conditional.
        return found == kept.end() ? std::nullopt : std::optional<T>(found->second);
    }
};

// One row of the title table. The title is compared as UTF-8 bytes, so it has to match in spacing
// and punctuation as well.
struct TitleCase {
    const char* path;
    bool malay;
    const char* title;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TitleCase. A failing row then prints as "/groups/g1 ms" instead of as raw bytes.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.path << (c.malay ? " ms" : " en"); }

KeptEntities keptEntities() {
    KeptEntities entities;
    // The counts 0, 1 and 5 reach the three wordings: "No items", "1 item" and "5 items".
    entities.groups = {{"g0", {"Colours", 0}}, {"g1", {"Colours", 1}}, {"g5", {"Colours", 5}}};
    entities.students = {{"c1/s1", "Aisyah binti Ali"}};
    entities.classes = {{"c0", {"5 Amanah", 0}}, {"c1", {"5 Amanah", 1}}, {"c2", {"5 Amanah", 2}}};
    entities.templates = {{"t1", "Attendance - v2"}};
    // The parsed value is dereferenced unchecked, so the literal must stay a valid time. Its 14:05
    // is expected back as 2:05 in the afternoon.
    entities.records = {{"r1", {"Attendance - v2", *Timestamp::parseIso8601(u"2025-03-04T14:05:00.000")}}};
    // Each table reaches another step of the title's fallbacks. "named" has a name to trim,
    // "class" falls to "4 Bestari (Sains)", and "bare" has nothing and gets the general title.
    // "en" and "ms" differ in the flag alone, which turns "ML" into "TP", while "header" overrides
    // that with its own trimmed text. The blank entry "s2" counts as no title.
    entities.tables = {
        {"named", {"  Sains Tahun 4  ", QStringLiteral("4 Bestari"), "Sains", false, {}, {}}},
        {"class", {"", QStringLiteral("4 Bestari"), "Sains", false, {}, {{"s1", " Topik 1 "}, {"s2", "  "}}}},
        {"bare", {"", std::nullopt, "", false, {}, {}}},
        {"en", {"", std::nullopt, "", false, {}, {}}},
        {"ms", {"", std::nullopt, "", true, {}, {}}},
        {"header", {"", std::nullopt, "", true, {{"header.tp", " Tahap "}}, {}}},
    };
    return entities;
}

class AppBarTitleCases : public ::testing::TestWithParam<TitleCase> {};

TEST_P(AppBarTitleCases, NamesTheEntityOnThePage) {
    const TitleCase& expected = GetParam();
    TextSetInstaller texts;
    texts.use(test::localeOf(expected.malay));
    KeptEntities entities = keptEntities();
    // An EXPECT, not an ASSERT, so that a wrong title does not skip the return to English below.
    EXPECT_EQ(test::awaitTask(resolveAppBarTitle(expected.path, entities)).toStdString(), std::string(expected.title));
    // The tests further down compare English texts without choosing a language themselves.
    texts.use(AppLocale::english);
}

// The id "zz" is in none of the maps, so its rows give the general name: "/groups/zz" in Malay is
// "Kumpulan" and "/groups/zz/edit" is "Edit Kumpulan". In the record rows the hex escape ends
// before "PM" because P is not a hex digit; a letter from A to F there would be read into the
// escape.
INSTANTIATE_TEST_SUITE_P(
    EveryTitleRule, AppBarTitleCases,
    ::testing::Values(
        TitleCase{"/classes/new", true, "Cipta Kelas Baru"}, TitleCase{"/groups/new", false, "Create New Group"},
        TitleCase{"/groups/g1/edit", false, "Edit Colours"}, TitleCase{"/groups/g1/edit", true, "Edit Colours"},
        TitleCase{"/groups/zz/edit", true, "Edit Kumpulan"},
        TitleCase{"/groups/g0", false, "Colours • No items"}, TitleCase{"/groups/g1", false, "Colours • 1 item"},
        TitleCase{"/groups/g5", false, "Colours • 5 items"}, TitleCase{"/groups/g0", true, "Colours • Tiada item"},
        TitleCase{"/groups/g5", true, "Colours • 5 item"}, TitleCase{"/groups/zz", true, "Kumpulan"},
        TitleCase{"/classes/c1/students/s1", false, "Aisyah binti Ali"},
        TitleCase{"/classes/c1/students/zz", true, "Pelajar"},
        TitleCase{"/classes/c0", true, "5 Amanah (tiada pelajar)"}, TitleCase{"/classes/c0", false, "5 Amanah (No students)"},
        TitleCase{"/classes/c1", true, "5 Amanah (1 pelajar)"}, TitleCase{"/classes/c2", false, "5 Amanah (2 students)"},
        TitleCase{"/classes/c2", true, "5 Amanah (2 pelajar)"}, TitleCase{"/classes/zz", false, "Class"},
        TitleCase{"/forms/templates/t1", false, "Attendance - v2"}, TitleCase{"/forms/templates/zz", true, "Templat Borang"},
        TitleCase{"/records/r1", false, "Attendance - v2 (Mar 4, 2025 2:05\xE2\x80\xAFPM)"},
        TitleCase{"/records/r1", true, "Attendance - v2 (4 Mac 2025 2:05\xE2\x80\xAFPM)"},
        TitleCase{"/records/zz", true, "Rekod Disimpan"},
        TitleCase{"/forms/table/t1/subpage/tp/c1/full-form", false, "BORANG TRANSIT"},
        TitleCase{"/forms/table/new", true, "Cipta Borang Jadual Baru"},
        TitleCase{"/forms/table/named", false, "Sains Tahun 4"}, TitleCase{"/forms/table/class", false, "4 Bestari (Sains)"},
        TitleCase{"/forms/table/bare", false, "Rekod Transit"}, TitleCase{"/forms/table/zz", false, "Rekod Transit"},
        TitleCase{"/forms/table/en/subpage/tp/c1", false, "ML"}, TitleCase{"/forms/table/ms/subpage/tp/c1", false, "TP"},
        TitleCase{"/forms/table/header/subpage/tp/c1", false, "Tahap"},
        TitleCase{"/forms/table/class/subpage/rpm/s1", false, "Topik 1"},
        TitleCase{"/forms/table/class/subpage/rpm/s2", false, "Rekod Transit"},
        TitleCase{"/forms/table/zz/subpage/tp/c1", false, "Rekod Transit"},
        TitleCase{"/settings/theme", true, "Tema"}, TitleCase{"/home", false, ""}));

// "archives" stands where an id would, so a rule for entity pages that matched first would ask for
// an entity of that name and leave it in the asked list.
TEST(AppBarTitleTest, TheArchivesPagesLookUpNoEntityAndTheResolvingIsLogged) {
    KeptEntities entities = keptEntities();
    test::LogCapture logs;
    for (const char* path : {"/classes/archives", "/groups/archives", "/records/archives"}) {
        EXPECT_FALSE(test::awaitTask(resolveAppBarTitle(path, entities)).isEmpty()) << path;
    }
    EXPECT_TRUE(entities.asked.isEmpty());
    EXPECT_EQ(test::awaitTask(resolveAppBarTitle("/classes/archives", entities)), "Archived Classes");
    const auto logged = logs.withPrefix("appBarTitleProvider: ");
    // Stops the test before the first entry is read from an empty list.
    ASSERT_FALSE(logged.isEmpty());
    // The first entry belongs to the first path of the loop above, so the order of those paths
    // matters here.
    EXPECT_EQ(logged[0].message, "appBarTitleProvider: resolving title for /classes/archives");
    EXPECT_EQ(logged[0].component, "ShellAppBarState");
}

class AppBarTitleOverTheStoreTest : public test::ProviderGraphFixture {};

TEST_F(AppBarTitleOverTheStoreTest, AClassPageIsTitledWithTheStoredClassAndItsStudents) {
    ClassGroup group;
    group.id = "c1";
    group.name = "4 Amanah";
    ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(group).isSuccess());
    for (const char* id : {"s1", "s2"}) {
        Student student;
        student.id = id;
        student.classGroupId = "c1";
        student.displayName = id;
        ASSERT_TRUE(container->read(studentRepositoryProvider).create(student).isSuccess());
    }
    ContainerAppBarEntities entities(*container);
    EXPECT_EQ(test::awaitTask(resolveAppBarTitle("/classes/c1", entities)), "4 Amanah (2 students)");
    // No class "c9" was created, so the title falls back to the general name.
    EXPECT_EQ(test::awaitTask(resolveAppBarTitle("/classes/c9", entities)), "Class");
}

// The callback says only that something changed, so after each change the title is resolved anew.
// The count is set to 0 between the steps, which lets each step prove its own notification.
TEST_F(AppBarTitleOverTheStoreTest, ATitleHearsWhenItsClassIsRenamedOrGetsAStudentUntilItIsForgotten) {
    ClassGroup group;
    group.id = "c1";
    group.name = "4 Amanah";
    ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(group).isSuccess());
    ContainerAppBarEntities entities(*container);
    int changes = 0;
    entities.setOnChange([&changes] { ++changes; });
    EXPECT_EQ(test::awaitTask(resolveAppBarTitle("/classes/c1", entities)), "4 Amanah (No students)");
    // The condition never holds, so this waits its full time and lets late notifications arrive
    // before the count is reset.
    spinUntil([] { return false; });
    changes = 0;

    group.name = "4 Amanah Baru";
    ASSERT_TRUE(container->read(classGroupRepositoryProvider).update(group).isSuccess());
    // The rename is announced by invalidating the class's provider by hand; the student added
    // further down is noticed without that.
    container->invalidate(classGroupProvider("c1"));
    ASSERT_TRUE(spinUntil([&] { return changes > 0; }));
    EXPECT_EQ(test::awaitTask(resolveAppBarTitle("/classes/c1", entities)), "4 Amanah Baru (No students)");
    spinUntil([] { return false; });
    changes = 0;

    Student student;
    student.id = "s1";
    student.classGroupId = "c1";
    student.displayName = "Aina";
    ASSERT_TRUE(container->read(studentRepositoryProvider).create(student).isSuccess());
    ASSERT_TRUE(spinUntil([&] { return changes > 0; }));
    EXPECT_EQ(test::awaitTask(resolveAppBarTitle("/classes/c1", entities)), "4 Amanah Baru (1 student)");

    entities.forgetLookups();
    spinUntil([] { return false; });
    changes = 0;
    // The same invalidation raised the count earlier in this test. After forgetLookups it must
    // not, and the wait that follows gives a late call the time to show itself.
    container->invalidate(classGroupProvider("c1"));
    spinUntil([] { return false; });
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace app_bar_title_test
}  // namespace sk
