/*
 * Drives the artwork cards of the builder page, one in the header band and one in the footer band,
 * inside an opened form builder screen. A test changes a setting by a click or key on the card or
 * by a call on the controller, lets waiting work run with step(), then compares the controller's
 * state with what the card shows. A picture pick passes through a file dialog and a crop dialog,
 * so both answers are set before the click. After it the test waits for the pick to end and, where
 * the picture itself matters, for the preview to finish decoding.
 */
#include "features/builder/page_artwork_card.h"

#include "features/builder/builder_page.h"
#include "features/builder/form_builder_screen_fixture.h"
#include "features/builder/page_artwork_panels.h"
#include "features/builder/page_artwork_preview.h"
#include "features/builder/recorded_picture_picks.h"
#include "ui/dialogs/crop_answer.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace page_artwork_card_test {
namespace {

// Takes the open screen and its recorders from the builder fixture, and the picture files from the
// picks helper, which writes them into the test's own folder.
class PageArtworkCardTest : public test::FormBuilderScreenFixture, protected test::RecordedPicturePicks {
protected:
    // Opens the screen with both bands switched on. A new form starts with them off and their
    // cards hidden, so clicks and focus would not reach a card without the two toggles and the
    // step() that lets the page follow them.
    std::unique_ptr<FormBuilderScreen> openWithBands() {
        auto screen = openScreen();
        screen->controller().toggleHeader();
        screen->controller().toggleFooter();
        step();
        return screen;
    }
    // Waits until the preview has stopped decoding and returns false if that does not happen in
    // time. The pick can be over in the controller's state while the preview is still decoding, so
    // waiting for the pick alone is not enough before looking at the picture.
    static bool previewReady(PageArtworkCard& card) {
        return stepUntil([&] { return !card.preview()->isDecoding(); });
    }
};

// Checks the empty cards: hidden while their band is off, then shown with a placeholder, a hint
// and a working pick button. The remove button and the padding and divider panels stay hidden, as
// there is no picture and neither setting is on.
TEST_F(PageArtworkCardTest, EachBandShowsItsCardWhileSwitchedOnWithItsPreviewSize) {
    auto screen = openScreen();
    BuilderPage& page = *screen->page();
    EXPECT_FALSE(page.headerBand()->isVisible());
    EXPECT_FALSE(page.footerBand()->isVisible());
    screen->controller().toggleHeader();
    screen->controller().toggleFooter();
    step();
    ASSERT_TRUE(page.headerBand()->isVisible());
    ASSERT_TRUE(page.footerBand()->isVisible());
    // One row for each card, so that both go through the same checks. The header height follows
    // from the band's shape: a width of 180 divided by 827/164 gives about 35.695. The footer's is
    // a plain 24.
    const struct {
        PageArtworkCard* card;
        QString title;
        double height;
    } rows[] = {{page.headerArtwork(), "Header Image", 180 / (827.0 / 164)}, {page.footerArtwork(), "Footer Image", 24}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.card->title()->text(), row.title);
        EXPECT_NEAR(row.card->preview()->boxHeight(), row.height, 1e-9);
        // The box height is kept as a fraction but a widget has whole pixels, so 35.695 becomes 36
        // here while boxHeight() above must still give the unrounded value.
        EXPECT_EQ(row.card->preview()->size(), QSize(180, int(std::lround(row.height))));
        EXPECT_FALSE(row.card->preview()->showsPicture()) << "the placeholder";
        EXPECT_TRUE(row.card->hint()->isVisible());
        EXPECT_EQ(row.card->hint()->text(), "Tap to add artwork image");
        EXPECT_TRUE(row.card->pickButton()->isEnabled());
        EXPECT_FALSE(row.card->removeButton()->isVisible());
        EXPECT_FALSE(row.card->paddingPanel()->isVisible());
        EXPECT_FALSE(row.card->dividerPanel()->isVisible());
        EXPECT_TRUE(PageArtworkCard::showsOn(*row.card->customButton()) == false);
    }
    // Pins the header formula to a plain number, so a slip in the expression in the table is
    // noticed too.
    EXPECT_NEAR(rows[0].height, 35.7, 0.05);
    EXPECT_EQ(page.headerArtwork()->paddingButton()->toolTip(),
              "Toggle extra padding above the header artwork in exported PDFs, then adjust it from 5 px to 50 px below.");
    EXPECT_EQ(page.footerArtwork()->customButton()->toolTip(),
              "Switch the footer from artwork to custom content blocks.");
}

