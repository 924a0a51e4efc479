/*
 * Drives a FooterFieldEditor through its own controls and checks the FooterContentField values it
 * reports. open() builds and shows the editor and records its fieldChanged and pickImageRequested
 * signals; chooseType() and press() then act as a user would, and options() reads the newest
 * report. Reports and picks live in the fixture and gather over a whole test, so the checks look
 * at the last report after each step. The final test needs no widget: it shows which types
 * sanitizedFooterSlot() replaces at each position.
 */
#include "features/builder/footer_field_editor.h"

#include "features/builder/custom_footer_editing.h"
#include "ui/installed_theme.h"
#include "ui/header_footer/header_image_square.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace footer_field_editor_test {
namespace {

using SlotType = FooterContentFieldType;

// No event loop runs in these tests, so events are delivered by hand. Further turns let events
// posted during the first one arrive before the checks.
void settle() {
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
}

// The field goes through sanitizedFooterSlot(), so the returned type can differ from the one asked
// for: an image at slot index 1 comes back as none. The id and the sanitizing must use the same
// position.
FooterContentField slotOf(SlotType type, int slotIndex = 0, Json options = Json::object(), bool required = false) {
    FooterContentField field;
    field.id = defaultFooterFieldId(0, slotIndex);
    field.type = type;
    field.required = required;
    field.options = std::move(options);
    return sanitizedFooterSlot(field, 0, slotIndex);
}

class FooterFieldEditorTest : public testing::Test {
protected:
    FooterFieldEditor& open(const FooterContentField& field, int slotIndex = 0) {
        // A second open() destroys the previous editor, so a reference from an earlier call must
        // not be used afterwards. The recorded reports and picks are not cleared.
        editor = std::make_unique<FooterFieldEditor>(field, 2, 0, slotIndex);
        QObject::connect(editor.get(), &FooterFieldEditor::fieldChanged, editor.get(),
                         [this](const FooterContentField& reported) { reports.append(reported); });
        QObject::connect(editor.get(), &FooterFieldEditor::pickImageRequested, editor.get(),
                         [this](const QString& fieldId) { picks.append(fieldId); });
        editor->resize(600, 700);
        // The tests check isVisible(), which is true only once the window itself is shown.
        editor->show();
        settle();
        return *editor;
    }
    // Chooses the type by its name, as a choice made in the open list does.
    void chooseType(const QString& name) {
        QComboBox* type = editor->typeChoice();
        const int target = type->findText(name);
        // findText() gives -1 for a type the slot does not offer. The ASSERT leaves only this
        // helper; the calling test runs on.
        ASSERT_GE(target, 0) << name.toStdString();
        type->setCurrentIndex(target);
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user, so the signal is sent here.
        Q_EMIT type->activated(target);
        settle();
    }
    // Space flips the toggle, so the same call turns an option on and, the next time, off again.
    void press(const char* key) {
        ToggleTextButton* toggle = editor->toggle(QLatin1String(key));
        ASSERT_NE(toggle, nullptr) << key;
        toggle->setFocus();
        QTest::keyClick(toggle, Qt::Key_Space);
        settle();
    }
    // Needs at least one report, so call it only after a change. The reference points into the
    // newest report; read it before the next change appends another.
    const Json& options() const { return reports.last().options; }

    // Declared before the editor so that the theme is installed first and is removed only after
    // the widget is gone.
    test::InstalledTheme theme{false};
    std::unique_ptr<FooterFieldEditor> editor;
    QList<FooterContentField> reports;
    QStringList picks;
};

// Only the top slot offers Image and Drawing, and its empty choice is called "Empty Space" where
// the lower two say "None".
TEST_F(FooterFieldEditorTest, EachSlotOffersItsTypesUnderItsPositionAndSlotLabels) {
    const struct {
        int slotIndex;
        QStringList types;
        const char* heading;
        const char* typeLabel;
    } rows[] = {
        {0, {"Empty Space", "Text Input", "Label", "Dropdown", "Image", "Drawing"}, "Left - Top Field",
         "Left - Top Field Type"},
        {1, {"None", "Text Input", "Label", "Dropdown"}, "Left - Middle Field", "Left - Middle Field Type"},
        {2, {"None", "Text Input", "Label", "Dropdown"}, "Left - Bottom Field", "Left - Bottom Field Type"},
    };
    for (const auto& row : rows) {
        FooterFieldEditor& shown = open(defaultFooterContentField(0, row.slotIndex), row.slotIndex);
        QStringList offered;
        // The texts are collected in list order, so a wrong order fails as well as a missing type.
        for (int i = 0; i < shown.typeChoice()->count(); ++i) offered << shown.typeChoice()->itemText(i);
        EXPECT_EQ(offered, row.types) << row.slotIndex;
        EXPECT_EQ(shown.heading()->text(), row.heading);
        EXPECT_EQ(shown.typeChoice()->accessibleName(), row.typeLabel);
        EXPECT_FALSE(shown.toggle("required")->isVisible()) << "empty space and none are never filled";
        EXPECT_EQ(shown.note()->text(), row.slotIndex == 0 ? "This slot stays empty in the footer layout."
                                                           : "This slot is hidden from the footer layout.");
    }
}

// The slot starts as a required text input with two options. Each change of type must drop the old
// options, while `required` survives from text input to dropdown and is lost at the label.
TEST_F(FooterFieldEditorTest, ATypeChangeStartsFromFreshOptionsAndKeepsRequiredOnlyForFilledTypes) {
    open(slotOf(SlotType::textInput, 1, {{"hintText", "Name"}, {"alphabetsOnly", true}}, true), 1);
    chooseType("Dropdown");
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last().type, SlotType::dropdown);
    EXPECT_TRUE(reports.last().required) << "a dropdown is filled too";
    EXPECT_EQ(options(), Json({{"choices", Json::array()}})) << "the text input's options are gone";
    chooseType("Text Input");
    EXPECT_EQ(options(), Json::object()) << "back to text input starts empty";
    EXPECT_EQ(editor->box(FooterBox::hintText)->lineEdit()->text(), "");
    chooseType("Label");
    EXPECT_FALSE(reports.last().required);
    EXPECT_EQ(reports.last().id, defaultFooterFieldId(0, 1)) << "the id stays";
}

