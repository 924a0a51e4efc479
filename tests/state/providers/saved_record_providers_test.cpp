/*
 * Drives the saved record service and checks what the providers built over it show. The helpers
 * build records either from a fill or as if they came from a file, and the fixture writes fills
 * through the service with a clock that moves forward. A list stream shows a write only after the
 * event loop has run, so those tests subscribe, write, spin until the awaited state is there and
 * then compare ids in order. The one-off providers are read directly, without spinning. Captured
 * logs tell which path a provider took, such as a kept size or a failed lookup.
 */
#include "state/providers/saved_record_providers.h"

#include "data/form_template_sample.h"
#include "data/saved_record_sample.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_providers_test {
namespace {

// Keeps the order of the records, so comparing the result with a list of ids checks the sorting as
// well as the membership.
QStringList idsOf(const SavedRecordList& records) {
    QStringList ids;
    for (const SharedSavedRecord& record : records) ids << record->id;
    return ids;
}

// The class is fixed to c1, the same id that fillFor gives its class group. The name follows from
// the id: "s1" becomes "Student s1".
Student studentOf(const QString& id) {
    Student student;
    student.id = id;
    student.classGroupId = "c1";
    student.displayName = "Student " + id;
    return student;
}

// A fill of the sample template for class c1 with the students, each with a value.
SavedRecordFill fillFor(const QStringList& studentIds) {
    SavedRecordFill fill;
    fill.formTemplate = test::sampleFormTemplate();
    ClassGroup classGroup;
    classGroup.id = "c1";
    classGroup.name = "5 Bestari";
    fill.classGroup = classGroup;
    for (const QString& id : studentIds) {
        fill.students << studentOf(id);
        // The values are keyed by the same id as the student just added, so student s1 gets the
        // value 10 for field f1.
        fill.values.valuesByStudentId[id.toStdString()] = Json{{"f1", 10}};
    }
    return fill;
}

// A record from a file: the sample with these students, saved at `savedAtMs`.
SavedRecord importedNaming(const QList<StudentSnapshot>& students, std::int64_t savedAtMs) {
    SavedRecord record = test::sampleSavedRecord("imported", savedAtMs);
    record.students = students;
    // Without a size on the record, the size provider has to measure it first; the package size
    // test depends on this.
    record.vasoRecFileSizeBytes.reset();
    return record;
}

// Writes go through the service taken from the same container as the providers under test, so a
// change made here is one their streams can see.
class SavedRecordProvidersTest : public test::ProviderGraphFixture {
protected:
    SavedRecordService& records() { return container->read(savedRecordServiceProvider); }

    SavedRecord saved(const QStringList& studentIds) {
        // Moves the clock before each save, so two records never share a save time and the
        // latest-first order the tests expect is settled.
        clock.advanceMilliseconds(1000);
        auto created = records().createSavedRecord(fillFor(studentIds));
        EXPECT_TRUE(created.isSuccess());
        // A failed save marks the test as failed but does not stop it; the caller then goes on
        // with a default record.
        return created.isSuccess() ? created.value() : SavedRecord{};
    }

    // Listens to the list provider (so that it stays built and follows the store) and gives its state.
    template <class P>
    auto& followed(const P& provider) {
        // The subscription is stored in the fixture because dropping it at the end of this call
        // would leave nothing listening. The empty callback is enough, as the tests look at the
        // state themselves.
        subscriptions.push_back(container->listen(provider, [] {}));
        return container->read(provider);
    }

