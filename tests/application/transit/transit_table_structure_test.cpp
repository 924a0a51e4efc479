/*
 * Tests the operations that change a transit table's structure: its pages, subtopic columns,
 * descriptive details and star-choice settings. A table and its sheet are stored separately but
 * refer to each other by page id, column id and option symbol, so most tests store both, call the
 * service once and then check that the two still agree. Many also compare the entries queued
 * during the call, including their order, or check that a refused call queued nothing and left
 * storage as it was. The star-choice tests build on the same fixture and start from a table with
 * two pages.
 */
#include "application/transit/transit_service_fixture.h"
#include "application/transit/transit_topic_pages.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "support/time_zone_guard.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_structure_test {
namespace {

using test::errorOf;

// Key of the main student row. Tests that need a second row use "student-2", usually to hold a
// case that must be treated differently by the same call.
const QString kStudent = QStringLiteral("student-1");

// Adds ready-made pages, rows and shared values to the service fixture. The helpers write straight
// to storage rather than through the service, so a test can set up states and timestamps of its
// own choosing.
class TransitTableStructureTest : public test::TransitServiceFixture {
protected:
    // A table of two pages, "p1" with the subtopics "a" and "b", "p2" with "c".
    TransitTable twoPages() {
        // The subtopics are listed a, c, b on purpose: list position and page do not line up, and
        // `order` counts separately within each page. So "a" and "c" both have order 0 and "b" has
        // 1, which exposes code that numbers columns across the whole table.
        TransitTable table = created();
        table.topicPages = {{QStringLiteral("p1"), QStringLiteral("Tenaga"), 0}, {QStringLiteral("p2"), QStringLiteral("Daya"), 1}};
        table.topicName = QStringLiteral("Tenaga");
        table.subtopics = {{QStringLiteral("a"), QStringLiteral("1.1"), 0, std::nullopt, QStringLiteral("p1")},
                           {QStringLiteral("c"), QStringLiteral("2.1"), 0, std::nullopt, QStringLiteral("p2")},
                           {QStringLiteral("b"), QStringLiteral("1.2"), 1, std::nullopt, QStringLiteral("p1")}};
        store(table);
        return table;
    }

    // Needs a sheet already stored for the table, since the optional is dereferenced unchecked. A
    // row already held for the same student is replaced, while the other rows stay.
    void putRow(const QString& tableId, const QString& studentId, const TransitStudentRow& row) {
        TransitSheet sheet = *storedSheet(tableId);
        sheet.rows.insert(studentId, row);
        store(sheet);
    }

    // Replaces the whole set of shared values instead of merging into it, so afterwards the sheet
    // holds exactly the keys the test passed. Like `putRow`, it needs a stored sheet.
    void putShared(const QString& tableId, const Json& shared) {
        TransitSheet sheet = *storedSheet(tableId);
        sheet.subtopicSharedFormValues = shared;
        store(sheet);
    }

