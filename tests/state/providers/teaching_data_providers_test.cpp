/*
 * Checks how classes, form templates, attachments, link groups and transit tables travel from
 * their repositories to the providers that screens read. Streams deliver through the event loop,
 * so these tests listen, write and spin, and they record each emission to catch extra ones.
 * Fetched lists and lookups are read directly and stay as they are until invalidated. The link id
 * test replaces the store with a hand-driven stream, which lets it step through loading, data and
 * error.
 */
#include "state/providers/teaching_data_providers.h"

#include "data/form_template_sample.h"
#include "state/providers/archive_list_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/manual_stream_source.h"
#include "state/providers/provider_graph_fixture.h"
#include "support/log_capture.h"
#include "support/watch_turns.h"

#include <gtest/gtest.h>

namespace sk {
namespace teaching_data_providers_test {
namespace {

// Two distinct keys of 64 characters, the length of a SHA-256 digest in hex. They are not digests
// of any content; the tests only need them to differ.
const QString kSha1 = QString(64, QLatin1Char('a'));
const QString kSha2 = QString(64, QLatin1Char('b'));

ClassGroup sampleClass(const QString& id) {
    ClassGroup group;
    group.id = id;
    group.name = "5 Bestari";
    group.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'000'000, true);
    group.updatedAt = group.createdAt;
    return group;
}

// Describes a blob without supplying its bytes, which is enough for tests that only join links to
// blob entries.
AttachmentBlob sampleBlob(const QString& sha256) {
    AttachmentBlob blob;
    blob.sha256 = sha256;
    blob.byteLength = 10;
    blob.mimeType = "image/png";
    blob.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'000'000, true);
    return blob;
}

// The links share the record entry r1 and the field f1, so they all belong to one attachment list.
// The creation time grows with the order: order 2 gives 1'000'002 microseconds, so sorting by
// either gives the same result.
AttachmentLink sampleLink(const QString& id, const QString& sha256, std::int64_t order) {
    AttachmentLink link;
    link.id = id;
    link.recordEntryId = "r1";
    link.fieldId = "f1";
    link.sha256 = sha256;
    link.order = order;
    link.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'000'000 + order, true);
    return link;
}

using TeachingDataProvidersTest = test::ProviderGraphFixture;

// The listener must first see the empty list. Otherwise the write could be part of the first
// emission, and the test could not tell a delivered change from an initial read.
TEST_F(TeachingDataProvidersTest, AClassWrittenToItsStoreReachesTheListeningClassesStreamThroughTheEventLoop) {
    test::LogCapture logs;
    AsyncState<std::vector<ClassGroup>>& classes = container->read(classGroupsStreamProvider);
    QList<std::size_t> sizes;
    const auto screen = container->listen(classGroupsStreamProvider, [&] { sizes << classes.value().data().size(); });
    ASSERT_TRUE(spinUntil([&] { return !sizes.isEmpty(); }));

    ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(sampleClass("c1")).isSuccess());
    // Still one entry right after create() returned, so listeners do not run in the middle of a
    // writer's code.
    EXPECT_EQ(sizes, (QList<std::size_t>{0})) << "nothing arrives inside the write";
    ASSERT_TRUE(spinUntil([&] { return sizes.size() == 2; }));
    EXPECT_EQ(sizes, (QList<std::size_t>{0, 1}));
    EXPECT_EQ(classes.value().data().front().id, "c1");

    EXPECT_EQ(logs.withPrefix("classGroupsStreamProvider starting...").size(), 1);
    EXPECT_EQ(logs.withPrefix("classGroupsStreamProvider: emitted 0 groups").size(), 1);
    EXPECT_EQ(logs.withPrefix("classGroupsStreamProvider: emitted 1 groups").size(), 1);
}

