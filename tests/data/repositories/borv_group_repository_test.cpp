/*
 * Drives a group repository against a store the fixture can close and open again, with a clock
 * that moves when a test moves it. Most tests write through the repository and read the answer
 * back through it. Those about damaged items put a stored model straight into the "groups" box,
 * because the repository's own writes would not produce such text, and then look into the backup
 * box to see what was saved from it. The stream tests run the event loop between writes, since
 * listeners get their values there and not inside the write.
 */
#include "data/repositories/borv_group_repository.h"

#include "borvstore/faulty_file_system.h"
#include "data/data_store_fixture.h"
#include "data/mappers/group_mapper.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

namespace sk {
namespace borv_group_repository_test {
namespace {

class BorvGroupRepositoryTest : public test::DataStoreFixture {
protected:
    BorvGroupRepositoryTest() { reopenRepository(); }

    // The repository was opened on the old store, so it is let go before the store is replaced and
    // opened again on the new one. The clock stays the same object, so its time carries over the
    // restart.
    void reopenRepository() {
        repository.reset();
        reopen();
        repository = BorvGroupRepository::open(*store, clock);
    }

    // Both times come from the clock, so two groups made without moving it carry equal stamps. The
    // one item is what the stored text [{"id":"i1","value":"One"}] reads as.
    Group group(const char* id, const char* name) const {
        Group g;
        g.id = id;
        g.name = QString::fromUtf8(name);
        g.items = {{"i1", "One"}};
        g.createdAt = clock.now();
        g.updatedAt = clock.now();
        return g;
    }

    // What the backup box holds for the group, as {"groupId","itemsJson","keptAt"} objects.
    std::vector<Json> keptItems() {
        std::vector<Json> kept;
        for (const auto& text : open<std::string>(GroupItemsBackup::kBoxName)->values())
            kept.push_back(*parseJson(QString::fromStdString(*text)));
        return kept;
    }

    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // membership.
    static QStringList namesOf(const std::vector<Group>& groups) {
        QStringList names;
        for (const Group& g : groups) names << g.name;
        return names;
    }

