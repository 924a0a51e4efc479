#include "state/panels/transit_table_route.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_route_test {
namespace {

TransitSubtopic subtopic(const QString& id, std::int64_t order, std::optional<QString> pageId = std::nullopt) {
    TransitSubtopic s;
    s.id = id;
    s.label = "1." + id;
    s.order = order;
    s.pageId = std::move(pageId);
    return s;
}

TransitTopicPage page(const QString& id, const QString& title, std::int64_t order) {
    TransitTopicPage p;
    p.id = id;
    p.title = title;
    p.order = order;
    return p;
}

TransitTable tableT1() {
    TransitTable table;
    table.id = "T1";
    table.topicName = "Nombor Bulat";
    table.tableLanguage = TransitTableLanguage::bahasaMelayu;
    return table;
}

QStringList idsOf(const QList<TransitSubtopic>& subtopics) {
    QStringList ids;
    for (const TransitSubtopic& s : subtopics) ids << s.id;
    return ids;
}

TEST(TransitTableRoute, ParsesTheTableAndItsSubpagesButNotTheNewTablePage) {
    EXPECT_EQ(parseTransitTableRoute("/forms/table/new"), std::nullopt);
    EXPECT_EQ(parseTransitTableRoute("/forms/table/T1"), (TransitTableRouteInfo{"T1", std::nullopt, std::nullopt}));
    EXPECT_EQ(parseTransitTableRoute("/forms/table/T1/subpage/tp/tp"), (TransitTableRouteInfo{"T1", "tp", "tp"}));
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

TEST(TransitTableRoute, ATableWithoutTopicPagesListsItsSubtopicsOfTheDefaultPage) {
    TransitTable table = tableT1();
    table.subtopics = {subtopic("b", 2), subtopic("a", 1, defaultTransitTopicPageId("T1")), subtopic("c", 0, "p9")};
    EXPECT_EQ(idsOf(transitSubtopicsForSelectedPage(table, std::nullopt)), (QStringList{"a", "b"}));
    EXPECT_EQ(transitTpRoute(table, std::nullopt),
              "/forms/table/T1/subpage/tp/tp?title=TP&topicPageId=T1%3A__page_default__&topicPageTitle=Nombor+Bulat");
}

TEST(TransitTableRoute, WithNoPageSelectedTheRouteCarriesTheDefaultIdAndTheFirstPagesTitle) {
    TransitTable table = tableT1();
    table.tableLanguage = TransitTableLanguage::english;
    table.topicPages = {page("p2", "Fractions and more", 1), page("p1", "", 0)};
    table.subtopics = {subtopic("a", 0, "p1"), subtopic("b", 0, "p2")};
    EXPECT_EQ(transitTpRoute(table, std::nullopt),
              "/forms/table/T1/subpage/tp/tp?title=ML&topicPageId=T1%3A__page_default__&topicPageTitle=Topic+1");
    EXPECT_EQ(idsOf(transitSubtopicsForSelectedPage(table, std::nullopt)), (QStringList{"a"}));
    EXPECT_EQ(idsOf(transitSubtopicsForSelectedPage(table, QString("p2"))), (QStringList{"b"}));
    EXPECT_EQ(idsOf(transitSubtopicsForSelectedPage(table, QString("gone"))), (QStringList{"a"}));
    EXPECT_EQ(transitTpRoute(table, QString("p2")),
              "/forms/table/T1/subpage/tp/tp?title=ML&topicPageId=p2&topicPageTitle=Fractions+and+more");
}

TEST(TransitTableRoute, TheTitleComesFromTheTpHeaderOverride) {
    TransitTable table = tableT1();
    table.headerOverrides.insert("header.tp", "  Tahap Penguasaan ");
    EXPECT_TRUE(transitTpRoute(table, std::nullopt).startsWith("/forms/table/T1/subpage/tp/tp?title=Tahap%20Penguasaan&"));
}

TEST(TransitTableRoute, TheLabelFallsBackFromTemplateToClassToSubject) {
    TransitTable table = tableT1();
    EXPECT_EQ(transitTablePanelLabel(table, std::nullopt, "Transit Form"), "Transit Form");
    table.subjectName = " Matematik ";
    EXPECT_EQ(transitTablePanelLabel(table, std::nullopt, "Transit Form"), "Matematik");
    EXPECT_EQ(transitTablePanelLabel(table, QString("4 Amanah"), "Transit Form"), "4 Amanah (Matematik)");
    table.subjectName.clear();
    EXPECT_EQ(transitTablePanelLabel(table, QString("4 Amanah"), "Transit Form"), "4 Amanah");
    table.templateName = " RPM Matematik ";
    EXPECT_EQ(transitTablePanelLabel(table, QString("4 Amanah"), "Transit Form"), "RPM Matematik");
}

}  // namespace
}  // namespace transit_table_route_test
}  // namespace sk
