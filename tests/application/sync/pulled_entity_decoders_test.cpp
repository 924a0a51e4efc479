/*
 * Checks the decoders that turn pulled sync payloads back into domain objects. One group of tests
 * sends a writer's payload through the matching decoder and expects an equal object; the others
 * use hand-written JSON for missing keys, odd values and types that must be refused. All of them
 * decode with a clock fixed at kNow, so a time the decoder filled in can be told from one it read.
 * Students can also be decoded from scanned text, and that path must either agree with the one
 * through parsed JSON or give no result.
 */
#include "application/sync/pulled_entity_decoders.h"

#include "application/attachments/attachment_sync_queue.h"
#include "application/classes/class_sync_payloads.h"
#include "application/groups/group_sync_payload.h"
#include "application/sync/scanned_payload.h"
#include "application/templates/form_template_sync_payload.h"
#include "application/transit/transit_sync_payloads.h"
#include "data/form_template_sample.h"
#include "data/transit_samples.h"
#include "domain/common/json_error.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sk {
namespace pulled_entity_decoders_test {
namespace {

using test::sampleTime;

const Timestamp kNow = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000);  // 2024-06-01T12:00Z

class PulledEntityDecodersTest : public ::testing::Test {
protected:
    // No test here advances it, so a default time can be compared with kNow exactly.
    test::ManualClock clock{kNow};
};

// The flags alternate and the three times lie 100 seconds apart, so a writer or decoder that swaps
// two neighbouring members breaks the equality.
ClassGroup everyClassValueSet() {
    return ClassGroup{"c1",
                      "5 Amanah",
                      "5A",
                      "Morning class",
                      0xFF112233,
                      true,
                      false,
                      true,
                      sampleTime(1'700'000'000'000),
                      sampleTime(1'700'000'100'000),
                      sampleTime(1'700'000'200'000)};
}

// The two colours differ, and so do the three times, by less than a second. The payload must
// therefore keep milliseconds and must not mix up members of the same type.
Student everyStudentValueSet() {
    Student s;
    s.id = "s1";
    s.classGroupId = "c1";
    s.displayName = "Aisyah";
    s.studentCode = "A01";
    s.tags = {"prefect", "choir"};
    s.notes = "Front row";
    s.color = 0xFF445566;
    s.defaultColorValue = 0xFF778899;
    s.avatarImageSha256 = QString(64, 'a');
    s.isActive = true;
    s.isPinned = true;
    s.sortOrder = 7;
    s.createdAt = sampleTime(1'700'000'000'000);
    s.updatedAt = sampleTime(1'700'000'000'500);
    s.deletedAt = sampleTime(1'700'000'000'900);
    return s;
}

// The times are one millisecond apart, so rounding to anything coarser would make them equal and
// fail the comparison. The items are two, so their order is checked too.
Group everyGroupValueSet() {
    Group g;
    g.id = "g1";
    g.name = "Houses";
    g.code = "HSE";
    g.description = "Sports houses";
    g.color = 0xFF010203;
    g.items = {{"i1", "Merah"}, {"i2", "Biru"}};
    g.version = 4;
    g.isPinned = true;
    g.isActive = false;
    g.archived = true;
    g.createdAt = sampleTime(1'700'000'000'000);
    g.updatedAt = sampleTime(1'700'000'000'001);
    g.deletedAt = sampleTime(1'700'000'000'002);
    return g;
}

// Each comparison is of the whole object. When a type gains a member, give it a value other than
// its default in the samples above; otherwise a writer or decoder that forgets it can still pass.
TEST_F(PulledEntityDecodersTest, EveryWritersPayloadReadsBackEqual) {
    EXPECT_EQ(decodePulledClassGroup(classGroupSyncPayload(everyClassValueSet()), clock),
              everyClassValueSet());
    // The bare objects cover the other side: members left unset must come back unset, not as empty
    // text or zero.
    const ClassGroup bareClass{"c2", "Bare", {}, {}, {}, false, true, false, kNow, kNow, {}};
    EXPECT_EQ(decodePulledClassGroup(classGroupSyncPayload(bareClass), clock), bareClass);

    EXPECT_EQ(decodePulledStudent(studentSyncPayload(everyStudentValueSet()), clock), everyStudentValueSet());
    Student bareStudent{"s2", "c1", "Bare"};
    bareStudent.createdAt = bareStudent.updatedAt = kNow;
    EXPECT_EQ(decodePulledStudent(studentSyncPayload(bareStudent), clock), bareStudent);

    EXPECT_EQ(decodePulledGroup(groupSyncPayload(everyGroupValueSet()), clock), everyGroupValueSet());
    Group bareGroup;
    bareGroup.id = "g2";
    bareGroup.name = "Bare";
    bareGroup.createdAt = bareGroup.updatedAt = kNow;
    EXPECT_EQ(decodePulledGroup(groupSyncPayload(bareGroup), clock), bareGroup);

    TransitTable table = test::sampleTransitTable();
    table.headerOverrides.clear();  // they stay on the device
    EXPECT_EQ(decodePulledTransitTable(transitTableSyncPayload(table), clock), table);
    const TransitSheet sheet = test::sampleTransitSheet();
    EXPECT_EQ(decodePulledTransitSheet(transitSheetSyncPayload(sheet), clock), sheet);
}

// A student read from the members of its payload's text is the student read from its value; a
// payload with a member that reading is not sure of (every one of them one that fails the value's
// reading) is left to the value.
TEST_F(PulledEntityDecodersTest, AStudentReadFromItsTextIsTheStudentReadFromItsValue) {
    Student bare{"s2", "c1", "Bare"};
    bare.createdAt = bare.updatedAt = kNow;
    // For these texts the test claims only that both readings agree, not what the values are. The
    // third one packs in escapes, mixed tag types, a colour beyond 32 bits, a fractional order and
    // times that do not parse. All must be accepted, because the reading from parsed JSON would
    // otherwise throw and fail the test.
    const std::vector<std::string> sure = {
        dumpJson(studentSyncPayload(everyStudentValueSet())).toStdString(),
        dumpJson(studentSyncPayload(bare)).toStdString(),
        R"( {"id": "s\"1", "classGroupId": "c\u00e9", "displayName": "Nur é", "tags": ["a", 5, null, {"b": 1}],
            "notes": 12, "studentCode": null, "colorValue": 4294967296.5, "defaultColorValue": -3, "sortOrder": 2.9,
            "isActive": null, "isPinned": false, "createdAt": " 2024-05-01T08:30:00+08:00 ", "updatedAt": "soon",
            "deletedAt": 5, "unknown": {"deep": [1]}} )",
        // Times of one text (read once) and of texts that differ by a blank; a text that is no
        // time, twice; a long id and a time padded with a blank that is not ASCII.
        R"({"id": "s1", "classGroupId": "c1", "displayName": "A", "createdAt": "2024-05-01T08:30:00.000Z",
            "updatedAt": "2024-05-01T08:30:00.000Z", "deletedAt": " 2024-05-01T08:30:00.000Z"})",
        R"({"id": "s1", "classGroupId": "c1", "displayName": "A", "createdAt": "soon", "updatedAt": "soon",
            "deletedAt": "soon"})",
        R"({"id": ")" + std::string(80, 'i') + R"(", "classGroupId": "c1", "displayName": "A",
            "createdAt": "\u00a02024-05-01T08:30:00.000Z", "updatedAt": "2024-05-01T08:30:00.000Z"})",
        // The last of a repeated key counts.
        R"({"id": "x", "id": "s1", "classGroupId": "c1", "displayName": "A", "displayName": "B", "tags": null,
            "tags": ["t"], "createdAt": "2024-05-01T08:30:00.000Z", "createdAt": null})",
    };
    // One object serves every text below, so read() must drop what the previous text left behind.
    // Otherwise a student without tags could inherit those of the one before.
    ScannedPayload scanned;
    for (const std::string& text : sure) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(scanned.read(text));
        EXPECT_EQ(decodePulledStudent(scanned, clock), decodePulledStudent(Json::parse(text), clock));
    }
    // These texts are well-formed maps, so scanning succeeds, but a required member is missing or
    // null, or a member has a type that is refused.
    const std::vector<std::string> leftToTheValue = {
        R"({"id": 5, "classGroupId": "c1", "displayName": "A"})",
        R"({"id": "s1", "classGroupId": "c1"})",
        R"({"id": "s1", "classGroupId": "c1", "displayName": null})",
        R"({"id": "s1", "classGroupId": "c1", "displayName": "A", "isActive": "yes"})",
        R"({"id": "s1", "classGroupId": "c1", "displayName": "A", "tags": "a"})",
        R"({"id": "s1", "classGroupId": "c1", "displayName": "A", "sortOrder": "3"})",
        R"({"id": "s1", "classGroupId": "c1", "displayName": "A", "colorValue": [1]})",
    };
    for (const std::string& text : leftToTheValue) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(scanned.read(text));
        // The scanned path reports its doubt by returning nothing, while the path through the
        // value throws. A caller can thus go on to the value and get the proper error from there.
        EXPECT_EQ(decodePulledStudent(scanned, clock), std::nullopt);
        EXPECT_THROW((void)decodePulledStudent(Json::parse(text), clock), JsonError);
    }
    // In order: empty text, a list, a bare string, a map that is not closed, a map followed by
    // more text, and a string holding a byte that is not valid UTF-8. All of them must already
    // fail in read(), before any decoding.
    for (const char* notAMap : {"", "[1]", R"("s1")", R"({"id": "s1")", R"({"id": "s1"} x)", "{\"id\": \"\xff\"}"}) {
        SCOPED_TRACE(notAMap);
        EXPECT_FALSE(scanned.read(notAMap));
    }
}

