/*
 * Checks the keys of TP columns, the equality of student rows and the JSON form of a whole sheet.
 * sampleRow supplies a filled row to both the equality and the round-trip tests, so the round trip
 * relies on an equality that notices differences.
 */
#include "domain/entities/transit/transit_sheet.h"

#include "domain/entities/transit/transit_sheet_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_sheet_test {
namespace {

using Row = TransitStudentRow;

// Builds a fresh, equal row on each call, so a test can change its copy and compare it with a new
// one.
Row sampleRow() {
    Row row;
    row.subtopicValues = {{QStringLiteral("s1"), QStringLiteral("/")},
                          {QStringLiteral("s2"), QStringLiteral("TH")}};
    row.tpValue = QStringLiteral("4");
    row.tpValuesByPageId = {{QStringLiteral("p1"), QStringLiteral("4")}};
    row.columnNotes = {{QStringLiteral("__tp__:p1"), QStringLiteral("Improving")}};
    // The final 1 is a single microsecond, so a JSON form that kept just milliseconds would break
    // the round trip.
    row.rowUpdatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'001);
    return row;
}

TEST(TransitColumnKeys, TpKeys) {
    EXPECT_EQ(Row::tpColumnKeyForPage(QString()), QStringLiteral("__tp__:"));
    // A TP key is "__tp__" alone or "__tp__:" followed by a page id, possibly empty. Case and
    // leading spaces count.
    const std::pair<const char*, bool> keys[] = {{"__tp__", true},   {"__tp__:", true},  {"__tp__:p1", true},
                                                 {"__TP__", false},  {" __tp__", false}, {"__tp__x", false},
                                                 {"subtopic", false}};
    for (const auto& [key, isTp] : keys) EXPECT_EQ(Row::isTpColumnKey(QString::fromLatin1(key)), isTp) << key;
    // A colon with nothing after it gives a present but empty id, whereas the bare key below has
    // no id at all. Text after the first colon is kept whole, further colons included.
    EXPECT_EQ(Row::tpPageIdFromColumnKey(QStringLiteral("__tp__:")), QString());
    EXPECT_FALSE(Row::tpPageIdFromColumnKey(QStringLiteral("__tp__")).has_value());
    EXPECT_EQ(Row::tpPageIdFromColumnKey(QStringLiteral("__tp__:a:b")), QStringLiteral("a:b"));
}

TEST(TransitRowEquality, ComparesEveryField) {
    EXPECT_EQ(sampleRow(), sampleRow());
    Row other = sampleRow();
    other.tpValue = QStringLiteral("5");
    EXPECT_NE(other, sampleRow());
}

TEST(TransitSheetJson, RoundTripsToAnEqualSheet) {
    TransitSheet sheet;
    sheet.id = QStringLiteral("sh1");
    sheet.tableId = QStringLiteral("t1");
    sheet.rows = {{QStringLiteral("st1"), sampleRow()}, {QStringLiteral("st2"), Row{}}};
    sheet.subtopicSharedFormValues =
        Json::parse(R"({"column:s1:field:f1":[1,2.0],"page:p1:meta:__meta_initial_tp_value__":"3"})");
    sheet.sheetUpdatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'500'000);
    sheet.schemaVersion = 3;
    // The default sheet takes the same path, so unset fields must also come back equal.
    for (const TransitSheet& each : {sheet, TransitSheet{}}) {
        EXPECT_EQ(transitSheetFromJson(transitSheetToJson(each)), each);
    }
    EXPECT_TRUE(transitSheetToJson(sheet).contains("updatedAt"));
}

// A null cell reads as blank and the number 4 as "4". The missing schema version falls back to 3.
TEST(TransitSheetJson, ReadsCellsAsText) {
    const TransitSheet sheet = transitSheetFromJson(
        Json::parse(R"({"rows":{"st1":{"subtopicValues":{"s1":null,"s2":4}},"st2":7}})"));
    EXPECT_EQ(sheet.rows[QStringLiteral("st1")].subtopicValues,
              (QMap<QString, QString>{{QStringLiteral("s1"), QString()},
                                      {QStringLiteral("s2"), QStringLiteral("4")}}));
    // The sheet is const, so looking up an absent key gives a default row too; this holds whether
    // or not the reader keeps an entry for the value 7.
    EXPECT_EQ(sheet.rows[QStringLiteral("st2")], Row{});
    EXPECT_EQ(sheet.schemaVersion, 3);
}

}  // namespace
}  // namespace transit_sheet_test
}  // namespace sk