TEST_F(TeachingDataProvidersTest, AnUnknownClassIdGivesNoneAsDataAndLogsTheError) {
    // One class is stored, so the failed lookup below is due to the id and not to an empty store.
    ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(sampleClass("c1")).isSuccess());
    test::LogCapture logs;

    const auto& unknown = container->read(classGroupProvider("nope")).value();
    ASSERT_TRUE(unknown.hasData()) << "not the error state";
    EXPECT_EQ(unknown.data(), std::nullopt);
    // An unknown id is an ordinary answer for the reader, data without a class. The reason for it
    // is left only in the log, once and at the severe level.
    const auto errors = logs.withPrefix("classGroupProvider(nope): error ");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].message, "classGroupProvider(nope): error ClassGroupError.notFound");
    EXPECT_EQ(errors[0].level, LogLevel::severe);

    const auto& known = container->read(classGroupProvider("c1")).value();
    ASSERT_TRUE(known.hasData());
    EXPECT_EQ(known.data()->name, "5 Bestari");
    EXPECT_TRUE(logs.contains("classGroupProvider(c1): found"));
}

// The size goes 0, 0, 1: a write alone does not touch a list that was already fetched, and only
// invalidate() makes the next read go back to the repository. Code that changes templates has to
// invalidate if it wants this list to follow.
TEST_F(TeachingDataProvidersTest, AFetchedListIsKeptUntilInvalidated) {
    FormTemplateRepository& templates = container->read(formTemplateRepositoryProvider);
    EXPECT_TRUE(container->read(formTemplatesProvider).value().data().empty());
    ASSERT_TRUE(templates.create(test::sampleFormTemplate()).isSuccess());
    EXPECT_TRUE(container->read(formTemplatesProvider).value().data().empty()) << "fetched once";
    container->invalidate(formTemplatesProvider);
    EXPECT_EQ(container->read(formTemplatesProvider).value().data().size(), 1u);
}

TEST_F(TeachingDataProvidersTest, FieldAttachmentsComeOnceForATurnOfChangesAsAFreshReadOfTheNewestLinks) {
    AttachmentBlobRepository& blobs = container->read(attachmentBlobRepositoryProvider);
    AttachmentLinkRepository& links = container->read(attachmentLinkRepositoryProvider);
    // Only the first blob is stored. The link to kSha2 made later will therefore have nothing to
    // join with.
    ASSERT_TRUE(blobs.create(sampleBlob(kSha1)).isSuccess());

    const FieldAttachmentsKey key{"f1", "r1"};
    test::LogCapture logs;
    AsyncState<std::vector<AttachmentWithBlob>>& attachments = container->read(fieldAttachmentsWithBlobsStreamProvider(key));
    // Keeps the link ids of each emission apart, so the comparison covers both the number of
    // answers and their content.
    QList<QStringList> emitted;
    const auto screen = container->listen(fieldAttachmentsWithBlobsStreamProvider(key), [&] {
        QStringList ids;
        for (const AttachmentWithBlob& item : attachments.value().data()) ids << item.link.id;
        emitted << ids;
    });
    // The empty first answer has to be in before the writes start, so that the second one can only
    // come from them.
    ASSERT_TRUE(spinUntil([&] { return emitted.size() == 1; }));

    // Three changes in one turn; the second link names a blob that is not stored.
    ASSERT_TRUE(links.create(sampleLink("l1", kSha1, 0)).isSuccess());
    ASSERT_TRUE(links.create(sampleLink("l2", kSha2, 1)).isSuccess());
    ASSERT_TRUE(links.create(sampleLink("l3", kSha1, 2)).isSuccess());
    ASSERT_TRUE(spinUntil([&] { return emitted.size() == 2; }));
    // Spinning stops as soon as a second answer is there. Delivering what remains gives a surplus
    // third answer the chance to appear and fail the exact comparison.
    test::deliverChanges();

    // l2 is left out because its blob is missing, while l1 and l3 share one blob and both stay, in
    // their order.
    const QStringList newest{"l1", "l3"};
    EXPECT_EQ(emitted, (QList<QStringList>{{}, newest}))
        << "one answer for the turn's changes, read after the writes";
    EXPECT_EQ(logs.withPrefix("fieldAttachmentsWithBlobsStreamProvider(r1, f1) starting...").size(), 1);
    EXPECT_EQ(logs.withPrefix("fieldAttachmentsWithBlobsStreamProvider: emitted 2 attachments").size(), 1);
}

