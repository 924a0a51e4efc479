/*
 * Checks ClassGroupService against a real data layer: what it stores, what it queues in the outbox
 * for syncing, and what it adds to the usage counters and the activity log. A successful change is
 * expected to reach the store first and the other three after it, so a refused store write must
 * leave them untouched, while a refused outbox write doesn't undo the stored class. The queue
 * keeps one entry for a given class, and a later change takes the place of the earlier one and
 * moves to the end. Activity titles are read newest first. Most tests snapshot the queue or the
 * log, act, and compare again.
 */
#include "application/classes/class_group_service.h"

#include "application/classes/class_sync_payloads.h"
#include "application/data_layer_fixture.h"

#include "domain/common/unicode_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace class_group_service_test {
namespace {

class ClassGroupServiceTest : public test::DataLayerFixture {
protected:
    // Usage and activity are the optional last arguments. One test below builds a service without
    // them.
    ClassGroupServiceTest() : service(layer->classGroups(), *outbox, ids, clock, usage.get(), activity.get()) {}

    // Creates through the service, so the class is also queued, counted and logged. A failure is
    // recorded without stopping the test, and an empty class is returned, because a fatal
    // assertion can't be used in a function that returns a value.
    ClassGroup created(CreateClassGroupInput input) {
        auto result = service.createClassGroup(input);
        EXPECT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
        return result.isSuccess() ? result.value() : ClassGroup{};
    }

    // Copies the editable fields of a class into an update that changes nothing. Tests then alter
    // just the fields they are about, and clearCode keeps its default.
    static UpdateClassGroupInput updateOf(const ClassGroup& group) {
        return {group.id, group.name, group.code, group.color, group.isActive, group.isPinned, group.notes};
    }

