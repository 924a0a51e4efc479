/*
 * Pins down the rules the transit table editor relies on, mostly as tables of inputs with their
 * expected results. They cover choosing a topic page and building routes from it, suggesting names
 * and labels, wording delete confirmations, resolving header labels and cell values through their
 * fallbacks, and laying out and sorting the grid. The rules are called directly on small
 * hand-built tables and sheets, with no service or controller involved. Tests that turn stored
 * timestamps into days fix the time zone first, because the day shown depends on it.
 */
#include "application/transit/transit_sheet_keys.h"
#include "state/transit/transit_cell_values.h"
#include "state/transit/transit_header_labels.h"
#include "state/transit/transit_table_name_suggestion.h"
#include "state/transit/transit_topic_page_rules.h"
#include "support/time_zone_guard.h"
#include "domain/entities/transit/transit_star_choices.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_editor_rules_test {
namespace {

// Without a page id the subtopic belongs to the table's first page, which is how several tests
// below use it. The label is "1." followed by the id, so expected texts such as "- 1.a" can be
// traced back to it.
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

// A Malay table with no stored topic pages, so the page rules must supply a default page titled
// after topicName. Tests that need English or real pages set those themselves.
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

// Subtopic b has no page id and a names the default page outright; both count as being on it.
// Subtopic c points to another page and is left out. The result follows the order field, 1 before
// 2, and not the order of the list.
TEST(TransitTopicPageRules, ATableWithoutTopicPagesListsItsSubtopicsOfTheDefaultPage) {
    TransitTable table = tableT1();
    table.subtopics = {subtopic("b", 2), subtopic("a", 1, defaultTransitTopicPageId("T1")), subtopic("c", 0, "p9")};
    EXPECT_EQ(idsOf(transitSubtopicsForSelectedPage(table, std::nullopt)), (QStringList{"a", "b"}));
    EXPECT_EQ(transitTpRoute(table, std::nullopt),
              "/forms/table/T1/subpage/tp/tp?title=TP&topicPageId=T1%3A__page_default__&topicPageTitle=Nombor+Bulat");
}

// The pages are listed against their order, so p1 is first even though p2 is stored first. With no
// selection the route keeps the default page id but takes its title from p1, whose blank title
// becomes "Topic 1". An unknown page id likewise lists the subtopics of p1.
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

// A bare "Form" holds number 1, which is why "Form" and "Form 2" lead to "Form 3". Leading zeros
// and extra spaces do not hide a number, and gaps are filled: 1, 2 and 5 give 3. A number too long
// to hold is skipped without an error and blocks nothing.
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

// A number at the end of the last title is raised by one and keeps its width, so "007" becomes
// "008" while "99" grows to "100". Without such a number the title is the word for topic in the
// table's language and the page count plus one: three pages give "Topic 4".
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
    // With no stored pages and no topic name the default page counts as "Topik 1", so the next
    // title is number 2.
    TransitTable pageless = tableT1();
    pageless.topicName = "";
    EXPECT_EQ(suggestNextTopicPageTitle(pageless), "Topik 2");
}

// A table without pages resolves to a single default page, whose id is built from the table id. A
// blank topic name gives it a numbered title. The stale selection "p1" must then fall back to that
// page, not to an empty id.
TEST(TransitTopicPageRules, PagesResolveFromWhatIsStoredAndAStaleSelectionFallsBackToTheFirst) {
    TransitTable table = tableT1();
    EXPECT_EQ(resolvedTopicPages(table), (QList<TransitTopicPage>{page("T1:__page_default__", "Nombor Bulat", 0)}));
    table.topicName = "  ";
    EXPECT_EQ(resolvedTopicPages(table), (QList<TransitTopicPage>{page("T1:__page_default__", "Topik 1", 0)}));
    EXPECT_EQ(resolvedSelectedTopicPageId(table, QString("p1")), "T1:__page_default__");

    // Stored out of order on purpose: resolving sorts by the order field, and the first page after
    // sorting is the fallback selection. A blank title is numbered by its place in that order, so
    // p1 is "Topik 1" although it stands second in the list.
    table.topicPages = {page("p3", " Akhir ", 2), page("p1", "", 0), page("p2", "Tengah", 1)};
    EXPECT_EQ(idsOf(resolvedTopicPages(table)), (QStringList{"p1", "p2", "p3"}));
    EXPECT_EQ(resolvedSelectedTopicPageId(table, std::nullopt), "p1");
    EXPECT_EQ(resolvedSelectedTopicPageId(table, QString("p3")), "p3");
    EXPECT_EQ(resolvedSelectedTopicPageId(table, QString("gone")), "p1");
    EXPECT_EQ(topicTabLabel(table, table.topicPages[0]), "Akhir");
    EXPECT_EQ(topicTabLabel(table, table.topicPages[1]), "Topik 1");
}