    // Joins id and order, as in "p2@0", so that one comparison checks the sequence of the list and
    // the stored numbers together.
    static QStringList pageIds(const TransitTable& table) {
        QStringList ids;
        for (const TransitTopicPage& page : table.topicPages) ids << page.id + '@' + QString::number(page.order);
        return ids;
    }
    // The same form for columns. Because orders restart on each page, a correct result may hold
    // the same number twice, such as "c@0" beside "b@0".
    static QStringList subtopicOrders(const TransitTable& table) {
        QStringList orders;
        for (const TransitSubtopic& subtopic : table.subtopics) orders << subtopic.id + '@' + QString::number(subtopic.order);
        return orders;
    }
};

// --- Topic pages

TEST_F(TransitTableStructureTest, RenamingAPageOfAPagelessTableStoresItsDefaultPage) {
    // A table without any page is still addressed through a page id derived from its own id.
    // Renaming that page has to write it into the list, because there is no stored entry to
    // change.
    TransitTable table = created();
    table.topicPages.clear();
    table.topicName = QStringLiteral(" ");
    store(table);
    const QString page = defaultTopicPageId(table.id);
    const auto renamed = service.renameTopicPage(table.id, page, QStringLiteral(" Tenaga "));
    ASSERT_TRUE(renamed.isSuccess());
    // The title is trimmed and the page gets order 0. As it is the first page, its title also
    // becomes the table's topic name, replacing the blank one.
    EXPECT_EQ(renamed.value().topicPages, (QList<TransitTopicPage>{{page, QStringLiteral("Tenaga"), 0}}));
    EXPECT_EQ(renamed.value().topicName, "Tenaga");
    EXPECT_EQ(storedTable(table.id), renamed.value());

    // Renaming the second page leaves `topicName` at "Tenaga", because the topic name follows only
    // the first page.
    const TransitTable paged = twoPages();
    EXPECT_EQ(service.renameTopicPage(paged.id, "p2", "Gerakan").value().topicName, "Tenaga");
    EXPECT_EQ(errorOf(service.renameTopicPage(paged.id, "p9", "Gerakan")), TransitTableError::notFound);
    EXPECT_EQ(errorOf(service.renameTopicPage(paged.id, "p2", "  ")), TransitTableError::invalidInput);
}

// The setting names its default by option id, "tp-4", but the sheet is seeded with that option's
// symbol, "4". Writing the id would leave a value that matches no symbol.
TEST_F(TransitTableStructureTest, ANewPageSeedsItsTpDefaultAndQueuesTableThenSheet) {
    TransitTable table = created();
    table.tpStarChoiceSettings = Json{{"options", defaultTransitTpStarChoiceSettings()["options"]}, {"defaultValue", "tp-4"}};
    store(table);
    TransitTable added;
    const QStringList queue = queuedBy([&] { added = service.addTopicPage(table.id, QStringLiteral(" Daya ")).value(); });
    // Two pages come back after one was added: the table's default page is in the list at index 0,
    // and the new page follows it with order 1.
    ASSERT_EQ(added.topicPages.size(), 2);
    EXPECT_EQ(added.topicPages[0].id, defaultTopicPageId(table.id));
    EXPECT_EQ(added.topicPages[1].title, "Daya");
    EXPECT_EQ(added.topicPages[1].order, 1);
    const TransitSheet sheet = *storedSheet(table.id);
    EXPECT_EQ(sheet.subtopicSharedFormValues[("page:" + added.topicPages[1].id + ":meta:__meta_initial_tp_value__").toStdString()],
              "4");
    // Table and sheet carry the same time, so the two writes of one operation can be recognised as
    // one change.
    EXPECT_EQ(sheet.sheetUpdatedAt, added.updatedAt);
    EXPECT_EQ(queue, (QStringList{upsertOf("transit_table", table.id), upsertOf("transit_sheet", table.id)}));
    EXPECT_EQ(errorOf(service.addTopicPage(table.id, "  ")), TransitTableError::invalidInput);
    EXPECT_EQ(errorOf(service.addTopicPage("missing", "Daya")), TransitTableError::notFound);
}

TEST_F(TransitTableStructureTest, AReorderMustNameEachPageOnce) {
    const TransitTable table = twoPages();
    // Too few ids, too many, an unknown one and a repeated one. The last two have the right length
    // of 2, so comparing lengths alone would let them through; with {"p1", "p1"} page "p2" would
    // be lost.
    const QStringList refused[] = {{"p1"}, {"p1", "p2", "p3"}, {"p1", "p9"}, {"p1", "p1"}};
    for (const QStringList& ids : refused) {
        EXPECT_EQ(errorOf(service.reorderTopicPages(table.id, ids)), TransitTableError::invalidInput) << ids.join(',').toStdString();
    }
    EXPECT_EQ(storedTable(table.id), table);
}

TEST_F(TransitTableStructureTest, AfterAReorderTheRowsTpFollowsTheNewFirstPage) {
    const TransitTable table = twoPages();
    // `tpValue` mirrors the entry of the first page in `tpValuesByPageId`. With "p1" first it is
    // "5"; once "p2" is first it has to become "2".
    TransitStudentRow both;
    both.tpValue = QStringLiteral("5");
    both.tpValuesByPageId = {{"p1", "5"}, {"p2", "2"}};
    putRow(table.id, kStudent, both);
    // This row has no value for "p2". The reorder must then keep the old "6" rather than blank it,
    // or the student's TP would be lost.
    TransitStudentRow firstOnly;
    firstOnly.tpValue = QStringLiteral("6");
    firstOnly.tpValuesByPageId = {{"p1", "6"}};
    putRow(table.id, QStringLiteral("student-2"), firstOnly);

    TransitTable reordered;
    const QStringList queue = queuedBy([&] { reordered = service.reorderTopicPages(table.id, {"p2", "p1"}).value(); });
    EXPECT_EQ(pageIds(reordered), (QStringList{"p2@0", "p1@1"}));
    // The topic name moves along with the first page, just as the rows' `tpValue` does.
    EXPECT_EQ(reordered.topicName, "Daya");
    const TransitSheet sheet = *storedSheet(table.id);
    EXPECT_EQ(sheet.rows.value(kStudent).tpValue, "2");
    EXPECT_EQ(sheet.rows.value("student-2").tpValue, "6");
    EXPECT_EQ(queue, (QStringList{upsertOf("transit_table", table.id), upsertOf("transit_sheet", table.id)}));
}

TEST_F(TransitTableStructureTest, RemovingAPageTakesItsColumnsOutOfTheSheetAndKeepsTheTpValues) {
    const TransitTable table = twoPages();
    TransitStudentRow row;
    // Holds values for the columns of both pages, so the test can tell a targeted removal from one
    // that clears the row. "b" has a value but no note, and "c" must survive in both maps.
    row.subtopicValues = {{"a", "/"}, {"b", "TH"}, {"c", "/"}};
    row.columnNotes = {{"a", "Neat"}, {"c", "Late"}};
    row.tpValue = QStringLiteral("5");
    row.tpValuesByPageId = {{"p1", "5"}, {"p2", "3"}};
    row.rowUpdatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'000'000);
    putRow(table.id, kStudent, row);
    // Shared values are keyed by column or by page. Removing "p1" has to drop the keys of its
    // column "a" as well as the page's own key, and leave those of "c" and "p2".
    putShared(table.id, Json{{"column:a:meta:__meta_masa__", "08:00"},
                             {"column:c:meta:__meta_masa__", "09:00"},
                             {"page:p1:meta:__meta_initial_tp_value__", "4"},
                             {"page:p2:meta:__meta_initial_tp_value__", "1"}});

