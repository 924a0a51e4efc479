/*
 * Checks the operations that move, copy, replace or delete the attachments of a whole record entry
 * at once. Each test adds links through the service, empties the outbox, runs one or more
 * operations and compares the live links with the entries queued since. The order of the queue is
 * part of what is checked: deletes of replaced links come before the copies, and a blob comes
 * before the link that needs it. Entries whose id begins with "draft:" are local, so changes to
 * their links queue nothing.
 */
#include "application/attachments/attachment_service.h"
#include "application/attachments/attachment_store_fixture.h"
#include "data/switchable_attachment_links.h"

namespace sk {
namespace record_attachment_operations_test {
namespace {

using Queued = std::tuple<QString, QString, QString>;

class RecordAttachmentOperationsTest : public test::AttachmentStoreFixture {
protected:
    // The order of the list is kept, so comparing the result checks the order of the links too.
    QStringList idsOf(const std::vector<AttachmentLink>& list) {
        QStringList result;
        for (const AttachmentLink& each : list) result << each.id;
        return result;
    }
    QStringList fieldsOf(const std::vector<AttachmentLink>& list) {
        QStringList result;
        for (const AttachmentLink& each : list) result << each.fieldId;
        return result;
    }
    // Takes links that existed at any time in the test, also deleted ones, because deleting a link
    // must leave the file of its blob in place.
    void expectEveryBlobFilePresent(const std::vector<AttachmentLink>& ever) {
        for (const AttachmentLink& each : ever)
            EXPECT_TRUE(QFileInfo::exists(blobPath(each.sha256))) << each.sha256.toStdString();
    }
};

TEST_F(RecordAttachmentOperationsTest, ReassigningADraftToASavedRecordKeepsTheIdsAndQueuesOneUpsertPerLink) {
    const AttachmentLink a = link("draft:template-7", "photos", "a");
    const AttachmentLink b = link("draft:template-7", "files", "b");
    clearQueue();

    // The value is the number of links moved. They keep their ids, so a link that was local as a
    // draft is queued under the id it already had.
    EXPECT_EQ(service().reassignRecordAttachments("draft:template-7", "rec-1").value(), 2);
    EXPECT_EQ(idsOf(liveLinks("rec-1")), (QStringList{a.id, b.id}));
    EXPECT_TRUE(liveLinks("draft:template-7").empty());
    // Each blob is queued just before its link, link by link. The draft entry leaves no delete
    // behind, as its links were never queued.
    EXPECT_EQ(queued(), (std::vector<Queued>{{"attachment_blob", a.sha256, "upsert"},
                                             {"attachment_link", a.id, "upsert"},
                                             {"attachment_blob", b.sha256, "upsert"},
                                             {"attachment_link", b.id, "upsert"}}));
    EXPECT_EQ(queuedPayload(a.id)["recordEntryId"], "rec-1");
}

TEST_F(RecordAttachmentOperationsTest, CloningCopiesTheMappedFieldsOnlyAndIntoADraftQueuesNothing) {
    const AttachmentLink a = link("rec-1", "photos", "a");
    link("rec-1", "files", "b");
    const AttachmentLink existing = link("draft:record-edit:rec-1", "other", "c");
    clearQueue();
    // Moves time on so that the copy's createdAt, checked below, can be told from that of its
    // source.
    clock.advanceMilliseconds(5000);

    // An empty map copies nothing here, unlike in mirrorRecordAttachments, where it stands for
    // every field. A mapped field without links, as in the next call, also gives 0 and is no
    // error.
    EXPECT_EQ(service().cloneRecordAttachments({}, "rec-1", "draft:record-edit:rec-1").value(), 0);
    EXPECT_EQ(
        service().cloneRecordAttachments({{"notes", "notes"}}, "rec-1", "draft:record-edit:rec-1").value(),
        0);
    EXPECT_EQ(service()
                  .cloneRecordAttachments({{"photos", "pictures"}}, "rec-1", "draft:record-edit:rec-1")
                  .value(),
              1);

    const auto draft = liveLinks("draft:record-edit:rec-1");
    ASSERT_EQ(draft.size(), 2u);
    // Cloning adds to the target: the link that was there stays first and the copy follows it,
    // with an id of its own but the same blob.
    EXPECT_EQ(draft[0].id, existing.id);
    EXPECT_EQ(draft[1].fieldId, "pictures");
    EXPECT_EQ(draft[1].sha256, a.sha256);
    EXPECT_NE(draft[1].id, a.id);
    EXPECT_EQ(draft[1].createdAt, clock.now());
    EXPECT_EQ(liveLinks("rec-1").size(), 2u);
    EXPECT_TRUE(queued().empty());
}

TEST_F(RecordAttachmentOperationsTest,
       ReplacingASavedRecordFromItsEditDraftQueuesTheOldDeletesThenTheCopies) {
    const AttachmentLink old = link("rec-1", "photos", "old");
    const AttachmentLink kept = link("draft:record-edit:rec-1", "photos", "kept", QString("Kept"));
    clearQueue();

    // The value counts the one link copied, not the one deleted.
    EXPECT_EQ(service().replaceRecordAttachments("draft:record-edit:rec-1", "rec-1").value(), 1);
    const auto record = liveLinks("rec-1");
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].sha256, kept.sha256);
    EXPECT_EQ(record[0].caption, "Kept");
    EXPECT_TRUE(liveLinks("draft:record-edit:rec-1").empty());
    // The delete of the record's old link comes first, then the blob and link of the copy. The
    // draft's own link goes as well, but without an entry.
    EXPECT_EQ(queued(), (std::vector<Queued>{{"attachment_link", old.id, "delete"},
                                             {"attachment_blob", kept.sha256, "upsert"},
                                             {"attachment_link", record[0].id, "upsert"}}));
    expectEveryBlobFilePresent({old, kept});

