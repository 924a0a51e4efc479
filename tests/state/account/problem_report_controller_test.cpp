/*
 * Exercises the form for sending a problem report with evidence images, from picking files to the
 * notification the user sees. The controller takes its account, history, picker and URL opener
 * from callbacks on the fixture, while reports go through the real service to a test backend.
 * Picked files are read up to a limit, typed by their bytes and kept as drafts; sending validates
 * them together with the description before anything goes out. A test signs in and loads the
 * history first, then builds the controller, acts, and reads its state, the backend's requests and
 * the queue of notifications.
 */
#include "state/account/problem_report_controller.h"

#include "application/account/hosted_backend_fixture.h"
#include "application/support/problem_report_service.h"
#include "state/notifications/app_notification_host_controller.h"

#include <QCoreApplication>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace problem_report_controller_test {
namespace {

using testbackend::FunctionCall;
using testbackend::HttpResponse;

// The lengths are given so that exactly these bytes are used: eight for PNG and four for JPEG. The
// tests put text after them, since the type is decided by the start of the file and the rest need
// not be a real picture.
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray kJpegSignature("\xFF\xD8\xFF\xE0", 4);

QByteArray pngBytes(const char* body = "png body") { return kPngSignature + body; }
QByteArray jpegBytes(const char* body = "jpeg body") { return kJpegSignature + body; }

// A chosen file that hands over `bytes`, cut to what the reader asks for, and tells how much it was
// asked for.
ChosenEvidenceImage chosen(const QString& name, std::optional<QByteArray> bytes, qsizetype* asked = nullptr) {
    // The closure holds its own copy of the bytes, and the coroutine reads them through that
    // closure, which must therefore live until the read ends. Empty bytes in the optional stand
    // for a file that cannot be read, unlike an empty array, which is a file of no length.
    return {name, [bytes, asked](qsizetype maxBytes) -> QCoro::Task<std::optional<QByteArray>> {
                if (asked) *asked = maxBytes;
                if (!bytes) co_return std::nullopt;
                co_return bytes->left(maxBytes);
            }};
}

// The page's inputs over the real report service against the test backend; the account and the
// history are the test's, and reloading the history reads it from the backend again.
class ProblemReportControllerTest : public test::HostedBackendFixture {
protected:
    // The callbacks capture the fixture and look at its fields on each call, so a test can change
    // the next pick or a failure after the controller exists. The controller must not outlive the
    // fixture; the tests hold it in a local variable for that reason.
    ProblemReportInputs inputs() {
        return ProblemReportInputs{
            .account = [this] { return account; },
            .history = [this] { return history; },
            .reloadHistory =
                [this] {
                    ++historyReloads;
                    // The new history is in place before the callback returns, so the controller
                    // can read it straight after asking for the reload.
                    history = AsyncValue<QList<ProblemReportRecord>>::data(
                        test::awaitOrThrow(service.loadOwnReports()));
                },
            .submit =
                [this](QList<ProblemReportAttachmentDraft> drafts, QString description) {
                    return service.submitReport(std::move(drafts), std::move(description));
                },
            .pickImages =
                [this] {
                    // Thrown before the count goes up, so a picker that fails is not counted as
                    // opened.
                    if (pickFailure) throw std::runtime_error(pickFailure->toStdString());
                    ++picks;
                    return nextPick;
                },
            .openUrl =
                [this](const QUrl& address) {
                    // Noted before the answer is given, so an address that was refused also
                    // appears in the list and the order of attempts can be checked.
                    openedAddresses.append(address);
                    return !refusedAddresses.contains(address.scheme());
                },
            .follow = {},
            .malayTexts = [this] { return malay; },
        };
    }
    std::unique_ptr<ProblemReportController> makeController() {
        return std::make_unique<ProblemReportController>(inputs(), AppNotificationService(host));
    }
    // Reads the history from the backend once, so rows a test wants in it must be set before this
    // call. The account is filled in by hand with the same user id that the backend rows use.
    void signInWithHistory() {
        signIn();
        AuthAccount teacher;
        teacher.userId = teacherId;
        account = AsyncValue<AuthAccount>::data(teacher);
        history = AsyncValue<QList<ProblemReportRecord>>::data(test::awaitOrThrow(service.loadOwnReports()));
    }
    // Every notification shown so far, in order; each is dismissed once read.
    QList<AppNotificationRequest> notifications() {
        QList<AppNotificationRequest> seen;
        // Dismissing the active notification lets the next one come up, perhaps on a later turn,
        // so a turn with none active goes on instead of stopping. At most one is taken per turn,
        // which limits a call to 20.
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents();
            if (!host.state().active) continue;
            seen.append(host.state().active->request);
            host.dismiss(host.state().active->id);
        }
        return seen;
    }
    // Also drains the queue, so a following call counts just what was shown since. With none or
    // several the failure is recorded and nothing is returned, and the caller's own assertion then
    // ends the test.
    std::optional<AppNotificationRequest> onlyNotification() {
        const QList<AppNotificationRequest> seen = notifications();
        EXPECT_EQ(seen.size(), 1);
        if (seen.size() != 1) return std::nullopt;
        return seen.front();
    }
    // Replaces the files the picker will offer and waits for the whole pick, so the drafts can be
    // read as soon as it returns. The files stay set for later picks.
    void pick(ProblemReportController& controller, std::vector<ChosenEvidenceImage> files) {
        nextPick = std::move(files);
        test::awaitOrThrow(controller.pickAttachments());
    }