// At most six columns are named and the rest are counted, so eight give six lines and "...and 2
// more". A date that cannot be parsed is shown as written, and a column without a date gets no
// brackets. With no columns the count line stays but no names follow.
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

// The pages from before the deletion are passed in because the changed table no longer knows where
// the deleted page stood. Deleting the first page selects the one that takes its place, so a leads
// to b. An id that was never there selects the first page.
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
        // Orders are closed up after the removal, so the remaining pages count from 0 without a
        // gap.
        for (qsizetype i = 0; i < after.topicPages.size(); ++i) after.topicPages[i].order = i;
        EXPECT_EQ(selectedTopicPageAfterDelete(resolvedTopicPages(before), row.deleted, after), row.selected)
            << row.deleted.toStdString();
    }
}

// Stored and on-screen labels take precedence in opposite ways. The list from
// resolvedHeaderLabels() prefers the stored "Theme A", while shownHeaderLabel() prefers the
// screen's "Theme B". The merged overrides also let the screen win. A screen label with no stored
// rival, here "#", is used in both.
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

// Runs once for a header with a stored label and once for one without. Committing blanks removes
// the key from the screen's own map, so the stored "Tahap" or the default "Bil." shows again. The
// table's stored overrides are the same before and after.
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

// Only a truly empty subject gets the default. A single space counts as text and is shown as it
// is, unlike the labels above, which are trimmed.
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

// --- Cell values

TransitSheet sheetWith(const QString& studentId, const TransitStudentRow& row, Json shared = Json::object()) {
    TransitSheet sheet;
    sheet.tableId = "T1";
    sheet.rows.insert(studentId, row);
    sheet.subtopicSharedFormValues = std::move(shared);
    return sheet;
}

// The first source that has an entry wins, and the result also names that source. An entry counts
// even when its value is blank, so column "empty" stays blank over its seed. A seed belongs to the
// column and not the student: s2 gets "TH" from it without having a row.
TEST(TransitCellValues, ASubtopicCellTakesThePendingThenTheStoredThenTheSeededThenTheDefaultValue) {
    TransitStudentRow row;
    row.subtopicValues = {{"stored", "TH"}, {"empty", ""}};
    Json shared = Json::object();
    shared[subtopicFullFormMetaStorageKey("seeded", kTransitInitialValueMetaKey).toStdString()] = "TH";
    shared[subtopicFullFormMetaStorageKey("empty", kTransitInitialValueMetaKey).toStdString()] = "/";
    const std::optional<TransitSheet> sheet = sheetWith("s1", row, shared);
    const TransitPendingRowEdits pending{{"s1", {{"stored", "/"}}}};
    const TransitTable table = tableT1();
    struct Case {
        const char* student;
        const char* column;
        TransitPendingRowEdits edits;
        TransitCellValue expected;
    };
    const Case cases[] = {
        {"s1", "stored", pending, {"/", TransitCellSource::pending}},
        {"s1", "stored", {}, {"TH", TransitCellSource::persisted}},
        {"s1", "empty", {}, {"", TransitCellSource::persisted}},  // stays blank over its seeded "/"
        {"s1", "seeded", {}, {"TH", TransitCellSource::seededDefault}},
        {"s2", "seeded", {}, {"TH", TransitCellSource::seededDefault}},
        {"s1", "plain", {}, {"/", TransitCellSource::tableDefault}},
        {"s2", "stored", pending, {"/", TransitCellSource::tableDefault}},  // another student's edit
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolvedSubtopicValue(table, sheet, c.edits, c.student, c.column), c.expected)
            << c.student << " " << c.column;
    EXPECT_EQ(resolvedSubtopicValue(table, std::nullopt, {}, "s1", "plain").value, "/") << "no sheet reads as empty";

    TransitTable otherDefault = table;
    otherDefault.subtopicStarChoiceSettings = defaultTransitSubtopicStarChoiceSettings(table.tableLanguage);
    // The setting holds a choice id, not a symbol. The resolved cell must therefore show "TH", the
    // symbol of that choice.
    otherDefault.subtopicStarChoiceSettings["defaultValue"] = "subtopic-absent";
    EXPECT_EQ(resolvedSubtopicValue(otherDefault, sheet, {}, "s1", "plain").value, "TH");
}

