/*
 * Checks the repository of class groups over a box of the fixture's store: soft deletion,
 * archiving, list filters, watch streams, log lines and the answer when the box fails. Groups take
 * their times from a manual clock, which tests advance so that the stamp of a later write can be
 * told from the creation time. Deleted groups remain readable through the calls that include them,
 * while ordinary reads and writes treat them as not found. Streams are driven by delivering
 * changes by hand after each write, and captured log records are compared word for word.
 */
#include "data/repositories/borv_class_group_repository.h"

#include "data/data_store_fixture.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

namespace sk {
namespace borv_class_group_repository_test {
namespace {

class BorvClassGroupRepositoryTest : public test::DataStoreFixture {
protected:
    // `clock` is declared before `repository` and is therefore constructed when open() takes it.
    BorvClassGroupRepositoryTest() : repository(BorvClassGroupRepository::open(*store, clock)) {}

    // Both times come from the clock at the moment of the call, so a group built after an advance
    // carries later times than one built before.
    ClassGroup classGroup(const char* id, const char* name) const {
        ClassGroup group;
        group.id = id;
        group.name = name;
        group.createdAt = clock.now();
        group.updatedAt = clock.now();
        return group;
    }

    static QStringList namesOf(const std::vector<ClassGroup>& groups) {
        QStringList names;
        for (const ClassGroup& group : groups) names << group.name;
        return names;
    }

