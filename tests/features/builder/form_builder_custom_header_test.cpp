/*
 * Runs the controller's header image pick with scripted prompts and checks two places after it:
 * the asset written into the left block's options, and the files in the asset service's display
 * folder. The two have to agree: a successful pick leaves one file named by the asset's hash, and
 * a cancelled or failed one leaves neither a change nor a file. The last test follows the file's
 * lifetime, as it must outlast a cleanup while its builder is open and go when the changes are
 * discarded.
 */
#include "features/builder/form_builder_controller.h"

#include "application/assets/custom_header_asset_service.h"
#include "domain/entities/custom_header_settings_json.h"
#include "features/builder/custom_header_editing.h"
#include "features/builder/form_builder_fixture.h"
#include "features/builder/recorded_picture_picks.h"
#include "state/providers/service_providers.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/header_footer/custom_header_blocks.h"

#include <QDirIterator>
#include <QFileInfo>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

namespace sk {
namespace form_builder_custom_header_test {
namespace {

using Position = HeaderContentBlockPosition;
using FieldType = HeaderContentFieldType;

class FormBuilderCustomHeaderTest : public test::FormBuilderFixture, protected test::RecordedPicturePicks {
protected:
    // A builder whose header has custom blocks with a left image block.
    std::unique_ptr<FormBuilderController> builderWithImageBlock() {
        // The title and the field make the form one that can be saved, so canSave() turning false
        // later points to the running pick.
        auto builder = makeController();
        builder->setTitle("Report");
        builder->addField(FormFieldType::textInput, std::nullopt);
        builder->toggleHeader();
        builder->toggleArtworkCustom(PageBand::header);
        // The header counts two blocks but only the left one is given here, with empty options, so
        // it starts without an asset.
        builder->setCustomHeaderSettings(test::headerSettingsOf(
            2, {test::headerBlockOf(Position::left, FieldType::image, Json::object(), "Crest")}));
        return builder;
    }
    // Gives nullopt as long as the left block's options hold no asset.
    std::optional<HeaderImageAsset> leftAsset(const FormBuilderController& builder) {
        return header_options::imageAsset(
            builder.state().page.header.customSettings.blockFor(Position::left).field.options);
    }
    // Lists what is really on disk, through the subfolders as well. The files are named by hash,
    // so the list can be compared directly with an asset's sha256.
    QStringList storedHeaderImages() {
        QStringList names;
        QDirIterator found(container->read(customHeaderAssetServiceProvider).root() + "/display", QDir::Files,
                           QDirIterator::Subdirectories);
        while (found.hasNext()) names << QFileInfo(found.next()).fileName();
        return names;
    }

};

TEST_F(FormBuilderCustomHeaderTest, APickWritesTheAssetOfTheStoredImageAsOneTrackedTask) {
    auto builder = builderWithImageBlock();
    bool checked = false;
    // Runs in the middle of the pick, while the crop is being asked for; checked proves afterwards
    // that it did run.
    const auto whileCropping = [&] {
        checked = true;
        const auto& tasks = tracker().state().tasks;
        ASSERT_EQ(tasks.size(), 1);
        EXPECT_TRUE(tasks.firstKey().startsWith("custom-header:header-left-block"));
        EXPECT_EQ(tasks.first().scope, "form-builder:new");
        EXPECT_EQ(builder->state().pickingHeaderBlocks, QStringList{"header-left-block"});
        EXPECT_FALSE(builder->state().canSave());
        // A second pick of the same block during the first. It has its own prompts, so filePicks
        // would become 2 if it got as far as the picker.
        builder->pickCustomHeaderImage(Position::left, promptsOf(pictureFile("x", "second.png"), QByteArray("x")));
        EXPECT_EQ(filePicks, 1) << "a second press opens no second picker";
    };
    // The crop answers with 300 by 300 for a file of 400 by 400, so a width of 300 means the
    // cropped picture was stored.
    QCoro::waitFor(builder->pickCustomHeaderImage(
        Position::left, promptsOf(pictureFile(test::sunsetPng(400, 400)), test::sunsetPng(300, 300), whileCropping)));
    EXPECT_TRUE(checked);
    const std::optional<HeaderImageAsset> asset = leftAsset(*builder);
    ASSERT_TRUE(asset);
    EXPECT_EQ(storedHeaderImages(), QStringList{asset->sha256});
    EXPECT_EQ(asset->width, 300);
    EXPECT_TRUE(asset->thumbnailSha256.has_value());
    EXPECT_TRUE(builder->state().pickingHeaderBlocks.isEmpty());
    EXPECT_TRUE(builder->state().canSave());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FormBuilderCustomHeaderTest, ACancelledPickOrCropOrAFailedStoreChangesNothing) {
    // A false file stands for a closed picker and an empty cropped for a cancelled crop; both are
    // silent. Bytes that are no picture get as far as an error message.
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
        // Messages build up over the whole test, so they are cleared for each row, which also gets
        // its own builder.
        shown.clear();
        auto builder = builderWithImageBlock();
        const CustomHeaderSettings before = builder->state().page.header.customSettings;
        QCoro::waitFor(builder->pickCustomHeaderImage(
            Position::left,
            promptsOf(row.file ? std::optional(pictureFile(test::sunsetPng(50, 50))) : std::nullopt, row.cropped)));
        EXPECT_EQ(builder->state().page.header.customSettings, before) << row.when;
        EXPECT_EQ(shown, row.told) << row.when;
        // A failed pick must not leave a file behind, besides leaving the settings alone.
        EXPECT_TRUE(storedHeaderImages().isEmpty()) << row.when;
    }
}

TEST_F(FormBuilderCustomHeaderTest, HeaderImagesOfAnOpenBuilderSurviveOtherSavesUntilItCloses) {
    auto builder = builderWithImageBlock();
    QCoro::waitFor(builder->pickCustomHeaderImage(
        Position::left, promptsOf(pictureFile(test::sunsetPng(80, 80)), test::sunsetPng(80, 80))));
    const std::optional<HeaderImageAsset> asset = leftAsset(*builder);
    ASSERT_TRUE(asset);
    // No stored template refers to the picked image yet, so to a cleanup it looks like an orphan.
    // Another form is saved and the cleanup is then called outright, so the image has to survive
    // both.
    storeForm("Another form");
    ASSERT_TRUE(templates().cleanupOrphanedCustomHeaderAssets().isSuccess());
    EXPECT_EQ(storedHeaderImages(), QStringList{asset->sha256}) << "spared while the builder is open";
    // The prompt answers no to discarding unless told otherwise, so this is set before leaving.
    prompts.discard = true;
    ASSERT_EQ(builder->confirmLeave(prompts), LeaveAnswer::discard);
    EXPECT_TRUE(storedHeaderImages().isEmpty()) << "discarding removes the unsaved picture";
}

}  // namespace
}  // namespace form_builder_custom_header_test
}  // namespace sk
