/*
 * Checks group creation, editing, flags, archiving and deletion against a real data layer,
 * together with what each write leaves behind. A call goes through the service to the group store,
 * and the tests then look at the stored group, the outbox queue, the usage counts and the Link
 * IDs. Refused input and refused writes must leave the queue as it was. The fixture's clock and id
 * source are under the tests' control, so times and ids can be compared exactly.
 */
#include "application/groups/group_service.h"

#include "application/connected_form_samples.h"
#include "application/data_layer_fixture.h"
#include "application/links/connection_link_bundles.h"
#include "application/links/connection_link_document.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace group_service_test {
namespace {

using test::groupDropdown;
using test::groupSuggestions;
using test::templateWith;

// The texts stay distinct when case is ignored, so a list of 501 fails for its length and not for
// a repeat.
QStringList numberedItems(int count) {
    QStringList items;
    for (int index = 0; index < count; ++index) items << "Item " + QString::number(index);
    return items;
}

// Shares one data layer, outbox, clock and id source between the link service and the group
// service, so a change made through one is seen by the other.
class GroupServiceTest : public test::DataLayerFixture {
protected:
    GroupServiceTest()
        : links(layer->appSettings(), layer->formTemplates(), layer->groups(), clock),
          service(layer->groups(), layer->formTemplates(), *outbox, ids, clock, &links, usage.get()) {}

    // Uses EXPECT, as a fatal assertion cannot be used in a function that returns a value. After a
    // failure the test goes on with an empty Group, whose id matches nothing stored.
    Group created(const QString& name, const QStringList& items = {"Apple", "Banana"}) {
        auto result = service.createGroup({name, std::nullopt, std::nullopt, std::nullopt, true, false, items});
        EXPECT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
        return result.isSuccess() ? result.value() : Group{};
    }

    // Copies the group's current values, so sending the result unchanged is an update that alters
    // nothing. Tests then change one field and know that a new version comes from that field. The
    // clear flags are left at their defaults.
    static UpdateGroupInput updateOf(const Group& group) {
        UpdateGroupInput input;
        input.groupId = group.id;
        input.name = group.name;
        input.code = group.code;
        input.color = group.color;
        input.description = group.description;
        input.isActive = group.isActive;
        input.isPinned = group.isPinned;
        input.items = group.itemValues();
        return input;
    }

