/*
 * Pins the JSON that savedRecordSyncPayload builds from a SavedRecord. The first test compares the
 * complete dumped text for a filled sample, so key order and number format matter as much as the
 * values. The second starts from an almost empty record and checks which keys disappear and which
 * stay. The form note and the custom header and footer settings are spliced in through their own
 * serializers, so a change inside those formats does not break the tests here.
 */
#include "application/records/saved_record_sync_payload.h"

#include "data/saved_record_sample.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_note_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_sync_payload_test {
namespace {

// Comparing dumped text rather than Json values makes key order and number formatting part of the
// check.
QString text(const Json& json) { return dumpJson(json); }

// Order is part of the contract here: student s2 comes before s1 in both students and values, so
// neither may be sorted by id. Empty and null entries inside maps survive, as with the note "" for
// s2 and the answer null for s1, while an optional property without a value is dropped, as with
// the missing studentCode of s1.
TEST(SavedRecordSyncPayload, WritesEveryKeyInItsOrderWithArtworkAsByteValues) {
    const SavedRecord record = test::sampleSavedRecord();
    const TemplateSnapshot& t = record.templateSnapshot;
    // The literal is cut wherever a nested serializer supplies the value, which is why each later
    // piece opens with a comma. Colours must stay unsigned: 4278190080 is above 2147483647, so
    // passing it through a signed 32-bit integer would make it negative. The height 36.0 keeps its
    // decimal point because it is dumped as a floating-point number.
    const QString expected =
        QStringLiteral(R"({"id":"7c1e2d3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f","savedAt":"2024-03-09T16:00:00.000Z",)"
                       R"("status":"complete","source":"import","sourceReference":"transit_table:tt-1",)"
                       R"("editedFromRecordId":"0d9c8b7a-6f5e-4d3c-2b1a-098765432100",)"
                       R"("editedFromSavedAt":"2024-02-27T02:13:20.000Z","templateRefId":"tpl-1",)"
                       R"("classRefId":"class-1","template":{"title":"Ujian Bulanan — Matematik","version":3,)"
                       R"("description":"Monthly test","authorName":"Cikgu Aminah",)"
                       R"("createdAt":"2023-11-14T22:13:20.000Z","fields":[)"
                       R"({"id":"f1","label":"Score","description":"Out of 100","type":"number",)"
                       R"("config":{"min":0,"max":100,"fieldRequired":true}},)"
                       R"({"id":"f2","label":"Catatan","type":"textarea"}],"formNote":)") +
        text(formNoteToJson(t.formNote)) +
        QStringLiteral(R"(,"headerEnabled":true,"headerImage":[137,80,78,71,13,10,0,1],)"
                       R"("customHeaderEnabled":true,"customHeaderSettings":)") +
        text(customHeaderSettingsToJson(t.customHeaderSettings)) +
        QStringLiteral(R"(,"headerFirstPageOnly":true,"headerDividerEnabled":true,"headerPaddingEnabled":true,)"
                       R"("headerPaddingPx":12,"headerDividerLengthPercent":80,"headerDividerColorValue":4278190080,)"
                       R"("footerEnabled":true,"customFooterEnabled":true,"customFooterSettings":)") +
        text(customFooterSettingsToJson(t.customFooterSettings)) +
        QStringLiteral(R"(,"footerImage":[71,73,70,56,57,97],"footerFirstPageOnly":false,)"
                       R"("footerDividerEnabled":false,"footerPaddingEnabled":false,"footerPaddingPx":35,)"
                       R"("footerDividerLengthPercent":100,"footerDividerColorValue":4279312947,)"
                       R"("pageNumbersEnabled":true,"showFormTitleInPdf":true,)"
                       R"("backgroundStartColorValue":4294967295,"backgroundEndColorValue":4293848814,)"
                       R"("headerHeightPt":72.5,"footerHeightPt":36.0,"oneLineExportHeightPt":18.25},)"
                       R"("classGroup":{"name":"4 Bestari"},"students":[)"
                       R"({"id":"s2","displayName":"Siti","studentCode":"A02","colorValue":4278233600,)"
                       R"("defaultColorValue":4278190250},)"
                       R"({"id":"s1","displayName":"Ali","defaultColorValue":4289331200}],)"
                       R"("values":{"s2":{"f1":87.5,"f2":"Baik","f3":[1,"a",null],"f4":{"x":true}},)"
                       R"("s1":{"f1":40,"f2":null}},"commonValues":{"date":"2024-03-09","teacher":"Aminah"},)"
                       R"("notes":{"s1":"Absent on Monday","s2":""},)"
                       R"("inputStates":{"s2":{"f1":{"touched":true,"lastChangedAt":"2024-03-09T15:43:20.000Z"},)"
                       R"("f2":{"touched":false}}}})");
    EXPECT_EQ(text(savedRecordSyncPayload(record)), expected);
}

TEST(SavedRecordSyncPayload, LeavesOutWhatIsAbsentButAlwaysSendsValuesAndStudents) {
    SavedRecord record;
    record.id = "r1";
    // The trailing 123 microseconds must reach the text: 1717243200 seconds is
    // 2024-06-01T12:00:00Z, so savedAt ends in .000123Z. Times on a whole millisecond, as in the
    // sample record, are written with three decimals instead.
    record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'123);
    record.templateSnapshot.title = "Kehadiran";
    // Set only to show that it stays out of the payload: the exact key list below has no entry for
    // it.
    record.vasoRecFileSizeBytes = 1200;
    const Json payload = savedRecordSyncPayload(record);

    // The list comparison fails on an extra key, a missing key or a changed order. Status and
    // source are not set above, so they are sent from the record's defaults.
    QStringList keys;
    for (const auto& [key, value] : payload.items()) keys << QString::fromStdString(key);
    EXPECT_EQ(keys, QStringList({"id", "savedAt", "status", "source", "template", "students", "values"}));
    // Empty collections are sent as [] and {}, not as null and not left out.
    EXPECT_EQ(text(payload["students"]), "[]");
    EXPECT_EQ(text(payload["values"]), "{}");
    EXPECT_EQ(payload["savedAt"], "2024-06-01T12:00:00.000123Z");

    QStringList templateKeys;
    for (const auto& [key, value] : payload["template"].items()) templateKeys << QString::fromStdString(key);
    // The last four names do not occur in the template of the full sample payload either.
    for (const char* absent : {"version", "description", "authorName", "createdAt", "headerImage", "footerImage",
                               "code", "colorValue", "headerImagePickEnabled", "footerImagePickEnabled"})
        EXPECT_FALSE(templateKeys.contains(absent)) << absent;
    // With title directly followed by fields, nothing optional is written between them, where the
    // full payload has version, description, authorName and createdAt.
    EXPECT_EQ(templateKeys.first(), "title");
    EXPECT_EQ(templateKeys.at(1), "fields");
}

}  // namespace
}  // namespace saved_record_sync_payload_test
}  // namespace sk