// Unlike a subtopic cell, a TP cell treats a stored blank as missing: p2 has "" in the row and
// still shows its page default "3". Pending edits are keyed by page, so one made on p2 leaves p3
// at its stored "2". A page with no value and no default resolves to blank.
TEST(TransitCellValues, ATpCellReadsItsPageTheDefaultPagesRowValueAndFallsToThePageDefaultWhenEmpty) {
    const TransitTable table = tableT1();
    const QString first = defaultTransitTopicPageId("T1");
    TransitStudentRow row;
    row.tpValue = "4";
    row.tpValuesByPageId = {{"p2", ""}, {"p3", "2"}};
    Json shared = Json::object();
    shared[topicPageMetaStorageKey("p2").toStdString()] = "3";
    const std::optional<TransitSheet> sheet = sheetWith("s1", row, shared);
    struct Case {
        const char* page;
        TransitPendingRowEdits edits;
        TransitCellValue expected;
    };
    const Case cases[] = {
        {"p3", {{"s1", {{"__tp__:p3", "6"}}}}, {"6", TransitCellSource::pending}},
        {"p3", {{"s1", {{"__tp__:p2", "6"}}}}, {"2", TransitCellSource::persisted}},
        {"p2", {}, {"3", TransitCellSource::tableDefault}},  // stored empty: the page's default
        {"p4", {}, {"", TransitCellSource::tableDefault}},
    };
    for (const Case& c : cases) EXPECT_EQ(resolvedTpValue(table, sheet, c.edits, "s1", c.page), c.expected) << c.page;
    EXPECT_EQ(resolvedTpValue(table, sheet, {}, "s1", first), (TransitCellValue{"4", TransitCellSource::persisted}))
        << "the default page falls back to the row's value";
    // A value stored for the default page itself takes precedence over the row's single value "4".
    row.tpValuesByPageId.insert(first, "5");
    EXPECT_EQ(resolvedTpValue(table, sheetWith("s1", row), {}, "s1", first).value, "5");
}

// Spaces around a symbol are ignored when looking up its choice. An unknown symbol or choice id
// gives an empty string in either direction, so callers must treat empty as no match.
TEST(TransitCellValues, StoredValuesMapToChoicesBySymbolAndUnknownOnesToNone) {
    const Json settings = defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage::english);
    EXPECT_EQ(transitChoiceIdForStoredValue(settings, "/"), "subtopic-mastered");
    EXPECT_EQ(transitChoiceIdForStoredValue(settings, " TH "), "subtopic-absent");
    EXPECT_EQ(transitChoiceIdForStoredValue(settings, "pasted"), "");
    EXPECT_EQ(transitStoredValueFromChoiceId(settings, "subtopic-absent"), "TH");
    EXPECT_EQ(transitStoredValueFromChoiceId(settings, "nope"), "");
    EXPECT_EQ(transitStoredValueFromChoiceId(defaultTransitTpStarChoiceSettings(), "tp-5"), "5");
}