TEST_F(PulledEntityDecodersTest, TemplatesReadBackEqualWithEveryMemberSetAndUnset) {
    FormTemplate full = test::sampleFormTemplate();
    // The payload carries no image and no stored template is passed here to supply one, so an
    // image left in place would make the comparison fail.
    full.headerImage.reset();
    full.deletedAt = sampleTime(1'700'000'200'000);
    EXPECT_EQ(decodePulledFormTemplate(formTemplateSyncPayload(full), clock), full);

    FormTemplate bare;
    bare.id = "t2";
    bare.title = "Bare";
    bare.createdAt = bare.updatedAt = kNow;
    bare.customHeaderSettings = sanitizeCustomHeaderSettings(CustomHeaderSettings{});  // as every stored one
    bare.customFooterSettings = sanitizeCustomFooterSettings(CustomFooterSettings{});
    EXPECT_EQ(decodePulledFormTemplate(formTemplateSyncPayload(bare), clock), bare);

    // The images never travel: a stored template keeps its own.
    const FormTemplate stored = test::sampleFormTemplate();
    EXPECT_EQ(decodePulledFormTemplate(formTemplateSyncPayload(stored), clock, stored), stored);
}

TEST_F(PulledEntityDecodersTest, BlobsWithThumbnailsAndLinksWithCaptionsReadBackEqual) {
    const QByteArray bytes("picture bytes");
    const QByteArray thumbnail("thumb");
    // The size is that of the picture text, 13 bytes. The hashes are fillers with the 64
    // characters of a SHA-256 in hex, in different letters so that the picture's and the
    // thumbnail's cannot be swapped unnoticed.
    const AttachmentBlob blob{QString(64, 'b'), bytes.size(), "image/png", QString(64, 'c'),
                              sampleTime(1'700'000'000'000)};
    EXPECT_EQ(decodePulledAttachmentBlob(attachmentBlobSyncPayload(blob, bytes, thumbnail), clock),
              (PulledAttachmentBlob{blob, bytes, thumbnail}));
    AttachmentBlob bare = blob;
    // The thumbnail's hash and its bytes go together: both are left out here, and both must come
    // back absent.
    bare.thumbnailSha256.reset();
    EXPECT_EQ(decodePulledAttachmentBlob(attachmentBlobSyncPayload(bare, bytes, std::nullopt), clock),
              (PulledAttachmentBlob{bare, bytes, std::nullopt}));

    const AttachmentLink link{"l1",        "r1",       "f1", QString(64, 'b'),
                              "scan.pdf",  "Page one", 2,    sampleTime(1'700'000'000'000),
                              std::nullopt};
    EXPECT_EQ(decodePulledAttachmentLink(attachmentLinkSyncPayload(link), clock), link);
    // File name, caption and deletion time are unset and the order is zero, the counterpart of the
    // fully filled link above.
    const AttachmentLink bareLink{
        "l2", "r1", "f1", QString(64, 'b'), {}, {}, 0, sampleTime(1'700'000'000'000), {}};
    EXPECT_EQ(decodePulledAttachmentLink(attachmentLinkSyncPayload(bareLink), clock), bareLink);
}