    const auto removed = service.removeTopicPage(table.id, "p1");
    ASSERT_TRUE(removed.isSuccess());
    EXPECT_EQ(pageIds(removed.value()), QStringList{"p2@0"});
    // "a" and "b" go with their page. The remaining column keeps its order 0, as it was already
    // the first on its page.
    EXPECT_EQ(subtopicOrders(removed.value()), QStringList{"c@0"});
    EXPECT_EQ(removed.value().topicName, "Daya");
    const TransitSheet sheet = *storedSheet(table.id);
    const TransitStudentRow after = sheet.rows.value(kStudent);
    EXPECT_EQ(after.subtopicValues, (QMap<QString, QString>{{"c", "/"}}));
    EXPECT_EQ(after.columnNotes, (QMap<QString, QString>{{"c", "Late"}}));
    // The per-page TP values stay complete, including the entry of the removed page. Only the
    // mirrored `tpValue` moves, from the "5" of "p1" to the "3" of "p2", which is now first.
    EXPECT_EQ(after.tpValuesByPageId, row.tpValuesByPageId);
    EXPECT_EQ(after.tpValue, "3");
    // Taking the columns out does not count as an edit of the row, so its own timestamp must not
    // move.
    EXPECT_EQ(after.rowUpdatedAt, row.rowUpdatedAt);
    EXPECT_EQ(sheet.subtopicSharedFormValues,
              (Json{{"column:c:meta:__meta_masa__", "09:00"}, {"page:p2:meta:__meta_initial_tp_value__", "1"}}));

