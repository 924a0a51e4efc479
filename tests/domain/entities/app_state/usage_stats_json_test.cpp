/*
 * Checks the JSON form of usage statistics: lifetime counters, daily buckets and recent events.
 * The state for the round trip is built through recordAction, so it has the shape that real
 * recording gives. usageStatsStateFromJson forgives missing values, unknown names and non-positive
 * counters, but fails with a path on a value of the wrong kind. readUsageStatsStateDocument drops
 * such a value, reports it as a problem and keeps the stored text for a backup.
 */
#include "domain/entities/app_state/usage_stats_json.h"

#include "domain/entities/app_state/iso_time.h"

#include <gtest/gtest.h>

namespace sk {
namespace usage_stats_json_test {
namespace {

using test::isoTime;

// The text must be valid JSON, because the parse result is dereferenced directly; broken texts are
// tested through readUsageStatsStateDocument.
Json parsed(const char* text) { return *parseJson(QString::fromUtf8(text)); }

UsageStatsState readOk(const char* text) {
    const auto result = usageStatsStateFromJson(parsed(text));
    EXPECT_TRUE(result.isSuccess()) << text;
    // EXPECT_TRUE does not end the test, so a failed read still has to return some state for the
    // caller's checks.
    return result.isSuccess() ? result.value() : UsageStatsState{};
}

TEST(UsageStatsJson, EmptyStateWritesNoTimes) {
    // The first and last tracking times are left out when unset, not written as null.
    EXPECT_EQ(
        dumpJson(usageStatsStateToJson(UsageStatsState::empty())),
        QStringLiteral(R"({"schemaVersion":1,"lifetimeCounters":{},"dailyBuckets":[],"recentEvents":[]})"));
}

TEST(UsageStatsJson, RoundTripKeepsEveryField) {
    UsageRecentEvent full;
    full.id = QStringLiteral("9f0c");
    full.timestamp = isoTime("2024-03-01T15:30:00.000123Z");
    full.kind = UsageEventKind::exported;
    full.subject = UsageSubjectKind::savedRecord;
    full.subjectId = QStringLiteral("rec-1");
    full.subjectLabel = QStringLiteral("Kelas 3A — Ujian");
    full.metadata = {{"format", "pdf"}, {"pages", "3"}};
    // Only the time is set, so the text checked below shows the defaults completed and
    // savedRecord. The empty label, subject id and metadata write no keys, but the empty id does.
    UsageRecentEvent bare;
    bare.timestamp = isoTime("2024-02-01T00:00:00Z");

    // The older event is recorded first; the later one then goes in front of it, which leaves bare
    // at index 1.
    const UsageStatsState state = UsageStatsState::empty()
                                      .recordAction(bare, {}, bare.timestamp)
                                      .recordAction(full, {{"exports_pdf", 1}}, full.timestamp);
    const Json json = usageStatsStateToJson(state);
    const auto back = usageStatsStateFromJson(*parseJson(dumpJson(json)));
    ASSERT_TRUE(back.isSuccess()) << toText(back.error()).toStdString();
    EXPECT_EQ(back.value(), state);
    EXPECT_EQ(usageStatsStateToJson(back.value()), json);
    EXPECT_EQ(
        dumpJson(json["recentEvents"][1]),
        QStringLiteral(
            R"({"id":"","timestamp":"2024-02-01T00:00:00.000Z","kind":"completed","subject":"savedRecord"})"));
}

TEST(UsageStatsJson, ReadsLeniently) {
    struct Case {
        const char* name;
        const char* json;
        void (*check)(const UsageStatsState&);
    };
    const Case cases[] = {
        {"non-positive counters dropped, reals cut",
         R"({"lifetimeCounters":{"a":-5,"b":0,"c":2.9,"d":null,"":4}})",
         [](const UsageStatsState& s) {
             // -5 and 0 are dropped, 2.9 is cut to 2, null counts as absent, and the 4 is lost
             // because its name is empty.
             EXPECT_EQ(s.lifetimeCounters, (UsageCounters{{"c", 2}}));
         }},
        {"unknown names take defaults", R"({"recentEvents":[{"kind":"sparkled","subject":"planet"}]})",
         [](const UsageStatsState& s) {
             // An unknown name is still a text, so it is not a value of the wrong kind and does
             // not fail the read.
             EXPECT_EQ(s.recentEvents.at(0).kind, UsageEventKind::completed);
             EXPECT_EQ(s.recentEvents.at(0).subject, UsageSubjectKind::savedRecord);
         }},
        {"undated event sorts last",
         R"({"recentEvents":[{"id":"undated"},{"id":"dated","timestamp":"2024-01-01T00:00:00Z"}]})",
         [](const UsageStatsState& s) {
             // Without a timestamp the event is dated at the epoch, so it goes behind the dated
             // one although it is stored first.
             EXPECT_EQ(s.recentEvents.at(1).id, QStringLiteral("undated"));
             EXPECT_EQ(s.recentEvents.at(1).timestamp, Timestamp::fromMicrosecondsSinceEpoch(0));
         }},
        {"metadata turned into text", R"({"recentEvents":[{"metadata":{"n":3,"":"x","empty":""}}]})",
         [](const UsageStatsState& s) {
             // The number 3 becomes a text; a pair with an empty key or an empty value is dropped.
             const std::vector<std::pair<QString, QString>> expected{{"n", "3"}};
             EXPECT_EQ(s.recentEvents.at(0).metadata, expected);
         }},
        {"bucket cut to its UTC midnight", R"({"dailyBuckets":[{"date":"2024-05-01T18:00:00Z"}]})",
         [](const UsageStatsState& s) {
             EXPECT_EQ(s.dailyBuckets.at(0).date, isoTime("2024-05-01T00:00:00Z"));
         }},
        {"zone-less time is local, kept as UTC",
         R"({"firstTrackedAt":"2024-05-01T08:00:00","lastUpdatedAt":"not a time"})",
         [](const UsageStatsState& s) {
             // Both sides parse the same zone-less text, so the check holds whatever time zone the
             // tests run in.
             EXPECT_EQ(s.firstTrackedAt, isoTime("2024-05-01T08:00:00"));
             EXPECT_FALSE(s.lastUpdatedAt.has_value());
         }},
        {"non-object elements skipped, version cut",
         R"({"schemaVersion":2.7,"recentEvents":[1,"x",{}],"dailyBuckets":null})",
         [](const UsageStatsState& s) {
             // The version 2.7 is cut to 2, only {} among the three elements counts as an event,
             // and a null list does not fail the read.
             EXPECT_EQ(s.schemaVersion, 2);
             EXPECT_EQ(s.recentEvents.size(), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(readOk(c.json));
    }
}

TEST(UsageStatsJson, ValuesOfAWrongKindFailTheStrictRead) {
    struct Case {
        const char* json;
        const char* path;
    };
    // A number written as text is not converted but fails, as does a boolean counter. In a nested
    // value the path runs through index and counter name, as in dailyBuckets[1].counters.x.
    const Case cases[] = {
        {R"({"schemaVersion":"1"})", "schemaVersion"},
        {R"({"dailyBuckets":{}})", "dailyBuckets"},
        {R"({"recentEvents":"none"})", "recentEvents"},
        {R"({"lifetimeCounters":{"forms_created":"3"}})", "lifetimeCounters.forms_created"},
        {R"({"dailyBuckets":[{},{"counters":{"x":true}}]})", "dailyBuckets[1].counters.x"},
    };
    for (const Case& c : cases) {
        const auto result = usageStatsStateFromJson(parsed(c.json));
        ASSERT_TRUE(result.isFailure()) << c.json;
        EXPECT_EQ(result.error().path, QString::fromLatin1(c.path));
    }
    EXPECT_TRUE(usageStatsStateFromJson(Json::array()).isFailure());
}

TEST(UsageStatsDocument, OneDamagedCounterCostsOnlyItself) {
    const QString stored =
        QStringLiteral(R"({"schemaVersion":1,"lifetimeCounters":{"actions_total":7,"forms_created":"3"},)"
                       R"("dailyBuckets":[{"date":"2024-05-01T00:00:00Z","counters":{"actions_total":7}}],)"
                       R"("recentEvents":[{"id":"kept","timestamp":"2024-05-01T09:00:00Z"}]})");
    const auto read = readUsageStatsStateDocument(stored);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.originalText, stored);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(toText(read.problems[0]), QStringLiteral("lifetimeCounters.forms_created: is not a number"));
    // The text "3" is not turned into a number, so that counter is gone while the other keeps its
    // 7.
    EXPECT_EQ(read.value.lifetimeCounters, (UsageCounters{{"actions_total", 7}}));
    EXPECT_EQ(read.value.dailyBuckets.size(), 1u);
    EXPECT_EQ(read.value.recentEvents.at(0).id, QStringLiteral("kept"));
}

TEST(UsageStatsDocument, StoredTextsAndWhetherTheyMustBeBackedUp) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        bool damaged;
    };
    // A missing text and white space alone mean that nothing was stored, so no backup is needed.
    // Text that does not parse, or whose root is not an object, is damage. The sound case reads as
    // empty too, since it holds nothing but the version.
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"blank", QStringLiteral(" \n"), false},
        {"not JSON", QStringLiteral(R"({"schemaVersion":1,)"), true},
        {"not an object", QStringLiteral("[1,2]"), true},
        {"sound", QStringLiteral(R"({"schemaVersion":1})"), false},
    };
    for (const Case& c : cases) {
        const auto read = readUsageStatsStateDocument(c.stored);
        EXPECT_EQ(read.damaged, c.damaged) << c.name;
        // The stored text is dereferenced only for damaged cases, and each of those has one.
        EXPECT_EQ(read.originalText, c.damaged ? *c.stored : QString()) << c.name;
        EXPECT_EQ(read.value, UsageStatsState::empty()) << c.name;
    }
    EXPECT_EQ(backupKeyFor(kUsageStatsStateKey), QStringLiteral("usage_stats_state.damaged_backup"));
}

}  // namespace
}  // namespace usage_stats_json_test
}  // namespace sk