// Up to three columns share 187.2, giving 187.2, 93.6 and 62.4, and beyond that they stay at 62.4.
// Nine columns make the fixed part 35 + 561.6 + 152 = 748.6. The name gets what is left after a
// further 8, but never less than 120; when less than that remains, fits is false.
TEST(TransitGridLayout, SubtopicColumnsNarrowWithTheirCountAndTheNameTakesTheSpareWidth) {
    struct Case {
        qsizetype columns;
        double available;
        TransitGridWidths expected;
    };
    // fixed = 35 + n * w + 56 + 78 + 18
    const Case cases[] = {
        {1, 1000, {187.2, 1000 - 8 - 374.2, true}},
        {2, 1000, {93.6, 1000 - 8 - 374.2, true}},
        {3, 1000, {62.4, 1000 - 8 - 374.2, true}},
        {9, 1000, {62.4, 1000 - 8 - 748.6, true}},
        {9, 860, {62.4, 120, false}},          // 103.4 spare: the name keeps 120 and the grid scrolls
        {9, 876.6, {62.4, 120, true}},         // exactly fits
        {3, 300, {62.4, 120, false}},
        {1, 0, {187.2, 120, false}},
    };
    for (const Case& c : cases) {
        const TransitGridWidths widths = transitGridWidths(c.columns, c.available);
        EXPECT_NEAR(widths.subtopic, c.expected.subtopic, 1e-9) << c.columns << " at " << c.available;
        EXPECT_NEAR(widths.name, c.expected.name, 1e-9) << c.columns << " at " << c.available;
        EXPECT_EQ(widths.fits, c.expected.fits) << c.columns << " at " << c.available;
    }
}

// A sort direction is an optional bool: unset keeps the given order, true ascends and false
// descends. The second argument of orderedTransitStudents() sorts by number and the third by name.
// The names helper appends sortOrder + 1, which shows that a student's number moves along when
// rows are reordered.
TEST(TransitGridSorting, EachControlCyclesNoneUpDownAndNumbersStayTheStudents) {
    EXPECT_EQ(nextTransitSortDirection(std::nullopt), std::optional(true));
    EXPECT_EQ(nextTransitSortDirection(true), std::optional(false));
    EXPECT_EQ(nextTransitSortDirection(false), std::nullopt);
    const auto student = [](const QString& name, std::int64_t order) {
        Student s;
        s.id = name;
        s.displayName = name;
        s.sortOrder = order;
        return s;
    };
    const std::vector<Student> given{student("Citra", 0), student("aina", 1), student("Badri", 2)};
    const auto names = [](const std::vector<Student>& students) {
        QStringList listed;
        for (const Student& s : students) listed << s.displayName + QString::number(s.sortOrder + 1);
        return listed;
    };
    EXPECT_EQ(names(orderedTransitStudents(given, std::nullopt, std::nullopt)), (QStringList{"Citra1", "aina2", "Badri3"}));
    EXPECT_EQ(names(orderedTransitStudents(given, false, std::nullopt)), (QStringList{"Badri3", "aina2", "Citra1"}));
    // Code unit by code unit: capitals first.
    EXPECT_EQ(names(orderedTransitStudents(given, std::nullopt, true)), (QStringList{"Badri3", "Citra1", "aina2"}));
    EXPECT_EQ(names(orderedTransitStudents(given, std::nullopt, false)), (QStringList{"aina2", "Citra1", "Badri3"}));
}