    ProblemReportService service{*client, timers};
    AppNotificationHostController host{timers};
    // Starts as a loaded account without a user id, which is how signed out looks to the
    // controller. Tests that need a user replace it before they build the controller.
    AsyncValue<AuthAccount> account = AsyncValue<AuthAccount>::data(AuthAccount{});
    AsyncValue<QList<ProblemReportRecord>> history = AsyncValue<QList<ProblemReportRecord>>::data({});
    int historyReloads = 0;
    std::vector<ChosenEvidenceImage> nextPick;
    std::optional<QString> pickFailure;
    int picks = 0;
    QList<QUrl> openedAddresses;
    QStringList refusedAddresses;
    bool malay = false;
};

TEST(EvidenceImageContentType, ComesFromTheSignatureOfAFileNamedAsAPicture) {
    // Both conditions must hold: the name ends in a picture suffix, in upper or lower case, and
    // the bytes start with a known signature. The suffix does not choose the type. PNG bytes named
    // .bmp give none, and so do seven of the eight signature bytes. The GIF rows state their
    // length because the data ends in a zero byte, which would otherwise be taken as the end of
    // the string.
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<QString> type;
    } rows[] = {
        {"shot.png", pngBytes(), QStringLiteral("image/png")},
        {"SHOT.JPEG", jpegBytes(), QStringLiteral("image/jpeg")},
        {"photo.Jpg", jpegBytes(), QStringLiteral("image/jpeg")},
        // A ".png" that holds JPEG bytes is sent as what it is.
        {"screen.png", jpegBytes(), QStringLiteral("image/jpeg")},
        {"screen.jpg", pngBytes(), QStringLiteral("image/png")},
        {"notes.png", QByteArray("just some text"), std::nullopt},
        {"anim.gif", QByteArray("GIF89a\x01\x00", 8), std::nullopt},
        {"anim.png", QByteArray("GIF89a\x01\x00", 8), std::nullopt},
        {"shot.bmp", pngBytes(), std::nullopt},
        {"empty.png", QByteArray(), std::nullopt},
        {"short.png", kPngSignature.left(7), std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(evidenceImageContentType(QString::fromUtf8(row.name), row.bytes), row.type) << row.name;
    }
}