// Follows one header card through a pick, a switch to custom blocks, a removal and the toggles.
// The order matters: the picture must be there before custom blocks hide it, or the remove button
// would have nothing to offer.
TEST_F(PageArtworkCardTest, CustomBlocksHideThePictureButKeepItRemovableAndTheButtonsShowTheirStates) {
    auto screen = openWithBands();
    PageArtworkCard& card = *screen->page()->headerArtwork();
    // 1654 by 328 is twice 827 by 164, so the picture has the same shape as the header's preview
    // box.
    inputs.desktop.answerPickImage(pictureFile(test::sunsetPng(1654, 328)));
    inputs.desktop.answerModal(test::useCroppedImage);
    QTest::mouseClick(card.pickButton(), Qt::LeftButton);
    ASSERT_TRUE(stepUntil([&] { return !screen->controller().state().isPickingHeaderImage; }));
    step();
    ASSERT_TRUE(previewReady(card));
    EXPECT_TRUE(card.preview()->showsPicture());
    EXPECT_FALSE(card.hint()->isVisible()) << "no hint once there is a picture";
    EXPECT_TRUE(card.removeButton()->isVisible());

    // Picking is switched on first so that the next click has something to turn off. Without this
    // the check that custom blocks end it would pass even if they did nothing.
    QTest::mouseClick(card.allowPickButton(), Qt::LeftButton);
    step();
    EXPECT_TRUE(PageArtworkCard::showsOn(*card.allowPickButton()));
    QTest::mouseClick(card.customButton(), Qt::LeftButton);
    step();
    EXPECT_TRUE(PageArtworkCard::showsOn(*card.customButton()));
    EXPECT_FALSE(PageArtworkCard::showsOn(*card.allowPickButton())) << "custom blocks turn picking off";
    EXPECT_EQ(card.title()->text(), "Custom Header");
    // Custom blocks take the place of the preview and disable the pick button, but the picture
    // stays in the form. That is why the remove button must remain: it is checked to clear the
    // image from the state while the custom slot is in use.
    EXPECT_FALSE(card.preview()->isVisible());
    EXPECT_FALSE(card.hint()->isVisible());
    EXPECT_FALSE(card.pickButton()->isEnabled());
    EXPECT_TRUE(card.removeButton()->isVisible());
    EXPECT_TRUE(card.customSlot()->isVisible());
    QTest::mouseClick(card.removeButton(), Qt::LeftButton);
    step();
    EXPECT_FALSE(screen->controller().state().page.header.image.has_value());
    EXPECT_FALSE(card.removeButton()->isVisible());

    // The button shows the opposite of the stored flag: it is on when firstPageOnly is false.
    EXPECT_FALSE(PageArtworkCard::showsOn(*card.allPagesButton())) << "a new form prints on the first page only";
    QTest::mouseClick(card.allPagesButton(), Qt::LeftButton);
    step();
    EXPECT_TRUE(PageArtworkCard::showsOn(*card.allPagesButton()));
    EXPECT_FALSE(screen->controller().state().page.header.firstPageOnly);

    QTest::mouseClick(card.dividerButton(), Qt::LeftButton);
    step();
    ArtworkDividerPanel& divider = *card.dividerPanel();
    ASSERT_TRUE(divider.isVisible());
    EXPECT_FALSE(divider.clearColorButton()->isVisible()) << "nothing to clear";
    // The colour is set through the controller, which spares the test a colour dialog; the card
    // still has to follow the state and offer the clear button.
    screen->controller().setArtworkDividerColor(PageBand::header, 0xff6a1b9a);
    step();
    EXPECT_TRUE(divider.clearColorButton()->isVisible());
    QTest::mouseClick(divider.clearColorButton(), Qt::LeftButton);
    step();
    // Clearing leaves no colour at all rather than storing some default one, and the clear button
    // goes away with it.
    EXPECT_EQ(screen->controller().state().page.header.dividerColorValue, std::nullopt);
    EXPECT_FALSE(divider.clearColorButton()->isVisible());
    EXPECT_TRUE(screen->controller().state().hasUnsavedChanges);
}

