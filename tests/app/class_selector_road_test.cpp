/*
 * Fills a form's class selector over a real store, then closes and restarts the program to check
 * that the draft comes back. Each test creates a class and a form, shows the fill and picks the
 * class by keyboard, enters marks or a note, and calls flushAutosave before stopProgram. The home
 * folder, the desktop and classId stay with the fixture across the restart, while the store, the
 * container and the page are built anew. A block, table or note taken from the old page is gone
 * after stopProgram, so showFill has to be called again.
 */
#include "app/program_field_inputs.h"
#include "app/program_start.h"
#include "application/compiler/class_selector_records_compiler_service.h"
#include "domain/common/json_reader.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "features/fill/class_selector/cells/class_selector_cell_widget.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/class_selector/class_selector_bulk_edit_dialog.h"
#include "features/fill/class_selector/class_selector_fill_host.h"
#include "features/fill/class_selector/class_selector_note_images.h"
#include "features/fill/class_selector/class_selector_student_list.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/class_selector_student_notes.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "state/fill/class_selector_sources.h"
#include "state/fill/inline_fill_controller.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/notifications/app_notification_service.h"
#include "state/providers/archive_list_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_service_providers.h"
#include "support/fake_platform_directories.h"
#include "support/temp_dir.h"
#include "state/fields/attachment_field_controller.h"
#include "ui/fields/attachments/attachment_tile_area.h"
#include "ui/fields/body/shared_form_body.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/newest_saved_records.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace class_selector_road_test {
namespace {

// The tests rely on this number: the search for "Murid 1" needs Murid 10 to 19 to exist, and names
// are padded to two digits.
constexpr int kStudents = 30;

// Runs events until done() holds or ten seconds have passed. done() is called many times and once
// more at the end, so it must be repeatable; a condition met just as the time runs out still
// counts.
template <class Done>
bool spinUntil(Done done) {
    const QDeadlineTimer deadline(10'000);
    QCoreApplication::processEvents();
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// The key goes where the keyboard focus is, as a teacher's key does.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
    // Lets focus changes and queued updates caused by the key take place before the caller looks
    // at the result.
    QCoreApplication::processEvents();
}
void type(const QString& text) {
    for (const QChar character : text) {
        // The focus is looked up for each character because the first one typed on a table cell
        // can open an editor, and the rest must go there.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, QString(character));
    }
}

// The program as main() starts it, over a real store in a temporary home folder; the form's fill
// is shown as the fill of a form shows it: the fill session's form body, whose class selector
// card is the block its builder makes over the program's own providers and field inputs.
class ClassSelectorRoadTest : public ::testing::Test {
protected:
    ClassSelectorRoadTest() { startProgram(); }
    // Stops the program while the fixture's members still exist, since the program was started on
    // references to them.
    ~ClassSelectorRoadTest() override { stopProgram(); }

    void startProgram() {
        store = std::make_unique<borv::BorvImpl>();
        StartupSteps steps = programStartupSteps(*store, directories, clock, backend);
        // This step is replaced with one that does nothing, so a test run registers no redirect.
        steps.registerAuthRedirect = [] {};
        program = runStartupSequence(steps);
        inputs = std::make_unique<ProgramFieldInputs>(*program.container, desktop,
                                                      [this](const QString& location) { locations << location; });
    }
    // Takes things down in the reverse order of their use: the page's widgets use the inputs and
    // the container, the inputs refer to the container, and the program was started on the store.
    // Assigning an empty StartedProgram destroys the old container before the store goes.
    void stopProgram() {
        page.reset();
        inputs.reset();
        program = StartedProgram();
        store.reset();
    }

    ProviderContainer& container() { return *program.container; }
    // Read from the current container on each call. After a restart this is a new controller, so a
    // reference to it must not be kept across stopProgram.
    InlineFillController& fill() { return container().read(inlineFillControllerProvider); }

    // The form's fill, opened and shown.
    ClassSelectorBlock& showFill(const FormTemplate& form) {
        fill().setTemplate(form);
        // Both flags are needed before going on: the first tells that the draft's answers are
        // loaded, the second that the attachment record id read below is ready.
        EXPECT_TRUE(spinUntil([this] { return fill().state().hasDraftLoaded && fill().state().hasAttachmentDraftInitialized; }));
        SharedFormBodyArgs args;
        args.fields = form.fields;
        args.templateId = form.id;
        args.recordEntryId = fill().state().attachmentDraftRecordId();
        args.hostViews.classSelectorBuilder = fillClassSelectorBuilder(
            fill(), [this] { return std::make_unique<ClassSelectorSources>(container()); }, inputs->environment(), compiler);
        page = std::make_unique<QScrollArea>();
        page->setWidgetResizable(true);
        // The scroll area takes ownership of the form body, so page.reset() destroys the whole
        // form with it.
        page->setWidget(new SharedFormBody(std::move(args), inputs->environment()));
        page->resize(640, 760);
        page->show();
        QApplication::setActiveWindow(page.get());
        ClassSelectorBlock* block = nullptr;
        // The block is looked for with a wait, as it need not exist as soon as the page is shown.
        EXPECT_TRUE(spinUntil([&] { return (block = page->findChild<ClassSelectorBlock*>()) != nullptr; }));
        return *block;
    }

    // A class "4 Bestari" of 30 students, "Murid 01" to "Murid 30"; their ids in that order.
    QStringList createClass() {
        const auto created = container().read(classGroupServiceProvider).createClassGroup({.name = "4 Bestari"});
        EXPECT_TRUE(created.isSuccess());
        // Kept in the fixture so that a test can compare it with the class the draft brings back
        // after a restart.
        classId = created.value().id;
        QStringList studentIds;
        for (int index = 1; index <= kStudents; ++index) {
            // Numbers are padded to two digits, so 1 gives "Murid 01" and 30 gives "Murid 30".
            // Sorting by name then keeps the order of creation, and row n of the table is entry n
            // of the returned ids.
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
    FormTemplate createSpellingForm(
        const char* options = R"({"version":3,"fieldType":"numeric","label":"Marks","settings":{"allowDecimal":false}})") {
        FormField marks;
        marks.id = "marks";
        marks.type = FormFieldType::classSelector;
        marks.label = "Spelling test";
        // The options are plain JSON, so a test can pass its own settings; the note test does so
        // to allow two pictures.
        marks.options = Json::parse(options);
        FormField remark;
        remark.id = "remark";
        remark.type = FormFieldType::textInput;
        remark.label = "Remark";
        remark.order = 1;
        const auto stored =
            container().read(formTemplateServiceProvider).createFormTemplate({.title = "Spelling", .fields = {marks, remark}});
        EXPECT_TRUE(stored.isSuccess());
        // The stored form carries the id that showFill passes on as templateId. Tests keep this
        // form and show it again after the restart to find the same draft.
        return stored.value();
    }
    // The class from the keyboard: the picker, the class (after "Create New Class": one class), Enter.
    void pickTheClass(ClassSelectorBlock& block) {
        // The classes load on their own time, and a picker opened too early would not have the new
        // class in it.
        ASSERT_TRUE(spinUntil([&] { return block.controller().classes().hasData(); }));
        block.classPicker()->setFocus();
        press(Qt::Key_Space);
        // The list must hold the focus before Down is pressed, since press() sends keys to
        // whatever has it.
        ASSERT_TRUE(spinUntil([] { return qobject_cast<AnchorChoiceList*>(QApplication::focusWidget()) != nullptr; }));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return block.tableModel().rowCount() == kStudents; }));
    }

    // The order of these members matters: the platform folders are made from home's path and the
    // directories from the platform, so each must be declared after the one it uses.
    test::TempDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path());
    AppDirectories directories{platform};
    SystemClock clock;
    NotConfiguredHostedBackendClient backend;
    std::unique_ptr<borv::BorvImpl> store;
    test::RecordingDesktop desktop;
    StartedProgram program;
    std::unique_ptr<ProgramFieldInputs> inputs;
    ClassSelectorRecordsCompilerService compiler;
    QStringList locations;
    std::unique_ptr<QScrollArea> page;
    QString classId;
};

