/*
 * Checks how paths under the forms section are read and how a transit table is labelled in the
 * panel. One function takes a table path apart into its id and optional subpage, another tells
 * whether a path is a form page of its own, and a third picks the label from the table, a class
 * name and a fallback text.
 */
#include "state/panels/transit_table_route.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_route_test {
namespace {

TransitTable tableT1() {
    TransitTable table;
    table.id = "T1";
    table.topicName = "Nombor Bulat";
    table.tableLanguage = TransitTableLanguage::bahasaMelayu;
    return table;
}

TEST(TransitTableRoute, ParsesTheTableAndItsSubpagesButNotTheNewTablePage) {
    // "new" stands where a table id would, so it has to be ruled out before the segment is taken
    // as an id.
    EXPECT_EQ(parseTransitTableRoute("/forms/table/new"), std::nullopt);
    EXPECT_EQ(parseTransitTableRoute("/forms/table/T1"), (TransitTableRouteInfo{"T1", std::nullopt, std::nullopt}));
    EXPECT_EQ(parseTransitTableRoute("/forms/table/T1/subpage/tp/tp"), (TransitTableRouteInfo{"T1", "tp", "tp"}));
    // The full form of a subtopic is no table route, yet isFormSubpagePath accepts the same path.
    // The subtopic page without the last segment is refused there.
    EXPECT_EQ(parseTransitTableRoute("/forms/table/T1/subpage/subtopic/s1/full-form"), std::nullopt);
    EXPECT_EQ(parseTransitTableRoute("/forms/table/T1/edit-table"), std::nullopt);
    EXPECT_EQ(parseTransitTableRoute("/forms"), std::nullopt);
}

TEST(TransitTableRoute, TheBuilderAndFullFormPathsShowTheOutline) {
    EXPECT_TRUE(isFormSubpagePath("/forms/new"));
    EXPECT_TRUE(isFormSubpagePath("/forms/templates/f1"));
    EXPECT_TRUE(isFormSubpagePath("/forms/templates/f1/edit"));
    EXPECT_TRUE(isFormSubpagePath("/forms/table/T1/subpage/subtopic/s1/full-form"));
    EXPECT_FALSE(isFormSubpagePath("/forms/table/T1/subpage/subtopic/s1"));
    EXPECT_FALSE(isFormSubpagePath("/forms/templates/f1/other"));
    EXPECT_FALSE(isFormSubpagePath("/forms/table/new"));
}

TEST(TransitTableRoute, TheLabelFallsBackFromTemplateToClassToSubject) {
    TransitTable table = tableT1();
    // With no template, class or subject name, the given fallback text is used as it is.
    EXPECT_EQ(transitTablePanelLabel(table, std::nullopt, "Transit Form"), "Transit Form");
    table.subjectName = " Matematik ";
    EXPECT_EQ(transitTablePanelLabel(table, std::nullopt, "Transit Form"), "Matematik");
    // With both names present the subject goes in brackets after the class. It is trimmed first,
    // so " Matematik " leaves no stray spaces inside them.
    EXPECT_EQ(transitTablePanelLabel(table, QString("4 Amanah"), "Transit Form"), "4 Amanah (Matematik)");
    table.subjectName.clear();
    EXPECT_EQ(transitTablePanelLabel(table, QString("4 Amanah"), "Transit Form"), "4 Amanah");
    // A template name outranks the class, and it is trimmed as well.
    table.templateName = " RPM Matematik ";
    EXPECT_EQ(transitTablePanelLabel(table, QString("4 Amanah"), "Transit Form"), "RPM Matematik");
}

}  // namespace
}  // namespace transit_table_route_test
}  // namespace sk