    // "p2" is now the only page, and the last page cannot be removed.
    EXPECT_EQ(errorOf(service.removeTopicPage(table.id, "p2")), TransitTableError::invalidInput);
    // A fresh table with two pages is needed here: on the first one the last-page rule would
    // refuse the call anyway and hide the check for an unknown id. Unlike a rename, an unknown
    // page gives `invalidInput`; `notFound` is returned for a missing table.
    const TransitTable other = twoPages();
    EXPECT_EQ(errorOf(service.removeTopicPage(other.id, "p9")), TransitTableError::invalidInput);
    EXPECT_EQ(errorOf(service.removeTopicPage("missing", "p1")), TransitTableError::notFound);
}

TEST_F(TransitTableStructureTest, RemovingAPageRenumbersTheOtherPagesColumnsPerPage) {
    TransitTable table = created();
    table.topicPages = {{"p1", "A", 0}, {"p2", "B", 1}, {"p3", "C", 2}};
    // The orders have gaps, and on "p3" they run against the list: "c" has 7 and stands before "d"
    // with 3.
    table.subtopics = {{"a", "", 0, std::nullopt, QStringLiteral("p1")}, {"x", "", 4, std::nullopt, QStringLiteral("p2")},
                       {"c", "", 7, std::nullopt, QStringLiteral("p3")}, {"d", "", 3, std::nullopt, QStringLiteral("p3")}};
    store(table);
    const TransitTable removed = service.removeTopicPage(table.id, "p2").value();
    EXPECT_EQ(pageIds(removed), (QStringList{"p1@0", "p3@1"}));
    // Numbers are given by position in the list, counted per page: "c" becomes 0 and "d" 1,
    // although "d" had the lower order before. "a" keeps 0 because its page has its own count.
    EXPECT_EQ(subtopicOrders(removed), (QStringList{"a@0", "c@0", "d@1"}));
}

// --- Subtopic columns

TEST_F(TransitTableStructureTest, APageHoldsNineSubtopicsAndANewOneGoesAfterTheHighestOrder) {
    TransitTable table = twoPages();
    // With the gap, the next order must be the highest plus one, 5 + 1 = 6. Using the number of
    // columns would give 2 and place the new column before "b".
    table.subtopics[2].order = 5;  // "b" on p1: orders 0 and 5
    store(table);
    const TransitTable added = service.addSubtopic(table.id, "p1", " 1.3 ").value();
    EXPECT_EQ(added.subtopics.last().label, "1.3");
    EXPECT_EQ(added.subtopics.last().order, 6);
    EXPECT_EQ(added.subtopics.last().pageId, "p1");
    // The page holds three columns by now, "a", "b" and "1.3". Six more bring it to the limit of
    // nine, and they also show that an empty label is accepted when adding.
    for (int count = 3; count < 9; ++count) ASSERT_TRUE(service.addSubtopic(table.id, "p1", "").isSuccess());
    const QStringList queue = queuedBy([&] {
        EXPECT_EQ(errorOf(service.addSubtopic(table.id, "p1", "1.10")), TransitTableError::maxSubtopicsReached);
    });
    EXPECT_TRUE(queue.isEmpty());
    // Nine columns on "p1" and one on "p2": the refused tenth was not stored.
    EXPECT_EQ(storedTable(table.id).subtopics.size(), 10);
    // The limit applies per page, so "p2" still takes a column while "p1" is full.
    EXPECT_TRUE(service.addSubtopic(table.id, "p2", "2.2").isSuccess());
}

