/*
 * Checks how catalogue manifests and entries are read from JSON and written to it. The first table
 * takes the reader through its rules and failures. Two more tables edit a fully filled entry and
 * hold a shortcut against the long way round: templateCatalogEntryAsRead against writing and
 * reading back, and templateCatalogEntryJsonText against dumping the built JSON. The remaining
 * tests cover round trips, the exact text of a manifest, the empty manifest and the selection by
 * pack. The tables share entryJson and everyMember as starting points, so a change to either
 * shifts many expected results.
 */
#include "application/catalog/template_catalog_json.h"

#include "application/catalog/json_with_members.h"
#include "support/manual_clock.h"
#include "support/param_name.h"
#include "support/time_zone_guard.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

namespace sk {
namespace template_catalog_json_test {
namespace {

// As long as a SHA-256 hash in hex, though the content is arbitrary.
const QString kSha = QString(64, QLatin1Char('a'));

// Takes the value without checking, so it is only for texts known to parse.
Timestamp at(const char* iso) { return Timestamp::parseIso8601(QString::fromLatin1(iso)).value(); }

// The smallest entry that reads, with `extra` members set over it.
Json entryJson(const char* extra = "{}") {
    // Pack, code, counts and lists are left out, which lets a row see what the reader fills in for
    // them.
    Json json{{"id", "exit"},
              {"title", "Exit Ticket"},
              {"description", "Track exit tickets."},
              {"assetPath", "assets/templates/exit.kfrm"},
              {"category", "Assessment"},
              {"iconName", "ET"},
              {"authorName", "Quennet"},
              {"createdAt", "2026-01-02T03:04:05.000Z"},
              {"publishedAt", "2026-01-02T03:04:05.000Z"},
              {"archiveSha256", kSha.toStdString()},
              {"primaryTemplateId", "starter-template-exit"}};
    // A member in extra replaces the one above or is added; a key such as "drop:primaryTemplateId"
    // removes that member, which differs from setting it to null.
    return test::withMembers(json, extra);
}

// Takes any JSON value as entries, so that rows can also pass something that is no list.
Json manifestJson(const Json& entries, const char* extra = "{}") {
    return test::withMembers(Json{{"catalogVersion", 4}, {"generatedAt", "2026-02-01T00:00:00.000Z"}, {"entries", entries}},
                       extra);
}

// A row sets either check or failure. Failure rows pass an empty function for check, which would
// throw if called, so the test must return before reaching it.
struct ReadCase {
    const char* name;
    Json manifest;
    // The one entry read, and the manifest; or, for a failure, the kind and message.
    std::function<void(const TemplateCatalogManifest&)> check;
    std::optional<TemplateCatalogFormatError> failure;
};

class TemplateCatalogJsonReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TemplateCatalogJsonReadTest, ReadsByTheReaderRules) {
    // Needed for the row whose date has no offset; elsewhere the result would depend on the
    // machine's zone.
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    const test::ManualClock clock;
    const ReadCase& row = GetParam();
    const auto read = templateCatalogManifestFromJson(row.manifest, clock);
    if (row.failure) {
        ASSERT_TRUE(read.isFailure());
        // Compares the whole error, so a right message of the wrong kind fails too.
        EXPECT_EQ(read.error(), *row.failure);
        return;
    }
    ASSERT_TRUE(read.isSuccess()) << read.error().message.toStdString();
    row.check(read.value());
}

using Error = TemplateCatalogFormatError;

// Rows fall into three groups. Some faults are forgiven: a null optional counts as absent, and
// items of the wrong kind in fields or revisionHistory are passed over. A wrong kind for a number
// or boolean is a type error. A missing or blank required text, a bad date, or an entry that is no
// object is a format error. Any error fails the whole manifest, even when its other entries are
// good.
const ReadCase kReadCases[] = {
    {"a manifest without a version is version 1 and an entry without counts counts 0 fields and 1 template",
     manifestJson(Json::array({entryJson()}), R"({"drop:catalogVersion": 0})"),
     [](const TemplateCatalogManifest& m) {
         EXPECT_EQ(m.catalogVersion, 1);
         EXPECT_EQ(m.generatedAt, at("2026-02-01T00:00:00Z"));
         ASSERT_EQ(m.entries.size(), 1);
         EXPECT_EQ(m.entries[0].fieldCount, 0);
         // The two counts have different defaults: 0 for fields but 1 for templates.
         EXPECT_EQ(m.entries[0].templateCount, 1);
         EXPECT_EQ(m.entries[0].code, std::nullopt);
         EXPECT_TRUE(m.entries[0].revisionHistory.isEmpty());
     }},
    {"a null version counts as absent and a real version is truncated",
     manifestJson(Json::array({entryJson(R"({"fieldCount": 7.9, "templateCount": null, "colorValue": 4278190335.0})")}),
                  R"({"catalogVersion": null})"),
     [](const TemplateCatalogManifest& m) {
         EXPECT_EQ(m.catalogVersion, 1);
         // Cut off, not rounded: 7.9 gives 7 and not 8.
         EXPECT_EQ(m.entries[0].fieldCount, 7);
         EXPECT_EQ(m.entries[0].templateCount, 1);
         // Too large for a signed 32-bit integer and written as a real number in the JSON, yet it
         // must come back exact.
         EXPECT_EQ(m.entries[0].colorValue, 4278190335);
     }},
    {"a code with blanks around reads trimmed and upper-cased, nothing else removed",
     manifestJson(Json::array({entryJson(R"({"code": " ab1 "})"), entryJson(R"({"id": "b", "code": "x-y z"})")})),
     [](const TemplateCatalogManifest& m) {
         EXPECT_EQ(m.entries[0].code, QStringLiteral("AB1"));
         // Only the ends are trimmed; the hyphen and the blank inside stay.
         EXPECT_EQ(m.entries[1].code, QStringLiteral("X-Y Z"));
     }},
    {"an empty code is no code and the written entry has no code key",
     manifestJson(Json::array({entryJson(R"({"code": ""})")})),
     [](const TemplateCatalogManifest& m) {
         EXPECT_EQ(m.entries[0].code, std::nullopt);
         // The key is left out altogether, not written as null or as an empty text.
         EXPECT_FALSE(templateCatalogEntryToJson(m.entries[0]).contains("code"));
     }},
    {"only the exact word professional reads the professional pack",
     manifestJson(Json::array({entryJson(R"({"id": "a", "packTier": "Professional"})"),
                               entryJson(R"({"id": "b", "packTier": "pro"})"),
                               entryJson(R"({"id": "c", "packTier": " professional "})"),
                               entryJson(R"({"id": "d", "packTier": "professional"})")})),
     [](const TemplateCatalogManifest& m) {
         ASSERT_EQ(m.entries.size(), 4);
         // Different case, a short form and surrounding blanks all miss the exact match and fall
         // back to basic without an error.
         for (int i = 0; i < 3; ++i) EXPECT_EQ(m.entries[i].packTier, TemplateCatalogPackTier::basic) << i;
         // Entries are sorted by pack with basic first, so the professional one comes last
         // whatever its place in the input.
         EXPECT_EQ(m.entries[3].id, QStringLiteral("d"));
         EXPECT_EQ(m.entries[3].packTier, TemplateCatalogPackTier::professional);
     }},
    {"tags are trimmed texts and text forms, empty ones left out; a tags value that is no list is none",
     manifestJson(Json::array({entryJson(R"({"tags": [" a ", "", 5, 2.5], "highlights": "Quick", "bundledFormTitles": [" T "]})")})),
     [](const TemplateCatalogManifest& m) {
         // The empty text is dropped, while the numbers 5 and 2.5 become texts.
         EXPECT_EQ(m.entries[0].tags, (QStringList{"a", "5", "2.5"}));
         // A text where a list belongs gives an empty list, neither a failure nor a list of one.
         EXPECT_TRUE(m.entries[0].highlights.isEmpty());
         EXPECT_EQ(m.entries[0].bundledFormTitles, QStringList{"T"});
     }},
    {"required texts are trimmed, and a number counts through its text form",
     manifestJson(Json::array({entryJson(R"({"id": 42, "title": "  Exit Ticket  "})")})),
     [](const TemplateCatalogManifest& m) {
         // This works in one direction only: a number is accepted as text, but the text "3" is
         // refused for fieldCount further down.
         EXPECT_EQ(m.entries[0].id, QStringLiteral("42"));
         EXPECT_EQ(m.entries[0].title, QStringLiteral("Exit Ticket"));
     }},
    {"a date without offset is local time, read into UTC",
     manifestJson(Json::array({entryJson(R"({"createdAt": "2026-01-02T08:00:00"})")})),
     [](const TemplateCatalogManifest& m) {
         // The zone is eight hours ahead of UTC, so 08:00 local is midnight UTC.
         EXPECT_EQ(m.entries[0].createdAt, at("2026-01-02T00:00:00Z"));
         EXPECT_TRUE(m.entries[0].createdAt.isUtc());
     }},
    {"revisions and fields that are no objects are passed over; fields that are no list are none",
     manifestJson(Json::array({entryJson(R"({"revisionHistory": [5, {"version": 2, "timestamp": "2026-01-03T00:00:00Z",
                                                                     "kind": "edited", "summary": "Renamed"}],
                                             "fields": [7, {"id": "f1", "type": "text", "label": " Name ",
                                                            "options": [1], "defaultValue": null, "order": 3.7}]})"),
                               entryJson(R"({"id": "b", "fields": {"id": "f1"}})")})),
     [](const TemplateCatalogManifest& m) {
         const TemplateCatalogEntry& e = m.entries[0];
         // The 5 in front is skipped, so the object behind it becomes the first revision.
         ASSERT_EQ(e.revisionHistory.size(), 1);
         EXPECT_EQ(e.revisionHistory[0].kind, FormTemplateRevisionKind::edited);
         EXPECT_EQ(e.revisionHistory[0].version, 2);
         ASSERT_EQ(e.fields.size(), 1);
         EXPECT_EQ(e.fields[0].label, QStringLiteral("Name"));
         // A list is no valid options value and is replaced by an empty object, so options is an
         // object after reading.
         EXPECT_EQ(e.fields[0].options, Json::object());
         // A null default reads as no default, not as a stored null.
         EXPECT_EQ(e.fields[0].defaultValue, std::nullopt);
         EXPECT_EQ(e.fields[0].order, 3);
         // An absent flag means false, whereas a flag of another kind, such as "yes", is an error.
         EXPECT_FALSE(e.fields[0].required);
         // Fields that are no list count as none, unlike entries, where the same mistake fails the
         // manifest.
         EXPECT_TRUE(m.entries[1].fields.isEmpty());
     }},
    {"entries come out by pack, then creation time, then title with upper case first",
     manifestJson(Json::array({entryJson(R"({"id": "pro", "packTier": "professional", "createdAt": "2020-01-01T00:00:00Z"})"),
                               entryJson(R"({"id": "late", "createdAt": "2026-06-01T00:00:00Z"})"),
                               entryJson(R"({"id": "lower", "title": "apple"})"),
                               entryJson(R"({"id": "upper", "title": "Zoo"})")})),
     [](const TemplateCatalogManifest& m) {
         QStringList ids;
         for (const TemplateCatalogEntry& e : m.entries) ids << e.id;
         // "pro" is the oldest but comes last, because the pack is compared first. "late" follows
         // the two January entries by time. Those two share a time, so the title decides: "Zoo"
         // sorts before "apple" because upper case letters have lower character codes.
         EXPECT_EQ(ids, (QStringList{"upper", "lower", "late", "pro"}));
     }},
    {"a string where a number belongs fails as a type error",
     manifestJson(Json::array({entryJson(R"({"fieldCount": "3"})")})), {},
     Error::type("Expected a number for fieldCount.")},
    {"a version that is no number fails as a type error",
     manifestJson(Json::array(), R"({"catalogVersion": "2"})"), {}, Error::type("Expected a number for catalogVersion.")},
    {"a field whose required flag is no boolean fails as a type error",
     manifestJson(Json::array({entryJson(R"({"fields": [{"id": "f", "type": "text", "required": "yes"}]})")})), {},
     Error::type("Expected a boolean for required.")},
    {"a manifest without an entries list",
     manifestJson(Json::array(), R"({"drop:entries": 0})"), {},
     Error::format("Template catalog manifest is missing its entries list.")},
    {"entries that are no list", manifestJson(Json::object()), {},
     Error::format("Template catalog manifest is missing its entries list.")},
    {"an entry that is not an object", manifestJson(Json::array({entryJson(), 5})), {},
     Error::format("Template catalog entries must be JSON objects.")},
    {"one blank required text fails the whole manifest",
     manifestJson(Json::array({entryJson(), entryJson(R"({"id": "b", "title": "   "})")})), {},
     Error::format("Expected a non-empty string for title.")},
    {"a missing required text names its key",
     manifestJson(Json::array({entryJson(R"({"drop:primaryTemplateId": 0})")})), {},
     Error::format("Expected a non-empty string for primaryTemplateId.")},
    {"a required text present as null is missing",
     manifestJson(Json::array({entryJson(R"({"archiveSha256": null})")})), {},
     Error::format("Expected a non-empty string for archiveSha256.")},
    {"a date that does not parse names its key",
     manifestJson(Json::array({entryJson(R"({"publishedAt": "yesterday"})")})), {},
     Error::format("Expected a valid ISO-8601 date for publishedAt.")},
    {"the manifest's own time is required", manifestJson(Json::array(), R"({"drop:generatedAt": 0})"), {},
     Error::format("Expected a non-empty string for generatedAt.")},
    {"a field without a type", manifestJson(Json::array({entryJson(R"({"fields": [{"id": "f"}]})")})), {},
     Error::format("Expected a non-empty string for type.")},
};

