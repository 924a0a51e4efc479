/*
 * Runs photo requests through a real notifier and checks each outcome in four places: the stored
 * document, the notifier's state, the picture bytes in the attachment store and the queue of
 * changes for sync. Tests usually store a starting photo past the notifier, apply one request,
 * then compare these places. Online photos come from routes added to the local backend before the
 * request is applied. Time is moved by hand, through `clock` for stamps and `timers` for the
 * download limit.
 */
#include "state/account/account_profile_photo_notifier.h"

#include "application/await_task.h"
#include "application/images/image_compression_service.h"
#include "application/profile/app_profile_fixture.h"
#include "application/templates/refusing_settings_store.h"
#include "domain/common/digest.h"
#include "support/manual_timer_source.h"
#include "support/param_name.h"
#include "support/task_failure.h"
#include "test-backend/test_backend.h"

#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace account_profile_photo_notifier_test {
namespace {

using Request = AccountProfilePhotoSaveRequest;
using Source = AccountProfilePhotoSource;
using Message = AccountProfilePhotoActionException;

// The notifier over the program's stored data, its attachment store and profile service, with
// online photos served by the local test backend. Its outbox can be made to refuse the queue.
class AccountProfilePhotoNotifierTest : public test::AppProfileFixture {
protected:
    // The backend must be running before a test builds an address from it. A constructor cannot
    // use ASSERT_TRUE, so a failed start is reported here and the test goes on.
    AccountProfilePhotoNotifierTest() { EXPECT_TRUE(backend.start()); }

    // Applies the request and gives the sentence it failed with; none when it succeeded.
    std::optional<QString> apply(Request request) { return test::failureOf(notifier.applySelection(std::move(request))); }

    // Reads the document from the data layer, not from the notifier, so a test can compare what
    // was saved with what the notifier shows.
    std::optional<AccountProfilePhoto> storedPhoto() { return layer->accountProfilePhoto().get().value(); }
    // Stores a photo choice past the notifier, and lets the notifier start from it.
    AccountProfilePhoto storePhoto(std::optional<QString> custom, std::optional<QString> selected, Source source) {
        // Both stamps take the current time. A test that then advances the clock can tell a kept
        // creation time from a newly made one.
        const AccountProfilePhoto photo{std::move(custom), std::move(selected), source, clock.now(), clock.now()};
        EXPECT_TRUE(layer->accountProfilePhoto().update(photo).isSuccess());
        return photo;
    }
    // The hash the picture is stored under once prepared, without storing it.
    QString preparedHashOf(const QByteArray& bytes) {
        // The hash is taken over the prepared bytes, not the bytes passed in, because preparation
        // may change them. A failed preparation gives an empty string.
        const auto prepared = test::awaitTask(processing.prepareImage(bytes));
        return prepared.isSuccess() ? sha256Hex(prepared.value().bytes) : QString();
    }
    // Filters the whole outbox down to photo changes and keeps their order, so a change queued for
    // another kind of entity does not disturb the counts in these tests.
    std::vector<DeltaSyncQueuedMutation> photoQueue() const {
        std::vector<DeltaSyncQueuedMutation> found;
        for (const DeltaSyncQueuedMutation& change : queued())
            if (change.entityKind == "account_profile_photo") found.push_back(change);
        return found;
    }
    // Gives back the address of the file, ready to be used in a request or as the target of a
    // redirect.
    QString served(const QString& path, const QByteArray& bytes, const QByteArray& contentType) {
        return backend.addFile(path, bytes, contentType);
    }