TEST_F(TransitTableStructureTest, ANewSubtopicIsDatedInLocalTimeAndSeedsItsInitialValue) {
    // Must be in place before the column is added, because the date and time are worked out from
    // the local zone at that moment. The zone is eight hours ahead of UTC, so 06:05 becomes 14:05.
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    const TransitTable table = created();
    const QString page = defaultTopicPageId(table.id);
    clock.set(Timestamp::fromMicrosecondsSinceEpoch(1'740'981'900'000'000));  // 2025-03-03T06:05Z, 14:05 there
    TransitTable added;
    const QStringList queue = queuedBy([&] { added = service.addSubtopic(table.id, page, "1.1").value(); });
    const QString id = added.subtopics.last().id;
    const Json shared = storedSheet(table.id)->subtopicSharedFormValues;
    EXPECT_EQ(shared.value(("column:" + id + ":meta:__meta_tarikh__").toStdString(), Json()), "2025-03-03");
    EXPECT_EQ(shared.value(("column:" + id + ":meta:__meta_masa__").toStdString(), Json()), "14:05");
    // The new column starts with "/" as its initial value, the symbol of the first default option.
    EXPECT_EQ(shared.value(("column:" + id + ":meta:__meta_initial_value__").toStdString(), Json()), "/");
    EXPECT_EQ(queue, (QStringList{upsertOf("transit_table", table.id), upsertOf("transit_sheet", table.id)}));
}

TEST_F(TransitTableStructureTest, RemovingASubtopicTakesItsValuesNotesAndSharedValuesFromEveryRow) {
    const TransitTable table = twoPages();
    TransitStudentRow valued;
    valued.subtopicValues = {{"a", "/"}, {"b", "TH"}};
    valued.columnNotes = {{"a", "Neat"}};
    putRow(table.id, kStudent, valued);
    // A row with a note but no values. A removal that picks its rows by their cell values would
    // skip this one and leave a note for a column that no longer exists.
    TransitStudentRow noteOnly;
    noteOnly.columnNotes = {{"a", "Absent all week"}};
    putRow(table.id, QStringLiteral("student-2"), noteOnly);
    putShared(table.id, Json{{"column:a:meta:__meta_initial_value__", "TH"}, {"column:b:meta:__meta_masa__", "08:00"}});

    TransitTable removed;
    const QStringList queue = queuedBy([&] { removed = service.removeSubtopic(table.id, "a").value(); });
    // "b" moves up from order 1 to 0 on its own page, while "c" on the other page is not
    // renumbered.
    EXPECT_EQ(subtopicOrders(removed), (QStringList{"c@0", "b@0"}));
    const TransitSheet sheet = *storedSheet(table.id);
    EXPECT_EQ(sheet.rows.value(kStudent).subtopicValues, (QMap<QString, QString>{{"b", "TH"}}));
    EXPECT_TRUE(sheet.rows.value(kStudent).columnNotes.isEmpty());
    EXPECT_TRUE(sheet.rows.value("student-2").columnNotes.isEmpty());
    EXPECT_EQ(sheet.subtopicSharedFormValues, (Json{{"column:b:meta:__meta_masa__", "08:00"}}));
    EXPECT_EQ(queue, (QStringList{upsertOf("transit_table", table.id), upsertOf("transit_sheet", table.id)}));
    // The column's values no longer hold back removing the option they used.
    Json settings = defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage::english);
    // Index 2 is the "TH" option. Removing it is allowed only when no cell or initial value uses
    // it any more, which makes this a way to see whether traces of a removed column remain.
    settings["options"].erase(2);
    EXPECT_EQ(errorOf(service.updateStarChoiceSettings(table.id, settings, Json::object())),
              TransitTableError::starChoiceOptionInUse);  // "b" still holds "TH"
    // With "b" gone too, nothing holds "TH", and the same settings that were refused a moment ago
    // are accepted.
    ASSERT_TRUE(service.removeSubtopic(table.id, "b").isSuccess());
    EXPECT_TRUE(service.updateStarChoiceSettings(table.id, settings, Json::object()).isSuccess());
}

TEST_F(TransitTableStructureTest, ASubtopicIsRenamedAndDatedByIdAndAnUnknownIdChangesOnlyTheTime) {
    const TransitTable table = twoPages();
    // Renaming refuses a blank label, although adding a subtopic allows one.
    EXPECT_EQ(errorOf(service.renameSubtopic(table.id, "a", "  ")), TransitTableError::invalidInput);
    EXPECT_EQ(service.renameSubtopic(table.id, "a", " 1.5 ").value().subtopics[0].label, "1.5");
    EXPECT_EQ(service.updateSubtopicDate(table.id, "a", QStringLiteral("2025-03-03")).value().subtopics[0].tarikDate,
              "2025-03-03");
    // Passing no date clears the stored one, which differs from leaving it unchanged.
    EXPECT_EQ(service.updateSubtopicDate(table.id, "a", std::nullopt).value().subtopics[0].tarikDate, std::nullopt);
    // The clock has to move first; otherwise the new `updatedAt` would equal the old one and the
    // check below could not show that the call wrote it.
    clock.advanceMilliseconds(1000);
    const TransitTable before = storedTable(table.id);
    // An unknown subtopic is not an error: the call succeeds, leaves the columns alone and still
    // stamps the table.
    const TransitTable unknown = service.renameSubtopic(table.id, "zz", "9.9").value();
    EXPECT_EQ(unknown.subtopics, before.subtopics);
    EXPECT_EQ(unknown.updatedAt, clock.now());
}

// --- Table details

TEST_F(TransitTableStructureTest, FormDetailsTakeACodeOfAtMostThreeLettersDigitsOrDashes) {
    // Codes are trimmed and put in upper case before they are stored, so " 5-b " becomes "5-B". An
    // empty code is allowed, four characters are too many, and an inner blank or a letter outside
    // ASCII is refused.
    const TransitTable table = created();
    const struct {
        QString code;
        std::optional<QString> stored;
    } cases[] = {{"ab", "AB"}, {" 5-b ", "5-B"}, {"", ""}, {"ABCD", std::nullopt}, {"A B", std::nullopt}, {"É", std::nullopt}};
    for (const auto& row : cases) {
        // The blank second field is stored as no value at all, as the checks on description and
        // colour show.
        const auto result = service.updateFormMetadata(table.id, {std::nullopt, QStringLiteral(" "), row.code, "Borang"});
        if (!row.stored) {
            EXPECT_EQ(errorOf(result), TransitTableError::invalidInput) << row.code.toStdString();
            continue;
        }
        ASSERT_TRUE(result.isSuccess()) << row.code.toStdString();
        EXPECT_EQ(result.value().tableCode, *row.stored);
        EXPECT_EQ(result.value().description, std::nullopt);
        EXPECT_EQ(result.value().codeColorValue, std::nullopt);
    }
    // An empty code is fine, but the last field, "Borang" above, must not be blank.
    EXPECT_EQ(errorOf(service.updateFormMetadata(table.id, {std::nullopt, std::nullopt, "", " "})),
              TransitTableError::invalidInput);
    EXPECT_EQ(errorOf(service.updateSubjectName(table.id, " ")), TransitTableError::invalidInput);
    EXPECT_EQ(service.updateSubjectName(table.id, " Fizik ").value().subjectName, "Fizik");
}

TEST_F(TransitTableStructureTest, ExportNamesAreStoredAsGivenAndHeaderLabelsNormalised) {
    const TransitTable table = created();
    // An empty name stays an empty string, distinct from no value, and the blanks around " Sains "
    // are kept. Trimming here or turning "" into nothing would lose what the user chose.
    const TransitTable named =
        service.updateExportMetadata(table.id, {QStringLiteral(""), QStringLiteral(" Sains "), std::nullopt}).value();
    EXPECT_EQ(named.exportClassName, "");
    EXPECT_EQ(named.exportSubjectName, " Sains ");
    EXPECT_EQ(named.exportTeacherName, std::nullopt);
    // Header labels are treated the other way: key and label are both trimmed, and an entry whose
    // label is blank is dropped, so "header.no" disappears.
    const TransitTable labelled =
        service.updateHeaderOverrides(table.id, {{" header.tp ", " Tahap "}, {"header.no", " "}}).value();
    EXPECT_EQ(labelled.headerOverrides, (QMap<QString, QString>{{"header.tp", "Tahap"}}));
    EXPECT_EQ(storedTable(table.id).headerOverrides, labelled.headerOverrides);
}

// --- Star-choice settings

class TransitStarChoiceSettingsTest : public TransitTableStructureTest {
protected:
    // The base fixture is constructed before the member, so `twoPages()` can already store the
    // table here. Each test therefore begins with a stored table equal to `table`.
    TransitStarChoiceSettingsTest() : table(twoPages()) {}

    static Json subtopicDefaults() { return defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage::english); }
    // The default subtopic options without the one at `index` (0 "/", 1 blank, 2 "TH").
    static Json subtopicsWithout(std::size_t index) {
        Json settings = subtopicDefaults();
        settings["options"].erase(index);
        return settings;
    }

    // The table as it was stored before the call under test. Refusals and rollbacks are checked by
    // comparing storage with it.
    TransitTable table;
};