    // Must stay declared before service, which is given its address: members are built in the
    // order of their declaration.
    ConnectionLinkService links;
    GroupService service;
};

// The limits are tested on both sides: 120 characters and 500 items pass, 121 and 501 do not. In
// the list of 501 with a repeat, " item 0 " equals "Item 0" once trimmed and compared without
// case, and the repeat is reported rather than the length.
TEST_F(GroupServiceTest, ItemsAreTrimmedCountedAndComparedIgnoringCase) {
    QStringList repeatSecond = numberedItems(501);
    repeatSecond[1] = " item 0 ";
    const struct {
        const char* items;
        QStringList texts;
        std::optional<GroupError> error;
    } cases[] = {
        {"a padded repeat", {" Apple ", "apple"}, GroupError::duplicateItems},
        {"121 characters", {"Apple", QString(121, 'x')}, GroupError::itemTooLong},
        {"120 characters", {QString(120, 'x')}, std::nullopt},
        {"500 distinct", numberedItems(500), std::nullopt},
        {"501 distinct", numberedItems(501), GroupError::tooManyItems},
        {"501 with a repeat second", repeatSecond, GroupError::duplicateItems},
        {"none", {}, GroupError::itemEmpty},
        {"one blank", {"  "}, GroupError::itemEmpty},
    };
    // Both entry points get the same texts, so normalizing alone and creating a group must agree
    // on the error.
    for (const auto& row : cases) {
        const auto items = service.normalizeItems(row.texts);
        EXPECT_EQ(test::errorOf(items), row.error) << row.items;
        const auto createdGroup =
            service.createGroup({QString::fromLatin1(row.items), {}, {}, {}, true, false, row.texts});
        EXPECT_EQ(test::errorOf(createdGroup), row.error) << row.items;
    }
    EXPECT_EQ(service.normalizeItems({" Apple "}).value().front().value, "Apple");
    // Two of the eight rows expect no error, the 120 characters and the 500 items, so two groups
    // are stored.
    EXPECT_EQ(layer->groups().getAll().value().size(), 2u);
}

// Rows without a code show how one is made from the name: "Buah 2" gives "B2", and "(Draft)
// Senarai" gives "DS" with the brackets skipped. A given code is trimmed and put in capitals, " ab
// " becoming "AB". The rows share one store, so their order matters: "Buah 2" is refused twice and
// then accepted, which shows that a refused group does not take its name.
TEST_F(GroupServiceTest, NamesCodesAndDescriptionsAreCheckedBeforeAnythingIsWritten) {
    const struct {
        QString name;
        std::optional<QString> code;
        std::optional<QString> description;
        std::optional<GroupError> error;
        std::optional<QString> storedCode;
        std::optional<QString> storedDescription;
    } cases[] = {
        {QString(100, 'n'), {}, {}, {}, "N", {}},
        {QString(101, 'n'), {}, {}, GroupError::nameTooLong, {}, {}},
        {" ", {}, {}, GroupError::nameEmpty, {}, {}},
        {"Buah", " ab ", {}, {}, "AB", {}},
        {"Buah 2", "abcd", {}, GroupError::codeTooLong, {}, {}},
        {"Buah 2", "A B", {}, GroupError::codeInvalid, {}, {}},
        {"Buah 2", {}, QString(500, 'd'), {}, "B2", QString(500, 'd')},
        {"Buah 3", {}, QString(501, 'd'), GroupError::descriptionTooLong, {}, {}},
        {"Buah 3", {}, "   ", {}, "B3", {}},
        {"(Draft) Senarai", {}, {}, {}, "DS", {}},
    };
    for (const auto& row : cases) {
        const QStringList queuedBefore = queuedChanges();
        const auto result = service.createGroup({row.name, row.code, {}, row.description, true, false, {"Apple"}});
        EXPECT_EQ(test::errorOf(result), row.error) << row.name.toStdString();
        if (result.isFailure()) {
            // The queue already holds the groups of earlier rows, so it is compared with its state
            // before this call and not with an empty list.
            EXPECT_EQ(queuedChanges(), queuedBefore);
            continue;
        }
        EXPECT_EQ(result.value().code, row.storedCode) << row.name.toStdString();
        EXPECT_EQ(result.value().description, row.storedDescription) << row.name.toStdString();
        EXPECT_EQ(result.value().version, 1);
    }
}

// The payload is compared as text, which fixes the order of its keys as well as their values. The
// ids show that the items draw theirs first (0 and 1) and the group draws last (2). The colour
// 0xFF00FF00 is written as the decimal 4278255360, and the 123 microseconds of the clock are kept
// in both times.
TEST_F(GroupServiceTest, ACreatedGroupIsQueuedWithItsPayloadAndCounted) {
    clock.set(Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'123));
    const auto result = service.createGroup({" Buah-buahan ", std::nullopt, 0xFF00FF00, " Tempatan ", false, true,
                                             {" Apple ", "Banana"}});
    ASSERT_TRUE(result.isSuccess());
    const Group& group = result.value();
    EXPECT_EQ(queuedChanges(), QStringList{"upsert group " + group.id});
    EXPECT_EQ(dumpJson(queued().front().payload).toStdString(),
              "{\"id\":\"00000000-0000-4000-8000-000000000002\",\"name\":\"Buah-buahan\",\"code\":\"B\","
              "\"description\":\"Tempatan\",\"colorValue\":4278255360,\"items\":[{\"id\":"
              "\"00000000-0000-4000-8000-000000000000\",\"value\":\"Apple\"},{\"id\":"
              "\"00000000-0000-4000-8000-000000000001\",\"value\":\"Banana\"}],\"version\":1,\"archived\":false,"
              "\"isActive\":false,\"isPinned\":true,\"createdAt\":\"2024-06-01T12:00:00.000123Z\","
              "\"updatedAt\":\"2024-06-01T12:00:00.000123Z\"}");
    EXPECT_EQ(usageCount("groups_created"), 1);
    EXPECT_EQ(layer->groups().getById(group.id).value(), group);
}

// Items are matched with the stored ones by text, ignoring case, so "Apple" takes over the id of
// "apple" while "cherry" gets a new one. Ids are compared before the order is changed.
TEST_F(GroupServiceTest, ItemIdsLastAcrossEditsAndTheVersionCountsRealChanges) {
    const Group group = created("Buah", {"apple", "banana"});
    clock.advanceMilliseconds(1000);

    UpdateGroupInput recased = updateOf(group);
    recased.items = {"Apple", "banana", "cherry"};
    const Group renamed = service.updateGroup(recased).value();
    EXPECT_EQ(renamed.items[0].id, group.items[0].id) << "a change of letter case keeps the id";
    EXPECT_EQ(renamed.items[0].value, "Apple");
    EXPECT_EQ(renamed.items[1].id, group.items[1].id);
    EXPECT_NE(renamed.items[2].id, group.items[0].id);
    EXPECT_EQ(renamed.version, 2);

    clock.advanceMilliseconds(1000);
    const Group same = service.updateGroup(updateOf(renamed)).value();
    // An update with equal values is still a write: the time moves on and the change is queued and
    // counted, but the version stays at 2.
    EXPECT_EQ(same.version, 2) << "the same values again keep the version";
    EXPECT_EQ(same.updatedAt, clock.now());
    EXPECT_EQ(queued().back().payload["updatedAt"], "2024-06-01T12:00:02.000Z") << "and are queued all the same";

    UpdateGroupInput swapped = updateOf(same);
    std::swap(swapped.items[0], swapped.items[1]);
    // The order of the items is part of the list, so swapping two of them is a real change.
    EXPECT_EQ(service.updateGroup(swapped).value().version, 3);
    EXPECT_EQ(usageCount("groups_updated"), 3);
    // One creation and three updates leave a single entry, as later upserts of a group take the
    // place of the one waiting.
    EXPECT_EQ(queuedChanges(), QStringList{"upsert group " + group.id});
}

// With no code given, the new name supplies it: "Sayur Hijau" gives "SH".
TEST_F(GroupServiceTest, AnUpdateMakesTheCodeFromTheNewNameUnlessItIsClearedOrGiven) {
    const Group group = created("Buah Tempatan");
    UpdateGroupInput renamed = updateOf(group);
    renamed.name = "Sayur Hijau";
    renamed.code.reset();
    EXPECT_EQ(service.updateGroup(renamed).value().code, "SH");

    renamed.code = "xy";
    // The clear flag wins over the code given beside it, so "xy" is dropped. The version is 3
    // after the creation, the rename and this clearing.
    renamed.clearCode = true;
    const Group cleared = service.updateGroup(renamed).value();
    EXPECT_EQ(cleared.code, std::nullopt);
    EXPECT_EQ(cleared.version, 3);

    UpdateGroupInput missing = updateOf(group);
    missing.groupId = "no-such-group";
    EXPECT_EQ(service.updateGroup(missing).error(), GroupError::notFound);
}

// An absent or blank description means "leave it", not "remove it". This differs from creation,
// where a blank one is stored as none.
TEST_F(GroupServiceTest, AnUpdateWithoutADescriptionKeepsTheStoredOneAndTheVersion) {
    const Group group =
        service.createGroup({"Buah", std::nullopt, std::nullopt, "Tempatan", true, false, {"Apple"}}).value();
    for (const std::optional<QString>& description : {std::optional<QString>(), std::optional<QString>("  ")}) {
        UpdateGroupInput input = updateOf(group);
        input.description = description;
        const Group updated = service.updateGroup(input).value();
        EXPECT_EQ(updated.description, "Tempatan");
        EXPECT_EQ(updated.version, 1) << "nothing of the list changed";
    }
    UpdateGroupInput cleared = updateOf(group);
    // The input still carries "Tempatan" from updateOf. The flag decides, and removing the text
    // counts as a change, so the version rises to 2.
    cleared.clearDescription = true;
    const Group withoutDescription = service.updateGroup(cleared).value();
    EXPECT_EQ(withoutDescription.description, std::nullopt);
    EXPECT_EQ(withoutDescription.version, 2);
}

// Names are compared trimmed and without case, so " BUAH " clashes with "Buah", for an update as
// for a creation. Archiving keeps the name taken because the group is still stored, while deletion
// frees it.
TEST_F(GroupServiceTest, ANameIsTakenByArchivedGroupsButFreedByDeletedOnes) {
    const Group archived = created("Buah");
    ASSERT_TRUE(service.archiveGroup(archived.id).isSuccess());
    EXPECT_EQ(service.createGroup({" BUAH ", {}, {}, {}, true, false, {"Apple"}}).error(), GroupError::alreadyExists);

    const Group other = created("Sayur");
    UpdateGroupInput clash = updateOf(other);
    clash.name = "buah";
    EXPECT_EQ(service.updateGroup(clash).error(), GroupError::alreadyExists);

    ASSERT_TRUE(service.deleteGroup(archived.id).isSuccess());
    EXPECT_TRUE(service.createGroup({"buah", {}, {}, {}, true, false, {"Apple"}}).isSuccess());
    EXPECT_TRUE(service.updateGroup(updateOf(other)).isSuccess()) << "a group's own name is no clash";
}

// Each flag is set by its own call, and the second call must keep what the first one stored.
// Neither flags nor archiving raise the version, but archiving is counted as usage.
TEST_F(GroupServiceTest, FlagsChangeAloneAndArchivingKeepsTheVersion) {
    const Group group = created("Buah");
    ASSERT_TRUE(service.setGroupPinned(group.id, true).isSuccess());
    const Group inactive = service.setGroupActive(group.id, false).value();
    EXPECT_TRUE(inactive.isPinned) << "a group may be pinned and inactive";
    EXPECT_FALSE(inactive.isActive);
    EXPECT_EQ(inactive.version, 1);
    EXPECT_EQ(usageCount("groups_updated"), 0) << "flags are not counted";

    const Group archived = service.archiveGroup(group.id).value();
    EXPECT_TRUE(archived.archived);
    EXPECT_EQ(archived.version, 1);
    EXPECT_EQ(usageCount("groups_archived"), 1);
    // An archived group is left out of the list yet can still be fetched by its id.
    EXPECT_TRUE(service.getAllGroups().value().empty());
    EXPECT_EQ(service.getGroup(group.id).value(), archived);
    EXPECT_EQ(service.setGroupActive("missing", true).error(), GroupError::notFound);
    EXPECT_EQ(queuedChanges(), QStringList{"upsert group " + group.id});
}

// Usage is listed per field, so one form appears twice, and an archived form is listed too, with
// its version. The padded " Buah " comes back trimmed. The form on another group stays out.
TEST_F(GroupServiceTest, UsageListsTheFieldsThatDrawOnTheGroupAndDeletionGoesAhead) {
    const Group group = created("Buah");
    FormTemplate quiz = templateWith("t1", {groupDropdown(group.id), groupSuggestions(group.id, QStringLiteral(" Buah "))});
    quiz.version = 4;
    quiz.archived = true;
    ASSERT_TRUE(layer->formTemplates().create(quiz).isSuccess());
    ASSERT_TRUE(layer->formTemplates().create(templateWith("t2", {groupDropdown("other-group")})).isSuccess());

    const std::vector<GroupUsage> usages = service.getGroupUsage(group.id).value();
    EXPECT_EQ(usages, (std::vector<GroupUsage>{{"t1", "Form t1", 4, true, "dropdown-" + group.id, "Dropdown"},
                                               {"t1", "Form t1", 4, true, "text-" + group.id, "Buah"}}));

    // The fields found above do not stop the deletion. Its entry replaces the upsert still waiting
    // for the group, and a second attempt is refused without being counted.
    ASSERT_TRUE(service.deleteGroup(group.id).isSuccess());
    EXPECT_EQ(queuedChanges(), QStringList{"delete group " + group.id});
    EXPECT_EQ(usageCount("groups_deleted"), 1);
    EXPECT_EQ(service.deleteGroup(group.id).error(), GroupError::notFound);
    EXPECT_EQ(usageCount("groups_deleted"), 1);
}

// The form goes straight into the store, so the pin is the group change that must bring the link
// groups up to date. After the deletion the form still names the group, but its link is gone.
TEST_F(GroupServiceTest, GroupChangesBringTheLinkIdsUpToDate) {
    const Group group = created("Buah");
    ASSERT_TRUE(layer->formTemplates().create(templateWith("t1", {groupDropdown(group.id)})).isSuccess());
    ASSERT_TRUE(service.setGroupPinned(group.id, true).isSuccess());
    const std::vector<ConnectionLinkGroup> linked = links.storedGroups().value();
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0].linkId, "#A-0");
    EXPECT_EQ(linked[0].groupIds, QStringList{group.id});

