/*
 * Exercises the problem report service against a fake hosted backend. A submit asks a function for
 * an upload address for an image, sends the bytes to that address, and calls the create function
 * with the object keys; a failed address or upload keeps the create call from being made. The
 * tests replace the backend's functions or make its routes fail or wait, then check the sentence
 * the teacher gets and the requests that arrived. The history is read from the table instead of
 * through a function.
 */
#include "application/support/problem_report_service.h"

#include "application/account/hosted_backend_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace problem_report_service_test {
namespace {

using testbackend::FunctionCall;
using testbackend::HttpRequest;
using testbackend::HttpResponse;

class ProblemReportServiceTest : public test::HostedBackendFixture {
protected:
    static ProblemReportAttachmentDraft draft(const char* name, const char* type, QByteArray bytes) {
        return {QString::fromUtf8(name), QString::fromUtf8(type), std::move(bytes)};
    }
    // The upload-address function answers every call with `answer`.
    void answerUploadAddressWith(Json answer) {
        // The answer is copied into the lambda, which the backend calls after this method has
        // returned. A function added under a name already served takes its place.
        backend.addFunction("problem-report-upload-url", [answer](const FunctionCall&) -> std::optional<HttpResponse> {
            return HttpResponse::json(200, testbackend::jsonText(answer));
        });
    }
    int uploads() { return backend.routes().requestCount("storage.upload"); }

    // Built after the base fixture, whose client and timers it uses; the timers are the test's
    // own, so a time limit can pass without waiting.
    ProblemReportService service{*client, timers};
};

TEST_F(ProblemReportServiceTest, ASubmitWithTwoImagesStoresThemByteForByteAndMakesTheReport) {
    signIn();
    QByteArray png(70'000, Qt::Uninitialized);
    // The remainders run through 0 to 250, so the image holds zero bytes and bytes above 127,
    // which a detour through text would damage.
    for (qsizetype i = 0; i < png.size(); ++i) png[i] = char(i * 31 % 251);
    // The length is given because the data holds a zero byte, where a plain C string would end. 4
    // + 11 + 2 = 17 bytes, the sizeBytes expected below.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0 jpeg body \x00\x01", 17);
    const ProblemReportRecord made = test::awaitOrThrow(
        service.submitReport({draft("satu.png", "image/png", png), draft("dua.jpg", "image/jpeg", jpeg)}, "  Eksport PDF gagal.  "));

    const Json rows = backend.rows("problem_reports");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["description"], "Eksport PDF gagal.");
    EXPECT_EQ(made.description, "Eksport PDF gagal.");
    EXPECT_EQ(made.status, ProblemReportStatus::open);
    ASSERT_EQ(made.attachments.size(), 2);
    EXPECT_EQ(made.attachments[0].filename, "satu.png");
    const Json sent = Json::parse(backend.routes().requestsTo("functions.problem-report-create").at(0).body.toStdString());
    ASSERT_EQ(sent["attachments"].size(), 2u);
    EXPECT_EQ(sent["attachments"][1]["sizeBytes"], 17);
    // Looked up by the key from the create request, which ties the report to the object that was
    // really stored.
    EXPECT_EQ(backend.storedObject("problem-report-evidence", QString::fromStdString(sent["attachments"][0]["objectKey"])), png);
    EXPECT_EQ(backend.storedObject("problem-report-evidence", QString::fromStdString(sent["attachments"][1]["objectKey"])), jpeg);
    // The image went without the session's credentials, with its own type.
    for (const HttpRequest& upload : backend.routes().requestsTo("storage.upload")) {
        // The signed address is itself the permission to upload, so the session's token has no
        // place in this request.
        EXPECT_TRUE(upload.header("authorization").isEmpty());
        EXPECT_TRUE(upload.header("apikey").isEmpty());
        // Tells the store not to replace an object already under that key.
        EXPECT_EQ(upload.header("x-upsert"), "false");
    }
    EXPECT_EQ(backend.routes().requestsTo("storage.upload")[1].header("content-type"), "image/jpeg");
    EXPECT_TRUE(logs.contains("Starting problem report submission with 2 attachment(s)."));
    EXPECT_TRUE(logs.contains("Problem report create call succeeded with 2 uploaded attachment(s)."));
}

TEST_F(ProblemReportServiceTest, ASubmitWithoutImagesOnlyCreatesTheReport) {
    signIn();
    test::awaitOrThrow(service.submitReport({}, "Tiada gambar."));
    EXPECT_EQ(backend.routes().requestCount("functions.problem-report-upload-url"), 0);
    const Json sent = Json::parse(backend.routes().requestsTo("functions.problem-report-create").at(0).body.toStdString());
    // With no images the list is sent empty, not left out.
    EXPECT_EQ(sent["attachments"], Json::array());
}

TEST_F(ProblemReportServiceTest, ASubmitNeedsASignIn) {
    EXPECT_EQ(actionFailureOf(service.submitReport({}, "Rosak")), "Sign in before sending a problem report.");
    EXPECT_TRUE(backend.routes().everyRequest().isEmpty());
}

TEST_F(ProblemReportServiceTest, AnErrorWithBlanksFailsTrimmedBeforeAnyUpload) {
    signIn();
    // The answer holds both an error and an upload address. The error wins, with its blanks
    // trimmed, and neither an upload nor a create call follows.
    answerUploadAddressWith({{"error", "  Too many reports today.  "}, {"uploadUrl", backend.signUpload("b", "p").toStdString()}});
    EXPECT_EQ(actionFailureOf(service.submitReport({draft("a.png", "image/png", "x")}, "Rosak")), "Too many reports today.");
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(backend.routes().requestCount("functions.problem-report-create"), 0);
}

struct RefusedAddressCase {
    const char* name;
    const char* address;
};
// gtest finds this overload through the argument's namespace and prints the row's name instead of
// the struct's raw bytes.
void PrintTo(const RefusedAddressCase& row, std::ostream* out) { *out << row.name; }

class RefusedUploadAddressTest : public ProblemReportServiceTest,
                                 public ::testing::WithParamInterface<RefusedAddressCase> {};

TEST_P(RefusedUploadAddressTest, IsNeverSentTo) {
    signIn();
    // The object key is present, so the address alone decides. The teacher gets the same sentence
    // as for a failed upload, and no report is made without its image.
    answerUploadAddressWith({{"objectKey", "k"}, {"uploadUrl", GetParam().address}});
    EXPECT_EQ(actionFailureOf(service.submitReport({draft("a.png", "image/png", "x")}, "Rosak")),
              "Unable to upload one of the evidence images right now.");
    EXPECT_EQ(backend.routes().requestCount("functions.problem-report-create"), 0);
}

// The last argument names each test after its row. gtest needs these names to be unique and
// without blanks or punctuation, which also binds rows added later.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedUploadAddressTest,
                         ::testing::Values(RefusedAddressCase{"PlainHttpToAnotherHost", "http://storage.example.test/u/1"},
                                           RefusedAddressCase{"AnotherScheme", "ftp://127.0.0.1/u/1"},
                                           RefusedAddressCase{"Empty", ""}),
                         [](const ::testing::TestParamInfo<RefusedAddressCase>& row) { return std::string(row.param.name); });