TEST_F(ClassSelectorRoadTest, ATeacherPicksAClassFillsEveryStudentByKeysAndByAPastedColumnAndTheDraftKeepsIt) {
    const QStringList studentIds = createClass();
    const FormTemplate form = createSpellingForm();
    ClassSelectorBlock& block = showFill(form);
    pickTheClass(block);
    EXPECT_EQ(fill().state().selectedClassId, classId);
    EXPECT_EQ(block.summaryText(), "4 Bestari");

    // Every student's mark by keys: Tab from the search into the table, a number and Enter each.
    block.studentList()->searchField()->input()->setFocus();
    press(Qt::Key_Tab);
    // The table's heading may be a tab stop ahead of the table itself; if the focus is there, one
    // more Tab goes on to the rows.
    if (QApplication::focusWidget() == &block.table()->tableHeader()) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), block.table());
    for (int row = 0; row < kStudents; ++row) {
        // Return stores the mark and moves down a row, so the marks run from 50 for Murid 01 to 79
        // for Murid 30.
        type(QString::number(50 + row));
        press(Qt::Key_Return);
    }
    // Compared by student id after the last key, so a Return that skipped a row or stayed on one
    // would show up here.
    for (int row = 0; row < kStudents; ++row) EXPECT_EQ(fill().getStudentValue(studentIds.at(row), "marks"), Json(50 + row));

    // Then the marks of the second paper, pasted from a spreadsheet over the first student's down.
    QStringList column;
    // The marks run down from 90 to 61. Only row 20 gets the same mark as before (50 + 20 and 90 -
    // 20 are both 70), so a paste that did nothing fails on the other rows.
    for (int row = 0; row < kStudents; ++row) column << QString::number(90 - row);
    // Each row ends in CR LF, the last one too: 30 values and a closing line break, not 31 values.
    desktop.setClipboardText(column.join("\r\n") + "\r\n");
    // The paste fills downwards from the current cell, and typing has moved that away from the
    // top.
    block.table()->setCurrentIndex(block.tableModel().index(0, block.tableModel().firstAnswerColumn()));
    press(Qt::Key_V, Qt::ControlModifier);
    for (int row = 0; row < kStudents; ++row) EXPECT_EQ(fill().getStudentValue(studentIds.at(row), "marks"), Json(90 - row));

    // The draft keeps it: the program closes (its pending draft written) and starts again.
    ASSERT_TRUE(fill().flushAutosave());
    stopProgram();
    startProgram();
    ClassSelectorBlock& again = showFill(form);
    // The class is not picked again here; the rows can come only from the draft.
    ASSERT_TRUE(spinUntil([&] { return again.tableModel().rowCount() == kStudents; }));
    EXPECT_EQ(fill().state().selectedClassId, classId);
    for (int row = 0; row < kStudents; ++row) {
        // The mark is checked in the controller and then in the table, so a draft that loads but
        // is not shown fails as well.
        EXPECT_EQ(fill().getStudentValue(studentIds.at(row), "marks"), Json(90 - row)) << row;
        EXPECT_EQ(again.tableModel().index(row, again.tableModel().firstAnswerColumn()).data().toString(),
                  QString::number(90 - row));
    }
}