    ASSERT_TRUE(service.deleteGroup(group.id).isSuccess());
    EXPECT_TRUE(links.storedGroups().value().empty()) << "a deleted group connects nothing";
}

// Forms on a shared group use up the Link IDs first. The waiting form names a group that does not
// exist yet, so creating that group calls for a Link ID when none is free. The shared group is
// stored past the service and so adds nothing to the queue or the counts.
TEST_F(GroupServiceTest, WithNoLinkIdLeftAWriteStillStoresQueuesAndCountsTheGroup) {
    Group shared;
    shared.id = "g0";
    shared.name = "Shared";
    shared.items = {GroupItem{"i0", "Apple"}};
    ASSERT_TRUE(layer->groups().create(shared).isSuccess());
    for (int index = 0; index < kConnectionLinkIdCount; ++index) {
        ASSERT_TRUE(
            layer->formTemplates().create(templateWith("t" + QString::number(index), {groupDropdown("g0")}, index)).isSuccess());
    }
    ASSERT_TRUE(layer->formTemplates().create(templateWith("waiting", {groupDropdown("new-group")}, 999)).isSuccess());
    ASSERT_TRUE(links.syncGroups().isSuccess());
    const std::vector<ConnectionLinkGroup> before = links.storedGroups().value();

    // The ids are handed out in this order, the item's before the group's. Swapping them would
    // give the group an id that the waiting form does not name.
    test::FixedUuidSource groupIds{{"item-apple", "new-group"}};
    GroupService withKnownIds(layer->groups(), layer->formTemplates(), *outbox, groupIds, clock, &links, usage.get());
    const auto result = withKnownIds.createGroup({"Buah", {}, {}, {}, true, false, {"Apple"}});
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(layer->groups().getById("new-group").value(), result.value());
    EXPECT_EQ(queuedChanges(), QStringList{"upsert group new-group"});
    EXPECT_EQ(usageCount("groups_created"), 1);
    EXPECT_EQ(links.storedGroups().value(), before) << "no Link ID is given without a free one";
}