TEST_F(TransitStarChoiceSettingsTest, AnOptionStillStoredCannotBeRemoved) {
    // The cell holds " TH " with blanks around it. It still counts as using the option, so the
    // check has to compare trimmed values.
    TransitStudentRow padded;
    padded.subtopicValues = {{"a", " TH "}};
    padded.tpValue = QStringLiteral("4");
    // An option can be in use through a cell, through a column's initial value with no rows at
    // all, or, for the blank TP option, through a row whose TP is empty. An empty settings object
    // stands for the defaults, so each case varies only one of the two lists.
    const struct {
        const char* why;
        std::optional<TransitStudentRow> row;
        Json shared;
        Json subtopic;
        Json tp;
        bool refused;
    } cases[] = {
        {"a cell holding its symbol, padded", padded, Json::object(), subtopicsWithout(2), Json::object(), true},
        {"a column's initial value only", std::nullopt, Json{{"column:a:meta:__meta_initial_value__", "TH"}},
         subtopicsWithout(2), Json::object(), true},
        {"an option nothing holds", padded, Json::object(), subtopicsWithout(0), Json::object(), false},
        {"the blank TP option while a row's TP is empty", TransitStudentRow{}, Json::object(), Json::object(),
         [] {
             Json tp = defaultTransitTpStarChoiceSettings();
             tp["options"].erase(6);
             return tp;
         }(),
         true},
    };
    for (const auto& row : cases) {
        // Sheet and table are both reset for every case. The third case is accepted and stores new
        // settings, which would otherwise make the comparison with `table` fail in the fourth.
        TransitSheet sheet = *storedSheet(table.id);
        sheet.rows.clear();
        if (row.row) sheet.rows.insert(kStudent, *row.row);
        sheet.subtopicSharedFormValues = row.shared;
        store(sheet);
        store(table);
        const QStringList queue = queuedBy([&] {
            const auto result = service.updateStarChoiceSettings(table.id, row.subtopic, row.tp);
            EXPECT_EQ(errorOf(result), row.refused ? std::optional(TransitTableError::starChoiceOptionInUse) : std::nullopt)
                << row.why;
        });
        // A refusal must come before any write: nothing is queued, and both table and sheet equal
        // what was stored.
        if (row.refused) {
            EXPECT_TRUE(queue.isEmpty()) << row.why;
            EXPECT_EQ(storedTable(table.id), table) << row.why;
            EXPECT_EQ(storedSheet(table.id), sheet) << row.why;
        }
    }
}

