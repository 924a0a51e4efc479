/*
 * Drives a class selector form through its window with keys, the clipboard and dialogs, and checks
 * each result in the running fill and again after the program starts anew over the same home
 * folder. A test first stores the class and the form through the services, then works inside
 * session(), which hands it the program window. openWithTheClass serves the first start and
 * reopenForm the later one, where the class has to come back from the draft. storeClass sets
 * classId, which reopenForm compares with, so it has to run first.
 */
#include "app/started_program_fixture.h"
#include "application/attachments/attachment_service.h"
#include "domain/common/json_reader.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/class_selector/cells/class_selector_cell_widget.h"
#include "features/fill/class_selector/class_selector_bulk_edit_dialog.h"
#include "features/fill/class_selector/class_selector_note_images.h"
#include "features/fill/class_selector/class_selector_student_list.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/class_selector_student_notes.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "state/fields/attachment_field_controller.h"
#include "state/fill/inline_fill_controller.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_service_providers.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace sk {
namespace class_selector_window_road_test {
namespace {

constexpr int kStudents = 30;

// The program as main() starts it, in its own window: a teacher opens a form of a class selector
// of marks from its page, fills it for a class of 30, closes the program and finds the draft again
// at the next start over the same home folder.
class ClassSelectorWindowRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    // Bases are built in the order they are listed, so RoadTimers stands before
    // StartedProgramFixture: its timers already exist when they are handed over as the override of
    // the program's timer source.
    ClassSelectorWindowRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    InlineFillController& fill() { return container().read(inlineFillControllerProvider); }

    // A class "4 Bestari" of 30 students, "Murid 01" to "Murid 30"; their ids in that order.
    QStringList storeClass() {
        const auto created = container().read(classGroupServiceProvider).createClassGroup({.name = "4 Bestari"});
        // EXPECT and not ASSERT: gtest's fatal checks return without a value, so they compile only
        // in functions that return void, and this one returns the ids.
        EXPECT_TRUE(created.isSuccess());
        classId = created.value().id;
        QStringList studentIds;
        for (int index = 1; index <= kStudents; ++index) {
            // Two digits padded with a zero, so 1 gives "Murid 01" and 10 gives "Murid 10". The
            // search test needs the padding: "Murid 1" is then found in the ten names 10 to 19 and
            // not in "Murid 01".
            const auto student =
                container().read(studentServiceProvider)
                    .createStudent({.classGroupId = classId,
                                    .displayName = QStringLiteral("Murid %1").arg(index, 2, 10, QLatin1Char('0'))});
            EXPECT_TRUE(student.isSuccess());
            studentIds << student.value().id;
        }
        return studentIds;
    }
    // A stored form of a class selector of whole marks ("marks") and a remark.
    FormTemplate storeSpellingForm(
        const char* options = R"({"version":3,"fieldType":"numeric","label":"Marks","settings":{"allowDecimal":false}})") {
        FormField marks;
        marks.id = "marks";
        marks.type = FormFieldType::classSelector;
        marks.label = "Spelling test";
        marks.options = Json::parse(options);
        FormField remark;
        remark.id = "remark";
        remark.type = FormFieldType::textInput;
        remark.label = "Remark";
        remark.order = 1;
        const auto stored =
            container().read(formTemplateServiceProvider).createFormTemplate({.title = "Spelling", .fields = {marks, remark}});
        EXPECT_TRUE(stored.isSuccess());
        return stored.value();
    }
    // At the first start: past onboarding, the form's page, its class picked from the keyboard.
    ClassSelectorBlock* openWithTheClass(ProgramWindow& program, const FormTemplate& form) {
        passOnboarding(program);
        ClassSelectorBlock* block = openForm(program, form.id, timers);
        if (!block) return nullptr;
        pickTheClass(*block, kStudents);
        // A fatal failure inside pickTheClass ends only that helper, so it is asked for here; the
        // null then stops the test at its own ASSERT_NE.
        return HasFatalFailure() ? nullptr : block;
    }
    // At a later start: the form's page again, its class back from the draft.
    ClassSelectorBlock* reopenForm(ProgramWindow& program, const FormTemplate& form) {
        reachHome(program);
        ClassSelectorBlock* block = openForm(program, form.id, timers);
        if (!block) return nullptr;
        // The class and its students may arrive some event turns after the page, hence the wait
        // for both. The result of the wait is not used: the row count below decides between block
        // and null.
        spinUntil([&] { return fill().state().selectedClassId == classId && block->tableModel().rowCount() == kStudents; });
        return block->tableModel().rowCount() == kStudents ? block : nullptr;
    }
    // Each student's mark in the fill as `markOf(row)` gives it (null: none), and, given a block, in
    // its table.
    void expectMarks(const QStringList& studentIds, const std::function<Json(int row)>& markOf,
                     const ClassSelectorBlock* block = nullptr) {
        // Row numbers serve as positions in both studentIds and the table, so a block may be given
        // only while its table lists all 30 students in stored order. A null mark must read as
        // null in the fill and as an empty cell; a mark of 75 reads as "75".
        for (int row = 0; row < kStudents; ++row) {
            const Json mark = markOf(row);
            EXPECT_EQ(fill().getStudentValue(studentIds.at(row), "marks"), mark) << row;
            if (!block) continue;
            EXPECT_EQ(block->tableModel().index(row, block->tableModel().firstAnswerColumn()).data().toString(),
                      mark.is_null() ? QString() : QString::number(mark.get<int>()))
                << row;
        }
    }
    // The program starts again over the same home folder; the form's page shows the marks kept.
    void expectMarksAfterARestart(const FormTemplate& form, const QStringList& studentIds,
                                  const std::function<Json(int row)>& markOf) {
        restartProgram();
        session([&](ProgramWindow& program) {
            ClassSelectorBlock* again = reopenForm(program, form);
            ASSERT_NE(again, nullptr);
            expectMarks(studentIds, markOf, again);
        });
    }
    // A student's note, opened with Enter on the name; the focus goes into its editor.
    ClassSelectorStudentNoteRow* openNote(ClassSelectorBlock& block, const QString& studentId, int row) {
        // Qt reports a focus widget only for the active window, so without this the wait below
        // could not see the editor take the focus.
        QApplication::setActiveWindow(block.window());
        block.table()->setFocus();
        block.table()->setCurrentIndex(block.tableModel().index(row, ClassSelectorStudentTableModel::nameColumn));
        press(Qt::Key_Return);
        ClassSelectorStudentNoteRow* note = nullptr;
        // The row is looked up in each turn, since it may be built only after the key has been
        // handled. Having a row is not enough: the focus must be in its input, because a caller
        // may type next.
        const bool opened = spinUntil([&] {
            note = block.notes().noteOf(studentId);
            return note && QApplication::focusWidget() == note->editor()->input();
        });
        return opened ? note : nullptr;
    }
    // Two pictures to pick: "leaf.png" and "sky.png" in the home folder; their paths.
    QStringList drawPictures() {
        QStringList paths;
        for (const auto& [name, colour] : {std::pair{"leaf.png", Qt::darkGreen}, std::pair{"sky.png", Qt::cyan}}) {
            QImage picture(80, 60, QImage::Format_RGB32);
            picture.fill(colour);
            paths << QString::fromStdString((home.path() / name).string());
            EXPECT_TRUE(picture.save(paths.back(), "PNG"));
        }
        return paths;
    }