    test::ManualClock clock;
    std::unique_ptr<BorvClassGroupRepository> repository;
};

TEST_F(BorvClassGroupRepositoryTest, ASoftDeletedClassKeepsEveryFieldAndTakesOneStampInUtc) {
    ClassGroup group = classGroup("c1", "5 Bestari");
    // Sets the fields to recognisable values, so that the whole-value comparison below notices any
    // that deletion drops or resets.
    group.code = "5B";
    group.color = 0xFF112233;
    group.notes = "Room 12";
    group.isActive = false;
    group.isPinned = true;
    ASSERT_TRUE(repository->create(group).isSuccess());
    // One minute passes, so a deletion that forgot to renew updatedAt would leave the creation
    // time and fail the comparison.
    clock.advanceMilliseconds(60'000);

    ASSERT_TRUE(repository->deleteById("c1").isSuccess());
    const ClassGroup deleted = repository->getByIdIncludingDeleted("c1").value();
    ClassGroup expected = group;
    // Deletion changes these two fields and gives them the same time in UTC; the rest must equal
    // what was created.
    expected.updatedAt = clock.now().toUtc();
    expected.deletedAt = clock.now().toUtc();
    EXPECT_EQ(deleted, expected);
    EXPECT_TRUE(deleted.deletedAt->isUtc());
    EXPECT_EQ(repository->getAllIncludingDeleted().value(), std::vector<ClassGroup>{expected});
    EXPECT_EQ(repository->getById("c1").error(), RepositoryError::notFound);
}

TEST_F(BorvClassGroupRepositoryTest, WritesToASoftDeletedClassAnswerNotFound) {
    ASSERT_TRUE(repository->create(classGroup("c1", "One")).isSuccess());
    ASSERT_TRUE(repository->deleteById("c1").isSuccess());
    // Taken after the deletion and compared at the end: a refused write must leave the record as
    // it was, stamps included.
    const auto before = repository->getByIdIncludingDeleted("c1").value();

    EXPECT_EQ(repository->update(classGroup("c1", "Renamed")).error(), RepositoryError::notFound);
    EXPECT_EQ(repository->archive("c1").error(), RepositoryError::notFound);
    EXPECT_EQ(repository->unarchive("c1").error(), RepositoryError::notFound);
    EXPECT_EQ(repository->deleteById("c1").error(), RepositoryError::notFound);
    EXPECT_EQ(repository->getByIdIncludingDeleted("c1").value(), before);
}

TEST_F(BorvClassGroupRepositoryTest, ListsComeInIdOrderWithTheirFilters) {
    // Names run against the ids, Alpha under b and Zulu under a, so sorting by name would give a
    // different list.
    ASSERT_TRUE(repository->create(classGroup("b", "Alpha")).isSuccess());
    ASSERT_TRUE(repository->create(classGroup("a", "Zulu")).isSuccess());
    ASSERT_TRUE(repository->create(classGroup("c", "Archived")).isSuccess());
    ASSERT_TRUE(repository->create(classGroup("d", "Deleted")).isSuccess());
    clock.advanceMilliseconds(1000);
    const ClassGroup archived = repository->archive("c").value();
    EXPECT_TRUE(archived.archived);
    EXPECT_EQ(archived.updatedAt, clock.now().toUtc());
    ASSERT_TRUE(repository->deleteById("d").isSuccess());

    EXPECT_EQ(namesOf(repository->getAll().value()), (QStringList{"Zulu", "Alpha"}));
    EXPECT_EQ(namesOf(repository->getAllIncludingArchived().value()),
              (QStringList{"Zulu", "Alpha", "Archived"}));
    EXPECT_EQ(namesOf(repository->getAllIncludingDeleted().value()),
              (QStringList{"Zulu", "Alpha", "Archived", "Deleted"}));
    // Unarchiving returns c to the plain list, which then holds a, b and c; d stays out because it
    // is deleted.
    EXPECT_FALSE(repository->unarchive("c").value().archived);
    EXPECT_EQ(repository->getAll().value().size(), 3u);
}

TEST_F(BorvClassGroupRepositoryTest, BothStreamsEmitOnEveryWriteWithTheirLogLines) {
    test::LogCapture logs;
    std::vector<QStringList> active;
    std::vector<QStringList> withArchived;
    // Making a stream already logs its "called" line, before anything listens; the expected
    // messages below rely on both streams being made first.
    auto activeStream = repository->watchAll();
    auto archivedStream = repository->watchAllIncludingArchived();
    const auto first =
        activeStream.listen([&](const std::vector<ClassGroup>& list) { active.push_back(namesOf(list)); });
    const auto second = archivedStream.listen(
        [&](const std::vector<ClassGroup>& list) { withArchived.push_back(namesOf(list)); });
    // Brings the initial emission, an empty list for either stream. Delivering after each write
    // keeps the writes apart; two in one turn could be told as one.
    test::deliverChanges();
    ASSERT_TRUE(repository->create(classGroup("a", "One")).isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(repository->archive("a").isSuccess());
    test::deliverChanges();

    // Archiving the one group empties this list, while the other stream repeats {"One"}: a change
    // of the box is emitted even when the names stay the same.
    EXPECT_EQ(active, (std::vector<QStringList>{{}, {"One"}, {}}));
    EXPECT_EQ(withArchived, (std::vector<QStringList>{{}, {"One"}, {"One"}}));
    QStringList messages;
    for (const LogRecord& record : logs.records()) {
        EXPECT_EQ(record.component, "BorvClassGroupRepository");
        // The colon in "getCurrentGroups:" keeps out the lines of
        // getCurrentGroupsIncludingArchived, which would otherwise match as well. They are checked
        // separately at the end.
        if (record.message.startsWith("watchAll") || record.message.startsWith("Emitting") ||
            record.message.startsWith("Box changed") || record.message.startsWith("getCurrentGroups:"))
            messages << record.message;
    }
    EXPECT_EQ(
        messages,
        (QStringList{
            "watchAll() called", "watchAllIncludingArchived() called", "Emitting initial class groups",
            "getCurrentGroups: found 0 active class groups", "Box changed, emitting updated class groups",
            "getCurrentGroups: found 1 active class groups", "Box changed, emitting updated class groups",
            "getCurrentGroups: found 0 active class groups"}));
    EXPECT_TRUE(logs.contains("getCurrentGroupsIncludingArchived: found 1 class groups"));
}

TEST_F(BorvClassGroupRepositoryTest, ClearAllRemovesEveryRecordAndSaysSo) {
    ASSERT_TRUE(repository->create(classGroup("a", "One")).isSuccess());
    ASSERT_TRUE(repository->create(classGroup("b", "Two")).isSuccess());
    ASSERT_TRUE(repository->deleteById("b").isSuccess());
    // Made after the setup, so that the list below holds the lines of clearAll alone.
    test::LogCapture logs;
    ASSERT_TRUE(repository->clearAll().isSuccess());
    // The deleted b is gone too: clearing removes the records themselves and does not stamp them.
    EXPECT_TRUE(repository->getAllIncludingDeleted().value().empty());
    QStringList messages;
    for (const LogRecord& record : logs.records()) messages << record.message;
    EXPECT_EQ(messages, (QStringList{"Clearing all class groups", "All class groups cleared successfully"}));
}

TEST_F(BorvClassGroupRepositoryTest, ACaughtErrorIsAnsweredWithTheEngineMessageAndWithoutALogLine) {
    // Closing the box through this handle closes it for the repository as well, so its next call
    // fails in the engine.
    auto box = open<ClassGroupModel>("classGroups");
    box->close();
    test::LogCapture logs;
    const auto created = repository->create(classGroup("a", "One"));
    ASSERT_TRUE(created.isFailure());
    EXPECT_EQ(created.error(), RepositoryError::storageError);
    // Comparing with a bare error kind ignores the detail, so the engine's message is checked on
    // its own.
    EXPECT_EQ(created.error().detail, "BorvError: Box has already been closed.");
    // Has to come before clearAll, which unlike create logs its start and its failure.
    EXPECT_TRUE(logs.records().isEmpty());

    EXPECT_EQ(repository->clearAll().error(), RepositoryError::storageError);
    // An assertion, because the next lines index both records.
    ASSERT_EQ(logs.records().size(), 2);
    EXPECT_EQ(logs.records()[0].message, "Clearing all class groups");
    EXPECT_TRUE(logs.records()[1].message.startsWith("Failed to clear class groups: "))
        << logs.records()[1].message.toStdString();
}

}  // namespace
}  // namespace borv_class_group_repository_test
}  // namespace sk
