/*
 * Runs small import packages, as bare JSON or ZIP bytes, through FileValidator::validate and
 * compares the errors, turned into text, word for word and in order. The helpers build one sound
 * document around one record, and a case spoils it at a single point, so that the expected list
 * holds that fault alone. Further tests pin down the size limit, the record limit, the moment at
 * which the decoded document is handed back, and the wording of byte counts and errors. The tests
 * share no changing state and can run in any order.
 */
#include "application/import/file_validator.h"

#include "application/archive/vasorec_package_codec.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace file_validator_test {
namespace {

// Has each key the record checks require, and also `source`, which may be absent: the case of the
// emptied record lists six missing keys and `source` is not among them.
const char* const kRecord = R"({"id":"3f2b8c1e-9a4d-4c1b-8e2f-1a2b3c4d5e6f","savedAt":"2025-03-04T14:05:00.000Z",)"
                            R"("status":"complete","source":"import","template":{"title":"Quiz","version":2,"fields":[]},)"
                            R"("students":[],"values":{}})";

Json validRecord() { return Json::parse(kRecord); }

// Expects `records` to be a JSON array. The version and time are sound, so the members around the
// records add no error of their own.
Json documentWith(Json records) {
    return Json{{"version", 2}, {"exportedAt", "2025-03-04T14:05:00.000Z"}, {"records", std::move(records)}};
}

// Packs one member into a ZIP. value() is taken without a check, so a writer that fails here ends
// the test rather than giving a wrong message.
QByteArray zipOf(const QString& path, const QByteArray& bytes) {
    ZipWriter writer;
    writer.add(path, bytes);
    return writer.finish().value();
}

// dump() without an indent writes no space after a colon. The "version 1" case depends on that
// when it replaces the text `"version":2`, which changes the document's version and the template's
// alike.
QByteArray bytesOf(const Json& document) { return QByteArray::fromStdString(document.dump()); }

// Comparing texts instead of error objects checks the kind, the path and the wording at once, and
// the list keeps the order in which the validator reported them.
QStringList messagesOf(const FileValidation& validation) {
    QStringList messages;
    for (const ImportError& error : validation.errors) messages << importErrorMessage(error);
    return messages;
}

// A document whose first record was changed by `change`.
QByteArray withRecord(const std::function<void(Json&)>& change) {
    // Starts from a freshly parsed record each time, so changes don't leak between cases. `change`
    // gets a reference and may also replace the record outright, as the case with every key
    // missing does.
    Json record = validRecord();
    change(record);
    return bytesOf(documentWith(Json::array({record})));
}

// One row of the table below. An empty `messages` means that the file must pass without an error.
struct Case {
    const char* what;
    QByteArray file;
    QStringList messages;
};

TEST(FileValidatorTest, ReportsEachProblemInItsOwnWordsAndInOrder) {
    // Some rows fix rules that are easy to break. A missing required field is reported without the
    // other faults: the time "soon" goes unmentioned beside the two missing fields. A document
    // version of 2.0 is refused, since it parses as a real number, while a template's version may
    // be 2.5. UUIDs may be in capitals, but a trailing line break is refused, which a pattern
    // whose end anchor tolerates a final newline would let through.
    const Case cases[] = {
        {"a sound package", bytesOf(documentWith(Json::array({validRecord()}))), {}},
        {"version 1", withRecord([](Json&) {}).replace("\"version\":2", "\"version\":1"), {}},
        {"a ZIP without export.json", zipOf("notes.json", "{}"),
         {"Invalid file format: Invalid VasoRec package: Archive is missing export.json"}},
        {"an array as root", "[]", {"Invalid file format: Invalid VasoRec package: Root must be a JSON object"}},
        {"no version and no records, a bad time", R"({"exportedAt":"soon"})",
         {"Missing required field: version", "Missing required field: records"}},
        {"version 3", bytesOf(Json{{"version", 3}, {"exportedAt", "2025-03-04T14:05:00Z"}, {"records", Json::array()}}),
         {"Unsupported version: 3. Supported versions: 1, 2"}},
        {"version 2.0", R"({"version":2.0,"exportedAt":"2025-03-04T14:05:00Z","records":[]})",
         {"Schema error at version: expected integer, got real number"}},
        {"a time that is no time", R"({"version":2,"exportedAt":"yesterday","records":[]})",
         {"Invalid value at exportedAt: Invalid ISO 8601 date-time"}},
        {"a time that is no text", R"({"version":2,"exportedAt":5,"records":{}})",
         {"Schema error at exportedAt: expected string (ISO 8601), got integer",
          "Schema error at records: expected array, got object"}},
        {"a record that is no object", bytesOf(documentWith(Json::array({validRecord(), "x"}))),
         {"Schema error at records[1]: expected object, got string"}},
        {"an id that is no UUID", withRecord([](Json& r) { r["id"] = "r1"; }),
         {"Invalid value at records[0].id: Invalid UUID format"}},
        {"an id in capitals", withRecord([](Json& r) { r["id"] = "3F2B8C1E-9A4D-4C1B-8E2F-1A2B3C4D5E6F"; }), {}},
        {"an id with a line break after it", withRecord([](Json& r) { r["id"] = "3f2b8c1e-9a4d-4c1b-8e2f-1a2b3c4d5e6f\n"; }),
         {"Invalid value at records[0].id: Invalid UUID format"}},
        {"an id that is a number", withRecord([](Json& r) { r["id"] = 7; }),
         {"Schema error at records[0].id: expected string (UUID), got integer"}},
        {"every required key missing", withRecord([](Json& r) { r = Json::object(); }),
         {"Missing required field: records[0].id", "Missing required field: records[0].savedAt",
          "Missing required field: records[0].status", "Missing required field: records[0].template",
          "Missing required field: records[0].students", "Missing required field: records[0].values"}},
        {"a save time that is no time", withRecord([](Json& r) { r["savedAt"] = "2025-13-01"; }),
         {"Invalid value at records[0].savedAt: Invalid ISO 8601 date-time"}},
        {"a null save time", withRecord([](Json& r) { r["savedAt"] = nullptr; }),
         {"Schema error at records[0].savedAt: expected string (ISO 8601), got null"}},
        {"an unknown status", withRecord([](Json& r) { r["status"] = "done"; }),
         {"Invalid value at records[0].status: Must be one of: draft, complete, archived"}},
        {"source import_", withRecord([](Json& r) { r["source"] = "import_"; }), {}},
        {"source null", withRecord([](Json& r) { r["source"] = nullptr; }),
         {"Schema error at records[0].source: expected string, got null"}},
        {"an unknown source", withRecord([](Json& r) { r["source"] = "usb"; }),
         {"Invalid value at records[0].source: Must be one of: manual, import, import_, sync"}},
        {"a template that is a list", withRecord([](Json& r) { r["template"] = Json::array(); }),
         {"Schema error at records[0].template: expected object, got array"}},
        {"a template without title and fields", withRecord([](Json& r) { r["template"] = Json::object(); }),
         {"Missing required field: records[0].template.title", "Missing required field: records[0].template.fields"}},
        {"a template version of 2.5", withRecord([](Json& r) { r["template"]["version"] = 2.5; }), {}},
        {"a template version as text", withRecord([](Json& r) { r["template"]["version"] = "2"; }),
         {"Schema error at records[0].template.version: expected number, got string"}},
        {"a template with a numeric title and fields as a map",
         withRecord([](Json& r) { r["template"]["title"] = 1; r["template"]["fields"] = Json::object(); }),
         {"Schema error at records[0].template.title: expected string, got integer",
          "Schema error at records[0].template.fields: expected array, got object"}},
        {"students as a map and values as a list",
         withRecord([](Json& r) { r["students"] = Json::object(); r["values"] = Json::array(); }),
         {"Schema error at records[0].students: expected array, got object",
          "Schema error at records[0].values: expected object, got array"}},
    };
    for (const Case& row : cases) {
        // EXPECT lets the remaining rows run after a mismatch, and `what` names the row that
        // failed.
        EXPECT_EQ(messagesOf(FileValidator::validate(row.file)), row.messages) << row.what;
    }
}

TEST(FileValidatorTest, ADamagedZipIsOneInvalidFileErrorWithTheReadersWords) {
    // The four signature bytes of a ZIP entry and seven bytes of text make the length of 11. The
    // signature has the input taken for a ZIP, so the failure comes from the ZIP reader and not
    // from the JSON parser.
    const QStringList messages = messagesOf(FileValidator::validate(QByteArray("PK\x03\x04 broken", 11)));
    ASSERT_EQ(messages.size(), 1);
    // Just the prefix is compared, because the rest is the reader's own wording.
    EXPECT_TRUE(messages[0].startsWith("Invalid file format: Invalid VasoRec package: ")) << messages[0].toStdString();
}

// The presence of the document says that decoding worked, not that the file is valid: the second
// input lacks required fields and still returns its document beside the errors.
TEST(FileValidatorTest, TheDocumentComesBackOnceItDecodedAndNotBefore) {
    EXPECT_FALSE(FileValidator::validate("[]").document.has_value());
    const FileValidation missing = FileValidator::validate(R"({"version":2})");
    ASSERT_TRUE(missing.document.has_value());
    EXPECT_EQ((*missing.document)["version"], 2);
}

TEST(FileValidatorTest, TenThousandAndOneRecordsAreRefusedAndStillCheckedOneByOne) {
    Json records = Json::array();
    for (int index = 0; index < 10'001; ++index) records.push_back(validRecord());
    // Index 10,000 is the 10,001st record, the one beyond the limit. Its bad status must still be
    // reported, after the error about the count.
    records[10'000]["status"] = "lost";
    const QStringList messages = messagesOf(FileValidator::validate(bytesOf(documentWith(records))));
    EXPECT_EQ(messages, (QStringList{"Too many records: 10001. Maximum: 10000",
                                     "Invalid value at records[10000].status: Must be one of: draft, complete, archived"}));
    // Removing the last record takes away both faults, the surplus and the bad status, and leaves
    // exactly the largest count allowed.
    records.erase(records.size() - 1);
    EXPECT_TRUE(FileValidator::validate(bytesOf(documentWith(records))).errors.isEmpty()) << "10,000 are allowed";
}

TEST(FileValidatorTest, AFileOneByteOverTheLimitIsRefusedBeforeItIsDecoded) {
    // 268,435,456 is 256 × 1024 × 1024, and the limit itself is still accepted.
    EXPECT_EQ(FileValidator::checkFileSize(268'435'456), std::nullopt);
    // One byte too many, and no valid JSON either. If decoding ran first, the error would be about
    // the format. The size reads "256.0 MB" in both places of the message because one byte
    // vanishes in rounding to one decimal.
    const QByteArray oversized(268'435'457, '{');
    const FileValidation validation = FileValidator::validate(oversized);
    EXPECT_EQ(messagesOf(validation), QStringList{"File too large: 256.0 MB. Maximum: 256.0 MB"});
    EXPECT_FALSE(validation.document.has_value());
    EXPECT_EQ(importErrorMessage(*FileValidator::checkFileSize(300LL * 1024 * 1024)),
              "File too large: 300.0 MB. Maximum: 256.0 MB");
}

TEST(FileValidatorTest, ByteCountsReadInBytesKilobytesAndMegabytes) {
    // The values sit on both sides of each change of unit. The unit is chosen before rounding:
    // 1,048,575 bytes are below a megabyte, so they are divided by 1024 to 1023.999 and shown as
    // "1024.0 KB".
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 bytes"},        {512, "512 bytes"},       {1023, "1023 bytes"}, {1024, "1.0 KB"},
        {1536, "1.5 KB"},      {1'048'575, "1024.0 KB"}, {1'048'576, "1.0 MB"}, {268'435'456, "256.0 MB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(formatImportBytes(bytes), text) << bytes;
}

TEST(ImportErrorTest, EveryKindSaysWhatWentWrong) {
    // Builds the errors directly, which also reaches kinds that the validation cases above don't
    // produce, such as a record that failed to save. Counts are written without a thousands
    // separator, as in 12000.
    const std::pair<ImportError, const char*> cases[] = {
        {InvalidFileError{"bad"}, "Invalid file format: bad"},
        {MissingFieldError{"records"}, "Missing required field: records"},
        {RecordValidationError{"r1", "Failed to save record"}, "Record r1: Failed to save record"},
        {RecordLimitError{12'000}, "Too many records: 12000. Maximum: 10000"},
        {ExistingRecordsUnknownError{}, "Could not check which records already exist on this device."},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(importErrorMessage(error), text);
}

}  // namespace
}  // namespace file_validator_test
}  // namespace sk