    // The order of these members matters. Each is built from ones declared above it and destroyed
    // before them, so the notifier goes first and never outlives the services it was given.
    testbackend::TestBackend backend;
    test::ManualTimerSource timers{clock};
    ImageCompressionService compression;
    AttachmentProcessingService processing{compression};
    // Passes settings through to the real store until a test sets `refusedPrefix`. Only the
    // notifier's own outbox writes through it, so the data layer's stores keep working when the
    // queue is refused.
    test::RefusingSettingsStore notifierSettings{layer->appSettings()};
    OnlineSyncOutboxService notifierOutbox{notifierSettings, session, outboxIds, clock};
    // Starts as loaded with no photo, not as loading. A photo stored later by `storePhoto` is
    // therefore unknown to it until a request runs.
    AccountProfilePhotoNotifier notifier{
        AsyncValue<std::optional<AccountProfilePhoto>>::data(std::nullopt),
        AccountProfilePhotoParts{layer->accountProfilePhoto(), attachments, processing, profile, notifierOutbox, timers,
                                 clock}};
};

TEST_F(AccountProfilePhotoNotifierTest, ChoosingTheAppPhotoWithoutOneFailsAndChangesNothing) {
    const QString app = stored(picture(Qt::red));
    const AccountProfilePhoto before = storePhoto(app, app, Source::custom);
    // The fifth value drops the stored app photo. Choosing the app photo in the same request, with
    // no new picture given, leaves nothing to choose.
    EXPECT_EQ(apply({Source::custom, {}, {}, AttachmentImageProfile::standard, true, false}), Message::kNoAppPhoto);
    EXPECT_EQ(storedPhoto(), before);
    // The notifier was built with no photo, so showing `before` proves that it takes the stored
    // document even when the request fails.
    EXPECT_EQ(notifier.state(), AsyncValue<std::optional<AccountProfilePhoto>>::data(before));
    EXPECT_TRUE(blobExists(app));
    EXPECT_TRUE(photoQueue().empty());
}

TEST_F(AccountProfilePhotoNotifierTest, ANewAppPhotoIsStoredShownAndQueuedWithoutItsBytes) {
    // The payload below has 12:00:01, one second past the clock's start at 12:00:00. A stamp taken
    // from anywhere but the current clock would show.
    clock.advanceMilliseconds(1'000);
    EXPECT_EQ(apply({Source::custom, {}, picture(Qt::blue), AttachmentImageProfile::capture, false, false}),
              std::nullopt);
    const std::optional<AccountProfilePhoto> photo = storedPhoto();
    ASSERT_TRUE(photo && photo->customImageSha256);
    // A new app picture becomes the selected one too, so both fields hold the same hash.
    EXPECT_EQ(photo->selectedImageSha256, photo->customImageSha256);
    EXPECT_EQ(photo->source, Source::custom);
    EXPECT_EQ(photo->createdAt, clock.now());
    EXPECT_TRUE(blobExists(*photo->customImageSha256));
    EXPECT_EQ(notifier.state(), AsyncValue<std::optional<AccountProfilePhoto>>::data(photo));
    const auto queue = photoQueue();
    // An assertion that stops the test, because the next lines read the first entry.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].entityId, "singleton");
    // Compares the exact text, so the order of the keys and the millisecond format count. The
    // picture appears only as its hash, never as bytes.
    EXPECT_EQ(queue[0].payload.dump(),
              R"({"updatedAt":"2024-06-01T12:00:01.000Z","value":{"customImageSha256":")" +
                  photo->customImageSha256->toStdString() + R"(","selectedImageSha256":")" +
                  photo->customImageSha256->toStdString() +
                  R"(","selectedSource":"custom","createdAt":"2024-06-01T12:00:01.000Z","updatedAt":"2024-06-01T12:00:01.000Z"}})");
}

TEST_F(AccountProfilePhotoNotifierTest, NoneKeepsTheAppPhotoAndQueuesAnUpsertAndRemovingItWhileNoneForgetsIt) {
    const QString app = stored(picture(Qt::red));
    const AccountProfilePhoto before = storePhoto(app, app, Source::custom);
    // Separates the creation time of `before` from now, so the check on `createdAt` fails if
    // applying a request restarts it.
    clock.advanceMilliseconds(1'000);

    EXPECT_EQ(apply({Source::none, {}, {}, AttachmentImageProfile::standard, false, true}), std::nullopt);
    std::optional<AccountProfilePhoto> photo = storedPhoto();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->customImageSha256, app);
    EXPECT_EQ(photo->selectedImageSha256, std::nullopt);
    EXPECT_EQ(photo->source, Source::none);
    EXPECT_EQ(photo->createdAt, before.createdAt);
    // The picture is no longer selected, but the document still names it as the app photo, so its
    // bytes must stay.
    EXPECT_TRUE(blobExists(app));
    ASSERT_EQ(photoQueue().size(), 1u);
    EXPECT_TRUE(photoQueue()[0].isUpsert());

    // The same choice again, but now with the flag that drops the app photo. Only this flag
    // differs from the first request.
    EXPECT_EQ(apply({Source::none, {}, {}, AttachmentImageProfile::standard, true, true}), std::nullopt);
    photo = storedPhoto();
    ASSERT_TRUE(photo);  // a document with no pictures, so the sign-in gate copies nothing again
    EXPECT_EQ(photo->customImageSha256, std::nullopt);
    EXPECT_EQ(photo->selectedImageSha256, std::nullopt);
    EXPECT_EQ(photo->source, Source::none);
    // With the last name for the picture gone from the document, its bytes are deleted as well.
    EXPECT_FALSE(blobExists(app));
}

