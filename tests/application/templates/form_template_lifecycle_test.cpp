/*
 * Takes stored templates through duplicating, pinning, archiving and deleting, and follows what
 * each step leaves in the outbox, the Link-ID groups, the usage counts and the image folder. Most
 * tests create a template through the service, act on it by id and compare the returned template
 * with the queued payload. The outbox keeps one entry for each template, its latest change, so a
 * later step replaces the earlier one. Header images are shared files: they go only when no live,
 * archived or deleted template and no saved record shows them any more.
 */
#include "application/connected_form_samples.h"
#include "application/images/image_fixtures.h"
#include "application/links/connection_link_bundles.h"
#include "application/templates/form_template_service_fixture.h"
#include "application/templates/form_template_sync_payload.h"
#include "domain/entities/custom_header_settings_json.h"
#include "support/log_capture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace sk {
namespace form_template_lifecycle_test {
namespace {

using test::groupDropdown;
using test::templateWith;

// Adds a header that shows one stored picture, and the paths of that picture's two files, so that
// the image tests can look on the disk for what the service kept or removed.
class FormTemplateLifecycleTest : public test::FormTemplateServiceFixture {
protected:
    // Custom header settings whose left block shows the stored picture.
    static CustomHeaderSettings headerShowing(const StoredCustomHeaderImage& image) {
        // The values are matched to the asset's members by position, so their order here must
        // follow the declaration.
        HeaderImageAsset asset{image.sha256, image.thumbnailSha256, image.mimeType, image.byteLength, image.width,
                               image.height};
        HeaderContentBlock left;
        left.id = "left";
        left.position = HeaderContentBlockPosition::left;
        left.field.id = "logo";
        left.field.type = HeaderContentFieldType::image;
        // The picture is tied to the header only through this "asset" option, which is where
        // imageAssets() gets it from in the tests below.
        left.field.options = Json{{"asset", headerImageAssetToJson(asset)}};
        CustomHeaderSettings settings;
        settings.contentCount = 2;
        settings.blocks = {left};
        return settings;
    }

