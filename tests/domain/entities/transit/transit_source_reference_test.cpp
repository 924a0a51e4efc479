#include "domain/entities/transit/transit_source_reference.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_source_reference_test {
namespace {

using Metadata = QHash<QString, QString>;

struct Case {
    const char* name;
    const char* reference;
    std::optional<QString> tableId;
    Metadata metadata;
};
void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class TransitSourceReferenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(TransitSourceReferenceTest, ReadsTheTableIdAndTheDecodedPartsAndNeverFails) {
    const Case& row = GetParam();
    const QString reference = QString::fromUtf8(row.reference);
    EXPECT_EQ(transitTableIdFromSourceReference(reference), row.tableId);
    EXPECT_EQ(transitSourceReferenceMetadata(reference), row.metadata);
}

INSTANTIATE_TEST_SUITE_P(
    References, TransitSourceReferenceTest,
    ::testing::Values(
        Case{"topic page escapes", "transit_table:T1|topicPageId=p%201|topicPageTitle=Topik+1", "T1",
             {{"topicPageId", "p 1"}, {"topicPageTitle", "Topik 1"}}},
        Case{"blanks around everything", "  transit_table: T1 | mode = full_form |topicPageId= p1 ", "T1",
             {{"mode", "full_form"}, {"topicPageId", "p1"}}},
        Case{"plus and escape together", "transit_table:T1|columnLabel=Unit+2%20A", "T1", {{"columnLabel", "Unit 2 A"}}},
        Case{"UTF-8 escapes", "transit_table:T1|topicPageTitle=Pecahan%20%C2%BD", "T1",
             {{"topicPageTitle", QString::fromUtf8("Pecahan ½")}}},
        Case{"the last repeat wins", "transit_table:T1|topicPageId=a|topicPageId=b", "T1", {{"topicPageId", "b"}}},
        Case{"parts without = or starting with it, blank keys", "transit_table:T1|mode|=x| =y|topicPageId=p", "T1",
             {{"topicPageId", "p"}}},
        Case{"only the table", "transit_table:T1", "T1", {}},
        Case{"a blank table", "transit_table:   ", std::nullopt, {}},
        Case{"a blank table with parts", "transit_table: |topicPageId=p", std::nullopt, {{"topicPageId", "p"}}},
        Case{"another reference", "catalog:abc|topicPageId=p", std::nullopt, {}},
        Case{"nothing", "", std::nullopt, {}},
        Case{"a bad escape keeps its text", "transit_table:T1|topicPageTitle=100%zz|topicPageId=p%2", "T1",
             {{"topicPageTitle", "100%zz"}, {"topicPageId", "p%2"}}},
        Case{"a lone percent keeps its text", "transit_table:T1|topicPageTitle=50% done", "T1",
             {{"topicPageTitle", "50% done"}}},
        Case{"bytes that are not UTF-8 keep their text", "transit_table:T1|topicPageTitle=%FF%FE+x|mode=%C3", "T1",
             {{"topicPageTitle", "%FF%FE+x"}, {"mode", "%C3"}}}));

}  // namespace
}  // namespace transit_source_reference_test
}  // namespace sk