    test::ManualClock clock;
    std::unique_ptr<BorvGroupRepository> repository;
};

TEST_F(BorvGroupRepositoryTest, NamesAreUniqueAmongLiveGroupsArchivedIncluded) {
    enum class Other { live, archived, softDeleted };
    struct Case {
        Other other;
        const char* newName;
        bool created;
    };
    // Names are compared trimmed and in one letter case: "  cOLOURS\t" becomes "colours" and meets
    // "Colours", while "Colour" lacks the last letter and passes. An archived group still holds
    // its name; a soft-deleted one gives it up.
    const Case cases[] = {
        {Other::live, "Colours", false},         {Other::live, "  cOLOURS\t", false},
        {Other::live, "Colour", true},           {Other::archived, " colours ", false},
        {Other::softDeleted, " colours ", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The cases reuse the ids and the name, so without this the "Colours" left by the case
        // before would make the next create fail.
        ASSERT_TRUE(repository->clearAll().isSuccess());
        ASSERT_TRUE(repository->create(group("other", "Colours")).isSuccess());
        if (c.other == Other::archived) {
            ASSERT_TRUE(repository->archive("other").isSuccess());
        }
        if (c.other == Other::softDeleted) {
            ASSERT_TRUE(repository->deleteById("other").isSuccess());
        }

        const auto created = repository->create(group("new", c.newName));
        EXPECT_EQ(created.isSuccess(), c.created);
        if (!c.created) {
            EXPECT_EQ(created.error(), RepositoryError::alreadyExists);
        }
        // A refused create must also leave nothing behind under the new id.
        EXPECT_EQ(repository->getById("new").isSuccess(), c.created);
        ++n;
    }
}

TEST_F(BorvGroupRepositoryTest, UpdateTestsTheIdFirstAndExcludesTheGroupItself) {
    ASSERT_TRUE(repository->create(group("a", "Colours")).isSuccess());
    ASSERT_TRUE(repository->create(group("b", "Shapes")).isSuccess());

    // "COLOURS " folds to the name this group already has, so the update passes just because the
    // group is left out of its own comparison.
    EXPECT_TRUE(repository->update(group("a", "COLOURS ")).isSuccess());
    EXPECT_EQ(repository->update(group("b", "colours")).error(), RepositoryError::alreadyExists);
    EXPECT_EQ(repository->getById("b").value().name, "Shapes");

    ASSERT_TRUE(repository->deleteById("b").isSuccess());
    // Both errors would fit here, since "b" is deleted and "colours" still belongs to "a". Getting
    // notFound shows that the id is tested before the name.
    EXPECT_EQ(repository->update(group("b", "colours")).error(), RepositoryError::notFound);
}

TEST_F(BorvGroupRepositoryTest, ListsComePinnedThenActiveThenByLowerCasedUntrimmedName) {
    struct Row {
        const char* id;
        const char* name;
        bool pinned;
        bool active;
    };
    // The rows mix both flags with upper and lower case and one leading space, so each sorting
    // rule decides at least one position.
    const Row rows[] = {
        {"1", "alpha", false, true},  {"2", "Zulu", true, false},    {"3", "bravo", false, false},
        {"4", " zebra", false, true}, {"5", "Charlie", false, true}, {"6", "Mike", true, true},
    };
    for (const Row& row : rows) {
        Group g = group(row.id, row.name);
        g.isPinned = row.pinned;
        g.isActive = row.active;
        ASSERT_TRUE(repository->create(g).isSuccess());
    }
    ASSERT_TRUE(repository->create(group("7", "Archived")).isSuccess());
    ASSERT_TRUE(repository->archive("7").isSuccess());
    ASSERT_TRUE(repository->create(group("8", "Deleted")).isSuccess());
    ASSERT_TRUE(repository->deleteById("8").isSuccess());

    // Pinned come first, the active Mike before the inactive Zulu. Then the unpinned active ones:
    // " zebra" leads because its space is not trimmed and sorts before letters, and "Charlie"
    // follows "alpha" because case is ignored. The inactive "bravo" ends the list.
    const QStringList live{"Mike", "Zulu", " zebra", "alpha", "Charlie", "bravo"};
    EXPECT_EQ(namesOf(repository->getAll().value()), live);
    EXPECT_EQ(namesOf(repository->getAllIncludingArchived().value()),
              (QStringList{"Mike", "Zulu", " zebra", "alpha", "Archived", "Charlie", "bravo"}));
    EXPECT_EQ(namesOf(repository->getAllIncludingDeleted().value()),
              (QStringList{"Mike", "Zulu", " zebra", "alpha", "Archived", "Charlie", "Deleted", "bravo"}));
}

TEST_F(BorvGroupRepositoryTest, ArchivingStampsTheTimeAndKeepsTheVersion) {
    Group g = group("a", "Colours");
    g.version = 4;
    ASSERT_TRUE(repository->create(g).isSuccess());
    // Without moving the clock the new stamp would equal the one from creation, and the test could
    // not tell that archiving had set it.
    clock.advanceMilliseconds(1000);
    const Group archived = repository->archive("a").value();
    EXPECT_TRUE(archived.archived);
    EXPECT_EQ(archived.version, 4);
    EXPECT_EQ(archived.updatedAt, clock.now().toUtc());
    // What archive returns must be what was stored, not just a changed copy.
    EXPECT_EQ(repository->getById("a").value(), archived);
    EXPECT_EQ(repository->archive("missing").error(), RepositoryError::notFound);
}

TEST_F(BorvGroupRepositoryTest, DamagedItemsAreKeptBeforeAnUpdateStoresTheShortenedList) {
    // Of the three elements only the first is a whole item: 42 is no object and "i2" has no value.
    // Reading gives one item, and storing that reading would lose the other two.
    const QString damaged = R"([{"id":"i1","value":"One"},42,{"id":"i2"}])";
    auto stored = GroupEntityMapper::toModel(group("a", "Colours"));
    stored->itemsJson = damaged;
    ASSERT_TRUE(open<GroupModel>("groups")->put("a", stored));

    Group read = repository->getById("a").value();
    ASSERT_EQ(read.items, (QList<GroupItem>{{"i1", "One"}}));
    EXPECT_TRUE(keptItems().empty());  // reading alone writes nothing

    // Capturing starts after the read, so the lines counted below come from the update.
    test::LogCapture logs;
    read.name = "Warna";
    ASSERT_TRUE(repository->update(read).isSuccess());
    EXPECT_EQ(open<GroupModel>("groups")->read("a")->itemsJson, R"([{"id":"i1","value":"One"}])");
    ASSERT_EQ(keptItems().size(), 1u);
    EXPECT_EQ(keptItems()[0]["groupId"], "a");
    // The backup holds the text exactly as it was stored, the unreadable elements included, and
    // not a text rebuilt from the items that could be read.
    EXPECT_EQ(keptItems()[0]["itemsJson"], damaged.toStdString());
    EXPECT_EQ(keptItems()[0]["keptAt"], clock.now().toUtc().toIso8601().toStdString());
    ASSERT_EQ(logs.withPrefix("Kept the stored items of group id=a").size(), 1);
    EXPECT_EQ(logs.withPrefix("Kept the stored items")[0].level, LogLevel::warning);

    // Later writes of the group, and a restart, leave the kept text alone.
    ASSERT_TRUE(repository->archive("a").isSuccess());
    ASSERT_TRUE(repository->deleteById("a").isSuccess());
    ASSERT_TRUE(repository->create(group("a", "Again")).isSuccess());
    reopenRepository();
    ASSERT_EQ(keptItems().size(), 1u);
    EXPECT_EQ(keptItems()[0]["itemsJson"], damaged.toStdString());
}

TEST_F(BorvGroupRepositoryTest, WhenTheItemsCannotBeKeptTheUpdateIsRefused) {
    auto stored = GroupEntityMapper::toModel(group("a", "Colours"));
    stored->itemsJson = "[42]";
    ASSERT_TRUE(open<GroupModel>("groups")->put("a", stored));
    repository.reset();
    store.reset();
    // The store is built by hand here to slip in a file system whose write to the backup box's
    // file fails. The old repository and store are gone by then, so two stores never have the
    // folder open together, and the new one needs its adapter before it can read groups.
    auto files = std::make_shared<borv::test::FaultyFileSystem>();
    files->failNextWriteTo = "groups_damaged_items.borv";
    store = std::make_unique<borv::BorvImpl>(files);
    store->registerAdapter<GroupModel>(std::make_shared<GroupModelAdapter>());
    store->init(folder.path().string(), qtEventDispatcher());
    repository = BorvGroupRepository::open(*store, clock);

    EXPECT_EQ(repository->update(group("a", "Colours")).error(), RepositoryError::storageError);
    // The items are backed up before the group is written, so a failed backup leaves the old text
    // in place. In the other order "[42]" would already be lost.
    EXPECT_EQ(open<GroupModel>("groups")->read("a")->itemsJson, "[42]");
}

TEST_F(BorvGroupRepositoryTest, CreateOverATombstoneWithDamagedItemsKeepsThemToo) {
    auto stored = GroupEntityMapper::toModel(group("a", "Colours"));
    // Valid JSON that is not a list counts as damaged too. The deletion stamp below makes the
    // record a tombstone, whose id create may take over, and that overwrites the text just as an
    // update does.
    stored->itemsJson = R"({"not":"a list"})";
    stored->deletedAt = clock.now();
    ASSERT_TRUE(open<GroupModel>("groups")->put("a", stored));

    ASSERT_TRUE(repository->create(group("a", "Colours")).isSuccess());
    ASSERT_EQ(keptItems().size(), 1u);
    EXPECT_EQ(keptItems()[0]["itemsJson"], R"({"not":"a list"})");
}

TEST_F(BorvGroupRepositoryTest, ClearAllRemovesGroupsAndKeptItems) {
    auto stored = GroupEntityMapper::toModel(group("a", "Colours"));
    stored->itemsJson = "not json";
    ASSERT_TRUE(open<GroupModel>("groups")->put("a", stored));
    // Updating over "not json" fills the backup box. Together with the deleted "b", clearAll then
    // has a live group, a tombstone and a kept text to remove.
    ASSERT_TRUE(repository->update(group("a", "Colours")).isSuccess());
    ASSERT_TRUE(repository->create(group("b", "Shapes")).isSuccess());
    ASSERT_TRUE(repository->deleteById("b").isSuccess());
    ASSERT_EQ(keptItems().size(), 1u);

    test::LogCapture logs;
    ASSERT_TRUE(repository->clearAll().isSuccess());
    EXPECT_TRUE(repository->getAllIncludingDeleted().value().empty());
    EXPECT_TRUE(keptItems().empty());
    EXPECT_TRUE(logs.records().isEmpty());
}

TEST_F(BorvGroupRepositoryTest, TheByIdStreamFollowsItsOwnKeyOnly) {
    ASSERT_TRUE(repository->create(group("a", "Colours")).isSuccess());
    std::vector<std::optional<QString>> emissions;
    auto stream = repository->watchById("a");
    const auto subscription = stream.listen([&](const std::optional<Group>& found) {
        emissions.push_back(found ? std::optional(found->name) : std::nullopt);
    });
    // Each write gets a turn of its own, so the values can be matched to the writes one by one.
    // The turn after "b" is created brings none, which leaves two values for three turns.
    test::deliverChanges();
    ASSERT_TRUE(repository->create(group("b", "Shapes")).isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(repository->deleteById("a").isSuccess());
    test::deliverChanges();
    EXPECT_EQ(emissions, (std::vector<std::optional<QString>>{QString("Colours"), std::nullopt}));
}

TEST_F(BorvGroupRepositoryTest, TheListStreamsEmitOnEveryWriteAndLogOnlyTheFirstList) {
    test::LogCapture logs;
    std::vector<QStringList> active;
    std::vector<QStringList> withArchived;
    auto activeStream = repository->watchAll();
    auto archivedStream = repository->watchAllIncludingArchived();
    const auto first =
        activeStream.listen([&](const std::vector<Group>& list) { active.push_back(namesOf(list)); });
    const auto second =
        archivedStream.listen([&](const std::vector<Group>& list) { withArchived.push_back(namesOf(list)); });
    test::deliverChanges();
    ASSERT_TRUE(repository->create(group("a", "Colours")).isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(repository->archive("a").isSuccess());
    test::deliverChanges();

    // Archiving empties the active list. The other stream emits again although its names are the
    // same, so equal lists are not held back.
    EXPECT_EQ(active, (std::vector<QStringList>{{}, {"Colours"}, {}}));
    EXPECT_EQ(withArchived, (std::vector<QStringList>{{}, {"Colours"}, {"Colours"}}));
    // Two streams handed out three lists each, and just one line was logged for the six.
    ASSERT_EQ(logs.records().size(), 1);
    EXPECT_EQ(logs.records()[0].message, "Emitting initial groups");
    EXPECT_EQ(logs.records()[0].component, "BorvGroupRepository");
}

}  // namespace
}  // namespace borv_group_repository_test
}  // namespace sk
