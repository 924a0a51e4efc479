/*
 * Runs SavedRecordService on a real store and checks that the stored record, the change queued for
 * online sync and the usage counts fit together after its operations. Saving, editing, archiving,
 * deleting and upserting come first, then measuring package sizes alone, together and while a
 * record changes, and last the stream of one source. The queue keeps what earlier calls left, so
 * tests use clearQueue() before calls whose changes they want to see alone. Deleted records stay
 * in the store, where stored() still finds them.
 */
#include "application/records/saved_record_service_fixture.h"
#include "application/records/saved_record_sync_payload.h"
#include "application/connected_form_samples.h"
#include "application/sync/outbox_storage.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_service_test {
namespace {

using test::fieldOf;
using test::fillOf;
using test::templateWith;

class SavedRecordServiceTest : public test::SavedRecordServiceFixture {
protected:
    SavedRecord savedOne() { return saved(fillOf(templateWith("t1", {fieldOf("f1", FormFieldType::textInput)}))); }

    void clearQueue() { test::clearOutbox(layer->appSettings(), "u1"); }

    QList<UsageEventKind> usageEvents() const {
        QList<UsageEventKind> kinds;
        // The recent events come newest first; prepending turns them into the order in which they
        // happened.
        for (const UsageRecentEvent& event : usage->getState().recentEvents) kinds.prepend(event.kind);
        return kinds;
    }
};

TEST_F(SavedRecordServiceTest, AFailureAfterTheWriteNeverTurnsAStoredRecordIntoAFailedSave) {
    // An empty error means that the save must succeed. queuedCount and counted are what this one
    // save may leave behind: with a refused outbox the record still counts as saved, with a
    // refused store neither is left.
    const struct {
        const char* failure;
        bool sizeFails;
        const char* refusedBox;
        std::optional<SavedRecordError> error;
        bool storedWithSize;
        int queuedCount;
        int counted;
        const char* warning;
    } cases[] = {
        {"the package size, which a new record is stored without", true, nullptr, std::nullopt, false, 1, 1, nullptr},
        {"the outbox", false, "app_settings", std::nullopt, false, 0, 1, "enqueueUpsert outbox failed recordId="},
        {"the store", false, "savedrecords", SavedRecordError::storageError, false, 0, 0, nullptr},
    };
    for (const auto& row : cases) {
        // The rows share one fixture, so the queue and the counts start from zero each time, while
        // the records add up for the check at the end.
        clearQueue();
        ASSERT_TRUE(layer->usageStats().clear().isSuccess());
        test::LogCapture logs;
        sizer.failing = row.sizeFails;
        // Armed only now, since the clearing above also works on the app settings and could use up
        // the one refusal.
        if (row.refusedBox) refuseNextWriteTo(row.refusedBox);

        const auto result = service->createSavedRecord(fillOf(templateWith("t1", {fieldOf("f1", FormFieldType::textInput)})));

        EXPECT_EQ(test::errorOf(result), row.error) << row.failure;
        EXPECT_EQ(static_cast<int>(queued().size()), row.queuedCount) << row.failure;
        EXPECT_EQ(usageCount("records_saved"), row.counted) << row.failure;
        if (result.isSuccess()) {
            const SavedRecord kept = stored(result.value().id);
            // The store must hold just what the caller was given. Neither successful row has a
            // size, since a first save does not measure.
            EXPECT_EQ(kept, result.value()) << row.failure;
            EXPECT_EQ(kept.vasoRecFileSizeBytes.has_value(), row.storedWithSize) << row.failure;
        }
        if (row.warning) {
            const auto warnings = logs.withPrefix(row.warning);
            ASSERT_EQ(warnings.size(), 1) << row.failure;
            EXPECT_EQ(warnings[0].level, LogLevel::warning);
            EXPECT_EQ(warnings[0].component, "SavedRecordService");
        }
        // Otherwise the next row would run with two failures at once.
        sizer.failing = false;
    }
    // Two of the three rows stored their record; the refused store kept nothing.
    EXPECT_EQ(layer->savedRecords().getAll().value().size(), 2u);
}

TEST_F(SavedRecordServiceTest, EditArchiveAndDeleteQueueTheRecordAndCountAsEachOperationSays) {
    const SavedRecord record = savedOne();
    clock.advanceMilliseconds(60'000);

    SavedRecordValues values;
    // s2 has no entry here and is gone afterwards: the new values replace the old ones as a whole
    // and are not merged into them.
    values.valuesByStudentId = Json::parse(R"({"s1":{"f1":"edited"}})");
    values.commonValues = Json::parse(R"({"date":"2024-06-02"})");
    const auto edited = service->updateValues(record.id, values);
    ASSERT_TRUE(edited.isSuccess());
    EXPECT_EQ(edited.value().id, record.id);
    EXPECT_EQ(edited.value().savedAt, clock.now());
    EXPECT_EQ(edited.value().templateSnapshot, record.templateSnapshot);
    EXPECT_EQ(dumpJson(edited.value().valuesByStudentId), R"({"s1":{"f1":"edited"}})");
    // Unlike a first save, an edit stores the measured size with the record.
    EXPECT_EQ(edited.value().vasoRecFileSizeBytes, sizer.packageSizeBytes(edited.value()).value());
    // The save and the edit leave one entry, not two: a newer upsert of the same record takes the
    // place of the waiting one, and its payload has the latest values.
    EXPECT_EQ(queuedChanges(), QStringList({"upsert saved_record " + record.id}));
    EXPECT_EQ(queued()[0].payload["values"], edited.value().valuesByStudentId);

    const auto archived = service->archiveSavedRecord(record.id);
    ASSERT_TRUE(archived.isSuccess());
    EXPECT_EQ(archived.value().status, RecordStatus::archived);
    EXPECT_EQ(queued()[0].payload["status"], "archived");
    const auto restored = service->unarchiveSavedRecord(record.id);
    ASSERT_TRUE(restored.isSuccess());
    EXPECT_EQ(restored.value().status, RecordStatus::complete);
    EXPECT_EQ(queued()[0].payload["status"], "complete");
    EXPECT_EQ(queuedChanges(), QStringList({"upsert saved_record " + record.id}));

    ASSERT_TRUE(service->deleteSavedRecord(record.id).isSuccess());
    EXPECT_EQ(queuedChanges(), QStringList({"delete saved_record " + record.id}));
    // Deleting again succeeds but adds neither a queue entry nor a usage event, as the single
    // deleted event below shows.
    ASSERT_TRUE(service->deleteSavedRecord(record.id).isSuccess());
    EXPECT_EQ(queuedChanges(), QStringList({"delete saved_record " + record.id}));
    EXPECT_TRUE(stored(record.id).deletedAt.has_value());
    // Editing and archiving treat a deleted record as not there. A second delete does not, and
    // answers notFound just for an unknown id.
    EXPECT_EQ(test::errorOf(service->updateValues(record.id, values)), SavedRecordError::notFound);
    EXPECT_EQ(test::errorOf(service->archiveSavedRecord(record.id)), SavedRecordError::notFound);
    EXPECT_EQ(test::errorOf(service->deleteSavedRecord("missing")), SavedRecordError::notFound);

    using K = UsageEventKind;
    // The edit leaves no event and does not raise records_saved.
    EXPECT_EQ(usageEvents(), QList<K>({K::created, K::archived, K::unarchived, K::deleted}));
    EXPECT_EQ(usageCount("records_saved"), 1);
    EXPECT_EQ(usageCount("records_archived"), 1);
    EXPECT_EQ(usageCount("records_deleted"), 1);
    EXPECT_EQ(usage->getState().recentEvents.front().subjectId, record.id);
}

TEST_F(SavedRecordServiceTest, AnEditedCopyIsANewRecordThatNamesItsSourceAndLeavesItAlone) {
    const SavedRecord source = savedOne();
    clock.advanceMilliseconds(1000);
    const auto copy = service->createEditedSavedRecord(fillOf(templateWith("t1", {fieldOf("f1", FormFieldType::textInput)})),
                                                       source.id, source.savedAt);
    ASSERT_TRUE(copy.isSuccess());
    EXPECT_NE(copy.value().id, source.id);
    EXPECT_EQ(copy.value().editedFromRecordId, source.id);
    EXPECT_EQ(copy.value().editedFromSavedAt, source.savedAt);
    // The link to the source is kept in the two editedFrom fields; sourceReference is not used for
    // it.
    EXPECT_EQ(copy.value().sourceReference, std::nullopt);
    EXPECT_EQ(copy.value().savedAt, clock.now());
    EXPECT_EQ(stored(source.id), source);
    EXPECT_EQ(layer->savedRecords().getAll().value().size(), 2u);
    EXPECT_EQ(usageCount("records_saved"), 2);
}

TEST_F(SavedRecordServiceTest, AnUpsertRevivesADeletedRecordWithoutCountingAndStoresAnUnknownOne) {
    const SavedRecord record = savedOne();
    ASSERT_TRUE(service->deleteSavedRecord(record.id).isSuccess());
    // Copied from before the delete, so it has no deletedAt; storing it is what brings the record
    // back.
    SavedRecord incoming = record;
    incoming.commonValues = Json::parse(R"({"date":"2024-06-03"})");
    incoming.source = RecordSource::import_;
    ASSERT_TRUE(service->upsertSavedRecord(incoming).isSuccess());
    EXPECT_EQ(service->getSavedRecord(record.id).value(), incoming);
    EXPECT_EQ(usageCount("records_saved"), 1);
    // Here the upsert does not replace the waiting delete: both stay, in the order they were made.
    EXPECT_EQ(queuedChanges(), QStringList({"delete saved_record " + record.id, "upsert saved_record " + record.id}));

    incoming.id = "from-file";
    ASSERT_TRUE(service->upsertSavedRecord(incoming).isSuccess());
    EXPECT_EQ(service->getSavedRecord("from-file").value().commonValues, incoming.commonValues);
    EXPECT_EQ(usageCount("records_saved"), 2);
}

TEST_F(SavedRecordServiceTest, ARefreshStoresTheSizeARecordWasSavedWithout) {
    const SavedRecord record = savedOne();
    ASSERT_EQ(record.vasoRecFileSizeBytes, std::nullopt) << "measured when first asked for, not at the save";
    // The save has queued an upsert of its own, which would hide whether the refresh queues one.
    clearQueue();
    const auto refreshed = service->refreshVasoRecFileSize(record.id);
    ASSERT_TRUE(refreshed.isSuccess());
    EXPECT_GT(refreshed.value().vasoRecFileSizeBytes.value_or(0), 0);
    EXPECT_EQ(stored(record.id).vasoRecFileSizeBytes, refreshed.value().vasoRecFileSizeBytes);
    // Measuring is no edit, so savedAt stays. The refresh still queues an upsert, though the
    // payload leaves the size out.
    EXPECT_EQ(refreshed.value().savedAt, record.savedAt);
    EXPECT_EQ(queuedChanges(), QStringList({"upsert saved_record " + record.id}));
    EXPECT_FALSE(queued()[0].payload.contains("vasoRecFileSizeBytes"));
    EXPECT_EQ(test::errorOf(service->refreshVasoRecFileSize("missing")), SavedRecordError::notFound);
}

TEST_F(SavedRecordServiceTest, RecordsRefreshedTogetherGetEachTheSizeOfTheirOwnPackage) {
    // Each measured alone first, as the one-record refresh does; then all together, with a
    // missing and a deleted record among them answered as the one-record refresh answers them.
    std::vector<SavedRecord> records;
    for (int n = 0; n < 5; ++n) {
        records.push_back(savedOne());
        // Photos of 6, 1806, 3606, 5406 and 7206 bytes, so that a size given to the wrong record
        // can show.
        const QByteArray photo = QByteArray("photo ").repeated(n * 300 + 1);
        ASSERT_TRUE(attachments->addAttachment({records.back().id, "f1", photo, "image/jpeg", "p.jpg", {}, {}}).isSuccess());
    }
    ASSERT_TRUE(service->deleteSavedRecord(records[3].id).isSuccess());
    std::vector<std::optional<std::int64_t>> alone;
    for (const SavedRecord& record : records) {
        const auto refreshed = service->refreshVasoRecFileSize(record.id);
        alone.push_back(refreshed.isSuccess() ? refreshed.value().vasoRecFileSizeBytes : std::nullopt);
    }
    clearQueue();
    const QStringList ids{records[0].id, "missing", records[1].id, records[2].id, records[3].id, records[4].id};
    const auto together = service->refreshVasoRecFileSizes(ids);
    ASSERT_EQ(together.size(), 6u);
    EXPECT_EQ(test::errorOf(together[1]), SavedRecordError::notFound);
    EXPECT_EQ(test::errorOf(together[4]), SavedRecordError::notFound) << "deleted";
    // Pairs a place in the answers with a place in records. Places 1 and 4 do not appear: they are
    // the unknown id and the deleted records[3].
    const std::vector<std::pair<std::size_t, std::size_t>> answered{{0, 0}, {2, 1}, {3, 2}, {5, 4}};
    QStringList queuedIds;
    for (const auto& [answer, record] : answered) {
        ASSERT_TRUE(together[answer].isSuccess()) << answer;
        EXPECT_EQ(together[answer].value().id, records[record].id);
        EXPECT_EQ(together[answer].value().vasoRecFileSizeBytes, alone[record]) << record;
        EXPECT_EQ(stored(records[record].id).vasoRecFileSizeBytes, alone[record]) << record;
        queuedIds << "upsert saved_record " + records[record].id;
    }
    // Four upserts, although the single refreshes had already stored the same sizes.
    EXPECT_EQ(queuedChanges(), queuedIds) << "in the order asked";
}

TEST_F(SavedRecordServiceTest, ARecordWrittenWhileItsSizeIsMeasuredKeepsWhatWasWrittenAndGetsTheSize) {
    const SavedRecord record = savedOne();
    ASSERT_TRUE(attachments->addAttachment({record.id, "f1", "photo", "image/jpeg", "p.jpg", {}, {}}).isSuccess());
    const SavedRecord other = savedOne();
    // Measuring has started for both records; what follows until the finish stands for writes made
    // in between.
    auto pending = service->startRefreshingVasoRecFileSizes({record.id, other.id});
    SavedRecord changed = stored(record.id);
    changed.commonValues = Json::parse(R"({"date":"2024-06-03"})");
    ASSERT_TRUE(service->upsertSavedRecord(changed).isSuccess());
    ASSERT_TRUE(service->deleteSavedRecord(other.id).isSuccess());
    const auto answers = service->finishRefreshingVasoRecFileSizes(std::move(pending));
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[0].isSuccess());
    EXPECT_EQ(stored(record.id).commonValues, changed.commonValues);
    // The size is that of the record as it was at the start, without the changed common values. A
    // finish that wrote the whole record back as it was then would undo the change checked above.
    EXPECT_EQ(stored(record.id).vasoRecFileSizeBytes, sizer.packageSizeBytes(record).value());
    EXPECT_EQ(test::errorOf(answers[1]), SavedRecordError::notFound) << "deleted meanwhile: nothing stored";
    EXPECT_TRUE(stored(other.id).deletedAt.has_value());
}

TEST_F(SavedRecordServiceTest, ARecordWithAHundredKilobytePhotoMeasuresMoreThanThePhoto) {
    const SavedRecord record = savedOne();
    QByteArray photo(100 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run, and bounded(256) yields 0 to 255, the full
    // range of a byte.
    QRandomGenerator seeded(88);  // as little to gain from deflating as a JPEG has
    for (char& byte : photo) byte = static_cast<char>(seeded.bounded(256));
    ASSERT_TRUE(attachments->addAttachment({record.id, "f1", photo, "image/jpeg", "photo.jpg", {}, {}}).isSuccess());
    const auto refreshed = service->refreshVasoRecFileSize(record.id);
    ASSERT_TRUE(refreshed.isSuccess());
    EXPECT_GT(refreshed.value().vasoRecFileSizeBytes.value_or(0), 100 * 1024);
}

TEST_F(SavedRecordServiceTest, TheStreamOfOneSourceKeepsItsArchivedRecordsOnlyWhenAsked) {
    const SavedRecord manual = savedOne();
    SavedRecord imported = manual;
    imported.source = RecordSource::import_;
    for (const char* id : {"imported", "archived import"}) {
        imported.id = id;
        ASSERT_TRUE(service->upsertSavedRecord(imported).isSuccess());
    }
    ASSERT_TRUE(service->archiveSavedRecord("archived import").isSuccess());

    using Ids = std::vector<QString>;
    // Declared before the subscriptions, whose callbacks write into them, and so destroyed after
    // them.
    std::vector<Ids> active;
    std::vector<Ids> withArchived;
    const auto collectInto = [](std::vector<Ids>& lists) {
        return [&lists](const SavedRecordList& records) {
            Ids ids;
            for (const SharedSavedRecord& record : records) ids.push_back(record->id);
            std::sort(ids.begin(), ids.end());
            lists.push_back(ids);
        };
    };
    auto activeSubscription =
        service->watchSavedRecordsBySource(RecordSource::import_).listen(collectInto(active));
    auto archivedSubscription =
        service->watchSavedRecordsBySource(RecordSource::import_, true).listen(collectInto(withArchived));
    // Lists arrive through the event loop, so it is run until both streams have delivered. count
    // is the total since the start, not the number of new lists.
    const auto deliveredTwice = [&](std::size_t count) {
        while (active.size() < count || withArchived.size() < count) QCoreApplication::processEvents();
    };
    // Waiting between the changes ties each expected list to one change.
    deliveredTwice(1);
    ASSERT_TRUE(service->deleteSavedRecord("imported").isSuccess());
    deliveredTwice(2);
    ASSERT_TRUE(service->unarchiveSavedRecord("archived import").isSuccess());
    deliveredTwice(3);

    // Deleting takes imported out of both. Unarchiving adds archived import to the first; the
    // second had it already and is delivered again with the same ids.
    EXPECT_EQ(active, (std::vector<Ids>{{"imported"}, {}, {"archived import"}}));
    EXPECT_EQ(withArchived, (std::vector<Ids>{{"archived import", "imported"}, {"archived import"}, {"archived import"}}));
}

}  // namespace
}  // namespace saved_record_service_test
}  // namespace sk
