/*
 * Tests what an update of a form template does to the stored template, its revision history, the
 * queue of changes to sync and the usage counter. Each test first puts a template in the store,
 * through the service or straight through the repository, and then sends an input built by
 * unchanged() with a few values altered. The cases cover kept values, clear flags, limits, the
 * order of the checks, templates without history and a settings write that fails after the
 * template is stored.
 */
#include "application/connected_form_samples.h"
#include "application/templates/form_template_service_fixture.h"
#include "application/templates/form_template_sync_payload.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_template_update_test {
namespace {

class FormTemplateUpdateTest : public test::FormTemplateServiceFixture {
protected:
    // Gives the update tests a template with many optional values filled in, so that a value lost
    // by an update shows up. It is made by the service and so starts at version 1 with one
    // revision.
    FormTemplate stored() {
        CreateFormTemplateInput input = inputTitled("Weekly Quiz");
        input.code = "WQ";
        input.description = "Kept";
        input.color = 0xFF112233;
        input.authorName = "Cikgu Aminah";
        input.headerImage = QByteArray("header");
        input.headerHeightPt = 70.0;
        input.oneLineExportHeightPt = 40.0;
        input.headerDividerColorValue = 0xFF000000;
        return created(input);
    }
};

TEST_F(FormTemplateUpdateTest, AnUpdateThatChangesNothingStillRaisesTheVersionAndAddsSavedChanges) {
    const FormTemplate before = stored();
    // Without this minute the times of the creation and of the update would be the same, and the
    // checks on updatedAt and on the new revision would prove nothing.
    clock.advanceMilliseconds(60'000);
    const auto result = service.updateFormTemplate(unchanged(before));
    ASSERT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
    const FormTemplate& after = result.value();

    EXPECT_EQ(after.version, 2);
    ASSERT_EQ(after.revisionHistory.size(), 2);
    EXPECT_EQ(after.revisionHistory[0], before.revisionHistory[0]);
    const FormTemplateRevision& edited = after.revisionHistory[1];
    EXPECT_EQ(edited.kind, FormTemplateRevisionKind::edited);
    EXPECT_EQ(edited.summary, "Saved changes");
    EXPECT_EQ(edited.version, 2);
    // The revision is signed with the author name the template holds after the update, here the
    // one it was created with.
    EXPECT_EQ(edited.authorName, "Cikgu Aminah");
    EXPECT_EQ(edited.timestamp, clock.now());
    EXPECT_EQ(after.updatedAt, clock.now());
    EXPECT_EQ(after.createdAt, before.createdAt);

    // Starts from the old template and takes over the three members an update may change by
    // itself. Comparing whole templates then catches a change in any other compared member without
    // naming it.
    FormTemplate expected = before;
    expected.version = 2;
    expected.revisionHistory = after.revisionHistory;
    expected.updatedAt = after.updatedAt;
    EXPECT_EQ(storedForm(after), storedForm(expected)) << "every value not given is kept";
    EXPECT_EQ(layer->formTemplates().getById(before.id).value(), after);
    // The queued payload has to be made from the updated template, with its new version and
    // history, and not from the one that was read before the update.
    EXPECT_EQ(queued().back().payload, formTemplateSyncPayload(after));
    EXPECT_EQ(usageCount("forms_updated"), 1);
}

TEST_F(FormTemplateUpdateTest, GivenValuesReplaceAndClearFlagsEmptyEvenWhenAValueIsGiven) {
    const FormTemplate before = stored();
    UpdateFormTemplateInput input = unchanged(before);
    // The spaces around the title are trimmed, unlike those of the description below.
    input.title = " Renamed quiz ";
    input.code = "  ";
    input.description = "  spaced  ";
    input.color = 0xFF445566;
    // For colour, author name and header image both a value and the clear flag are given. The flag
    // wins, and the order in which the test sets the two has no effect.
    input.clearColor = true;
    input.clearAuthorName = true;
    input.authorName = "Someone";
    // This is 2 * 1024 * 1024 + 1 bytes, the size that gets a footer image refused in the next
    // test. Here the update must succeed, as the image is dropped anyway.
    input.headerImage = QByteArray(2'097'153, 'x');
    input.clearHeaderImage = true;
    // Numbers outside their range are adjusted and do not fail the update: the padding 0 becomes
    // 5, the length 10 becomes 35 and the height 80.0 becomes 55.0.
    input.headerPaddingPx = 0;
    input.headerDividerLengthPercent = 10;
    input.oneLineExportHeightPt = 80.0;
    input.clearHeaderDividerColorValue = true;
    // footerEnabled is not given here, but it has to be on after an update that turns on the
    // custom footer.
    input.customFooterEnabled = true;
    input.isPinned = true;
    const auto result = service.updateFormTemplate(input);
    ASSERT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
    const FormTemplate& after = result.value();

    EXPECT_EQ(after.title, "Renamed quiz");
    EXPECT_EQ(after.code, "RQ") << "a blank code is made from the new title";
    EXPECT_EQ(after.description, "  spaced  ") << "a given description is stored as given";
    EXPECT_FALSE(after.color.has_value());
    EXPECT_FALSE(after.authorName.has_value());
    // The revision is signed neither with the name just cleared nor with the "Someone" that came
    // with the clear flag.
    EXPECT_EQ(after.revisionHistory.back().authorName, "Anonymous");
    EXPECT_FALSE(after.headerImage.has_value()) << "an image given with its clear flag is not measured";
    EXPECT_EQ(after.headerPaddingPx, 5);
    EXPECT_EQ(after.headerDividerLengthPercent, 35);
    EXPECT_EQ(after.oneLineExportHeightPt, 55.0);
    EXPECT_FALSE(after.headerDividerColorValue.has_value());
    EXPECT_TRUE(after.footerEnabled);
    EXPECT_TRUE(after.isPinned);
    EXPECT_EQ(after.headerHeightPt, 70.0) << "an update never changes the header height";

    // A second update on top of the first result, so the version goes from 1 to 2 and then to 3.
    UpdateFormTemplateInput again = unchanged(after);
    again.clearDescription = true;
    const FormTemplate cleared = service.updateFormTemplate(again).value();
    EXPECT_FALSE(cleared.description.has_value());
    EXPECT_EQ(cleared.oneLineExportHeightPt, 55.0) << "the one-line height cannot be cleared";
    EXPECT_EQ(cleared.version, 3);
}

TEST_F(FormTemplateUpdateTest, TheInputIsCheckedBeforeTheTemplateIsLookedUp) {
    const FormTemplate before = stored();
    // The first row is wrong in two ways, a blank title and an unknown id, and must report the
    // title. That shows the order of the checks; the last row has valid values, so the lookup is
    // reached and fails.
    const struct {
        const char* update;
        QString id;
        QString title;
        std::optional<QByteArray> footerImage;
        FormTemplateError error;
    } cases[] = {
        {"an empty title for an unknown id", "missing", " ", {}, FormTemplateError::titleEmpty},
        {"a 201-character title", before.id, QString(201, 't'), {}, FormTemplateError::titleTooLong},
        {"a footer image one byte over", before.id, "Quiz", QByteArray(2'097'153, 'x'),
         FormTemplateError::imageTooLarge},
        {"an unknown id", "missing", "Quiz", {}, FormTemplateError::notFound},
    };
    for (const auto& row : cases) {
        // Built afresh for each row, so that a bad title or image of one row cannot cause the
        // error of the next.
        UpdateFormTemplateInput input = unchanged(before);
        input.id = row.id;
        input.title = row.title;
        input.footerImage = row.footerImage;
        EXPECT_EQ(test::errorOf(service.updateFormTemplate(input)), row.error) << row.update;
    }
    // Deleted through the repository and not the service, which adds nothing to the queue. A
    // deleted template then answers an update just as an unknown id does.
    ASSERT_TRUE(layer->formTemplates().deleteById(before.id).isSuccess());
    EXPECT_EQ(test::errorOf(service.updateFormTemplate(unchanged(before))), FormTemplateError::notFound);
    // The one entry comes from creating the template: none of the refused updates may queue a
    // change.
    EXPECT_EQ(queuedChanges(), QStringList{"upsert form_template " + before.id});
}

TEST_F(FormTemplateUpdateTest, ATemplateStoredWithoutHistoryGainsItsCreatedRevisionFirst) {
    // Written straight to the repository, because a template created by the service would already
    // have its first revision.
    FormTemplate older;
    older.id = "older";
    older.title = "Older";
    older.version = 3;
    older.authorDeviceId = "device-1";
    older.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'600'000'000'000'000).toUtc();
    older.updatedAt = older.createdAt;
    ASSERT_TRUE(layer->formTemplates().create(older).isSuccess());

    const FormTemplate after = service.updateFormTemplate(unchanged(older)).value();
    EXPECT_EQ(after.version, 4);
    ASSERT_EQ(after.revisionHistory.size(), 2);
    // The added revision describes the template as it was before this update: its version 3, its
    // creation time and its device. The edit follows as version 4 with the time of the clock, so
    // the history stays in order.
    EXPECT_EQ(after.revisionHistory[0].kind, FormTemplateRevisionKind::created);
    EXPECT_EQ(after.revisionHistory[0].version, 3);
    EXPECT_EQ(after.revisionHistory[0].timestamp, older.createdAt);
    EXPECT_EQ(after.revisionHistory[0].authorDeviceId, "device-1");
    EXPECT_EQ(after.revisionHistory[1].kind, FormTemplateRevisionKind::edited);
    EXPECT_EQ(after.revisionHistory[1].version, 4);
    EXPECT_EQ(after.revisionHistory[1].timestamp, clock.now());
    EXPECT_EQ(after.authorDeviceId, "device-1") << "an update never changes the author device";
}

TEST_F(FormTemplateUpdateTest, ALinkIdFailureAfterTheWriteKeepsTheNewVersionQueuedAndCounted) {
    const FormTemplate before = stored();
    // Set after stored(), so that the creation is not affected. The refusal concerns this one
    // settings key, and the template itself can still be written.
    linkSettings.refusedKey = kConnectionLinkGroupsKey;
    UpdateFormTemplateInput input = unchanged(before);
    // A dropdown tied to a group gives the update a link to record, which leads to the refused
    // write.
    input.fields = {test::groupDropdown("g1")};
    const auto updated = service.updateFormTemplate(input);
    // By the time the link write fails, the template is already stored. The update therefore
    // answers success, and the store, the queue and the counter must all agree on version 2.
    ASSERT_TRUE(updated.isSuccess());
    const FormTemplate kept = layer->formTemplates().getById(before.id).value();
    EXPECT_EQ(kept, updated.value());
    EXPECT_EQ(kept.version, 2);
    EXPECT_EQ(queued().back().payload, formTemplateSyncPayload(kept));
    EXPECT_EQ(usageCount("forms_updated"), 1);
}

}  // namespace
}  // namespace form_template_update_test
}  // namespace sk