    QString classId;
};

TEST_F(ClassSelectorWindowRoadTest, ATeacherFillsEveryStudentByKeysAndByAPastedColumnAndTheDraftKeepsIt) {
    const QStringList studentIds = storeClass();
    const FormTemplate form = storeSpellingForm();
    // Marks from 90 down to 61, against 50 up to 79 typed before them. The two differ in every row
    // but row 20, where both give 70, so a paste that did nothing would show.
    const auto secondPaper = [](int row) { return Json(90 - row); };
    session([&](ProgramWindow& program) {
        ClassSelectorBlock* block = openWithTheClass(program, form);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(fill().state().selectedClassId, classId);
        EXPECT_EQ(block->summaryText(), "4 Bestari");

        // Every student's mark by keys: Tab from the search into the table, a number and Enter each.
        block->studentList()->searchField()->input()->setFocus();
        press(Qt::Key_Tab);
        if (QApplication::focusWidget() == &block->table()->tableHeader()) press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), block->table());
        for (int row = 0; row < kStudents; ++row) {
            type(QString::number(50 + row));
            // Return ends the edit and moves to the next student's mark. The loop rests on this:
            // it sets no current cell, so without the move the numbers would all go into one cell.
            press(Qt::Key_Return);
        }
        expectMarks(studentIds, [](int row) { return Json(50 + row); });

        // Then the marks of the second paper, pasted from a spreadsheet over the first student's down.
        QStringList column;
        for (int row = 0; row < kStudents; ++row) column << QString::number(secondPaper(row).get<int>());
        // Lines end with CR LF, the last one too, so splitting the text at the line ends gives 30
        // marks and one empty piece, which must not disturb the marks.
        desktop.setClipboardText(column.join("\r\n") + "\r\n");
        block->table()->setCurrentIndex(block->tableModel().index(0, block->tableModel().firstAnswerColumn()));
        press(Qt::Key_V, Qt::ControlModifier);
        expectMarks(studentIds, secondPaper);
        shoot(program.window, "class_selector_pasted_marks");
        closeWindow(program);
    });
    expectMarksAfterARestart(form, studentIds, secondPaper);
}

