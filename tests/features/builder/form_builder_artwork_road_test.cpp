/*
 * Plays one whole session on the builder screen, once by mouse and once by keyboard: name a form,
 * add a field, decorate header and footer, save, and open the stored form again. decorate() takes
 * the same steps for either band and sets the answer to each modal dialog before pressing the
 * button that opens it. The saved template is compared with one row of expected values per band,
 * and the reopened screen must then show the same settings without counting them as edits.
 */
#include "features/builder/builder_basic_info_card.h"
#include "features/builder/builder_layout_options.h"
#include "features/builder/builder_page.h"
#include "features/builder/form_builder_screen_fixture.h"
#include "features/builder/page_artwork_card.h"
#include "features/builder/page_artwork_panels.h"
#include "features/builder/page_artwork_preview.h"
#include "support/temp_dir.h"
#include "ui/dialogs/crop_answer.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/colour/app_color_picker_dialog.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace form_builder_artwork_road_test {
namespace {

// Opaque colours with alpha in the top byte. They differ so that a colour stored in the wrong band
// is noticed.
constexpr std::uint32_t kTeal = 0xFF00897Bu;
constexpr std::uint32_t kOrange = 0xFFEF6C00u;

// The teacher gives each band a picture, a coloured divider and 20 px of padding, by mouse or
// from the keyboard alone, saves, and finds it all again in the edit route.
class FormBuilderArtworkRoadTest : public test::FormBuilderRoadFixture {
protected:
    // From 35 px to 20: fifteen presses of the left arrow, or three clicks on the groove left of
    // the handle, each a page of 5.
    void slideTo20(QSlider* slider) {
        // Both ways count from this value: 35 - 15 × 1 = 20 and 35 - 3 × 5 = 20. From any other
        // start they would not end at 20.
        ASSERT_EQ(slider->value(), 35);
        if (byKeyboard()) {
            slider->setFocus(Qt::TabFocusReason);
            for (int press = 0; press < 15; ++press) QTest::keyClick(slider, Qt::Key_Left);
        } else {
            // x = 2 lies left of the handle at 35, 30 and 25, so each of the three clicks pages
            // down.
            for (int click = 0; click < 3; ++click) QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
        }
        step();
    }
    // The order matters: the picture is chosen and cropped first, then the divider and the padding
    // are switched on, since their buttons open the panels used next.
    void decorate(PageArtworkCard& card, const QString& picture, std::uint32_t color) {
        inputs.desktop.answerPickImage(picture);
        // Set before the press because a modal dialog holds up the code that opens it, leaving no
        // later moment to answer it.
        inputs.desktop.answerModal([](QDialog& dialog) {
            // A cast to a reference throws when another kind of dialog opens, so a wrong dialog
            // fails the test here.
            auto& crop = dynamic_cast<ArtworkCropDialog&>(dialog);
            EXPECT_EQ(crop.hintLabel()->text(), "Adjust the frame to fit the banner area before saving.");
            return test::useCroppedImage(crop);
        });
        press(card.pickButton());
        // Waits until the pick button can be pressed again before going on to the divider.
        ASSERT_TRUE(stepUntil([&] { return card.pickButton()->isEnabled(); }));
        step();
        press(card.dividerButton());
        // The crop answer has been used by now; this one is for the colour dialog and must be set
        // before its button is pressed.
        inputs.desktop.answerModal([color](QDialog& dialog) {
            auto& picker = dynamic_cast<AppColorPickerDialog&>(dialog);
            EXPECT_EQ(picker.windowTitle(), "Divider Color");
            picker.pick(QColor::fromRgba(color));
            return int(QDialog::Accepted);
        });
        press(card.dividerPanel()->selectColorButton());
        press(card.paddingButton());
        slideTo20(card.paddingPanel()->padding()->slider());
    }
    // Writes a generated PNG into the fixture's temporary folder. The QFile closes on return, so
    // the content is flushed before the path is used.
    QString pictureFile(const char* name, int width, int height) {
        const QString path = QString::fromStdString((folder / name).string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::sunsetPng(width, height));
        return path;
    }