// Uses the footer card with its divider, padding and divider colour all set, so that both panels
// and the clear colour button are visible and can take part in the Tab order.
TEST_F(PageArtworkCardTest, EverySettingIsReachedWithTabAndWorksWithSpaceAndTheArrowKeys) {
    auto screen = openWithBands();
    PageArtworkCard& card = *screen->page()->footerArtwork();
    screen->controller().toggleArtworkDivider(PageBand::footer);
    screen->controller().toggleArtworkPadding(PageBand::footer);
    screen->controller().setArtworkDividerColor(PageBand::footer, 0xff1565c0);
    step();
    QSlider* padding = card.paddingPanel()->padding()->slider();
    QSlider* length = card.dividerPanel()->length()->slider();
    // The intended order of the whole card, including controls that may be hidden at the moment.
    // The list is cut down to the visible ones further below.
    const QList<QWidget*> order{card.pickButton(),      card.removeButton(),    card.customButton(),
                                card.allowPickButton(), card.allPagesButton(),  card.dividerButton(),
                                card.paddingButton(),   padding,                length,
                                card.dividerPanel()->selectColorButton(), card.dividerPanel()->clearColorButton()};
    card.pickButton()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached{QApplication::focusWidget()};
    // Walks forward until the focus leaves the card. Eleven controls are listed and the first
    // already has the focus, so twelve presses are enough to pass the last one; the limits stop
    // the loop should Tab go round inside the card.
    for (int press = 0; press < 12 && reached.size() < 20; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!card.isAncestorOf(now)) break;
        reached << now;
    }
    // Hidden controls cannot take the focus. The footer has no picture here, so its remove button
    // is left out and ten of the eleven remain. Visibility is read from the card, so a control
    // hidden by mistake would drop out of both lists.
    QList<QWidget*> expected;
    for (QWidget* widget : order)
        if (widget->isVisible()) expected << widget;
    EXPECT_EQ(reached, expected) << "Tab runs through the card in its order";

    card.allPagesButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card.allPagesButton(), Qt::Key_Space);
    step();
    EXPECT_FALSE(screen->controller().state().page.footer.firstPageOnly);
    padding->setFocus(Qt::TabFocusReason);
    // Three steps up and one down make two steps up, which must end at 37. The state and the label
    // are read without a step() in between, so the slider has to update both as the key is
    // handled.
    for (int press = 0; press < 3; ++press) QTest::keyClick(padding, Qt::Key_Right);
    QTest::keyClick(padding, Qt::Key_Left);
    EXPECT_EQ(screen->controller().state().page.footer.paddingPx, 37);
    EXPECT_EQ(card.paddingPanel()->padding()->valueText()->text(), "37 px");
    length->setFocus(Qt::TabFocusReason);
    // One step to the left gives 99, which shows that the length started at its full 100.
    QTest::keyClick(length, Qt::Key_Left);
    EXPECT_EQ(screen->controller().state().page.footer.dividerLengthPercent, 99);
    EXPECT_EQ(card.dividerPanel()->length()->valueText()->text(), "99%");
    // End goes to the maximum, and the further Right must leave it at 100 instead of running past
    // it.
    QTest::keyClick(length, Qt::Key_End);
    QTest::keyClick(length, Qt::Key_Right);
    EXPECT_EQ(screen->controller().state().page.footer.dividerLengthPercent, 100) << "no further than 100";
    card.dividerPanel()->clearColorButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card.dividerPanel()->clearColorButton(), Qt::Key_Space);
    step();
    EXPECT_EQ(screen->controller().state().page.footer.dividerColorValue, std::nullopt);
    card.dividerButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card.dividerButton(), Qt::Key_Space);
    step();
    EXPECT_FALSE(card.dividerPanel()->isVisible());
}

