/*
 * Pins down the sync form of a form template: which keys are written, in what order and how their
 * values look, and that reading the payload gives the same template again. The first two tests
 * build templates in memory, one nearly full and one almost empty, and compare key lists and
 * dumped text. The fixture test goes through the store first, because equality is expected of a
 * template as the store hands it back, and it then repeats the check on a payload taken from the
 * change queue.
 */
#include "application/templates/form_template_sync_payload.h"

#include "application/templates/form_template_service_fixture.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_template_sync_payload_test {
namespace {

// The payload's keys in their order, joined by commas.
QString keysOf(const Json& json) {
    QStringList keys;
    // The order is the one the payload itself iterates in, so a key that moves fails a test even
    // when its value is still right.
    for (const auto& [key, value] : json.items()) keys << QString::fromStdString(key);
    return keys.join(',');
}

// The version and kind of the revision are left at their defaults, which is why the expected
// history text has version 1 and the kind "created". Both images and deletedAt are set on purpose:
// the first test needs them, and the round trip has to allow for them.
FormTemplate everyValueSet() {
    FormTemplate t;
    t.id = "t1";
    t.title = "Weekly Quiz";
    t.code = "WQ";
    t.description = "Spelling";
    t.color = 0xFF112233;
    t.tags = {"english"};
    t.version = 4;
    t.isPinned = true;
    t.archived = true;
    t.authorDeviceId = "device-1";
    t.authorName = "Cikgu Aminah";
    FormTemplateRevision revision;
    revision.timestamp = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000).toUtc();
    revision.summary = "Created form";
    t.revisionHistory = {revision};
    FormField field;
    field.id = "f1";
    field.type = FormFieldType::number;
    field.label = "Score";
    field.description = "Out of ten";
    field.moreInfo = "Whole marks";
    // One call gives two payload keys: "required" as true and "requiredness" as the word
    // "required".
    field.setRequiredness(FormFieldRequirementState::required);
    field.defaultValue = Json(5);
    field.options = Json{{"min", 0}, {"max", 10}};
    field.order = 0;
    // The condition names the field itself, as there is no other field in the sample; the payload
    // writes the id as it stands.
    field.conditionalFieldId = "f1";
    field.conditionalValue = Json(true);
    t.fields = {field};
    t.headerImage = QByteArray("header bytes");
    t.footerImage = QByteArray("footer bytes");
    t.headerDividerColorValue = 0xFF000000;
    t.footerDividerColorValue = 0xFF000001;
    t.backgroundStartColorValue = 0xFFFFFFFF;
    t.backgroundEndColorValue = 0xFFEEEEEE;
    // A whole number held as a double, so that the test can tell "80.0" from "80" in the written
    // text.
    t.headerHeightPt = 80.0;
    t.footerHeightPt = 60.5;
    t.oneLineExportHeightPt = 40.0;
    t.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000).toUtc();
    // 123 microseconds past the full second. Such a time is written with six decimals, while the
    // whole second of the revision gets three, ".000Z".
    t.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'123).toUtc();
    t.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'300'000'000).toUtc();
    return t;
}