// A payload whose decoding must throw, and the words of the error.
struct Refused {
    const char* name;
    const char* payload;
    const char* message;
};

TEST_F(PulledEntityDecodersTest, AValueOfTheWrongTypeThrows) {
    // The full wording is compared: the member's name in quotes, the type it needs and the type it
    // had. The text "true" is not taken for a boolean.
    const Refused cases[] = {
        {"student without a text displayName", R"({"id":"s1","classGroupId":"c1","displayName":5})",
         "\"displayName\" must be a text, not number"},
        {"student isActive as a text",
         R"({"id":"s1","classGroupId":"c1","displayName":"A","isActive":"true"})",
         "\"isActive\" must be a boolean, not string"},
        {"class colour as a text", R"({"id":"c1","name":"A","colorValue":"red"})",
         "\"colorValue\" must be a number, not string"},
    };
    for (const Refused& row : cases) {
        const Json payload = Json::parse(row.payload);
        try {
            // A row is sent to the student decoder if it has a "classGroupId" and to the class
            // decoder otherwise. A row for another kind of object would need a branch of its own.
            if (payload.contains("classGroupId"))
                (void)decodePulledStudent(payload, clock);
            else
                (void)decodePulledClassGroup(payload, clock);
            // Reached only when the decoder returned normally, since a throw jumps past it to the
            // handler.
            ADD_FAILURE() << row.name << " was taken";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.message.toStdString(), row.message) << row.name;
        }
    }
    // Refusal also reaches inside lists: a group's item and a template's field must be maps, so
    // the text "x" and the number 1 both throw.
    EXPECT_THROW((void)decodePulledGroup(Json::parse(R"({"id":"g1","name":"G","items":["x"]})"), clock),
                 JsonError);
    // A table's colour must be a whole number, although a student's colour may have a fraction, as
    // the text with 4294967296.5 above shows.
    EXPECT_THROW((void)decodePulledTransitTable(Json::parse(R"({"codeColorValue":1.5})"), clock), JsonError);
    EXPECT_THROW((void)decodePulledFormTemplate(Json::parse(R"({"id":"t","title":"T","fields":[1]})"), clock),
                 JsonError);
}