// Replacing the app photo deletes the old picture unless something else still names it.
struct ReplacedPhotoCase {
    const char* name;
    bool linked;     // an attachment of a record uses the same bytes
    bool avatar;     // a student's avatar uses them
    bool homeImage;  // a home dashboard image uses them
    // Whether the old bytes must survive. In the rows below this is true exactly when one of the
    // three owners is set.
    bool kept;
};

class AccountProfilePhotoReplacedTest : public AccountProfilePhotoNotifierTest,
                                        public ::testing::WithParamInterface<ReplacedPhotoCase> {};

TEST_P(AccountProfilePhotoReplacedTest, TheOldPictureGoesOnlyWhenNothingElseNamesIt) {
    // All owners refer to the picture by this hash, so they share one set of bytes with the old
    // app photo.
    const QString old = stored(picture(Qt::red));
    storePhoto(old, old, Source::custom);
    if (GetParam().linked) {
        // The link alone must protect the bytes; this test creates no record to go with it.
        ASSERT_TRUE(attachments.createLink("record-1", "field-1", old, 0).isSuccess());
    }
    if (GetParam().avatar) {
        Student student;
        student.id = "s1";
        student.classGroupId = "c1";
        student.displayName = "Aina";
        student.avatarImageSha256 = old;
        ASSERT_TRUE(layer->students().create(student).isSuccess());
    }
    if (GetParam().homeImage) {
        HomeDashboardState home = HomeDashboardState::empty(clock.now());
        home.images.push_back(HomeDashboardImage{old});
        ASSERT_TRUE(layer->homeDashboard().save(home).isSuccess());
    }
    EXPECT_EQ(apply({Source::custom, {}, picture(Qt::green), AttachmentImageProfile::standard, false, false}),
              std::nullopt);
    // Green and red pictures have different hashes, so this shows that the replacement really took
    // place before the old bytes are looked for.
    EXPECT_NE(storedPhoto()->customImageSha256, old);
    EXPECT_EQ(blobExists(old), GetParam().kept);
}

