/*
 * Opens the custom footer section with made-up settings and checks what each slot shows for its
 * type, the display mode, the record and the stored files. Settings come from slotOf and footerOf,
 * and the fixture's open() hands them to a new section with callbacks that read and write the
 * fixture's maps. Those callbacks also log which fields were asked for or changed, which lets
 * tests prove that a hidden or untouched slot was left alone. Values and errors must be in the
 * maps before open(), because the section asks for them while it is being shown.
 */
#include "ui/header_footer/custom_footer_section.h"

#include "domain/entities/footer_slots.h"
#include "domain/schema/default_attachments.h"
#include "state/fields/attachment_field_fixture.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/fields/attachments/attachment_add_button.h"
#include "ui/fields/attachments/attachment_field_input.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/attachments/attachment_tile_area.h"
#include "ui/fields/field_input.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/header_footer/custom_footer_block_card.h"
#include "ui/header_footer/footer_field_slot.h"
#include "ui/header_footer/footer_outlined_box.h"
#include "ui/header_footer/footer_signature_input.h"
#include "ui/header_footer/header_image_square.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/platform/scripted_file_picker.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace custom_footer_section_test {
namespace {

using SlotType = FooterContentFieldType;
using Content = FooterFieldSlot::Content;
using Mode = FieldDisplayMode;

// Starts from the default slot for that position, so the field id matches
// defaultFooterFieldId(blockIndex, slotIndex), by which tests look up values and errors. The
// options pass through the sanitizer, so a test works with what the type accepts and not with the
// raw JSON.
FooterContentField slotOf(int blockIndex, int slotIndex, SlotType type, Json options = Json::object()) {
    FooterContentField slot = defaultFooterContentField(blockIndex, slotIndex, type);
    slot.options = sanitizeFooterFieldOptions(type, options);
    return slot;
}

// Settings of `count` visible blocks; each block's slots as given (missing ones default).
CustomFooterSettings footerOf(int count, const QList<QList<FooterContentField>>& slotsByBlock,
                              const QStringList& labels = {}) {
    // Three blocks are always built, even when fewer are to be visible, so a test can fill a
    // hidden block and check that it stays unasked. With a count of 2, the block at index 2 exists
    // with its slots but gets no card.
    CustomFooterSettings settings;
    settings.contentCount = count;
    for (int blockIndex = 0; blockIndex < 3; ++blockIndex) {
        FooterContentBlock block = defaultFooterContentBlock(blockIndex);
        if (blockIndex < labels.size()) block.label = labels[blockIndex];
        if (blockIndex < slotsByBlock.size()) {
            for (int slotIndex = 0; slotIndex < slotsByBlock[blockIndex].size(); ++slotIndex)
                block = withFooterSlot(block, slotIndex, slotsByBlock[blockIndex][slotIndex]);
        }
        settings.blocks.append(block);
    }
    return sanitizeCustomFooterSettings(settings);
}

// The name and type always claim a PNG, whatever the bytes are. That lets a test pass bytes that
// are no picture and have them refused for their content, not for their label.
Json defaultImagesOf(const QByteArray& bytes) {
    return serializeDefaultAttachments(
        {FormFieldDefaultAttachment::fromBytes(bytes, QStringLiteral("crest.png"), QStringLiteral("image/png"))});
}

class CustomFooterSectionTest : public test::AttachmentFieldFixture {
protected:
    CustomFooterSectionTest() { inputs.environment.attachments = &attachmentWork; }
    void settleFrames() {
        // Each turn ends a frame by hand and then runs the event loop. Several turns are needed
        // because work done in one may queue more for the next, such as a layout after a refreshed
        // input.
        for (int turn = 0; turn < 3; ++turn) {
            inputs.frames.endFrame();
            QApplication::processEvents();
        }
    }
    // Shows a footer the way a host would and returns it settled. The callbacks capture this
    // fixture, so the section must not outlive it. Without a record id the section has no record
    // to keep files under, which decides whether drawing and image slots can be worked on.
    std::unique_ptr<CustomFooterSection> open(const CustomFooterSettings& settings, Mode mode,
                                              std::optional<QString> recordId = std::nullopt,
                                              bool attachmentsReadOnly = false) {
        auto section = std::make_unique<CustomFooterSection>(inputs.environment);
        section->resize(700, 400);
        CustomFooterSectionArgs args;
        args.settings = settings;
        args.mode = mode;
        args.recordId = std::move(recordId);
        args.attachmentsReadOnly = attachmentsReadOnly;
        args.valueResolver = [this](const FormField& field) -> std::optional<Json> {
            // Logged before the lookup, so a field without a value counts as asked too. Such a
            // field answers nullopt, which differs from a stored JSON null.
            asked << field.id;
            if (!values.contains(field.id)) return std::nullopt;
            return values.value(field.id);
        };
        args.errorTextResolver = [this](const FormField& field) { return errors.value(field.id); };
        args.onValueChanged = [this](const FormField& field, const std::optional<Json>& value) {
            // Every change is logged, but a change to no value leaves the earlier entry in the
            // map.
            changes << field.id;
            if (value) values.insert(field.id, *value);
        };
        section->showFooter(std::move(args));
        section->show();
        settleFrames();
        return section;
    }
    // The block index counts visible cards, and at() requires it to be within them, so a hidden
    // block cannot be reached this way.
    static FooterFieldSlot* slotAt(const CustomFooterSection& section, int block, int slot) {
        return section.visibleCards().at(block)->slotView(slot);
    }

