/*
 * Checks the home dashboard's notes and images, and what each change stores, queues for sync and
 * counts as usage. The dashboard is one document: a change goes through the service, the document
 * is saved, a sync entry is queued and usage is counted. Tests that seed the document past the
 * service often clear the outbox afterwards, so that the queue shows the tested call alone. Later
 * tests make the outbox or the store fail, and the last ones cover the queueing of images that
 * opening a watch sets off once per user.
 */
#include "application/home/home_dashboard_fixture.h"
#include "application/home/home_dashboard_sync_payload.h"
#include "application/sync/outbox_storage.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace home_dashboard_service_test {
namespace {

using test::errorOf;

// Adds helpers that write the document directly or read it back from the store, so the checks do
// not rest on the service's own answers.
class HomeDashboardServiceTest : public test::HomeDashboardFixture {
protected:
    // Gives 64 equal digits, the length of a SHA-256 in hex, as the hash of a picture that no test
    // has stored.
    QString missingHash(char digit) const { return QString(64, QLatin1Char(digit)); }
    // Builds the list entry alone and stores no picture. Tests that need readable bytes must store
    // those first and pass their hash.
    HomeDashboardImage image(const QString& sha256, bool active, std::optional<QString> thumbnail = std::nullopt) {
        return HomeDashboardImage{sha256, "Timetable", "image/jpeg", std::move(thumbnail), active, clock.now(),
                                  clock.now()};
    }
    // Replaces the image list and keeps the notes. It does not go through the service, so
    // combinations that its calls would not produce can be set up, such as an image without its
    // bytes.
    void storeImages(std::vector<HomeDashboardImage> images) {
        HomeDashboardState state = storedDashboard();
        state.images = std::move(images);
        ASSERT_TRUE(layer->homeDashboard().save(state).isSuccess());
    }
    QStringList noteTexts() {
        QStringList texts;
        for (const HomeTodoNote& each : storedDashboard().todoNotes) texts << each.text;
        return texts;
    }
    // Recent events are kept newest first. The answer is empty when nothing has been recorded, so
    // tests assert that it has a value before reading it.
    std::optional<UsageRecentEvent> latestEvent() const {
        const UsageStatsState state = usage->getState();
        if (state.recentEvents.empty()) return std::nullopt;
        return state.recentEvents.front();
    }
};

// --- Notes ---

struct NoteTextCase {
    const char* name;
    QString text;
    // No error means that the note is expected to be stored, queued and counted.
    std::optional<HomeDashboardError> error;
    QStringList storedTexts;
};

class HomeDashboardNoteTextTest : public HomeDashboardServiceTest, public ::testing::WithParamInterface<NoteTextCase> {};

// An existing note is needed to see that the new one goes in front. The outbox is cleared after
// that note is stored, so one payload means one change by the service.
TEST_P(HomeDashboardNoteTextTest, ANewNoteIsTrimmedAndComesFirstAndABlankOneStoresNothing) {
    storeNotes({note("n0", "Mark the essays")});
    test::clearOutbox(layer->appSettings(), "u1");
    const auto added = service().addTodo(GetParam().text);
    EXPECT_EQ(errorOf(added), GetParam().error);
    EXPECT_EQ(noteTexts(), GetParam().storedTexts);
    EXPECT_EQ(dashboardPayloads().size(), GetParam().error ? 0u : 1u);
    EXPECT_EQ(usageCount("home_notes_created"), GetParam().error ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HomeDashboardNoteTextTest,
    ::testing::Values(NoteTextCase{"Spaces", "   \t ", HomeDashboardError::invalidInput, {"Mark the essays"}},
                      NoteTextCase{"Empty", "", HomeDashboardError::invalidInput, {"Mark the essays"}},
                      NoteTextCase{"Padded", "  Buy chalk \n", std::nullopt, {"Buy chalk", "Mark the essays"}}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

// The clock moves on by a minute so that the edit's time can be told from the creation time, which
// must stay. The two refused edits add nothing to the count of 1.
TEST_F(HomeDashboardServiceTest, EditingANoteKeepsItsPlaceAndFlagAndRefusesBlankTextsAndUnknownIds) {
    HomeTodoNote done = note("n2", "Return the books", true);
    storeNotes({note("n1", "Buy chalk"), done});
    clock.advanceMilliseconds(60'000);

    EXPECT_EQ(errorOf(service().updateTodo("n2", "  ")), HomeDashboardError::invalidInput);
    EXPECT_EQ(errorOf(service().updateTodo("missing", "Text")), HomeDashboardError::notFound);
    ASSERT_TRUE(service().updateTodo("n2", " Return the library books ").isSuccess());

    const HomeDashboardState state = storedDashboard();
    ASSERT_EQ(state.todoNotes.size(), 2u);
    EXPECT_EQ(state.todoNotes[1].text, "Return the library books");
    EXPECT_TRUE(state.todoNotes[1].isCompleted);
    EXPECT_EQ(state.todoNotes[1].createdAt, done.createdAt);
    EXPECT_EQ(state.todoNotes[1].updatedAt, clock.now());
    EXPECT_EQ(usageCount("home_notes_updated"), 1);
}

// The total of actions is compared rather than a note counter, so a toggle counted under another
// name would show up too.
TEST_F(HomeDashboardServiceTest, TogglingANoteFlipsItAndCountsNoUsage) {
    storeNotes({note("n1", "Buy chalk")});
    const std::int64_t actionsBefore = usageCount("actions_total");
    ASSERT_TRUE(service().toggleTodo("n1").isSuccess());
    EXPECT_TRUE(storedDashboard().todoNotes[0].isCompleted);
    ASSERT_TRUE(service().toggleTodo("n1").isSuccess());
    EXPECT_FALSE(storedDashboard().todoNotes[0].isCompleted);
    EXPECT_EQ(errorOf(service().toggleTodo("missing")), HomeDashboardError::notFound);
    EXPECT_EQ(usageCount("actions_total"), actionsBefore);
}

TEST_F(HomeDashboardServiceTest, DeletingANoteRemovesEveryNoteOfItsIdAndAnUnknownIdWritesNothing) {
    // Two notes share the id "n1" on purpose; storing them directly makes that possible.
    storeNotes({note("n1", "Buy chalk"), note("n2", "Mark"), note("n1", "Buy chalk again")});
    test::clearOutbox(layer->appSettings(), "u1");
    const HomeDashboardState before = storedDashboard();

    EXPECT_EQ(errorOf(service().deleteTodo("missing")), HomeDashboardError::notFound);
    // The whole document is compared, its time of change included, so even a save with the same
    // notes would be noticed if it moved that time.
    EXPECT_EQ(storedDashboard(), before);
    EXPECT_TRUE(dashboardPayloads().empty());

    ASSERT_TRUE(service().deleteTodo("n1").isSuccess());
    EXPECT_EQ(noteTexts(), QStringList{"Mark"});
    // Both notes of the id go, but the deletion counts as one, and the event carries the text of
    // the first match.
    EXPECT_EQ(usageCount("home_notes_deleted"), 1);
    ASSERT_TRUE(latestEvent());
    EXPECT_EQ(latestEvent()->subjectLabel, "Buy chalk");
}

// The counter rises by the number of notes removed, 2 here, while the history gets one event with
// that number in its metadata.
TEST_F(HomeDashboardServiceTest, ClearingCompletedNotesCountsThemOnceAndWithNothingCompletedStillSaves) {
    storeNotes({note("n1", "Buy chalk"), note("n2", "Mark", true), note("n3", "Return", true)});
    ASSERT_TRUE(service().clearCompletedTodos().isSuccess());
    EXPECT_EQ(noteTexts(), QStringList{"Buy chalk"});
    EXPECT_EQ(usageCount("home_notes_deleted"), 2);
    ASSERT_TRUE(latestEvent());
    EXPECT_EQ(latestEvent()->kind, UsageEventKind::deleted);
    EXPECT_EQ(latestEvent()->subject, UsageSubjectKind::homeNote);
    EXPECT_EQ(latestEvent()->subjectLabel, "Completed notes");
    EXPECT_EQ(latestEvent()->metadata, (std::vector<std::pair<QString, QString>>{{"count", "2"}}));

    // With nothing left to clear, the call still saves and queues the document with a new time,
    // but records no usage.
    const std::int64_t actionsBefore = usageCount("actions_total");
    clock.advanceMilliseconds(5'000);
    test::clearOutbox(layer->appSettings(), "u1");
    ASSERT_TRUE(service().clearCompletedTodos().isSuccess());
    EXPECT_EQ(storedDashboard().updatedAt, clock.now());
    EXPECT_EQ(dashboardPayloads().size(), 1u);
    EXPECT_EQ(usageCount("actions_total"), actionsBefore);
}

// --- Images ---

TEST_F(HomeDashboardServiceTest, TheSamePictureAddedAgainIsReactivatedInPlaceUnderItsNewName) {
    // Pictures are told apart by the hash of their content. A new one goes to the front, so red
    // then blue gives blue, red. Adding red again makes no third entry and does not move it from
    // index 1: it takes the new name, becomes active in blue's place and keeps its creation time.
    const QByteArray red = picture(Qt::red);
    const HomeDashboardState first = addedImage(red, "Monday");
    clock.advanceMilliseconds(1'000);
    addedImage(picture(Qt::blue), "Tuesday");
    clock.advanceMilliseconds(1'000);
    const HomeDashboardState again = addedImage(red, "Monday (new)");

    ASSERT_EQ(again.images.size(), 2u);
    EXPECT_EQ(again.images[0].displayName, "Tuesday");
    EXPECT_FALSE(again.images[0].isActive);
    EXPECT_EQ(again.images[1].sha256, first.images[0].sha256);
    EXPECT_EQ(again.images[1].displayName, "Monday (new)");
    EXPECT_TRUE(again.images[1].isActive);
    EXPECT_EQ(again.images[1].createdAt, first.images[0].createdAt);
    EXPECT_EQ(again.images[1].updatedAt, clock.now());
    // Three calls count as two additions, as the third is recorded as an activation.
    EXPECT_EQ(usageCount("home_images_added"), 2);
    ASSERT_TRUE(latestEvent());
    EXPECT_EQ(latestEvent()->kind, UsageEventKind::activated);
    EXPECT_EQ(storedDashboard(), again);
}

// A blank name and unreadable bytes give different errors, and neither leaves an entry in the
// list.
TEST_F(HomeDashboardServiceTest, APictureNeedsANameAndReadableBytesAndANameIsKeptUntrimmed) {
    EXPECT_EQ(errorOf(test::awaitTask(service().addImage(picture(Qt::red), "  "))), HomeDashboardError::invalidInput);
    EXPECT_EQ(errorOf(test::awaitTask(service().addImage("not a picture", "Timetable"))),
              HomeDashboardError::invalidImage);
    EXPECT_TRUE(storedDashboard().images.empty());

    const HomeDashboardState added = addedImage(picture(Qt::green), " Week 1 ");
    ASSERT_EQ(added.images.size(), 1u);
    // Blank names are refused, but the spaces round a real name are kept, unlike those of a note,
    // which is trimmed.
    EXPECT_EQ(added.images[0].displayName, " Week 1 ");
    EXPECT_EQ(added.images[0].mimeType, "image/jpeg");
    EXPECT_TRUE(added.images[0].thumbnailSha256.has_value());
    EXPECT_TRUE(blobExists(added.images[0].sha256));
}

// Three additions give the order green, blue, red. Removing the active green makes blue active, as
// the first one left, and gives it a new time.
TEST_F(HomeDashboardServiceTest, DeletingTheActiveImageActivatesTheFirstLeftAndTheOnlyImageLeavesAnEmptyList) {
    addedImage(picture(Qt::red), "Red");
    addedImage(picture(Qt::blue), "Blue");
    const HomeDashboardState three = addedImage(picture(Qt::green), "Green");  // first and active
    const QString green = three.images[0].sha256;
    clock.advanceMilliseconds(1'000);

    const auto deleted = service().deleteImage(green);
    ASSERT_TRUE(deleted.isSuccess());
    ASSERT_EQ(deleted.value().images.size(), 2u);
    EXPECT_EQ(deleted.value().images[0].displayName, "Blue");
    EXPECT_TRUE(deleted.value().images[0].isActive);
    EXPECT_EQ(deleted.value().images[0].updatedAt, clock.now());
    EXPECT_TRUE(blobExists(green));  // the picture stays in the attachment store
    // The picture's bytes are still stored, but the dashboard's list decides: an image no longer
    // on it cannot be deleted again or made active.
    EXPECT_EQ(errorOf(service().deleteImage(green)), HomeDashboardError::notFound);

    ASSERT_TRUE(service().setActiveImage(deleted.value().images[1].sha256).isSuccess());
    EXPECT_EQ(storedDashboard().activeImage()->displayName, "Red");
    EXPECT_EQ(errorOf(service().setActiveImage(green)), HomeDashboardError::notFound);

    // The hashes come from the answer to the first deletion and stay valid, since making red
    // active changed no hash.
    ASSERT_TRUE(service().deleteImage(deleted.value().images[0].sha256).isSuccess());
    ASSERT_TRUE(service().deleteImage(deleted.value().images[1].sha256).isSuccess());
    EXPECT_TRUE(storedDashboard().images.empty());
    // The refused second deletion of green is not counted.
    EXPECT_EQ(usageCount("home_images_deleted"), 3);
}

// --- The sync payload ---

struct ImageBlobsCase {
    const char* name;
    int missingBlobs;  // of the two images, the last ones' blobs are missing
    // Also the number of images whose bytes can be read. With 0 the payload has no "imageBlobs"
    // key at all, rather than an empty object.
    std::size_t entries;
};

class HomeDashboardImageBlobsTest : public HomeDashboardServiceTest,
                                    public ::testing::WithParamInterface<ImageBlobsCase> {};

// Both pictures are stored in each case, and made-up hashes then take their place in the document,
// the second image's first. With one missing the images are red and an unknown hash; with two,
// neither can be read.
TEST_P(HomeDashboardImageBlobsTest, ThePayloadCarriesTheBytesOfTheImagesThatCanBeRead) {
    const QString red = stored(picture(Qt::red), "image/jpeg", picture(Qt::red, "JPEG", 2));
    const QString blue = stored(picture(Qt::blue), "image/png");
    const QString first = GetParam().missingBlobs >= 2 ? missingHash('a') : red;
    const QString second = GetParam().missingBlobs >= 1 ? missingHash('b') : blue;
    storeImages({image(first, true, layer->attachmentBlobs().getBySha256(red).value().thumbnailSha256),
                 image(second, false)});
    test::clearOutbox(layer->appSettings(), "u1");

    ASSERT_TRUE(service().addTodo("Buy chalk").isSuccess());
    const std::vector<Json> payloads = dashboardPayloads();
    ASSERT_EQ(payloads.size(), 1u);
    const Json& payload = payloads[0];
    std::vector<std::string> keys;
    for (const auto& item : payload.items()) keys.push_back(item.key());
    if (GetParam().entries == 0) {
        EXPECT_EQ(keys, (std::vector<std::string>{"updatedAt", "state"}));
    } else {
        // The keys are compared in their order, so moving one in the payload fails the test as
        // well.
        EXPECT_EQ(keys, (std::vector<std::string>{"updatedAt", "state", "imageBlobs"}));
        EXPECT_EQ(payload["imageBlobs"].size(), GetParam().entries);
        // Red is the last to be replaced, so its entry is there whenever at least one image can be
        // read. It is also the one with a thumbnail, which accounts for the two thumbnail keys.
        const Json& entry = payload["imageBlobs"][red.toStdString()];
        std::vector<std::string> entryKeys;
        for (const auto& item : entry.items()) entryKeys.push_back(item.key());
        EXPECT_EQ(entryKeys, (std::vector<std::string>{"sha256", "mimeType", "bytesBase64", "thumbnailSha256",
                                                       "thumbnailBytesBase64"}));
        EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(entry["bytesBase64"].get<std::string>())),
                  picture(Qt::red));
    }
    // The payload's time is that of the document. The clock has not been moved, so it is the
    // fixture's starting time.
    EXPECT_EQ(payload["updatedAt"], payload["state"]["updatedAt"]);
    EXPECT_EQ(payload["updatedAt"], "2024-06-01T12:00:00.000Z");
}

// The entries expected are the two images less the missing ones: 2, 1 and 0.
INSTANTIATE_TEST_SUITE_P(Blobs, HomeDashboardImageBlobsTest,
                         ::testing::Values(ImageBlobsCase{"BothRead", 0, 2}, ImageBlobsCase{"OneMissing", 1, 1},
                                           ImageBlobsCase{"BothMissing", 2, 0}),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

// The stored queue entry and the payload read from it differ: the entry holds no picture bytes,
// and reading the queue supplies them.
TEST_F(HomeDashboardServiceTest, ABurstOfChangesQueuesOneEntryWithoutBytesThatReadsAsTheLastDocument) {
    test::clearOutbox(layer->appSettings(), "u1");
    addedImage(picture(Qt::red), "Red");
    ASSERT_TRUE(service().addTodo("Buy chalk").isSuccess());
    addedImage(picture(Qt::blue), "Blue");

    for (const QString& entry : test::storedOutbox(layer->appSettings(), "u1"))
        EXPECT_FALSE(entry.contains("bytesBase64")) << entry.left(200).toStdString();
    // Three changes leave one payload. It equals one built afresh from the last document, so it
    // holds both images and the note added between them.
    const std::vector<Json> payloads = dashboardPayloads();
    ASSERT_EQ(payloads.size(), 1u);
    const HomeDashboardState last = storedDashboard();
    EXPECT_EQ(payloads[0], homeDashboardSyncPayload(last, homeDashboardImageBlobsPayload(last, attachments)));
    EXPECT_EQ(payloads[0]["imageBlobs"].size(), 2u);
    EXPECT_EQ(payloads[0]["state"]["images"][0]["displayName"], "Blue");
    EXPECT_EQ(payloads[0]["state"]["todoNotes"].size(), 1u);

    // A change after the queue was read (a push on its way) is queued anew, as the document then.
    const auto dashboardEntryId = [this] {
        // Gives the id of the waiting dashboard entry, or an empty string if there is none.
        for (const DeltaSyncQueuedMutation& change : queued())
            if (change.entityKind == "home_dashboard") return change.clientMutationId;
        return QString();
    };
    const QString readId = dashboardEntryId();
    ASSERT_TRUE(service().addTodo("Mark the essays").isSuccess());
    ASSERT_EQ(dashboardPayloads().size(), 1u);
    // There is still one entry, but under another id, so the one read earlier can be told from the
    // one that holds the second note.
    EXPECT_NE(dashboardEntryId(), readId);
    EXPECT_EQ(dashboardPayloads()[0]["state"]["todoNotes"].size(), 2u);
}

// The picture can be read and its thumbnail cannot. The entry keeps its three other keys, the
// hash, the type and the bytes, instead of being dropped.
TEST_F(HomeDashboardServiceTest, AThumbnailFileThatCannotBeReadOnlyLeavesItsKeysOut) {
    const QString red = stored(picture(Qt::red), "image/png");
    storeImages({image(red, true, missingHash('c'))});
    ASSERT_TRUE(service().addTodo("Buy chalk").isSuccess());
    // Taken as a copy, because the list of payloads is a temporary that ends with this statement.
    const Json entry = dashboardPayloads().back()["imageBlobs"][red.toStdString()];
    EXPECT_EQ(entry.size(), 3u);
    EXPECT_FALSE(entry.contains("thumbnailSha256"));
}

// --- Failures after and before the store ---

TEST_F(HomeDashboardServiceTest, AnOutboxThatFailsAfterTheSaveStillAnswersTheStoredNoteAndTheNextChangeQueuesAll) {
    // The outbox writes through its own settings store, so refusing its keys leaves the saving of
    // the document untouched. The note is stored and counted, and the call succeeds although
    // nothing was queued.
    test::clearOutbox(layer->appSettings(), "u1");
    outboxSettings.refusedPrefix = kOutboxPrefix;
    const auto added = service().addTodo("Buy chalk");
    ASSERT_TRUE(added.isSuccess());
    EXPECT_EQ(noteTexts(), QStringList{"Buy chalk"});
    EXPECT_TRUE(dashboardPayloads().empty());
    EXPECT_EQ(usageCount("home_notes_created"), 1);

    outboxSettings.refusedPrefix.clear();
    ASSERT_TRUE(service().addTodo("Mark the essays").isSuccess());
    const std::vector<Json> payloads = dashboardPayloads();
    ASSERT_EQ(payloads.size(), 1u);
    // Each payload carries the whole document, so the next change also brings the note whose own
    // entry was refused.
    EXPECT_EQ(payloads[0]["state"]["todoNotes"].size(), 2u);
}

// Here the refused write is that of the document itself, which comes before the queue and the
// usage count, so neither of them is reached.
TEST_F(HomeDashboardServiceTest, ASaveThatFailsAnswersAStorageErrorAndQueuesAndCountsNothing) {
    test::clearOutbox(layer->appSettings(), "u1");
    refuseNextWriteTo("app_settings");
    EXPECT_EQ(errorOf(service().addTodo("Buy chalk")), HomeDashboardError::storageError);
    EXPECT_TRUE(dashboardPayloads().empty());
    EXPECT_EQ(usageCount("home_notes_created"), 0);
}

// --- The one-time image backfill ---

class HomeDashboardBackfillTest : public HomeDashboardServiceTest {
protected:
    // The flag is kept per user id. It has no value until the marker is set, which is what
    // EXPECT_FALSE checks on an optional; comparing with true checks the stored value.
    std::optional<bool> marker(const QString& userId) {
        return layer->appSettings().read("home_dashboard.image_sync_backfill." + userId).value().flag();
    }
    // Opening a watch is what starts the backfill, and nothing else of the watch is needed, so it
    // is dropped at once.
    void watchOnce() {
        const SharedWatch<HomeDashboardState> watch = service().watchState();
        (void)watch;
    }
};

// A watch while signed out sets no marker. The first watch after u1 signs in queues the images and
// sets it, the second finds it and queues nothing. The marker belongs to one user, so u2 gets the
// images queued as well.
TEST_F(HomeDashboardBackfillTest, EachSignedInUserGetsTheImagesQueuedOnceAndASignedOutWatchQueuesNothing) {
    const QString red = stored(picture(Qt::red), "image/png");
    storeImages({image(red, true)});

    session.signOut();
    watchOnce();
    session.signIn("u1");
    test::clearOutbox(layer->appSettings(), "u1");
    EXPECT_FALSE(marker("anonymous"));

    watchOnce();
    ASSERT_EQ(dashboardPayloads().size(), 1u);
    EXPECT_TRUE(dashboardPayloads()[0].contains("imageBlobs"));
    EXPECT_EQ(marker("u1"), true);

    test::clearOutbox(layer->appSettings(), "u1");
    watchOnce();
    EXPECT_TRUE(dashboardPayloads().empty());

    session.signIn("u2");
    watchOnce();
    EXPECT_EQ(marker("u2"), true);
    // The outbox is kept per user too, so u2's stored entries are read by name and narrowed to
    // those that mention the dashboard.
    EXPECT_EQ(test::storedOutbox(layer->appSettings(), "u2").filter("home_dashboard").size(), 1);
}

// One image that cannot be read holds back the whole backfill, the readable one included. The
// marker stays unset, so a later watch tries again.
TEST_F(HomeDashboardBackfillTest, AMissingBlobLeavesTheMarkerUnsetAndQueuesNothingAndNoImagesOnlySetsIt) {
    const QString red = stored(picture(Qt::red), "image/png");
    storeImages({image(red, true), image(missingHash('d'), false)});
    test::clearOutbox(layer->appSettings(), "u1");
    watchOnce();
    EXPECT_FALSE(marker("u1"));
    EXPECT_TRUE(dashboardPayloads().empty());

    // With no images there is nothing to send, so the next watch sets the marker without queueing
    // an entry.
    storeImages({});
    test::clearOutbox(layer->appSettings(), "u1");
    watchOnce();
    EXPECT_EQ(marker("u1"), true);
    EXPECT_TRUE(dashboardPayloads().empty());
}

}  // namespace
}  // namespace home_dashboard_service_test
}  // namespace sk