TEST(ProblemReportValidationMessage, HasEveryErrorsSentenceInBothLanguages) {
    EXPECT_EQ(problemReportValidationMessage(ProblemReportValidationError::missingDescription, false),
              "Describe the problem before sending the report.");
    EXPECT_EQ(problemReportValidationMessage(ProblemReportValidationError::attachmentTooLarge, true),
              "Setiap imej bukti mesti kekal bawah 5 MB.");
    EXPECT_EQ(problemReportValidationMessage(ProblemReportValidationError::tooManyOpenReports, false),
              "This account already has two open problem reports. Wait for support to close one first.");
    for (ProblemReportValidationError error :
         {ProblemReportValidationError::missingDescription, ProblemReportValidationError::descriptionTooLong,
          ProblemReportValidationError::tooManyAttachments,
          ProblemReportValidationError::unsupportedAttachmentType,
          ProblemReportValidationError::attachmentTooLarge,
          ProblemReportValidationError::tooManyOpenReports}) {
        EXPECT_FALSE(problemReportValidationMessage(error, false).isEmpty());
        // Different texts show that the language flag reaches each of these errors and that no
        // sentence was left in English for both.
        EXPECT_NE(problemReportValidationMessage(error, false), problemReportValidationMessage(error, true));
    }
}

TEST_F(ProblemReportControllerTest, WithThreeHeldFourChosenAddTheFirstTwoAndSaySo) {
    signInWithHistory();
    auto controller = makeController();
    pick(*controller,
         {chosen("a.png", pngBytes()), chosen("b.png", pngBytes()), chosen("c.jpg", jpegBytes())});
    ASSERT_EQ(controller->state().drafts.size(), 3);
    // Clears anything the first pick may have shown, so the single notification checked below
    // belongs to the second.
    notifications();

    pick(*controller, {chosen("d.png", pngBytes()), chosen("e.png", pngBytes()), chosen("f.png", pngBytes()),
                       chosen("g.png", pngBytes())});
    // Five images are the limit: three held leave room for two, so of the four chosen d and e are
    // added and f and g are dropped.
    ASSERT_EQ(controller->state().drafts.size(), 5);
    EXPECT_EQ(controller->state().drafts[3].filename, "d.png");
    EXPECT_EQ(controller->state().drafts[4].filename, "e.png");
    const auto told = onlyNotification();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->type, AppNotificationType::info);
    EXPECT_EQ(told->message, "Only the first 2 new image(s) were added.");
    EXPECT_FALSE(controller->state().picking);

    // Full: the picker does not even open.
    const int picksBefore = picks;
    // The picker would still offer the four files from before, so an unchanged count shows that
    // the controller stopped before asking it.
    test::awaitOrThrow(controller->pickAttachments());
    EXPECT_EQ(picks, picksBefore);
    const auto full = onlyNotification();
    ASSERT_TRUE(full);
    EXPECT_EQ(full->type, AppNotificationType::warning);
    EXPECT_EQ(full->message, "You have reached the evidence image limit for this report.");
}

TEST_F(ProblemReportControllerTest, AnUpperCaseJpegKeepsItsNameAndAGifOrTextIsUnreadable) {
    signInWithHistory();
    malay = true;
    auto controller = makeController();
    // Three of the four are refused for different reasons: a suffix that is not accepted, bytes
    // without a signature, and a file that cannot be read. One usable image is enough to keep the
    // pick, and the refused ones share a single warning.
    pick(*controller,
         {chosen("SHOT.JPEG", jpegBytes()), chosen("moving.gif", QByteArray("GIF89a....")),
          chosen("notes.png", QByteArray("hello, not a picture")), chosen("gone.png", std::nullopt)});
    ASSERT_EQ(controller->state().drafts.size(), 1);
    EXPECT_EQ(controller->state().drafts[0],
              (ProblemReportAttachmentDraft{"SHOT.JPEG", "image/jpeg", jpegBytes()}));
    const auto told = onlyNotification();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->type, AppNotificationType::warning);
    EXPECT_EQ(told->message, "Sesetengah fail yang dipilih tidak dapat dibaca sebagai imej PNG atau JPEG.");

    // Nothing usable at all.
    pick(*controller, {chosen("moving.gif", QByteArray("GIF89a...."))});
    EXPECT_EQ(controller->state().drafts.size(), 1);
    const auto none = onlyNotification();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->message, "Tidak dapat memilih imej bukti sekarang.");

    // A cancelled picker tells nothing.
    pick(*controller, {});
    EXPECT_TRUE(notifications().isEmpty());
}