// Looks at the screen in the middle of a pick. The checks run inside the answer to the crop
// dialog, since that is when the pick is known to be under way.
TEST_F(PageArtworkCardTest, WhileAPickRunsPickImageShowsProcessingAndSaveAndCancelAreRefused) {
    auto screen = openWithBands();
    // A title and one field make the form fit to be saved. Otherwise Save could be refused for
    // being incomplete, and the test would say nothing about the running pick.
    screen->controller().setTitle("Sports Day");
    screen->controller().addField(FormFieldType::textInput, std::nullopt);
    step();
    PageArtworkCard& card = *screen->page()->headerArtwork();
    inputs.desktop.answerPickImage(pictureFile(test::sunsetPng(800, 300)));
    // Set inside the dialog's answer and checked at the end. If the crop dialog never opened, the
    // expectations in the lambda would be skipped without a failure.
    bool checked = false;
    inputs.desktop.answerModal([&](QDialog& dialog) {
        checked = true;
        // Lets the card catch up with the state before its button is read.
        QApplication::processEvents();
        EXPECT_EQ(card.pickButton()->text(), "Processing...");
        EXPECT_FALSE(card.pickButton()->isEnabled());
        screen->save();
        screen->cancel();
        EXPECT_TRUE(storedTemplates().empty());
        EXPECT_TRUE(routes.isEmpty()) << "Cancel does not leave";
        // Save and Cancel are both refused, yet exactly one message is expected in the list.
        EXPECT_EQ(shown, QStringList{"Please wait until image and file processing finishes."});
        return test::useCroppedImage(dialog);
    });
    QTest::mouseClick(card.pickButton(), Qt::LeftButton);
    ASSERT_TRUE(stepUntil([&] { return !screen->controller().state().isPickingHeaderImage; }));
    step();
    EXPECT_TRUE(checked);
    EXPECT_EQ(card.pickButton()->text(), "Pick Image");
    EXPECT_TRUE(card.pickButton()->isEnabled());
    EXPECT_TRUE(screen->controller().state().canSave());
}

// Compares both bands with reference pictures in every look, a theme combined with a language. The
// header shows a picked picture with its other settings untouched, and the footer shows no picture
// but changed divider, padding and page settings.
TEST_F(PageArtworkCardTest, TheArtworkCardsLookAsDesigned) {
    const QString picture = pictureFile(test::sunsetPng(1654, 328));
    for (const test::Look look : test::kAllLooks) {
        // The theme and the texts are declared before the screen, so they are in place when it is
        // built and are taken down after it is gone.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = openScreen(std::nullopt, {760, 1400});
        FormBuilderController& builder = screen->controller();
        builder.toggleHeader();
        builder.toggleFooter();
        builder.toggleArtworkDivider(PageBand::footer);
        builder.toggleArtworkPadding(PageBand::footer);
        builder.setArtworkPaddingPx(PageBand::footer, 20);
        builder.setArtworkDividerLengthPercent(PageBand::footer, 80);
        builder.setArtworkDividerColor(PageBand::footer, 0xff2e7d32);
        builder.toggleArtworkFirstPageOnly(PageBand::footer);
        step();
        PageArtworkCard& header = *screen->page()->headerArtwork();
        inputs.desktop.answerPickImage(picture);
        inputs.desktop.answerModal(test::useCroppedImage);
        QTest::mouseClick(header.pickButton(), Qt::LeftButton);
        ASSERT_TRUE(stepUntil([&] { return !builder.state().isPickingHeaderImage; }));
        step();
        ASSERT_TRUE(previewReady(header));
        step();
        // Moves the focus off the pick button that was just clicked, so that no focus mark on it
        // gets into the pictures.
        screen->setFocus();
        EXPECT_TRUE(test::matchesThemedReference(screen->page()->headerBand()->grab().toImage(), "builder_header_artwork",
                                                 look.dark, look.malay));
        EXPECT_TRUE(test::matchesThemedReference(screen->page()->footerBand()->grab().toImage(), "builder_footer_artwork",
                                                 look.dark, look.malay));
    }
}

}  // namespace
}  // namespace page_artwork_card_test
}  // namespace sk
