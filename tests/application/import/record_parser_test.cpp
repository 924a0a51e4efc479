/*
 * Hands JSON records to RecordParser and compares the SavedRecord or the error that comes back.
 * Most cases start from one minimal valid record, change a key or two and look at what that change
 * alone does. The list tests go through parseRecords, which sorts its answers into read records
 * and errors, and through parseListedRecord, whose answer must match parseRecord followed by the
 * source override. Two tests depend on the order of their cases, because what was read earlier
 * must not show in a later answer.
 */
#include "application/import/record_parser.h"

#include "application/records/saved_record_sync_payload.h"
#include "data/saved_record_sample.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace record_parser_test {
namespace {

// What survives a trip through a package: everything but the snapshot's code, colour and
// image-pick flags, and the package size.
SavedRecord asPackageCarriesIt(SavedRecord record) {
    // Works on its own copy, so the caller's original keeps these members. A member that packages
    // newly leave out needs its line here, or the round-trip comparison fails as soon as the
    // sample sets that member.
    record.templateSnapshot.code.reset();
    record.templateSnapshot.colorValue.reset();
    record.templateSnapshot.headerImagePickEnabled = false;
    record.templateSnapshot.footerImagePickEnabled = false;
    record.vasoRecFileSizeBytes.reset();
    return record;
}

// Holds just the keys the tests treat as the base of a valid record. The keys for source, class,
// notes and deletion time are absent on purpose, so a test that wants one adds it, and a test of
// defaults can use the record as it is.
Json minimalRecord() {
    return Json::parse(R"({"id":"r1","savedAt":"2025-03-04T14:05:00.000Z","status":"complete",)"
                       R"("template":{"title":"Quiz","fields":[]},"students":[],"values":{}})");
}

// Builds a fresh record on each call, so a change made for one case cannot leak into the next. The
// change must be a callable function, since calling an empty std::function throws.
Result<SavedRecord, QString> parsedWith(const std::function<void(Json&)>& change) {
    Json record = minimalRecord();
    change(record);
    return RecordParser::parseRecord(record);
}

// Encodes the sample, parses the payload and compares whole structs, so a member lost or altered
// on either side of the trip shows up without its own expectation.
TEST(RecordParserTest, ARecordComesBackAsItWasSentWithoutWhatPackagesLeaveOut) {
    const SavedRecord original = test::sampleSavedRecord();
    const auto parsed = RecordParser::parseRecord(savedRecordSyncPayload(original));
    ASSERT_TRUE(parsed.isSuccess()) << parsed.error().toStdString();
    EXPECT_EQ(parsed.value(), asPackageCarriesIt(original));
    // Checked on the parsed value itself as well, because the comparison above also passes if the
    // helper stops resetting a member and the trip starts to carry it.
    EXPECT_EQ(parsed.value().templateSnapshot.code, std::nullopt);
    EXPECT_FALSE(parsed.value().templateSnapshot.headerImagePickEnabled);
}

// The paddings of 35 and the divider lengths of 100 are not what a zeroed member would hold, so
// they show that the parser fills in a default when the key is absent.
TEST(RecordParserTest, MissingOptionalKeysTakeTheirDefaults) {
    const auto parsed = RecordParser::parseRecord(minimalRecord());
    ASSERT_TRUE(parsed.isSuccess()) << parsed.error().toStdString();
    const SavedRecord& record = parsed.value();
    EXPECT_EQ(record.source, RecordSource::import_) << "no source reads as imported";
    EXPECT_EQ(record.classSnapshot, std::nullopt);
    EXPECT_EQ(record.templateSnapshot.formNote, FormNote());
    EXPECT_EQ(record.templateSnapshot.headerPaddingPx, 35);
    EXPECT_EQ(record.templateSnapshot.footerPaddingPx, 35);
    EXPECT_EQ(record.templateSnapshot.headerDividerLengthPercent, 100);
    EXPECT_EQ(record.templateSnapshot.footerDividerLengthPercent, 100);
    EXPECT_FALSE(record.templateSnapshot.headerEnabled);
    // The values key is present here as an empty object and must stay one, while the notes key is
    // absent and still reads as an empty map.
    EXPECT_EQ(record.valuesByStudentId, Json::object());
    EXPECT_TRUE(record.notesByStudentId.isEmpty());
    EXPECT_EQ(record.vasoRecFileSizeBytes, std::nullopt);
}

// Sets apart keys that fall back from keys that fail the whole record. An unknown source such as
// "usb" reads as import_, yet a source of the wrong JSON type fails. An unknown status reads as
// draft, yet a missing one fails. A bad edit time is dropped, while a bad save time is fatal.
TEST(RecordParserTest, LenientAndStrictKeysEachFollowTheirRule) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::function<void(const SavedRecord&)> check;  // none: the record fails
    };
    // A nullptr in the last place makes an empty std::function, which the loop below takes as
    // "this record must fail". A new case that should succeed therefore needs a check, even a
    // small one.
    const Case cases[] = {
        {"source import_", [](Json& r) { r["source"] = "import_"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.source, RecordSource::import_); }},
        {"source null", [](Json& r) { r["source"] = nullptr; },
         [](const SavedRecord& s) { EXPECT_EQ(s.source, RecordSource::import_); }},
        {"source usb", [](Json& r) { r["source"] = "usb"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.source, RecordSource::import_); }},
        {"source manual", [](Json& r) { r["source"] = "manual"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.source, RecordSource::manual); }},
        {"source sync", [](Json& r) { r["source"] = "sync"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.source, RecordSource::sync); }},
        {"source as a number", [](Json& r) { r["source"] = 1; }, nullptr},
        {"status done", [](Json& r) { r["status"] = "done"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.status, RecordStatus::draft); }},
        {"status archived", [](Json& r) { r["status"] = "archived"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.status, RecordStatus::archived); }},
        {"status missing", [](Json& r) { r.erase("status"); }, nullptr},
        {"values missing", [](Json& r) { r.erase("values"); }, nullptr},
        {"values null", [](Json& r) { r["values"] = nullptr; }, nullptr},
        {"a text among the values", [](Json& r) { r["values"] = Json::parse(R"({"s1":"x","s2":{"f1":3}})"); },
         [](const SavedRecord& s) { EXPECT_EQ(s.valuesByStudentId, Json::parse(R"({"s2":{"f1":3}})")); }},
        {"notes with null and a number", [](Json& r) { r["notes"] = Json::parse(R"({"s1":null,"s2":5})"); },
         [](const SavedRecord& s) {
             // A null note keeps its student with an empty text, and the number 5 turns into the
             // text "5". Neither entry is dropped, unlike a text among the values, whose student
             // disappears.
             EXPECT_EQ(s.notesByStudentId, (QMap<QString, QString>{{"s1", ""}, {"s2", "5"}}));
         }},
        {"notes as a list", [](Json& r) { r["notes"] = Json::array(); }, nullptr},
        {"a save time that is no time", [](Json& r) { r["savedAt"] = "soon"; }, nullptr},
        {"an edit time that is no time", [](Json& r) { r["editedFromSavedAt"] = "soon"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.editedFromSavedAt, std::nullopt); }},
        {"a deletion time", [](Json& r) { r["deletedAt"] = "2025-03-05T08:00:00Z"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.deletedAt, Timestamp::parseIso8601(u"2025-03-05T08:00:00Z")); }},
        {"a class without a name", [](Json& r) { r["classGroup"] = Json::object(); }, nullptr},
        {"a class", [](Json& r) { r["classGroup"] = {{"name", "5A"}}; },
         [](const SavedRecord& s) { EXPECT_EQ(s.classSnapshot, ClassSnapshot{"5A"}); }},
        {"a template without fields", [](Json& r) { r["template"].erase("fields"); }, nullptr},
        {"a template whose title is a number", [](Json& r) { r["template"]["title"] = 1; }, nullptr},
        {"a template version 2.9", [](Json& r) { r["template"]["version"] = 2.9; },
         [](const SavedRecord& s) { EXPECT_EQ(s.templateSnapshot.version, 2); }},
        {"a template version as text", [](Json& r) { r["template"]["version"] = "2"; }, nullptr},
        {"a header image as byte values", [](Json& r) { r["template"]["headerImage"] = {137, 80, 0}; },
         [](const SavedRecord& s) { EXPECT_EQ(s.templateSnapshot.headerImage, QByteArray("\x89P\x00", 3)); }},
        {"a header image as base64 text", [](Json& r) { r["template"]["headerImage"] = "iVBO"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.templateSnapshot.headerImage, std::nullopt); }},
        {"a header image with a value past a byte", [](Json& r) { r["template"]["headerImage"] = {300}; }, nullptr},
        {"a form note that is a text", [](Json& r) { r["template"]["formNote"] = "note"; },
         [](const SavedRecord& s) { EXPECT_EQ(s.templateSnapshot.formNote, FormNote()); }},
        {"a header height", [](Json& r) { r["template"]["headerHeightPt"] = 40; },
         [](const SavedRecord& s) { EXPECT_EQ(s.templateSnapshot.headerHeightPt, 40.0); }},
        {"a legacy minimum under a newer one",
         [](Json& r) {
             // Puts the same option in two places: directly on the field, as minValue 1, and
             // inside config, as minValue 2. The maxValue stands only on the field.
             r["template"]["fields"] = Json::parse(
                 R"([{"id":"f1","label":"Score","type":"number","minValue":1,"maxValue":9,"config":{"minValue":2}}])");
         },
         [](const SavedRecord& s) {
             // The value in config wins, so minValue is 2 and not 1, while maxValue 9 is taken
             // over from the field because config has none. Both end up in the one options object.
             EXPECT_EQ(s.templateSnapshot.fields[0].options, Json::parse(R"({"minValue":2,"maxValue":9})"));
         }},
        {"legacy list options with a null config",
         [](Json& r) {
             // A null config counts as no config, in contrast to the list in the next case, which
             // fails the record.
             r["template"]["fields"] = Json::parse(
                 R"([{"id":"f1","label":"Pick","type":"dropdown","listOptions":["a"],"maxValue":null,"config":null}])");
         },
         [](const SavedRecord& s) {
             // Only listOptions arrives: the null maxValue on the field is left out of the options
             // and not stored as null.
             EXPECT_EQ(s.templateSnapshot.fields[0].options, Json::parse(R"({"listOptions":["a"]})"));
         }},
        {"a config that is a list",
         [](Json& r) { r["template"]["fields"] = Json::parse(R"([{"id":"f1","label":"A","type":"text","config":[]}])"); },
         nullptr},
        {"a field without a type",
         [](Json& r) { r["template"]["fields"] = Json::parse(R"([{"id":"f1","label":"A"}])"); }, nullptr},
        {"a student colour with a fraction",
         [](Json& r) { r["students"] = Json::parse(R"([{"id":"s1","displayName":"Ali","colorValue":1.5}])"); },
         nullptr},
        {"a student without a name", [](Json& r) { r["students"] = Json::parse(R"([{"id":"s1"}])"); }, nullptr},
        {"a student",
         [](Json& r) { r["students"] = Json::parse(R"([{"id":"s1","displayName":"Ali","colorValue":4278190080}])"); },
         [](const SavedRecord& s) {
             // The colour 4278190080 is 0xFF000000, more than the 2147483647 a signed 32-bit
             // integer can hold, so this also shows that opaque colours get through without
             // overflow. The case with 1.5 above shows that a fraction is refused and not rounded.
             EXPECT_EQ(s.students, (QList<StudentSnapshot>{{"s1", "Ali", std::nullopt, 0xFF000000, std::nullopt}}));
         }},
        {"an id that is a number", [](Json& r) { r["id"] = 5; }, nullptr},
    };
    for (const Case& row : cases) {
        const auto parsed = parsedWith(row.change);
        // An empty check means failure is expected. The loop moves on at once, because a failed
        // result has no value to hand to a check.
        if (!row.check) {
            EXPECT_TRUE(parsed.isFailure()) << row.what;
            continue;
        }
        // An unexpected failure ends the whole test here, so the cases after it do not run. The
        // message names the case and the parser's reason.
        ASSERT_TRUE(parsed.isSuccess()) << row.what << ": " << parsed.error().toStdString();
        row.check(parsed.value());
    }
}