TEST_F(ClassSelectorWindowRoadTest, ATeacherSetsOneMarkForAllTheStudentsASearchShowsAndTheDraftKeepsIt) {
    const QStringList studentIds = storeClass();
    const FormTemplate form = storeSpellingForm();
    // Rows count from 0, so rows 9 to 18 are Murid 10 to Murid 19. The other 20 students must stay
    // without a mark, in the fill and after the restart.
    const auto shownBySearch = [](int row) { return row >= 9 && row <= 18 ? Json(75) : Json(); };
    session([&](ProgramWindow& program) {
        ClassSelectorBlock* block = openWithTheClass(program, form);
        ASSERT_NE(block, nullptr);

        // "Murid 1" shows Murid 10 to 19; the answer's heading, from the keyboard, sets their mark.
        block->studentList()->searchField()->input()->setFocus();
        type("Murid 1");
        ASSERT_TRUE(spinUntil([&] { return block->tableModel().rowCount() == 10; }));
        // The answer is registered before the keys that open the dialog, because it is called
        // while the dialog is up. Returning Accepted takes the place of a confirm button. The cast
        // relies on the bulk edit being the dialog that comes up here.
        desktop.answerModal([&](QDialog& dialog) {
            auto& bulkEdit = static_cast<ClassSelectorBulkEditDialog&>(dialog);
            EXPECT_EQ(bulkEdit.windowTitle(), "Set \"Marks\" for all students");
            QTest::keyClicks(&bulkEdit.cell(), "75");
            bulkEdit.show();
            shoot(bulkEdit, "class_selector_bulk_edit_in_program");
            return int(QDialog::Accepted);
        });
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &block->table()->tableHeader());
        // This form's options do not ask for the student ID, so the answer's heading comes right
        // after the name's; Enter there opens the bulk edit, as its title confirms.
        press(Qt::Key_Right);
        press(Qt::Key_Return);
        EXPECT_EQ(desktop.asked().size(), 1u) << "only the bulk edit: nobody had a mark";
        // No block is passed: the search still narrows the table to ten rows, so table row 0 is
        // Murid 10 and not the first of studentIds.
        expectMarks(studentIds, shownBySearch);
        QApplication::setActiveWindow(&program.window);
        shoot(program.window, "class_selector_bulk_edit_applied");
        closeWindow(program);
    });
    expectMarksAfterARestart(form, studentIds, shownBySearch);
}

TEST_F(ClassSelectorWindowRoadTest, ATeacherWritesANoteWithPicturesForAStudentAndTheDraftKeepsIt) {
    const QStringList studentIds = storeClass();
    const FormTemplate form = storeSpellingForm(
        R"({"version":3,"fieldType":"numeric","label":"Marks","allowNoteImageAttachments":true,"maxNoteImageAttachments":2})");
    const QString murid03 = studentIds.at(2);
    session([&](ProgramWindow& program) {
        ClassSelectorBlock* block = openWithTheClass(program, form);
        ASSERT_NE(block, nullptr);

        ASSERT_NE(openNote(*block, murid03, 2), nullptr);
        type("Read the poem aloud");
        ClassSelectorNoteImages* images = block->notes().imagesOf(murid03);
        ASSERT_NE(images, nullptr);
        // A disabled button takes no focus, so a Tab sent before it is enabled would pass it by.
        ASSERT_TRUE(spinUntil([&] { return images->addButton()->isEnabled(); }));
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), images->addButton());

        // Two pictures through the desktop's open dialog.
        desktop.answerOpenFiles(drawPictures());
        press(Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return images->controller().state().attachments.size() == 2 && !images->controller().state().busy; }));
        EXPECT_TRUE(block->tableModel().hasNote(2));
        EXPECT_FALSE(images->addButton()->isEnabled()) << "two of two";
        // A condition that is never met makes spinUntil run until it gives up, which leaves time
        // for loading before the screenshot.
        spinUntil([] { return false; });  // the cards' pictures
        shoot(program.window, "class_selector_note_with_pictures");
        closeWindow(program);
    });

    restartProgram();
    session([&](ProgramWindow& program) {
        ClassSelectorBlock* again = reopenForm(program, form);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(fill().state().studentNotes.value(murid03), "Read the poem aloud");
        EXPECT_TRUE(again->tableModel().hasNote(2));
        // Pictures hang on a field id made from the selector's id and the student's, and on the
        // draft's record id, since the fill has not been saved as a record. Asking the service
        // shows that they are stored, not only listed on the screen.
        const auto stored = container().read(attachmentServiceProvider)
                                .getAttachmentsForField(buildClassSelectorNoteAttachmentFieldId("marks", murid03),
                                                        fill().state().attachmentDraftRecordId());
        ASSERT_TRUE(stored.isSuccess());
        ASSERT_EQ(stored.value().size(), 2u);
        EXPECT_EQ(stored.value().front().link.originalFilename.value_or(QString()), "leaf.png");

        // Opened again, the note shows its text and both pictures.
        ClassSelectorStudentNoteRow* note = openNote(*again, murid03, 2);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->editor()->text(), "Read the poem aloud");
        ClassSelectorNoteImages* images = again->notes().imagesOf(murid03);
        ASSERT_NE(images, nullptr);
        EXPECT_TRUE(spinUntil([&] { return images->controller().state().attachments.size() == 2; }));
        spinUntil([] { return false; });
        shoot(program.window, "class_selector_note_back_after_restart");
    });
}

}  // namespace
}  // namespace class_selector_window_road_test
}  // namespace sk
