/*
 * Walks through the real form builder screen as a user would, once by mouse and once by keyboard.
 * The long test names a form, adds a field, writes a note with text and a picture, tints the
 * background and saves; it then closes the screen, opens the stored form in a new one and looks
 * for the same things there, down to the revision history. Answers to dialogs and to the picture
 * picker are left with inputs.desktop before the press that asks for them. The short test covers a
 * form that has no history yet.
 */
#include "features/builder/builder_basic_info_card.h"
#include "features/builder/builder_field_list.h"
#include "features/builder/builder_info_drawer.h"
#include "features/builder/builder_layout_options.h"
#include "features/builder/builder_page.h"
#include "features/builder/form_builder_screen_fixture.h"
#include "features/builder/form_style_dialog.h"
#include "support/temp_dir.h"
#include "ui/drawers/form_info_cards.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/field_settings/field_type_chip.h"
#include "ui/field_settings/field_type_selector.h"
#include "ui/form_note/form_note_editor_card.h"
#include "ui/form_note/form_note_image_block_editor.h"
#include "ui/form_note/form_note_reorderable_list.h"
#include "ui/form_note/form_note_text_block_editor.h"
#include "ui/sheets/form_revision_history_sheet.h"
#include "ui/sheets/form_revision_list_model.h"
#include "ui/widgets/decor/form_background_body.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace form_builder_info_road_test {
namespace {

// Both colours have the alpha byte FF on top, in the ARGB layout that QColor::fromRgba reads, so
// they come back from the dialog unchanged.
constexpr std::uint32_t kBlue = 0xFF2196F3u;
constexpr std::uint32_t kPink = 0xFFE91E63u;

class FormBuilderInfoRoadTest : public test::FormBuilderRoadFixture {
protected:
    // The two ways differ in how the input gets its focus; the characters are then sent as key
    // presses either way.
    void typeInto(QWidget* input, const QString& text) {
        if (byKeyboard()) input->setFocus(Qt::TabFocusReason);
        else QTest::mouseClick(input, Qt::LeftButton);
        QTest::keyClicks(input, text);
        step();
    }
    // Makes the screen the active window and lets Qt deal with that before the next input. It is
    // needed again after a dialog, because the handler for the field dialog activates the dialog
    // itself.
    void activate(QWidget& screen) {
        QApplication::setActiveWindow(&screen);
        QApplication::processEvents();
    }

    test::TempDir folder;
};

TEST_P(FormBuilderInfoRoadTest, ATeacherWritesTheNotePicksAPictureTintsTheFormAndFindsItAllAgain) {
    auto screen = openScreen();
    BuilderPage& page = *screen->page();
    typeInto(page.basicInfo()->nameField()->lineEdit(), "Field Trip");
    // Must come before the press on the add button, which opens the dialog. The handler stands in
    // for the user while the dialog is open and returns the dialog's own result.
    inputs.desktop.answerModal([](QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        // The cast to a reference throws if some other dialog opens, so a wrong dialog cannot pass
        // unnoticed.
        QTest::mouseClick(dynamic_cast<FieldTypeSelectorDialog&>(dialog).selector()->chip(FormFieldType::textInput),
                          Qt::LeftButton);
        return dialog.result();
    });
    press(page.addFieldButton());
    activate(*screen);

    (*appBarOf(kNewFormBuilderRoutePath)->secondary->onPressed)();
    step();
    BuilderInfoDrawer& drawer = *page.infoDrawer();
    ASSERT_TRUE(drawer.isVisible());
    FormNoteEditorCard& note = *drawer.noteEditor();
    press(note.addTextButton());
    auto* text = dynamic_cast<FormNoteTextBlockEditor*>(note.list()->editors().at(0));
    ASSERT_NE(text, nullptr);
    // The editor's field may be built on a multi-line or a single-line input, so the text goes to
    // whichever of the two exists.
    typeInto(text->field()->plainTextEdit() ? static_cast<QWidget*>(text->field()->plainTextEdit())
                                            : text->field()->lineEdit(),
             "Bring a hat");
    press(note.addImageButton());
    auto* image = dynamic_cast<FormNoteImageBlockEditor*>(note.list()->editors().at(1));
    ASSERT_NE(image, nullptr);
    const QString picture = QString::fromStdString((folder / "bus.png").string());
    writePicture(picture);
    // Left before the attach button is pressed, since the press asks for the file.
    inputs.desktop.answerPickImage(picture);
    press(image->attachButton());
    // The picture is prepared in the background, so the test waits for the end of the selection
    // before it looks at the block and goes on to save.
    ASSERT_TRUE(stepUntil([&] { return !screen->controller().state().isSelectingFormNoteImage; }));
    step();
    ASSERT_EQ(screen->controller().state().formNote.blocks.size(), 2);
    ASSERT_TRUE(std::get<FormNoteImageBlock>(screen->controller().state().formNote.blocks[1]).isReady());

    inputs.desktop.answerModal([](QDialog& dialog) {
        auto& style = dynamic_cast<FormStyleDialog&>(dialog);
        // The teacher's colour choices, as the colour dialog hands them over.
        style.primaryField()->setColor(QColor::fromRgba(kBlue));
        // The gradient is switched on before the second colour is set; both colours are expected
        // in the stored form further down.
        style.gradientButton()->click();
        style.secondaryField()->setColor(QColor::fromRgba(kPink));
        style.saveButton()->click();
        return dialog.result();
    });
    press(page.layoutOptions()->styleButton());
    // The tint shows on the page at once, while the change is still unsaved.
    EXPECT_TRUE(page.background()->isTinted());
    EXPECT_TRUE(screen->controller().state().hasUnsavedChanges);

    activate(*screen);
    // The shortcut goes to the widget that has the focus, or to the screen if none has it, because
    // QTest needs a widget to send keys to.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen.get(), Qt::Key_S,
                    Qt::ControlModifier);
    step();
    ASSERT_EQ(storedTemplates().size(), 1u);
    // A copy, so its id and colours can still be read after the screen is gone.
    const FormTemplate stored = storedTemplates().front();
    EXPECT_FALSE(drawer.isVisible()) << "a save closes the drawer";
    EXPECT_EQ(stored.backgroundStartColorValue, kBlue);
    EXPECT_EQ(stored.backgroundEndColorValue, kPink);
    // The first screen is closed before the second opens, so what the second shows has come from
    // the store and not from a live controller.
    screen.reset();

