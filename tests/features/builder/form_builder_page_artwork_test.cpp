/*
 * Checks the artwork settings of a page's header and footer bands in the form builder's
 * controller: the switches that exclude each other, the sliders with their ranges, and the picking
 * of a picture. A pick is a coroutine that asks for a file, reads it, passes the bytes to a crop
 * and stores the crop's result in the band. The tests run it to its end with QCoro::waitFor and
 * give the answers through promptsOf. The last test makes its checks from inside the crop step,
 * while the pick is still running.
 */
#include "features/builder/form_builder_controller.h"

#include "features/builder/form_builder_fixture.h"
#include "features/builder/recorded_picture_picks.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>


namespace sk {
namespace form_builder_page_artwork_test {
namespace {

// 2 × 1024 × 1024 bytes, the largest crop that is accepted; one byte more is refused.
constexpr qsizetype kLimit = 2'097'152;

// The button that a row of the switch table presses once its starting point is set.
enum class Press { custom, allowPick };

// Three switches as they stand before the press, the press itself, and the same three switches
// after it.
struct SwitchCase {
    bool enabled, custom, pick;
    Press press;
    bool enabledAfter, customAfter, pickAfter;
};

class FormBuilderPageArtworkTest : public test::FormBuilderFixture, protected test::RecordedPicturePicks {
protected:
    // A file of that many bytes in the test's folder.
    QString fileOf(qsizetype bytes, const char* name = "picked.png") { return pictureFile(QByteArray(bytes, 'p'), name); }
};

TEST_F(FormBuilderPageArtworkTest, CustomBlocksAndPickingPerRecordAreAlternativesAndSwitchTheBandOn) {
    const SwitchCase rows[] = {
        {true, false, true, Press::custom, true, true, false},     // custom on turns picking off
        {true, true, false, Press::allowPick, true, false, true},  // picking on turns custom off
        {true, true, false, Press::custom, true, false, false},    // custom off leaves picking
        {true, false, true, Press::allowPick, true, false, false}, // picking off leaves custom
        {false, false, false, Press::custom, true, true, false},   // either on switches the band on
        {false, false, false, Press::allowPick, true, false, true},
    };
    // Each row runs for both bands with a new builder, so neither band nor row can lean on what an
    // earlier one left behind.
    for (const PageBand band : {PageBand::header, PageBand::footer}) {
        for (const SwitchCase& row : rows) {
            auto builder = makeController();
            // The starting point, set through the same buttons.
            if (row.enabled) band == PageBand::header ? builder->toggleHeader() : builder->toggleFooter();
            // The band was switched on before this, and the order matters: custom blocks and
            // picking switch the band on by themselves, so a later toggle of the band would switch
            // it off again. For the first row the steps are band on, picking on, then the press on
            // custom, which leaves the band and custom on and picking off.
            if (row.custom) builder->toggleArtworkCustom(band);
            if (row.pick) builder->toggleArtworkImagePick(band);
            // Stops the test if the toggles did not lead to the row's starting point, as the
            // results after the press would then mean nothing.
            ASSERT_EQ(artworkBandView(builder->state(), band).customEnabled, row.custom);
            (row.press == Press::custom) ? builder->toggleArtworkCustom(band) : builder->toggleArtworkImagePick(band);
            const ArtworkBandView after = artworkBandView(builder->state(), band);
            const bool enabled =
                band == PageBand::header ? builder->state().page.header.enabled : builder->state().page.footer.enabled;
            // The row is a reference into the array, so the distance from its start is the row's
            // index, printed with a failure.
            const int line = int(&row - rows);
            EXPECT_EQ(enabled, row.enabledAfter) << line;
            EXPECT_EQ(after.customEnabled, row.customAfter) << line;
            EXPECT_EQ(after.imagePickEnabled, row.pickAfter) << line;
            EXPECT_TRUE(builder->state().hasUnsavedChanges);
        }
    }
}

TEST_F(FormBuilderPageArtworkTest, SlidersKeepWholeStepsWithinTheirRangesAndTheOtherSettingsToggle) {
    auto builder = makeController();
    // Each value goes to both sliders. It is rounded to a whole number and kept within 5 to 50 for
    // the padding and 35 to 100 for the divider. So 20.4 gives 20 and 20.6 gives 21 as padding,
    // while both give 35 as divider; 50.5 rounds to 51, which the divider keeps and the padding
    // cuts to 50.
    const struct {
        double given;
        int padding, divider;
    } rows[] = {{4, 5, 35}, {5, 5, 35}, {20.4, 20, 35}, {20.6, 21, 35}, {50, 50, 50}, {50.5, 50, 51},
                {80, 50, 80}, {100, 50, 100}, {101, 50, 100}};
    for (const auto& row : rows) {
        // Padding is set on the header and the divider on the footer, so that the check after the
        // loop can tell whether a setting spilled over into the other band.
        builder->setArtworkPaddingPx(PageBand::header, row.given);
        builder->setArtworkDividerLengthPercent(PageBand::footer, row.given);
        EXPECT_EQ(builder->state().page.header.paddingPx, row.padding) << row.given;
        EXPECT_EQ(builder->state().page.footer.dividerLengthPercent, row.divider) << row.given;
    }
    EXPECT_EQ(builder->state().page.header.dividerLengthPercent, 100) << "the other band keeps its own";
    // A new form starts with artwork on the first page alone, so a single toggle is enough to
    // bring it to every page.
    EXPECT_TRUE(builder->state().page.header.firstPageOnly);
    builder->toggleArtworkFirstPageOnly(PageBand::header);
    EXPECT_FALSE(builder->state().page.header.firstPageOnly) << "\"All Pages\" on";
    builder->toggleArtworkDivider(PageBand::footer);
    builder->toggleArtworkPadding(PageBand::footer);
    builder->setArtworkDividerColor(PageBand::footer, 0xff2e7d32);
    // Both switches start off, so one toggle each turns them on.
    EXPECT_TRUE(builder->state().page.footer.dividerEnabled);
    EXPECT_TRUE(builder->state().page.footer.paddingEnabled);
    EXPECT_EQ(builder->state().page.footer.dividerColorValue, 0xff2e7d32u);
    builder->setArtworkDividerColor(PageBand::footer, std::nullopt);
    EXPECT_EQ(builder->state().page.footer.dividerColorValue, std::nullopt) << "\"Clear\"";
}

TEST_F(FormBuilderPageArtworkTest, TheSizeLimitHoldsForTheCropNotForThePickedFile) {
    // The limit is tried at its edge, with a crop of exactly kLimit bytes and one of a byte more.
    // The third row picks a file of 3,145,728 bytes, well over the limit, which is still kept
    // because its crop has 40,000. A cancelled crop stores nothing and says nothing.
    const struct {
        qsizetype picked;
        std::optional<qsizetype> cropped;  // none: the crop was cancelled
        bool kept;
        QStringList told;
    } rows[] = {
        {1000, kLimit, true, {}},
        {1000, kLimit + 1, false, {"Image file is too large (max 2 MB)"}},
        {3 * 1024 * 1024, 40'000, true, {}},
        {1000, std::nullopt, false, {}},
    };
    for (const auto& row : rows) {
        // Messages pile up over the rows, so the list is emptied for each to hold just its own.
        shown.clear();
        auto builder = makeController();
        builder->toggleHeader();
        // Makes sure the band has no picture, so that a picture found after the pick can only have
        // come from it.
        builder->removeArtworkImage(PageBand::header);
        const FormBuilderState before = builder->state();
        const std::optional<QByteArray> cropped =
            row.cropped ? std::optional<QByteArray>(QByteArray(*row.cropped, 'c')) : std::nullopt;
        QCoro::waitFor(builder->pickArtworkImage(PageBand::header, promptsOf(fileOf(row.picked), cropped)));
        // cropSources keeps the size of what each crop was given, which shows that even an
        // oversized file reaches the crop whole.
        EXPECT_EQ(cropSources.last(), row.picked) << "the crop gets the file's bytes";
        EXPECT_EQ(builder->state().page.header.image.has_value(), row.kept) << row.picked;
        if (row.kept) {
            EXPECT_EQ(builder->state().page.header.image->size(), *row.cropped);
        } else {
            // Compares the page as a whole, so a refused or cancelled pick may not touch the
            // band's other settings either.
            EXPECT_EQ(builder->state().page, before.page);
        }
        EXPECT_EQ(shown, row.told);
        EXPECT_FALSE(builder->state().isPickingHeaderImage);
    }
}

// Runs four picks on one builder, with those that must leave no trace first, because the
// successful one sets the unsaved flag for good.
TEST_F(FormBuilderPageArtworkTest, ACancelledCropOrFileMarksNothingChangedAndAnUnreadableFileIsTold) {
    auto builder = makeController();
    ASSERT_FALSE(builder->state().hasUnsavedChanges);
    QCoro::waitFor(builder->pickArtworkImage(PageBand::footer, promptsOf(fileOf(500), std::nullopt)));
    QCoro::waitFor(builder->pickArtworkImage(PageBand::footer, promptsOf(std::nullopt, QByteArray("png"))));
    EXPECT_FALSE(builder->state().hasUnsavedChanges);
    EXPECT_TRUE(shown.isEmpty());
    // The first pick got as far as the crop and was cancelled there; the second got no file and
    // never reached it.
    EXPECT_EQ(cropSources.size(), 1) << "no crop without a file";

    // The path names a file that was never written, so the picker succeeds and the reading fails.
    // Unlike a cancelled pick, this has to be told to the user.
    const QString missing = QString::fromStdString((files / "gone.png").string());
    QCoro::waitFor(builder->pickArtworkImage(PageBand::footer, promptsOf(missing, QByteArray("png"))));
    EXPECT_EQ(shown, QStringList{"Failed to pick image. Please try again."});
    EXPECT_FALSE(builder->state().page.footer.image.has_value());
    EXPECT_FALSE(builder->state().hasUnsavedChanges);

    QCoro::waitFor(builder->pickArtworkImage(PageBand::footer, promptsOf(fileOf(500), QByteArray("footer png"))));
    EXPECT_EQ(builder->state().page.footer.image, QByteArray("footer png"));
    EXPECT_TRUE(builder->state().hasUnsavedChanges);
    // Switching to custom blocks leaves the stored bytes in place; it takes removeArtworkImage to
    // drop them.
    builder->toggleArtworkCustom(PageBand::footer);
    EXPECT_EQ(builder->state().page.footer.image, QByteArray("footer png")) << "custom blocks keep the picture";
    builder->removeArtworkImage(PageBand::footer);
    EXPECT_FALSE(builder->state().page.footer.image.has_value());
}

TEST_F(FormBuilderPageArtworkTest, WhileAPickRunsItIsTrackedSaveAndLeavingAreRefusedAndASecondPickOfTheBandIsIgnored) {
    auto builder = makeController();
    // With a title and a field the form could be saved, so the refusal during the pick has no
    // other cause. The last check of the test confirms this.
    builder->setTitle("Class Newsletter");
    builder->addField(FormFieldType::textInput, std::nullopt);
    builder->toggleHeader();
    builder->toggleFooter();
    bool checked = false;
    // Handed to promptsOf and run during the header's crop, when the file has been picked but no
    // picture is stored yet.
    const auto whileCropping = [&] {
        // Set first, so the test can tell afterwards that the lambda ran at all; without it,
        // checks that were never reached would look like a pass.
        checked = true;
        const auto& tasks = tracker().state().tasks;
        ASSERT_EQ(tasks.size(), 1);
        EXPECT_TRUE(tasks.firstKey().startsWith("builder-header-image-"));
        EXPECT_EQ(tasks.first().scope, "form-builder:new");
        EXPECT_TRUE(builder->state().isPickingHeaderImage);
        EXPECT_TRUE(builder->state().mediaProcessing);
        EXPECT_FALSE(builder->state().canSave());
        builder->save(prompts);
        EXPECT_TRUE(storedTemplates().empty()) << "Save is refused";
        EXPECT_EQ(builder->confirmLeave(prompts), LeaveAnswer::stay);
        // Save and leaving were both refused, yet the message is in the list once.
        EXPECT_EQ(shown, QStringList({"Please wait until image and file processing finishes."}));
        // A second press of the same card does nothing; the footer's own pick may run.
        builder->pickArtworkImage(PageBand::header, promptsOf(fileOf(10, "second.png"), QByteArray("second")));
        // Still 1, so the repeated press was turned away before it could ask for a file.
        EXPECT_EQ(filePicks, 1);
        // Runs the footer's pick to its end while the header's is waiting in its crop. The ban on
        // a second pick holds for each band by itself, so this one gets its file and stores its
        // picture.
        QCoro::waitFor(builder->pickArtworkImage(PageBand::footer, promptsOf(fileOf(10, "f.png"), QByteArray("footer"))));
        EXPECT_EQ(filePicks, 2);
        EXPECT_EQ(builder->state().page.footer.image, QByteArray("footer"));
    };
    QCoro::waitFor(builder->pickArtworkImage(PageBand::header, promptsOf(fileOf(10), QByteArray("header"), whileCropping)));
    EXPECT_TRUE(checked);
    // The header has the bytes of the first pick and not those of the ignored second one.
    EXPECT_EQ(builder->state().page.header.image, QByteArray("header"));
    EXPECT_FALSE(builder->state().isPickingHeaderImage);
    EXPECT_FALSE(builder->state().mediaProcessing);
    // The task has to leave the tracker together with the picking flags, or saving would stay
    // blocked after the pick.
    EXPECT_TRUE(tracker().state().tasks.isEmpty());
    EXPECT_TRUE(builder->state().canSave());
}

}  // namespace
}  // namespace form_builder_page_artwork_test
}  // namespace sk