TEST_F(ProblemReportControllerTest, APickerThatFailsGivesAnErrorAndLeavesTheDrafts) {
    signInWithHistory();
    auto controller = makeController();
    // The text of the exception is for telling the failure apart in code; the user gets the
    // general sentence checked below, with none of this in it.
    pickFailure = QStringLiteral("StorageException(status: 500, reasonPhrase: the picker failed)");
    test::awaitOrThrow(controller->pickAttachments());
    const auto told = onlyNotification();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->type, AppNotificationType::error);
    EXPECT_EQ(told->message, "Unable to pick evidence images right now.");
    // The picking flag has to be cleared on the failing path too, or the page would stay busy
    // after an error.
    EXPECT_FALSE(controller->state().picking);
    EXPECT_TRUE(controller->state().drafts.isEmpty());
}

TEST_F(ProblemReportControllerTest, ALargeFileIsReadOnlyToTheLimitAndThenRefusedAsTooLarge) {
    signInWithHistory();
    auto controller = makeController();
    QByteArray huge = pngBytes();
    // Growing the array keeps the PNG signature at the front, so the file passes the type check
    // and its size is the one thing wrong with it.
    huge.resize(20 * 1024 * 1024, 'x');
    qsizetype asked = 0;
    pick(*controller, {chosen("huge.png", huge, &asked)});
    // The limit is 5 × 1024 × 1024 = 5,242,880 bytes, and the reader asks for one more. A file cut
    // at 5,242,881 is still seen as too large, without the full 20 MB being held in memory.
    EXPECT_EQ(asked, 5'242'881);
    // Picking accepts the cut file as a draft and says nothing. The size is judged when the report
    // is sent, so the one notification below comes from sending.
    ASSERT_EQ(controller->state().drafts.size(), 1);
    EXPECT_EQ(controller->state().drafts[0].bytes.size(), 5'242'881);
    controller->setDescription(QStringLiteral("The export stops."));
    test::awaitOrThrow(controller->submitReport());
    EXPECT_EQ(controller->state().validationError, ProblemReportValidationError::attachmentTooLarge);
    const auto told = onlyNotification();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->message, "Each evidence image must stay under 5 MB.");
    // Validation comes before the first step of the upload, so not even an upload address was
    // asked for.
    EXPECT_EQ(backend.routes().requestCount("functions.problem-report-upload-url"), 0);
}

TEST_F(ProblemReportControllerTest, RemovingKeepsTheOrderAndIgnoresAnIndexOutsideTheList) {
    signInWithHistory();
    auto controller = makeController();
    pick(*controller,
         {chosen("a.png", pngBytes()), chosen("b.png", pngBytes()), chosen("c.png", pngBytes())});
    const ProblemReportPageState before = controller->state();
    // The valid indexes are 0 to 2, so 3 is the first one past the end. Each of these calls must
    // leave the whole state equal, not just the number of drafts.
    for (int outside : {-1, 3, 40}) controller->removeAttachment(outside);
    EXPECT_EQ(controller->state(), before);
    controller->removeAttachment(1);
    ASSERT_EQ(controller->state().drafts.size(), 2);
    EXPECT_EQ(controller->state().drafts[0].filename, "a.png");
    EXPECT_EQ(controller->state().drafts[1].filename, "c.png");
}