    auto edit = openStoredScreen(stored.id);
    BuilderPage& editPage = *edit->page();
    EXPECT_TRUE(editPage.background()->isTinted());
    EXPECT_EQ(editPage.background()->endColor(), kPink);
    (*appBarOf(formBuilderRoutePath(stored.id))->secondary->onPressed)();
    step();
    BuilderInfoDrawer& editDrawer = *editPage.infoDrawer();
    const FormNote& shownNote = editDrawer.noteEditor()->note();
    ASSERT_EQ(shownNote.blocks.size(), 2);
    EXPECT_EQ(std::get<FormNoteTextBlock>(shownNote.blocks[0]).markdown, "Bring a hat");
    EXPECT_TRUE(std::get<FormNoteImageBlock>(shownNote.blocks[1]).isReady());

    // The fourth row of the summary is the one that opens the history.
    FormInfoDetailRow* author = editDrawer.summary()->rows().at(3);
    ASSERT_TRUE(author->isTappable());
    // The checks on the sheet sit inside the handler and would be skipped silently if no dialog
    // opened; this flag makes that case fail.
    bool sheetShown = false;
    inputs.desktop.answerModal([&sheetShown](QDialog& dialog) {
        auto& sheet = dynamic_cast<FormRevisionHistorySheet&>(dialog);
        sheetShown = true;
        // The form was saved once, so there is one revision and its heading starts with v1.
        EXPECT_EQ(sheet.model()->rowCount(), 1);
        EXPECT_EQ(sheet.formTitleText()->text(), "Field Trip");
        EXPECT_EQ(sheet.model()->index(0).data(FormRevisionListModel::HeadingRole).toString(), "v1 · Anonymous");
        return int(QDialog::Rejected);
    });
    if (byKeyboard()) {
        author->setFocus(Qt::TabFocusReason);
        QTest::keyClick(author, Qt::Key_Return);
    } else {
        QTest::mouseClick(author, Qt::LeftButton);
    }
    EXPECT_TRUE(sheetShown);
}

// The values hold for the whole suite, including the test below, because GoogleTest puts tests and
// parameters together when the program starts.
INSTANTIATE_TEST_SUITE_P(Ways, FormBuilderInfoRoadTest, testing::Values(false, true),
                         [](const auto& testRow) { return testRow.param ? "ByKeyboard" : "ByMouse"; });

TEST_P(FormBuilderInfoRoadTest, ANewFormHasNoHistoryToOpen) {
    auto screen = openScreen();
    // Called directly on a form that was never saved; an empty list of asked dialogs shows that no
    // sheet was opened.
    screen->openRevisionHistory();
    EXPECT_TRUE(inputs.desktop.asked().empty());
}

}  // namespace
}  // namespace form_builder_info_road_test
}  // namespace sk
