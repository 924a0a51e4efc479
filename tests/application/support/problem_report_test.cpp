/*
 * Checks the rules for a problem report draft and the way stored reports and upload sessions are
 * read from JSON. Draft rules run as a table: each row feeds one draft to the validator and names
 * the first error expected, or none. The record tests parse rows with wrong or absent fields and
 * compare the fallbacks, then sort a mixed list for the history view. The last test reads an
 * upload session whose header values are not all strings.
 */
#include "application/support/problem_report.h"

#include <gtest/gtest.h>

namespace sk {
namespace problem_report_test {
namespace {

using E = ProblemReportValidationError;

// Fills the content with a repeated letter, so a row varies just the declared type and the byte
// count; no row depends on real image data.
ProblemReportAttachmentDraft image(const char* type = "image/png", qsizetype bytes = 10) {
    return {"layar.png", QString::fromUtf8(type), QByteArray(bytes, 'x')};
}

// Takes whole seconds and scales them to microseconds, so 300 becomes 300,000,000. The default of
// 0 is the epoch, the same time an undated row reads as.
ProblemReportRecord report(ProblemReportStatus status, std::int64_t reportedAtSeconds = 0, QString id = {}) {
    ProblemReportRecord made;
    made.id = std::move(id);
    made.status = status;
    made.reportedAt = Timestamp::fromMicrosecondsSinceEpoch(reportedAtSeconds * 1'000'000);
    return made;
}

// One row of the draft table; an empty error means the draft is accepted.
struct DraftCase {
    const char* name;
    QList<ProblemReportAttachmentDraft> attachments;
    QString description;
    QList<ProblemReportRecord> existing;
    std::optional<ProblemReportValidationError> error;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name on failure instead
// of dumping its fields, which can hold five megabytes.
void PrintTo(const DraftCase& row, std::ostream* out) { *out << row.name; }

class ProblemReportDraftTest : public ::testing::TestWithParam<DraftCase> {};

TEST_P(ProblemReportDraftTest, TheFirstBrokenRuleWins) {
    const DraftCase& row = GetParam();
    EXPECT_EQ(validateProblemReportDraft(row.attachments, row.description, row.existing), row.error);
}

const auto open = ProblemReportStatus::open;
const auto closed = ProblemReportStatus::closed;

// Limits are tested on both sides: 4000 characters pass and 4001 fail, five images pass and six
// fail, 5 * 1024 * 1024 = 5,242,880 bytes pass and one more fails. Rows that break two rules pin
// the order, so a missing description is reported before too many open reports, and an oversized
// first image before an unsupported second one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProblemReportDraftTest,
    ::testing::Values(
        DraftCase{"Blanks", {}, "  \n ", {}, E::missingDescription},
        DraftCase{"FourThousandAfterTrimming", {}, "  " + QString(4000, 'a') + "  ", {}, std::nullopt},
        DraftCase{"FourThousandAndOne", {}, QString(4001, 'a'), {}, E::descriptionTooLong},
        DraftCase{"FiveImages", QList<ProblemReportAttachmentDraft>(5, image()), "Rosak", {}, std::nullopt},
        DraftCase{"SixValidImages", QList<ProblemReportAttachmentDraft>(6, image()), "Rosak", {}, E::tooManyAttachments},
        DraftCase{"ImageJpg", {image("image/jpg")}, "Rosak", {}, E::unsupportedAttachmentType},
        DraftCase{"ImageGif", {image("image/gif")}, "Rosak", {}, E::unsupportedAttachmentType},
        DraftCase{"ExactlyFiveMegabytes", {image("image/jpeg", 5'242'880)}, "Rosak", {}, std::nullopt},
        DraftCase{"OneByteMore", {image("image/jpeg", 5'242'881)}, "Rosak", {}, E::attachmentTooLarge},
        DraftCase{"TheFirstBadImageDecides", {image("image/png", 5'242'881), image("image/gif")}, "Rosak", {},
                  E::attachmentTooLarge},
        DraftCase{"OneOpenReport", {}, "Rosak", {report(open), report(closed)}, std::nullopt},
        DraftCase{"TwoOpenReports", {}, "Rosak", {report(open), report(open)}, E::tooManyOpenReports},
        DraftCase{"TwoOpenReportsButNoDescription", {}, "", {report(open), report(open)}, E::missingDescription}),
    [](const ::testing::TestParamInfo<DraftCase>& row) { return std::string(row.param.name); });

// A numeric id becomes text, an unknown status such as "resolved" falls back to open, and a
// missing time becomes the epoch.
TEST(ProblemReportRecordTest, RowsReadLeniently) {
    const ProblemReportRecord read = ProblemReportRecord::fromJson(Json::parse(R"({
        "id": 42, "description": "Eksport gagal", "status": "resolved", "closing_note": null,
        "closed_by": "x", "problem_report_attachments": [{"id": "a1", "filename": "layar.png", "size_bytes": 9}, 7]})"));
    EXPECT_EQ(read.id, "42");
    EXPECT_EQ(read.status, ProblemReportStatus::open);
    EXPECT_EQ(read.reportedAt, Timestamp::fromMicrosecondsSinceEpoch(0));
    // The bare 7 in the attachment array is dropped without failing the row, and the object before
    // it survives.
    EXPECT_EQ(read.attachments, (QList<ProblemReportAttachmentRecord>{{"a1", "layar.png"}}));
    EXPECT_EQ(read.closingNote, std::nullopt);

    const ProblemReportRecord done = ProblemReportRecord::fromJson(
        Json::parse(R"({"status":"closed","reported_at":"2024-06-01T12:00:00Z","closing_note":"Dibaiki.","attachments":[]})"));
    EXPECT_EQ(done.status, ProblemReportStatus::closed);
    EXPECT_EQ(done.reportedAt, Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000));
    EXPECT_EQ(done.closingNote, "Dibaiki.");
}

// Status outranks time: o-undated, at 0 seconds, still comes before c-new at 300. Within each
// status the larger time leads.
TEST(ProblemReportRecordTest, TheHistoryPutsOpenFirstThenNewerFirstAndLeavesItsInputAlone) {
    const QList<ProblemReportRecord> reports = {report(closed, 300, "c-new"), report(open, 0, "o-undated"),
                                                report(closed, 100, "c-old"), report(open, 200, "o-new"),
                                                report(open, 50, "o-old")};
    const QList<ProblemReportRecord> sorted = sortProblemReportsForHistory(reports);
    QStringList order;
    for (const ProblemReportRecord& each : sorted) order.append(each.id);
    EXPECT_EQ(order, (QStringList{"o-new", "o-old", "o-undated", "c-new", "c-old"}));
    EXPECT_EQ(reports[0].id, "c-new");
    EXPECT_EQ(countOpenProblemReports(reports), 3);
}

TEST(ProblemReportUploadSessionTest, HeadersAreReadAsText) {
    const ProblemReportUploadSession session = ProblemReportUploadSession::fromJson(
        Json::parse(R"({"objectKey":"u/1.png","uploadUrl":"https://storage.example/u/1.png","headers":{"x-upsert":false,"x-n":"1"},"extra":1})"));
    EXPECT_EQ(session.objectKey, "u/1.png");
    EXPECT_EQ(session.uploadUrl, QUrl("https://storage.example/u/1.png"));
    ASSERT_EQ(session.headers.size(), 2u);
    // The boolean false becomes the text "false". Headers keep the document's order, since x-n
    // would come first if they were sorted by name.
    EXPECT_EQ(session.headers[0], (std::pair<QString, QString>("x-upsert", "false")));
}

}  // namespace
}  // namespace problem_report_test
}  // namespace sk