TEST_F(ProblemReportControllerTest, ADescriptionOfSpacesOrOverTheLimitIsRefusedWithItsSentence) {
    signInWithHistory();
    auto controller = makeController();
    // The first description has characters but none that count. The second has 4001 letters
    // between spaces, so it is one over the limit of 4000 even when the spaces around it are left
    // out.
    const struct {
        QString description;
        ProblemReportValidationError error;
        const char* message;
    } rows[] = {
        {QStringLiteral("      "), ProblemReportValidationError::missingDescription,
         "Describe the problem before sending the report."},
        {QStringLiteral("  ") + QString(4001, QLatin1Char('a')) + QStringLiteral("  "),
         ProblemReportValidationError::descriptionTooLong, "Keep the description under 4000 characters."},
    };
    for (const auto& row : rows) {
        controller->setDescription(row.description);
        test::awaitOrThrow(controller->submitReport());
        EXPECT_EQ(controller->state().validationError, row.error);
        const auto told = onlyNotification();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->type, AppNotificationType::warning);
        EXPECT_EQ(told->message, row.message);
    }
    EXPECT_EQ(backend.routes().requestCount("functions.problem-report-create"), 0);
}

TEST_F(ProblemReportControllerTest, TwoOpenReportsStopANewOneAndNothingIsSent) {
    // Set before signing in, because the history is loaded there. The user id replaces every %1 in
    // the text, so all three reports belong to the signed-in teacher.
    backend.setRows("problem_reports", Json::parse(QString(R"([
        {"id":"o1","user_id":"%1","status":"open","reported_at":"2024-06-01T00:00:00Z"},
        {"id":"o2","user_id":"%1","status":"open","reported_at":"2024-06-02T00:00:00Z"},
        {"id":"c1","user_id":"%1","status":"closed","reported_at":"2024-06-03T00:00:00Z"}])")
                                                       .arg(teacherId)
                                                       .toStdString()));
    signInWithHistory();
    auto controller = makeController();
    // Three reports are in the history, but the closed one does not count towards the limit of
    // two.
    EXPECT_EQ(controller->state().openCount, 2);
    EXPECT_TRUE(controller->state().openLimitReached());
    controller->setDescription(QStringLiteral("Another problem."));
    test::awaitOrThrow(controller->submitReport());
    const auto told = onlyNotification();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->type, AppNotificationType::warning);
    EXPECT_EQ(told->message,
              "This account already has two open problem reports. Wait for support to close one first.");
    EXPECT_EQ(backend.routes().requestCount("functions.problem-report-create"), 0);
    // The history is in history order: open first, newest first.
    ASSERT_TRUE(controller->state().history.hasData());
    // The closed report has the latest date of the three, yet it does not come first: being open
    // outranks being new. Of the two open ones, o2 is a day newer than o1.
    EXPECT_EQ(controller->state().history.data().front().id, "o2");
}

TEST_F(ProblemReportControllerTest, ASentReportEmptiesTheFormAndReloadsTheHistory) {
    signInWithHistory();
    auto controller = makeController();
    // A JPEG under a .png name, to follow the detected type all the way to the header of the
    // upload.
    pick(*controller, {chosen("screen.png", jpegBytes("actually a jpeg"))});
    controller->setDescription(QStringLiteral("  The PDF export stops at page 3.  "));
    test::awaitOrThrow(controller->submitReport());

    const Json rows = backend.rows("problem_reports");
    ASSERT_EQ(rows.size(), 1u);
    // The spaces around the typed text are removed before it is stored.
    EXPECT_EQ(rows[0]["description"], "The PDF export stops at page 3.");
    EXPECT_EQ(backend.routes().requestsTo("storage.upload").at(0).header("content-type"), "image/jpeg");
    // One reload per sent report. The record checked next can come from nowhere else, since the
    // history was empty when it was first loaded.
    EXPECT_EQ(historyReloads, 1);
    ASSERT_TRUE(history.hasData());
    EXPECT_EQ(history.data().size(), 1) << "the reloaded history holds the new report";
    EXPECT_TRUE(controller->state().drafts.isEmpty());
    EXPECT_TRUE(controller->state().description.isEmpty());
    EXPECT_FALSE(controller->state().submitting);
    const auto told = onlyNotification();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->type, AppNotificationType::success);
    EXPECT_EQ(told->message, "Problem report submitted. Support can now review it from the issue queue.");
}

