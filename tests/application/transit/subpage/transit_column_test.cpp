/*
 * Checks how a table and a route become a transit column: which topic page it belongs to, the
 * title, key and label it carries, and the ids and full-form link built from it. Cases hand a
 * small in-memory table to resolveTransitColumn and read the result. Parameterized rows cover page
 * choice and labelling, while plain tests cover a table without pages, the id formats and the
 * encoding of the link.
 */
#include "application/transit/subpage/transit_column.h"

#include "application/transit/transit_topic_pages.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_column_test {
namespace {

// Gives page p1 order 0 though it stands second in the list, and leaves p2 with a blank title so
// that a title has to come from the route or be made up. The subtopics sit on p1, on p2 and on no
// page.
TransitTable twoPages(TransitTableLanguage language = TransitTableLanguage::bahasaMelayu) {
    TransitTable table;
    table.id = "T";
    table.subjectName = "Sains";
    table.tableLanguage = language;
    // Stored out of order: the pages read by their order.
    table.topicPages = {{"p2", "  ", 1}, {"p1", " Bab 1 ", 0}};
    table.subtopics = {{"s1", "1.1 Sel", 0, std::nullopt, QString("p1")},
                       {"s2", "2.1", 0, std::nullopt, QString("p2")},
                       {"s3", "1.2", 1, std::nullopt, std::nullopt}};
    return table;
}

struct PageCase {
    const char* name;
    TransitColumnRoute route;
    const char* pageId;
    const char* pageTitle;
    const char* key;
};
// GoogleTest finds this by argument type and names the failing row with it, instead of printing
// the bytes of the struct.
void PrintTo(const PageCase& row, std::ostream* out) { *out << row.name; }

class TransitColumnPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(TransitColumnPageTest, ResolvesThePageOnceAndKeysTheColumnByIt) {
    const PageCase& row = GetParam();
    const TransitColumn column = resolveTransitColumn(twoPages(), row.route, "Subtopic label");
    EXPECT_EQ(column.page.id, row.pageId);
    EXPECT_EQ(column.pageTitle, row.pageTitle);
    EXPECT_EQ(column.key, row.key);
}

// A page id is trimmed before the lookup, so " p2 " finds p2. A blank, unknown or absent id falls
// back to p1, and the title sent with the unknown one, "Old", is dropped. The blank stored title
// of p2 yields to the route's " Bab 2 ", or to the numbered "Topik 2" when the route has none. A
// subtopic's own page beats the route: s2 stays on p2 though p1 is asked for. A deleted subtopic
// keeps its id as key.
INSTANTIATE_TEST_SUITE_P(Routes, TransitColumnPageTest,
                         ::testing::Values(PageCase{"tp of the second page",
                                                    {"T", "tp", "tp", QString("p2"), QString(" Bab 2 ")},
                                                    "p2",
                                                    "Bab 2",
                                                    "__tp__:p2"},
                                           PageCase{"tp with a spaced page id",
                                                    {"T", "tp", "tp", QString(" p2 "), std::nullopt},
                                                    "p2",
                                                    "Topik 2",
                                                    "__tp__:p2"},
                                           PageCase{"tp with a page id of spaces",
                                                    {"T", "tp", "tp", QString("   "), std::nullopt},
                                                    "p1",
                                                    "Bab 1",
                                                    "__tp__:p1"},
                                           PageCase{"tp of an unknown page",
                                                    {"T", "tp", "tp", QString("gone"), QString("Old")},
                                                    "p1",
                                                    "Bab 1",
                                                    "__tp__:p1"},
                                           PageCase{"tp without a page",
                                                    {"T", "tp", "tp", std::nullopt, std::nullopt},
                                                    "p1",
                                                    "Bab 1",
                                                    "__tp__:p1"},
                                           PageCase{"subtopic of the second page",
                                                    {"T", "subtopic", "s2", QString("p1"), std::nullopt},
                                                    "p2",
                                                    "Topik 2",
                                                    "s2"},
                                           PageCase{"subtopic of the default page",
                                                    {"T", "subtopic", "s3", std::nullopt, std::nullopt},
                                                    "p1",
                                                    "Bab 1",
                                                    "s3"},
                                           PageCase{"a deleted subtopic",
                                                    {"T", "subtopic", "gone", std::nullopt, std::nullopt},
                                                    "p1",
                                                    "Bab 1",
                                                    "gone"}),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

// With no topic pages stored, the page id is derived from the table id.
TEST(TransitColumnPage, ATableWithoutPagesHasItsDefaultPageTitledByTheTopic) {
    TransitTable table;
    table.id = "T";
    table.topicName = " Haiwan ";
    const TransitColumn column =
        resolveTransitColumn(table, {"T", "tp", "tp", std::nullopt, std::nullopt}, "x");
    EXPECT_EQ(column.page.id, defaultTopicPageId("T"));
    EXPECT_EQ(column.pageTitle, "Haiwan");
    EXPECT_EQ(column.key, "__tp__:" + defaultTopicPageId("T"));
}

struct LabelCase {
    const char* name;
    TransitTableLanguage language;
    // No value leaves the header map untouched. That differs from an override of blanks, which is
    // stored and must still give the default label.
    std::optional<QString> tpOverride;
    TransitColumnRoute route;
    const char* label;
};
void PrintTo(const LabelCase& row, std::ostream* out) { *out << row.name; }

class TransitColumnLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TransitColumnLabelTest, LabelsTheColumn) {
    const LabelCase& row = GetParam();
    TransitTable table = twoPages(row.language);
    if (row.tpOverride) table.headerOverrides.insert("header.tp", *row.tpOverride);
    EXPECT_EQ(resolveTransitColumn(table, row.route, "Subtopic label").label, row.label);
}

const TransitColumnRoute kTp{"T", "tp", "tp", QString("p1"), std::nullopt};
// The spaces around "Tahap" are trimmed. An override of blanks counts as none, so the table
// language decides between ML and TP. A subtopic column takes the stored label, and the label
// passed by the caller steps in when the subtopic is not found.
INSTANTIATE_TEST_SUITE_P(
    Labels, TransitColumnLabelTest,
    ::testing::Values(
        LabelCase{"a spaced override", TransitTableLanguage::english, QString("  Tahap  "), kTp, "Tahap"},
        LabelCase{"a blank override, English", TransitTableLanguage::english, QString("  "), kTp, "ML"},
        LabelCase{"no override, English", TransitTableLanguage::english, std::nullopt, kTp, "ML"},
        LabelCase{"no override, Malay", TransitTableLanguage::bahasaMelayu, std::nullopt, kTp, "TP"},
        LabelCase{"a subtopic as stored",
                  TransitTableLanguage::english,
                  std::nullopt,
                  {"T", "subtopic", "s1", std::nullopt, std::nullopt},
                  "1.1 Sel"},
        LabelCase{"a deleted subtopic",
                  TransitTableLanguage::english,
                  std::nullopt,
                  {"T", "subtopic", "gone", std::nullopt, std::nullopt},
                  "Subtopic label"}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

TEST(TransitColumnIds, AreDerivedFromTheTableAndTheKey) {
    EXPECT_EQ(transitColumnFieldId("__tp__:p1"), "transit-column-field-__tp__:p1");
    EXPECT_EQ(transitColumnStatisticsFieldId("s1"), "transit-column-statistics-s1");
    EXPECT_EQ(transitSubpageTemplateId("T", "s1"), "transit-subpage-template-T-s1");
    // Each colon of the key turns into an underscore while hyphens stay, so ":T-1:" becomes
    // "_T-1_".
    EXPECT_EQ(transitSubpageAttachmentEntryId("T-1", "__tp__:T-1:__page_default__"),
              "transit-subpage-T-1-__tp___T-1___page_default__");
    // The space, the slash and the ç give one underscore each, so ç counts as one character and
    // not as its two UTF-8 bytes.
    EXPECT_EQ(transitSubpageAttachmentEntryId("T", QString::fromUtf8("a b/ç")), "transit-subpage-T-a_b__");
    EXPECT_EQ(transitSavedSubpageTemplateId(true), "transit-saved-subpage-tp");
    EXPECT_EQ(transitSavedSubpageTemplateId(false), "transit-saved-subpage-rpm");
}

TEST(TransitColumnFullForm, EncodesThePathAndTheResolvedPage) {
    TransitTable table = twoPages();
    table.id = "T 1";
    // Index 1 is the position in the stored list. It holds the page with order 0, which is the
    // fallback for the unknown "nowhere".
    table.topicPages[1].id = "p 1";
    const TransitColumnRoute route{"T 1", "tp", "t/p", QString("nowhere"), std::nullopt};
    const TransitColumn column = resolveTransitColumn(table, route, "x");
    // Path segments are percent-encoded, so the slash in t/p becomes %2F and cannot split the
    // path, while the query writes a space as +. The page sent is the resolved "p 1", not the
    // requested one.
    EXPECT_EQ(transitColumnFullFormRoute("T 1", route, column),
              "/forms/table/T%201/subpage/tp/t%2Fp/full-form?topicPageId=p+1&topicPageTitle=Bab+1");
}

}  // namespace
}  // namespace transit_column_test
}  // namespace sk