    test::TempDir folder;
};

TEST_P(FormBuilderArtworkRoadTest, HeaderAndFooterArtworkAreDesignedSavedAndShownAgain) {
    auto screen = openScreen(std::nullopt, {900, 1400});
    BuilderPage& page = *screen->page();
    QLineEdit* name = page.basicInfo()->nameField()->lineEdit();
    name->setFocus(Qt::TabFocusReason);
    // A form can be saved only with a name and at least one field, so both come before the
    // artwork.
    QTest::keyClicks(name, "Sports Day");
    addTextField(page);

    // The band has to be switched on before its artwork card can be used.
    press(page.layoutOptions()->headerButton());
    ASSERT_TRUE(page.headerBand()->isVisible());
    decorate(*page.headerArtwork(), pictureFile("banner.png", 2400, 600), kTeal);
    press(page.layoutOptions()->footerButton());
    ASSERT_TRUE(page.footerBand()->isVisible());
    decorate(*page.footerArtwork(), pictureFile("strip.png", 1200, 300), kOrange);

    saveByShortcut(*screen);
    // Stops the test on an empty list, where front() would be undefined.
    ASSERT_EQ(storedTemplates().size(), 1u);
    const FormTemplate stored = storedTemplates().front();
    // One row per band lets the same checks run on both. The 2400 px wide header picture comes out
    // 2000 px wide, while the 1200 px strip keeps its width. The heights 397 and 111 make the
    // frames about 5.04:1 and 10.8:1.
    const struct {
        const char* band;
        bool enabled, dividerEnabled, paddingEnabled;
        std::optional<QByteArray> image;
        int paddingPx, dividerLength;
        std::optional<std::uint32_t> color;
        QSize cropped;
        std::uint32_t wanted;
    } rows[] = {{"header", stored.headerEnabled, stored.headerDividerEnabled, stored.headerPaddingEnabled,
                 stored.headerImage, stored.headerPaddingPx, stored.headerDividerLengthPercent,
                 stored.headerDividerColorValue, {2000, 397}, kTeal},
                {"footer", stored.footerEnabled, stored.footerDividerEnabled, stored.footerPaddingEnabled,
                 stored.footerImage, stored.footerPaddingPx, stored.footerDividerLengthPercent,
                 stored.footerDividerColorValue, {1200, 111}, kOrange}};
    for (const auto& row : rows) {
        EXPECT_TRUE(row.enabled) << row.band;
        EXPECT_TRUE(row.dividerEnabled) << row.band;
        EXPECT_TRUE(row.paddingEnabled) << row.band;
        EXPECT_EQ(row.paddingPx, 20) << row.band;
        // The session never touches the divider length, so this is the value a new divider starts
        // with.
        EXPECT_EQ(row.dividerLength, 100) << row.band;
        // An optional without a value is unequal to any number, so a missing colour fails here
        // too.
        EXPECT_EQ(row.color, row.wanted) << row.band;
        ASSERT_TRUE(row.image.has_value()) << row.band;
        // These are the first four bytes of the PNG signature.
        EXPECT_TRUE(row.image->startsWith("\x89PNG")) << row.band;
        EXPECT_EQ(QImage::fromData(*row.image).size(), row.cropped) << row.band;
    }
    // Decorating the bands must not switch on the custom header or the footer's image picking.
    EXPECT_FALSE(stored.customHeaderEnabled);
    EXPECT_FALSE(stored.footerImagePickEnabled);
    // Closes the first screen so that the next one has to take everything from storage. `page`
    // dangles from here on.
    screen.reset();

    auto edit = openStoredScreen(stored.id, {900, 1400});
    BuilderPage& editPage = *edit->page();
    ASSERT_TRUE(editPage.headerBand()->isVisible());
    ASSERT_TRUE(editPage.footerBand()->isVisible());
    for (PageArtworkCard* card : {editPage.headerArtwork(), editPage.footerArtwork()}) {
        // The stored picture is decoded after the screen opens, so the preview is checked only
        // once that is done.
        ASSERT_TRUE(stepUntil([&] { return !card->preview()->isDecoding(); }));
        EXPECT_TRUE(card->preview()->showsPicture());
        EXPECT_TRUE(card->removeButton()->isVisible());
        EXPECT_TRUE(PageArtworkCard::showsOn(*card->dividerButton()));
        EXPECT_TRUE(PageArtworkCard::showsOn(*card->paddingButton()));
        EXPECT_TRUE(card->paddingPanel()->isVisible());
        EXPECT_EQ(card->paddingPanel()->padding()->slider()->value(), 20);
        EXPECT_EQ(card->paddingPanel()->padding()->valueText()->text(), "20 px");
        EXPECT_TRUE(card->dividerPanel()->isVisible());
        EXPECT_TRUE(card->dividerPanel()->clearColorButton()->isVisible()) << "a colour is set";
    }
    // Setting the sliders, colours and pictures while loading must not mark the form as changed.
    EXPECT_FALSE(edit->controller().state().hasUnsavedChanges);
}

// The flag is what byKeyboard() tells apart: false runs the test by mouse, true by keyboard.
INSTANTIATE_TEST_SUITE_P(Ways, FormBuilderArtworkRoadTest, testing::Values(false, true),
                         [](const auto& testRow) { return testRow.param ? "ByKeyboard" : "ByMouse"; });

}  // namespace
}  // namespace form_builder_artwork_road_test
}  // namespace sk