TEST_F(ClassSelectorRoadTest, ATeacherSetsOneMarkForAllTheStudentsASearchShowsAndTheDraftKeepsIt) {
    const QStringList studentIds = createClass();
    const FormTemplate form = createSpellingForm();
    ClassSelectorBlock& block = showFill(form);
    pickTheClass(block);

    // "Murid 1" shows Murid 10 to 19; the answer's heading, from the keyboard, sets their mark.
    block.studentList()->searchField()->input()->setFocus();
    type("Murid 1");
    // "Murid 01" does not match, as a 0 follows the space, which leaves the ten names from Murid
    // 10 to Murid 19.
    ASSERT_TRUE(spinUntil([&] { return block.tableModel().rowCount() == 10; }));
    // Types the mark into the dialog's cell and reports it as accepted without pressing a button.
    // It must be queued before the Return that opens the dialog.
    desktop.answerModal([](QDialog& dialog) {
        QTest::keyClicks(&static_cast<ClassSelectorBulkEditDialog&>(dialog).cell(), "75");
        return int(QDialog::Accepted);
    });
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &block.table()->tableHeader());
    // Moves along the heading to the answer's column, where Return opens the dialog for the rows
    // shown.
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    // Row 0 is Murid 01, so Murid 10 to 19 are rows 9 to 18. The students hidden by the search
    // must still have an empty answer.
    for (int row = 0; row < kStudents; ++row)
        EXPECT_EQ(fill().getStudentValue(studentIds.at(row), "marks"), row >= 9 && row <= 18 ? Json(75) : Json()) << row;

    ASSERT_TRUE(fill().flushAutosave());
    stopProgram();
    startProgram();
    showFill(form);
    // Waits for the class from the draft before the marks are read; the same split between rows 9
    // to 18 and the rest must come back.
    ASSERT_TRUE(spinUntil([&] { return fill().state().selectedClassId == classId; }));
    for (int row = 0; row < kStudents; ++row)
        EXPECT_EQ(fill().getStudentValue(studentIds.at(row), "marks"), row >= 9 && row <= 18 ? Json(75) : Json()) << row;
}

