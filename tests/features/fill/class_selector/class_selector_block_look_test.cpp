/*
 * Compares pictures of the class selector block, and of the two dialogs its bulk edit opens, with
 * stored reference images, once for each look (light or dark, English or Malay). A case installs
 * its look, stores students and starts a form, fills in answers, then hosts the block and waits
 * until it has settled before taking the picture. The order matters: the look and the note image
 * support must be in place before the block is made, and a picture taken before the rows have
 * arrived would show an unfinished block.
 */
#include "features/fill/class_selector/class_selector_block_fixture.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "ui/fields/attachments/attachment_pictures.h"
#include "ui/fields/attachments/note_card_tiles.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_block_look_test {
namespace {

using test::fieldOf;
using test::templateOf;

// Adds the look as a parameter to the plain block fixture, which is not a parameterised test
// itself; hence the separate parameter interface.
class ClassSelectorBlockLook : public test::ClassSelectorBlockFixture, public ::testing::WithParamInterface<test::Look> {
protected:
    // The theme and language of the case, for the rest of the test.
    void useLook() {
        theme.emplace(GetParam().dark);
        texts.emplace();
        texts->use(test::localeOf(GetParam().malay));
    }
    // Takes the focus away first, so that no focus mark or blinking cursor makes the picture
    // differ from run to run, and lets the repaint happen before grabbing.
    QImage shot() {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        return block->grab().toImage();
    }
    ::testing::AssertionResult looksLike(const char* reference) {
        return test::matchesThemedReference(shot(), reference, GetParam().dark, GetParam().malay);
    }

    // Kept in the fixture, since the installed look has to outlast useLook(), and optional because
    // the parameter is read only when a case asks for its look.
    std::optional<test::InstalledTheme> theme;
    std::optional<TextSetInstaller> texts;
};

TEST_P(ClassSelectorBlockLook, ANumericClassOfFiveLooksAsDesigned) {
    useLook();
    // The codes mix plain numbers, a missing one and one with a letter, so the ID column is drawn
    // with each kind.
    const QStringList ids = storeStudents("c1", {"Aina binti Ali", "Badrul Hisham", "Chong Wei Ling", "Devi a/p Raman",
                                                 "Eshan Kumar"},
                                          {"7", "12", "", "3", "A15"});
    start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector,
                                    R"({"version":3,"fieldType":"numeric","label":"Marks","required":true,)"
                                    R"("showStudentId":true,"settings":{"suffix":"%"}})")}));
    fill().selectClass("c1");
    // One whole and one fractional mark; the other three students stay unanswered, so filled and
    // empty cells appear together.
    fill().updateStudentValue(ids.at(0), "field", Json(78));
    fill().updateStudentValue(ids.at(1), "field", Json(64.5));
    hostFill(560);
    ASSERT_TRUE(listsRows(5));
    EXPECT_TRUE(looksLike("class_selector_numeric_class_of_five"));
}

TEST_P(ClassSelectorBlockLook, TheNoClassesStateLooksAsDesigned) {
    useLook();
    start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})")}));
    hostFill(560);
    // There are no rows to wait for here, so the case waits for the classes to have been read,
    // even though there are none.
    ASSERT_TRUE(settleUntil([this] { return block->controller().classes().hasData(); }));
    EXPECT_TRUE(looksLike("class_selector_no_classes"));
}

TEST_P(ClassSelectorBlockLook, TheOlderSlotTableLooksAsDesigned) {
    useLook();
    const QStringList ids = storeStudents("c1", {"Aina binti Ali", "Badrul Hisham", "Chong Wei Ling"}, {"A01", "", "A03"});
    // Options without a version, with two slots instead of one field type, give the older table;
    // its answers are stored under "slotA" and "slotB" rather than "field".
    start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector,
                                    R"({"slotA":{"type":"rating","label":"Effort","required":true,)"
                                    R"("settings":{"maxRating":5}},"slotB":{"type":"time","label":"Arrived"}})")}));
    fill().selectClass("c1");
    fill().updateStudentValue(ids.at(0), "slotA", Json(4));
    // A time without leading zeros, so the picture also fixes how such a stored value is drawn.
    fill().updateStudentValue(ids.at(0), "slotB", Json("7:5"));
    fill().updateStudentValue(ids.at(2), "slotA", Json(2));
    hostFill(560);
    ASSERT_TRUE(listsRows(3));
    EXPECT_TRUE(looksLike("class_selector_legacy_slots"));
}

TEST_P(ClassSelectorBlockLook, AReadOnlyBlockLooksAsDesigned) {
    useLook();
    // Built from given values with no fill behind them, so the students and answers have to be
    // handed over here.
    ClassSelectorBlockArgs args;
    args.field = fieldOf("cs", FormFieldType::classSelector,
                         R"({"version":3,"fieldType":"multiCheckbox","label":"Clubs","allowStudentNote":false,)"
                         R"("settings":{"choices":["Art","Music","Robotics"],"tagStyle":true}})");
    args.className = QStringLiteral("5 Bestari");
    args.label = QStringLiteral("Co-curriculum");
    args.ordinal = 2;
    int order = 0;
    for (const char* name : {"Aina binti Ali", "Badrul Hisham"}) {
        Student student;
        // The name doubles as the id, because the answers below are keyed by student id.
        student.id = name;
        student.classGroupId = QStringLiteral("c1");
        student.displayName = name;
        student.sortOrder = order++;
        args.students.append(student);
    }
    args.studentValues = Json::parse(R"({"Aina binti Ali":{"field":["Music","Art"]},"Badrul Hisham":{"field":["Robotics"]}})");
    host(std::move(args), 560);
    ASSERT_TRUE(listsRows(2));
    EXPECT_TRUE(looksLike("class_selector_read_only"));
}

