/*
 * Runs the controller's footer image pick without a screen: scripted prompts answer for the file
 * picker and the crop, and the result is read back from the slot's defaultImages option. One test
 * follows a pick that succeeds, turns down a second press while it runs, and is later replaced by
 * another pick. The other ends a pick in three ways without a usable picture and expects the
 * settings to be as before. Each pick under test is run to its end with QCoro::waitFor before the
 * state is read.
 */
#include "features/builder/form_builder_controller.h"

#include "domain/entities/footer_slots.h"
#include "features/builder/custom_footer_editing.h"
#include "features/builder/form_builder_fixture.h"
#include "features/builder/recorded_picture_picks.h"
#include "ui/dialogs/picture_fixtures.h"

#include <QImage>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

namespace sk {
namespace form_builder_custom_footer_test {
namespace {

// Blocks and fields are counted from 1 in this key, so it names blocks[0].field1, the slot that
// defaults() reads.
const QString kImageSlot = QStringLiteral("footer-block-1-field-1");

class FormBuilderCustomFooterTest : public test::FormBuilderFixture, protected test::RecordedPicturePicks {
protected:
    // A builder whose footer has custom blocks, the first with an image on top.
    std::unique_ptr<FormBuilderController> builderWithImageSlot() {
        // With a title and one field the form can be saved, so a false canSave() during a pick is
        // due to the pick itself.
        auto builder = makeController();
        builder->setTitle("Report");
        builder->addField(FormFieldType::textInput, std::nullopt);
        builder->toggleFooter();
        builder->toggleArtworkCustom(PageBand::footer);
        CustomFooterSettings settings = sanitizeCustomFooterSettings({});
        settings.blocks[0].field1 = withFooterSlotType(settings.blocks[0].field1, FooterContentFieldType::image);
        builder->setCustomFooterSettings(settings);
        return builder;
    }
    QList<FormFieldDefaultAttachment> defaults(const FormBuilderController& builder) {
        const FooterContentField& slot = builder.state().page.footer.customSettings.blocks[0].field1;
        return parseDefaultAttachments(slot.options["defaultImages"], FormFieldType::image);
    }
};

TEST_F(FormBuilderCustomFooterTest, APickKeepsOnePreparedDefaultImageAsOneTrackedTaskAndASecondReplacesIt) {
    auto builder = builderWithImageSlot();
    // Set by the callback, whose expectations would be skipped without a trace if the crop were
    // never asked for.
    bool checked = false;
    const auto whileCropping = [&] {
        checked = true;
        const auto& tasks = tracker().state().tasks;
        ASSERT_EQ(tasks.size(), 1);
        EXPECT_TRUE(tasks.firstKey().startsWith("custom-footer:" + kImageSlot));
        EXPECT_EQ(tasks.first().scope, "form-builder:new");
        EXPECT_EQ(builder->state().pickingFooterSlots, QStringList{kImageSlot});
        EXPECT_FALSE(builder->state().canSave());
        // Called while the first pick waits in its crop. Its prompts would raise filePicks to 2 if
        // the picker opened again.
        builder->pickCustomFooterImage(kImageSlot, promptsOf(pictureFile("x", "second.png"), QByteArray("x")));
        EXPECT_EQ(filePicks, 1) << "a second press opens no second picker";
    };
    // The picked file is 400 by 400 and the crop answers with 300 by 300, so the size checked
    // below shows that the cropped picture is kept, while the name still comes from the picked
    // file.
    QCoro::waitFor(builder->pickCustomFooterImage(
        kImageSlot, promptsOf(pictureFile(test::sunsetPng(400, 400), "crest.png"), test::sunsetPng(300, 300),
                              whileCropping)));
    EXPECT_TRUE(checked);
    QList<FormFieldDefaultAttachment> images = defaults(*builder);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].filename, "crest.png");
    EXPECT_EQ(images[0].mimeType, "image/jpeg") << "prepared in the standard profile";
    EXPECT_TRUE(images[0].thumbnailBase64.has_value());
    EXPECT_EQ(QImage::fromData(*images[0].decodeBytes()).size(), QSize(300, 300));
    EXPECT_TRUE(builder->state().pickingFooterSlots.isEmpty());
    EXPECT_TRUE(builder->state().canSave());
    EXPECT_TRUE(builder->state().hasUnsavedChanges);

    QCoro::waitFor(builder->pickCustomFooterImage(
        kImageSlot, promptsOf(pictureFile(test::sunsetPng(200, 200), "seal.png"), test::sunsetPng(120, 120))));
    images = defaults(*builder);
    ASSERT_EQ(images.size(), 1) << "the second pick replaces the first";
    EXPECT_EQ(images[0].filename, "seal.png");
    // Covers both picks: a successful one shows no notification.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FormBuilderCustomFooterTest, ACancelledPickOrCropOrAFailedPreparationChangesNothing) {
    // In each row, file says whether the picker returns one, an empty cropped means the crop was
    // cancelled, and told lists the notifications expected. Only the unreadable picture is
    // reported; the two cancelled rows stay silent.
    const struct {
        const char* when;
        bool file;
        std::optional<QByteArray> cropped;
        QStringList told;
    } rows[] = {
        {"no file", false, test::sunsetPng(10, 10), {}},
        {"the crop cancelled", true, std::nullopt, {}},
        {"a crop that is no picture", true, QByteArray("not a picture"), {"Failed to pick image. Please try again."}},
    };
    for (const auto& row : rows) {
        // The fixture gathers messages for the whole test, so they are cleared here, and each row
        // gets a new builder.
        shown.clear();
        auto builder = builderWithImageSlot();
        const CustomFooterSettings before = builder->state().page.footer.customSettings;
        QCoro::waitFor(builder->pickCustomFooterImage(
            kImageSlot,
            promptsOf(row.file ? std::optional(pictureFile(test::sunsetPng(50, 50))) : std::nullopt, row.cropped)));
        EXPECT_EQ(builder->state().page.footer.customSettings, before) << row.when;
        EXPECT_EQ(shown, row.told) << row.when;
    }
}

}  // namespace
}  // namespace form_builder_custom_footer_test
}  // namespace sk
