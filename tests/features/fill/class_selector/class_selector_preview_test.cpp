/*
 * Runs the class selector preview from the keyboard and checks what its table, header, search
 * field, notes and compiled records do with five made-up students. The fixture parses a JSON
 * options string into a field, builds the preview inside a shown scroll area, and the tests then
 * send keys and read the outcome back through the table model and the controller. Dialogs are
 * answered from replies queued before the key press that opens them, so the order of those calls
 * matters. The closing tests need no window: they call the star count and payload functions and a
 * bare controller directly.
 */
#include "features/fill/class_selector/class_selector_preview.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "features/fill/class_selector/cells/class_selector_cell_widget.h"
#include "features/fill/class_selector/class_selector_bulk_edit_dialog.h"
#include "features/fill/class_selector/class_selector_student_list.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/class_selector/compiler/class_selector_compiled_values_list.h"
#include "features/fill/class_selector/compiler/class_selector_records_compiler_panel.h"
#include "features/fill/class_selector/compiler/record_chip_wrap.h"
#include "features/fill/class_selector/focused_keys.h"
#include "features/fill/class_selector/placeholder_note_images.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/widgets/reorder/reorderable_compact_wrap.h"
#include "ui/widgets/text/app_text_field.h"

#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_preview_test {
namespace {

// Tests call show before any other helper, because preview is null until then. The type and press
// calls name no target widget, so a test first gives focus to the field or table that should get
// the keys.
class ClassSelectorPreviewTest : public ::testing::Test, public test::FocusedKeys {
protected:
    ClassSelectorPreview& show(const char* options) {
        FormField field;
        field.id = QStringLiteral("cs");
        field.type = FormFieldType::classSelector;
        field.label = QStringLiteral("Register");
        field.options = Json::parse(options);
        preview = new ClassSelectorPreview(field, 1, env.environment, compiler);
        page = std::make_unique<QScrollArea>();
        // The inner widget follows the size of the viewport, so the preview is laid out at the
        // page's real width.
        page->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* column = new QVBoxLayout(inner);
        // Adding to the layout makes inner the preview's parent, and inner later passes to the
        // scroll area. Resetting page therefore deletes the whole tree, preview included.
        column->addWidget(preview);
        column->addStretch(1);
        page->setWidget(inner);
        page->resize(600, 900);
        page->show();
        // Key focus only works inside the active window, so without this the setFocus calls in the
        // tests could leave the focus nowhere.
        QApplication::setActiveWindow(page.get());
        // Delivers the pending show and layout events, so visibility and focus can be relied on
        // once show returns.
        QCoreApplication::processEvents();
        return *preview;
    }
    ClassSelectorStudentTableModel& model() { return preview->tableModel(); }
    ClassSelectorTableHeader& header() { return preview->table()->tableHeader(); }
    // The first words of the names listed, in order.
    QStringList order() {
        // Keeps the text before the first space of each display name, which is enough to tell the
        // five students apart.
        QStringList names;
        for (const ClassSelectorTableRow& row : model().rows()) names << row.student.displayName.section(' ', 0, 0);
        return names;
    }
    // Enter on the heading `steps` to the right of the first that works.
    void pressHeading(int steps) {
        header().setFocus(Qt::TabFocusReason);
        // Five steps left give the same starting point whatever heading was current before, which
        // covers up to six working headings. So pressHeading(1) is five Left, one Right, then
        // Return. With IDs shown, 0 is the name and 1 the ID; with an answer column and no IDs, 1
        // is the answer heading that opens the bulk edit.
        for (int step = 0; step < 5; ++step) QTest::keyClick(&header(), Qt::Key_Left);
        for (int step = 0; step < steps; ++step) QTest::keyClick(&header(), Qt::Key_Right);
        QTest::keyClick(&header(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // Enter on the student's name: their row opens.
    void openRowOf(int row) {
        preview->table()->setFocus(Qt::TabFocusReason);
        // The row counts in the order now shown, after sorting and searching, so row 0 is
        // preview-student-0 only while the fixed order stands.
        preview->table()->setCurrentIndex(model().index(row, ClassSelectorStudentTableModel::nameColumn));
        press(Qt::Key_Return);
    }
    static QStringList valuesIn(const ClassSelectorCompiledValuesList& list) {
        QStringList values;
        for (const ClassSelectorCompiledValuesList::Tile& tile : list.tiles()) values << tile.value;
        return values;
    }

    // Members are destroyed in reverse order of declaration. The preview is built with
    // env.environment and compiler, so both stand above page and outlive the widget tree that page
    // deletes.
    test::FieldInputTestEnvironment env;
    const ClassSelectorRecordsCompilerService compiler{};
    std::unique_ptr<QScrollArea> page;
    // Not owned: the widget tree under page deletes it.
    ClassSelectorPreview* preview = nullptr;
};

const char* const kWithIds = R"({"version":3,"fieldType":"numeric","showStudentId":true})";

TEST_F(ClassSelectorPreviewTest, TheNameHeadingSortsUpDownAndBackToTheFixedOrder) {
    show(kWithIds);
    EXPECT_EQ(order(), QStringList({"First", "Second", "Third", "Fourth", "Fifth"}));
    pressHeading(0);
    // Alphabetical by name: Fifth, First, Fourth, Second, Third. The second press gives exactly
    // the reverse, and the third drops the sort.
    EXPECT_EQ(order(), QStringList({"Fifth", "First", "Fourth", "Second", "Third"}));
    pressHeading(0);
    EXPECT_EQ(order(), QStringList({"Third", "Second", "Fourth", "First", "Fifth"}));
    pressHeading(0);
    EXPECT_EQ(order(), QStringList({"First", "Second", "Third", "Fourth", "Fifth"}));
    // Row numbers start at one while the row index starts at zero, so the last of the five carries
    // 5.
    EXPECT_EQ(model().rows().at(4).number, 5);
}

TEST_F(ClassSelectorPreviewTest, TheIdHeadingSortsTheFiveCodesAsNumbersWithTheTablesOwnOrder) {
    show(kWithIds);
    pressHeading(0);  // the name first, then the ID starts ascending
    pressHeading(1);
    // The name was already sorted upward, so this shows that a new column starts its own cycle.
    // Had the press carried on the name's cycle, the list below would have come first.
    EXPECT_EQ(order(), QStringList({"Fourth", "Second", "Third", "Fifth", "First"}));
    pressHeading(1);
    EXPECT_EQ(order(), QStringList({"First", "Fifth", "Third", "Second", "Fourth"}));
}

TEST_F(ClassSelectorPreviewTest, ASearchMatchingNobodyShowsNoStudentsFoundAndClearingBringsAllFiveBackSorted) {
    show(kWithIds);
    pressHeading(0);
    AppTextField* search = preview->studentList()->searchField();
    search->input()->setFocus();
    type("nobody");
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_EQ(preview->studentList()->shown(), ClassSelectorStudentList::Shown::noMatch);
    EXPECT_FALSE(preview->table()->isVisible()) << "no heading, so no bulk edit";
    // Escape empties the search but keeps both the sort chosen before it and the focus, which is
    // why the next text is typed without focusing the field again.
    press(Qt::Key_Escape);
    EXPECT_EQ(order(), QStringList({"Fifth", "First", "Fourth", "Second", "Third"}));
    type("fi");
    // The search ignores case, and the matches keep the name sort: Fifth stands before First
    // although First comes earlier in the fixed order.
    EXPECT_EQ(order(), QStringList({"Fifth", "First"}));
}

TEST_F(ClassSelectorPreviewTest, AnswersTypedAndBulkEditedStayInThePreview) {
    show(R"({"version":3,"fieldType":"numeric","label":"Score","settings":{"defaultValue":4}})");
    for (const ClassSelectorTableRow& row : model().rows()) EXPECT_EQ(preview->controller().valueOf(row.student.id), Json(4));
    preview->table()->setFocus(Qt::TabFocusReason);
    preview->table()->setCurrentIndex(model().index(1, model().firstAnswerColumn()));
    type("7");
    press(Qt::Key_Return);
    // The typed digit replaces the default of 4 rather than joining it, so the answer is 7 and not
    // 47.
    EXPECT_EQ(preview->controller().valueOf("preview-student-1"), Json(7));
    QString question;
    // Both replies are queued ahead because the key press that opens the bulk edit does not return
    // until its dialogs are closed. They are used in order: the first fills in the bulk edit, the
    // second answers the question about existing answers.
    env.desktop.answerModal([](QDialog& dialog) {
        // The cast is unchecked, so this reply has to meet the bulk edit dialog first; a different
        // order of dialogs would make it invalid.
        QTest::keyClicks(&static_cast<ClassSelectorBulkEditDialog&>(dialog).cell(), "9");
        return int(QDialog::Accepted);
    });
    env.desktop.answerModal([&question](QDialog& dialog) {
        question = dialog.windowTitle();
        return ClassSelectorBulkApplyModeDialog::onlyUnansweredResult;
    });
    pressHeading(1);
    EXPECT_EQ(question, "There are students with answers already");
    // With the default of 4 and the typed 7 nobody is unanswered, so the 9 reaches no one under
    // this choice.
    EXPECT_EQ(preview->controller().valueOf("preview-student-1"), Json(7)) << "every student had answered";
}

TEST_F(ClassSelectorPreviewTest, TheBulkEditWritesTheStudentsASearchShowsAndClearEmptiesThem) {
    show(R"({"version":3,"fieldType":"numeric","label":"Score","settings":{"defaultValue":4}})");
    AppTextField* search = preview->studentList()->searchField();
    search->input()->setFocus();
    type("fi");  // First and Fifth
    ASSERT_EQ(model().rowCount(), 2);
    int resets = 0;
    // Connected after the search has filtered the rows, so the count covers only what the bulk
    // edit does.
    QObject::connect(&model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    env.desktop.answerModal([](QDialog& dialog) {
        QTest::keyClicks(&static_cast<ClassSelectorBulkEditDialog&>(dialog).cell(), "9");
        return int(QDialog::Accepted);
    });
    env.desktop.answerModal([](QDialog&) { return int(QDialog::Accepted); });  // overwrite all shown
    pressHeading(1);
    // Looks answers up by student id and not by row, so it also reaches students the search hides.
    const auto valueOf = [this](int student) {
        return preview->controller().valueOf(QStringLiteral("preview-student-%1").arg(student));
    };
    EXPECT_EQ(valueOf(0), Json(9));
    EXPECT_EQ(valueOf(4), Json(9));
    for (const int hidden : {1, 2, 3}) EXPECT_EQ(valueOf(hidden), Json(4)) << "not shown by the search: " << hidden;
    EXPECT_EQ(resets, 0) << "the answers are drawn again, the rows stay";

    env.desktop.answerModal([](QDialog&) { return ClassSelectorBulkEditDialog::clearResult; });
    pressHeading(1);
    // Clearing leaves null and does not fall back to the default of 4. Only one reply is queued,
    // since clearing asks no second question.
    EXPECT_TRUE(valueOf(0).is_null()) << valueOf(0).dump();
    EXPECT_TRUE(valueOf(4).is_null()) << valueOf(4).dump();
    EXPECT_EQ(valueOf(1), Json(4));
}

TEST_F(ClassSelectorPreviewTest, AnAnswerOfBlanksOnlyIsNoAnswerSoApplyAsksNothing) {
    show(R"({"version":3,"fieldType":"text","label":"Remark"})");
    const QStringList ids = {"preview-student-0", "preview-student-1", "preview-student-2", "preview-student-3",
                             "preview-student-4"};
    // The second student gets a space, a tab and a space, the others an empty string, so both
    // kinds of blank are covered.
    for (const QString& id : ids) preview->controller().writeValue(id, Json(id == ids.at(1) ? " \t " : ""));
    env.desktop.answerModal([](QDialog& dialog) {
        QTest::keyClicks(&static_cast<ClassSelectorBulkEditDialog&>(dialog).cell(), "Good");
        return int(QDialog::Accepted);
    });
    // Counts the modal dialogs run so far. The bulk edit itself is one; a question about existing
    // answers would make it two.
    const auto modals = [this] {
        int count = 0;
        for (const auto& asked : env.desktop.asked()) count += asked.call == "runModal";
        return count;
    };
    pressHeading(1);
    EXPECT_EQ(modals(), 1) << "no question of students with answers";
    for (const QString& id : ids) EXPECT_EQ(preview->controller().valueOf(id), Json("Good")) << id.toStdString();
}

TEST_F(ClassSelectorPreviewTest, NotesAndThePictureSwitchWorkFromTheKeyboard) {
    show(R"({"version":3,"fieldType":"attendance","allowStudentNote":true,"allowNoteImageAttachments":true,)"
         R"("maxNoteImageAttachments":3})");
    preview->picturesToggle()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(preview->table()->profilePicturesShown());
    press(Qt::Key_Space);
    EXPECT_TRUE(preview->table()->profilePicturesShown());
    preview->table()->setFocus(Qt::TabFocusReason);
    preview->table()->setCurrentIndex(model().index(0, ClassSelectorStudentTableModel::nameColumn));
    press(Qt::Key_Return);
    ClassSelectorStudentNoteRow* note = preview->noteOf("preview-student-0");
    ASSERT_NE(note, nullptr);
    note->editor()->input()->setFocus();
    type(" Reads well");
    // The leading space is kept, so the note is stored as typed and not trimmed.
    EXPECT_EQ(preview->controller().noteOf("preview-student-0"), " Reads well");
    EXPECT_TRUE(model().hasNote(0));
    PlaceholderNoteImageRow* images = preview->imagesOf("preview-student-0");
    ASSERT_NE(images, nullptr);
    // Three images start as 0, 1, 2. Alt and Left on the last handle moves image 2 one place
    // forward, giving 0, 2, 1.
    images->wrap()->handleAt(2)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(images->order(), QList<int>({0, 2, 1}));
    // Changes a copy of the field; the preview sees the new count only through setField.
    FormField field = preview->controller().field();
    field.options["maxNoteImageAttachments"] = 2;
    preview->setField(field);
    QCoreApplication::processEvents();
    EXPECT_EQ(images->order(), QList<int>({0, 1})) << "a new count resets the order";
    EXPECT_EQ(preview->controller().noteOf("preview-student-0"), " Reads well") << "a new field keeps the notes";
}

TEST_F(ClassSelectorPreviewTest, OlderOptionsShowTheStaticTableWithAColumnPerTypedSlot) {
    // These options carry no version, which selects the older static table. Only slotA names a
    // type, so it alone becomes a column and slotB is left out.
    show(R"({"slotA":{"type":"rating","label":"Effort","settings":{"maxRating":8}},"slotB":{"label":"Unused"}})");
    EXPECT_FALSE(preview->table()->isVisible());
    ASSERT_TRUE(preview->legacyTable()->isVisible());
    ASSERT_EQ(preview->legacyModel().columns().answers.size(), 1);
    EXPECT_EQ(preview->legacyModel().columns().answers.at(0).label, "Effort");
    EXPECT_EQ(preview->legacyModel().rowCount(), 5);
    EXPECT_FALSE(preview->legacyModel().isEditable());
    // Mouse events pass through to whatever lies beneath, so the static table cannot be clicked.
    EXPECT_TRUE(preview->legacyTable()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ClassSelectorPreviewTest, ACompilingFieldShowsTheTwoMadeUpRecordsAndAStudentsValuesUnderTheirRow) {
    show(R"({"version":3,"fieldType":"text","allowStudentNote":true,)"
         R"("recordsCompiler":{"enabled":true,"maxRecords":2}})");
    ClassSelectorRecordsCompilerPanel* panel = preview->compilerPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->chips()->count(), 2);
    EXPECT_EQ(panel->countText(), "Selected records: 2/2");
    // The panel is for looking only: two of two records are chosen, and the button for adding more
    // stays hidden.
    EXPECT_FALSE(panel->canMutate());
    EXPECT_FALSE(panel->addRecordsButton()->isVisible());
    EXPECT_EQ(panel->inputs().selectedClassName, "Sample Class");
    EXPECT_EQ(panel->inputs().students.size(), 5);

    openRowOf(0);
    ClassSelectorCompiledValuesList* values = preview->compiledValuesOf("preview-student-0");
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(values->isVisible());
    // One value for each record, in record order: A from the first, A- from the second.
    EXPECT_EQ(valuesIn(*values), QStringList({"A", "A-"}));
    // The options do allow notes, but compiling wins, so opening the row builds the values list
    // and no note editor.
    EXPECT_EQ(preview->noteOf("preview-student-0"), nullptr) << "a compiling field offers no notes";
    openRowOf(2);
    EXPECT_EQ(valuesIn(*preview->compiledValuesOf("preview-student-2")), QStringList({"OK", "NS"}));
}

TEST_F(ClassSelectorPreviewTest, OneRecordAtMostShowsOnlyTheFirstWithItsCustomLabelInTheSamePanel) {
    show(R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true,"maxRecords":2}})");
    ClassSelectorRecordsCompilerPanel* panel = preview->compilerPanel();
    ASSERT_NE(panel, nullptr);
    // The row is opened once here and not again after setField, so the later check also shows that
    // an open row survives the change of records.
    openRowOf(0);
    FormField field = preview->controller().field();
    field.options["recordsCompiler"] =
        Json::parse(R"({"enabled":true,"maxRecords":1,"useCustomLabel":true,"customLabelFieldId":"unit"})");
    preview->setField(field);
    QCoreApplication::processEvents();
    EXPECT_EQ(preview->compilerPanel(), panel) << "the panel takes the new records in place";
    EXPECT_EQ(panel->chips()->count(), 1);
    EXPECT_EQ(panel->countText(), "Selected records: 1/1");
    ASSERT_NE(preview->compiledValuesOf("preview-student-0"), nullptr);
    // Down to one record, the tile pairs the value A with the custom label in place of the two
    // values shown before.
    EXPECT_EQ(preview->compiledValuesOf("preview-student-0")->tiles(),
              QList<ClassSelectorCompiledValuesList::Tile>({{"A", "Unit 1"}}));

    field.options["recordsCompiler"]["enabled"] = false;
    preview->setField(field);
    QCoreApplication::processEvents();
    // The panel is hidden and not deleted, so the pointer taken at the start is still good to use
    // here.
    EXPECT_FALSE(panel->isVisible()) << "a field that stops compiling hides the panel";
}

// The count is first held to 2 to 10 and then cut to 5, so the result lies between 2 and 5: 8
// gives 5, 1 gives 2, 3 stays 3. Null and the text "4" both give 5, since text is not read as a
// number.
TEST(ClassSelectorPreviewRules, TheStaticStarsAreHeldToTwoToTenAndAtMostFiveShow) {
    EXPECT_EQ(classSelectorPreviewStarCount(Json(8)), 5);
    EXPECT_EQ(classSelectorPreviewStarCount(Json(1)), 2);
    EXPECT_EQ(classSelectorPreviewStarCount(Json(3)), 3);
    EXPECT_EQ(classSelectorPreviewStarCount(Json()), 5);
    EXPECT_EQ(classSelectorPreviewStarCount(Json("4")), 5);
}

TEST(ClassSelectorPreviewRules, TheSampleRecordsFollowMaxRecordsAndCustomLabels) {
    ClassSelectorRecordsCompilerConfig config;
    config.enabled = true;
    config.maxRecords = 2;
    ClassSelectorRecordsCompilerPayload payload = classSelectorPreviewCompilerPayload(config);
    ASSERT_EQ(payload.records.size(), 2);
    // The result of find is dereferenced without a check, so each record must hold a value for the
    // students asked about here.
    EXPECT_EQ(*payload.records.at(0).valuesByStudentId.find("preview-student-0"), "A");
    EXPECT_EQ(*payload.records.at(1).valuesByStudentId.find("preview-student-0"), "A-");
    EXPECT_EQ(*payload.records.at(0).valuesByStudentId.find("preview-student-1"), "B+");
    EXPECT_EQ(*payload.records.at(1).valuesByStudentId.find("preview-student-2"), "NS");
    EXPECT_EQ(payload.records.at(0).recordTypeLabel, "Quiz");
    EXPECT_FALSE(payload.records.at(0).customLabel.has_value());
    // The same config is changed and the payload built anew: a limit of one keeps the first
    // record, the custom label appears, and the template title takes the place of "Quiz".
    config.maxRecords = 1;
    config.useCustomLabel = true;
    config.sourceTemplateTitle = QStringLiteral("Weekly Test");
    payload = classSelectorPreviewCompilerPayload(config);
    ASSERT_EQ(payload.records.size(), 1);
    EXPECT_EQ(payload.records.at(0).customLabel, "Unit 1");
    EXPECT_EQ(payload.records.at(0).recordTypeLabel, "Weekly Test");
    // Compared as a local date, so the saved time has to fall on this day in the time zone the
    // test runs in.
    EXPECT_EQ(payload.records.at(0).savedAt.toLocal().toDateTime().date(), QDate(2024, 10, 2));
}

TEST(ClassSelectorPreviewRules, ACompilingFieldOffersNoNotes) {
    // Starts from an empty field, so what is checked below comes from setField alone.
    ClassSelectorPreviewController controller(FormField{});
    FormField field;
    field.type = FormFieldType::classSelector;
    field.options = Json::parse(R"({"version":3,"fieldType":"text","allowStudentNote":true,)"
                                R"("recordsCompiler":{"enabled":true,"maxRecords":1}})");
    controller.setField(field);
    EXPECT_TRUE(controller.compilesRecords());
    // The option asks for notes, yet the controller's own config turns them off while records are
    // compiled. The widget test above sees the same rule as a missing note row.
    EXPECT_FALSE(controller.config().allowStudentNote);
    EXPECT_EQ(controller.compilerPayload().records.size(), 1);
}

}  // namespace
}  // namespace class_selector_preview_test
}  // namespace sk