    test::FieldInputTestEnvironment inputs;
    test::ScriptedFilePicker picker;
    test::ManualAnimation animation;
    // Built from the picker and the animation's seams, so it has to stand after both: members are
    // initialised in the order of their declaration. The constructor body then hands its address
    // to the input environment.
    AttachmentInputEnvironment attachmentWork{services, picker, animation.seams(), {}};
    test::InstalledTheme theme{false};
    QMap<QString, Json> values;
    QMap<QString, QString> errors;
    // Grows over every section a test opens, so a test that cares about one step clears it just
    // before that step.
    QStringList asked;
    QStringList changes;
};

TEST_F(CustomFooterSectionTest, TwoBlocksStackUnderLeftAndRightAndHiddenOnesAreNotAsked) {
    auto section = open(footerOf(2, {{slotOf(0, 0, SlotType::emptySpace), slotOf(0, 1, SlotType::textInput)},
                                     {slotOf(1, 0, SlotType::textInput)},
                                     {slotOf(2, 0, SlotType::textInput)}},
                                 {"", " Principal "}),
                        Mode::fill, "draft:t1");
    const QList<CustomFooterBlockCard*> cards = section->visibleCards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->heading()->text(), "Left");
    EXPECT_EQ(cards[1]->heading()->text(), "Principal") << "the label trimmed";
    // The + 1 turns the strict comparison into "ends at or above the next card's top", so cards
    // that touch still count as stacked.
    EXPECT_LT(cards[0]->y() + cards[0]->height(), cards[1]->y() + 1) << "stacked";
    // Object names count blocks from one, while the settings and the cards count from zero.
    EXPECT_EQ(cards[0]->objectName(), "custom-footer-preview-footer-block-1");
    EXPECT_FALSE(slotAt(*section, 0, 0)->isVisible()) << "an empty space on top shows nothing";
    EXPECT_EQ(slotAt(*section, 0, 1)->content(), Content::input);
    EXPECT_FALSE(slotAt(*section, 0, 2)->isVisible()) << "none shows nothing";
    // The third block does have a text slot of its own, so only its being hidden can keep this id
    // out of the log.
    EXPECT_FALSE(asked.contains(defaultFooterFieldId(2, 0))) << "a hidden block is never asked";
}

