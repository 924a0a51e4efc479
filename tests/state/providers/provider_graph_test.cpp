/*
 * Tests how the provider graph is wired: which instances are shared, when and in what order they
 * are built, and how long their state is kept. Reads go through the fixture's container, and the
 * results are compared by address with the data layer's own objects, by log line, or by what
 * another service then sees. Changes that travel to listeners, and the disposal of providers
 * without listeners, need turns of the event loop, so the tests turn it explicitly before checking
 * them. Several tests write through one service and read through the shared outbox to show that
 * both work on the same store.
 */
#include "application/await_task.h"
#include "application/records/saved_record_sync_payload.h"
#include "data/saved_record_sample.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/providers/transit_providers.h"
#include "state/providers/kit/unimplemented_error.h"
#include "support/log_capture.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace sk {
namespace provider_graph_test {
namespace {

using ProviderGraphTest = test::ProviderGraphFixture;

TEST(ProviderGraphWithoutDataLayerTest, ReadingTheDataLayerWithoutTheOverrideFailsWithTheStartUpMessage) {
    ProviderContainer container;
    // The first provider is the data layer itself and the second depends on it, so the loop covers
    // both a direct failure and one met while building something else.
    for (const ProviderBase* reached : std::initializer_list<const ProviderBase*>{&dataLayerProvider,
                                                                                  &classGroupRepositoryProvider}) {
        try {
            // The loop variable has only the base type, while a read needs the concrete provider
            // type, so the address picks which typed read to make.
            if (reached == &dataLayerProvider)
                (void)container.read(dataLayerProvider);
            else
                (void)container.read(classGroupRepositoryProvider);
            // FAIL returns from the test instead of throwing, so the catch below does not swallow
            // it.
            FAIL() << reached->name().toStdString() << " gave a value";
        } catch (const UnimplementedError& error) {
            // The same text is expected for both providers: the error passes through the dependent
            // one unchanged and names the override that is needed.
            EXPECT_STREQ(error.what(), "dataLayerProvider must be overridden with an initialized DataLayer")
                << reached->name().toStdString();
        }
    }
}

TEST_F(ProviderGraphTest, TheRepositoryProvidersHandOutTheDataLayersOwnInstances) {
    // Addresses are compared here and below, because a copy or a second repository over the same
    // store could hold equal data and still miss the changes made through the first.
    EXPECT_EQ(&container->read(dataLayerProvider), layer.get());
    EXPECT_EQ(&container->read(appSettingsBoxProvider), &layer->appSettings());
    EXPECT_EQ(&container->read(classGroupRepositoryProvider), &layer->classGroups());
    EXPECT_EQ(&container->read(groupRepositoryProvider), &layer->groups());
    EXPECT_EQ(&container->read(studentRepositoryProvider), &layer->students());
    EXPECT_EQ(&container->read(formTemplateRepositoryProvider), &layer->formTemplates());
    EXPECT_EQ(&container->read(formDraftRepositoryProvider), &layer->formDrafts());
    EXPECT_EQ(&container->read(recordEntryRepositoryProvider), &layer->recordEntries());
    EXPECT_EQ(&container->read(savedRecordRepositoryProvider), &layer->savedRecords());
    EXPECT_EQ(&container->read(transitTableRepositoryProvider), &layer->transitTables());
    EXPECT_EQ(&container->read(transitSheetRepositoryProvider), &layer->transitSheets());
    EXPECT_EQ(&container->read(attachmentBlobRepositoryProvider), &layer->attachmentBlobs());
    EXPECT_EQ(&container->read(attachmentLinkRepositoryProvider), &layer->attachmentLinks());
    EXPECT_EQ(&container->read(schoolLogoRepositoryProvider), &layer->schoolLogo());
    EXPECT_EQ(&container->read(accountProfilePhotoRepositoryProvider), &layer->accountProfilePhoto());
    EXPECT_EQ(&container->read(homeDashboardRepositoryProvider), &layer->homeDashboard());
    EXPECT_EQ(&container->read(usageStatsRepositoryProvider), &layer->usageStats());
    EXPECT_EQ(&container->read(activityLogRepositoryProvider), &layer->activityLog());
    EXPECT_EQ(&container->read(pageViewSettingsBoxProvider), &layer->pageViewSettingsBox());
    EXPECT_EQ(&container->read(listOrdersBoxProvider), &layer->listOrdersBox());
    EXPECT_EQ(&container->read(itemOverridesBoxProvider), &layer->itemOverridesBox());
}

TEST_F(ProviderGraphTest, TheStorageRecordReaderReadsTheDataLayersProfile) {
    // 64 characters, the length of a SHA-256 value in hexadecimal.
    const QString logo(64, QLatin1Char('c'));
    ASSERT_TRUE(layer->schoolLogo().update({logo, {}, {}}).isSuccess());
    // The logo was written through the data layer and is read through the provider, so both have
    // to look at the same stored profile.
    EXPECT_EQ(container->read(storageRecordReaderProvider).schoolLogoSha256().value(), logo);
}

TEST_F(ProviderGraphTest, EachCreationLineIsLoggedOnceAtTheFirstReadUnderItsComponent) {
    // The capture starts after the fixture has built the container, and the next check needs it to
    // be empty before the first read.
    test::LogCapture logs;
    EXPECT_TRUE(logs.records().isEmpty()) << "nothing is built with the container";
    // Two rounds of reads: if a provider were built again in the second, its line would appear
    // twice and the size check below would fail.
    for (int read = 0; read < 2; ++read) {
        (void)container->read(activityLogServiceProvider);
        (void)container->read(transitSheetRepositoryProvider);
    }
    // Two providers are read but four lines are expected, since the activity log service also
    // brings in its repository and the settings box. The transit provider logs under a component
    // of its own.
    const struct {
        const char* line;
        const char* component;
    } created[] = {
        {"activityLogServiceProvider created", "DataProviders"},
        {"activityLogRepositoryProvider created", "DataProviders"},
        {"appSettingsBoxProvider created", "DataProviders"},
        {"transitSheetRepositoryProvider created", "TransitProviders"},
    };
    for (const auto& expected : created) {
        const auto lines = logs.withPrefix(expected.line);
        ASSERT_EQ(lines.size(), 1) << expected.line;
        EXPECT_EQ(lines[0].component, expected.component) << expected.line;
    }
    // Compares the total as well, so a creation line from a provider not listed above fails the
    // test.
    EXPECT_EQ(logs.records().size(), std::size(created))
        << "the data layer, the seams and the shared outbox write no line";
}

TEST_F(ProviderGraphTest, AServiceIsBuiltOnceAndEveryReaderGetsIt) {
    EXPECT_EQ(&container->read(activityLogServiceProvider), &container->read(activityLogServiceProvider));
    EXPECT_EQ(&container->read(usageStatsServiceProvider), &container->read(usageStatsServiceProvider));
    EXPECT_EQ(&container->read(deltaSyncMutationQueueServiceProvider),
              &container->read(deltaSyncMutationQueueServiceProvider));
}

TEST_F(ProviderGraphTest, TheStudentAndClassServicesWriteIntoTheOneActivityLog) {
    test::LogCapture logs;
    // The class is made first, because the student below names c1 as its class.
    auto created = container->read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari", .id = "c1"});
    ASSERT_TRUE(created.isSuccess());
    ASSERT_TRUE(container->read(studentServiceProvider)
                    .createStudent({.classGroupId = "c1", .displayName = "Aina"})
                    .isSuccess());

    // Two services have written by now, and a single creation line shows that they were given the
    // same log service.
    EXPECT_EQ(logs.withPrefix("activityLogServiceProvider created").size(), 1);
    const ActivityLogState state = container->read(activityLogServiceProvider).getState();
    // One entry for the class and one for the student. With a separate log for each service, this
    // state could miss one of them.
    ASSERT_EQ(state.entries.size(), 2u);
    for (const ActivityLogEntry& entry : state.entries) EXPECT_EQ(entry.classGroupId, QStringLiteral("c1"));
}

TEST_F(ProviderGraphTest, AServiceCreatesWhatItWatchesInTheOrderItWatchesIt) {
    // Only one service is read below, so the captured lines are the full trace of what that read
    // builds.
    test::LogCapture logs;
    (void)container->read(studentServiceProvider);
    QStringList order;
    for (const auto& record : logs.records()) order << record.message;
    // A provider's line comes before those of the things it watches, and each branch is finished
    // before the next begins. The attachment service, for example, is followed by its blob and
    // link repositories and the reference check. A provider already built is not listed again, so
    // the student repository appears once. Changing the order of watches in a service changes this
    // list.
    const QStringList expected{
        "studentServiceProvider created",          "studentRepositoryProvider created",
        "attachmentServiceProvider created",       "attachmentBlobRepositoryProvider created",
        "attachmentLinkRepositoryProvider created", "blobReferenceCheckProvider created",
        "homeDashboardRepositoryProvider created", "accountProfilePhotoRepositoryProvider created",
        "schoolLogoRepositoryProvider created",    "appSettingsBoxProvider created",
        "attachmentProcessingServiceProvider created", "imageCompressionServiceProvider created",
        "activityLogServiceProvider created",      "activityLogRepositoryProvider created",
    };
    // Joined into one text so that a failure shows both orders in full and not just the first
    // difference.
    EXPECT_EQ(order.join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST_F(ProviderGraphTest, TheAttachmentServiceKeepsItsFilesInTheDataFolderAndAsksTheStoredReferences) {
    AttachmentService& attachments = container->read(attachmentServiceProvider);
    // Storing the same bytes gives the same hash, and that hash is what the file search and the
    // avatar below refer to.
    auto blob = attachments.storeBlob(QByteArrayLiteral("a worksheet"), QStringLiteral("text/plain"));
    ASSERT_TRUE(blob.isSuccess());
    bool fileInDataFolder = false;
    // Searches subfolders too and compares the end of the path, so the test does not depend on how
    // the files are spread over folders.
    for (QDirIterator files(layer->appDataDirectory(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        if (files.next().endsWith(blob.value().sha256)) fileInDataFolder = true;
    EXPECT_TRUE(fileInDataFolder);

    Student avatarOwner{.id = "s1", .classGroupId = "c1", .displayName = "Aina"};
    // The student is stored with the blob's hash as avatar, which gives the reference check
    // something to find.
    avatarOwner.avatarImageSha256 = blob.value().sha256;
    ASSERT_TRUE(container->read(studentRepositoryProvider).create(avatarOwner).isSuccess());
    // The answer names the kind of place that uses the blob, read from the stored student.
    EXPECT_EQ(container->read(blobReferenceCheckProvider).findReference(blob.value().sha256),
              QStringLiteral("student avatars"));
}

TEST_F(ProviderGraphTest, AnUpsertQueuedThroughAPrivateOutboxIsInTheSharedOutboxAtOnce) {
    ActivityLogService& activity = container->read(activityLogServiceProvider);
    OnlineSyncOutboxService& shared = container->read(deltaSyncMutationQueueServiceProvider);
    // Loading once while the queue is empty also means that an outbox remembering its first answer
    // would miss the entry added below.
    ASSERT_TRUE(shared.loadPending().empty());

    ASSERT_TRUE(activity.recordClassCreated("c1", "5 Bestari").isSuccess());
    const auto pending = shared.loadPending();
    ASSERT_EQ(pending.size(), 1u);
    // The activity log is one document, so it is queued under a fixed id and not under the id of
    // the class.
    EXPECT_EQ(pending[0].entityId, "singleton");
    EXPECT_EQ(pending[0].entityKind, "activity_log");
    // The payload holds the state as stored after the write, with the one entry just recorded.
    EXPECT_EQ(pending[0].payload["state"]["entries"].size(), 1u) << "the shared outbox reads the stored log";
}

TEST_F(ProviderGraphTest, AChangeWrittenThroughAServiceReachesAListeningStreamProviderThroughTheEventLoop) {
    AsyncState<UsageStatsState>& usage = container->read(usageStatsStateProvider);
    int changes = 0;
    // The subscription is kept in a variable because it has to last as long as the test waits for
    // changes.
    const auto subscription = container->listen(usageStatsStateProvider, [&] { ++changes; });
    ASSERT_TRUE(spinUntil([&] { return usage.value().hasData(); }));
    EXPECT_EQ(usage.value().data().lifetimeCounters.value("actions_total"), 0);
    // Loading the first value may already have called the listener, so later calls are compared
    // with this count and not with zero.
    const int before = changes;

    container->read(usageStatsServiceProvider).recordFormCreated("t1", "Spelling");
    // The write has returned, but the listener has not run and the provider still shows 0. Only
    // turning the event loop below delivers the new value, so code that reads the provider right
    // after a write must expect the old one.
    EXPECT_EQ(changes, before) << "no listener runs inside the write";
    EXPECT_EQ(usage.value().data().lifetimeCounters.value("actions_total"), 0);

    ASSERT_TRUE(spinUntil([&] { return changes > before; }));
    // One form created raises the total from 0 to 1.
    EXPECT_EQ(usage.value().data().lifetimeCounters.value("actions_total"), 1);
}

TEST_F(ProviderGraphTest, ASavedRecordIsQueuedThroughItsOwnOutboxAndCounted) {
    OnlineSyncOutboxService& shared = container->read(deltaSyncMutationQueueServiceProvider);
    SavedRecordService& records = container->read(savedRecordServiceProvider);
    EXPECT_NE(static_cast<void*>(&shared), static_cast<void*>(&records));

    auto saved = records.createSavedRecordFromSnapshots(test::sampleSavedRecord());
    ASSERT_TRUE(saved.isSuccess());
    const auto pending = shared.loadPending();
    ASSERT_EQ(pending.size(), 1u);
    // The id is taken from the saved result and not from the sample, since the record is created
    // from snapshots.
    EXPECT_EQ(pending[0].entityId, saved.value().id);
    EXPECT_EQ(pending[0].entityKind, "saved_record");
    // Compared with the payload made from the saved record, so any field that the store or the
    // outbox drops shows up here.
    EXPECT_EQ(pending[0].payload, savedRecordSyncPayload(saved.value())) << "the shared outbox reads the stored record";
    // The same save also reaches the usage statistics, and it is counted once.
    EXPECT_EQ(container->read(usageStatsServiceProvider).getState().lifetimeCounters.value("records_saved"), 1);
}

TEST_F(ProviderGraphTest, AStoredBlobIsQueuedWithoutItsBytesAndTheSharedOutboxReadsThemFromItsFile) {
    OnlineSyncOutboxService& shared = container->read(deltaSyncMutationQueueServiceProvider);
    const QByteArray bytes("picture bytes");
    const auto blob = container->read(attachmentServiceProvider).storeBlob(bytes, "image/png");
    ASSERT_TRUE(blob.isSuccess());
    const auto pending = shared.loadPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].entityKind, "attachment_blob");
    // Encodes the original bytes again and compares, which shows that the file was read back
    // whole.
    EXPECT_EQ(pending[0].payload["bytesBase64"], bytes.toBase64().toStdString()) << "the shared outbox reads the file";
}

TEST_F(ProviderGraphTest, TheRecordsCompilerRulesAreOneConstantThatEveryContainerShares) {
    ProviderContainer another({dataLayerProvider.overrideWith(*layer)});
    // The second container is independent of the fixture's, so equal addresses mean that the
    // object belongs to neither of them. State kept in it would be shared between containers.
    EXPECT_EQ(&container->read(classSelectorRecordsCompilerServiceProvider),
              &another.read(classSelectorRecordsCompilerServiceProvider));
    FormTemplateDependencyService& dependencies = container->read(formTemplateDependencyServiceProvider);
    // An unknown id is reported as an error value, not as an empty usage result.
    EXPECT_EQ(dependencies.getRecordsCompilerSourceUsage("nope").error(), RepositoryError::notFound);
}

TEST_F(ProviderGraphTest, AFormMadeAgainFromASavedRecordIsCreatedAsTheTeachersOwnWouldBe) {
    const SavedRecord record = test::sampleSavedRecord();
    test::LogCapture logs;
    // Creation is a task, held in a variable and then moved into the wait. The record it works
    // from is a local that lives until the end of the test.
    auto creation = container->read(savedRecordReconstructionServiceProvider).createFormFromRecord(record);
    const auto created = test::awaitTask(std::move(creation));
    ASSERT_TRUE(created.isSuccess()) << toText(created.error()).toStdString();
    EXPECT_EQ(logs.withPrefix("savedRecordReconstructionServiceProvider created").size(), 1);

    // Fetched again through the template service, so the checks below look at the stored form and
    // not at the value that was returned.
    const auto stored = container->read(formTemplateServiceProvider).getFormTemplate(created.value().id);
    ASSERT_TRUE(stored.isSuccess());
    EXPECT_EQ(stored.value().title, record.templateSnapshot.title);
    EXPECT_EQ(stored.value().code, record.templateSnapshot.code);
    ASSERT_EQ(stored.value().fields.size(), 2);
    // Keeping the ids matters because a record's answers refer to fields by id; new ids would cut
    // that link.
    EXPECT_EQ(stored.value().fields[0].id, "f1") << "the fields keep their snapshot ids";
    ASSERT_EQ(stored.value().revisionHistory.size(), 1);
    // The history starts with a single creation entry, as for a form made by hand.
    EXPECT_EQ(stored.value().revisionHistory[0].summary, "Created form");
    EXPECT_EQ(stored.value().headerImage, record.templateSnapshot.headerImage);

    const auto pending = container->read(deltaSyncMutationQueueServiceProvider).loadPending();
    // The whole form is queued as one change; its fields and its history entry do not add entries
    // of their own.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].entityKind, "form_template");
    EXPECT_EQ(pending[0].entityId, created.value().id);
}

TEST_F(ProviderGraphTest, TheNotificationQueueStartsEmptyAndIsOneForTheRun) {
    AppNotificationHostController& host = container->read(appNotificationHostControllerProvider);
    // The state equals a default one, so building the controller shows and queues nothing.
    EXPECT_EQ(host.state(), AppNotificationHostController::State{});
    EXPECT_EQ(&container->read(appNotificationHostControllerProvider), &host);
}

TEST_F(ProviderGraphTest, TheCreatedClassNotificationKeepsItsValueUntilThePageThatReadsItClearsIt) {
    // Set by the create screen while nothing listens yet: the class page comes after it.
    container->read(createdClassNotificationProvider).set(QStringLiteral("c1"));
    // Gives the container a turn in which it could drop state that has no listener; the value has
    // to survive it.
    QCoreApplication::processEvents();
    EXPECT_EQ(container->read(createdClassNotificationProvider).state(), QStringLiteral("c1"));

    // From here the page listens, and it clears the value while doing so. Leaving the page must
    // not bring the old value back.
    auto page = container->listen(createdClassNotificationProvider, [] {});
    container->read(createdClassNotificationProvider).clear();
    page.cancel();
    QCoreApplication::processEvents();
    // Cleared means no value at all, so a page opened later does not announce the class a second
    // time.
    EXPECT_EQ(container->read(createdClassNotificationProvider).state(), std::nullopt);

    container->read(classSelectorCreatedClassSelectionProvider).set(ClassSelectorCreatedClassSelection{"t1", "f1", "c1"});
    QCoreApplication::processEvents();
    // Asks whether the state is still held instead of reading it, because a read would build it
    // again and hide a loss.
    EXPECT_TRUE(container->holds(classSelectorCreatedClassSelectionProvider)) << "kept for the run";
}

TEST_F(ProviderGraphTest, EachTransitTableKeepsItsTopicPageWhileAScreenListens) {
    // This listener is what keeps the page choice alive: the state belongs to the pair of provider
    // and table id, here tt1.
    auto editor = container->listen(transitSelectedTopicPageProvider("tt1"), [] {});
    container->read(transitSelectedTopicPageProvider("tt1")).set(QStringLiteral("page-2"));
    // Another table id has its own state, so setting a page for tt1 leaves tt2 without one.
    EXPECT_EQ(container->read(transitSelectedTopicPageProvider("tt2")).state(), std::nullopt) << "one per table";
    QCoreApplication::processEvents();
    // The state is still there after a turn of the event loop, because the subscription is active.
    EXPECT_EQ(container->read(transitSelectedTopicPageProvider("tt1")).state(), QStringLiteral("page-2"));

    editor.cancel();
    // Cancelling alone is not checked; the state is expected to be gone once the event loop has
    // turned.
    QCoreApplication::processEvents();
    EXPECT_FALSE(container->holds(transitSelectedTopicPageProvider("tt1")));
    // This read builds the state anew, so the earlier page-2 does not come back.
    EXPECT_EQ(container->read(transitSelectedTopicPageProvider("tt1")).state(), std::nullopt);
}

TEST_F(ProviderGraphTest, TheThemeSettingsAreReadAgainWhenInvalidated) {
    AppThemeSettingsNotifier& theme = container->read(appThemeSettingsProvider);
    EXPECT_EQ(theme.state().mode, AppThemeMode::system);
    ASSERT_TRUE(theme.setThemeMode(AppThemeMode::dark).isSuccess());

    // Another writer (a pull of the settings documents) changes the stored settings.
    AppThemeSettingsNotifier elsewhere(layer->appSettings());
    // Writes to the same settings box through a notifier that the container does not know, so the
    // provider's own notifier is not told.
    ASSERT_TRUE(elsewhere.setThemeMode(AppThemeMode::light).isSuccess());
    // The provider still answers with its own last value, dark, although light is already stored.
    // Code that changes the stored settings from outside has to invalidate the provider.
    EXPECT_EQ(container->read(appThemeSettingsProvider).state().mode, AppThemeMode::dark) << "kept until invalidated";
    container->invalidate(appThemeSettingsProvider);
    // Read from the container again, since the reference taken at the start belongs to the
    // notifier dropped by the invalidation.
    EXPECT_EQ(container->read(appThemeSettingsProvider).state().mode, AppThemeMode::light);
}

TEST_F(ProviderGraphTest, TheSchoolLogoAndProfilePhotoReadAsNoneWhenNothingIsStored) {
    test::LogCapture logs;
    // The value is there without a turn of the event loop, and nothing stored is a finished result
    // without a value, not an error.
    EXPECT_EQ(container->read(schoolLogoFutureProvider).value().data(), std::nullopt);
    EXPECT_EQ(container->read(accountProfilePhotoFutureProvider).value().data(), std::nullopt);
    const auto created = logs.withPrefix("schoolLogoFutureProvider created");
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].component, "SchoolLogoProviders");

    // This provider gives a stream of values, so unlike the two futures above it starts out
    // loading and needs the event loop for its first value.
    AsyncState<std::optional<SchoolLogo>>& logo = container->read(schoolLogoProvider);
    EXPECT_TRUE(logo.value().isLoading()) << "the first value comes through the event loop";
    ASSERT_TRUE(spinUntil([&] { return logo.value().hasData(); }));
    // Ends at the same answer as the future: data that holds no logo.
    EXPECT_EQ(logo.value().data(), std::nullopt);
}

}  // namespace
}  // namespace provider_graph_test
}  // namespace sk