TEST_F(TransitStarChoiceSettingsTest, ANewSymbolRewritesTheStoredValuesOfItsOption) {
    TransitStudentRow row;
    // "?" belongs to no option, so it has no new symbol to take and must pass through unchanged.
    row.subtopicValues = {{"a", "TH"}, {"b", "?"}};
    row.tpValue = QStringLiteral("6");
    row.tpValuesByPageId = {{"p1", "6"}, {"p2", "5"}};
    row.rowUpdatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'000'000);
    putRow(table.id, kStudent, row);
    // Uses only symbols that stay as they are. Its old timestamp shows whether rows are stamped
    // only when one of their values was rewritten.
    TransitStudentRow untouched;
    untouched.subtopicValues = {{"a", "/"}};
    untouched.tpValue = QStringLiteral("3");
    untouched.rowUpdatedAt = row.rowUpdatedAt;
    putRow(table.id, QStringLiteral("student-2"), untouched);
    // The key "column:a:field:x" also holds "TH" but is not an initial value. It guards against
    // replacing the symbol in every shared value that happens to match.
    putShared(table.id, Json{{"column:a:meta:__meta_initial_value__", "TH"}, {"column:a:field:x", "TH"},
                             {"page:p1:meta:__meta_initial_tp_value__", "6"}});
    Json subtopic = subtopicDefaults();
    // Only the symbol changes; the rest of the option stays, so it is still the same option and
    // its stored "TH" has to become "A". The TP option "6" becomes "VI" in the same way.
    subtopic["options"][2]["symbol"] = "A";
    Json tp = defaultTransitTpStarChoiceSettings();
    tp["options"][0]["symbol"] = "VI";
    clock.advanceMilliseconds(1000);

    TransitTable updated;
    const QStringList queue = queuedBy([&] { updated = service.updateStarChoiceSettings(table.id, subtopic, tp).value(); });
    EXPECT_EQ(updated.subtopicStarChoiceSettings, normalizeTransitSubtopicStarChoiceSettings(subtopic, TransitTableLanguage::english));
    const TransitSheet sheet = *storedSheet(table.id);
    const TransitStudentRow changed = sheet.rows.value(kStudent);
    EXPECT_EQ(changed.subtopicValues, (QMap<QString, QString>{{"a", "A"}, {"b", "?"}}));
    EXPECT_EQ(changed.tpValue, "VI");
    EXPECT_EQ(changed.tpValuesByPageId, (QMap<QString, QString>{{"p1", "VI"}, {"p2", "5"}}));
    EXPECT_EQ(changed.rowUpdatedAt, clock.now());
    EXPECT_EQ(sheet.rows.value("student-2"), untouched);
    EXPECT_EQ(sheet.subtopicSharedFormValues, (Json{{"column:a:meta:__meta_initial_value__", "A"}, {"column:a:field:x", "TH"},
                                                    {"page:p1:meta:__meta_initial_tp_value__", "VI"}}));
    EXPECT_EQ(sheet.sheetUpdatedAt, clock.now());
    // The sheet is queued before the table here, the reverse of the page and column operations.
    EXPECT_EQ(queue, (QStringList{upsertOf("transit_sheet", table.id), upsertOf("transit_table", table.id)}));
}