TEST(ConnectionLinkIdsTest, EachGroupAndFormGetsTheSortedLinkIdsOfTheLinkGroupsThatListIt) {
    // Declared before the container because the override refers to it; the container is destroyed
    // first and the source outlives its users.
    test::ManualStreamSource<std::vector<ConnectionLinkGroup>> linkGroups;
    ProviderContainer container(
        {connectionLinkGroupsStreamProvider.overrideWith([&](Ref&) { return linkGroups.source(); })});
    EXPECT_TRUE(container.read(groupConnectionLinkIdsProvider).isEmpty()) << "empty while loading";

    // The groups are pushed with #B-0 ahead of #A-1, so the expected order can only come from
    // sorting. g1 is in both groups and gets both ids, whereas g2 is in the first alone.
    linkGroups.push({{.linkId = "#B-0", .formIds = {"t1"}, .groupIds = {"g1", "g2"}},
                     {.linkId = "#A-1", .formIds = {"t1", "t2"}, .groupIds = {"g1"}}});
    const QHash<QString, QStringList>& linkIds = container.read(groupConnectionLinkIdsProvider);
    EXPECT_EQ(linkIds.value("g1"), QStringList({"#A-1", "#B-0"}));
    EXPECT_EQ(linkIds.value("g2"), QStringList({"#B-0"}));
    const QHash<QString, QStringList>& formLinkIds = container.read(formConnectionLinkIdsProvider);
    EXPECT_EQ(formLinkIds.value("t1"), QStringList({"#A-1", "#B-0"}));
    EXPECT_EQ(formLinkIds.value("t2"), QStringList({"#A-1"}));

    linkGroups.fail("unreadable");
    // The ids shown before the failure are dropped, so a reader sees no links rather than outdated
    // ones.
    EXPECT_TRUE(container.read(groupConnectionLinkIdsProvider).isEmpty()) << "empty on an error";
}

// Each side gets one template and one table form. Both tables belong to the same archived class,
// which shows that a table is placed by its own archived flag and not by that of its class.
TEST_F(TeachingDataProvidersTest, TheLibraryAndTheArchiveEachHoldTheirOwnTemplatesAndTableFormsWithTheirClasses) {
    FormTemplate live = test::sampleFormTemplate();
    live.id = "live";
    live.title = "Reading Log";
    FormTemplate shelved = live;
    shelved.id = "shelved";
    shelved.title = "Old Log";
    shelved.archived = true;
    ASSERT_TRUE(layer->formTemplates().create(live).isSuccess());
    ASSERT_TRUE(layer->formTemplates().create(shelved).isSuccess());
    ClassGroup archivedClass = sampleClass("c1");
    archivedClass.archived = true;
    ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(archivedClass).isSuccess());
    TransitTable term;
    term.id = "term";
    term.classGroupId = "c1";
    term.subjectName = "Science";
    TransitTable lastYear = term;
    lastYear.id = "last-year";
    lastYear.archived = true;
    ASSERT_TRUE(container->read(transitTableRepositoryProvider).create(term).isSuccess());
    ASSERT_TRUE(container->read(transitTableRepositoryProvider).create(lastYear).isSuccess());

    EXPECT_TRUE(container->read(combinedFormsProvider).isLoading()) << "the three lists come through the event loop";
    // Both combined lists are waited for, since each is read with data() below and one may have
    // its data before the other.
    ASSERT_TRUE(spinUntil([&] {
        return container->read(combinedFormsProvider).hasData() && container->read(combinedArchivedFormsProvider).hasData();
    }));
    // Joins id and title, so one comparison covers which items are listed, their order and how
    // they are named. A table form has no title of its own here: class "5 Bestari" and subject
    // "Science" give "5 Bestari (Science)".
    const auto titles = [](const AsyncValue<std::vector<CombinedFormItem>>& items) {
        QStringList shown;
        for (const CombinedFormItem& item : items.data()) shown << item.id() + ":" + item.displayTitle();
        return shown;
    };
    EXPECT_EQ(titles(container->read(combinedFormsProvider)), (QStringList{"live:Reading Log", "term:5 Bestari (Science)"}))
        << "an archived class still names its table form";
    EXPECT_EQ(titles(container->read(combinedArchivedFormsProvider)),
              (QStringList{"shelved:Old Log", "last-year:5 Bestari (Science)"}));
}

}  // namespace
}  // namespace teaching_data_providers_test
}  // namespace sk
