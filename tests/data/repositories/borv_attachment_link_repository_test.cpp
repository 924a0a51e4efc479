/*
 * Exercises the repository of attachment links against a real box of the fixture's store, mostly
 * through its public calls and once through the raw stored records. Tests build links with a small
 * helper, write them one by one or in bulk, then compare the ids or whole values that the queries
 * answer. Deletion is soft here: a deleted link keeps its record with a stamp, the queries leave
 * it out, and its id may be created again. The later tests check that the answers for one record
 * entry stay right through moves, bulk deletes, writes of a second repository and a restart. For a
 * restart the repository is dropped first and opened again from the reopened store.
 */
#include "data/repositories/borv_attachment_link_repository.h"

#include "data/data_store_fixture.h"
#include "domain/common/digest.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace sk {
namespace borv_attachment_link_repository_test {
namespace {

// To the repository a draft's id is a record entry id like any other, which is what lets
// reassignRecordEntry move links from kDraft to kRecord.
const QString kDraft = QStringLiteral("draft:t1");
const QString kRecord = QStringLiteral("record-1");
const QString kPhotos = QStringLiteral("photos");
const QString kFiles = QStringLiteral("files");

class BorvAttachmentLinkRepositoryTest : public test::DataStoreFixture {
protected:
    // `store` belongs to the base class and `clock` is declared before `links`, so both exist when
    // open() receives them. Moving `links` above `clock` would hand over a clock that is not yet
    // constructed.
    BorvAttachmentLinkRepositoryTest() : links(BorvAttachmentLinkRepository::open(*store, clock)) {}

    // Builds a live link from its id: the hash and the file name both derive from it, so links
    // with different ids differ in hash unless a test copies one. With the defaults two links tie
    // on order and creation time; a test about sorting has to pass its own. 100 seconds become
    // 100,000,000 microseconds.
    AttachmentLink link(const char* id, const QString& record, const QString& field, std::int64_t order = 0,
                        std::int64_t createdSeconds = 100) const {
        return AttachmentLink{QString::fromLatin1(id),
                              record,
                              field,
                              sha256Hex(QString::fromLatin1(id)),
                              QStringLiteral("%1.png").arg(QString::fromLatin1(id)),
                              std::nullopt,
                              order,
                              Timestamp::fromMicrosecondsSinceEpoch(createdSeconds * 1'000'000),
                              std::nullopt};
    }
    // A failed ASSERT_TRUE returns from this helper, not from the calling test: the remaining
    // links are then not created, and the test goes on with fewer links than it listed.
    void createAll(const std::vector<AttachmentLink>& all) {
        for (const AttachmentLink& each : all) ASSERT_TRUE(links->create(each).isSuccess());
    }
    // Keeps the order of the answer, so a comparison checks the sorting along with the membership.
    // It takes value() unchecked and therefore suits queries that are expected to succeed.
    QStringList idsOf(const Result<std::vector<AttachmentLink>, RepositoryError>& result) const {
        QStringList ids;
        for (const AttachmentLink& each : result.value()) ids.push_back(each.id);
        return ids;
    }
    // For live links: a deleted id makes getById answer notFound, and there is no value to take
    // the order from.
    std::int64_t orderOf(const char* id) { return links->getById(QString::fromLatin1(id)).value().order; }