TEST_F(TransitStarChoiceSettingsTest, EmptySettingsStoreTheDefaultsAndAnUnchangedSheetIsStillQueued) {
    const TransitSheet before = *storedSheet(table.id);
    TransitTable updated;
    const QStringList queue =
        queuedBy([&] { updated = service.updateStarChoiceSettings(table.id, Json::object(), Json::object()).value(); });
    // An empty object is replaced by the full defaults on saving; the stored table does not keep
    // `{}`.
    EXPECT_EQ(dumpJson(storedTable(table.id).subtopicStarChoiceSettings), dumpJson(subtopicDefaults()));
    EXPECT_EQ(dumpJson(storedTable(table.id).tpStarChoiceSettings), dumpJson(defaultTransitTpStarChoiceSettings()));
    EXPECT_EQ(storedSheet(table.id), before);
    // The sheet is queued even though no value in it changed.
    EXPECT_EQ(queue, (QStringList{upsertOf("transit_sheet", table.id), upsertOf("transit_table", table.id)}));

    // Without a sheet there is nothing to migrate and nothing that could hold "TH", so the option
    // can go. The call must not create a sheet as a side effect.
    ASSERT_TRUE(layer->transitSheets().deleteByTableId(table.id).isSuccess());
    EXPECT_TRUE(service.updateStarChoiceSettings(table.id, subtopicsWithout(2), Json::object()).isSuccess());
    EXPECT_FALSE(storedSheet(table.id));
}

TEST_F(TransitStarChoiceSettingsTest, ATableThatCannotBeStoredAfterTheMigrationPutsTheSheetBack) {
    TransitStudentRow row;
    row.subtopicValues = {{"a", "TH"}};
    putRow(table.id, kStudent, row);
    const TransitSheet before = *storedSheet(table.id);
    Json subtopic = subtopicDefaults();
    subtopic["options"][2]["symbol"] = "A";
    // The sheet is written first, so by the time the table's write fails the cell has already
    // changed from "TH" to "A". If it were left so, the sheet would use a symbol that the table's
    // settings do not know.
    refuseNextWriteTo("transittables");
    const QStringList queue = queuedBy([&] {
        EXPECT_EQ(errorOf(service.updateStarChoiceSettings(table.id, subtopic, Json::object())),
                  TransitTableError::storageError);
    });
    // Nothing may be queued for a change that was rolled back, or the half-finished state would be
    // passed on after storage had returned to the old one.
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(storedSheet(table.id), before);
    EXPECT_EQ(storedTable(table.id), table);
}

}  // namespace
}  // namespace transit_table_structure_test
}  // namespace sk
