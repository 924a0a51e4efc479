/*
 * Drives the student repository against a store in a test folder and checks both its answers and
 * the records left in the "students" box. Tests write through the repository or put raw models
 * straight into the box, then read back through either side, so a rule applied on writing can be
 * told from one applied on reading. The manual clock fixes the time stamps, and a faulty file
 * system can make one write fail. Restarting matters throughout: opening the repository fills in
 * missing default colours, so state seeded for that step must be in the box before the reopening.
 */
#include "data/repositories/borv_student_repository.h"

#include "borvstore/faulty_file_system.h"
#include "data/data_store_fixture.h"
#include "data/mappers/student_mapper.h"
#include "data/migrations/student_default_colors.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <filesystem>

namespace sk {
namespace borv_student_repository_test {
namespace {

// Holds the repository next to the store it was opened on. Any test that replaces the store must
// drop the repository first, which is why both restart helpers reset it before anything else.
class BorvStudentRepositoryTest : public test::DataStoreFixture {
protected:
    BorvStudentRepositoryTest() { reopenRepository(); }

    // Simulates a restart: the repository goes first, then the store is reopened and a new
    // repository built on it. Opening runs the default-colour fill again, so this call can itself
    // write to the box.
    void reopenRepository() {
        repository.reset();
        reopen();
        repository = BorvStudentRepository::open(*store, clock);
    }

    // A restart over a file system that fails the next write to the students' box file.
    void restartWithAFailingWrite() {
        // Leaves the repository null, so the calling test must open one itself. That lets one test
        // expect the opening to succeed and another expect it to throw.
        repository.reset();
        store.reset();
        auto files = std::make_shared<borv::test::FaultyFileSystem>();
        // Armed before the store exists, so the failure hits whichever write to this file comes
        // first, including one made while the repository is being opened.
        files->failNextWriteTo = "students.borv";
        store = std::make_unique<borv::BorvImpl>(files);
        // This store is built by hand instead of through reopen(), so the model's adapter has to
        // be registered on the new object as well.
        store->registerAdapter<StudentModel>(std::make_shared<StudentModelAdapter>());
        store->init(folder.path().string(), qtEventDispatcher());
    }

    // Builds a student whose name is its id in capitals, so "a" is named "A" and later checks can
    // recompute it. The default colour is set on purpose: a record without one would be rewritten
    // by the next opening, and that write would disturb tests that count on a quiet start.
    Student student(const char* id, const char* classGroupId = "c1", std::int64_t sortOrder = 0) const {
        Student s;
        s.id = id;
        s.classGroupId = classGroupId;
        s.displayName = QString::fromLatin1(id).toUpper();
        s.sortOrder = sortOrder;
        s.defaultColorValue = 0xFF000000;
        s.createdAt = clock.now();
        s.updatedAt = clock.now();
        return s;
    }

    // Puts the record as stored, past the mapper, as an earlier version could have written it.
    void putStored(const StudentModel& record) {
        // Goes around the repository, so its checks and corrections do not run. This is how a test
        // gets a record that a normal create would alter, such as a pinned inactive student.
        ASSERT_TRUE(
            open<StudentModel>("students")->put(boxKey(record.id), std::make_shared<StudentModel>(record)));
    }

    static QStringList idsOf(const std::vector<Student>& students) {
        QStringList ids;
        for (const Student& s : students) ids << s.id;
        return ids;
    }

    // Tests compare this size before and after a call as their sign that the call wrote nothing.
    std::uintmax_t fileSize() const { return std::filesystem::file_size(folder.path() / "students.borv"); }