    // Belongs to the derived fixture, so these subscriptions are destroyed before the inherited
    // container they were made from.
    std::vector<ProviderSubscription> subscriptions;
};

// Two records are saved and the newer one, the only one that names s2, is archived. Each row holds
// a live state with the ids expected before and after, so one table covers the lists that must
// drop the record, those that keep it and the one that gains it.
TEST_F(SavedRecordProvidersTest, ArchivingARecordMovesItFromTheActiveListsToTheArchivedOne) {
    const SavedRecord older = saved({"s1"});
    const SavedRecord archivedLater = saved({"s1", "s2"});
    const QString templateId = test::sampleFormTemplate().id;

    using Followed = AsyncState<SavedRecordList>*;
    const struct {
        const char* name;
        Followed state;
        QStringList before;
        QStringList after;
    } lists[] = {
        {"all", &followed(allSavedRecordsStreamProvider), {archivedLater.id, older.id}, {older.id}},
        {"manual", &followed(manualSavedRecordsStreamProvider), {archivedLater.id, older.id}, {older.id}},
        {"imported", &followed(importedSavedRecordsStreamProvider), {}, {}},
        {"by class", &followed(savedRecordsByClassStreamProvider("c1")), {archivedLater.id, older.id}, {older.id}},
        {"by template", &followed(savedRecordsByTemplateStreamProvider(templateId)), {archivedLater.id, older.id},
         {older.id}},
        {"by student", &followed(savedRecordsByStudentStreamProvider("s2")), {archivedLater.id}, {}},
        {"including archived", &followed(allSavedRecordsIncludingArchivedStreamProvider),
         {archivedLater.id, older.id}, {archivedLater.id, older.id}},
        {"manual including archived", &followed(manualSavedRecordsIncludingArchivedStreamProvider),
         {archivedLater.id, older.id}, {archivedLater.id, older.id}},
        {"archived", &followed(archivedSavedRecordsStreamProvider), {}, {archivedLater.id}},
    };
    const auto allHaveData = [&] {
        return std::all_of(std::begin(lists), std::end(lists),
                           [](const auto& list) { return list.state->value().hasData(); });
    };
    // Asking for data before the first emission would not work, so the comparison waits until each
    // followed list has some.
    ASSERT_TRUE(spinUntil(allHaveData));
    for (const auto& list : lists) EXPECT_EQ(idsOf(list.state->value().data()), list.before) << list.name;

    ASSERT_TRUE(records().archiveSavedRecord(archivedLater.id).isSuccess());
    AsyncState<SavedRecordList>& archived = container->read(archivedSavedRecordsStreamProvider);
    // The archived list starts empty and gains one record, which makes it a clear signal that the
    // change has been delivered.
    ASSERT_TRUE(spinUntil([&] { return !archived.value().data().empty(); }));
    // The wait above watches the archived list alone. Another pass of the event loop lets the
    // remaining lists deliver what is still pending before they are compared.
    QCoreApplication::processEvents();
    for (const auto& list : lists) EXPECT_EQ(idsOf(list.state->value().data()), list.after) << list.name;
}

TEST_F(SavedRecordProvidersTest, AChangeWrittenThroughTheServiceReachesTheListeningStreamAfterTheWriteReturned) {
    test::LogCapture logs;
    AsyncState<SavedRecordList>& all = container->read(allSavedRecordsStreamProvider);
    QList<std::size_t> sizes;
    // Records the list size at each notification, so the vector shows how many times the listener
    // ran as well as what it saw.
    const auto screen = container->listen(allSavedRecordsStreamProvider, [&] { sizes << all.value().data().size(); });
    ASSERT_TRUE(spinUntil([&] { return !sizes.isEmpty(); }));

    saved({"s1"});
    EXPECT_EQ(sizes, (QList<std::size_t>{0})) << "nothing arrives inside the write";
    ASSERT_TRUE(spinUntil([&] { return sizes.size() == 2; }));
    // The exact sequence matters: 0 from the empty store, then 1 for the save. A repeated or
    // skipped emission would change it.
    EXPECT_EQ(sizes, (QList<std::size_t>{0, 1}));

    // One start line for both emissions shows that the write was carried by the running stream and
    // did not build the provider again.
    EXPECT_EQ(logs.withPrefix("allSavedRecordsStreamProvider starting...").size(), 1);
    EXPECT_EQ(logs.withPrefix("allSavedRecordsStreamProvider: emitted 0 records").size(), 1);
    EXPECT_EQ(logs.withPrefix("allSavedRecordsStreamProvider: emitted 1 records").size(), 1);
}

// Of the four records, s1 is named by the file record, by `later` and by `deleted`. The deletion
// leaves two, and the file record must count once although it lists s1 twice.
TEST_F(SavedRecordProvidersTest, AStudentsHistoryListsEachRecordOnceLatestFirstByItsFrozenStudents) {
    const StudentSnapshot aina{"s1", "Aina"};
    const StudentSnapshot badrul{"s2", "Badrul"};
    // A record from a file that names the student twice.
    auto twice = records().createSavedRecordFromSnapshots(importedNaming({aina, badrul, aina}, 1'000));
    ASSERT_TRUE(twice.isSuccess());
    const SavedRecord later = saved({"s1"});
    const SavedRecord others = saved({"s2"});
    const SavedRecord deleted = saved({"s1"});
    ASSERT_TRUE(records().deleteSavedRecord(deleted.id).isSuccess());

    test::LogCapture logs;
    AsyncState<SavedRecordList>& history = followed(savedRecordsByStudentStreamProvider("s1"));
    ASSERT_TRUE(spinUntil([&] { return history.value().hasData(); }));
    // The record saved through the advancing clock comes first, and the file record dated 1'000 ms
    // comes last.
    EXPECT_EQ(idsOf(history.value().data()), QStringList({later.id, twice.value().id}));
    EXPECT_TRUE(logs.contains("savedRecordsByStudentStreamProvider(s1) starting..."));
    EXPECT_TRUE(logs.contains("savedRecordsByStudentStreamProvider(s1): emitted 2 records"));
    EXPECT_FALSE(idsOf(history.value().data()).contains(others.id));
}

// Deletion has to reach a listener as data without a record. The state must therefore not turn
// into an error, which would leave a screen with a failure where the record is merely gone.
TEST_F(SavedRecordProvidersTest, ADeletedRecordIsEmittedAsNone) {
    const SavedRecord record = saved({"s1"});
    test::LogCapture logs;
    AsyncState<std::optional<SavedRecord>>& followedRecord = followed(savedRecordStreamProvider(record.id));
    ASSERT_TRUE(spinUntil([&] { return followedRecord.value().hasData(); }));
    ASSERT_TRUE(followedRecord.value().data().has_value());
    EXPECT_EQ(followedRecord.value().data()->id, record.id);

    ASSERT_TRUE(records().deleteSavedRecord(record.id).isSuccess());
    // data() can be asked here without checking hasData() again, because the state already holds
    // data and the deletion replaces it with an empty optional.
    ASSERT_TRUE(spinUntil([&] { return !followedRecord.value().data().has_value(); }));
    const QString who = "savedRecordStreamProvider(" + record.id + ")";
    EXPECT_TRUE(logs.contains(who + ": emitted record"));
    EXPECT_TRUE(logs.contains(who + ": emitted null"));

    // The one-off provider gives the same answer in another way: its lookup fails with notFound,
    // which it logs and then turns into an empty optional.
    const auto& fetched = container->read(savedRecordProvider(record.id)).value();
    ASSERT_TRUE(fetched.hasData()) << "not the error state";
    EXPECT_EQ(fetched.data(), std::nullopt);
    EXPECT_TRUE(logs.contains("savedRecordProvider(" + record.id + "): error SavedRecordError.notFound"));
}

TEST_F(SavedRecordProvidersTest, ThePackageSizeIsTheKeptOneElseMeasuredOnceAndKept) {
    auto imported = records().createSavedRecordFromSnapshots(importedNaming({{"s1", "Aina"}}, 1'000));
    ASSERT_TRUE(imported.isSuccess());
    const QString id = imported.value().id;
    ASSERT_FALSE(imported.value().vasoRecFileSizeBytes) << "a record from a file comes without a size";
    const QString who = "savedRecordVasoRecFileSizeProvider(" + id + ")";

    test::LogCapture logs;
    const auto& measured = container->read(savedRecordVasoRecFileSizeProvider(id)).value();
    ASSERT_TRUE(measured.hasData());
    // The size is copied out here, so the later comparisons do not depend on a reference into the
    // provider's state, which is invalidated below.
    const std::optional<std::int64_t> size = measured.data();
    ASSERT_TRUE(size.has_value());
    EXPECT_GT(*size, 0);
    EXPECT_TRUE(logs.contains(who + ": refreshed size"));
    EXPECT_EQ(records().getSavedRecord(id).value().vasoRecFileSizeBytes, size) << "kept on the record";

    // Invalidating makes the next read run the provider again. This time it finds the size on the
    // record and takes the cached path, giving the same number.
    container->invalidate(savedRecordVasoRecFileSizeProvider(id));
    EXPECT_EQ(container->read(savedRecordVasoRecFileSizeProvider(id)).value().data(), size);
    EXPECT_TRUE(logs.contains(who + ": using cached size"));
}

// With no record there is neither a kept size nor anything to measure. Both steps fail and are
// logged as severe, yet the provider still settles on data holding no size.
TEST_F(SavedRecordProvidersTest, AnUnknownRecordHasNoPackageSizeAfterOneFailedMeasurement) {
    test::LogCapture logs;
    const auto& size = container->read(savedRecordVasoRecFileSizeProvider("nope")).value();
    ASSERT_TRUE(size.hasData()) << "not the error state";
    EXPECT_EQ(size.data(), std::nullopt);
    const auto errors = logs.withPrefix("savedRecordVasoRecFileSizeProvider(nope): error ");
    ASSERT_EQ(errors.size(), 2) << "the lookup and the measurement";
    for (const auto& error : errors) EXPECT_EQ(error.level, LogLevel::severe);
}

TEST_F(SavedRecordProvidersTest, AFieldWithoutAttachmentsFetchesAnEmptyList) {
    test::LogCapture logs;
    // The key names the field first and the record entry second, while the log line prints them
    // the other way round.
    const auto& attachments = container->read(fieldAttachmentsWithBlobsProvider({"f1", "r1"})).value();
    ASSERT_TRUE(attachments.hasData());
    EXPECT_TRUE(attachments.data().empty());
    EXPECT_TRUE(logs.contains("fieldAttachmentsWithBlobsProvider(r1, f1) fetching..."));
    EXPECT_TRUE(logs.contains("fieldAttachmentsWithBlobsProvider: fetched 0 attachments"));
}

}  // namespace
}  // namespace saved_record_providers_test
}  // namespace sk