INSTANTIATE_TEST_SUITE_P(Rows, TemplateCatalogJsonReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

// An entry with every member set, the optional ones included.
TemplateCatalogEntry everyMember() {
    // The texts are already trimmed and the times in UTC, so reading this entry back changes
    // nothing. The golden manifest fixture holds the same values and must be updated along with
    // them.
    TemplateCatalogEntry e;
    e.id = QStringLiteral("exit-ticket");
    e.title = QStringLiteral("Exit Ticket é");
    e.code = QStringLiteral("EXT");
    e.colorValue = 0xFF3366CC;
    e.description = QStringLiteral("Track exit tickets .");
    e.assetPath = QStringLiteral("assets/templates/assessment/exit.kfrm");
    e.packTier = TemplateCatalogPackTier::professional;
    e.category = QStringLiteral("Assessment");
    e.tags = {QStringLiteral("Assessment"), QStringLiteral("Primary")};
    e.highlights = {QStringLiteral("Quick to fill")};
    e.iconName = QStringLiteral("ET");
    e.authorName = QStringLiteral("Cikgu Aminah");
    // Carries microseconds, so the round trip also shows that no digits are lost.
    e.createdAt = at("2026-01-02T03:04:05.123456Z");
    e.publishedAt = at("2026-01-05T00:00:00Z");
    FormTemplateRevision revision;
    revision.timestamp = e.publishedAt;
    revision.summary = QStringLiteral("Created form");
    revision.authorName = e.authorName;
    e.revisionHistory = {revision};
    e.fieldCount = 2;
    e.templateCount = 3;
    e.bundledFormTitles = {QStringLiteral("Exit Ticket é"), QStringLiteral("Reflection")};
    e.bundledGroupNames = {QStringLiteral("Houses")};
    e.archiveSha256 = kSha;
    e.primaryTemplateId = QStringLiteral("form-1");
    // The first field sets only id and type, the second its optional members too. Rows below rely
    // on this order when they edit fields[0] or fields[1].
    TemplateCatalogSourceField plain;
    plain.id = QStringLiteral("f1");
    plain.type = QStringLiteral("text");
    TemplateCatalogSourceField full;
    full.id = QStringLiteral("f2");
    full.type = QStringLiteral("dropdown");
    full.order = 1;
    full.required = true;
    full.requiredness = QStringLiteral("required");
    // The weight is a real number and the 2 in conditionalValue an integer, so both kinds pass
    // through writer and reader.
    full.options = Json{{"choices", Json::array({"Yes", "No"})}, {"weight", 5.0}};
    full.label = QStringLiteral("Understood?");
    full.description = QStringLiteral("Pick one");
    full.moreInfo = QStringLiteral("See notes");
    full.defaultValue = Json("Yes");
    full.conditionalFieldId = QStringLiteral("f1");
    full.conditionalValue = Json{{"equals", 2}};
    e.fields = {plain, full};
    e.previewAssetPath = QStringLiteral("assets/templates/exit.png");
    return e;
}

TEST(TemplateCatalogJsonTest, EveryMemberWrittenReadsBackEqualInUtc) {
    const test::ManualClock clock;
    TemplateCatalogEntry local = everyMember();
    // The same moment in the machine's zone; the entry read back must equal the UTC original.
    local.createdAt = local.createdAt.toLocal();
    const auto read = templateCatalogEntryFromJson(templateCatalogEntryToJson(local), clock);
    ASSERT_TRUE(read.isSuccess()) << read.error().message.toStdString();
    EXPECT_EQ(read.value(), everyMember());
    EXPECT_TRUE(read.value().createdAt.isUtc());

    // The counterpart without optional members: what is left out in writing must come back as
    // absent, not as an empty value.
    TemplateCatalogEntry bare = everyMember();
    bare.code.reset();
    bare.colorValue.reset();
    bare.previewAssetPath.reset();
    bare.fields = {bare.fields[0]};
    EXPECT_EQ(templateCatalogEntryFromJson(templateCatalogEntryToJson(bare), clock).value(), bare);
}

// Each row changes the full entry; reading it as it stands must give what writing its JSON and
// reading that back gives: the same entry, or the same failure.
struct AsReadCase {
    // Used unchanged as the GoogleTest name, so it may hold only letters, digits and underscores
    // and must be unique in its table.
    const char* name;
    std::function<void(TemplateCatalogEntry&)> change;
};

// The reference is always the trip through JSON, so a row states only its edit and no expected
// value. Several rows blank two required texts at once: both ways must then report the same one,
// which ties templateCatalogEntryAsRead to the order in which the reader checks its members.
const AsReadCase kAsReadCases[] = {
    {"Unchanged", [](TemplateCatalogEntry&) {}},
    {"LocalTimes", [](TemplateCatalogEntry& e) {
         e.createdAt = e.createdAt.toLocal();
         e.revisionHistory[0].timestamp = e.revisionHistory[0].timestamp.toLocal();
     }},
    {"PaddedTexts", [](TemplateCatalogEntry& e) {
         e.id = QStringLiteral(" exit ");
         // A no-break space, and further down a byte order mark, show that trimming must cover
         // more than ASCII blanks.
         e.title = QStringLiteral("\u00a0Exit\t");
         e.description = QStringLiteral("Track exit tickets . ");
         e.authorName = QStringLiteral("\ufeffCikgu ");
         e.primaryTemplateId = QStringLiteral(" form-1\n");
         e.previewAssetPath = QStringLiteral(" x.png ");
         e.fields[1].label = QStringLiteral(" Understood? ");
         e.fields[1].type = QStringLiteral(" dropdown");
     }},
    {"LowerCaseAndBlankCode", [](TemplateCatalogEntry& e) { e.code = QStringLiteral(" ext "); }},
    {"BlankCode", [](TemplateCatalogEntry& e) { e.code = QStringLiteral("  "); }},
    {"BlankOptionalTexts", [](TemplateCatalogEntry& e) {
         // Blank optional texts are set but hold nothing of use, a state that must be settled the
         // same way by both paths.
         e.previewAssetPath = QString();
         e.fields[1].requiredness = QStringLiteral(" ");
         e.fields[1].moreInfo = QString();
         e.fields[1].conditionalFieldId = QStringLiteral("\t");
     }},
    {"BlankListItems", [](TemplateCatalogEntry& e) {
         // Mixes a padded item with an empty and a blank one, so trimming has to come before the
         // check for empty items.
         e.tags = {QStringLiteral(" a "), QString(), QStringLiteral(" ")};
         e.highlights = {QString()};
         e.bundledFormTitles = {QStringLiteral(" Exit "), QStringLiteral("  ")};
         e.bundledGroupNames = {QStringLiteral(" Houses")};
     }},
    {"NullJsonValues", [](TemplateCatalogEntry& e) {
         // An optional holding a JSON null differs in memory from an empty optional, but the
         // reader turns a null default into an absent one. The shortcut has to make the same
         // change.
         e.fields[1].defaultValue = Json();
         e.fields[1].conditionalValue = Json();
         e.fields[1].options = Json();
     }},
    {"OptionsNotAnObject", [](TemplateCatalogEntry& e) { e.fields[0].options = Json::array({1}); }},
    {"RevisionWithBlankSummaryAndAuthor", [](TemplateCatalogEntry& e) {
         // A revision's texts are blanked here while its kind and version move away from the
         // values of the full entry.
         e.revisionHistory[0].summary = QStringLiteral(" ");
         e.revisionHistory[0].authorName = QStringLiteral(" ");
         e.revisionHistory[0].kind = FormTemplateRevisionKind::edited;
         e.revisionHistory[0].version = 7;
     }},
    {"NoRevisionsOrFields", [](TemplateCatalogEntry& e) {
         e.revisionHistory.clear();
         e.fields.clear();
     }},
    {"BlankId", [](TemplateCatalogEntry& e) { e.id = QStringLiteral(" "); }},
    {"BlankTitleAndDescription", [](TemplateCatalogEntry& e) {
         e.title = QString();
         e.description = QString();
     }},
    {"BlankDescription", [](TemplateCatalogEntry& e) { e.description = QStringLiteral("\u2003"); }},
    {"BlankCategoryAndIcon", [](TemplateCatalogEntry& e) {
         e.category = QString();
         e.iconName = QString();
     }},
    {"BlankAuthorAndAsset", [](TemplateCatalogEntry& e) {
         e.assetPath = QStringLiteral(" ");
         e.authorName = QString();
     }},
    {"BlankHashAndPrimaryId", [](TemplateCatalogEntry& e) {
         // With both texts blank, the error must name the same member on either path.
         e.archiveSha256 = QString();
         e.primaryTemplateId = QString();
     }},
    {"BlankPrimaryIdAndFieldId", [](TemplateCatalogEntry& e) {
         // One blank lies in the entry and the other in its first field, so the order between
         // entry members and fields is compared as well.
         e.primaryTemplateId = QString();
         e.fields[0].id = QString();
     }},
    {"BlankFieldTypeAfterItsId", [](TemplateCatalogEntry& e) {
         e.fields[1].type = QStringLiteral(" ");
         e.fields[0].type = QString();
     }},
};

class TemplateCatalogEntryAsReadTest : public ::testing::TestWithParam<AsReadCase> {};

TEST_P(TemplateCatalogEntryAsReadTest, GivesWhatItsJsonReadsBackAs) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    const test::ManualClock clock;
    TemplateCatalogEntry entry = everyMember();
    GetParam().change(entry);
    // The long way through JSON is the reference; the shortcut below must match it.
    const auto throughJson = templateCatalogEntryFromJson(templateCatalogEntryToJson(entry), clock);
    const auto asRead = templateCatalogEntryAsRead(entry, clock);
    // Fatal, because the branches below take value() or error() from both results.
    ASSERT_EQ(asRead.isSuccess(), throughJson.isSuccess());
    if (throughJson.isSuccess()) {
        EXPECT_EQ(asRead.value(), throughJson.value());
        // The text shows differences that comparing JSON values hides, since the numbers 5 and 5.0
        // are equal as values but print differently.
        EXPECT_EQ(templateCatalogEntryToJson(asRead.value()).dump(), templateCatalogEntryToJson(throughJson.value()).dump());
        // Also holds the direct text writer to the dumped JSON, here for entries that have already
        // been normalised.
        EXPECT_EQ(templateCatalogEntryJsonText(asRead.value()),
                  dumpJson(templateCatalogEntryToJson(asRead.value())).toStdString());
    } else {
        EXPECT_EQ(asRead.error().message, throughJson.error().message);
        EXPECT_EQ(asRead.error(), throughJson.error());
    }
}

