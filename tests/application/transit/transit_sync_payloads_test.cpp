/*
 * Checks the JSON that is sent for transit tables and sheets. Three builders supply the input: a
 * table with its members filled in, a table with as little as possible, and a sheet of two rows.
 * Their payloads are compared with literal text, so key order, number format and the choice
 * between null and an empty string are all fixed here. Other tests compare a payload builder that
 * remembers the previous table with the one that starts afresh, and read payloads back into
 * entities. A change to a builder therefore shows up in several tests at once.
 */
#include "application/transit/transit_sync_payloads.h"

#include "domain/entities/transit/transit_sheet_json.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "domain/entities/transit/transit_table_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_sync_payloads_test {
namespace {

// Times are given to the microsecond because the payload prints three decimals when they are
// enough and six otherwise: ...760'250'000 becomes 14:06:00.250Z, while ...700'000'001 becomes
// 14:05:00.000001Z.
Timestamp at(std::int64_t micros) { return Timestamp::fromMicrosecondsSinceEpoch(micros); }

// Values differ from the defaults where they can, so that a member dropped or swapped by the
// payload shows in the text. The literal in the first test, the memory test and the read-back test
// all start from this table.
TransitTable everyMemberSet() {
    TransitTable table;
    table.id = QStringLiteral("t1");
    table.classGroupId = QStringLiteral("c1");
    table.templateName = QStringLiteral("Borang Sains");
    table.tableCode = QStringLiteral("BS");
    table.subjectName = QStringLiteral("Sains");
    table.topicName = QStringLiteral("Tenaga");
    table.description = QStringLiteral("Tahun 5");
    // The colour is sent as an unsigned decimal number: 0xFF2196F3 is 4280391411, which would turn
    // negative in a signed 32-bit integer.
    table.codeColorValue = 0xFF2196F3;
    table.exportTeacherName = QStringLiteral("Cikgu Aminah");
    table.exportSubjectName = QStringLiteral("Sains Tahun 5");
    table.exportClassName = QStringLiteral("5 Bestari");
    table.isPinned = true;
    table.formDetailsExpanded = false;
    table.topicPages = {{QStringLiteral("p1"), QStringLiteral("Tenaga"), 0}};
    table.subtopics = {{QStringLiteral("s1"), QStringLiteral("1.1"), 0, QStringLiteral("2025-03-03"), QStringLiteral("p1")}};
    table.tableLanguage = TransitTableLanguage::english;
    Json tp = defaultTransitTpStarChoiceSettings();
    // Cuts the seven default options down to the first and the last, tp-6 and tp-blank, so that
    // the payload can be told from one that falls back to the full defaults. The default value
    // below has to name an option that is still in the list.
    tp["options"] = Json::array({tp["options"][0], tp["options"][6]});
    tp["defaultValue"] = "tp-6";
    table.tpStarChoiceSettings = normalizeTransitTpStarChoiceSettings(tp);
    table.subtopicStarChoiceSettings = defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage::english);
    // Set so that the tests can show it is left out: the label has no key in the payload, and the
    // read-back test has to clear it before comparing.
    table.headerOverrides = {{QStringLiteral("header.tp"), QStringLiteral("Tahap")}};
    table.createdAt = at(1'741'010'700'000'001);
    table.updatedAt = at(1'741'010'760'250'000);
    table.deletedAt = at(1'741'010'800'000'000);
    return table;
}

// Optional members stay unset and go out as null, while plain strings that were not set go out as
// "". The star choice settings are not set either, so the payload has to supply those of the
// table's language.
TransitTable withNones() {
    TransitTable table;
    table.id = QStringLiteral("t2");
    table.classGroupId = QStringLiteral("c1");
    table.tableLanguage = TransitTableLanguage::bahasaMelayu;
    table.subtopics = {{QStringLiteral("s1"), QString(), 0, std::nullopt, std::nullopt}};
    table.createdAt = at(1'741'010'700'000'000);
    table.updatedAt = table.createdAt;
    return table;
}

// The first row fills its members and the second has nothing but a time, which shows that empty
// maps are sent as {} and not left out.
TransitSheet sheetOfTwoRows() {
    TransitSheet sheet;
    sheet.id = QStringLiteral("sheet-1");
    sheet.tableId = QStringLiteral("t1");
    TransitStudentRow first;
    // The empty cell of s2 must survive as "s2":"", since a cell that is present but empty is not
    // the same as one that is absent.
    first.subtopicValues = {{QStringLiteral("s1"), QStringLiteral("/")}, {QStringLiteral("s2"), QString()}};
    first.tpValue = QStringLiteral("5");
    first.tpValuesByPageId = {{QStringLiteral("p1"), QStringLiteral("5")}};
    // The spaces around the note are intended: the payload must carry them unchanged.
    first.columnNotes = {{QStringLiteral("s1"), QStringLiteral("  Kemas ")}};
    first.rowUpdatedAt = at(1'741'010'700'000'000);
    sheet.rows.insert(QStringLiteral("student-1"), first);
    TransitStudentRow second;
    // Ends in 123'456 microseconds, so this row's time is printed with six decimals where the
    // first row's has three.
    second.rowUpdatedAt = at(1'741'010'700'123'456);
    sheet.rows.insert(QStringLiteral("student-2"), second);
    // The number is a double on purpose: it has to be written as 5.0 and not shortened to 5. The
    // keys are also expected in the order given here, not sorted.
    sheet.subtopicSharedFormValues = Json{{"column:s1:meta:__meta_masa__", "14:05"}, {"column:s1:field:f1", 5.0}};
    sheet.sheetUpdatedAt = at(1'741'010'760'000'000);
    return sheet;
}

// The comparison is on the whole text, so a new, renamed or moved key fails here even if its value
// is right. A deliberate change to the payload needs the literal changed with it.
TEST(TransitSyncPayloads, ATableWithEveryMemberSetIsSentKeyByKeyWithoutItsHeaderLabels) {
    EXPECT_EQ(dumpJson(transitTableSyncPayload(everyMemberSet())).toStdString(), std::string(
        R"({"id":"t1","classGroupId":"c1","templateName":"Borang Sains","tableCode":"BS","subjectName":"Sains",)"
        R"("topicName":"Tenaga","description":"Tahun 5","codeColorValue":4280391411,)"
        R"("topicPages":[{"id":"p1","title":"Tenaga","order":0}],"exportTeacherName":"Cikgu Aminah",)"
        R"("exportSubjectName":"Sains Tahun 5","exportClassName":"5 Bestari","isPinned":true,"archived":false,)"
        R"("formDetailsExpanded":false,)"
        R"("subtopics":[{"id":"s1","label":"1.1","order":0,"tarikDate":"2025-03-03","pageId":"p1"}],)"
        R"("tableType":"studentGrowth","tableLanguage":"english",)"
        R"("subtopicStarChoiceSettings":{"options":[{"id":"subtopic-mastered","symbol":"/","value":"Mastered","outlineColorValue":4283215696},{)"
        R"("id":"subtopic-blank","symbol":"","value":"Not Mastered","outlineColorValue":4294198070},{)"
        R"("id":"subtopic-absent","symbol":"TH","value":"Absent","outlineColorValue":4294940672}],"defaultValue":null,"emptyOutlineColorValue":4288585374,"startOnFirstPage":true},)"
        R"("tpStarChoiceSettings":{"options":[{"id":"tp-6","symbol":"6","value":"6","outlineColorValue":4278238420},{)"
        R"("id":"tp-blank","symbol":"","value":"","outlineColorValue":4288585374}],"defaultValue":"tp-6","emptyOutlineColorValue":4288585374,"startOnFirstPage":true},)"
        R"("createdAt":"2025-03-03T14:05:00.000001Z","updatedAt":"2025-03-03T14:06:00.250Z",)"
        R"("schemaVersion":1,"deletedAt":"2025-03-03T14:06:40.000Z"})"));
}

// The subtopic labels must be the Malay ones, such as "Menguasai" for the "/" symbol, where the
// English table above has "Mastered". The seven TP options appear in full because the table brings
// no settings of its own.
TEST(TransitSyncPayloads, ATableWithNonesSendsNullsAndTheDefaultsOfItsLanguage) {
    EXPECT_EQ(dumpJson(transitTableSyncPayload(withNones())).toStdString(), std::string(
        R"({"id":"t2","classGroupId":"c1","templateName":"","tableCode":"","subjectName":"","topicName":"",)"
        R"("description":null,"codeColorValue":null,"topicPages":[],"exportTeacherName":null,)"
        R"("exportSubjectName":null,"exportClassName":null,"isPinned":false,"archived":false,)"
        R"("formDetailsExpanded":true,)"
        R"("subtopics":[{"id":"s1","label":"","order":0,"tarikDate":null,"pageId":null}],)"
        R"("tableType":"studentGrowth","tableLanguage":"bahasaMelayu",)"
        R"("subtopicStarChoiceSettings":{"options":[{"id":"subtopic-mastered","symbol":"/","value":"Menguasai","outlineColorValue":4283215696},{)"
        R"("id":"subtopic-blank","symbol":"","value":"Belum Menguasai","outlineColorValue":4294198070},{)"
        R"("id":"subtopic-absent","symbol":"TH","value":"Tidak Hadir","outlineColorValue":4294940672}],"defaultValue":null,"emptyOutlineColorValue":4288585374,"startOnFirstPage":true},)"
        R"("tpStarChoiceSettings":{"options":[{"id":"tp-6","symbol":"6","value":"6","outlineColorValue":4278238420},{)"
        R"("id":"tp-5","symbol":"5","value":"5","outlineColorValue":4283215696},{)"
        R"("id":"tp-4","symbol":"4","value":"4","outlineColorValue":4287349578},{)"
        R"("id":"tp-3","symbol":"3","value":"3","outlineColorValue":4294951175},{)"
        R"("id":"tp-2","symbol":"2","value":"2","outlineColorValue":4294940672},{)"
        R"("id":"tp-1","symbol":"1","value":"1","outlineColorValue":4294198070},{)"
        R"("id":"tp-blank","symbol":"","value":"","outlineColorValue":4288585374}],"defaultValue":null,"emptyOutlineColorValue":4288585374,"startOnFirstPage":true},)"
        R"("createdAt":"2025-03-03T14:05:00.000Z","updatedAt":"2025-03-03T14:05:00.000Z",)"
        R"("schemaVersion":1,"deletedAt":null})"));
}

// Each table in turn after the one before it: the payload is the one built whole, keys in order.
TEST(TransitSyncPayloads, APayloadWithMemoryOfTheLastTableIsTheOneBuiltWhole) {
    // Starts from a fresh full table each time, so a change does not carry over into the next
    // case. Moving from one case to the next thus also undoes the previous change.
    const auto changed = [](auto change) {
        TransitTable table = everyMemberSet();
        change(table);
        return table;
    };
    // The order matters, because what is tested is the step from one table to the next. It covers
    // a change of time alone, no change at all, the same instant held as local time, changes
    // inside nested members, a deletion that is then undone, and a change to labels that are not
    // sent.
    const std::vector<std::pair<const char*, TransitTable>> tables{
        {"the first", everyMemberSet()},
        {"a new time", changed([](TransitTable& t) { t.updatedAt = at(1'741'010'999'000'000); })},
        {"the same again", changed([](TransitTable& t) { t.updatedAt = at(1'741'010'999'000'000); })},
        {"a time in local time", changed([](TransitTable& t) { t.updatedAt = at(1'741'010'999'000'000).toLocal(); })},
        {"a renamed subtopic", changed([](TransitTable& t) { t.subtopics[0].label = QStringLiteral("1.2"); })},
        {"other settings", changed([](TransitTable& t) { t.tpStarChoiceSettings = Json::object(); })},
        {"deleted", changed([](TransitTable& t) { t.deletedAt = at(1'741'011'000'000'000); })},
        {"other header labels", changed([](TransitTable& t) { t.headerOverrides.clear(); })},
        {"the first once more", everyMemberSet()},
    };
    // One object has to serve the whole loop. Made inside the loop, it would have no earlier table
    // to remember and the test would prove nothing.
    TransitTableSyncPayloads payloads;
    for (const auto& [name, table] : tables) {
        SCOPED_TRACE(name);
        EXPECT_EQ(dumpJson(payloads.payloadOf(table)), dumpJson(transitTableSyncPayload(table)));
    }
}

// The sheet's own time goes out under the key "updatedAt", whereas a row keeps the name
// "rowUpdatedAt".
TEST(TransitSyncPayloads, ASheetIsSentWithTheRowObjectsTheStoreKeeps) {
    const TransitSheet sheet = sheetOfTwoRows();
    EXPECT_EQ(dumpJson(transitSheetSyncPayload(sheet)).toStdString(), std::string(
        R"({"id":"sheet-1","tableId":"t1","rows":{)"
        R"("student-1":{"subtopicValues":{"s1":"/","s2":""},"tpValue":"5","tpValuesByPageId":{"p1":"5"},)"
        R"("columnNotes":{"s1":"  Kemas "},"rowUpdatedAt":"2025-03-03T14:05:00.000Z"},)"
        R"("student-2":{"subtopicValues":{},"tpValue":"","tpValuesByPageId":{},"columnNotes":{},)"
        R"("rowUpdatedAt":"2025-03-03T14:05:00.123456Z"}},)"
        R"("subtopicSharedFormValues":{"column:s1:meta:__meta_masa__":"14:05","column:s1:field:f1":5.0},)"
        R"("updatedAt":"2025-03-03T14:06:00.000Z","schemaVersion":3})"));
    // Ties the row inside the payload to the function that converts a single row, so the two
    // cannot drift apart.
    EXPECT_EQ(transitStudentRowToJson(sheet.rows.value("student-1")),
              transitSheetSyncPayload(sheet)["rows"]["student-1"]);
}

// Reading back must restore unset optionals as well as filled ones, so both tables go through it.
TEST(TransitSyncPayloads, EachPayloadReadsBackAsWhatWasSent) {
    for (const TransitTable& table : {everyMemberSet(), withNones()}) {
        TransitTable sent = table;
        sent.headerOverrides.clear();
        EXPECT_EQ(transitTableFromJson(transitTableSyncPayload(table)), sent) << table.id.toStdString();
    }
    // The sheet needs no adjustment before the comparison, unlike the tables: everything in it is
    // sent, down to the spaces in the note and the microseconds of the second row.
    EXPECT_EQ(transitSheetFromJson(transitSheetSyncPayload(sheetOfTwoRows())), sheetOfTwoRows());
}

}  // namespace
}  // namespace transit_sync_payloads_test
}  // namespace sk