TEST_P(ClassSelectorBlockLook, AnOpenNoteWithTwoImagesLooksAsDesigned) {
    useLook();
    // Has to come before hostFill(), since a block takes its attachment support from the
    // environment it is made with.
    takeNoteImages();
    const QStringList ids = storeStudents("c1", {"Aina binti Ali", "Badrul Hisham", "Chong Wei Ling"});
    start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector,
                                    R"({"version":3,"fieldType":"attendance","label":"Present",)"
                                    R"("allowNoteImageAttachments":true,"maxNoteImageAttachments":3})")}));
    fill().selectClass("c1");
    for (const char* name : {"note_image_leaf.png", "note_image_sky.png"}) {
        QFile file(QStringLiteral(SK_FIXTURES_DIR "/features/") + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Stored under the draft's record and a field id made of the field and the student, which
        // is how the block finds the images of this student's note.
        ASSERT_TRUE(attachments()
                        .addAttachment({state().attachmentDraftRecordId(),
                                        buildClassSelectorNoteAttachmentFieldId("cs", ids.at(0)), file.readAll(),
                                        "image/png", QString::fromUtf8(name), std::nullopt, std::nullopt})
                        .isSuccess());
    }
    fill().updateStudentNote(ids.at(0), "Brought her library book back");
    fill().updateStudentNote(ids.at(2), "Left early for a dental visit");
    // Opens the first student's note only; the third has a note too, but its row stays closed, so
    // both states are in the picture.
    fill().setStudentNoteRowExpanded(ids.at(0), true);
    hostFill(560);
    ASSERT_TRUE(listsRows(3));
    // The pictures are loaded after the tiles appear, so the case waits until both tiles show
    // theirs.
    ASSERT_TRUE(settleUntil([this] {
        const QList<ImageAttachmentTile*> tiles = block->findChildren<ImageAttachmentTile*>();
        return tiles.size() == 2 && tiles.front()->picture()->showsPicture() && tiles.back()->picture()->showsPicture();
    }));
    QApplication::processEvents();
    // The page lays the grown note out.
    ASSERT_TRUE(settleUntil([this] { return block->height() == block->sizeHint().height(); }));
    EXPECT_TRUE(looksLike("class_selector_open_note"));
}

TEST_P(ClassSelectorBlockLook, TheBulkEditDialogAndItsQuestionLookAsDesigned) {
    useLook();
    const QStringList ids = storeStudents("c1", {"Aina binti Ali", "Badrul Hisham", "Chong Wei Ling"});
    start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector,
                                    R"({"version":3,"fieldType":"numeric","label":"Score","settings":{"suffix":"%"}})")}));
    fill().selectClass("c1");
    // One of the three students already has an answer, so the column is partly filled when the
    // bulk edit opens.
    fill().updateStudentValue(ids.at(1), "field", Json(64));
    hostFill(560);
    ASSERT_TRUE(listsRows(3));
    // Shows the dialog itself and clears its focus before grabbing, for the same reason as shot().
    const auto grabbed = [](QDialog& dialog) {
        dialog.show();
        QApplication::processEvents();
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        return dialog.grab().toImage();
    };
    QImage bulk, question;
    // Both answers are queued before the click, because the dialogs open while the click is still
    // being handled. Accepting the first leads to the question; rejecting the question ends the
    // edit.
    env.desktop.answerModal([&](QDialog& dialog) {
        bulk = grabbed(dialog);
        return int(QDialog::Accepted);
    });
    env.desktop.answerModal([&](QDialog& dialog) {
        question = grabbed(dialog);
        return int(QDialog::Rejected);
    });
    const int section = model().firstAnswerColumn();
    ClassSelectorTableHeader& header = table().tableHeader();
    // Clicks the middle of the first answer heading, in viewport coordinates: a section starting
    // at 200 and 120 wide is clicked at 260. The viewport gets the event because it is the part of
    // the header that receives the mouse.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(section) + header.sectionSize(section) / 2, header.height() / 2));
    EXPECT_TRUE(test::matchesThemedReference(bulk, "class_selector_bulk_edit_dialog", GetParam().dark, GetParam().malay));
    EXPECT_TRUE(test::matchesThemedReference(question, "class_selector_bulk_apply_mode_question", GetParam().dark,
                                             GetParam().malay));
}

// Runs each case above once per look, named after the look.
INSTANTIATE_TEST_SUITE_P(AllLooks, ClassSelectorBlockLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace class_selector_block_look_test
}  // namespace sk