    test::ManualClock clock;
    std::unique_ptr<BorvStudentRepository> repository;
};

// The order has three groups, each sorted by sortOrder: pinned (3, 9), active (1, 1, 5), inactive
// (0, 7). The two students at position 1 come out in id order. Position 0 of the inactive group
// does not lift it above active students, because the group is compared before the position.
TEST_F(BorvStudentRepositoryTest, StudentsComePinnedThenActiveThenInactiveEachByPosition) {
    struct Row {
        const char* id;
        bool pinned;
        bool active;
        std::int64_t sortOrder;
    };
    // Ids are given so that box order differs from the expected order.
    const Row rows[] = {
        {"a-inactive-first", false, false, 0},
        {"b-active-5", false, true, 5},
        {"c-pinned-9", true, true, 9},
        {"d-active-1", false, true, 1},
        {"e-legacy-pinned-inactive", true, false, 3},
        {"f-active-1-tie", false, true, 1},
        {"g-inactive-7", false, false, 7},
    };
    for (const Row& row : rows) {
        // The flags are set on the model after mapping, since a pinned inactive student saved
        // through the repository would lose its pin and the old-style row could not be seeded.
        auto record = StudentEntityMapper::toModel(student(row.id, "c1", row.sortOrder));
        record->isPinned = row.pinned;
        record->isActive = row.active;
        putStored(*record);
    }
    // These two must not show up in the live list of c1: one belongs to another class, the other
    // is soft-deleted further down.
    ASSERT_TRUE(repository->create(student("h-other-class", "c2")).isSuccess());
    ASSERT_TRUE(repository->create(student("i-deleted", "c1", -1)).isSuccess());
    ASSERT_TRUE(repository->deleteById("i-deleted").isSuccess());

    const QStringList expected{
        "e-legacy-pinned-inactive", "c-pinned-9",  "d-active-1", "f-active-1-tie", "b-active-5",
        "a-inactive-first",         "g-inactive-7"};
    const auto live = repository->getByClassGroup("c1").value();
    // Ranking works on the stored flags. Row "e" is stored as pinned, so it leads at position 3
    // ahead of "c" at 9, even though the returned entity no longer says it is pinned.
    EXPECT_EQ(idsOf(live), expected);
    // The earlier version's record ranks first, but comes out as the store would write it now.
    EXPECT_FALSE(live.front().isPinned);
    EXPECT_FALSE(live.front().isActive);
    QStringList withDeleted = expected;
    // Index 2 is the first place after the two pinned students, and -1 sorts ahead of the active
    // student at position 1. A soft-deleted student thus keeps its normal rank instead of moving
    // to the end.
    withDeleted.insert(2, "i-deleted");  // active, at position -1
    EXPECT_EQ(idsOf(repository->getByClassGroupIncludingDeleted("c1").value()), withDeleted);
    // Seven is the number of seeded rows; the student of c2 and the soft-deleted one are not
    // counted.
    EXPECT_EQ(repository->countByClassGroup("c1").value(), 7);
}

TEST_F(BorvStudentRepositoryTest, APinnedInactiveStudentIsStoredAsNotPinned) {
    Student s = student("s1");
    s.isPinned = true;
    s.isActive = false;
    ASSERT_TRUE(repository->create(s).isSuccess());
    // Reading the box directly is what proves the pin was dropped on writing. The repository's
    // answer alone would not, as it also hides the pin of a record stored with it.
    EXPECT_FALSE(open<StudentModel>("students")->read("s1")->isPinned);
    EXPECT_FALSE(repository->getById("s1").value().isPinned);
}

TEST_F(BorvStudentRepositoryTest, ABatchWithOneLiveIdWritesNothing) {
    ASSERT_TRUE(repository->create(student("taken")).isSuccess());
    const std::uintmax_t before = fileSize();

    // The taken id stands in the middle, so "new-1" comes before the conflict. Ids have to be
    // checked for the whole batch before the first record is written, or "new-1" would stay
    // behind.
    EXPECT_EQ(repository->createBatch({student("new-1"), student("taken"), student("new-2")}).error(),
              RepositoryError::alreadyExists);
    EXPECT_EQ(idsOf(repository->getByClassGroup("c1").value()), QStringList{"taken"});
    EXPECT_EQ(fileSize(), before);
}

TEST_F(BorvStudentRepositoryTest, ABatchReplacesSoftDeletedIdsAndTheLastOfARepeatedIdWins) {
    ASSERT_TRUE(repository->create(student("gone")).isSuccess());
    ASSERT_TRUE(repository->deleteById("gone").isSuccess());
    // Position 2 differs from the 0 of the deleted record, so the equality check below can tell a
    // replacement from a mere undelete.
    Student again = student("gone", "c1", 2);
    Student first = student("twice", "c1", 1);
    first.displayName = "First";
    Student second = first;
    second.displayName = "Second";
    const std::vector<Student> batch{again, first, second};

    // The answer repeats the batch as given, with both "twice" entries, although the box keeps one
    // record for that id.
    EXPECT_EQ(repository->createBatch(batch).value(), batch);
    EXPECT_EQ(repository->getById("gone").value(), again);
    EXPECT_EQ(repository->getById("twice").value().displayName, "Second");
    // An empty batch is a success and not an error, so callers need no check of their own.
    EXPECT_TRUE(repository->createBatch({}).isSuccess());
}

TEST_F(BorvStudentRepositoryTest, ABatchIsStoredTogetherOrNotAtAll) {
    ASSERT_TRUE(repository->create(student("before")).isSuccess());
    // "before" is already on disk and has a default colour, so opening finds nothing to fill and
    // the armed failure is still waiting when the batch is written.
    restartWithAFailingWrite();
    repository = BorvStudentRepository::open(*store, clock);

    EXPECT_EQ(repository->createBatch({student("s1"), student("s2"), student("s3")}).error(),
              RepositoryError::storageError);
    // Checked twice: first on the running repository, whose view must not show students that
    // failed to be stored, then after a restart, which shows that no part of the batch reached the
    // file.
    EXPECT_EQ(idsOf(repository->getByClassGroupIncludingDeleted("c1").value()), QStringList{"before"});
    reopenRepository();
    EXPECT_EQ(idsOf(repository->getByClassGroupIncludingDeleted("c1").value()), QStringList{"before"});
}

TEST_F(BorvStudentRepositoryTest, DeleteByClassGroupSoftDeletesExactlyThatClassWithOneTime) {
    ASSERT_TRUE(
        repository
            ->createBatch({student("a", "c1"), student("b", "c1"), student("c", "c2"), student("d", "c1")})
            .isSuccess());
    ASSERT_TRUE(repository->deleteById("d").isSuccess());
    const Student earlierDelete = repository->getByIdIncludingDeleted("d").value();
    const Student otherClass = repository->getById("c").value();
    // Five seconds pass after "d" was deleted, so a class delete that stamped it again would give
    // it a different time and fail the comparison with earlierDelete.
    clock.advanceMilliseconds(5000);

    ASSERT_TRUE(repository->deleteByClassGroup("c1").isSuccess());
    EXPECT_TRUE(repository->getByClassGroup("c1").value().empty());
    for (const char* id : {"a", "b"}) {
        const Student deleted = repository->getByIdIncludingDeleted(id).value();
        // Creation happened five seconds earlier on this clock, so both values match only if the
        // delete set deletedAt and updatedAt itself.
        EXPECT_EQ(deleted.deletedAt, clock.now().toUtc()) << id;
        EXPECT_EQ(deleted.updatedAt, clock.now().toUtc()) << id;
        EXPECT_EQ(deleted.displayName, QString::fromLatin1(id).toUpper());
    }
    EXPECT_EQ(repository->getByIdIncludingDeleted("d").value(), earlierDelete);
    EXPECT_EQ(repository->getById("c").value(), otherClass);
}

TEST_F(BorvStudentRepositoryTest, DeleteByClassGroupWithoutLiveStudentsWritesNothing) {
    ASSERT_TRUE(repository->create(student("a", "c2")).isSuccess());
    const std::uintmax_t before = fileSize();
    // A class with nobody to delete is a success, and the student of c2 must not cause a write
    // either.
    EXPECT_TRUE(repository->deleteByClassGroup("c1").isSuccess());
    EXPECT_EQ(fileSize(), before);
}

TEST_F(BorvStudentRepositoryTest, AvatarUsersAreCountedAmongLiveStudentsOnly) {
    const QString hash(64, QLatin1Char('a'));
    Student kept = student("a");
    kept.avatarImageSha256 = hash;
    Student gone = student("b", "c2");
    gone.avatarImageSha256 = hash;
    ASSERT_TRUE(repository->createBatch({kept, gone, student("c")}).isSuccess());
    ASSERT_TRUE(repository->deleteById("b").isSuccess());
    // Student "b" carries the same hash but is soft-deleted, and "c" has no avatar, which leaves
    // one user of the image.
    EXPECT_EQ(repository->countByAvatarImageSha256(hash).value(), 1);
    EXPECT_EQ(repository->countByAvatarImageSha256(QString(64, QLatin1Char('b'))).value(), 0);
}

TEST_F(BorvStudentRepositoryTest, OpeningFillsMissingDefaultColoursOnceAndLeavesTheRestAlone) {
    StudentModel missing = *StudentEntityMapper::toModel(student("s1", "class-7", 3));
    // Spaces and capitals are mixed here because the colour is computed from a normalised name;
    // the raw text would not lead to the expected value.
    missing.displayName = "  Ali  BIN Abu ";
    missing.defaultColorValue = std::nullopt;
    missing.colorValue = 0xFF123456;  // a chosen colour does not stand in for the default one
    StudentModel alreadySet = *StudentEntityMapper::toModel(student("s2", "class-7", 4));
    alreadySet.defaultColorValue = 0xFF000001;
    StudentModel deleted = *StudentEntityMapper::toModel(student("s3", "class-7", 5));
    deleted.defaultColorValue = std::nullopt;
    deleted.deletedAt = clock.now();
    // The fixture's repository is already open, so these records are not touched until the
    // reopening below.
    for (const StudentModel* record : {&missing, &alreadySet, &deleted}) putStored(*record);

    reopenRepository();
    {
        // The inner scope releases the box handle before the store is reopened again further down.
        const auto box = open<StudentModel>("students");
        StudentModel expected = missing;
        expected.defaultColorValue = 0xFF40D574;  // from "class-7", "ali bin abu" and 3, in every run
        const auto filled = box->read("s1");
        EXPECT_EQ(filled->defaultColorValue, expected.defaultColorValue);
        // Comparing whole entities shows that the fill changed nothing but the default colour, the
        // chosen colour included.
        EXPECT_EQ(StudentModelMapper::toEntity(*filled), StudentModelMapper::toEntity(expected));
        EXPECT_EQ(box->read("s2")->defaultColorValue, 0xFF000001);
        EXPECT_EQ(box->read("s3")->defaultColorValue, std::nullopt);
    }

    const std::uintmax_t afterFirst = fileSize();
    reopenRepository();
    EXPECT_EQ(fileSize(), afterFirst);
    // The result is 0 although "s3" still has no default colour, because a soft-deleted record
    // does not count as one to fill.
    EXPECT_EQ(backfillStudentDefaultColors(*open<StudentModel>("students")), 0);
}

// Unlike other open-time repairs, this one is not caught: start-up stops rather than go on.
TEST_F(BorvStudentRepositoryTest, AFailedDefaultColourWriteFailsTheOpening) {
    StudentModel missing = *StudentEntityMapper::toModel(student("s1"));
    missing.defaultColorValue = std::nullopt;
    putStored(missing);
    restartWithAFailingWrite();
    // The fill of "s1" is the first write to the box file after the restart, so it takes the armed
    // failure, and the exception leaves open() without a repository.
    EXPECT_THROW((void)BorvStudentRepository::open(*store, clock), StoreFailure);

    // A failed fill leaves the colour missing, so the next start finds the record again and
    // completes the work.
    reopenRepository();
    EXPECT_TRUE(repository->getById("s1").value().defaultColorValue.has_value());
}

TEST_F(BorvStudentRepositoryTest, TheClassStreamFollowsEachTurnOfStudentChangesWithItsLogLines) {
    // Capturing starts before the watch is requested, since the first expected line is logged by
    // that call itself.
    test::LogCapture logs;
    std::vector<QStringList> emissions;
    auto stream = repository->watchByClassGroup("c1");
    const auto subscription =
        stream.listen([&](const std::vector<Student>& list) { emissions.push_back(idsOf(list)); });
    // The first list has to be delivered before anything is written; otherwise the empty starting
    // state could not be seen as an emission of its own.
    test::deliverChanges();
    ASSERT_TRUE(repository->create(student("a", "c1")).isSuccess());
    ASSERT_TRUE(repository->create(student("b", "c2")).isSuccess());
    test::deliverChanges();

    EXPECT_EQ(emissions, (std::vector<QStringList>{{}, {"a"}})) << "both writes of the turn told at once";
    QStringList messages;
    for (const LogRecord& record : logs.records()) messages << record.message;
    // The full list is compared, so an additional emission or an unexpected line logged by the two
    // creates would fail the test as well.
    EXPECT_EQ(messages, (QStringList{"watchByClassGroup(c1) called", "Emitting initial students for class c1",
                                     "getCurrentStudents for c1: found 0 students",
                                     "Box changed, emitting updated students for c1",
                                     "getCurrentStudents for c1: found 1 students"}));
}

TEST_F(BorvStudentRepositoryTest, ClearAllRemovesSoftDeletedStudentsToo) {
    ASSERT_TRUE(repository->createBatch({student("a"), student("b")}).isSuccess());
    ASSERT_TRUE(repository->deleteById("b").isSuccess());
    test::LogCapture logs;
    ASSERT_TRUE(repository->clearAll().isSuccess());
    // Reading with deleted students included is needed here: the plain list would hide "b" even if
    // its record were still in the box.
    EXPECT_TRUE(repository->getByClassGroupIncludingDeleted("c1").value().empty());
    EXPECT_TRUE(logs.contains("Clearing all students"));
    EXPECT_TRUE(logs.contains("All students cleared successfully"));
}

}  // namespace
}  // namespace borv_student_repository_test
}  // namespace sk