TEST_F(FooterFieldEditorTest, TheWritersStoreWhatTheBoxesAndTogglesSay) {
    open(slotOf(SlotType::dropdown, 0), 0);
    QPlainTextEdit* choices = editor->box(FooterBox::choices)->plainTextEdit();
    ASSERT_NE(choices, nullptr);
    choices->setFocus();
    // The keys give three lines, "A", an empty one and " B ". The stored list is ["A", "B"]: the
    // empty line is dropped and the blanks around B are trimmed.
    QTest::keyClicks(choices, "A");
    QTest::keyClick(choices, Qt::Key_Return);
    QTest::keyClick(choices, Qt::Key_Return);
    QTest::keyClicks(choices, " B ");
    settle();
    EXPECT_EQ(options()["choices"], Json({"A", "B"}));
    press("searchable");
    EXPECT_EQ(options()["searchable"], true);
    press("searchable");
    // Switching this option off removes its key instead of storing false.
    EXPECT_FALSE(options().contains("searchable"));

    chooseType("Text Input");
    QLineEdit* min = editor->box(FooterBox::minLength)->lineEdit();
    min->setFocus();
    QTest::keyClicks(min, "3");
    settle();
    EXPECT_EQ(options()["minLength"], 3);
    QTest::keyClick(min, Qt::Key_Backspace);
    settle();
    EXPECT_FALSE(options().contains("minLength")) << "a cleared length is removed";
    // Three presses in all: letters on, then digits on with letters off, then letters on with
    // digits off. The exclusion must work both ways.
    press("alphabetsOnly");
    press("numbersOnly");
    EXPECT_EQ(options()["numbersOnly"], true);
    EXPECT_FALSE(options().contains("alphabetsOnly")) << "letters and digits exclude each other";
    press("alphabetsOnly");
    EXPECT_FALSE(options().contains("numbersOnly"));
    EXPECT_FALSE(editor->box(FooterBox::regexPattern)->isVisible());
    // The pattern box is hidden until the filter is on, so the filter is switched on before typing
    // into it.
    press("regexFilterEnabled");
    EXPECT_TRUE(editor->box(FooterBox::regexPattern)->isVisible());
    QLineEdit* pattern = editor->box(FooterBox::regexPattern)->lineEdit();
    pattern->setFocus();
    QTest::keyClicks(pattern, "[A-Z]+");
    settle();
    EXPECT_EQ(options()["regexPattern"], "[A-Z]+");
    press("regexFilterEnabled");
    EXPECT_FALSE(options().contains("regexPattern")) << "the pattern goes with the filter";
}

// This toggle is already on in a fresh slot, so its first press turns it off and must write an
// explicit false. cameraCapture works the other way: its first press stores true.
TEST_F(FooterFieldEditorTest, AFreshImageSlotsFirstAllowDefaultEditsPressStoresFalse) {
    open(slotOf(SlotType::image, 0), 0);
    EXPECT_TRUE(editor->toggle("allowDefaultEdits")->isSelected());
    EXPECT_FALSE(editor->removeButton()->isVisible()) << "no default picture yet";
    EXPECT_FALSE(editor->imageSquare()->showsPicture());
    press("allowDefaultEdits");
    EXPECT_EQ(options()["allowDefaultEdits"], false);
    press("cameraCapture");
    EXPECT_EQ(options()["cameraCapture"], true);
    editor->pickButton()->setFocus();
    QTest::keyClick(editor->pickButton(), Qt::Key_Space);
    EXPECT_EQ(picks, QStringList{defaultFooterFieldId(0, 0)});
    // Nothing here answers the pick request, so the test switches the busy state on itself.
    editor->showPicking(true);
    EXPECT_FALSE(editor->pickButton()->isEnabled());
    EXPECT_EQ(editor->pickButton()->text(), "Processing...");
}

// An empty slot has two spellings by position: emptySpace at index 0, none at 1 and 2. The last
// line shows that a drawing is kept where it is allowed.
TEST_F(FooterFieldEditorTest, AStoredMiddleImageReadsAsNoneAndATopNoneAsEmptySpace) {
    EXPECT_EQ(slotOf(SlotType::image, 1).type, SlotType::none);
    EXPECT_EQ(slotOf(SlotType::drawing, 2).type, SlotType::none);
    EXPECT_EQ(slotOf(SlotType::none, 0).type, SlotType::emptySpace);
    EXPECT_EQ(slotOf(SlotType::drawing, 0).type, SlotType::drawing);
}

}  // namespace
}  // namespace footer_field_editor_test
}  // namespace sk