TEST_F(ProblemReportServiceTest, TheServersHeadersNeverCarryCredentialsOrConnectionHeaders) {
    signIn();
    // The address is signed inside the call because the key starts with the caller's user id,
    // which the call brings along.
    backend.addFunction("problem-report-upload-url", [this](const FunctionCall& call) -> std::optional<HttpResponse> {
        const QString key = call.userId + "/1-a.png";
        const Json answer = {{"objectKey", key.toStdString()},
                             {"uploadUrl", backend.signUpload("problem-report-evidence", key).toStdString()},
                             {"headers",
                              {{"Authorization", "Bearer stolen"}, {"Cookie", "s=1"}, {"Host", "elsewhere.test"},
                               {"Connection", "close"}, {"Content-Type", "image/png"}, {"x-custom", "ya"}}}};
        return HttpResponse::json(200, testbackend::jsonText(answer));
    });
    test::awaitOrThrow(service.submitReport({draft("a.png", "image/png", "gambar")}, "Rosak"));
    const HttpRequest upload = backend.routes().requestsTo("storage.upload").at(0);
    // Authorization, Cookie and Host from the answer are dropped, and the host stays that of the
    // upload address, while x-custom and Content-Type are passed on.
    EXPECT_TRUE(upload.header("authorization").isEmpty());
    EXPECT_TRUE(upload.header("cookie").isEmpty());
    EXPECT_TRUE(upload.header("host").startsWith("127.0.0.1"));
    EXPECT_EQ(upload.header("x-custom"), "ya");
    EXPECT_EQ(upload.header("content-type"), "image/png");
}

