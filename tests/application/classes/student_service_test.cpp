/*
 * Checks StudentService, without avatars, against a real data layer: the stored students, the
 * outbox entries queued for syncing and the activity log. Students have a place within their
 * class, and much of the file is about how places are given out, moved and freed. The other main
 * subjects are how the active and pinned flags bind each other, and how an update tells a field
 * left out from one to be cleared. The queue keeps one entry per student, the latest, placed at
 * the end, and activity titles are read newest first. Tests use created() to go through the
 * service and stored() to set up a state without leaving entries behind.
 */
#include "application/classes/student_service.h"

#include "application/data_layer_fixture.h"
#include "domain/entities/saved_record.h"
#include "domain/entities/student_default_color.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace student_service_test {
namespace {

class StudentServiceTest : public test::DataLayerFixture {
protected:
    // The attachment store and picture processing are left out, as no test here uses an avatar.
    StudentServiceTest() : service(layer->students(), *outbox, ids, clock, activity.get()) {}

    // Goes through the service, so the student takes the next place and is queued and logged. The
    // colour given is the default colour. A failure is recorded and an empty student returned, so
    // the test runs on.
    Student created(const QString& name, bool isActive = true, const QString& classId = "c1") {
        auto result = service.createStudent({classId, name, std::nullopt, 0xFF000001, isActive});
        EXPECT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
        return result.isSuccess() ? result.value() : Student{};
    }

    // A student put straight into the store.
    Student stored(const QString& id, std::int64_t sortOrder, bool isPinned = false, bool isActive = true,
                   const QString& classId = "c1") {
        // Skips the service, so nothing is queued or logged, and places with gaps or flags of
        // choice can be set. The name is the id in capitals, "a" becoming "A", which the expected
        // lists and titles rely on. No default colour is set.
        Student student;
        student.id = id;
        student.classGroupId = classId;
        student.displayName = id.toUpper();
        student.sortOrder = sortOrder;
        student.isPinned = isPinned;
        student.isActive = isActive;
        student.createdAt = clock.now();
        student.updatedAt = clock.now();
        EXPECT_TRUE(layer->students().create(student).isSuccess());
        return student;
    }

    QStringList namesInClass(const QString& classId = "c1") {
        QStringList names;
        // Held in a variable of its own. Calling value() on a temporary inside the loop header
        // could leave the loop reading a destroyed list.
        const auto students = service.getStudentsByClassGroup(classId);
        for (const Student& student : students.value()) names << student.displayName;
        return names;
    }

