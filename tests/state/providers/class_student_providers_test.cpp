/*
 * Checks the providers for class lists, student counts and avatar pictures against a real data
 * layer. Some of them are streams that follow the stored data by themselves, while
 * classGroupsProvider fetches once and keeps its answer until it is invalidated. The tests write
 * through the services and then wait for the streams, or invalidate, before reading again.
 */
#include "state/providers/class_student_providers.h"

#include "state/providers/archive_list_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_student_providers_test {
namespace {

using ClassStudentProvidersTest = test::ProviderGraphFixture;

QStringList idsOf(const std::vector<ClassGroup>& classes) {
    QStringList ids;
    for (const ClassGroup& group : classes) ids << group.id;
    return ids;
}

TEST_F(ClassStudentProvidersTest, AnArchivedClassMovesFromTheClassListToTheArchiveList) {
    ClassGroupService& classes = container->read(classGroupServiceProvider);
    // The ids are given by hand so that the lists can be compared with fixed values.
    ASSERT_TRUE(classes.createClassGroup({.name = "5 Bestari", .id = "c1"}).isSuccess());
    ASSERT_TRUE(classes.createClassGroup({.name = "5 Cerdik", .id = "c2"}).isSuccess());
    auto& archived = container->read(archivedClassGroupsStreamProvider);
    auto& everyClass = container->read(classGroupsIncludingArchivedStreamProvider);
    auto listening = container->listen(archivedClassGroupsStreamProvider, [] {});
    auto listeningToAll = container->listen(classGroupsIncludingArchivedStreamProvider, [] {});
    // An empty archive list is a valid answer, so the wait is for data to arrive and not for a
    // class to appear.
    ASSERT_TRUE(spinUntil([&] { return archived.value().hasData() && everyClass.value().hasData(); }));
    EXPECT_EQ(idsOf(container->read(classGroupsProvider).value().data()), QStringList({"c1", "c2"}));
    EXPECT_TRUE(archived.value().data().empty());

    ASSERT_TRUE(classes.archiveClassGroup("c1").isSuccess());
    ASSERT_TRUE(spinUntil([&] { return !archived.value().data().empty(); }));
    EXPECT_EQ(idsOf(archived.value().data()), QStringList({"c1"}));
    // The archived class stays in the list that includes archived ones, so archiving never removes
    // it there.
    EXPECT_EQ(idsOf(everyClass.value().data()), QStringList({"c1", "c2"}));
    // The fetched list still shows c1 as live, although the streams have already moved it. Code
    // that changes classes has to invalidate this provider for the change to show.
    EXPECT_EQ(idsOf(container->read(classGroupsProvider).value().data()), QStringList({"c1", "c2"}))
        << "fetched once until invalidated";
    container->invalidate(classGroupsProvider);
    EXPECT_EQ(idsOf(container->read(classGroupsProvider).value().data()), QStringList({"c2"}));
}

TEST_F(ClassStudentProvidersTest, AnEmptyClassCountsNoStudentsFromItsFollowedList) {
    ASSERT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari", .id = "c1"}).isSuccess());
    // The capture must exist before the listen, or the line for the first count could be missed.
    test::LogCapture logs;
    auto listening = container->listen(studentCountProvider("c1"), [] {});
    // The log text is awaited instead of a value because it also says where the count came from.
    // The count read next must agree with it.
    ASSERT_TRUE(spinUntil([&] { return logs.contains("studentCountProvider(c1): count=0 (from stream)"); }));
    EXPECT_EQ(container->read(studentCountProvider("c1")).value().data(), 0);

    ASSERT_TRUE(container->read(studentServiceProvider).createStudent({.classGroupId = "c1", .displayName = "Aina"}).isSuccess());
    // No invalidate is needed here: the new student reaches the count through the followed list,
    // which takes it from 0 to 1.
    ASSERT_TRUE(spinUntil([&] { return logs.contains("studentCountProvider(c1): count=1 (from stream)"); }));
    EXPECT_EQ(container->read(studentCountProvider("c1")).value().data(), 1);
}

TEST_F(ClassStudentProvidersTest, AnAvatarWithoutAThumbnailGivesTheImageAndAnUnknownOneNothing) {
    // The blob is stored without a thumbnail. Its bytes are plain text, which also shows that the
    // provider hands them on without decoding them as a picture.
    auto blob = container->read(attachmentServiceProvider).storeBlob(QByteArrayLiteral("avatar pixels"), "image/png");
    ASSERT_TRUE(blob.isSuccess());
    EXPECT_EQ(container->read(studentAvatarBytesProvider(blob.value().sha256)).value().data(),
              QByteArrayLiteral("avatar pixels"));
    // An unknown key and an empty key both end as data holding nothing, not as an error, so a
    // screen can treat them like a student without a picture.
    EXPECT_EQ(container->read(studentAvatarBytesProvider(QString(64, 'c'))).value().data(), std::nullopt);
    EXPECT_EQ(container->read(studentAvatarBytesProvider(QString())).value().data(), std::nullopt);
}

}  // namespace
}  // namespace class_student_providers_test
}  // namespace sk