// The level is mastered × 6 / total, rounded up, with 1 as the lowest result. Of nine subtopics,
// two mastered give 12 / 9 = 1.33 and so level 2, and none mastered still gives 1. Only a student
// with no subtopics at all gets a blank, which also avoids dividing by zero.
TEST(TransitTpLevel, TheLevelIsTheCeilingOfTheMasteredShareOfSix) {
    const TransitTable table = tableT1();
    const auto levels = [&](int total) {
        QStringList found;
        for (int mastered = 0; mastered <= total; ++mastered) {
            QStringList values;
            for (int each = 0; each < total; ++each) values << (each < mastered ? "/" : "TH");
            found << calculateTransitTpValue(table, values);
        }
        return found;
    };
    EXPECT_EQ(levels(9), (QStringList{"1", "1", "2", "2", "3", "4", "4", "5", "6", "6"}));
    EXPECT_EQ(levels(6), (QStringList{"1", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(calculateTransitTpValue(table, {"TH", "TH"}), "1") << "all absent";
    EXPECT_EQ(calculateTransitTpValue(table, {"", "pasted"}), "1") << "blank and unknown are not mastered";
    EXPECT_EQ(calculateTransitTpValue(table, {}), "") << "no subtopics";
}

// Only the last part of the last label is counted on, keeping leading zeros, so "2.09" gives
// "2.10" and "1.1.9" gives "1.1.10". A last label without a number is returned unchanged. With no
// columns, or a blank last label, the count starts over at "1.1.1", even if earlier columns had
// higher numbers.
TEST(TransitSubtopicColumns, TheNextLabelCountsOnFromTheLastColumn) {
    const auto after = [](const QStringList& labels) {
        QList<TransitSubtopic> columns;
        for (qsizetype at = 0; at < labels.size(); ++at) {
            TransitSubtopic column = subtopic(QString::number(at), at);
            column.label = labels[at];
            columns << column;
        }
        return suggestNextTransitSubtopicLabel(columns);
    };
    EXPECT_EQ(after({"1.1.1"}), "1.1.2");
    EXPECT_EQ(after({"1.1.1", "1.1.9"}), "1.1.10");
    EXPECT_EQ(after({"2.09"}), "2.10");
    EXPECT_EQ(after({"Intro"}), "Intro");
    EXPECT_EQ(after({}), "1.1.1");
    EXPECT_EQ(after({"1.1.4", " "}), "1.1.1") << "a blank last label";
}

// The stored moment is UTC and the picker works in local days: 16:30 on 31 May is already 00:30 on
// 1 June eight hours ahead. A missing or unreadable date opens on today. Dates outside 1 January
// 2000 to 1 January 2100 are moved to the nearer end.
TEST(TransitSubtopicColumns, TheDatePickerOpensOnTheShownDayWithinItsRange) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    const QDate today(2026, 3, 4);
    EXPECT_EQ(transitSubtopicDatePickerStart(QString("2025-05-31T16:30:00.000Z"), today), QDate(2025, 6, 1));
    EXPECT_EQ(transitSubtopicDatePickerStart(std::nullopt, today), today);
    EXPECT_EQ(transitSubtopicDatePickerStart(QString("not a date"), today), today);
    EXPECT_EQ(transitSubtopicDatePickerStart(QString("1990-01-01T00:00:00.000Z"), today), QDate(2000, 1, 1));
    EXPECT_EQ(transitSubtopicDatePickerStart(QString("2150-06-01T00:00:00.000Z"), today), QDate(2100, 1, 1));
}

// The ids are marked as c, a but listed as a, c, following the table. Both pages are covered in
// one list. A column without a date keeps empty brackets here, whereas the page deletion text
// leaves them out.
TEST(TransitSubtopicColumns, TheDeletionListsMarkedColumnsOfEveryPageInTableOrder) {
    const test::TimeZoneGuard zone("UTC");
    TransitTable table = tableT1();
    table.subtopics = {subtopic("a", 0, std::nullopt, QString("2025-03-04T00:00:00.000Z")), subtopic("b", 1, QString("p2")),
                       subtopic("c", 0, QString("p2"), QString("someday"))};
    EXPECT_EQ(subtopicDeletionLines(table, {"c", "a"}),
              (QStringList{"The following subtopic columns will be deleted:", "- 1.a (04/03)", "- 1.c (someday)",
                           "Confirming this will permanently remove these columns. They cannot be recovered."}));
    EXPECT_EQ(subtopicDeletionLines(table, {"b"}).at(1), "- 1.b ()");
}

// A slash inside an id must become %2F, or it would split the path into another segment. Spaces
// are written in two ways within one route: %20 in path segments and in title, but a plus sign in
// topicPageId and topicPageTitle. Comparing whole strings keeps both forms fixed.
TEST(TransitRoutes, EverySegmentIsEncodedAndTheTitlesKeepTheirSpaces) {
    EXPECT_EQ(transitSubtopicSubpageRoute("t/1", "s 1", "Bab 1.1 Nombor"),
              "/forms/table/t%2F1/subpage/subtopic/s%201?title=Bab%201.1%20Nombor");
    TransitTable table = tableT1();
    table.id = "t 1";
    table.headerOverrides = {{"header.tp", "Tahap Penguasaan"}};
    table.topicPages = {page("p 1", "Unit Satu", 0)};
    EXPECT_EQ(transitTpRoute(table, QString("p 1")),
              "/forms/table/t%201/subpage/tp/tp?title=Tahap%20Penguasaan&topicPageId=p+1&topicPageTitle=Unit+Satu");
}

}  // namespace
}  // namespace transit_editor_rules_test
}  // namespace sk