// Each row sets at most one owner, so a kind of owner that the cleanup forgets fails under its own
// name.
INSTANTIATE_TEST_SUITE_P(Owners, AccountProfilePhotoReplacedTest,
                         ::testing::Values(ReplacedPhotoCase{"NothingElse", false, false, false, false},
                                           ReplacedPhotoCase{"ALink", true, false, false, true},
                                           ReplacedPhotoCase{"AnAvatar", false, true, false, true},
                                           ReplacedPhotoCase{"AHomeImage", false, false, true, true}),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

// --- The online photo ---

struct OnlinePhotoCase {
    const char* name;
    const char* pictureFormat;  // the answer is a blue picture in this format; none: `body`
    // Used only when `pictureFormat` is null. Otherwise the test draws a picture and this stays
    // empty.
    QByteArray body;
    QByteArray contentType;  // none sent when empty
    int status;
    // The sentence expected from the request; none means that the photo must be stored.
    std::optional<QString> failure;
};

class AccountOnlinePhotoTest : public AccountProfilePhotoNotifierTest,
                               public ::testing::WithParamInterface<OnlinePhotoCase> {};

TEST_P(AccountOnlinePhotoTest, TheAnswerIsCheckedAndDecodedWhateverItsTypeSays) {
    const OnlinePhotoCase& row = GetParam();
    const QByteArray body = row.pictureFormat ? picture(Qt::blue, row.pictureFormat) : row.body;
    // The handler runs later, when the request arrives, so it holds copies of the row and the
    // body. Copying `row` copies the case itself, although it is a reference here.
    backend.routes().add("photo", "GET", "/photo", [row, body](const testbackend::HttpRequest&) {
        testbackend::HttpResponse response{row.status, {}, body, nullptr};
        if (!row.contentType.isEmpty()) response.headers.append({"content-type", row.contentType});
        return std::optional<testbackend::HttpResponse>(response);
    });
    // The spaces around the address are deliberate: they must be trimmed before it is fetched, or
    // even the good rows would fail.
    const auto failure = apply({Source::online, "  " + backend.url() + "/photo ", {}, {}, false, false});
    EXPECT_EQ(failure, row.failure);
    // Exactly one request, also after a failure such as the 404, so a download is not tried again.
    EXPECT_EQ(backend.routes().requestCount("photo"), 1);
    const std::optional<AccountProfilePhoto> photo = storedPhoto();
    // A failed download leaves no document and puts the state back to no photo. The checks after
    // this need a stored photo, so the test ends here.
    if (row.failure) {
        EXPECT_FALSE(photo);
        EXPECT_EQ(notifier.state(), AsyncValue<std::optional<AccountProfilePhoto>>::data(std::nullopt));
        return;
    }
    ASSERT_TRUE(photo && photo->selectedImageSha256);
    EXPECT_EQ(photo->source, Source::online);
    EXPECT_EQ(photo->customImageSha256, std::nullopt);
    // An online picture goes through the same preparation as an app picture. Its hash is therefore
    // that of the prepared bytes, not of the bytes served.
    EXPECT_EQ(*photo->selectedImageSha256, preparedHashOf(body));
}

// The same HTML is refused under text/html, under image/png and with no type at all, so the bytes
// decide. NotFound carries a good picture, which shows that the status is checked as well, and an
// empty body has a sentence of its own.
INSTANTIATE_TEST_SUITE_P(
    Answers, AccountOnlinePhotoTest,
    ::testing::Values(OnlinePhotoCase{"AJpegPicture", "JPEG", {}, "image/jpeg", 200, std::nullopt},
                      OnlinePhotoCase{"NoContentType", "PNG", {}, "", 200, std::nullopt},
                      OnlinePhotoCase{"UpperCaseType", "PNG", {}, "IMAGE/PNG", 200, std::nullopt},
                      OnlinePhotoCase{"Html", nullptr, "<html>sign in</html>", "text/html", 200, Message::kNotAnImage},
                      OnlinePhotoCase{"HtmlWithoutType", nullptr, "<html>sign in</html>", "", 200, Message::kNotAnImage},
                      OnlinePhotoCase{"HtmlCalledAnImage", nullptr, "<html>sign in</html>", "image/png", 200,
                                      Message::kNotAnImage},
                      OnlinePhotoCase{"Empty", nullptr, "", "image/png", 200, Message::kEmpty},
                      OnlinePhotoCase{"NotFound", "PNG", {}, "image/png", 404, Message::kDownloadFailed}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

struct OnlineAddressCase {
    const char* name;
    std::optional<QString> address;
    QString failure;
};

class AccountOnlineAddressTest : public AccountProfilePhotoNotifierTest,
                                 public ::testing::WithParamInterface<OnlineAddressCase> {};

TEST_P(AccountOnlineAddressTest, AnAddressThatCannotBeFetchedSafelyIsRefusedBeforeAnythingIsSent) {
    EXPECT_EQ(apply({Source::online, GetParam().address, {}, {}, false, false}), GetParam().failure);
    // The failure must come from the address itself, so the backend may not have seen a single
    // request.
    EXPECT_TRUE(backend.routes().everyRequest().isEmpty());
    EXPECT_FALSE(storedPhoto());
}

// NoAuthority has a scheme but no host. PlainHttpElsewhere is well formed, so it fails as a
// download and not as an invalid address; the backend's own plain http address is accepted in the
// other tests.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AccountOnlineAddressTest,
    ::testing::Values(OnlineAddressCase{"None", std::nullopt, Message::kNoOnlinePhoto},
                      OnlineAddressCase{"Blank", "   ", Message::kNoOnlinePhoto},
                      OnlineAddressCase{"NoScheme", "photos/me.jpg", Message::kInvalidUrl},
                      OnlineAddressCase{"NoAuthority", "https:///me.jpg", Message::kInvalidUrl},
                      OnlineAddressCase{"PlainHttpElsewhere", "http://photos.example.invalid/me.jpg",
                                        Message::kDownloadFailed},
                      OnlineAddressCase{"AFile", "file:///etc/passwd", Message::kInvalidUrl}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

TEST_F(AccountProfilePhotoNotifierTest, ARedirectIsFollowedOnlyWithinItsScheme) {
    const QString photo = served("me.png", picture(Qt::blue), "image/png");
    backend.routes().add("moved", "GET", "/moved", [photo](const testbackend::HttpRequest&) {
        return std::optional(testbackend::HttpResponse::redirect(photo.toUtf8()));
    });
    backend.routes().add("elsewhere", "GET", "/elsewhere", [this](const testbackend::HttpRequest&) {
        // Only the scheme changes; host, port and path still point at the picture that is served,
        // so the scheme alone causes the refusal.
        return std::optional(testbackend::HttpResponse::redirect(QString(backend.url()).replace("http:", "https:").toUtf8() + "/files/me.png"));
    });
    EXPECT_EQ(apply({Source::online, backend.url() + "/elsewhere", {}, {}, false, false}), Message::kDownloadFailed);
    // The refused redirect is tried first because following the other one would raise this count.
    EXPECT_EQ(backend.routes().requestCount("files.download"), 0);
    EXPECT_EQ(apply({Source::online, backend.url() + "/moved", {}, {}, false, false}), std::nullopt);
    EXPECT_EQ(storedPhoto()->source, Source::online);
}

TEST_F(AccountProfilePhotoNotifierTest, AnAnswerPastTenMegabytesIsStoppedAtTheCap) {
    const auto body = std::make_shared<testbackend::StreamedBody>();
    // 11 × 1024 × 1024 is 11,534,336 bytes, past ten megabytes whether a megabyte is counted as
    // 1,000,000 or 1,048,576 bytes.
    body->length = 11 * 1024 * 1024;
    // Makes the bytes on demand, so the whole body need not be held. They are no picture, yet the
    // failure below is that of a download, so the size stops the request before any decoding.
    body->bytesAt = [](std::int64_t, std::int64_t count) { return QByteArray(static_cast<qsizetype>(count), 'x'); };
    backend.routes().add("large", "GET", "/large", [body](const testbackend::HttpRequest&) {
        testbackend::HttpResponse response{200, {{"content-type", "image/jpeg"}}, {}, body};
        return std::optional(response);
    });
    EXPECT_EQ(apply({Source::online, backend.url() + "/large", {}, {}, false, false}), Message::kDownloadFailed);
    EXPECT_FALSE(storedPhoto());
}

TEST_F(AccountProfilePhotoNotifierTest, ADownloadPastTwentySecondsTimesOut) {
    backend.routes().add("slow", "GET", "/slow", [](const testbackend::HttpRequest&) {
        // No response is given, so the request stays open and only the timer can end it.
        return std::optional<testbackend::HttpResponse>();
    });
    // Started without waiting for it, because the test has to move the time while the download is
    // pending.
    auto applying = notifier.applySelection({Source::online, backend.url() + "/slow", {}, {}, false, false});
    // Waits in real time until the request has arrived, so the manual time moves only once the
    // download is under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.routes().requestCount("slow") == 1; }, 5000));
    // One millisecond short of 20,000 the request must still be loading; the next step reaches the
    // limit exactly.
    timers.advanceMilliseconds(19'999);
    EXPECT_TRUE(notifier.state().isLoading());
    timers.advanceMilliseconds(1);
    EXPECT_EQ(test::failureOf(std::move(applying)), Message::kTimedOut);
}

// --- Failures before and after the document is stored ---

TEST_F(AccountProfilePhotoNotifierTest, AFailureBeforeTheStoreRemovesThePicturesThisCallStored) {
    const QString old = stored(picture(Qt::red));
    const AccountProfilePhoto before = storePhoto(old, old, Source::custom);
    const QString html = served("page", "<html></html>", "text/html");
    // The request holds both a good app picture and an address that serves HTML. The online half
    // fails the whole request, so the green picture must not stay behind.
    EXPECT_EQ(apply({Source::online, html, picture(Qt::green), AttachmentImageProfile::standard, false, false}),
              Message::kNotAnImage);
    // The helper works out the hash without storing the picture, so it cannot disturb this check.
    EXPECT_FALSE(blobExists(preparedHashOf(picture(Qt::green))));
    EXPECT_EQ(storedPhoto(), before);
    EXPECT_EQ(notifier.state(), AsyncValue<std::optional<AccountProfilePhoto>>::data(before));
    EXPECT_TRUE(blobExists(old));
}

TEST_F(AccountProfilePhotoNotifierTest, AQueueThatFailsAfterTheStoreKeepsTheNewPhotoAndItsPicture) {
    const QString old = stored(picture(Qt::red));
    storePhoto(old, old, Source::custom);
    // Set only after the starting photo is in place. From here on, writes to settings keys with
    // this prefix fail.
    notifierSettings.refusedPrefix = "delta_sync.queue.";
    // No failure is reported: once the document is stored, a refused queue does not undo the
    // request or make it fail.
    EXPECT_EQ(apply({Source::custom, {}, picture(Qt::green), AttachmentImageProfile::standard, false, false}),
              std::nullopt);
    const std::optional<AccountProfilePhoto> photo = storedPhoto();
    ASSERT_TRUE(photo && photo->customImageSha256);
    EXPECT_NE(*photo->customImageSha256, old);
    EXPECT_TRUE(blobExists(*photo->customImageSha256));
    // The cleanup of the replaced picture still runs, although the queue was refused.
    EXPECT_FALSE(blobExists(old));
    EXPECT_EQ(notifier.state(), AsyncValue<std::optional<AccountProfilePhoto>>::data(photo));
    EXPECT_TRUE(photoQueue().empty());
}

}  // namespace
}  // namespace account_profile_photo_notifier_test
}  // namespace sk