    StudentService service;
};

TEST_F(StudentServiceTest, TheNextSortOrderFollowsTheHighestLiveOne) {
    // A class without students starts at 0.
    EXPECT_EQ(service.getNextStudentSortOrder("c1").value(), 0);
    stored("a", 0);
    stored("b", 1);
    stored("c", 5);
    stored("other-class", 9, false, true, "c2");
    // One more than the highest place, 5. The gap between 1 and 5 isn't filled, and the 9 in the
    // other class doesn't count.
    EXPECT_EQ(service.getNextStudentSortOrder("c1").value(), 6);

    ASSERT_TRUE(layer->students().deleteById("c").isSuccess());
    EXPECT_EQ(service.getNextStudentSortOrder("c1").value(), 2) << "a deleted student's place is free again";
    EXPECT_EQ(created("Dina").sortOrder, 2);
}

TEST_F(StudentServiceTest, ACreatedStudentIsTrimmedQueuedAndLogged) {
    // The values are, in order, class, name, colour, default colour, active and student code.
    const auto result = service.createStudent(
        {"c1", "  Ali bin Abu ", 0xFF102030, 0xFF405060, false, QStringLiteral("   ")});
    ASSERT_TRUE(result.isSuccess());
    const Student& student = result.value();
    EXPECT_EQ(student.displayName, "Ali bin Abu");
    EXPECT_EQ(student.studentCode, "") << "a blank code is kept as the empty text";
    EXPECT_FALSE(student.isPinned);
    EXPECT_EQ(student.sortOrder, 0);
    EXPECT_EQ(layer->students().getById(student.id).value(), student);

    EXPECT_EQ(queuedChanges(), (QStringList{"upsert student " + student.id, "upsert activity_log singleton"}));
    // The blank code is sent as an empty text, while notes, which were not given, have no key at
    // all. The two colours appear as positive decimal numbers: 0xFF102030 is 4279246896 and
    // 0xFF405060 is 4282404960.
    EXPECT_EQ(dumpJson(queued().front().payload).toStdString(),
              "{\"id\":\"00000000-0000-4000-8000-000000000000\",\"classGroupId\":\"c1\",\"displayName\":\"Ali bin "
              "Abu\",\"studentCode\":\"\",\"tags\":[],\"colorValue\":4279246896,\"defaultColorValue\":4282404960,"
              "\"isActive\":false,\"isPinned\":false,\"sortOrder\":0,\"createdAt\":\"2024-06-01T12:00:00.000Z\","
              "\"updatedAt\":\"2024-06-01T12:00:00.000Z\"}");
    EXPECT_EQ(activityTitles(), QStringList{"Added Ali bin Abu to the class."});

    // The limit is 100 characters: 101 are refused here and exactly 100 are accepted below.
    EXPECT_EQ(service.createStudent({"c1", QString(101, 'x')}).error(), StudentError::nameTooLong);
    EXPECT_EQ(service.createStudent({"c1", " \t"}).error(), StudentError::nameEmpty);
    EXPECT_TRUE(service.createStudent({"c1", QString(100, 'x')}).isSuccess());
}

TEST_F(StudentServiceTest, ABatchTakesTheNextPlacesInOneGoWithOneActivityEntry) {
    stored("z", 3);
    // The values of a row are name, code, colour, default colour and active. With 3 as the highest
    // place taken, the rows get 4, 5 and 6 in the order given.
    const auto result = service.createStudentsBatch(
        "c1", {{" Ali ", QStringLiteral(" A1 ")}, {"Mei", std::nullopt, 0xFF000002, 0xFF000003}, {"Siti", {}, {}, {}, false}});
    ASSERT_TRUE(result.isSuccess());
    const std::vector<Student>& batch = result.value();
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(batch[0].sortOrder, 4);
    EXPECT_EQ(batch[1].sortOrder, 5);
    EXPECT_EQ(batch[2].sortOrder, 6);
    EXPECT_EQ(batch[0].displayName, "Ali");
    EXPECT_EQ(batch[0].studentCode, "A1");
    // No default colour was given, so it is worked out from the class, the trimmed name and the
    // student's own place. Trimming and numbering must therefore come before it.
    EXPECT_EQ(batch[0].defaultColorValue, generateStudentDefaultColorValue("c1", "Ali", 4));
    // A default colour that was given is kept rather than worked out.
    EXPECT_EQ(batch[1].defaultColorValue, 0xFF000003);
    EXPECT_FALSE(batch[2].isActive);
    // The whole batch carries one time.
    EXPECT_EQ(batch[0].createdAt, batch[2].createdAt);
    EXPECT_EQ(namesInClass(), (QStringList{"Z", "Ali", "Mei", "Siti"}));
    EXPECT_EQ(queuedChanges(), (QStringList{"upsert student " + batch[0].id, "upsert student " + batch[1].id,
                                            "upsert student " + batch[2].id, "upsert activity_log singleton"}));
    EXPECT_EQ(activityTitles(), QStringList{"Added Ali, Mei, and Siti to the class."});
}

TEST_F(StudentServiceTest, ABatchWithABadNameStoresNoneAndAnEmptyOneStoresNothing) {
    // The same two faults are given in both orders, and the first one in the list decides the
    // error. "Ali" is valid and comes before them, yet must not be stored, so the names are
    // checked before the first write.
    EXPECT_EQ(service.createStudentsBatch("c1", {{"Ali"}, {"   "}, {QString(101, 'x')}}).error(), StudentError::nameEmpty);
    EXPECT_EQ(service.createStudentsBatch("c1", {{"Ali"}, {QString(101, 'x')}, {" "}}).error(), StudentError::nameTooLong);
    // An empty batch succeeds with an empty list, and the checks below show that it isn't logged
    // as an addition either.
    EXPECT_TRUE(service.createStudentsBatch("c1", {}).value().empty());
    EXPECT_EQ(service.getStudentCount("c1").value(), 0);
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(activityTitles().isEmpty());
}

TEST_F(StudentServiceTest, ReorderingPutsTheWantedStudentsFirstAndWritesOnlyThoseThatMove) {
    stored("a", 0);
    stored("b", 1);
    stored("c", 2);
    clock.advanceMilliseconds(1000);
    const Timestamp firstReorder = clock.now();

    // The unknown "x" and the second "c" are passed over without leaving a gap, and "b", which
    // isn't named, follows the named ones. c moves from 2 to 0, a from 0 to 1 and b from 1 to 2,
    // so all three are written.
    const auto reordered = service.reorderStudents("c1", {"c", "a", "x", "c"});
    ASSERT_TRUE(reordered.isSuccess());
    QStringList order;
    for (const Student& student : reordered.value()) order << student.id + '=' + QString::number(student.sortOrder);
    EXPECT_EQ(order, (QStringList{"c=0", "a=1", "b=2"}));
    EXPECT_EQ(namesInClass(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(queuedChanges(), (QStringList{"upsert student c", "upsert student a", "upsert student b"}));

    // Moves time on, so that updatedAt shows which students the next call writes.
    clock.advanceMilliseconds(1000);
    // c stays at 0, while b goes from 2 to 1 and a from 1 to 2.
    ASSERT_TRUE(service.reorderStudents("c1", {"c", "b"}).isSuccess());
    EXPECT_EQ(namesInClass(), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(layer->students().getById("c").value().updatedAt, firstReorder) << "c kept its place";
    EXPECT_EQ(layer->students().getById("a").value().updatedAt, clock.now());
    EXPECT_EQ(queuedChanges(), (QStringList{"upsert student c", "upsert student b", "upsert student a"}))
        << "only the moved students were queued again, each in place of its earlier upsert";
    EXPECT_TRUE(activityTitles().isEmpty()) << "reordering writes no activity entry";
}

TEST_F(StudentServiceTest, APinnedStudentIsActiveAndAnInactiveOneIsNeverPinned) {
    // Each row has the stored flags, then the given ones, where an empty value means not given,
    // then the expected result. Switching off also unpins, even when pinning is asked for in the
    // same update. Pinning without a word about active switches the student on. Activating alone
    // doesn't pin, and with nothing given both flags stay.
    const struct {
        const char* change;
        bool storedActive, storedPinned;
        std::optional<bool> isActive, isPinned;
        bool active, pinned;
    } cases[] = {
        {"inactive wins over pinned", true, false, false, true, false, false},
        {"pinning an inactive student activates it", false, false, std::nullopt, true, true, true},
        {"nothing given keeps a pinned student", true, true, std::nullopt, std::nullopt, true, true},
        {"unpinning", true, true, true, false, true, false},
        {"activating keeps it unpinned", false, false, true, std::nullopt, true, false},
        {"nothing given keeps an inactive student", false, false, std::nullopt, std::nullopt, false, false},
        {"unpinned given to an inactive student", false, false, std::nullopt, false, false, false},
    };
    int index = 0;
    for (const auto& row : cases) {
        // Each row gets a student of its own, so no row starts from another's result.
        const QString id = "s" + QString::number(index++);
        stored(id, index, row.storedPinned, row.storedActive);
        // The name is the one stored() gave, so the flags are all that the update changes.
        UpdateStudentInput input{id, id.toUpper()};
        input.isActive = row.isActive;
        input.isPinned = row.isPinned;
        const auto updated = service.updateStudent(input);
        ASSERT_TRUE(updated.isSuccess()) << row.change;
        EXPECT_EQ(updated.value().isActive, row.active) << row.change;
        EXPECT_EQ(updated.value().isPinned, row.pinned) << row.change;
    }
}

TEST_F(StudentServiceTest, SwitchingSeveralStudentsOffUnpinsThemAndSkipsUnknownIds) {
    // The three cover the cases that matter here: active and pinned, active and unpinned, and
    // already inactive.
    stored("a", 0, true);
    stored("b", 1);
    stored("c", 2, false, false);
    const auto switched = service.setMultipleStudentsActive({"a", "missing", "b", "c"}, false);
    ASSERT_TRUE(switched.isSuccess());
    // Hides the fixture's id source of the same name for the rest of this test.
    QStringList ids;
    for (const Student& student : switched.value()) {
        ids << student.id;
        EXPECT_FALSE(student.isActive);
        EXPECT_FALSE(student.isPinned);
    }
    EXPECT_EQ(ids, (QStringList{"a", "b", "c"})) << "c was already inactive and is written all the same";
    EXPECT_EQ(queuedChanges(), (QStringList{"upsert student a", "upsert student b", "upsert student c",
                                            "upsert activity_log singleton"}));
    // One entry covers the whole call, with the names in the order of the ids and the unknown one
    // left out.
    EXPECT_EQ(activityTitles(), QStringList{"Deactivated A, B, and C."});

    // Unknown ids are no error: the call succeeds with an empty list.
    EXPECT_TRUE(service.setMultipleStudentsActive({"missing"}, true).value().empty());
    EXPECT_EQ(activityTitles().size(), 1) << "no entry when no student was stored";
    // The pin was dropped from the stored student when it was switched off, so there is nothing to
    // bring back.
    ASSERT_TRUE(service.setMultipleStudentsActive({"a"}, true).isSuccess());
    EXPECT_FALSE(layer->students().getById("a").value().isPinned) << "activating does not pin again";
}

TEST_F(StudentServiceTest, AnUpdateSetsOrClearsEachFieldAndLogsEachKindOfChange) {
    // The place matters here, because the default colour is worked out from it together with the
    // class and the name.
    Student student = stored("a", 4);
    clock.advanceMilliseconds(1000);
    UpdateStudentInput input{"a", " Ali bin Abu "};
    input.studentCode = " A1 ";
    input.notes = " Duduk depan ";
    input.color = 0xFF123456;
    const Student updated = service.updateStudent(input).value();
    EXPECT_EQ(updated.displayName, "Ali bin Abu");
    EXPECT_EQ(updated.studentCode, "A1");
    EXPECT_EQ(updated.notes, "Duduk depan");
    EXPECT_EQ(updated.color, 0xFF123456);
    EXPECT_EQ(updated.defaultColorValue, generateStudentDefaultColorValue("c1", "Ali bin Abu", 4))
        << "a student without a default colour gets the one of its new name";
    EXPECT_EQ(updated.sortOrder, 4);
    EXPECT_EQ(updated.createdAt, student.createdAt);
    EXPECT_EQ(updated.updatedAt, clock.now());
    EXPECT_EQ(activityTitles(), QStringList{"Updated Ali bin Abu."});

    // The code is both given and cleared, and clearing wins. Pinning in the same update adds a
    // second kind of change, which gets its own activity entry.
    UpdateStudentInput clearing{"a", "Ali bin Abu"};
    clearing.studentCode = "kept?";
    clearing.clearStudentCode = true;
    clearing.clearNotes = true;
    clearing.clearColor = true;
    clearing.isPinned = true;
    const Student cleared = service.updateStudent(clearing).value();
    EXPECT_EQ(cleared.studentCode, std::nullopt);
    EXPECT_EQ(cleared.notes, std::nullopt);
    EXPECT_EQ(cleared.color, std::nullopt);
    EXPECT_EQ(cleared.defaultColorValue, updated.defaultColorValue) << "a stored default colour stays";
    // The pin entry is the newer of the two. With the entry from the first update this makes
    // three, the count checked below.
    EXPECT_EQ(activityTitles().mid(0, 2), (QStringList{"Pinned Ali bin Abu.", "Updated Ali bin Abu."}));

    // Fields that are not set are left alone, so the student stays pinned and nothing differs from
    // the store.
    const UpdateStudentInput unchanged{"a", "Ali bin Abu"};
    ASSERT_TRUE(service.updateStudent(unchanged).isSuccess());
    EXPECT_EQ(activityTitles().size(), 3) << "an update that changes nothing logs nothing";

    EXPECT_EQ(service.updateStudent({"missing", "X"}).error(), StudentError::notFound);
    EXPECT_EQ(service.updateStudent({"a", "  "}).error(), StudentError::nameEmpty);
}

TEST_F(StudentServiceTest, DeletingQueuesOneDeleteAndKeepsTheClassesSavedRecords) {
    const Student student = created("Ali");
    SavedRecord record;
    record.id = "r1";
    record.classRefId = "c1";
    // The record holds its own copy of the student's id and name, so it doesn't need the student
    // to exist later.
    record.students = {StudentSnapshot{student.id, student.displayName}};
    ASSERT_TRUE(layer->savedRecords().create(record).isSuccess());
    // Read back so that the later comparison is between two states of the store, not with the
    // object built here.
    const SavedRecord storedRecord = layer->savedRecords().getById("r1").value();

    ASSERT_TRUE(service.deleteStudent(student.id).isSuccess());
    // The delete replaces the upsert still waiting from the creation, so one entry is left for the
    // student.
    EXPECT_EQ(queuedChanges(), (QStringList{"delete student " + student.id, "upsert activity_log singleton"}));
    EXPECT_EQ(activityTitles().front(), "Removed Ali from the class.");
    EXPECT_EQ(layer->savedRecords().getById("r1").value(), storedRecord);
    EXPECT_EQ(service.getStudentCount("c1").value(), 0);

    EXPECT_EQ(service.deleteStudent(student.id).error(), StudentError::notFound);
    // Still the two entries from the first delete: the failed one queued nothing.
    EXPECT_EQ(queuedChanges().size(), 2);
}

TEST_F(StudentServiceTest, WithoutAnActivityServiceEveryOperationStillStoresAndQueues) {
    // The activity service is left out here, while the fixture's own one stays empty and is
    // checked at the end.
    StudentService bare(layer->students(), *outbox, ids, clock);
    const Student one = bare.createStudent({"c1", "Ali"}).value();
    const std::vector<Student> two = bare.createStudentsBatch("c1", {{"Mei"}, {"Siti"}}).value();
    ASSERT_TRUE(bare.updateStudent({one.id, "Ali Baba"}).isSuccess());
    ASSERT_TRUE(bare.setMultipleStudentsActive({two[0].id}, false).isSuccess());
    ASSERT_TRUE(bare.reorderStudents("c1", {two[1].id}).isSuccess());
    ASSERT_TRUE(bare.deleteStudent(two[1].id).isSuccess());
    // The reorder puts Siti first and moves all three students, so they are queued as Siti, Ali
    // Baba, Mei. Deleting Siti then takes her upsert out and adds a delete at the end, which gives
    // this order.
    EXPECT_EQ(queuedChanges(), (QStringList{"upsert student " + one.id, "upsert student " + two[0].id,
                                            "delete student " + two[1].id}));
    EXPECT_TRUE(activityTitles().isEmpty());
}

TEST_F(StudentServiceTest, AWriteTheStoreRefusesQueuesAndLogsNothing) {
    // Two students are needed so that the reorder row has a move to make: Mei from 1 to 0.
    const Student ali = created("Ali");
    const Student mei = created("Mei");
    const QStringList queuedBefore = queuedChanges();
    const QStringList titlesBefore = activityTitles();
    // The calls are kept as functions so that they run after the refusal has been set up. The
    // batch row has two students and must store neither, although a single write is refused.
    const struct {
        const char* operation;
        std::function<std::optional<StudentError>()> run;
    } cases[] = {
        {"create", [&] { return test::errorOf(service.createStudent({"c1", "Siti"})); }},
        {"batch", [&] { return test::errorOf(service.createStudentsBatch("c1", {{"Siti"}, {"Wei"}})); }},
        {"update", [&] { return test::errorOf(service.updateStudent({ali.id, "Ali Baba"})); }},
        {"reorder", [&] { return test::errorOf(service.reorderStudents("c1", {mei.id})); }},
        {"delete", [&] { return test::errorOf(service.deleteStudent(ali.id)); }},
    };
    for (const auto& row : cases) {
        // Set again for each row, because the refusal is used up by one write.
        refuseNextWriteTo("students");
        EXPECT_EQ(row.run(), StudentError::storageError) << row.operation;
        EXPECT_EQ(queuedChanges(), queuedBefore) << row.operation;
        EXPECT_EQ(activityTitles(), titlesBefore) << row.operation;
    }
    // Names, places and flags are as before, and neither Siti nor Wei was added.
    EXPECT_EQ(service.getStudentsByClassGroup("c1").value(), (std::vector<Student>{ali, mei}));

    // Switching several students works differently from the operations above: a refused write
    // isn't reported as an error, and the student is missing from the returned list instead.
    // Callers must compare that list with the ids they gave.
    refuseNextWriteTo("students");
    EXPECT_TRUE(service.setMultipleStudentsActive({ali.id}, false).value().empty())
        << "a student the store refused is passed over";
    EXPECT_EQ(queuedChanges(), queuedBefore);
    EXPECT_EQ(activityTitles(), titlesBefore);
}

}  // namespace
}  // namespace student_service_test
}  // namespace sk