TEST_F(CustomFooterSectionTest, AnEmptyLabelReadsDisplayedTextAndShowsNoErrorInEveryMode) {
    // Both the label and the text input below it get an error. The input is the counter-check: its
    // "Required" proves that errors reach the slots, so the label's silence is its own doing.
    errors.insert(defaultFooterFieldId(0, 1), QStringLiteral("Required"));
    errors.insert(defaultFooterFieldId(0, 2), QStringLiteral("Required"));
    for (const Mode mode : {Mode::builderPreview, Mode::fill, Mode::locked}) {
        auto section = open(footerOf(1, {{slotOf(0, 0, SlotType::label, {{"text", "  "}}),
                                          slotOf(0, 1, SlotType::label),
                                          slotOf(0, 2, SlotType::textInput)}}),
                            mode, "draft:t1");
        EXPECT_EQ(slotAt(*section, 0, 0)->text()->text(), "Displayed text") << toText(mode).toStdString();
        EXPECT_FALSE(slotAt(*section, 0, 1)->errorText()->isVisible()) << "a label never shows an error";
        EXPECT_EQ(slotAt(*section, 0, 2)->errorText()->text(), "Required");
    }
}

TEST_F(CustomFooterSectionTest, DrawingAndImageSlotsShowByModeAndRecord) {
    const FooterContentField drawing = slotOf(0, 0, SlotType::drawing);
    const FooterContentField lockedImage =
        slotOf(1, 0, SlotType::image, {{"defaultImages", defaultImagesOf(test::sunsetPng(40, 40))},
                                       {"allowDefaultEdits", false}});
    const FooterContentField bareImage = slotOf(2, 0, SlotType::image);
    const CustomFooterSettings settings = footerOf(3, {{drawing}, {lockedImage}, {bareImage}});
    // One row per state and one column per slot. The drawing needs a record to become a pad, and
    // turns into an input once locked. The image whose default may not be edited stays a static
    // picture throughout. The image without a default is static until there is a record, then
    // becomes an input.
    const struct {
        Mode mode;
        std::optional<QString> record;
        Content drawing;
        Content locked;
        Content bare;
    } rows[] = {
        {Mode::builderPreview, std::nullopt, Content::drawingPlaceholder, Content::staticImage, Content::staticImage},
        {Mode::fill, std::nullopt, Content::drawingPlaceholder, Content::staticImage, Content::staticImage},
        {Mode::fill, QStringLiteral("draft:t1"), Content::signaturePad, Content::staticImage, Content::input},
        {Mode::locked, QStringLiteral("r-1"), Content::input, Content::staticImage, Content::input},
    };
    for (const auto& row : rows) {
        auto section = open(settings, row.mode, row.record);
        const std::string when = toText(row.mode).toStdString() + (row.record ? " with a record" : "");
        EXPECT_EQ(slotAt(*section, 0, 0)->content(), row.drawing) << when;
        EXPECT_EQ(slotAt(*section, 1, 0)->content(), row.locked) << when;
        EXPECT_EQ(slotAt(*section, 2, 0)->content(), row.bare) << when;
        if (row.drawing == Content::drawingPlaceholder) {
            EXPECT_EQ(slotAt(*section, 0, 0)->drawingPlaceholder()->text(), "Draw signature here") << when;
        }
        // Holds in every row, because the default picture cannot be changed: it is shown, and no
        // button to add another appears.
        EXPECT_TRUE(slotAt(*section, 1, 0)->imageSquare()->showsPicture()) << when;
        EXPECT_FALSE(slotAt(*section, 1, 0)->addImageButton()->isVisible()) << when;
        if (row.bare == Content::staticImage) {
            EXPECT_FALSE(slotAt(*section, 2, 0)->imageSquare()->showsPicture()) << when;
            QPushButton* add = slotAt(*section, 2, 0)->addImageButton();
            // The button is there to show what the slot will offer, but it stays disabled while
            // there is no record to add a picture to.
            EXPECT_TRUE(add->isVisible() && !add->isEnabled()) << when;
            EXPECT_EQ(add->text(), "Add Image");
        }
    }
}

