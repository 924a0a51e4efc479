/*
 * Checks how Link IDs are shared out among bundles of connected form templates, with the service
 * running on the settings, templates and groups of the data layer fixture. A test stores
 * templates, lets the service work out the bundles, and compares owner and Link ID pairs and often
 * the JSON text kept under kConnectionLinkGroupsKey. Several tests write that text by hand first,
 * to bring in conflicts, damage or IDs the service would not hand out itself. The fixture's clock
 * stamps new bundles, so a test moves it to tell a kept bundle from a newly assigned one.
 */
#include "application/links/connection_link_service.h"

#include "application/connected_form_samples.h"
#include "application/data_layer_fixture.h"
#include "application/links/connection_link_bundles.h"
#include "application/links/connection_link_document.h"
#include "support/watch_turns.h"

#include <gtest/gtest.h>

namespace sk {
namespace connection_link_service_test {
namespace {

using test::groupDropdown;
using test::groupSuggestions;
using test::recordsCompiler;
using test::templateWith;

// Compared word for word with both message() and toText(), so a change of wording in the service
// has to be made here too.
const QString kLimitText = QStringLiteral(
    "Delete or disconnect at least one connected form bundle before adding another one. Link IDs are limited "
    "from #A-0 to #Z-9.");

class ConnectionLinkServiceTest : public test::DataLayerFixture {
protected:
    // The layer and the clock belong to the base class, which is constructed before links, so they
    // can be handed over here. Both groups must exist before a template draws on them, because a
    // group that is not live connects nothing.
    ConnectionLinkServiceTest() : links(layer->appSettings(), layer->formTemplates(), layer->groups(), clock) {
        storeGroup("g1");
        storeGroup("g2");
    }

    // ASSERT_TRUE returns from its function and so cannot stand in a constructor; this void helper
    // gives it a place. A failure ends the helper, not the calling test.
    void storeGroup(const QString& id) {
        Group group;
        group.id = id;
        group.name = "Group " + id;
        group.items = {GroupItem{id + "-item", "Apple"}};
        ASSERT_TRUE(layer->groups().create(group).isSuccess());
    }

    // A template drawing on g1, created at the given millisecond.
    void storeConnectedTemplate(const QString& id, std::int64_t createdAtMs) {
        // One dropdown on a live group is enough to give the template a bundle. The creation time
        // matters because it decides who gets a free Link ID first.
        ASSERT_TRUE(layer->formTemplates().create(templateWith(id, {groupDropdown("g1")}, createdAtMs)).isSuccess());
    }

    // Reads past the service, so a test sees the exact JSON and not what storedGroups makes of it.
    std::optional<QString> storedText() const { return layer->appSettings().read(kConnectionLinkGroupsKey).value().text(); }

    // Writes past the service, so the document may hold what a sync would not produce: doubled
    // IDs, blank fields or no JSON at all.
    void storeText(const QString& text) {
        ASSERT_TRUE(layer->appSettings().write(kConnectionLinkGroupsKey, SettingValue::ofText(text)).isSuccess());
    }

    // Each group as "<owner>=<Link ID>", in Link-ID order.
    static QStringList ownersAndIds(const std::vector<ConnectionLinkGroup>& groups) {
        QStringList list;
        // Nothing is sorted here. The order is the one the service returned, so comparing these
        // lists checks that order as well.
        for (const ConnectionLinkGroup& group : groups) list << group.ownerFormId + '=' + group.linkId;
        return list;
    }

    // A failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
    // value. The empty list that follows cannot pass for a real empty result, as the test has
    // already failed.
    QStringList synced() {
        const auto result = links.syncGroups();
        EXPECT_TRUE(result.isSuccess()) << (result.isFailure() ? result.error().message().toStdString() : "");
        return result.isSuccess() ? ownersAndIds(result.value()) : QStringList();
    }

