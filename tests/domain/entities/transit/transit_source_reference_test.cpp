/*
 * Checks both directions of the "transit_table:" reference text, whose parts are separated by "|".
 * The first suite reads references, well formed or not, through two functions: one gives the table
 * id, the other the decoded key and value parts. The second suite builds references, compares them
 * with the exact text and passes them back through the same two readers.
 */
#include "domain/entities/transit/transit_source_reference.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_source_reference_test {
namespace {

using Metadata = QHash<QString, QString>;

struct Case {
    const char* name;
    const char* reference;
    // Empty when the reference names another kind of source or its table id is blank after
    // trimming.
    std::optional<QString> tableId;
    // Parts are still read when the table id is blank, but not when the prefix is something other
    // than "transit_table:".
    Metadata metadata;
};
// GoogleTest finds this through the namespace of Case and prints the name on failure. The names
// hold spaces, so they could not serve as test names.
void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class TransitSourceReferenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(TransitSourceReferenceTest, ReadsTheTableIdAndTheDecodedPartsAndNeverFails) {
    const Case& row = GetParam();
    const QString reference = QString::fromUtf8(row.reference);
    EXPECT_EQ(transitTableIdFromSourceReference(reference), row.tableId);
    EXPECT_EQ(transitSourceReferenceMetadata(reference), row.metadata);
}

// Keys and values are trimmed, then "+" and percent escapes are decoded: "Unit+2%20A" reads as
// "Unit 2 A". Decoding is all or nothing per value: if an escape is malformed or its bytes are not
// UTF-8, the raw text stays, so "%FF%FE+x" keeps even its "+". Other parts are unaffected by such
// a value. A part without "=" or with a blank key is skipped, and a repeated key takes its last
// value.
INSTANTIATE_TEST_SUITE_P(
    References, TransitSourceReferenceTest,
    ::testing::Values(Case{"topic page escapes",
                           "transit_table:T1|topicPageId=p%201|topicPageTitle=Topik+1",
                           "T1",
                           {{"topicPageId", "p 1"}, {"topicPageTitle", "Topik 1"}}},
                      Case{"blanks around everything",
                           "  transit_table: T1 | mode = full_form |topicPageId= p1 ",
                           "T1",
                           {{"mode", "full_form"}, {"topicPageId", "p1"}}},
                      Case{"plus and escape together",
                           "transit_table:T1|columnLabel=Unit+2%20A",
                           "T1",
                           {{"columnLabel", "Unit 2 A"}}},
                      Case{"UTF-8 escapes",
                           "transit_table:T1|topicPageTitle=Pecahan%20%C2%BD",
                           "T1",
                           {{"topicPageTitle", QString::fromUtf8("Pecahan ½")}}},
                      Case{"the last repeat wins",
                           "transit_table:T1|topicPageId=a|topicPageId=b",
                           "T1",
                           {{"topicPageId", "b"}}},
                      Case{"parts without = or starting with it, blank keys",
                           "transit_table:T1|mode|=x| =y|topicPageId=p",
                           "T1",
                           {{"topicPageId", "p"}}},
                      Case{"only the table", "transit_table:T1", "T1", {}},
                      Case{"a blank table", "transit_table:   ", std::nullopt, {}},
                      Case{"a blank table with parts",
                           "transit_table: |topicPageId=p",
                           std::nullopt,
                           {{"topicPageId", "p"}}},
                      Case{"another reference", "catalog:abc|topicPageId=p", std::nullopt, {}},
                      Case{"nothing", "", std::nullopt, {}},
                      Case{"a bad escape keeps its text",
                           "transit_table:T1|topicPageTitle=100%zz|topicPageId=p%2",
                           "T1",
                           {{"topicPageTitle", "100%zz"}, {"topicPageId", "p%2"}}},
                      Case{"a lone percent keeps its text",
                           "transit_table:T1|topicPageTitle=50% done",
                           "T1",
                           {{"topicPageTitle", "50% done"}}},
                      Case{"bytes that are not UTF-8 keep their text",
                           "transit_table:T1|topicPageTitle=%FF%FE+x|mode=%C3",
                           "T1",
                           {{"topicPageTitle", "%FF%FE+x"}, {"mode", "%C3"}}}));

// One column label and the full text expected from the builder; the table id, page id and page
// title are the same in each case.
struct Built {
    const char* name;
    std::optional<QString> columnLabel;
    const char* reference;
};
// Needed for Built as well, since the overload above accepts a Case.
void PrintTo(const Built& row, std::ostream* out) { *out << row.name; }

class BuiltTransitSourceReferenceTest : public ::testing::TestWithParam<Built> {};

// The exact text is checked first because the reader accepts several spellings of a space, so a
// round trip alone would not notice a changed encoding.
TEST_P(BuiltTransitSourceReferenceTest, EncodesThePartsAndReadsBackWithTheReader) {
    const Built& row = GetParam();
    const QString reference = buildTransitSourceReference("T", "P 1", "Topik 1", row.columnLabel);
    EXPECT_EQ(reference, QString::fromUtf8(row.reference));
    EXPECT_EQ(transitTableIdFromSourceReference(reference), "T");
    Metadata expected{{"mode", "column"}, {"topicPageId", "P 1"}, {"topicPageTitle", "Topik 1"}};
    // An absent label and one made of spaces are treated alike: both leave the columnLabel part
    // out rather than writing an empty one.
    const QString label = row.columnLabel.value_or(QString()).trimmed();
    if (!label.isEmpty()) expected.insert("columnLabel", label);
    EXPECT_EQ(transitSourceReferenceMetadata(reference), expected);
}

// Spaces are written as "+" in the page parts but as "%20" in the label; both read back as a
// space. A real "+" in a label has to become "%2B", or the reader would turn "1+1" into "1 1".
INSTANTIATE_TEST_SUITE_P(
    Columns, BuiltTransitSourceReferenceTest,
    ::testing::Values(
        Built{"a spaced label", QString(" Bab 1 "),
              "transit_table:T|mode=column|topicPageId=P+1|topicPageTitle=Topik+1|columnLabel=Bab%201"},
        Built{"signs in a label", QString("1+1 & ½"),
              "transit_table:T|mode=column|topicPageId=P+1|topicPageTitle=Topik+1|columnLabel=1%2B1%20%26%20%"
              "C2%BD"},
        Built{"a blank label", QString("   "),
              "transit_table:T|mode=column|topicPageId=P+1|topicPageTitle=Topik+1"},
        Built{"no label", std::nullopt,
              "transit_table:T|mode=column|topicPageId=P+1|topicPageTitle=Topik+1"}));

}  // namespace
}  // namespace transit_source_reference_test
}  // namespace sk