TEST_F(ClassSelectorRoadTest, ATeacherWritesANoteWithPicturesForAStudentAndTheDraftKeepsIt) {
    const QStringList studentIds = createClass();
    const FormTemplate form = createSpellingForm(
        R"({"version":3,"fieldType":"numeric","label":"Marks","allowNoteImageAttachments":true,"maxNoteImageAttachments":2})");
    ClassSelectorBlock& block = showFill(form);
    pickTheClass(block);

    // Murid 03's name, Enter: the note opens with the focus in it.
    block.table()->setFocus();
    // Rows count from 0, so row 2 is Murid 03. The name column matters: Return on it opens the
    // note instead of moving to the next mark.
    block.table()->setCurrentIndex(block.tableModel().index(2, ClassSelectorStudentTableModel::nameColumn));
    press(Qt::Key_Return);
    // The note's row may appear before its editor has the focus. Typing sooner would send the text
    // to the table.
    ASSERT_TRUE(spinUntil([&] {
        ClassSelectorStudentNoteRow* note = block.notes().noteOf(studentIds.at(2));
        return note && QApplication::focusWidget() == note->editor()->input();
    }));
    type("Read the poem aloud");
    ClassSelectorNoteImages* images = block.notes().imagesOf(studentIds.at(2));
    ASSERT_NE(images, nullptr);
    // Qt's Tab passes over disabled widgets, so the button must be enabled before Tab can reach
    // it.
    ASSERT_TRUE(spinUntil([&] { return images->addButton()->isEnabled(); }));
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), images->addButton());

    // Two pictures through the desktop's open dialog.
    QStringList paths;
    for (const char* name : {"leaf.png", "sky.png"}) {
        QImage picture(80, 60, QImage::Format_RGB32);
        // Different colours keep the two files from having the same content.
        picture.fill(QString::fromUtf8(name) == "leaf.png" ? Qt::darkGreen : Qt::cyan);
        paths << QString::fromStdString((home.path() / name).string());
        ASSERT_TRUE(picture.save(paths.back(), "PNG"));
    }
    // One answer with both paths, as if two files were chosen together; that is exactly the limit
    // of two set in the options.
    desktop.answerOpenFiles(paths);
    press(Qt::Key_Space);
    // Two entries in the list are not enough: the controller must also have stopped being busy, or
    // the program could be closed during the work.
    ASSERT_TRUE(spinUntil([&] { return images->controller().state().attachments.size() == 2 && !images->controller().state().busy; }));
    EXPECT_TRUE(block.tableModel().hasNote(2));

    ASSERT_TRUE(fill().flushAutosave());
    stopProgram();
    startProgram();
    ClassSelectorBlock& again = showFill(form);
    // The class and its rows are both waited for, as hasNote(2) is asked by row.
    ASSERT_TRUE(spinUntil([&] { return fill().state().selectedClassId == classId && again.tableModel().rowCount() == kStudents; }));
    EXPECT_EQ(fill().state().studentNotes.value(studentIds.at(2)), "Read the poem aloud");
    EXPECT_TRUE(again.tableModel().hasNote(2));
    // Note pictures are stored under a field id made from the field "marks" and the student,
    // together with the draft's record id. Finding them here shows that the record id also came
    // back with the draft.
    const auto stored = container().read(attachmentServiceProvider)
                            .getAttachmentsForField(buildClassSelectorNoteAttachmentFieldId("marks", studentIds.at(2)),
                                                    fill().state().attachmentDraftRecordId());
    ASSERT_TRUE(stored.isSuccess());
    ASSERT_EQ(stored.value().size(), 2u);
    // The pictures keep the order in which they were chosen, so leaf.png comes first.
    EXPECT_EQ(stored.value().front().link.originalFilename.value_or(QString()), "leaf.png");
}

}  // namespace
}  // namespace class_selector_road_test
}  // namespace sk
