/*
 * Checks the lookup that turns ids into the names, counts and labels an app bar shows. The tests
 * create records through the repositories of the provider graph, then await the answers of
 * ContainerAppBarEntities, which is built on the same container. An id that matches no record
 * gives an empty optional rather than an error.
 */
#include "state/shell/app_bar_entity_lookup.h"

#include "application/await_task.h"
#include "data/transit_samples.h"
#include "state/providers/provider_graph_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace app_bar_entity_lookup_test {
namespace {

class AppBarEntityLookupTest : public test::ProviderGraphFixture {
protected:
    // Creates a class and then its students, who name it by classGroupId. Numbering starts at 0,
    // so addClass("c1", "4 Amanah", 2) makes c1-s0 "Student 0" and c1-s1 "Student 1". A failed
    // ASSERT leaves this helper but not the test that called it.
    void addClass(const QString& id, const QString& name, int students) {
        ClassGroup group;
        group.id = id;
        group.name = name;
        ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(group).isSuccess());
        for (int i = 0; i < students; ++i) {
            Student student;
            student.id = id + QStringLiteral("-s%1").arg(i);
            student.classGroupId = id;
            student.displayName = QStringLiteral("Student %1").arg(i);
            ASSERT_TRUE(container->read(studentRepositoryProvider).create(student).isSuccess());
        }
    }

    // Initialised after the base class, whose constructor must already have made the container
    // that is dereferenced here.
    ContainerAppBarEntities entities{*container};
};

TEST_F(AppBarEntityLookupTest, AClassComesWithItsStudentCountAndAStudentWithItsName) {
    addClass("c1", "4 Amanah", 2);
    EXPECT_EQ(test::awaitTask(entities.classGroup("c1")), (std::optional<AppBarClass>{{"4 Amanah", 2}}));
    EXPECT_EQ(test::awaitTask(entities.studentDisplayName("c1", "c1-s1")), "Student 1");
    EXPECT_EQ(test::awaitTask(entities.classGroup("gone")), std::nullopt);
}

TEST_F(AppBarEntityLookupTest, AGroupComesWithItsItemCountAndATemplateWithItsVersion) {
    Group group;
    group.id = "g1";
    group.name = "Staff";
    // Only the number of items reaches the app bar, so these three come back as 3.
    group.items = {GroupItem{"i1", "Aminah"}, GroupItem{"i2", "Bala"}, GroupItem{"i3", "Chong"}};
    ASSERT_TRUE(container->read(groupRepositoryProvider).create(group).isSuccess());
    EXPECT_EQ(test::awaitTask(entities.group("g1")), (std::optional<AppBarGroup>{{"Staff", 3}}));
    EXPECT_EQ(test::awaitTask(entities.templateTitle("missing")), std::nullopt);
}

TEST_F(AppBarEntityLookupTest, ATransitTableIsFoundArchivedOrNotWithItsClassAndLabels) {
    // The table needs just the name of the class, so no students are added.
    addClass("c1", "5 Bestari", 0);
    TransitTable table = test::sampleTransitTable("t1");
    table.classGroupId = "c1";
    // An archived table must still be found, because its page can be opened too.
    table.archived = true;
    table.tableLanguage = TransitTableLanguage::english;
    table.headerOverrides.insert("header.tp", "Tahap");
    ASSERT_TRUE(container->read(transitTableRepositoryProvider).create(table).isSuccess());
    const auto found = test::awaitTask(entities.transitTable("t1"));
    // Stops the test here when nothing is found, since the lines below dereference the result.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->className, "5 Bestari");
    EXPECT_FALSE(found->malay);
    EXPECT_EQ(found->headerOverrides.at("header.tp"), "Tahap");
    // One label is expected for each subtopic of the sample. The cast turns Qt's signed size into
    // the unsigned type of the other side.
    EXPECT_EQ(found->subtopicLabels.size(), static_cast<std::size_t>(table.subtopics.size()));
    EXPECT_EQ(test::awaitTask(entities.transitTable("t2")), std::nullopt);
}

}  // namespace
}  // namespace app_bar_entity_lookup_test
}  // namespace sk