// Takes the row name as it is, without paramName.
INSTANTIATE_TEST_SUITE_P(Rows, TemplateCatalogEntryAsReadTest, ::testing::ValuesIn(kAsReadCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Each row changes the full entry; its text written straight must be the text of its JSON, byte
// for byte.
const AsReadCase kTextCases[] = {
    {"EveryMember", [](TemplateCatalogEntry&) {}},
    {"NoOptionalMembers", [](TemplateCatalogEntry& e) {
         e.code.reset();
         e.colorValue.reset();
         e.previewAssetPath.reset();
         // The field with all its optional members becomes a copy of the plain one; there are
         // still two, so the comma between fields is still written.
         e.fields[1] = e.fields[0];
     }},
    {"EmptyListsAndTexts", [](TemplateCatalogEntry& e) {
         e.tags.clear();
         e.highlights.clear();
         e.bundledGroupNames.clear();
         e.revisionHistory.clear();
         e.fields.clear();
         // The reader would refuse an empty title, but these rows are only written and never read
         // back.
         e.title = QString();
     }},
    {"CharactersToEscape", [](TemplateCatalogEntry& e) {
         // JSON requires escapes for the quote, the backslash and characters below U+0020, but not
         // for the slash or U+007F. The direct writer must treat each exactly as dumpJson does.
         e.title = QStringLiteral("Say \"hi\" \\ back/slash\b\f\n\r\t\x01\x1f\x7f end");
         // QStringLiteral takes its length from the literal, so the leading null character is part
         // of the text and does not end it.
         e.tags = {QStringLiteral("\u0000zero"), QStringLiteral("tab\tand\u2028line")};
         // Puts a quote right after characters outside ASCII, one of which takes a surrogate pair.
         e.fields[1].label = QStringLiteral("Rekod \u00e9 \U0001F4DA \u4e2d\"");
     }},
    {"JsonValuesOfEveryKind", [](TemplateCatalogEntry& e) {
         // Nested values must follow the same rules as top-level ones, including the line break to
         // escape inside the inner list.
         e.fields[1].options = Json{{"a", Json::array({1, -2, 2.5, true, nullptr, "x\ny"})}, {"b", Json::object()}};
         e.fields[1].defaultValue = Json(-7);
         e.fields[1].conditionalValue = Json::array();
         e.colorValue = -1;
         e.fieldCount = 0;
     }},
    {"ShortValuesOfEveryKind", [](TemplateCatalogEntry& e) {
         e.fields[0].options = Json::object();
         e.fields[0].defaultValue = Json(false);
         // The optional is set but holds null, unlike the unset one in the plain field.
         e.fields[0].conditionalValue = Json(nullptr);
         e.fields[1].options = Json{{"empty", Json::object()}, {"none", Json::array()}};
         // The largest unsigned value does not fit a signed 64-bit integer.
         e.fields[1].defaultValue = Json(std::numeric_limits<std::uint64_t>::max());
         // The smallest signed value has no positive counterpart of the same width, so a writer
         // that simply negates it would overflow.
         e.fields[1].conditionalValue = Json(std::numeric_limits<std::int64_t>::min());
     }},
    {"RevisionsAndLocalTimes", [](TemplateCatalogEntry& e) {
         // The text is made from a time that is not in UTC, so any conversion must be the same in
         // both writers.
         e.createdAt = e.createdAt.toLocal();
         FormTemplateRevision later = e.revisionHistory[0];
         later.version = 2;
         later.kind = FormTemplateRevisionKind::edited;
         later.summary = QStringLiteral("Edited \"it\"");
         // A second revision brings in the comma between list items.
         e.revisionHistory << later;
     }},
};

class TemplateCatalogEntryTextTest : public ::testing::TestWithParam<AsReadCase> {};

TEST_P(TemplateCatalogEntryTextTest, IsTheTextOfItsJson) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    TemplateCatalogEntry entry = everyMember();
    GetParam().change(entry);
    // Compares text and not values, so key order, spacing and escapes all count.
    EXPECT_EQ(templateCatalogEntryJsonText(entry), dumpJson(templateCatalogEntryToJson(entry)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Rows, TemplateCatalogEntryTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TemplateCatalogJsonTest, TheWrittenManifestKeepsItsKeyOrderByteForByte) {
    TemplateCatalogManifest manifest;
    manifest.catalogVersion = 3;
    manifest.generatedAt = at("2026-02-01T08:30:00Z");
    manifest.entries = {everyMember()};
    QFile golden(QStringLiteral(SK_FIXTURES_DIR "/application/catalog/manifest_with_every_member.json"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Fixes the order of the keys, which comparing parsed JSON would not show. Only white space at
    // the ends of the file is ignored, such as a final line break.
    EXPECT_EQ(dumpJson(templateCatalogManifestToJson(manifest)).toUtf8(), golden.readAll().trimmed());

    const test::ManualClock clock;
    const auto read = templateCatalogManifestFromJson(templateCatalogManifestToJson(manifest), clock);
    ASSERT_TRUE(read.isSuccess());
    // Holds because everyMember is already in the form the reader produces.
    EXPECT_EQ(read.value(), manifest);
}

TEST(TemplateCatalogJsonTest, TheEmptyManifestIsVersionOneAtTheEpoch) {
    const TemplateCatalogManifest empty = TemplateCatalogManifest::empty();
    // The empty list is written out as [] and not left out, since the reader fails on a manifest
    // without entries.
    EXPECT_EQ(dumpJson(templateCatalogManifestToJson(empty)),
              QStringLiteral(R"({"catalogVersion":1,"generatedAt":"1970-01-01T00:00:00.000Z","entries":[]})"));
}

TEST(TemplateCatalogJsonTest, EntriesForAPackKeepTheirOrderAndTheFileNameIsTheLastSegment) {
    TemplateCatalogManifest manifest;
    TemplateCatalogEntry a = everyMember();
    a.id = QStringLiteral("a");
    TemplateCatalogEntry b = a;
    b.id = QStringLiteral("b");
    b.packTier = TemplateCatalogPackTier::basic;
    b.assetPath = QStringLiteral("plain.kfrm");
    TemplateCatalogEntry c = a;
    c.id = QStringLiteral("c");
    // The basic entry sits between the two professional ones, so the selection has to skip it and
    // still keep a before c.
    manifest.entries = {a, b, c};
    const QList<TemplateCatalogEntry> professional = manifest.entriesFor(TemplateCatalogPackTier::professional);
    ASSERT_EQ(professional.size(), 2);
    EXPECT_EQ(professional[0].id, QStringLiteral("a"));
    EXPECT_EQ(professional[1].id, QStringLiteral("c"));
    EXPECT_EQ(a.assetFilename(), QStringLiteral("exit.kfrm"));
    // A path without a slash is its own last segment and comes back whole.
    EXPECT_EQ(b.assetFilename(), QStringLiteral("plain.kfrm"));
}

}  // namespace
}  // namespace template_catalog_json_test
}  // namespace sk
