#include "state/transit/transit_header_labels.h"
#include "state/transit/transit_table_name_suggestion.h"
#include "state/transit/transit_topic_page_rules.h"
#include "support/time_zone_guard.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_editor_rules_test {
namespace {

TransitSubtopic subtopic(const QString& id, std::int64_t order, std::optional<QString> pageId = std::nullopt,
                         std::optional<QString> date = std::nullopt) {
    TransitSubtopic s;
    s.id = id;
    s.label = "1." + id;
    s.order = order;
    s.pageId = std::move(pageId);
    s.tarikDate = std::move(date);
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

QStringList idsOf(const QList<TransitTopicPage>& pages) {
    QStringList ids;
    for (const TransitTopicPage& p : pages) ids << p.id;
    return ids;
}

TEST(TransitTopicPageRules, ATableWithoutTopicPagesListsItsSubtopicsOfTheDefaultPage) {
    TransitTable table = tableT1();
    table.subtopics = {subtopic("b", 2), subtopic("a", 1, defaultTransitTopicPageId("T1")), subtopic("c", 0, "p9")};
    EXPECT_EQ(idsOf(transitSubtopicsForSelectedPage(table, std::nullopt)), (QStringList{"a", "b"}));
    EXPECT_EQ(transitTpRoute(table, std::nullopt),
              "/forms/table/T1/subpage/tp/tp?title=TP&topicPageId=T1%3A__page_default__&topicPageTitle=Nombor+Bulat");
}

TEST(TransitTopicPageRules, WithNoPageSelectedTheRouteCarriesTheDefaultIdAndTheFirstPagesTitle) {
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

TEST(TransitTopicPageRules, TheTitleComesFromTheTpHeaderOverride) {
    TransitTable table = tableT1();
    table.headerOverrides.insert("header.tp", "  Tahap Penguasaan ");
    EXPECT_TRUE(transitTpRoute(table, std::nullopt).startsWith("/forms/table/T1/subpage/tp/tp?title=Tahap%20Penguasaan&"));
}

TEST(TransitTableNameSuggestion, TakesTheSmallestNumberNoFormNameHolds) {
    const struct {
        QStringList names;
        QString suggested;
    } cases[] = {
        {{}, "Form 1"},
        {{"Form", "Form 2"}, "Form 3"},
        {{"Form 2"}, "Form 1"},
        {{"Form 01"}, "Form 2"},
        {{"form 3", "Form3", "Form 0"}, "Form 1"},
        {{"Form 1", "Form 2", "Form 5"}, "Form 3"},
        {{"  Form  4 ", "Form 1", "Form 2", "Form 3"}, "Form 5"},
        {{"Form 99999999999999999999999", ""}, "Form 1"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(suggestNextTransitTableTemplateName(row.names), row.suggested) << row.names.join('|').toStdString();
}

TEST(TransitTopicPageRules, TheNextTopicTitleCountsOnFromTheLastTitle) {
    const struct {
        QStringList titles;
        TransitTableLanguage language;
        QString suggested;
    } cases[] = {
        {{"Topic 1"}, TransitTableLanguage::english, "Topic 2"},
        {{"Unit 09"}, TransitTableLanguage::english, "Unit 10"},
        {{"Week 007"}, TransitTableLanguage::english, "Week 008"},
        {{"Week 99"}, TransitTableLanguage::english, "Week 100"},
        {{"12"}, TransitTableLanguage::english, "13"},
        {{"A", "B", "Introduction"}, TransitTableLanguage::english, "Topic 4"},
        {{"A", "B", "Introduction"}, TransitTableLanguage::bahasaMelayu, "Topik 4"},
        {{"A", ""}, TransitTableLanguage::english, "Topic 3"},
    };
    for (const auto& row : cases) {
        TransitTable table = tableT1();
        table.tableLanguage = row.language;
        for (qsizetype i = 0; i < row.titles.size(); ++i) table.topicPages.append(page(QString::number(i), row.titles[i], i));
        EXPECT_EQ(suggestNextTopicPageTitle(table), row.suggested) << row.titles.join('|').toStdString();
    }
    TransitTable pageless = tableT1();
    pageless.topicName = "";
    EXPECT_EQ(suggestNextTopicPageTitle(pageless), "Topik 2");
}

TEST(TransitTopicPageRules, PagesResolveFromWhatIsStoredAndAStaleSelectionFallsBackToTheFirst) {
    TransitTable table = tableT1();
    EXPECT_EQ(resolvedTopicPages(table), (QList<TransitTopicPage>{page("T1:__page_default__", "Nombor Bulat", 0)}));
    table.topicName = "  ";
    EXPECT_EQ(resolvedTopicPages(table), (QList<TransitTopicPage>{page("T1:__page_default__", "Topik 1", 0)}));
    EXPECT_EQ(resolvedSelectedTopicPageId(table, QString("p1")), "T1:__page_default__");

    table.topicPages = {page("p3", " Akhir ", 2), page("p1", "", 0), page("p2", "Tengah", 1)};
    EXPECT_EQ(idsOf(resolvedTopicPages(table)), (QStringList{"p1", "p2", "p3"}));
    EXPECT_EQ(resolvedSelectedTopicPageId(table, std::nullopt), "p1");
    EXPECT_EQ(resolvedSelectedTopicPageId(table, QString("p3")), "p3");
    EXPECT_EQ(resolvedSelectedTopicPageId(table, QString("gone")), "p1");
    EXPECT_EQ(topicTabLabel(table, table.topicPages[0]), "Akhir");
    EXPECT_EQ(topicTabLabel(table, table.topicPages[1]), "Topik 1");
}

TEST(TransitTopicPageRules, TheDeleteConfirmationListsSixColumnsWithTheirDates) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    QList<TransitSubtopic> eight;
    for (int i = 0; i < 8; ++i) eight.append(subtopic(QString::number(i), i, "p1"));
    eight[0].tarikDate = "2025-03-03T20:05:00.000Z";  // 4 March in Kuala Lumpur
    eight[1].tarikDate = "next week";
    EXPECT_EQ(topicPageDeleteLines("Unit 1", eight),
              (QStringList{"This will permanently delete \"Unit 1\" and all of its contents.",
                           "Subtopic columns to delete: 8", "- 1.0 (04/03)", "- 1.1 (next week)", "- 1.2", "- 1.3",
                           "- 1.4", "- 1.5", "...and 2 more", "Student values in those columns cannot be recovered."}));
    EXPECT_EQ(topicPageDeleteLines("Kosong", {}),
              (QStringList{"This will permanently delete \"Kosong\" and all of its contents.",
                           "Subtopic columns to delete: 0", "Student values in those columns cannot be recovered."}));
}

TEST(TransitTopicPageRules, AfterADeleteThePageBeforeTheDeletedOneIsSelected) {
    TransitTable before = tableT1();
    before.topicPages = {page("a", "A", 0), page("b", "B", 1), page("c", "C", 2)};
    const struct {
        QString deleted;
        QString selected;
    } cases[] = {{"a", "b"}, {"b", "a"}, {"c", "b"}, {"gone", "a"}};
    for (const auto& row : cases) {
        TransitTable after = before;
        after.topicPages.removeIf([&](const TransitTopicPage& p) { return p.id == row.deleted; });
        for (qsizetype i = 0; i < after.topicPages.size(); ++i) after.topicPages[i].order = i;
        EXPECT_EQ(selectedTopicPageAfterDelete(resolvedTopicPages(before), row.deleted, after), row.selected)
            << row.deleted.toStdString();
    }
}

TEST(TransitHeaderLabels, DefaultsFollowTheTablesLanguageAndStoredLabelsWinInExports) {
    TransitTable malay = tableT1();
    TransitTable english = tableT1();
    english.tableLanguage = TransitTableLanguage::english;
    const auto labels = [](const std::vector<std::pair<QString, QString>>& pairs) {
        QStringList texts;
        for (const auto& [key, label] : pairs) texts << key + '=' + label;
        return texts;
    };
    EXPECT_EQ(labels(resolvedHeaderLabels(malay, {})),
              (QStringList{"header.no=Bil.", "header.name=Nama", "header.theme=TEMA", "header.tp=TP",
                           "header.standard_pembelajaran=STANDARD PEMBELAJARAN", "header.tarik_left=TARIKH"}));
    EXPECT_EQ(labels(resolvedHeaderLabels(english, {})),
              (QStringList{"header.no=No.", "header.name=Name", "header.theme=THEME", "header.tp=ML",
                           "header.standard_pembelajaran=STANDARD LESSON", "header.tarik_left=DATE"}));

    english.headerOverrides = {{"header.theme", " Theme A "}};
    const QMap<QString, QString> screen{{"header.theme", "Theme B"}, {"header.no", "#"}};
    EXPECT_EQ(resolvedHeaderLabels(english, screen)[2].second, "Theme A");
    EXPECT_EQ(resolvedHeaderLabels(english, screen)[0].second, "#");
    EXPECT_EQ(shownHeaderLabel(english, screen, "header.theme"), "Theme B");
    EXPECT_EQ(shownHeaderLabel(english, {}, "header.theme"), "Theme A");
    EXPECT_EQ(resolvedHeaderOverrides(english, screen),
              (QMap<QString, QString>{{"header.no", "#"}, {"header.theme", "Theme B"}}));
}

TEST(TransitHeaderLabels, ABlankCommitDropsOnlyTheScreensOwnLabel) {
    TransitTable table = tableT1();
    table.headerOverrides = {{"header.tp", "Tahap"}};
    for (const QString& key : {QString("header.tp"), QString("header.no")}) {
        const QMap<QString, QString> typed = headerOverridesAfterCommit({}, key, "  Baru ");
        EXPECT_EQ(shownHeaderLabel(table, typed, key), "Baru");
        const QMap<QString, QString> blank = headerOverridesAfterCommit(typed, key, "   ");
        EXPECT_TRUE(blank.isEmpty());
        EXPECT_EQ(shownHeaderLabel(table, blank, key), key == "header.tp" ? "Tahap" : "Bil.");
        EXPECT_EQ(resolvedHeaderOverrides(table, blank), (QMap<QString, QString>{{"header.tp", "Tahap"}}));
    }
}

TEST(TransitHeaderLabels, TheSubjectCellShowsItsLanguagesDefaultOnlyForAnEmptySubject) {
    TransitTable table = tableT1();
    const struct {
        QString subject;
        TransitTableLanguage language;
        QString shown;
    } cases[] = {
        {"", TransitTableLanguage::bahasaMelayu, "REKOD PERKEMBANGAN MURID"},
        {"", TransitTableLanguage::english, "STUDENT GROWTH RECORD"},
        {" ", TransitTableLanguage::english, " "},
        {"Sains", TransitTableLanguage::english, "Sains"},
    };
    for (const auto& row : cases) {
        table.subjectName = row.subject;
        table.tableLanguage = row.language;
        EXPECT_EQ(transitSubjectCellText(table), row.shown);
    }
}

}  // namespace
}  // namespace transit_editor_rules_test
}  // namespace sk