TEST_F(PulledEntityDecodersTest, MissingOptionalKeysTakeTheirDefaults) {
    const Student student = decodePulledStudent(
        Json::parse(R"({"id":"s1","classGroupId":"c1","displayName":"A","sortOrder":2.7})"), clock);
    // The fraction is cut off, not rounded: 2.7 gives 2, where rounding would give 3.
    EXPECT_EQ(student.sortOrder, 2);
    EXPECT_EQ(student.updatedAt, kNow) << "a class or student without a time wins over any older one";
    EXPECT_TRUE(student.isActive);

    const RecordEntry entry = decodePulledRecordEntry(
        Json::parse(R"({"id":"e1","templateId":"t","classGroupId":"c","studentId":"s","status":"finished"})"),
        clock);
    // "finished" is no known status and reads as a draft instead of failing the whole entry. The
    // version, which the payload lacks, becomes 1.
    EXPECT_EQ(entry.status, RecordStatus::draft);
    EXPECT_EQ(entry.templateVersion, 1);

    const TransitTable table =
        decodePulledTransitTable(Json::parse(R"({"topicName":"Fractions","tableLanguage":"french"})"), clock);
    // A table without a code takes its topic name as the code, and a language that is not known
    // falls back to bahasaMelayu.
    EXPECT_EQ(table.tableCode, "Fractions");
    EXPECT_EQ(table.tableLanguage, TransitTableLanguage::bahasaMelayu);

    const TransitSheet sheet = decodePulledTransitSheet(
        Json::parse(R"({"tableId":"t1","rows":{"st1":{"subtopicValues":{"s1":null,"s2":4}},"st2":7}})"),
        clock);
    // Cell values are kept as text: null becomes an empty text under its key, so the key is not
    // lost, and the number 4 becomes "4".
    EXPECT_EQ(sheet.rows["st1"].subtopicValues, (QMap<QString, QString>{{"s1", ""}, {"s2", "4"}}));
    EXPECT_TRUE(sheet.rows.contains("st2")) << "a row that is no map reads as an empty row";
    EXPECT_EQ(sheet.schemaVersion, 3);

    // "AAE=" is the Base64 form of two bytes, 0 and 1, so this payload has real content and lacks
    // only its optional members, such as the MIME type.
    const auto blob =
        decodePulledAttachmentBlob(Json::parse(R"({"sha256":"x","bytesBase64":"AAE="})"), clock);
    EXPECT_EQ(blob.blob.mimeType, "application/octet-stream");
    // Empty bytes count as missing and give a StateError, while text that is no Base64 gives a
    // JsonError below. Code that handles only one of these types would let the other through.
    try {
        (void)decodePulledAttachmentBlob(Json::parse(R"({"sha256":"x","bytesBase64":""})"), clock);
        ADD_FAILURE() << "empty bytes were taken";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), "Attachment blob payload missing bytesBase64");
    }
    EXPECT_THROW(
        (void)decodePulledAttachmentBlob(Json::parse(R"({"sha256":"x","bytesBase64":"%%%"})"), clock),
        JsonError);
}