TEST_F(ProblemReportServiceTest, FailuresOnTheWayHaveTheirSentences) {
    signIn();
    backend.routes().failRequests("storage.upload", 500);
    EXPECT_EQ(actionFailureOf(service.submitReport({draft("a.png", "image/png", "x")}, "Rosak")),
              "Unable to upload one of the evidence images right now.");
    backend.routes().clearSwitch("storage.upload");

    // This is valid JSON, but report is an array and not an object; the later answer is no JSON at
    // all. Both come with status 200, so the body alone decides which sentence is given.
    backend.addFunction("problem-report-create", [](const FunctionCall&) -> std::optional<HttpResponse> {
        return HttpResponse::json(200, R"({"report":[1]})");
    });
    EXPECT_EQ(actionFailureOf(service.submitReport({}, "Rosak")), "Unexpected report payload from the server.");
    backend.addFunction("problem-report-create", [](const FunctionCall&) -> std::optional<HttpResponse> {
        return HttpResponse::text(200, "ok");
    });
    EXPECT_EQ(actionFailureOf(service.submitReport({}, "Rosak")), "Unexpected response payload from the server.");
}

TEST_F(ProblemReportServiceTest, ASlowUploadAddressHasItsSentence) {
    signIn();
    backend.routes().holdRequests("functions.problem-report-upload-url");
    // The coroutine starts running when it is called and pauses at its first wait, so the test can
    // keep the task and drive the event loop itself.
    QCoro::Task<ProblemReportRecord> pending = service.submitReport({draft("a.png", "image/png", "x")}, "Rosak");
    ASSERT_TRUE(processEventsUntil([&] { return backend.routes().requestCount("functions.problem-report-upload-url") == 1; }));
    // The clock moves only once the request has arrived; moved earlier, the time would pass before
    // the wait for the address had begun. The limit is reached within these 20 seconds.
    timers.advanceMilliseconds(20'000);
    EXPECT_EQ(actionFailureOf(std::move(pending)),
              "Preparing the problem report upload took too long. Check your connection and try again.");
}

TEST_F(ProblemReportServiceTest, TheHistoryIsTheTeachersOwnInHistoryOrder) {
    // Signed out, the history is empty and no request is made, whereas a submit fails.
    EXPECT_TRUE(test::awaitOrThrow(service.loadOwnReports()).isEmpty());
    EXPECT_TRUE(backend.routes().everyRequest().isEmpty());

    signIn();
    backend.setRows("problem_reports",
                    Json::parse(QString(R"([
        {"id":"c1","user_id":"%1","status":"closed","reported_at":"2024-06-03T00:00:00Z","attachments":[]},
        {"id":"o1","user_id":"%1","status":"open","reported_at":"2024-06-01T00:00:00Z","attachments":[{"id":"a","filename":"f.png"}]},
        {"id":"x1","user_id":"someone-else","status":"open","reported_at":"2024-06-04T00:00:00Z"},
        {"id":"o2","user_id":"%1","status":"resolved","reported_at":"2024-06-02T00:00:00Z"}])").arg(teacherId).toStdString()));
    const QList<ProblemReportRecord> history = test::awaitOrThrow(service.loadOwnReports());
    QStringList order;
    for (const ProblemReportRecord& each : history) order.append(each.id);
    // Closed reports go last even when they are newer: c1 has the latest time of the three. Ahead
    // of it the newer comes first, whether resolved or open, so o2 precedes o1. x1 belongs to
    // another user and is left out.
    EXPECT_EQ(order, (QStringList{"o2", "o1", "c1"}));
    EXPECT_EQ(history[1].attachments.size(), 1);
    const HttpRequest select = backend.routes().requestsTo("rest.select").last();
    EXPECT_EQ(select.query.queryItemValue("select", QUrl::FullyDecoded), kProblemReportHistoryColumns);

    // 42P01 is PostgreSQL's code for a table that does not exist. The teacher gets the general
    // sentence, not the database's own text.
    backend.routes().failRequests("rest.select", 404,
                                  R"({"code":"42P01","message":"relation \"public.problem_reports\" does not exist"})");
    EXPECT_EQ(actionFailureOf(service.loadOwnReports()), "Unable to load your problem reports right now.");
}

}  // namespace
}  // namespace problem_report_service_test
}  // namespace sk