    ClassGroupService service;
};

TEST_F(ClassGroupServiceTest, NamesAndCodesAreCheckedBeforeAnythingIsWritten) {
    // A row with an error must be refused; otherwise storedCode is the code expected in the store.
    // The name limit is applied after trimming: 100 letters with a space at both ends pass, 101
    // letters don't. A given code is trimmed and put in capitals, " ab " to "AB". A missing or
    // blank code is made from the first letters of up to three words, so "5 Amanah" gives "5A" and
    // the four words of "Tahun Enam Cerdik Pintar" give "TEC".
    const struct {
        QString name;
        std::optional<QString> code;
        std::optional<ClassGroupError> error;
        std::optional<QString> storedCode;
    } cases[] = {
        {" " + QString(100, 'n') + " ", std::nullopt, std::nullopt, QStringLiteral("N")},
        {QString(101, 'n'), std::nullopt, ClassGroupError::nameTooLong, std::nullopt},
        {"  \t ", std::nullopt, ClassGroupError::nameEmpty, std::nullopt},
        {"5 Amanah", " ab ", std::nullopt, QStringLiteral("AB")},
        {"5 Amanah", "abcd", ClassGroupError::codeTooLong, std::nullopt},
        {"5 Amanah", "A B", ClassGroupError::codeInvalid, std::nullopt},
        {"5 Amanah", "  ", std::nullopt, QStringLiteral("5A")},
        {"  Tahun   Enam Cerdik  Pintar ", std::nullopt, std::nullopt, QStringLiteral("TEC")},
    };
    for (const auto& row : cases) {
        // Taken afresh for each row, because the accepted rows before it have added entries of
        // their own.
        const QStringList queuedBefore = queuedChanges();
        const auto result = service.createClassGroup({row.name, row.code});
        if (row.error) {
            ASSERT_TRUE(result.isFailure()) << row.name.toStdString();
            EXPECT_EQ(result.error(), *row.error) << row.name.toStdString();
            EXPECT_EQ(queuedChanges(), queuedBefore) << row.name.toStdString();
            continue;
        }
        ASSERT_TRUE(result.isSuccess()) << row.name.toStdString();
        EXPECT_EQ(result.value().name, trimUnicode(row.name));
        EXPECT_EQ(result.value().code, row.storedCode) << row.name.toStdString();
        EXPECT_EQ(layer->classGroups().getById(result.value().id).value(), result.value());
    }
    // Four of the eight rows are accepted, so the refused ones stored nothing.
    EXPECT_EQ(layer->classGroups().getAll().value().size(), 4u);
}

TEST_F(ClassGroupServiceTest, ACreatedClassIsQueuedCountedAndLogged) {
    // The values are, in order, name, code, colour, id, active, pinned and notes. No id is given,
    // so the service takes one from the test's id source.
    const ClassGroup group = created(
        {" 5 Amanah ", std::nullopt, 0xFF112233, std::nullopt, false, true, QStringLiteral("  Kelas pagi ")});

    EXPECT_EQ(group.id, "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(group.notes, "Kelas pagi");
    EXPECT_FALSE(group.archived);
    EXPECT_EQ(group.createdAt, clock.now());
    EXPECT_EQ(group.updatedAt, clock.now());
    // The class is queued ahead of the activity log, which is why the payload below is read from
    // the front.
    EXPECT_EQ(queuedChanges(), (QStringList{"upsert class_group " + group.id, "upsert activity_log singleton"}));
    // Comparing the text also fixes the order of the keys. The colour 0xFF112233 is written as the
    // positive number 4279312947, which wouldn't fit a signed 32-bit integer.
    EXPECT_EQ(dumpJson(queued().front().payload).toStdString(),
              "{\"id\":\"00000000-0000-4000-8000-000000000000\",\"name\":\"5 Amanah\",\"code\":\"5A\","
              "\"notes\":\"Kelas pagi\",\"colorValue\":4279312947,\"archived\":false,\"isActive\":false,"
              "\"isPinned\":true,\"createdAt\":\"2024-06-01T12:00:00.000Z\",\"updatedAt\":\"2024-06-01T12:00:00.000Z\"}");
    EXPECT_EQ(usageCount("classes_created"), 1);
    EXPECT_EQ(activityTitles(), QStringList{"Created class."});
}

TEST_F(ClassGroupServiceTest, AGivenIdIsTakenAsItIsAndALiveOneIsRefused) {
    created({"5 Amanah", std::nullopt, std::nullopt, QStringLiteral("class-1")});
    const QStringList queuedBefore = queuedChanges();
    // The name differs from the first class, so the repeated id is the one reason to refuse.
    const auto again = service.createClassGroup({"5 Bestari", std::nullopt, std::nullopt, QStringLiteral("class-1")});
    ASSERT_TRUE(again.isFailure());
    EXPECT_EQ(again.error(), ClassGroupError::alreadyExists);
    EXPECT_EQ(queuedChanges(), queuedBefore);
    EXPECT_EQ(usageCount("classes_created"), 1);
}

TEST_F(ClassGroupServiceTest, AnUpdateReplacesWhatIsGivenAndKeepsTheRest) {
    const ClassGroup group =
        created({"5 Amanah", QStringLiteral("5A"), 0xFF112233, std::nullopt, true, false, QStringLiteral("Pagi")});
    // Moves time on so that createdAt, which must stay, and updatedAt, which must change, can be
    // told apart.
    clock.advanceMilliseconds(1000);

    // A blank code and unset optional fields both mean "leave as it is". The name is still
    // replaced and trimmed.
    UpdateClassGroupInput blankCode = updateOf(group);
    blankCode.name = " 5 Amanah Baru ";
    blankCode.code = "  ";
    blankCode.color.reset();
    blankCode.notes.reset();
    const ClassGroup kept = service.updateClassGroup(blankCode).value();
    EXPECT_EQ(kept.name, "5 Amanah Baru");
    EXPECT_EQ(kept.code, "5A") << "a blank code leaves the code";
    EXPECT_EQ(kept.color, 0xFF112233) << "no colour leaves the colour";
    EXPECT_EQ(kept.notes, "Pagi");
    EXPECT_EQ(kept.createdAt, group.createdAt);
    EXPECT_EQ(kept.updatedAt, clock.now());

    UpdateClassGroupInput cleared = updateOf(kept);
    cleared.code = "xy";
    cleared.clearCode = true;
    // Blank notes are not the same as unset notes: the former empty the stored text, the latter
    // kept "Pagi" in the update above.
    cleared.notes = " ";
    EXPECT_EQ(service.updateClassGroup(cleared).value().code, std::nullopt) << "clearCode wins over a valid code";
    EXPECT_EQ(layer->classGroups().getById(group.id).value().notes, "");

    UpdateClassGroupInput missing = updateOf(kept);
    missing.classId = "no-such-class";
    EXPECT_EQ(service.updateClassGroup(missing).error(), ClassGroupError::notFound);
}

TEST_F(ClassGroupServiceTest, AClassMadeFromAnAwkwardNameCanBeEditedWithItsOwnCode) {
    // The code made from a name must itself pass the check for given codes, because an edit sends
    // it back. These names start with a bracket, an accented letter and a Chinese character, where
    // a plain first-letter rule could make a code that is then refused.
    for (const char* name : {"(Draft) Quiz", "École Bestari", "数学 班"}) {
        const ClassGroup group = created({QString::fromUtf8(name)});
        UpdateClassGroupInput edit = updateOf(group);
        edit.notes = "edited";
        const auto updated = service.updateClassGroup(edit);
        ASSERT_TRUE(updated.isSuccess()) << name << ": " << toText(updated.error()).toStdString();
        EXPECT_EQ(updated.value().code, group.code) << name;
    }
}

TEST_F(ClassGroupServiceTest, EachKindOfChangeWritesItsOwnActivityEntry) {
    const ClassGroup group = created({"5 Amanah"});
    // The rows run in order on one class, so each starts from what the earlier ones left. Pinning
    // has an entry of its own, deactivation too, and the other fields share "Updated class
    // details.". One update can therefore write two entries, with the deactivation as the newer.
    const struct {
        const char* change;
        std::function<void(UpdateClassGroupInput&)> edit;
        QStringList newTitles;
    } cases[] = {
        {"pin only", [](auto& in) { in.isPinned = true; }, {"Class is pinned."}},
        {"same values", [](auto&) {}, {}},
        {"notes", [](auto& in) { in.notes = "Pagi"; }, {"Updated class details."}},
        {"colour and deactivation",
         [](auto& in) {
             in.color = 0xFF000000;
             in.isActive = false;
         },
         {"Class is deactivated.", "Updated class details."}},
        {"name case", [](auto& in) { in.name = "5 AMANAH"; }, {"Updated class details."}},
    };
    int updates = 0;
    for (const auto& row : cases) {
        // Read again for each row. An input made from the first version would undo the earlier
        // edits and log those changes as well.
        UpdateClassGroupInput input = updateOf(service.getClassGroup(group.id).value());
        row.edit(input);
        const QStringList before = activityTitles();
        clock.advanceMilliseconds(1);
        ASSERT_TRUE(service.updateClassGroup(input).isSuccess()) << row.change;
        EXPECT_EQ(activityTitles().mid(0, row.newTitles.size()), row.newTitles) << row.change;
        // For "same values" the comparison above is between two empty lists and can't fail. The
        // count is what shows that nothing was logged.
        EXPECT_EQ(activityTitles().size(), before.size() + row.newTitles.size()) << row.change;
        EXPECT_EQ(usageCount("classes_updated"), ++updates) << "every update counts: " << row.change;
    }
}

TEST_F(ClassGroupServiceTest, ArchivingTwiceSucceedsTwiceAndKeepsOneQueuedUpsert) {
    const ClassGroup group = created({"5 Amanah"});
    const QStringList titles = activityTitles();
    ASSERT_TRUE(service.archiveClassGroup(group.id).isSuccess());
    clock.advanceMilliseconds(1);
    const ClassGroup archived = service.archiveClassGroup(group.id).value();

    EXPECT_TRUE(archived.archived);
    // Creating left the class ahead of the activity log. Archiving replaced that upsert with a
    // newer one at the end, so the class is now last and back() is its payload.
    EXPECT_EQ(queuedChanges(), (QStringList{"upsert activity_log singleton", "upsert class_group " + group.id}));
    EXPECT_EQ(queued().back().payload["archived"], true);
    // The second call counts as well, although the class was archived already.
    EXPECT_EQ(usageCount("classes_archived"), 2);
    EXPECT_EQ(activityTitles(), titles) << "archiving writes no activity entry";
    // The list leaves archived classes out, but asking for the class by its id still finds it.
    EXPECT_TRUE(service.getAllClassGroups().value().empty());
    EXPECT_EQ(service.getClassGroup(group.id).value(), archived);

    EXPECT_FALSE(service.unarchiveClassGroup(group.id).value().archived);
    EXPECT_EQ(usageCount("classes_archived"), 2) << "unarchiving raises no counter";
}

TEST_F(ClassGroupServiceTest, DeletingQueuesOneDeleteAndLeavesTheStudents) {
    const ClassGroup group = created({"5 Amanah"});
    Student student;
    student.id = "s1";
    student.classGroupId = group.id;
    student.displayName = "Ali";
    // Goes straight into the store, so the student adds nothing to the queue or the log checked
    // below.
    ASSERT_TRUE(layer->students().create(student).isSuccess());

    ASSERT_TRUE(service.deleteClassGroup(group.id).isSuccess());
    // The delete takes the place of the upsert that was still waiting, so the class isn't sent and
    // then deleted.
    EXPECT_EQ(queuedChanges(), (QStringList{"delete class_group " + group.id, "upsert activity_log singleton"}));
    EXPECT_EQ(usageCount("classes_deleted"), 1);
    EXPECT_EQ(activityTitles().front(), "Deleted class.");
    // Compares the whole student, so its classGroupId must still name the deleted class.
    EXPECT_EQ(layer->students().getById("s1").value(), student);
    EXPECT_EQ(service.getClassGroup(group.id).error(), ClassGroupError::notFound);

    // A second delete finds nothing, and must leave the queue and the counter as they were.
    const QStringList queuedBefore = queuedChanges();
    EXPECT_EQ(service.deleteClassGroup(group.id).error(), ClassGroupError::notFound);
    EXPECT_EQ(queuedChanges(), queuedBefore);
    EXPECT_EQ(usageCount("classes_deleted"), 1);
}

TEST_F(ClassGroupServiceTest, WithoutUsageAndActivityEveryOperationStillStoresAndQueues) {
    // Usage and activity are left at their defaults. The fixture's own ones still exist, so the
    // checks at the end can show that they stayed empty.
    ClassGroupService bare(layer->classGroups(), *outbox, ids, clock);
    const ClassGroup group = bare.createClassGroup({"5 Amanah"}).value();
    UpdateClassGroupInput input = updateOf(group);
    input.isPinned = true;
    ASSERT_TRUE(bare.updateClassGroup(input).isSuccess());
    ASSERT_TRUE(bare.archiveClassGroup(group.id).isSuccess());
    ASSERT_TRUE(bare.deleteClassGroup(group.id).isSuccess());

    // Four changes to one class leave a single entry, the last one.
    EXPECT_EQ(queuedChanges(), QStringList{"delete class_group " + group.id});
    EXPECT_EQ(usage->getState(), UsageStatsState::empty());
    EXPECT_TRUE(activityTitles().isEmpty());
}

TEST_F(ClassGroupServiceTest, AWriteTheStoreRefusesQueuesCountsAndLogsNothing) {
    const ClassGroup group = created({"5 Amanah"});
    const QStringList queuedBefore = queuedChanges();
    const UsageStatsState usageBefore = usage->getState();
    // The calls are kept as functions so that they run after the refusal has been set up, not
    // while the table is built.
    const struct {
        const char* operation;
        std::function<std::optional<ClassGroupError>()> run;
    } cases[] = {
        {"create", [&] { return test::errorOf(service.createClassGroup({"5 Bestari"})); }},
        {"update", [&] { return test::errorOf(service.updateClassGroup(updateOf(group))); }},
        {"archive", [&] { return test::errorOf(service.archiveClassGroup(group.id)); }},
        {"delete", [&] { return test::errorOf(service.deleteClassGroup(group.id)); }},
    };
    for (const auto& row : cases) {
        // The refusal covers one write, so it is set again for each row. As no row gets through,
        // the class is still there for the next.
        refuseNextWriteTo("classgroups");
        EXPECT_EQ(row.run(), ClassGroupError::storageError) << row.operation;
        EXPECT_EQ(queuedChanges(), queuedBefore) << row.operation;
        EXPECT_EQ(usage->getState(), usageBefore) << row.operation;
    }
    // The class is unchanged, and "5 Bestari" from the create row isn't there.
    EXPECT_EQ(layer->classGroups().getAll().value(), std::vector<ClassGroup>{group});
}

TEST_F(ClassGroupServiceTest, AnOutboxThatRefusesLeavesTheClassStoredCountedAndLogged) {
    // The first write to this table after the class is stored is its queue entry, which is lost.
    // The later ones go through, so the activity log is still queued.
    refuseNextWriteTo("app_settings");
    const auto result = service.createClassGroup({"5 Amanah"});
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(layer->classGroups().getAll().value(), std::vector<ClassGroup>{result.value()});
    EXPECT_EQ(queuedChanges(), QStringList{"upsert activity_log singleton"}) << "only the class's entry was refused";
    EXPECT_EQ(usageCount("classes_created"), 1);
    EXPECT_EQ(activityTitles().size(), 1);
}

}  // namespace
}  // namespace class_group_service_test
}  // namespace sk