// A time is read from the member's text form, trimmed of Unicode blanks, in UTC; a time that is
// missing or does not parse is the present time, and no deletion.
TEST_F(PulledEntityDecodersTest, TimesReadFromEveryShapeOfTheirText) {
    // Expected times come from the same ISO parser the rest of the program uses, so the rows
    // holding only a date fix agreement with that parser, not a particular moment. The result is
    // dereferenced unchecked, so give it only texts that parse.
    const auto at = [](const char* text) { return Timestamp::parseIso8601(QString::fromUtf8(text))->toUtc(); };
    const Timestamp morning = at("2024-05-01T08:30:00Z");
    // Fifty digits after the second are far more than a timestamp can hold; the surplus must not
    // cause the text to be refused.
    const std::string longFraction = "2024-05-01T08:30:00." + std::string(50, '0') + "Z";
    // 10:30 at +02:00 is the same moment as 08:30 in UTC. The blanks U+00A0 and U+3000 are
    // trimmed, but a trailing U+00E9 is a letter and spoils the text. The number 20240501 is read
    // through its digits, as the same text would be.
    const std::vector<std::pair<Json, std::optional<Timestamp>>> rows{
        {"2024-05-01T08:30:00.000Z", morning},
        {" \t2024-05-01T08:30:00Z\n ", morning},
        {"\u00a02024-05-01T08:30:00Z\u3000", morning},
        {"2024-05-01T10:30:00+02:00", morning},
        {"20240501T083000Z", morning},
        {longFraction, morning},
        {"2024-05-01", at("2024-05-01")},
        {20240501, at("20240501")},
        {"2024-05-01T08:30:00.000Z\u00e9", std::nullopt},
        {"2024-13-01T08:30:00Z", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
        {Json(), std::nullopt},
    };
    for (const auto& [time, expected] : rows) {
        SCOPED_TRACE(time.dump());
        // One value is used for both members to show their different defaults. If an unreadable
        // deletion time became the present time, a live student would come back as deleted.
        const Student student = decodePulledStudent(
            Json{{"id", "s1"}, {"classGroupId", "c1"}, {"displayName", "A"}, {"createdAt", time}, {"deletedAt", time}},
            clock);
        EXPECT_EQ(student.createdAt, expected.value_or(kNow));
        EXPECT_EQ(student.deletedAt, expected);
    }
}

TEST_F(PulledEntityDecodersTest, FieldsResolveTheirTypeAndRequirednessAsEarlierVersionsWroteThem) {
    struct Row {
        const char* field;
        FormFieldType type;
        FormFieldRequirementState requiredness;
    };
    // An unknown type such as "sketch" becomes a text input. The old "required" flag depends on
    // the type: false means optional for a date but notApplicable for a toggle. A "requiredness"
    // that is not known, like "bogus", is passed over and the flag decides, here giving required.
    const Row rows[] = {
        {R"({"id":"f","type":"logoHeader"})", FormFieldType::sectionHeader,
         FormFieldRequirementState::notApplicable},
        {R"({"id":"f","type":"sketch"})", FormFieldType::textInput, FormFieldRequirementState::optional},
        {R"({"id":"f","type":"date","required":false})", FormFieldType::date,
         FormFieldRequirementState::optional},
        {R"({"id":"f","type":"toggle","required":false})", FormFieldType::toggle,
         FormFieldRequirementState::notApplicable},
        {R"({"id":"f","type":"toggle","required":true})", FormFieldType::toggle,
         FormFieldRequirementState::required},
        {R"({"id":"f","type":"number","requiredness":"bogus","required":true})", FormFieldType::number,
         FormFieldRequirementState::required},
    };
    for (const Row& row : rows) {
        const FormField field = decodePulledFormField(Json::parse(row.field), clock);
        EXPECT_EQ(field.type, row.type) << row.field;
        EXPECT_EQ(field.storedRequiredness, row.requiredness) << row.field;
        // Holds even for the rows with "required":true: the old flag is turned into the stored
        // requiredness and not kept beside it, so there is one source for the answer.
        EXPECT_FALSE(field.legacyRequired) << row.field;
    }
}

TEST_F(PulledEntityDecodersTest, AStoredTemplateFillsWhatThePayloadLeavesOut) {
    const FormTemplate stored = test::sampleFormTemplate();
    Json payload = formTemplateSyncPayload(stored);
    // The keys are removed, not set to null, because the decoder treats the two differently. The
    // code is among them to show that not every missing member is taken from the stored template.
    for (const char* key : {"headerEnabled", "footerEnabled", "authorDeviceId", "headerHeightPt", "code"})
        payload.erase(key);
    payload["authorName"] = nullptr;
    const FormTemplate decoded = decodePulledFormTemplate(payload, clock, stored);
    EXPECT_EQ(decoded.headerEnabled, stored.headerEnabled);
    EXPECT_EQ(decoded.footerEnabled, stored.footerEnabled);
    EXPECT_EQ(decoded.authorDeviceId, stored.authorDeviceId) << "only a missing key keeps the stored author";
    EXPECT_EQ(decoded.authorName, std::nullopt) << "a null author name clears it";
    EXPECT_EQ(decoded.headerHeightPt, stored.headerHeightPt);
    EXPECT_EQ(decoded.code, std::nullopt) << "the code is no fallback member";
    // The payload has lost both its header and footer flags at this point, which the decoder alone
    // would hide by filling them from the stored template.
    EXPECT_TRUE(pulledTemplateOmitsArtworkFlags(payload));

    // With no stored template to draw on, the same missing members take fixed defaults: header and
    // footer off, a padding of 35 and a divider length of 100 percent.
    const FormTemplate fresh = decodePulledFormTemplate(Json{{"id", "t3"}, {"title", "New"}}, clock);
    EXPECT_FALSE(fresh.headerEnabled);
    EXPECT_FALSE(fresh.footerEnabled);
    EXPECT_TRUE(fresh.headerFirstPageOnly);
    EXPECT_EQ(fresh.headerPaddingPx, 35);
    EXPECT_EQ(fresh.headerDividerLengthPercent, 100);
}

}  // namespace
}  // namespace pulled_entity_decoders_test
}  // namespace sk