TEST_F(CustomFooterSectionTest, TheLockedViewShowsTheStoredDrawingThroughTheAttachmentInput) {
    const AttachmentLink drawing = store(pngBytes(Qt::black), "signature.jpg", std::nullopt, "image/png",
                                         defaultFooterFieldId(0, 0));
    // An attachment field's value is a list of file hashes. The file is stored under the same
    // field id, so the value and the stored link agree.
    values.insert(defaultFooterFieldId(0, 0), Json::array({drawing.sha256.toStdString()}));
    auto section = open(footerOf(1, {{slotOf(0, 0, SlotType::drawing)}}), Mode::locked, QString(kRecord));
    FooterFieldSlot* slot = slotAt(*section, 0, 0);
    ASSERT_EQ(slot->content(), Content::input);
    auto* input = dynamic_cast<AttachmentFieldInput*>(slot->input()->input());
    ASSERT_NE(input, nullptr);
    // The tile appears some turns after the section is shown, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(settleUntil([input] { return input->tileArea()->storedTiles().size() == 1; }));
}

TEST_F(CustomFooterSectionTest, FilesKeptAsStoredShowTheDrawingAndImageReadOnlyWhileTheTextStaysEditable) {
    const AttachmentLink drawing = store(pngBytes(Qt::black), "signature.jpg", std::nullopt, "image/png",
                                         defaultFooterFieldId(0, 0));
    values.insert(defaultFooterFieldId(0, 0), Json::array({drawing.sha256.toStdString()}));
    // The last argument keeps attachments read-only. In fill mode with a record the drawing slot
    // would otherwise be a signature pad, as in the table above, so a plain input here shows that
    // the flag took effect.
    auto section = open(footerOf(3, {{slotOf(0, 0, SlotType::drawing)}, {slotOf(1, 0, SlotType::image)},
                                     {slotOf(2, 0, SlotType::textInput)}}),
                        Mode::fill, QString(kRecord), true);
    FooterFieldSlot* signature = slotAt(*section, 0, 0);
    ASSERT_EQ(signature->content(), Content::input) << "the stored drawing, not the pad";
    auto* stored = dynamic_cast<AttachmentFieldInput*>(signature->input()->input());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->args().mode, Mode::locked);
    ASSERT_TRUE(settleUntil([stored] { return stored->tileArea()->storedTiles().size() == 1; }));
    auto* image = dynamic_cast<AttachmentFieldInput*>(slotAt(*section, 1, 0)->input()->input());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->args().mode, Mode::locked);
    // Passes both when the input has no add button at all and when it has one that is hidden.
    EXPECT_FALSE(image->addButton() && image->addButton()->isVisible()) << "no picture can be added";
    // The section itself is still in fill mode; the flag locks the attachment slots and leaves the
    // text slot editable.
    EXPECT_EQ(slotAt(*section, 2, 0)->input()->input()->args().mode, Mode::fill);
}

TEST_F(CustomFooterSectionTest, ADefaultImageAboveTwoMebibytesOrNoPictureShowsThePlaceholder) {
    // Two mebibytes are 2,097,152 bytes, so the filler alone is one byte over and the picture in
    // front adds more. Because the data starts with a real PNG, it is the size that rules it out,
    // while the second case is small but cannot be decoded.
    const QByteArray huge = test::sunsetPng(10, 10) + QByteArray(2'097'153, 'x');
    for (const QByteArray& bytes : {huge, QByteArray("not a picture")}) {
        auto section = open(footerOf(1, {{slotOf(0, 0, SlotType::image, {{"defaultImages", defaultImagesOf(bytes)}})}}),
                            Mode::builderPreview);
        HeaderImageSquare* square = slotAt(*section, 0, 0)->imageSquare();
        ASSERT_NE(square, nullptr);
        EXPECT_FALSE(square->showsPicture()) << bytes.size();
        EXPECT_EQ(square->placeholderText(), "Add square image");
    }
}