    QString displayFile(const StoredCustomHeaderImage& image) const {
        // Files lie in a folder named after the first two characters of their hash: a hash
        // starting "ab12" is found under display/ab/ with the full hash as its name.
        return headerImages.root() + "/display/" + image.sha256.left(2) + '/' + image.sha256;
    }
    QString thumbnailFile(const StoredCustomHeaderImage& image) const {
        // The thumbnail has a hash of its own, which is optional and read here without a check, so
        // the picture must have been stored with a thumbnail.
        return headerImages.root() + "/thumbnails/" + image.thumbnailSha256->left(2) + '/' + *image.thumbnailSha256;
    }
};

TEST_F(FormTemplateLifecycleTest, ADuplicateKeepsTheFormAndStartsItsOwnHistory) {
    CreateFormTemplateInput input = inputTitled("Term 1");
    input.code = "T1";
    input.authorName = "Cikgu Aminah";
    input.isPinned = true;
    // This switch turns on the source's headerEnabled. The copy loses the switch but keeps the
    // flag, which tells a copied flag from one worked out again, as that would be false.
    input.headerImagePickEnabled = true;
    input.fields = {groupDropdown("g1", QString("Fruit"))};
    const FormTemplate source = created(input);
    // The source is archived, and pinned by its input, so that the copy's cleared flags show a
    // reset and not merely values that were false all along.
    ASSERT_TRUE(service.archiveFormTemplate(source.id).isSuccess());
    // Moves time on so that the copy's creation time differs from the source's and a copied stamp
    // would be noticed.
    clock.advanceMilliseconds(5'000);

    const auto result = service.duplicateFormTemplate(source.id);
    ASSERT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
    const FormTemplate& copy = result.value();
    EXPECT_NE(copy.id, source.id);
    EXPECT_EQ(copy.title, "Term 1 (Copy)");
    EXPECT_EQ(copy.code, "T1");
    EXPECT_EQ(copy.fields, source.fields) << "fields and their ids are kept";
    EXPECT_EQ(copy.version, 1);
    EXPECT_FALSE(copy.isPinned);
    EXPECT_FALSE(copy.archived);
    EXPECT_TRUE(copy.headerEnabled) << "the header flag is copied, not worked out again";
    EXPECT_FALSE(copy.headerImagePickEnabled);
    EXPECT_EQ(copy.createdAt, clock.now());
    ASSERT_EQ(copy.revisionHistory.size(), 1);
    EXPECT_EQ(copy.revisionHistory.front().summary, "Duplicated from Term 1");
    EXPECT_EQ(copy.revisionHistory.front().kind, FormTemplateRevisionKind::created);
    EXPECT_EQ(copy.revisionHistory.front().authorName, "Cikgu Aminah");
    // The source has its own entry in the queue, so the copy's is read from the back.
    EXPECT_EQ(queued().back().payload, formTemplateSyncPayload(copy));
    EXPECT_EQ(usageCount("forms_duplicated"), 1);

    // Runs after the usage check, since it counts as a second duplicate. The suffix is simply
    // added again and not numbered.
    EXPECT_EQ(service.duplicateFormTemplate(copy.id).value().title, "Term 1 (Copy) (Copy)");
    EXPECT_EQ(test::errorOf(service.duplicateFormTemplate("missing")), FormTemplateError::notFound);
}

TEST_F(FormTemplateLifecycleTest, TheCopyOfALongTitleIsCutSoThatItCanBeSavedAgain) {
    // The suffix " (Copy)" takes 7 of the 200 characters a title may have, which leaves 193 for
    // the old title. In the last row the emoji is two UTF-16 units, at positions 193 and 194, and
    // a cut after 193 would keep half of it. The cut therefore moves back to 192, giving a title
    // of 199.
    const struct {
        QString title;
        QString copyTitle;
    } cases[] = {
        {QString(193, 'a'), QString(193, 'a') + " (Copy)"},
        {QString(200, 'a'), QString(193, 'a') + " (Copy)"},
        {QString(192, 'a') + QString::fromUtf8("😀") + "bb", QString(192, 'a') + " (Copy)"},
    };
    for (const auto& row : cases) {
        const FormTemplate source = created(inputTitled(row.title));
        const auto copy = service.duplicateFormTemplate(source.id);
        ASSERT_TRUE(copy.isSuccess());
        EXPECT_EQ(copy.value().title, row.copyTitle);
        // An update applies the title limit again, so a copy title longer than 200 would be stored
        // but could not be saved from the builder.
        EXPECT_TRUE(service.updateFormTemplate(unchanged(copy.value())).isSuccess()) << "the copy saves again";
        // The summary names the source by its full title, even where the copy's own title was cut.
        EXPECT_EQ(copy.value().revisionHistory.front().summary, "Duplicated from " + row.title);
    }
}

TEST_F(FormTemplateLifecycleTest, ADuplicateThatWouldNeedATwoHundredAndSixtyFirstLinkIdStoresNothing) {
    // Fills every Link ID without going through the service, so the queue is still empty when the
    // duplicate is refused. The copy of "t0" would keep its group dropdown and need one more id.
    for (int index = 0; index < kConnectionLinkIdCount; ++index)
        ASSERT_TRUE(layer->formTemplates().create(templateWith(QString("t%1").arg(index), {groupDropdown("g1")}, index))
                        .isSuccess());
    ASSERT_TRUE(links.syncGroups().isSuccess());
    EXPECT_EQ(test::errorOf(service.duplicateFormTemplate("t0")), FormTemplateError::connectionLinkLimitReached);
    EXPECT_EQ(storedTemplateCount(), kConnectionLinkIdCount);
    EXPECT_TRUE(queuedChanges().isEmpty());
}

TEST_F(FormTemplateLifecycleTest, TogglingThePinQueuesTheTemplateAsStored) {
    const FormTemplate before = created(inputTitled("Pinned"));
    // Without this step the new updatedAt could not be told from the one set at creation.
    clock.advanceMilliseconds(1'000);
    const auto pinned = service.togglePinned(before.id);
    ASSERT_TRUE(pinned.isSuccess());
    EXPECT_TRUE(pinned.value().isPinned);
    // Pinning is no edit of the form, so the version stays at 1 although updatedAt moves.
    EXPECT_EQ(pinned.value().version, 1);
    EXPECT_EQ(pinned.value().updatedAt, clock.now()) << "the store stamps the change";
    EXPECT_EQ(queued().back().payload, formTemplateSyncPayload(pinned.value()));
    // The queued time is the one the store set while saving, so the payload has to be built from
    // the template that the store returns, not from the one read before the change.
    EXPECT_EQ(queued().back().payload["updatedAt"], toJson(clock.now().toIso8601()));

    EXPECT_FALSE(service.togglePinned(before.id).value().isPinned);
    EXPECT_EQ(queuedChanges(), QStringList{"upsert form_template " + before.id}) << "the outbox keeps the last";
    EXPECT_EQ(queued().back().payload["isPinned"], false);

    ASSERT_TRUE(service.deleteFormTemplate(before.id).isSuccess());
    EXPECT_EQ(test::errorOf(service.togglePinned(before.id)), FormTemplateError::notFound);
    EXPECT_EQ(test::errorOf(service.togglePinned("missing")), FormTemplateError::notFound);
}

TEST_F(FormTemplateLifecycleTest, ArchivingKeepsTheLinkIdAndCountsOnlyTheArchive) {
    CreateFormTemplateInput input = inputTitled("Connected");
    input.fields = {groupDropdown("g1")};
    const FormTemplate connected = created(input);
    const auto archived = service.archiveFormTemplate(connected.id);
    ASSERT_TRUE(archived.isSuccess());
    EXPECT_TRUE(archived.value().archived);
    EXPECT_EQ(queued().back().payload, formTemplateSyncPayload(archived.value()));
    // The archived template still owns its Link ID, in contrast to a deleted one, whose group is
    // gone in the next test.
    ASSERT_EQ(links.storedGroups().value().size(), 1u);
    EXPECT_EQ(links.storedGroups().value().front().ownerFormId, connected.id);
    // The normal list leaves archived templates out, but a lookup by id still finds them.
    EXPECT_TRUE(service.getAllFormTemplates().value().empty());
    EXPECT_TRUE(service.getFormTemplate(connected.id).value().archived);

    EXPECT_FALSE(service.unarchiveFormTemplate(connected.id).value().archived);
    // Read after the unarchive as well, so the count of 1 shows that bringing a template back is
    // not counted.
    EXPECT_EQ(usageCount("forms_archived"), 1);
    EXPECT_EQ(test::errorOf(service.archiveFormTemplate("missing")), FormTemplateError::notFound);
}

TEST_F(FormTemplateLifecycleTest, ADeleteIsQueuedOnceAndASecondOneFindsNothing) {
    CreateFormTemplateInput input = inputTitled("Connected");
    input.fields = {groupDropdown("g1")};
    const FormTemplate connected = created(input);
    ASSERT_TRUE(service.deleteFormTemplate(connected.id).isSuccess());
    // The delete takes the place of the upsert queued by the create, so one entry remains.
    EXPECT_EQ(queuedChanges(), QStringList{"delete form_template " + connected.id});
    EXPECT_TRUE(links.storedGroups().value().empty());
    EXPECT_EQ(usageCount("forms_deleted"), 1);

    // The second delete must stop before queueing and counting: both are compared again below and
    // have to be what the first delete left.
    EXPECT_EQ(test::errorOf(service.deleteFormTemplate(connected.id)), FormTemplateError::notFound);
    EXPECT_EQ(queuedChanges(), QStringList{"delete form_template " + connected.id});
    EXPECT_EQ(usageCount("forms_deleted"), 1);
}

TEST_F(FormTemplateLifecycleTest, AHeaderImageIsRemovedWithTheLastTemplateThatShowsIt) {
    const auto image = headerImages.storePreparedImage(test::halfTransparentPng(8, 8), "image/png", QByteArray("t"));
    ASSERT_TRUE(image.isSuccess());
    CreateFormTemplateInput input = inputTitled("Letterhead");
    input.customHeaderEnabled = true;
    input.customHeaderSettings = headerShowing(image.value());
    // Two templates made from the same input name the same picture, so one pair of files serves
    // both.
    const FormTemplate first = created(input);
    const FormTemplate second = created(input);
    // If the picture had been lost from the settings on the way in, the file checks below would
    // say nothing about the templates that show it.
    ASSERT_EQ(first.customHeaderSettings.imageAssets().size(), 1);
    ASSERT_TRUE(service.archiveFormTemplate(second.id).isSuccess());
    // Saves the template without its picture. The settings are emptied along with the switch,
    // because it is the settings that name the file. A failed assertion in here leaves only the
    // lambda, not the whole test.
    const auto withoutHeader = [this](const FormTemplate& stored) {
        UpdateFormTemplateInput changed = unchanged(stored);
        changed.customHeaderEnabled = false;
        changed.customHeaderSettings = sanitizeCustomHeaderSettings({});
        ASSERT_TRUE(service.updateFormTemplate(changed).isSuccess());
    };

    // No cleanup is called in this test: the update itself has to remove files that are no longer
    // shown, and to keep them while another template shows them.
    withoutHeader(first);
    EXPECT_TRUE(QFileInfo::exists(displayFile(image.value()))) << "the archived template still shows it";
    EXPECT_TRUE(QFileInfo::exists(thumbnailFile(image.value())));

    // Loads the template again because the one in hand dates from before it was archived.
    withoutHeader(layer->formTemplates().getById(second.id).value());
    EXPECT_FALSE(QFileInfo::exists(displayFile(image.value())));
    EXPECT_FALSE(QFileInfo::exists(thumbnailFile(image.value())));
}

TEST_F(FormTemplateLifecycleTest, AHeaderImageStaysWhileADeletedTemplateOrASavedRecordShowsIt) {
    const auto image = headerImages.storePreparedImage(test::halfTransparentPng(8, 8), "image/png", QByteArray("t"));
    ASSERT_TRUE(image.isSuccess());
    CreateFormTemplateInput input = inputTitled("Letterhead");
    input.customHeaderEnabled = true;
    input.customHeaderSettings = headerShowing(image.value());
    const FormTemplate shown = created(input);
    SavedRecord record;
    record.id = "r1";
    record.templateRefId = shown.id;
    record.templateSnapshot.title = shown.title;
    // The record carries its own copy of the header settings, and this copy keeps the picture in
    // use once the template is gone.
    record.templateSnapshot.customHeaderSettings = shown.customHeaderSettings;
    ASSERT_TRUE(layer->savedRecords().create(record).isSuccess());

    ASSERT_TRUE(service.deleteFormTemplate(shown.id).isSuccess());
    EXPECT_TRUE(QFileInfo::exists(displayFile(image.value()))) << "a deleted template can come back";
    // Removes even the deleted template's row, which leaves the record as the only holder. It
    // bypasses the service, so the cleanup must be called by hand.
    ASSERT_TRUE(layer->formTemplates().clearAll().isSuccess());
    ASSERT_TRUE(service.cleanupOrphanedCustomHeaderAssets().isSuccess());
    EXPECT_TRUE(QFileInfo::exists(displayFile(image.value()))) << "the record's PDF reads it";
    EXPECT_TRUE(QFileInfo::exists(thumbnailFile(image.value())));

    // With the record gone nothing shows the picture, and its removal proves that the record alone
    // had kept it.
    ASSERT_TRUE(layer->savedRecords().clearAll().isSuccess());
    ASSERT_TRUE(service.cleanupOrphanedCustomHeaderAssets().isSuccess());
    EXPECT_FALSE(QFileInfo::exists(displayFile(image.value())));
}

TEST_F(FormTemplateLifecycleTest, TheLogNamesTemplatesByIdOnly) {
    // Starts before the first service call, so that the messages of the create are captured too.
    test::LogCapture log;
    CreateFormTemplateInput input = inputTitled("Tahun 5 Cerdik");
    input.authorName = "Cikgu Aminah";
    input.description = "Pelajar baharu";
    // Title, author, description, field and group item each bring a word of their own, so a leaked
    // word points to its origin. "Apple" gets into the template through the frozen items of "g1".
    input.fields = {groupDropdown("g1", QString("Buah kegemaran"))};
    const FormTemplate stored = created(input);
    UpdateFormTemplateInput renamed = unchanged(stored);
    // The new title shares its first word with the old one, so the single search for "Tahun"
    // covers both.
    renamed.title = "Tahun 6 Bestari";
    ASSERT_TRUE(service.updateFormTemplate(renamed).isSuccess());
    ASSERT_TRUE(service.duplicateFormTemplate(stored.id).isSuccess());
    ASSERT_TRUE(service.togglePinned(stored.id).isSuccess());
    ASSERT_TRUE(service.archiveFormTemplate(stored.id).isSuccess());
    // Comes last because the steps before it need a live template.
    ASSERT_TRUE(service.deleteFormTemplate(stored.id).isSuccess());

    // With nothing captured the loop below would pass without having checked a single message.
    ASSERT_FALSE(log.records().isEmpty());
    for (const LogRecord& record : log.records()) {
        for (const char* content : {"Tahun", "Aminah", "Pelajar", "Buah", "Apple"})
            EXPECT_FALSE(record.message.contains(QLatin1String(content))) << record.message.toStdString();
    }
}

}  // namespace
}  // namespace form_template_lifecycle_test
}  // namespace sk