    ConnectionLinkService links;
};

TEST(ConnectionLinkIds, RunFromA0ToZ9) {
    EXPECT_EQ(connectionLinkIdAt(0), "#A-0");
    EXPECT_EQ(connectionLinkIdAt(9), "#A-9");
    // Ten digits belong to each letter, so index 10 moves on to B, and 259 is letter 25 (Z) with
    // digit 9.
    EXPECT_EQ(connectionLinkIdAt(10), "#B-0");
    EXPECT_EQ(connectionLinkIdAt(259), "#Z-9");
}

TEST_F(ConnectionLinkServiceTest, BundlesTakeTheFirstFreeLinkIdsInTheOrderTheirOwnersWereCreated) {
    // Names count down while creation times count up: index 0 stores t10 at 0 ms, index 10 stores
    // t00 at 10 ms. An order by template ID would therefore give the reverse of what is expected
    // below.
    for (int index = 0; index < 11; ++index) storeConnectedTemplate(QString("t%1").arg(10 - index, 2, 10, QChar('0')), index);

    const QStringList groups = synced();
    ASSERT_EQ(groups.size(), 11);
    EXPECT_EQ(groups[0], "t10=#A-0");
    EXPECT_EQ(groups[1], "t09=#A-1");
    EXPECT_EQ(groups[10], "t00=#B-0");
    EXPECT_EQ(ownersAndIds(links.storedGroups().value()), groups);
    EXPECT_EQ(links.storedGroups().value().front().createdAt, clock.now());
}

TEST_F(ConnectionLinkServiceTest, AFreedLinkIdGoesToTheNextNewBundle) {
    storeConnectedTemplate("a", 0);
    storeConnectedTemplate("b", 1);
    storeConnectedTemplate("c", 2);
    ASSERT_EQ(synced(), (QStringList{"a=#A-0", "b=#A-1", "c=#A-2"}));
    // Taken before the clock moves, to be compared with the time of the bundle that is kept.
    const Timestamp firstAssigned = clock.now();

    clock.advanceMilliseconds(1000);
    ASSERT_TRUE(layer->formTemplates().deleteById("b").isSuccess());
    storeConnectedTemplate("d", 3);
    // Deleting b frees #A-1, the lowest gap, and d takes it instead of going on to #A-3. The
    // result follows the Link IDs, so d stands before the older c.
    EXPECT_EQ(synced(), (QStringList{"a=#A-0", "d=#A-1", "c=#A-2"}));
    const std::vector<ConnectionLinkGroup> stored = links.storedGroups().value();
    EXPECT_EQ(stored[0].createdAt, firstAssigned) << "a kept bundle keeps its time";
    EXPECT_EQ(stored[1].createdAt, clock.now());
}

TEST_F(ConnectionLinkServiceTest, ABundleHoldsItsOwnerItsLiveSourcesAndItsLiveGroups) {
    // Created and then deleted, so that "gone" is a template the store once held, unlike the group
    // "missing", which was never stored.
    FormTemplate deletedSource = templateWith("gone", {});
    ASSERT_TRUE(layer->formTemplates().create(deletedSource).isSuccess());
    ASSERT_TRUE(layer->formTemplates().deleteById("gone").isSuccess());
    FormTemplate archivedSource = templateWith("src", {}, 1);
    // Archiving is not deleting: src still counts as a live source and appears in the owner's
    // formIds.
    archivedSource.archived = true;
    ASSERT_TRUE(layer->formTemplates().create(archivedSource).isSuccess());
    const FormTemplate connected[] = {
        templateWith("owner", {recordsCompiler("src"), groupSuggestions("g2"), groupDropdown("g1"), groupDropdown("missing")}, 2),
        templateWith("lonely", {recordsCompiler("lonely")}, 3),
        templateWith("orphan", {recordsCompiler("gone"), groupDropdown("missing")}, 4),
        templateWith("sibling", {groupDropdown("g1")}, 5),
    };
    for (const FormTemplate& formTemplate : connected) ASSERT_TRUE(layer->formTemplates().create(formTemplate).isSuccess());

    const std::vector<ConnectionLinkGroup> groups = links.syncGroups().value();
    ASSERT_EQ(ownersAndIds(groups), (QStringList{"owner=#A-0", "sibling=#A-1"}))
        << "compiling itself or a deleted template connects nothing; two templates on one group make two";
    EXPECT_EQ(groups[0].formIds, (QStringList{"owner", "src"}));
    // The fields name g2 before g1, yet the IDs come out as g1, g2, and the missing group is left
    // out.
    EXPECT_EQ(groups[0].groupIds, (QStringList{"g1", "g2"}));
    EXPECT_EQ(groups[1].groupIds, QStringList{"g1"});
}

TEST_F(ConnectionLinkServiceTest, OfTwoOwnersStoredWithOneLinkIdTheEarlierCreatedKeepsIt) {
    storeConnectedTemplate("late", 5);
    storeConnectedTemplate("early", 1);
    // The entry of "late" comes first and has the older createdAt, yet "early" is to win #A-0.
    // What decides is the creation time of the templates, 1 ms against 5 ms, not the document's
    // order or times.
    storeText(R"([{"ownerFormId":"late","linkId":"#A-0","formIds":["late"],"groupIds":["g1"],"createdAt":"2024-01-01T00:00:00.000Z"},)"
              R"({"ownerFormId":"early","linkId":"#A-0","formIds":["early"],"groupIds":["g1"],"createdAt":"2024-01-02T00:00:00.000Z"},)"
              R"({"ownerFormId":" ","linkId":"#A-1","formIds":[],"groupIds":[]},)"
              R"({"ownerFormId":"x","linkId":"  ","formIds":[],"groupIds":[]}])");

    EXPECT_EQ(links.storedGroups().value().size(), 3u) << "a blank Link ID is dropped, a blank owner kept";
    const std::vector<ConnectionLinkGroup> groups = links.syncGroups().value();
    EXPECT_EQ(ownersAndIds(groups), (QStringList{"early=#A-0", "late=#A-1"}))
        << "the blank owner matches no bundle, so #A-1 is free";
    // Keeping its Link ID, "early" also keeps the time stored with it.
    EXPECT_EQ(groups[0].createdAt, Timestamp::parseIso8601(u"2024-01-02T00:00:00.000Z").value());
}

TEST_F(ConnectionLinkServiceTest, ADamagedDocumentReadsAsEmptyAndIsWrittenAfresh) {
    // Four kinds of damage: no JSON, an object in place of the array, blank text, and an entry
    // whose formIds is text and not a list. Each reads as a successful empty result, not as an
    // error.
    for (const char* text : {"not json", R"({"linkId":"#A-5"})", "  ", R"([{"linkId":"#A-5","formIds":"t1"}])"}) {
        storeText(QString::fromUtf8(text));
        EXPECT_TRUE(links.storedGroups().value().empty()) << text;
    }
    // The entry names t1 as its owner but cannot be read, so #Q-7 is lost and t1 starts again at
    // the first free ID.
    storeText(R"([{"ownerFormId":"t1","linkId":"#Q-7","formIds":"t1"}])");
    storeConnectedTemplate("t1", 0);
    EXPECT_EQ(synced(), QStringList{"t1=#A-0"});
    // Comparing the whole text also fixes the order of the keys and the time format in the stored
    // document.
    EXPECT_EQ(storedText(), R"([{"ownerFormId":"t1","linkId":"#A-0","formIds":["t1"],"groupIds":["g1"],)"
                            R"("createdAt":"2024-06-01T12:00:00.000Z"}])");
}

TEST_F(ConnectionLinkServiceTest, ALinkIdOutsideTheSequenceStaysWithItsOwner) {
    storeConnectedTemplate("t1", 0);
    storeConnectedTemplate("t2", 1);
    // The entry has no createdAt and is still accepted, since t1 keeps its "custom" ID.
    storeText(R"([{"ownerFormId":"t1","linkId":"custom","formIds":["t1"],"groupIds":["g1"]}])");
    // "custom" uses up no place in the sequence, so t2 gets #A-0 although it was created later,
    // and the ID outside the sequence is listed last.
    EXPECT_EQ(synced(), (QStringList{"t2=#A-0", "t1=custom"}));
}

TEST_F(ConnectionLinkServiceTest, ASynchronisationWithoutEffectWritesNothing) {
    storeConnectedTemplate("t1", 0);
    ASSERT_EQ(synced(), QStringList{"t1=#A-0"});
    const QString written = storedText().value();
    // With the clock moved on, a bundle stamped anew would show as a different text.
    clock.advanceMilliseconds(1000);
    ASSERT_EQ(synced(), QStringList{"t1=#A-0"});
    EXPECT_EQ(storedText(), written);

    ASSERT_TRUE(layer->formTemplates().deleteById("t1").isSuccess());
    EXPECT_TRUE(synced().isEmpty());
    // Losing the last bundle does count as an effect: the old entry is replaced by an empty array.
    EXPECT_EQ(storedText(), "[]");
}

TEST_F(ConnectionLinkServiceTest, TheTwoHundredAndSixtyFirstBundleIsRefusedAndTheDocumentStaysAsItWas) {
    // Fills every place: t0 gets #A-0 and t259, created last, gets #Z-9.
    for (int index = 0; index < kConnectionLinkIdCount; ++index) storeConnectedTemplate(QString("t%1").arg(index), index);
    const QStringList all = synced();
    ASSERT_EQ(all.size(), kConnectionLinkIdCount);
    EXPECT_TRUE(all.contains("t259=#Z-9"));
    const QString before = storedText().value();

    // The fields are passed in for a template that is not in the store, so the service counts a
    // bundle that would come on top of the 260.
    const auto refused = links.syncFormTemplate({groupDropdown("g2")}, "new-template");
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error(), ConnectionLinkError::linkIdLimitReached);
    EXPECT_EQ(refused.error().message(), kLimitText);
    EXPECT_EQ(toText(refused.error()), kLimitText);
    EXPECT_EQ(storedText(), before);

    EXPECT_EQ(links.ensureFormTemplateCapacity({groupDropdown("g2")}, "new-template").error().message(), kLimitText);
    EXPECT_TRUE(links.ensureFormTemplateCapacity({groupDropdown("g2")}, "t7").isSuccess())
        << "a template that already owns a bundle keeps its Link ID";
    EXPECT_EQ(links.ensureCapacity().error(), ConnectionLinkError::linkIdLimitReached)
        << "no further bundle could get a Link ID";

    ASSERT_TRUE(layer->formTemplates().deleteById("t3").isSuccess());
    EXPECT_TRUE(links.ensureCapacity().isSuccess());
    // Each entry has one linkId key, so 259 shows that the entry of t3 has left the document
    // before the next sync call.
    EXPECT_EQ(storedText()->count("\"linkId\""), kConnectionLinkIdCount - 1);
    const auto saved = links.syncFormTemplate({groupDropdown("g2")}, "new-template");
    ASSERT_TRUE(saved.isSuccess());
    // t3 was the fourth template created and held #A-3, which is now the only gap.
    EXPECT_TRUE(ownersAndIds(saved.value()).contains("new-template=#A-3"));
}

TEST_F(ConnectionLinkServiceTest, AnOverrideReplacesTheStoredFieldsOfItsTemplate) {
    storeConnectedTemplate("t1", 0);
    ASSERT_EQ(synced(), QStringList{"t1=#A-0"});
    // t1 stays in the store with its dropdown; the empty field list replaces its fields for this
    // one call only.
    const auto disconnected = links.syncFormTemplate({}, "t1");
    ASSERT_TRUE(disconnected.isSuccess());
    EXPECT_TRUE(disconnected.value().empty());
    EXPECT_EQ(storedText(), "[]");
    EXPECT_EQ(synced(), QStringList{"t1=#A-0"}) << "the stored fields count again without the override";
}

TEST_F(ConnectionLinkServiceTest, ADocumentTheStoreRefusesIsReportedAndStaysAsItWas) {
    storeConnectedTemplate("t1", 0);
    ASSERT_EQ(synced(), QStringList{"t1=#A-0"});
    const QString before = storedText().value();
    // Set before t2 is stored, which works because the refusal waits for a write to app_settings
    // and creating a template does not use it up. It then meets the write of the sync.
    refuseNextWriteTo("app_settings");
    storeConnectedTemplate("t2", 1);
    const auto failed = links.syncGroups();
    ASSERT_TRUE(failed.isFailure());
    EXPECT_EQ(failed.error(), ConnectionLinkError::storageError);
    EXPECT_EQ(storedText(), before);
}

TEST_F(ConnectionLinkServiceTest, TheWatchSynchronisesFirstThenFollowsTheDocument) {
    storeConnectedTemplate("t1", 0);
    // Declared before the subscription and so destroyed after it, as the listener holds a
    // reference to this list.
    std::vector<QStringList> seen;
    const WatchSubscription subscription =
        links.watchGroups().listen([&](const std::vector<ConnectionLinkGroup>& groups) { seen.push_back(ownersAndIds(groups)); });
    test::deliverChanges();
    ASSERT_FALSE(seen.empty());
    // No sync was called here, so a first list that already holds t1 shows that watching runs one
    // itself.
    EXPECT_EQ(seen.front(), QStringList{"t1=#A-0"});

    storeConnectedTemplate("t2", 1);
    ASSERT_TRUE(links.syncGroups().isSuccess());
    test::deliverChanges();
    // Looks at the last list and not at how many came, because the number of deliveries is left
    // open.
    EXPECT_EQ(seen.back(), (QStringList{"t1=#A-0", "t2=#A-1"}));
}

}  // namespace
}  // namespace connection_link_service_test
}  // namespace sk