    // Reads local time, as the system clock does.
    test::ManualClock clock{Timestamp::fromMicrosecondsSinceEpoch(1'800'000'000'000'000, /*utc=*/false)};
    // Held by pointer so that a test can drop it before the store is reopened and then put a new
    // one in its place.
    std::unique_ptr<BorvAttachmentLinkRepository> links;
};

TEST_F(BorvAttachmentLinkRepositoryTest, LinksComeInOrderThenCreationTime) {
    // a and b share order 0, so their times 200 and 300 decide between them. c is the oldest of
    // the three, but its order 1 puts it last.
    createAll({link("c", kRecord, kPhotos, 1, 100), link("b", kRecord, kPhotos, 0, 300),
               link("a", kRecord, kPhotos, 0, 200), link("other", kRecord, kFiles, 0, 50)});
    EXPECT_EQ(idsOf(links->getByRecordEntryAndField(kRecord, kPhotos)), (QStringList{"a", "b", "c"}));
    // Across fields the same sorting holds: "other" has order 0 and time 50, so it leads although
    // it sits in another field.
    EXPECT_EQ(idsOf(links->getByRecordEntry(kRecord)), (QStringList{"other", "a", "b", "c"}));
}

TEST_F(BorvAttachmentLinkRepositoryTest, ReorderGivesEachListedLinkItsPosition) {
    createAll(
        {link("a", kRecord, kPhotos, 0), link("b", kRecord, kPhotos, 1), link("c", kRecord, kPhotos, 2)});
    // The index in this list becomes the stored order: c gets 0, b gets 1 and a gets 2.
    ASSERT_TRUE(links->reorder(kRecord, kPhotos, {"c", "b", "a"}).isSuccess());
    EXPECT_EQ(idsOf(links->getByRecordEntryAndField(kRecord, kPhotos)), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(orderOf("c"), 0);
    EXPECT_EQ(orderOf("a"), 2);
}

TEST_F(BorvAttachmentLinkRepositoryTest, ReorderSkipsForeignAndMissingIdsButKeepsTheirPositions) {
    // The starting orders differ from the positions handed out below, so a link that was rewritten
    // can be told from one left alone.
    createAll({link("a", kRecord, kPhotos, 5), link("b", kRecord, kPhotos, 6), link("c", kRecord, kPhotos, 7),
               link("elsewhere", kRecord, kFiles, 9), link("gone", kRecord, kPhotos, 8)});
    ASSERT_TRUE(links->deleteById("gone").isSuccess());

    // Skipped ids still use up their position: b 0, missing 1, elsewhere 2, gone 3, a 4, b again
    // 5. Closing the gaps would give a the order 1 instead of 4.
    ASSERT_TRUE(
        links->reorder(kRecord, kPhotos, {"b", "missing", "elsewhere", "gone", "a", "b"}).isSuccess());
    EXPECT_EQ(orderOf("a"), 4);
    EXPECT_EQ(orderOf("b"), 5);  // listed twice: the later position
    EXPECT_EQ(orderOf("c"), 7);  // not listed: unchanged
    // Its id was listed at position 2, but it belongs to kFiles, so a reorder of kPhotos must not
    // touch it.
    EXPECT_EQ(orderOf("elsewhere"), 9);
    // Being listed does not bring a deleted link back.
    EXPECT_EQ(links->getById("gone").error(), RepositoryError::notFound);
}

TEST_F(BorvAttachmentLinkRepositoryTest, ReassignMovesEveryLiveLinkOfTheDraftAndCountsThem) {
    createAll({link("a", kDraft, kPhotos, 0), link("b", kDraft, kFiles, 3), link("gone", kDraft, kPhotos, 1),
               link("kept", QStringLiteral("draft:t2"), kPhotos)});
    ASSERT_TRUE(links->deleteById("gone").isSuccess());

    // a and b count, whatever their field. "gone" was deleted before the move and "kept" belongs
    // to another draft, so neither is counted.
    EXPECT_EQ(links->reassignRecordEntry(kDraft, kRecord).value(), 2);
    EXPECT_TRUE(links->getByRecordEntry(kDraft).value().empty());
    const AttachmentLink moved = links->getById("b").value();
    // Comparing the whole value shows that the record entry is the one thing that changed: field,
    // order 3, hash and creation time are as they were.
    AttachmentLink expected = link("b", kRecord, kFiles, 3);
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(idsOf(links->getByRecordEntry(QStringLiteral("draft:t2"))), (QStringList{"kept"}));

    // Moving a record's links onto itself rewrites and still counts them; nothing left gives 0.
    EXPECT_EQ(links->reassignRecordEntry(kRecord, kRecord).value(), 2);
    EXPECT_EQ(links->reassignRecordEntry(kDraft, kRecord).value(), 0);
}

TEST_F(BorvAttachmentLinkRepositoryTest, BulkDeletesCountLiveLinksAndStampThemAllWithOneUtcTime) {
    createAll({link("a", kRecord, kPhotos), link("b", kRecord, kPhotos), link("c", kRecord, kFiles),
               link("other", QStringLiteral("record-2"), kPhotos)});
    // The count covers links that were live at the time of the call, so repeating the same call
    // gives 0 and is still a success.
    EXPECT_EQ(links->deleteByRecordEntryAndField(kRecord, kPhotos).value(), 2);
    EXPECT_EQ(links->deleteByRecordEntryAndField(kRecord, kPhotos).value(), 0);
    // c is the last live link of the record; a and b are already deleted and do not count again.
    EXPECT_EQ(links->deleteByRecordEntry(kRecord).value(), 1);
    EXPECT_EQ(links->deleteByRecordEntry(kRecord).value(), 0);
    EXPECT_EQ(links->deleteByRecordEntry(QStringLiteral("no-links")).value(), 0);

    EXPECT_EQ(idsOf(links->getAll()), (QStringList{"other"}));
    // Reads the records past the repository, whose queries hide deleted links and so could not
    // show the stamp.
    const auto stored = store->box<AttachmentLinkModel>(BorvAttachmentLinkRepository::kBoxName);
    const auto a = stored->read(borv::Key("a"));
    const auto b = stored->read(borv::Key("b"));
    ASSERT_TRUE(a->deletedAt.has_value());
    // The fixture's clock gives local time, so a UTC stamp here proves that the repository
    // converts it before storing.
    EXPECT_TRUE(a->deletedAt->isUtc());
    EXPECT_EQ(*a->deletedAt, clock.now().toUtc());
    EXPECT_EQ(a->deletedAt, b->deletedAt);
}

TEST_F(BorvAttachmentLinkRepositoryTest, CreateManyLeavesOutLiveIdsAndAnswersTheListAsGiven) {
    // The captions "first" and "second" are how the test tells which of two links with the same id
    // ended up stored.
    AttachmentLink live = link("live", kRecord, kPhotos);
    live.caption = QStringLiteral("first");
    createAll({live, link("old", kRecord, kPhotos)});
    ASSERT_TRUE(links->deleteById("old").isSuccess());

    AttachmentLink liveAgain = live;
    liveAgain.caption = QStringLiteral("second");
    AttachmentLink revived = link("old", kRecord, kPhotos, 4);
    AttachmentLink fresh = link("fresh", kRecord, kPhotos, 1);
    AttachmentLink freshLater = fresh;
    freshLater.order = 2;
    const std::vector<AttachmentLink> given{liveAgain, revived, fresh, freshLater};

    // The answer repeats the argument, including the live link that was not written and both
    // entries for "fresh". It therefore does not tell a caller what was stored.
    EXPECT_EQ(links->createMany(given).value(), given);
    // The id was live, so the stored link wins over the one given.
    EXPECT_EQ(links->getById("live").value().caption, "first");
    // A deleted id does not count as taken: the new link replaces it whole, with order 4.
    EXPECT_EQ(links->getById("old").value(), revived);
    // For an id that is given twice and was not live before, the later entry stays: order 2, not
    // 1.
    EXPECT_EQ(links->getById("fresh").value().order, 2);
    EXPECT_TRUE(links->createMany({}).isSuccess());
}

TEST_F(BorvAttachmentLinkRepositoryTest, GetBySha256FindsLiveLinksOfEveryRecordOnly) {
    AttachmentLink first = link("x1", kRecord, kPhotos);
    AttachmentLink second = link("x2", QStringLiteral("record-2"), kFiles);
    AttachmentLink deleted = link("x3", kRecord, kFiles);
    // Three links share one hash but differ in record, field or state, so the query has to look
    // beyond a single record and still leave out the deleted one.
    second.sha256 = deleted.sha256 = first.sha256;
    createAll({first, second, deleted, link("unrelated", kRecord, kPhotos)});
    ASSERT_TRUE(links->deleteById("x3").isSuccess());

    EXPECT_EQ(idsOf(links->getBySha256(first.sha256)), (QStringList{"x1", "x2"}));
    // The hash is compared as text, case included; callers must pass it in the form in which it
    // was stored.
    EXPECT_TRUE(links->getBySha256(first.sha256.toUpper()).value().empty());
}

TEST_F(BorvAttachmentLinkRepositoryTest, DeleteThenCreateOfTheSameIdMakesTheLinkLiveWithTheNewContent) {
    createAll({link("a", kRecord, kPhotos)});
    ASSERT_TRUE(links->deleteById("a").isSuccess());
    // Once deleted, an id is absent for a second delete and for update. Create is the call that
    // makes it live again.
    EXPECT_EQ(links->deleteById("a").error(), RepositoryError::notFound);
    EXPECT_EQ(links->update(link("a", kRecord, kPhotos)).error(), RepositoryError::notFound);

    // Entry, field and order all differ from the first link, so anything left over from the
    // deleted record would show in the comparison.
    const AttachmentLink again = link("a", kDraft, kFiles, 3);
    ASSERT_TRUE(links->create(again).isSuccess());
    EXPECT_EQ(links->getById("a").value(), again);
    EXPECT_EQ(links->create(again).error(), RepositoryError::alreadyExists);
}

TEST_F(BorvAttachmentLinkRepositoryTest, FieldWatchEmitsAtOnceAndAfterEachTurnOfChangesOfTheBox) {
    std::vector<QStringList> seen;
    // The callback writes into `seen`, which is declared first and so outlives the subscription.
    auto subscription = links->watchByRecordEntryAndField(kRecord, kPhotos).listen([&](const auto& list) {
        QStringList ids;
        for (const AttachmentLink& each : list) ids.push_back(each.id);
        seen.push_back(ids);
    });
    test::deliverChanges();
    // The first emission comes from listening, without a write: the box is empty, so the list is
    // too.
    ASSERT_EQ(seen, (std::vector<QStringList>{QStringList{}}));

    // Two writes before the next delivery lead to one emission. "elsewhere" lies in the same field
    // of another record entry and is filtered out.
    createAll({link("a", kRecord, kPhotos), link("elsewhere", kDraft, kPhotos)});
    test::deliverChanges();
    EXPECT_EQ(seen, (std::vector<QStringList>{QStringList{}, {"a"}})) << "both writes of the turn told at once";
}

// The queries of one record entry read an index of the live links by record entry; after every
// kind of change, by this repository, by a second one over the same box, and after a restart, they
// answer what filtering every stored link answers.
TEST_F(BorvAttachmentLinkRepositoryTest, RecordEntryQueriesAgreeWithEveryLinkAfterEachChange) {
    const QString second = QStringLiteral("record-2");
    const QString third = QStringLiteral("record-3");
    const QStringList entries{kRecord, kDraft, second, third};
    // Works out the expected ids by filtering getAll and demands the same ids in the same order,
    // so the indexed queries must also sort as getAll does. The step name goes into the failure
    // text, since every step runs through the same two checks.
    const auto agree = [&](const std::string& step) {
        const std::vector<AttachmentLink> all = links->getAll().value();
        for (const QString& entry : entries) {
            QStringList expected;
            QStringList expectedPhotos;
            for (const AttachmentLink& each : all) {
                if (each.recordEntryId != entry) continue;
                expected << each.id;
                if (each.fieldId == kPhotos) expectedPhotos << each.id;
            }
            EXPECT_EQ(idsOf(links->getByRecordEntry(entry)), expected) << step << ", " << entry.toStdString();
            EXPECT_EQ(idsOf(links->getByRecordEntryAndField(entry, kPhotos)), expectedPhotos)
                << step << ", " << entry.toStdString();
        }
    };
    // The steps build on each other, so their order matters to the counts. The reassign moves d
    // alone to `second`, where e already is, hence the later delete there counts 2. By the time
    // kPhotos of kRecord is cleared, a has moved away and b now belongs to the draft, which leaves
    // f and a count of 1.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"create",
         [&] {
             createAll({link("a", kRecord, kPhotos, 1), link("b", kRecord, kPhotos, 0), link("c", kRecord, kFiles),
                        link("d", kDraft, kPhotos)});
         }},
        {"createMany", [&] { ASSERT_TRUE(links->createMany({link("e", second, kPhotos), link("a", third, kFiles),
                                                             link("f", kRecord, kPhotos, 2)})
                                             .isSuccess()); }},
        {"update moving a link to another entry",
         [&] { ASSERT_TRUE(links->update(link("a", third, kPhotos)).isSuccess()); }},
        {"reassign", [&] { EXPECT_EQ(links->reassignRecordEntry(kDraft, second).value(), 1); }},
        {"deleteById", [&] { ASSERT_TRUE(links->deleteById("b").isSuccess()); }},
        {"create over a deleted id", [&] { ASSERT_TRUE(links->create(link("b", kDraft, kPhotos)).isSuccess()); }},
        {"reorder", [&] { ASSERT_TRUE(links->reorder(kRecord, kPhotos, {"f"}).isSuccess()); }},
        {"deleteByRecordEntryAndField", [&] { EXPECT_EQ(links->deleteByRecordEntryAndField(kRecord, kPhotos).value(), 1); }},
        {"deleteByRecordEntry", [&] { EXPECT_EQ(links->deleteByRecordEntry(second).value(), 2); }},
        {"writes of a second repository over the box",
         [&] {
             // None of these three writes goes through `links`, so its index has to follow the box
             // and not just its own calls.
             const auto other = BorvAttachmentLinkRepository::open(*store, clock);
             ASSERT_TRUE(other->create(link("g", kRecord, kPhotos)).isSuccess());
             ASSERT_TRUE(other->deleteById("c").isSuccess());
             ASSERT_TRUE(other->update(link("a", kDraft, kFiles)).isSuccess());
         }},
        {"reopen",
         [&] {
             // The repository goes before its store is reopened. The new one starts without the
             // old index and has to answer from what was stored.
             links.reset();
             reopen();
             links = BorvAttachmentLinkRepository::open(*store, clock);
         }},
        {"clearAll",
         [&] {
             // A link written after the clearing shows both that the old ids are gone from the
             // index and that it still takes new ones.
             ASSERT_TRUE(links->clearAll().isSuccess());
             createAll({link("h", kDraft, kPhotos)});
         }},
    };
    agree("empty");
    for (const auto& [name, change] : steps) {
        change();
        agree(name);
    }
    // A few answers spelled out, so that the two ways cannot be wrong together.
    EXPECT_EQ(idsOf(links->getByRecordEntry(kDraft)), (QStringList{"h"}));
    // a was the one link this entry ever held, and the second repository moved it on to the draft.
    EXPECT_TRUE(links->getByRecordEntry(third).value().empty());
}

TEST_F(BorvAttachmentLinkRepositoryTest, RecordEntryQueriesSpellOutWhatEachChangeLeft) {
    createAll({link("a", kRecord, kPhotos, 1), link("b", kRecord, kPhotos, 0), link("c", kDraft, kPhotos)});
    // Moves a to the draft with order 5, which places it after c with order 0.
    ASSERT_TRUE(links->update(link("a", kDraft, kPhotos, 5)).isSuccess());
    EXPECT_EQ(idsOf(links->getByRecordEntry(kRecord)), (QStringList{"b"}));
    EXPECT_EQ(idsOf(links->getByRecordEntry(kDraft)), (QStringList{"c", "a"}));

    const auto other = BorvAttachmentLinkRepository::open(*store, clock);
    ASSERT_TRUE(other->deleteById("c").isSuccess());
    EXPECT_EQ(idsOf(links->getByRecordEntryAndField(kDraft, kPhotos)), (QStringList{"a"}));

    links.reset();
    reopen();
    links = BorvAttachmentLinkRepository::open(*store, clock);
    EXPECT_EQ(idsOf(links->getByRecordEntry(kDraft)), (QStringList{"a"}));
    // Just b is left under this record, and the count is right on a repository that has been
    // opened anew.
    EXPECT_EQ(links->deleteByRecordEntry(kRecord).value(), 1);
    EXPECT_TRUE(links->getByRecordEntry(kRecord).value().empty());
}

}  // namespace
}  // namespace borv_attachment_link_repository_test
}  // namespace sk