    clearQueue();
    // Replacing a record from itself must do nothing. Run as usual it would delete the target's
    // links, which are also the source.
    EXPECT_EQ(service().replaceRecordAttachments("rec-1", "rec-1").value(), 0);
    EXPECT_EQ(idsOf(liveLinks("rec-1")), QStringList{record[0].id});
    EXPECT_TRUE(queued().empty());
}

TEST_F(RecordAttachmentOperationsTest, ReplacingQueuesTheSourceDeletesOnlyAfterTheSourceLinksAreDeleted) {
    const AttachmentLink source = link("rec-2", "photos", "a");
    clearQueue();
    // A second service over the same store, blobs and outbox, whose links fail when deleted in
    // bulk, so the operation breaks off at a delete.
    test::SwitchableLinks failing(*links);
    failing.failBulkDeletes = true;
    AttachmentService withFailingDeletes(*blobs, failing, outbox, references, dataFolder(), ids, clock);

    EXPECT_EQ(withFailingDeletes.replaceRecordAttachments("rec-2", "rec-1").error(),
              AttachmentError::storageError);
    // The source link is still live after the failure, so a delete queued for it would tell the
    // sync of something that did not happen. The loop below also passes on an empty queue.
    EXPECT_EQ(idsOf(liveLinks("rec-2")), QStringList{source.id});
    for (const auto& [kind, id, mutation] : queued()) EXPECT_NE(id, source.id);
}

TEST_F(RecordAttachmentOperationsTest, MirroringReplacesEveryLinkOfTheTargetAndKeepsTheSource) {
    const AttachmentLink a = link("draft:template-7", "photos", "a");
    const AttachmentLink b = link("draft:template-7", "files", "b");
    const AttachmentLink oldPhoto = link("transit:t1", "photos", "c");
    const AttachmentLink oldNote = link("transit:t1", "notes", "d");
    clearQueue();

    // Only "photos" is mapped, so one link is copied under its new field name and "files" stays
    // behind. Both old links of the target go, even the one in "notes", which the map does not
    // name.
    EXPECT_EQ(service()
                  .mirrorRecordAttachments({{"photos", "table-photos"}}, "draft:template-7", "transit:t1")
                  .value(),
              1);
    EXPECT_EQ(fieldsOf(liveLinks("transit:t1")), QStringList{"table-photos"});
    EXPECT_EQ(idsOf(liveLinks("draft:template-7")), (QStringList{a.id, b.id}));
    const QString copy = liveLinks("transit:t1")[0].id;
    // A "transit:" target is queued like a saved record: both deletes first, then the blob and the
    // copy.
    EXPECT_EQ(queued(), (std::vector<Queued>{{"attachment_link", oldPhoto.id, "delete"},
                                             {"attachment_link", oldNote.id, "delete"},
                                             {"attachment_blob", a.sha256, "upsert"},
                                             {"attachment_link", copy, "upsert"}}));

    // With an empty map every field is copied under its own name, which gives 2.
    EXPECT_EQ(service().mirrorRecordAttachments({}, "draft:template-7", "transit:t1").value(), 2);
    EXPECT_EQ(fieldsOf(liveLinks("transit:t1")), (QStringList{"photos", "files"}));

    // The ids are read before the call because mirroring an entry onto itself puts new links in
    // place of the old: there are still two, and neither id is kept.
    const QStringList before = idsOf(liveLinks("transit:t1"));
    EXPECT_EQ(service().mirrorRecordAttachments({}, "transit:t1", "transit:t1").value(), 2);
    const QStringList after = idsOf(liveLinks("transit:t1"));
    EXPECT_EQ(after.size(), 2);
    for (const QString& id : after) EXPECT_FALSE(before.contains(id));
    expectEveryBlobFilePresent({a, b, oldPhoto, oldNote});
}

TEST_F(RecordAttachmentOperationsTest, DeletingARecordEntrysAttachmentsLeavesOtherEntriesAndBlobsAlone) {
    const AttachmentLink a = link("rec-1", "photos", "shared");
    // The same bytes give the same hash, so the two records share one blob.
    const AttachmentLink other = link("rec-2", "photos", "shared");
    clearQueue();

    // An entry without attachments gives 0 as a success and queues nothing.
    EXPECT_EQ(service().deleteRecordAttachments("rec-9").value(), 0);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(service().deleteRecordAttachments("rec-1").value(), 1);
    // Only the link's delete is queued. The blob gets none, and its file must stay for the link of
    // the other record.
    EXPECT_EQ(queued(), (std::vector<Queued>{{"attachment_link", a.id, "delete"}}));
    EXPECT_EQ(idsOf(liveLinks("rec-2")), QStringList{other.id});
    expectEveryBlobFilePresent({a});
}

}  // namespace
}  // namespace record_attachment_operations_test
}  // namespace sk
