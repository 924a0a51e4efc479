/*
 * Checks how a FormTemplate is written to JSON, read back, and turned into the author name,
 * revision history and text that are shown for it. Two builders feed the tests: the minimal one
 * sets little more than identity, title and times, and the full one starts from it and fills in
 * the rest, so comparing their written forms shows which keys are optional. Tests that read JSON
 * also pass a ManualClock, because the reader takes the current time from it when a stored time is
 * missing or unusable. The tests share only constants and build their own templates, so they can
 * run in any order.
 */
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_template.h"

#include "domain/entities/form_template_json.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace sk {
namespace form_template_test {
namespace {

// Microseconds since the epoch, here 2025-03-04T14:05:00Z. Fallback times in the history test are
// compared with it, so it has to differ from kUpdated.
const Timestamp kCreated = Timestamp::fromMicrosecondsSinceEpoch(1'741'097'100'000'000);
// One day and 250 ms after kCreated. The fraction matters: WrittenValues expects it as ".250Z",
// which a time cut to whole seconds would not give.
const Timestamp kUpdated = Timestamp::fromMicrosecondsSinceEpoch(1'741'183'500'250'000);

// Leaves each optional member unset and each flag at its default. KeysInDeclarationOrder depends
// on that: setting one more optional member here would add a key to the JSON that its list of
// always-written keys does not have.
FormTemplate minimalTemplate() {
    FormTemplate t;
    t.id = QStringLiteral("0b8a3c5e-7d21-4f6a-9c3e-2f1d4b5a6c7d");
    t.title = QStringLiteral("Weekly reading");
    t.createdAt = kCreated;
    t.updatedAt = kCreated;
    return t;
}

// Every member away from its default, the settings sanitised as a stored template's are.
FormTemplate fullTemplate() {
    // A member added to FormTemplate should be given a non-default value here as well. Left at its
    // default, it would still compare equal after a round trip that dropped it, and an optional
    // one would be absent from the key list.
    FormTemplate t = minimalTemplate();
    t.code = QStringLiteral("WR");
    t.description = QStringLiteral("Pages read each week");
    t.color = 0xFF3366CCu;
    // One block of each of two kinds, so the round trip has to keep the kind of a block as well as
    // its contents and order.
    t.formNote.blocks = {FormNoteTextBlock{QStringLiteral("n1"), QStringLiteral("Read *aloud*")},
                         FormNoteSpacerBlock{QStringLiteral("n2"), 12}};
    FormField pages;
    pages.id = QStringLiteral("1741097100000");
    pages.type = FormFieldType::number;
    pages.label = QStringLiteral("Pages");
    // Holds an integer and a real side by side, so the free-form options are checked with both
    // kinds of number.
    pages.options = Json{{"min", 0}, {"step", 0.5}};
    pages.order = 0;
    // Requiredness goes through a setter, unlike the plain members around it.
    pages.setRequiredness(FormFieldRequirementState::required);
    t.fields = {pages};
    t.tags = {QStringLiteral("reading"), QStringLiteral("weekly")};
    t.version = 3;
    t.isPinned = true;
    t.archived = true;
    t.authorDeviceId = QStringLiteral("device-7");
    t.authorName = QStringLiteral("Aina");
    FormTemplateRevision revision;
    revision.version = 3;
    revision.timestamp = kUpdated;
    revision.kind = FormTemplateRevisionKind::edited;
    revision.summary = QStringLiteral("Saved changes");
    t.revisionHistory = {revision};
    t.headerEnabled = true;
    // The explicit length is needed because the first byte is zero: built from the bare literal,
    // the array would end before it and be empty. The 0xFF byte checks that bytes are written as 0
    // to 255 and not as negative numbers.
    t.headerImage = QByteArray("\x00\xff\x10", 3);
    t.customHeaderEnabled = true;
    t.headerImagePickEnabled = true;
    // Read through the JSON reader instead of being built by hand, so the settings already have
    // the form that reading gives and can compare equal after another round trip.
    t.customHeaderSettings = customHeaderSettingsFromJson(
        Json::parse(R"({"contentCount":2,"blocks":[{"position":"center","field":{"type":"textInput"}}]})"));
    t.headerFirstPageOnly = false;
    t.headerDividerEnabled = true;
    t.headerPaddingEnabled = true;
    t.headerPaddingPx = 12;
    t.headerDividerLengthPercent = 60;
    t.headerDividerColorValue = 0xFF000000u;
    t.footerEnabled = true;
    t.customFooterEnabled = true;
    t.footerImagePickEnabled = true;
    // Only one block is given, yet WrittenValues finds three in the output: reading fills the
    // footer up to three blocks.
    t.customFooterSettings =
        customFooterSettingsFromJson(Json::parse(R"({"blocks":[{"field1":{"type":"drawing"}}]})"));
    t.footerImage = QByteArray("ft");
    t.footerFirstPageOnly = false;
    t.footerDividerEnabled = true;
    t.footerPaddingEnabled = true;
    t.footerPaddingPx = 40;
    t.footerDividerLengthPercent = 35;
    t.footerDividerColorValue = 0xFFFFFFFFu;
    t.pageNumbersEnabled = true;
    t.showFormTitleInPdf = true;
    t.backgroundStartColorValue = 0xFF112233u;
    t.backgroundEndColorValue = 0x80445566u;
    t.headerHeightPt = 80.0;
    t.footerHeightPt = 62.5;
    t.oneLineExportHeightPt = 40.0;
    t.updatedAt = kUpdated;
    t.deletedAt = kUpdated;
    return t;
}

// Returns the keys in the order in which the object holds them, without sorting, so comparing the
// result with a list checks order as well as presence.
std::vector<std::string> keysOf(const Json& json) {
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    return keys;
}

// Equality covers the whole template, so a member that is lost or changed in either direction
// fails here. The clock has no influence on the result, since both templates carry a written
// createdAt and updatedAt.
TEST(FormTemplateJson, RoundTripGivesAnEqualTemplate) {
    const test::ManualClock clock;
    for (const FormTemplate& t :
         {fullTemplate(), [] {
              // Default settings are passed through the sanitisers before the comparison, so
              // equality is only asked of a template whose settings are already in sanitised form,
              // as those of the full template are.
              FormTemplate sanitized = minimalTemplate();
              sanitized.customHeaderSettings = sanitizeCustomHeaderSettings(sanitized.customHeaderSettings);
              sanitized.customFooterSettings = sanitizeCustomFooterSettings(sanitized.customFooterSettings);
              return sanitized;
          }()}) {
        EXPECT_EQ(formTemplateFromJson(formTemplateToJson(t), clock), t) << toText(t).toStdString();
    }
}

// Pins the exact key order of the output, first with everything set and then with the optional
// members unset. A new member needs its key in this list at the place where it is written, and in
// the optional set too if it is left out when unset.
TEST(FormTemplateJson, KeysInDeclarationOrder) {
    const std::vector<std::string> all = {"id",
                                          "title",
                                          "code",
                                          "description",
                                          "color",
                                          "formNote",
                                          "fields",
                                          "tags",
                                          "version",
                                          "isPinned",
                                          "archived",
                                          "authorDeviceId",
                                          "authorName",
                                          "revisionHistory",
                                          "headerEnabled",
                                          "headerImage",
                                          "customHeaderEnabled",
                                          "headerImagePickEnabled",
                                          "customHeaderSettings",
                                          "headerFirstPageOnly",
                                          "headerDividerEnabled",
                                          "headerPaddingEnabled",
                                          "headerPaddingPx",
                                          "headerDividerLengthPercent",
                                          "headerDividerColorValue",
                                          "footerEnabled",
                                          "customFooterEnabled",
                                          "footerImagePickEnabled",
                                          "customFooterSettings",
                                          "footerImage",
                                          "footerFirstPageOnly",
                                          "footerDividerEnabled",
                                          "footerPaddingEnabled",
                                          "footerPaddingPx",
                                          "footerDividerLengthPercent",
                                          "footerDividerColorValue",
                                          "pageNumbersEnabled",
                                          "showFormTitleInPdf",
                                          "backgroundStartColorValue",
                                          "backgroundEndColorValue",
                                          "headerHeightPt",
                                          "footerHeightPt",
                                          "oneLineExportHeightPt",
                                          "createdAt",
                                          "updatedAt",
                                          "deletedAt"};
    EXPECT_EQ(keysOf(formTemplateToJson(fullTemplate())), all);

    // Derived from the full list so that both checks share one order: of the 46 keys, the 15
    // optional ones are dropped and the other 31 must appear even in a minimal template. An unset
    // optional member is therefore left out, not written as null.
    std::vector<std::string> always;
    const std::set<std::string> optional = {"code",
                                            "description",
                                            "color",
                                            "authorDeviceId",
                                            "authorName",
                                            "headerImage",
                                            "headerDividerColorValue",
                                            "footerImage",
                                            "footerDividerColorValue",
                                            "backgroundStartColorValue",
                                            "backgroundEndColorValue",
                                            "headerHeightPt",
                                            "footerHeightPt",
                                            "oneLineExportHeightPt",
                                            "deletedAt"};
    for (const std::string& key : all) {
        if (!optional.count(key)) always.push_back(key);
    }
    EXPECT_EQ(keysOf(formTemplateToJson(minimalTemplate())), always);
}

// Equality after a round trip would also hold if writer and reader shared an unusual format, so
// the stored form itself is pinned here. The colour 0xFF3366CC is above the signed 32-bit range
// and must stay a positive number, image bytes become an array of numbers, and times are UTC text
// with milliseconds.
TEST(FormTemplateJson, WrittenValues) {
    const Json json = formTemplateToJson(fullTemplate());
    EXPECT_EQ(json["color"], 0xFF3366CCu);
    EXPECT_EQ(json["headerImage"].dump(), "[0,255,16]");
    EXPECT_EQ(json["updatedAt"], "2025-03-05T14:05:00.250Z");
    EXPECT_EQ(json["customFooterSettings"]["blocks"].size(), 3u);
    // The height is 80.0, a whole value, and must still be stored as a real number and not as the
    // integer 80.
    EXPECT_TRUE(json["headerHeightPt"].is_number_float());
}

// Damaged input never makes the read fail here; each bad value falls back on its own. The colour
// -1, an image with the byte value 256 and an image given as text are read as unset. The text
// "false" is not a boolean and "2" is not a number, so the flag stays true and the version stays
// 1. In lists only the bad entries go: the 3 in fields and the 1 in tags are skipped and their
// neighbours kept.
TEST(FormTemplateJson, LenientReading) {
    const test::ManualClock clock;
    const FormTemplate t = formTemplateFromJson(
        Json::parse(R"({"id":"t1","title":"T","color":-1,"headerImage":[1,256],"footerImage":"AAEC",)"
                    R"("headerFirstPageOnly":"false","version":"2","fields":[{"id":"f","type":"rating"},3],)"
                    R"("tags":["a",1],"customHeaderSettings":[],"createdAt":"soon"})"),
        clock);
    EXPECT_FALSE(t.color.has_value());
    EXPECT_FALSE(t.headerImage.has_value());
    EXPECT_FALSE(t.footerImage.has_value());
    EXPECT_TRUE(t.headerFirstPageOnly);
    EXPECT_EQ(t.version, 1);
    ASSERT_EQ(t.fields.size(), 1);
    EXPECT_EQ(t.fields[0].type, FormFieldType::rating);
    EXPECT_EQ(t.tags, QStringList({"a"}));
    // An array where an object is expected gives the plain default settings.
    EXPECT_EQ(t.customHeaderSettings, CustomHeaderSettings{});
    // "soon" is no date and updatedAt is absent; both cases take the time of the clock, which is
    // why the reader needs one.
    EXPECT_EQ(t.createdAt, clock.now());
    EXPECT_EQ(t.updatedAt, clock.now());
}

// The name is trimmed at its ends only, so the space inside "Aina Rahman" stays. A name of blanks
// counts as no name at all.
TEST(FormTemplate, EffectiveAuthorName) {
    const std::pair<std::optional<QString>, QString> cases[] = {
        {QStringLiteral("  Aina Rahman "), QStringLiteral("Aina Rahman")},
        {QStringLiteral("   "), QStringLiteral("Anonymous")},
        {std::nullopt, QStringLiteral("Anonymous")},
    };
    for (const auto& [name, effective] : cases) {
        FormTemplate t = minimalTemplate();
        t.authorName = name;
        EXPECT_EQ(effectiveAuthorName(t), effective);
    }
}

// With no stored revisions, a single "created" entry is made up from the template: it takes the
// current version, 4, rather than 1, the creation time, and the author's device. No author name is
// set, so the entry shows the same "Anonymous" fallback as effectiveAuthorName.
TEST(FormTemplate, EffectiveRevisionHistory) {
    FormTemplate t = minimalTemplate();
    t.version = 4;
    t.authorDeviceId = QStringLiteral("device-7");
    const QList<FormTemplateRevision> history = effectiveRevisionHistory(t);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].kind, FormTemplateRevisionKind::created);
    EXPECT_EQ(history[0].version, 4);
    EXPECT_EQ(history[0].timestamp, kCreated);
    EXPECT_EQ(history[0].summary, QStringLiteral("Created form"));
    EXPECT_EQ(history[0].authorName, QStringLiteral("Anonymous"));
    EXPECT_EQ(history[0].authorDeviceId, QStringLiteral("device-7"));
    EXPECT_FALSE(history[0].authorUserId.has_value());

    // A history that has entries is returned as it is, with no "created" entry added in front.
    EXPECT_EQ(effectiveRevisionHistory(fullTemplate()), fullTemplate().revisionHistory);
}

// The fields are shown as a count, not listed. RoundTripGivesAnEqualTemplate prints this text when
// it fails.
TEST(FormTemplate, TextForm) {
    EXPECT_EQ(toText(fullTemplate()),
              QStringLiteral("FormTemplate(id: 0b8a3c5e-7d21-4f6a-9c3e-2f1d4b5a6c7d, title: Weekly reading, "
                             "version: 3, archived: true, fields: 1)"));
}

}  // namespace
}  // namespace form_template_test
}  // namespace sk
