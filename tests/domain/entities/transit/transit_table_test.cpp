/*
 * Checks the transit table as a value: its JSON form, its equality, the label suggested for the
 * next subtopic, the clean-up of header overrides and the texts of each language. sampleTable is
 * the shared filled table, built anew on each call, so tests can change a copy and compare it with
 * a fresh one. Equality looks past some differences in form, and the tests that rely on it allow
 * for that.
 */
#include "domain/entities/transit/transit_table.h"

#include "domain/entities/transit/transit_star_choices.h"
#include "domain/entities/transit/transit_table_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_test {
namespace {

using Language = TransitTableLanguage;

// The id comes from the order, so order 1 gives "s1", and two subtopics with the same order share
// an id. The date and the page are left unset.
TransitSubtopic subtopic(const char* label, std::int64_t order) {
    return TransitSubtopic{QStringLiteral("s%1").arg(order), QString::fromUtf8(label), order, std::nullopt,
                           std::nullopt};
}

TransitTable sampleTable() {
    TransitTable table;
    table.id = QStringLiteral("t1");
    table.classGroupId = QStringLiteral("c1");
    table.templateName = QStringLiteral("Sains Tahun 5");
    table.tableCode = QStringLiteral("SN5");
    table.subjectName = QStringLiteral("Sains");
    table.topicName = QStringLiteral("Fractions");
    table.description = QStringLiteral("Term 1");
    table.codeColorValue = 0xFF4CAF50;
    table.exportTeacherName = QStringLiteral("Cikgu Lim");
    table.isPinned = true;
    table.topicPages = {{QStringLiteral("p1"), QStringLiteral("Topik 1"), 0},
                        {QStringLiteral("p2"), QStringLiteral("Topik 2"), 1}};
    table.subtopics = {subtopic("1.1.1", 0), subtopic("1.1.2", 1)};
    table.subtopics[1].tarikDate = QStringLiteral("2025-03-04T00:00:00.000Z");
    table.subtopics[1].pageId = QStringLiteral("p2");
    table.tableLanguage = Language::english;
    // The TP settings are written out while the subtopic settings stay untouched;
    // EmptySettingsEqualTheirDefaults reverses this to compare both forms.
    table.tpStarChoiceSettings = defaultTransitTpStarChoiceSettings();
    table.headerOverrides = {{QStringLiteral("header.tp"), QStringLiteral("ML")}};
    table.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
    // The last 500 microseconds would be lost in a form that stored whole milliseconds, and the
    // round trip would fail.
    table.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'500);
    table.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'100'000'000);
    return table;
}

TEST(TransitTableJson, RoundTripsToAnEqualTable) {
    for (const TransitTable& table : {sampleTable(), TransitTable{}}) {
        const TransitTable read = transitTableFromJson(transitTableToJson(table));
        EXPECT_EQ(read, table);
        // Table equality treats empty settings and their defaults as the same, so the check above
        // would not notice one being swapped for the other. Comparing the JSON directly does.
        EXPECT_EQ(read.tpStarChoiceSettings, table.tpStarChoiceSettings);
    }
}

// Wrong or missing members do not stop the read. The table code is taken from the topic name, an
// unknown language becomes bahasaMelayu, and a topic page that is not an object is dropped.
TEST(TransitTableJson, ReadsLenientlyWithDefaults) {
    const TransitTable table = transitTableFromJson(
        Json::parse(R"({"topicName":"Fractions","tableLanguage":"french","topicPages":[1]})"));
    EXPECT_EQ(table.tableCode, QStringLiteral("Fractions"));
    EXPECT_EQ(table.tableLanguage, Language::bahasaMelayu);
    EXPECT_TRUE(table.formDetailsExpanded);
    EXPECT_EQ(table.schemaVersion, 1);
    EXPECT_TRUE(table.topicPages.isEmpty());
}

// Empty settings count as the defaults of the table's own language, so English defaults are needed
// here. Header overrides are compared after trimming. The changed label at the end shows that real
// differences still count.
TEST(TransitTableEquality, EmptySettingsEqualTheirDefaults) {
    TransitTable withDefaults = sampleTable();
    withDefaults.subtopicStarChoiceSettings = defaultTransitSubtopicStarChoiceSettings(Language::english);
    withDefaults.tpStarChoiceSettings = Json::object();
    withDefaults.headerOverrides = {{QStringLiteral(" header.tp "), QStringLiteral(" ML ")}};
    EXPECT_EQ(withDefaults, sampleTable());
    withDefaults.subtopics[0].label = QStringLiteral("1.1.9");
    EXPECT_NE(withDefaults, sampleTable());
}

struct LabelCase {
    // Listed in the order they are appended, which decides between subtopics of equal order.
    std::vector<std::pair<const char*, std::int64_t>> subtopics;  // label, order
    const char* expected;
};

// The subtopic with the highest order is used, and among equals the one later in the list: "1.1.4"
// and "1.1.7", both at 2, give "1.1.8". The final run of digits goes up by one and keeps its
// width, so "007" becomes "008" and "1.1.09" becomes "1.1.10"; trailing space stays. No subtopics
// or a blank label give "1.1.1". A label without a final number, one with a line break, or one
// whose number is too large for 64 bits comes back unchanged.
TEST(NextSubtopicLabel, RaisesTheFinalNumberOfTheLastByOrder) {
    const LabelCase cases[] = {
        {{}, "1.1.1"},
        {{{"1.1.9", 0}}, "1.1.10"},
        {{{"1.1.09", 0}}, "1.1.10"},
        {{{"A-007", 0}}, "A-008"},
        {{{"007", 0}}, "008"},
        {{{"Intro", 0}}, "Intro"},
        {{{"   ", 0}}, "1.1.1"},
        {{{"1.2 ", 0}}, "1.3 "},
        {{{"2.1.5", 1}, {"1.1.3", 0}}, "2.1.6"},
        {{{"1.1.4", 2}, {"1.1.7", 2}}, "1.1.8"},
        {{{"99999999999999999999", 0}}, "99999999999999999999"},
        {{{"line\n2", 0}}, "line\n2"},
    };
    for (const LabelCase& c : cases) {
        QList<TransitSubtopic> subtopics;
        for (const auto& [label, order] : c.subtopics) subtopics.append(subtopic(label, order));
        EXPECT_EQ(suggestNextTransitSubtopicLabel(subtopics), QString::fromUtf8(c.expected)) << c.expected;
    }
}

// Trimming comes before the blank check, so an entry goes when either its key or its value is made
// of spaces alone.
TEST(HeaderOverrides, TrimsAndDropsBlankEntries) {
    const QMap<QString, QString> overrides{{QStringLiteral("  header.tp  "), QStringLiteral("  ML  ")},
                                           {QStringLiteral("header.no"), QStringLiteral("   ")},
                                           {QStringLiteral(" "), QStringLiteral("x")}};
    EXPECT_EQ(normalizeTransitHeaderOverrides(overrides),
              (QMap<QString, QString>{{QStringLiteral("header.tp"), QStringLiteral("ML")}}));
}

// The page number is put into the title as given, so 3 gives "Topic 3" with no shift from a
// zero-based index. toText joins the type name and the value name with a dot.
TEST(TransitLabels, InBothLanguages) {
    using namespace TransitTableLanguageLabels;
    EXPECT_EQ(topicPageDefaultTitle(Language::english, 3), QStringLiteral("Topic 3"));
    EXPECT_EQ(topicPageDefaultTitle(Language::bahasaMelayu, 3), QStringLiteral("Topik 3"));
    EXPECT_EQ(standardLessonHeader(Language::english), QStringLiteral("STANDARD LESSON"));
    EXPECT_EQ(standardLessonHeader(Language::bahasaMelayu), QStringLiteral("STANDARD PEMBELAJARAN"));
    EXPECT_EQ(dateHeader(Language::english), QStringLiteral("DATE"));
    EXPECT_EQ(dateHeader(Language::bahasaMelayu), QStringLiteral("TARIKH"));
    EXPECT_EQ(toText(Language::bahasaMelayu), QStringLiteral("TransitTableLanguage.bahasaMelayu"));
    EXPECT_EQ(toText(TransitTableType::studentGrowth), QStringLiteral("TransitTableType.studentGrowth"));
}

}  // namespace
}  // namespace transit_table_test
}  // namespace sk