TEST_F(CustomFooterSectionTest, TypingInOneSlotShowsOnlyThatSlotAgain) {
    auto section = open(footerOf(2, {{slotOf(0, 0, SlotType::textInput)}, {slotOf(1, 0, SlotType::textInput)}}),
                        Mode::fill, "draft:t1");
    // Kept to compare the address later: a rebuilt input would be another object even if it looked
    // the same.
    FieldInput* other = slotAt(*section, 1, 0)->input()->input();
    auto* box = slotAt(*section, 0, 0)->input()->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, "Aminah");
    // Showing the section and typing have already asked for fields. Clearing here leaves just the
    // questions raised by the refresh, so the check on the other slot means something.
    asked.clear();
    section->refreshField(defaultFooterFieldId(0, 0));  // as the host does for each change
    settleFrames();
    EXPECT_EQ(values.value(defaultFooterFieldId(0, 0)), Json("Aminah"));
    // Each key press is a change of its own, and "Aminah" has six letters.
    EXPECT_EQ(changes.count(defaultFooterFieldId(0, 0)), 6);
    EXPECT_TRUE(asked.contains(defaultFooterFieldId(0, 0)));
    EXPECT_FALSE(asked.contains(defaultFooterFieldId(1, 0))) << "the other slot is not asked again";
    EXPECT_EQ(slotAt(*section, 1, 0)->input()->input(), other) << "and keeps its input";
    // The refresh must not reset the box the user is typing in.
    EXPECT_EQ(box->text(), "Aminah");
}

TEST_F(CustomFooterSectionTest, TheSectionLooksAsDesignedInEachMode) {
    // Stored once before the loops, because every look uses the same drawing in its locked round.
    const AttachmentLink drawing = store(pngBytes(Qt::black, {120, 40}), "signature.jpg", std::nullopt, "image/png",
                                         defaultFooterFieldId(0, 0));
    const CustomFooterSettings settings =
        footerOf(2,
                 {{slotOf(0, 0, SlotType::drawing), slotOf(0, 1, SlotType::textInput, {{"hintText", "Name"}})},
                  {slotOf(1, 0, SlotType::image, {{"defaultImages", defaultImagesOf(test::sunsetPng(60, 60))}}),
                   slotOf(1, 1, SlotType::label, {{"text", "Principal"}}),
                   slotOf(1, 2, SlotType::dropdown, {{"choices", {"Approved", "Pending"}}})}},
                 {"Class Teacher", ""});
    for (const test::Look look : test::kAllLooks) {
        // The theme and the texts are installed before the section is opened, and they last until
        // all three modes of this look have been compared.
        const test::InstalledTheme themed(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        for (const Mode mode : {Mode::builderPreview, Mode::fill, Mode::locked}) {
            // The map is shared by all rounds, so it is emptied first; a drawing left from a
            // locked round would otherwise be offered to the next look's preview and fill rounds.
            values.clear();
            if (mode == Mode::locked)
                values.insert(defaultFooterFieldId(0, 0), Json::array({drawing.sha256.toStdString()}));
            auto section = open(settings, mode, mode == Mode::builderPreview ? std::nullopt : std::optional<QString>(kRecord));
            // Width stays at the 700 that open() gave, while the height follows the content, so no
            // mode's picture is cut off or padded with empty space.
            section->resize(700, section->sizeHint().height());
            // A focused text box would draw its blinking caret, and the screenshot would then
            // depend on the moment it was taken.
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            settleUntil([&] { return true; });
            settleFrames();
            EXPECT_TRUE(test::matchesThemedReference(section->grab().toImage(),
                                                     QStringLiteral("custom_footer_section_%1").arg(toText(mode).section('.', 1)),
                                                     look.dark, look.malay))
                << test::lookName(look) << " " << toText(mode).toStdString();
        }
    }
}

}  // namespace
}  // namespace custom_footer_section_test
}  // namespace sk