// The link and usage arguments are left at their defaults here. The fixture still has both
// services, so their untouched state shows that this one did not reach them.
TEST_F(GroupServiceTest, WithoutLinkAndUsageServicesEveryOperationStillStoresAndQueues) {
    GroupService bare(layer->groups(), layer->formTemplates(), *outbox, ids, clock);
    const Group group = bare.createGroup({"Buah", {}, {}, {}, true, false, {"Apple"}}).value();
    UpdateGroupInput input = updateOf(group);
    input.items = {"Apple", "Banana"};
    ASSERT_TRUE(bare.updateGroup(input).isSuccess());
    ASSERT_TRUE(bare.setGroupActive(group.id, false).isSuccess());
    ASSERT_TRUE(bare.archiveGroup(group.id).isSuccess());
    ASSERT_TRUE(bare.deleteGroup(group.id).isSuccess());
    EXPECT_EQ(queuedChanges(), QStringList{"delete group " + group.id});
    EXPECT_EQ(usage->getState(), UsageStatsState::empty());
    EXPECT_FALSE(layer->appSettings().read(kConnectionLinkGroupsKey).value().text());
}

// The group is made before the snapshots, so the queue and the counts already hold its creation
// and must stay exactly so.
TEST_F(GroupServiceTest, AWriteTheStoreRefusesQueuesAndCountsNothing) {
    const Group group = created("Buah");
    const QStringList queuedBefore = queuedChanges();
    const UsageStatsState usageBefore = usage->getState();
    const struct {
        const char* operation;
        std::function<std::optional<GroupError>()> run;
    } cases[] = {
        {"create", [&] { return test::errorOf(service.createGroup({"Sayur", {}, {}, {}, true, false, {"Kangkung"}})); }},
        {"update", [&] { return test::errorOf(service.updateGroup(updateOf(group))); }},
        {"archive", [&] { return test::errorOf(service.archiveGroup(group.id)); }},
        {"pin", [&] { return test::errorOf(service.setGroupPinned(group.id, true)); }},
        {"delete", [&] { return test::errorOf(service.deleteGroup(group.id)); }},
    };
    for (const auto& row : cases) {
        // Set again for each row, since a refusal covers one write. The update sends unchanged
        // values and still fails, which shows that it does reach the store.
        refuseNextWriteTo("groups");
        EXPECT_EQ(row.run(), GroupError::storageError) << row.operation;
        EXPECT_EQ(queuedChanges(), queuedBefore) << row.operation;
        EXPECT_EQ(usage->getState(), usageBefore) << row.operation;
    }
    // No refused operation left a trace: "Sayur" was not added, and the first group kept its flags
    // and was not removed.
    EXPECT_EQ(layer->groups().getAll().value(), std::vector<Group>{group});
}

}  // namespace
}  // namespace group_service_test
}  // namespace sk
