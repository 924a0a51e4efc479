/*
 * Checks how a template revision is read from JSON and written back. The reader takes a clock,
 * because a missing or unreadable timestamp becomes the current time; the tests pass a manual
 * clock so that this time is predictable. Other gaps fall back to defaults, with the default
 * summary depending on the kind, but a version in quotes throws.
 */
#include "domain/entities/form_template_revision.h"

#include "domain/common/json_reader.h"
#include "domain/entities/form_template_revision_json.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_template_revision_test {
namespace {

using Kind = FormTemplateRevisionKind;

FormTemplateRevision read(const char* json, const Clock& clock) {
    return formTemplateRevisionFromJson(Json::parse(json), clock);
}

TEST(FormTemplateRevisionJson, EmptyMapReadsAsCreationNow) {
    const test::ManualClock clock;
    const FormTemplateRevision revision = read("{}", clock);
    EXPECT_EQ(revision.kind, Kind::created);
    EXPECT_EQ(revision.version, 1);
    EXPECT_EQ(revision.summary, QStringLiteral("Created form"));
    // Comparing with a second call to now() works because the manual clock does not move by
    // itself.
    EXPECT_EQ(revision.timestamp, clock.now());
    EXPECT_FALSE(revision.authorName || revision.authorDeviceId || revision.authorUserId);
}

TEST(FormTemplateRevisionJson, LenientReads) {
    const test::ManualClock clock;
    struct Case {
        const char* json;
        Kind kind;
        std::int64_t version;
        const char* summary;
    };
    // Kinds match with exact case, so "EDITED" reads as created, and so does the number 7. A blank
    // summary takes the default of the kind that was read. Version 3.9 is cut to 3, and -2 is kept
    // without clamping.
    const Case cases[] = {
        {R"({"kind":"EDITED"})", Kind::created, 1, "Created form"},
        {R"({"kind":"edited","summary":"   "})", Kind::edited, 1, "Saved changes"},
        {R"({"kind":"edited","version":3.9,"summary":" Renamed "})", Kind::edited, 3, "Renamed"},
        {R"({"kind":7,"version":-2})", Kind::created, -2, "Created form"},
    };
    for (const Case& c : cases) {
        const FormTemplateRevision revision = read(c.json, clock);
        EXPECT_EQ(revision.kind, c.kind) << c.json;
        EXPECT_EQ(revision.version, c.version) << c.json;
        EXPECT_EQ(revision.summary, QString::fromUtf8(c.summary)) << c.json;
    }
}

TEST(FormTemplateRevisionJson, VersionOfAnotherKindIsATypeError) {
    const test::ManualClock clock;
    EXPECT_THROW(read(R"({"version":"3"})", clock), JsonError);
}

TEST(FormTemplateRevisionJson, OffsetTimestampIsKeptAsTheSameInstantInUtc) {
    const test::ManualClock clock;
    // 22:05 at eight hours ahead of UTC is 14:05 UTC, which is what the writer must produce.
    const FormTemplateRevision revision = read(R"({"timestamp":"2025-03-04T22:05:00+08:00"})", clock);
    EXPECT_TRUE(revision.timestamp.isUtc());
    EXPECT_EQ(formTemplateRevisionToJson(revision)["timestamp"], "2025-03-04T14:05:00.000Z");
    EXPECT_EQ(read(R"({"timestamp":"yesterday"})", clock).timestamp, clock.now());
}

TEST(FormTemplateRevisionJson, BlankAuthorIsAbsentAndNotWritten) {
    const test::ManualClock clock;
    const FormTemplateRevision revision = read(R"({"authorName":"  ","authorUserId":" u1 "})", clock);
    EXPECT_FALSE(revision.authorName.has_value());
    EXPECT_EQ(revision.authorUserId, QStringLiteral("u1"));
    // The timestamp is the manual clock's starting time, as the input has none. The blank author
    // name and the missing device id leave no keys behind.
    EXPECT_EQ(
        formTemplateRevisionToJson(revision).dump(),
        R"({"version":1,"timestamp":"2023-11-14T22:13:20.000Z","kind":"created","summary":"Created form",)"
        R"("authorUserId":"u1"})");
}

TEST(FormTemplateRevisionJson, RoundTripGivesAnEqualRevision) {
    const test::ManualClock clock;
    FormTemplateRevision revision;
    revision.version = 4;
    // The fraction .123456 needs microsecond precision. Writing only milliseconds would lose the
    // last 456 and the revisions would no longer be equal.
    revision.timestamp = Timestamp::fromMicrosecondsSinceEpoch(1'741'097'100'123'456);
    revision.kind = Kind::edited;
    revision.summary = QStringLiteral("Added a rating");
    revision.authorName = QStringLiteral("Aina");
    revision.authorDeviceId = QStringLiteral("device-1");
    revision.authorUserId = QStringLiteral("user-9");
    EXPECT_EQ(formTemplateRevisionFromJson(formTemplateRevisionToJson(revision), clock), revision);
    EXPECT_EQ(toText(Kind::edited), QStringLiteral("FormTemplateRevisionKind.edited"));
}

}  // namespace
}  // namespace form_template_revision_test
}  // namespace sk