TEST_F(ProblemReportControllerTest, AFailedSendKeepsTheFormAndOffersContactSupport) {
    signInWithHistory();
    auto controller = makeController();
    pick(*controller, {chosen("a.png", pngBytes())});
    controller->setDescription(QStringLiteral("Sync never ends."));
    // Fails at the upload of the image, after validation has passed, so this is an error of
    // sending and not a warning about the form.
    backend.routes().failRequests("storage.upload", 500);
    test::awaitOrThrow(controller->submitReport());

    // The drafts and the description stay so the user can try again without picking and typing
    // anew. The history is not reloaded, since no report was sent.
    EXPECT_EQ(controller->state().drafts.size(), 1);
    EXPECT_EQ(controller->state().description, "Sync never ends.");
    EXPECT_FALSE(controller->state().submitting);
    EXPECT_EQ(historyReloads, 0);
    const auto told = onlyNotification();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->type, AppNotificationType::error);
    EXPECT_EQ(told->message, "Unable to upload one of the evidence images right now.");
    ASSERT_TRUE(told->action);
    EXPECT_EQ(told->action->actionLabel(), "Contact Support");

    // The chat link first; a desktop that cannot open it gets the mail.
    refusedAddresses = {QStringLiteral("https")};
    // Refusing https makes the chat link fail, so the action goes on to the mail address. Both
    // attempts are in the list, the refused one first.
    told->action->run();
    ASSERT_EQ(openedAddresses.size(), 2);
    EXPECT_EQ(openedAddresses[0], QUrl(kSupportContacts.telegramUrl));
    EXPECT_EQ(openedAddresses[1].scheme(), "mailto");
    EXPECT_EQ(openedAddresses[1].path(), kSupportContacts.emailAddress);
    // The subject is encoded inside the mail link, and full decoding turns it back into plain text
    // for the comparison.
    EXPECT_EQ(QUrlQuery(openedAddresses[1]).queryItemValue("subject", QUrl::FullyDecoded),
              "Quennet problem report support");

    // Once the chat opens, no mail follows.
    openedAddresses.clear();
    refusedAddresses.clear();
    controller->contactSupport();
    EXPECT_EQ(openedAddresses, QList<QUrl>{QUrl(kSupportContacts.telegramUrl)});
    controller->openCommunityGroup();
    EXPECT_EQ(openedAddresses.last(), QUrl(kSupportContacts.communityTelegramGroupUrl));
}

TEST_F(ProblemReportControllerTest, SignedOutNothingCanBeSentAndTheHistoryIsEmpty) {
    // Built without signing in, on the fixture's first values: an account with no user id and an
    // empty history.
    auto controller = makeController();
    EXPECT_FALSE(controller->state().signedIn);
    EXPECT_FALSE(controller->state().sendEnabled());
    ASSERT_TRUE(controller->state().history.hasData());
    EXPECT_TRUE(controller->state().history.data().isEmpty());
    controller->setDescription(QStringLiteral("Hello"));
    test::awaitOrThrow(controller->submitReport());
    // Sending while signed out ends silently: no request reaches the backend, and no notification
    // explains it. The form is expected to keep the send button off instead.
    EXPECT_TRUE(backend.routes().everyRequest().isEmpty());
    EXPECT_TRUE(notifications().isEmpty());
}

TEST_F(ProblemReportControllerTest, TypingAloneLeavesTheValidationAsItWas) {
    signInWithHistory();
    auto controller = makeController();
    // The form is validated when the controller is built, and an empty description is already an
    // error then.
    EXPECT_EQ(controller->state().validationError, ProblemReportValidationError::missingDescription);
    controller->setDescription(QStringLiteral("Now described."));
    // The error is now out of date, because changing the text does not validate again. Code that
    // reads it after typing must not take it as a verdict on the current text.
    EXPECT_EQ(controller->state().validationError, ProblemReportValidationError::missingDescription);
    pick(*controller, {chosen("a.png", pngBytes())});
    // A change to the drafts validates the whole form again, and the description typed earlier now
    // clears the error.
    EXPECT_EQ(controller->state().validationError, std::nullopt);
}

}  // namespace
}  // namespace problem_report_controller_test
}  // namespace sk