// Guards against a parser that remembers a template and then recognises it too loosely. The cases
// differ from the first one in small ways: number type, text instead of number, member order, and
// a label of the wrong type.
TEST(RecordParserTest, EachTemplateReadsAsItsOwnWhateverWasReadBefore) {
    // Read in this order by one thread: a template read before answers only for the same one.
    struct Case {
        const char* what;
        const char* field;      // the template's one field
        const char* maxOption;  // what its options hold under "max", as JSON text; null: the record fails
    };
    // The order matters. The first case can be remembered, the second repeats it, the following
    // ones come close to it, and the last returns to it after a failure to show that the failure
    // left nothing behind.
    const Case cases[] = {
        {"an integer", R"({"id":"f1","label":"Score","type":"number","config":{"max":100}})", "100"},
        {"the same again", R"({"id":"f1","label":"Score","type":"number","config":{"max":100}})", "100"},
        {"the same value as a real", R"({"id":"f1","label":"Score","type":"number","config":{"max":100.0}})",
         "100.0"},
        {"a text", R"({"id":"f1","label":"Score","type":"number","config":{"max":"100"}})", R"("100")"},
        {"the members in another order",
         R"({"label":"Score","id":"f1","type":"number","config":{"max":100}})", "100"},
        {"a label that is no text", R"({"id":"f1","label":5,"type":"number","config":{"max":100}})", nullptr},
        {"the first one again", R"({"id":"f1","label":"Score","type":"number","config":{"max":100}})", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda captures the case by reference, which is fine because parsedWith calls it
        // before returning. The field is parsed from text each time, so 100 and 100.0 reach the
        // parser as different number types.
        const auto parsed =
            parsedWith([&c](Json& r) { r["template"]["fields"] = Json::array({Json::parse(c.field)}); });
        ASSERT_EQ(parsed.isSuccess(), c.maxOption != nullptr);
        // The failing case ends here, as there is no template to look into.
        if (!c.maxOption) continue;
        // Refers into parsed, which lives until the end of this pass. The lookup is on a const
        // object and cannot add a missing key, so a case that succeeds must have "max" in its
        // config.
        const Json& max = parsed.value().templateSnapshot.fields.at(0).options["max"];
        const Json expected = Json::parse(c.maxOption);
        // The type is compared apart from the value, since an integer 100 and a real 100.0 can be
        // equal as values. Only the type tells an answer reused from the first case from the right
        // one.
        EXPECT_EQ(max.type(), expected.type());
        EXPECT_EQ(max, expected);
    }
}

// One good record stands before two bad ones. The second has an id and is reported under it. The
// third has none, so its error carries "unknown" as the id.
TEST(RecordParserTest, ARecordThatFailsIsReportedUnderItsIdAndTheOthersStillRead) {
    Json records = Json::array({minimalRecord(), minimalRecord(), minimalRecord()});
    records[1]["id"] = "r2";
    records[1].erase("values");
    records[2].erase("id");
    records[2]["savedAt"] = "never";
    const ParsedRecords parsed = RecordParser::parseRecords(records, std::nullopt);
    ASSERT_EQ(parsed.records.size(), 1);
    EXPECT_EQ(parsed.records[0].recordId, "r1");
    // The call gets only the JSON and an optional override, and the flag comes back false.
    EXPECT_FALSE(parsed.records[0].existsLocally);
    ASSERT_EQ(parsed.errors.size(), 2);
    // std::get throws if the error is of another kind, so this also checks that a record that
    // fails to parse gives a RecordValidationError. The errors stand in the order of the records.
    EXPECT_EQ(std::get<RecordValidationError>(parsed.errors[0]).recordId, "r2");
    EXPECT_EQ(std::get<RecordValidationError>(parsed.errors[1]).recordId, "unknown");
    EXPECT_TRUE(importErrorMessage(parsed.errors[0]).startsWith("Record r2: ")) << importErrorMessage(parsed.errors[0]).toStdString();
}

TEST(RecordParserTest, AYearOfRecordsReadsInThePackagesOrderWithItsFailuresInPlace) {
    // Enough records to be read in many pieces side by side; every 97th one fails, under its id.
    constexpr int kRecords = 2'000;
    Json records = Json::array();
    QStringList readIds;
    QStringList failedIds;
    for (int n = 0; n < kRecords; ++n) {
        Json record = minimalRecord();
        const QString id = QStringLiteral("r%1").arg(n);
        record["id"] = id.toStdString();
        // Picks n = 5, 102, 199 and so on up to 1945, which makes 21 failing records and 1979 that
        // read. The failures are spread over the list so that a mix-up between pieces would change
        // the order of one of the two lists.
        if (n % 97 == 5) {
            record.erase("students");
            failedIds << id;
        } else {
            readIds << id;
        }
        // The record is moved because it is not used again in this pass. Its id was noted above,
        // before the move.
        records.push_back(std::move(record));
    }
    const ParsedRecords parsed = RecordParser::parseRecords(records, std::nullopt);
    QStringList gotRead;
    for (const ParsedRecord& record : parsed.records) gotRead << record.recordId;
    QStringList gotFailed;
    for (const ImportError& error : parsed.errors) gotFailed << std::get<RecordValidationError>(error).recordId;
    // Comparing whole lists checks the order as well as the content, so pieces that finish early
    // must not put their records ahead of earlier ones.
    EXPECT_EQ(gotRead, readIds);
    EXPECT_EQ(gotFailed, failedIds);
}

// With an override, both records carry it, even the first, which has a reference of its own.
// Without one, the first keeps its own and the second has none.
TEST(RecordParserTest, TheOverrideIsEveryRecordsSourceReference) {
    Json records = Json::array({minimalRecord(), minimalRecord()});
    records[0]["sourceReference"] = "transit_table:t1";
    const ParsedRecords named = RecordParser::parseRecords(records, QStringLiteral("term1.krcd"));
    ASSERT_EQ(named.records.size(), 2);
    EXPECT_EQ(named.records[0].record.sourceReference, "term1.krcd");
    EXPECT_EQ(named.records[1].record.sourceReference, "term1.krcd");
    const ParsedRecords own = RecordParser::parseRecords(records, std::nullopt);
    EXPECT_EQ(own.records[0].record.sourceReference, "transit_table:t1");
    EXPECT_EQ(own.records[1].record.sourceReference, std::nullopt);
}

TEST(RecordParserTest, EachListedRecordAnswersAsReadingItAndEncodingItsWholePayloadWould) {
    // Read in this order by one thread, so that templates met before are encoded only once; each
    // answer must be the one of reading the record and then encoding its whole payload.
    Json sample = savedRecordSyncPayload(test::sampleSavedRecord());
    // Shares its template with the sample but has another id and other notes, so an answer that
    // reused more than the template would differ here.
    Json sampleOther = sample;
    sampleOther["id"] = "r-other";
    sampleOther["notes"] = Json::parse(R"({"s1":"late"})");
    Json otherForm = sample;
    otherForm["template"]["title"] = "Another form";
    otherForm["template"]["headerImage"] = {1, 2, 3};
    // Fails for its save time although its template is valid and has been met before. A known
    // template must not let the record pass.
    Json brokenAfterTemplate = sample;
    brokenAfterTemplate["savedAt"] = "never";
    Json brokenTemplate = sample;
    brokenTemplate["template"]["fields"] = Json::array({Json::parse(R"({"id":"f1","label":5,"type":"text"})")});
    // Brings the class, the input states and the common values into the comparison. The common
    // values mix an integer, a real and a text, so a number type changed on the way can show.
    Json withClassAndStates = minimalRecord();
    withClassAndStates["classGroup"] = {{"name", "5A"}};
    withClassAndStates["inputStates"] =
        Json::parse(R"({"s1":{"f1":{"touched":true,"lastChangedAt":"2025-03-04T14:05:00.000Z"}}})");
    withClassAndStates["commonValues"] = Json::parse(R"({"f1":[1,2.0,"x"]})");
    // The sample returns at index 3 and the other form at index 8, after different templates and
    // after failures. The whole list then runs a second time with the override, when its templates
    // have already been met.
    const Json elements[] = {sample,          sampleOther,        otherForm, sample, brokenAfterTemplate,
                             brokenTemplate,  withClassAndStates, minimalRecord(), otherForm};
    for (const std::optional<QString>& override : {std::optional<QString>(), std::optional<QString>("term1.krcd")}) {
        for (std::size_t index = 0; index < std::size(elements); ++index) {
            SCOPED_TRACE(index);
            const Json& element = elements[index];
            auto expected = RecordParser::parseRecord(element);
            if (expected.isSuccess()) {
                // parseRecord takes no override, so it is put in by hand to build the answer that
                // parseListedRecord must match.
                if (override) expected.value().sourceReference = override;
                EXPECT_NO_THROW((void)savedRecordSyncPayload(expected.value()));
            }
            const auto listed = RecordParser::parseListedRecord(element, override);
            ASSERT_EQ(listed.isSuccess(), expected.isSuccess());
            if (listed.isSuccess()) {
                EXPECT_EQ(listed.value().record, expected.value());
                EXPECT_EQ(listed.value().recordId, expected.value().id);
                EXPECT_EQ(savedRecordSyncPayload(listed.value().record), savedRecordSyncPayload(expected.value()));
            } else {
                // parseRecord gives its reason as the plain error, while parseListedRecord wraps
                // it. The reason inside must be the same text.
                EXPECT_EQ(listed.error().reason, expected.error());
            }
        }
    }
}

}  // namespace
}  // namespace record_parser_test
}  // namespace sk