TEST(FormTemplateSyncPayloadTest, TheKeysComeInTheirFixedOrderAndImagesStayOnTheDevice) {
    const Json payload = formTemplateSyncPayload(everyValueSet());
    // The sample holds both images, yet neither headerImage nor footerImage is in this list.
    // headerImagePickEnabled and footerImagePickEnabled are settings and do travel.
    EXPECT_EQ(keysOf(payload),
              "id,title,code,description,colorValue,formNote,fields,tags,version,archived,isPinned,authorDeviceId,"
              "authorName,revisionHistory,headerEnabled,customHeaderEnabled,headerImagePickEnabled,"
              "customHeaderSettings,headerFirstPageOnly,headerDividerEnabled,headerPaddingEnabled,headerPaddingPx,"
              "headerDividerLengthPercent,headerDividerColorValue,footerEnabled,customFooterEnabled,"
              "footerImagePickEnabled,customFooterSettings,footerFirstPageOnly,footerDividerEnabled,"
              "footerPaddingEnabled,footerPaddingPx,footerDividerLengthPercent,footerDividerColorValue,"
              "pageNumbersEnabled,showFormTitleInPdf,backgroundStartColorValue,backgroundEndColorValue,"
              "headerHeightPt,footerHeightPt,oneLineExportHeightPt,createdAt,updatedAt,deletedAt");
    EXPECT_EQ(dumpJson(payload["fields"]).toStdString(),
              "[{\"id\":\"f1\",\"type\":\"number\",\"label\":\"Score\",\"description\":\"Out of ten\","
              "\"moreInfo\":\"Whole marks\",\"required\":true,\"requiredness\":\"required\",\"defaultValue\":5,"
              "\"options\":{\"min\":0,\"max\":10},\"order\":0,\"conditionalFieldId\":\"f1\",\"conditionalValue\":true}]");
    EXPECT_EQ(dumpJson(payload["revisionHistory"]).toStdString(),
              "[{\"version\":1,\"timestamp\":\"2024-06-01T12:00:00.000Z\",\"kind\":\"created\",\"summary\":"
              "\"Created form\"}]");
    // The alpha byte makes this 4279312947, more than a signed 32-bit number can hold, so the
    // colour has to be written as a positive wider number.
    EXPECT_EQ(payload["colorValue"], 0xFF112233u);
    // The dumped text is compared because 80 and 80.0 would be equal as JSON numbers.
    EXPECT_EQ(payload["headerHeightPt"].dump(), "80.0");
    EXPECT_EQ(payload["updatedAt"], "2024-06-01T12:00:00.000123Z");
}

TEST(FormTemplateSyncPayloadTest, AbsentOptionalValuesAreLeftOutAndTheLayoutValuesAreAlwaysThere) {
    // With just an id and a title, keys such as code, colorValue, the heights and deletedAt must
    // be missing altogether, not written as null. The empty lists and both timestamps still have
    // their keys.
    FormTemplate bare;
    bare.id = "t2";
    bare.title = "Bare";
    EXPECT_EQ(keysOf(formTemplateSyncPayload(bare)),
              "id,title,formNote,fields,tags,version,archived,isPinned,revisionHistory,headerEnabled,"
              "customHeaderEnabled,headerImagePickEnabled,customHeaderSettings,headerFirstPageOnly,"
              "headerDividerEnabled,headerPaddingEnabled,headerPaddingPx,headerDividerLengthPercent,footerEnabled,"
              "customFooterEnabled,footerImagePickEnabled,customFooterSettings,footerFirstPageOnly,"
              "footerDividerEnabled,footerPaddingEnabled,footerPaddingPx,footerDividerLengthPercent,"
              "pageNumbersEnabled,showFormTitleInPdf,createdAt,updatedAt");
}

class FormTemplateSyncPayloadRoundTripTest : public test::FormTemplateServiceFixture {};

TEST_F(FormTemplateSyncPayloadRoundTripTest, AStoredTemplateReadsBackEqualFromItsPayload) {
    FormTemplate stored = everyValueSet();
    // The payload carries no images, so a template that still had them could not equal the one
    // read from its payload.
    stored.headerImage.reset();
    stored.footerImage.reset();
    ASSERT_TRUE(layer->formTemplates().create(stored).isSuccess());
    // The sample has deletedAt set, hence the lookup that includes deleted templates.
    const FormTemplate read = layer->formTemplates().getByIdIncludingDeleted(stored.id).value();
    EXPECT_EQ(formTemplateFromSyncPayload(formTemplateSyncPayload(read), clock), read);

    const FormTemplate made = created(inputTitled("Made by the service"));
    EXPECT_EQ(formTemplateFromSyncPayload(queued().back().payload, clock),
              layer->formTemplates().getById(made.id).value())
        << "the queued payload carries the template as it reads back from the store";
}

}  // namespace
}  // namespace form_template_sync_payload_test
}  // namespace sk
