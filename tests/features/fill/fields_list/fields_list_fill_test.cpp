/*
 * Runs the fields list inside a real form fill, to check that answers, notes and note images end
 * up where the fill keeps them. The block comes from fillFieldsListBuilder, so an edit travels
 * from the table through the block into the session's common values, while images are stored as
 * attachments under a field id made for each row. A second case builds the block by hand without a
 * record, where notes work but images are not offered.
 */
#include "features/fill/class_selector/class_selector_block_fixture.h"
#include "features/fill/class_selector/class_selector_note_images.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/focused_keys.h"
#include "features/fill/fields_list/fields_list_block.h"
#include "features/fill/fields_list/fields_list_host_views.h"
#include "features/fill/fields_list/fields_list_open_rows.h"
#include "state/fields/attachment_field_controller.h"
#include "ui/widgets/text/app_text_field.h"

#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace fields_list_fill_test {
namespace {

using test::fieldOf;
using test::pickedBytes;
using test::templateOf;

// A fields list on the fill of a form, as the form body's builder makes it: its value is the
// fill session's common value, its row notes' images belong to the fill's draft.
class FieldsListFillTest : public test::ClassSelectorBlockFixture, public test::FocusedKeys {
protected:
    FieldsListBlock& hostList(const char* options) {
        takeNoteImages();
        start(templateOf("t1", {fieldOf("fl", FormFieldType::fieldsList, options)}));
        // The builder's result is cast without a check, so the template's first field has to be
        // the fields list.
        auto* made = static_cast<FieldsListBlock*>(fillFieldsListBuilder(fill(), env.environment)(state().formTemplate.fields.front(), 1));
        page = std::make_unique<QScrollArea>();
        // The block is owned by the page through its layout, so the list pointer lasts only as
        // long as the page.
        page->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* column = new QVBoxLayout(inner);
        column->addWidget(made);
        column->addStretch(1);
        page->setWidget(inner);
        page->resize(560, 900);
        page->show();
        QApplication::setActiveWindow(page.get());
        list = made;
        settleUntil([] { return true; });
        return *made;
    }
    // Gives a null Json as long as nothing has been answered, because then the session has no
    // entry for fl.
    Json commonValue() {
        const Json& values = state().commonValues;
        return values.contains("fl") ? values.at("fl") : Json();
    }
    FieldsListBlock* list = nullptr;
};

const char* const kWithImages = R"({"version":1,"fieldType":"numeric","allowRowNote":true,)"
                                R"("allowNoteImageAttachments":true,"maxNoteImageAttachments":2,)"
                                R"("items":[{"id":"r1","label":"Reading"},{"id":"r2","label":"Writing"}]})";

TEST_F(FieldsListFillTest, AnswersAndNotesGoToTheFillAndTheImageButtonPicksImagesForTheRowsOwnField) {
    hostList(kWithImages);
    list->table()->setFocus(Qt::TabFocusReason);
    list->table()->setCurrentIndex(list->tableModel().index(0, ClassSelectorStudentTableModel::nameColumn));
    // From the label, Tab goes to the answer cell of the same row, and Return after typing ends
    // the edit.
    press(Qt::Key_Tab);
    type("12");
    press(Qt::Key_Return);
    EXPECT_EQ(commonValue().at("valuesByItemId").at("r1"), Json(12));
    EXPECT_EQ(commonValue().at("version"), 1);

    list->table()->setCurrentIndex(list->tableModel().index(1, ClassSelectorStudentTableModel::nameColumn));
    list->table()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ClassSelectorStudentNoteRow* note = list->openRows().noteOf("r2");
    ASSERT_NE(note, nullptr);
    // The focus may reach the note's editor only after some turns of the event loop, and keys
    // typed earlier would go to another widget.
    ASSERT_TRUE(settleUntil([&] { return note->editor()->input()->hasFocus(); }));
    type("Neat");
    EXPECT_EQ(commonValue().at("notesByItemId").at("r2"), "Neat");

    ClassSelectorNoteImages* images = list->openRows().imagesOf("r2");
    ASSERT_NE(images, nullptr);
    ASSERT_TRUE(settleUntil([&] { return images->controller().isLoaded() && images->addButton()->isEnabled(); }));
    QFile leaf(QStringLiteral(SK_FIXTURES_DIR "/features/note_image_leaf.png"));
    ASSERT_TRUE(leaf.open(QIODevice::ReadOnly));
    // The picked file is queued before the button is pressed, since the press is what asks the
    // picker.
    picker.answer({pickedBytes("leaf.png", leaf.readAll())});
    images->addButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    // The id joins a fixed prefix, the list's id and the row's id, which keeps the images of r2
    // apart from those of r1.
    const QString fieldId = QStringLiteral("fields-list-note-image:fl:r2");
    // Storing takes a while, so this waits for both signs that it is finished: one attachment in
    // the draft and a controller that is no longer busy.
    ASSERT_TRUE(settleUntil([&] {
        const auto stored = attachments().getAttachmentsForField(fieldId, state().attachmentDraftRecordId());
        return stored.isSuccess() && stored.value().size() == 1 && !images->controller().state().busy;
    }));
    // The options allow two images and the row had none, so the picker was asked for several files
    // at once.
    EXPECT_TRUE(picker.asked().front().many) << "room for two";
    EXPECT_TRUE(list->tableModel().hasNote(1));
}

TEST_F(FieldsListFillTest, WithoutARecordARowNoteShowsItsTextAndNoImages) {
    start(templateOf("t1", {fieldOf("fl", FormFieldType::fieldsList, kWithImages)}));
    // The fourth input is the record id, left empty here, and there are no callbacks, so nothing
    // is sent to the fill.
    FieldsListBlock block(FieldsListBlockInputs{state().formTemplate.fields.front(), std::nullopt, FieldDisplayMode::fill,
                                                std::nullopt, 1},
                          {}, env.environment);
    block.controller().toggleRow("r1");
    // The block is on no page, so the test opens the row's content itself after toggling the row.
    block.openRows().openRow("r1", Qt::red);
    EXPECT_NE(block.openRows().noteOf("r1"), nullptr);
    // The options allow two images, but without a record there is no owner to store them for, so
    // the row gets its note only.
    EXPECT_EQ(block.openRows().imagesOf("r1"), nullptr);
}

}  // namespace
}  // namespace fields_list_fill_test
}  // namespace sk
