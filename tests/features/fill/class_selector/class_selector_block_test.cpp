/*
 * Drives the class selector block over a real fill session and checks what it shows, stores and
 * asks for: choosing and creating classes, searching, sorting, copying, starting answers and
 * hover. Most cases store students, start a form with one class selector field, host the block and
 * wait until it has its classes or rows, because the data reaches it through the event loop. Work
 * the block leaves for the end of a frame happens only when a case calls endFrame(), so a case can
 * look at the state before and after it. Navigation, the clipboard and repair requests land in the
 * fixture, where they are compared.
 */
#include "domain/common/json_reader.h"
#include "features/classes/class_create_controller.h"
#include "features/fill/class_selector/class_selector_block_fixture.h"
#include "features/fill/class_selector/class_selector_notice.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "ui/language.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/router/location.h"
#include "ui/router/route_table.h"
#include "ui/texts/text_set_installer.h"
#include "ui/widgets/text/app_text_field.h"

#include <QHoverEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_block_test {
namespace {

using test::fieldOf;
using test::templateOf;

// The current shape of the options: a version and one field type, with answers stored under
// "field".
const char* const kNumeric = R"({"version":3,"fieldType":"numeric","label":"Marks","showStudentId":true})";
// The older shape: no version and two slots with a type each.
const char* const kLegacy = R"({"slotA":{"type":"number","label":"Marks"},"slotB":{"type":"checkbox"}})";

// A form whose only field is the class selector "cs"; an empty id stands for a template that has
// none.
FormTemplate formWith(const char* options, const QString& id = QStringLiteral("t1")) {
    return templateOf(id, {fieldOf("cs", FormFieldType::classSelector, options)});
}

// The values rather than the labels, so that a comparison does not depend on the language.
QStringList pickerValues(const AppAnchorDropdownField& picker) {
    QStringList values;
    for (const AppAnchorDropdownOption& option : picker.choices()) values << option.value.toString();
    return values;
}

class ClassSelectorBlockTest : public test::ClassSelectorBlockFixture {};

TEST_F(ClassSelectorBlockTest, ThePickerOffersCreatingAClassUntilThereAreTwoArchivedOnesCounted) {
    start(formWith(kNumeric));
    hostFill();
    ASSERT_TRUE(settleUntil([this] { return !block->classPicker()->isHidden() || !block->studentList()->isVisible(); }));
    EXPECT_EQ(pickerValues(*block->classPicker()), QStringList{kCreateNewClassChoice});  // no classes yet
    // Stored while the block is on show: the picker has to pick up the new class by itself.
    storeStudents("c1", {"Aina"});
    ASSERT_TRUE(settleUntil([this] { return block->classPicker()->choices().size() == 2; }));
    EXPECT_EQ(pickerValues(*block->classPicker()), (QStringList{kCreateNewClassChoice, "c1"}));
    EXPECT_EQ(block->classPicker()->choices().front().label, "Create New Class");
    // Created like any other class, "Archived" being only its name, and archived on the next line.
    // It then counts towards the two that remove the create entry, yet is not offered itself,
    // which leaves "c1" alone.
    storeStudents("c2", {"Badrul"}, {}, "Archived");
    ASSERT_TRUE(container->read(classGroupServiceProvider).archiveClassGroup("c2").isSuccess());
    ASSERT_TRUE(settleUntil([this] { return pickerValues(*block->classPicker()) == QStringList{"c1"}; }));
}

TEST_F(ClassSelectorBlockTest, WithoutClassesTheCreateEntryWritesThePendingDraftAndLeavesForClassCreation) {
    FormTemplate form = formWith(kNumeric);
    // A second field gives the case something to change, so that there is an unsaved draft when
    // the block leaves for class creation.
    form.fields.append(fieldOf("note", FormFieldType::textInput));
    start(form);
    hostFill();
    ASSERT_TRUE(settleUntil([this] { return block->controller().classes().hasData(); }));
    EXPECT_FALSE(block->findChild<ClassSelectorNotice*>()->isHidden());
    fill().updateCommonValue("note", Json("Field trip"));
    const int savesBefore = drafts->saves;
    block->classPicker()->setFocus();
    // Space opens the list and moves the focus into it, so Return goes to whichever widget has the
    // focus then. The create entry is the only choice, so it is the one taken.
    QTest::keyClick(block->classPicker(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Exactly one more save and no changes left: the draft is written before the page is left, so
    // the field trip note is not lost.
    EXPECT_EQ(drafts->saves, savesBefore + 1);
    EXPECT_FALSE(state().hasChanges);
    ASSERT_EQ(env.locations.size(), 1);
    // The way back travels in the query, percent-encoded so that its slashes do not mix with the
    // path: "/forms/templates/t1" becomes "%2Fforms%2Ftemplates%2Ft1".
    EXPECT_EQ(env.locations.first(), "/classes/new?returnTo=%2Fforms%2Ftemplates%2Ft1&returnTemplateId=t1&returnFieldId=cs");
}

TEST_F(ClassSelectorBlockTest, ATemplateWithoutAnIdLeavesForClassCreationWithoutQuery) {
    // Without a template id there is no page to come back to, so the location carries no return
    // query.
    start(formWith(kNumeric, QString()));
    hostFill();
    ASSERT_TRUE(settleUntil([this] { return block->controller().classes().hasData(); }));
    block->controller().choose(kCreateNewClassChoice);
    EXPECT_EQ(env.locations, QStringList{"/classes/new"});
}

TEST_F(ClassSelectorBlockTest, AClassCreatedFromThePickerIsChosenOnceWithItsListShownAndAnEmptySearch) {
    storeStudents("c0", {"Aina"});
    start(formWith(kNumeric));
    int chosen = 0;
    ClassSelectorBlockArgs args = fillClassSelectorArgs(fill(), 1, QStringLiteral("Class"));
    // Replaces the callback to count the choices, but still passes the class on to the fill, so
    // the rest of the block behaves as usual.
    args.callbacks.onClassSelected = [this, &chosen](const QString& classId) {
        ++chosen;
        fill().selectClass(classId);
    };
    host(std::move(args));
    // Connected by hand, as this block is made from its arguments and not by the form body's
    // builder.
    QObject::connect(&fill(), &ProviderState::changed, block, &ClassSelectorBlock::fillChanged);
    ASSERT_TRUE(settleUntil([this] { return block->controller().classes().hasData(); }));
    // Moves the list toggle and the search off their starting values, so that the shown list and
    // the empty search expected at the end must come from choosing the new class.
    block->controller().toggleStudentList();
    block->controller().setSearchQuery("zz");
    block->controller().choose(kCreateNewClassChoice);
    ASSERT_EQ(env.locations.size(), 1);

    // The class create screen, opened at that location, creates the class and hands it back.
    const Location location = Location::parse(env.locations.first());
    QStringList routes;
    // Works on the same container as the block, so the created class reaches the block through the
    // shared selection provider. The three return values are those read from the block's own
    // location.
    ClassCreateController create(
        {container->read(classGroupServiceProvider), container->read(studentServiceProvider),
         container->read(classSelectorCreatedClassSelectionProvider), container->read(createdClassNotificationProvider),
         container->read(appNotificationHostControllerProvider), appRouteTable(),
         [&routes](const QString& route) { routes << route; }},
        QStringLiteral("new-class"),
        {location.queryValue("returnTo"), location.queryValue("returnTemplateId"), location.queryValue("returnFieldId")});
    create.setName("4 Cemerlang");
    create.create();
    ASSERT_TRUE(settleUntil([&routes] { return !routes.isEmpty(); }));
    EXPECT_EQ(routes, QStringList{"/forms/templates/t1"});

    // The key marks a created class that the block has noticed but not yet chosen; the choice
    // itself waits for the end of the frame.
    ASSERT_TRUE(settleUntil([this] { return block->controller().state().lastCreatedClassKey.has_value(); }));
    block->fillChanged();  // built again before the frame ends: nothing more is scheduled
    endFrame();
    // A second frame would run any choice scheduled twice, which the count of 1 below rules out.
    endFrame();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(state().selectedClassId, "new-class");
    EXPECT_TRUE(block->controller().state().showStudentList);
    EXPECT_TRUE(block->controller().state().searchQuery.isEmpty());
    // Both the handed-over selection and the block's key are cleared, so the same class is not
    // chosen again later.
    EXPECT_FALSE(container->read(classSelectorCreatedClassSelectionProvider).state().has_value());
    EXPECT_FALSE(block->controller().state().lastCreatedClassKey.has_value());
}

TEST_F(ClassSelectorBlockTest, AChosenClassIsNamedDeletedOrAskedForInTheHeader) {
    TextSetInstaller texts;
    // In Malay, so the prompt shown without a class is seen to come from the installed texts,
    // while the class name is shown as stored.
    texts.use(AppLocale::bahasaMelayu);
    storeStudents("c1", {"Aina"});
    start(formWith(kNumeric));
    hostFill();
    ASSERT_TRUE(settleUntil([this] { return block->controller().classes().hasData(); }));
    EXPECT_EQ(block->summaryText(), "Pilih Kelas");
    fill().selectClass("c1");
    EXPECT_EQ(block->summaryText(), "5 Bestari");
    EXPECT_FALSE(block->showsDeletedBadge());
    ASSERT_TRUE(container->read(classGroupServiceProvider).archiveClassGroup("c1").isSuccess());
    // Archiving makes the class unusable for the controller, but the fill still has it chosen.
    ASSERT_TRUE(settleUntil([this] { return !block->controller().hasUsableClass(); }));
    EXPECT_EQ(block->summaryText(), "5 Bestari");  // an archived chosen class is still named
}

TEST_F(ClassSelectorBlockTest, ABrokenRecordsCompilerSourceShowsItsWarningWhichOpensTheRepair) {
    // No template "gone" is stored, so the link to the source of the records is broken from the
    // start.
    start(formWith(R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true,"sourceTemplateId":"gone"}})"));
    hostFill();
    ASSERT_TRUE(settleUntil([this] { return block->brokenLinkButton()->isVisible(); }));
    EXPECT_EQ(block->brokenLinkButton()->toolTip(), "Broken Link");
    block->brokenLinkButton()->setFocus();
    QTest::keyClick(block->brokenLinkButton(), Qt::Key_Space);
    // The repair is asked for with the field's id and the id of the form being filled, not that of
    // the missing source.
    EXPECT_EQ(repairs, (QList<std::pair<QString, QString>>{{"cs", "t1"}}));

    ClassSelectorBlockArgs given;
    given.field = fieldOf("cs", FormFieldType::classSelector,
                          R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true,"sourceTemplateId":"gone"}})");
    // The same broken field, in a block given a class name and no callbacks: the warning stays
    // hidden.
    given.fillState = &state();
    given.className = QStringLiteral("5 Bestari");
    host(std::move(given));
    EXPECT_TRUE(block->brokenLinkButton()->isHidden());
}

// A search text, the language it is counted in, and the line expected for it.
struct CountCase {
    const char* search;
    bool malay;
    const char* count;
};

TEST_F(ClassSelectorBlockTest, TheCountLineSaysHowManyStudentsTheSearchLeavesInTheLanguageShown) {
    // Three names contain "ai" and one "bad", whatever the case of the letters, which gives the
    // counts 3 and 1; "zz" matches none.
    storeStudents("c1", {"Aina", "Aiman", "Aisyah", "Badrul"});
    start(formWith(kNumeric));
    fill().selectClass("c1");
    hostFill();
    ASSERT_TRUE(listsRows(4));
    for (const CountCase row : {CountCase{"zz", false, "No students"}, CountCase{"bad", false, "1 student"},
                                CountCase{"ai", false, "3 students"}, CountCase{"zz", true, "Tiada pelajar"},
                                CountCase{"bad", true, "1 pelajar"}, CountCase{"ai", true, "3 pelajar"}}) {
        // Lives for one round of the loop, so the language changes under a block that stays in
        // place and its count line has to follow.
        TextSetInstaller texts;
        texts.use(test::localeOf(row.malay));
        block->studentList()->searchField()->setText(row.search);
        EXPECT_EQ(block->studentList()->countText(), row.count) << row.search;
    }
    block->studentList()->searchField()->setText("zz");
    // A search without matches has a state of its own, told apart from the list being shown.
    EXPECT_EQ(block->studentList()->shown(), ClassSelectorStudentList::Shown::noMatch);
}

TEST_F(ClassSelectorBlockTest, ASearchKeepsClassNumbersInTheCurrentTableAndRenumbersTheOlderOne) {
    storeStudents("c1", {"Aina", "Badrul", "Chong", "Devi", "Eshan"});
    // Eshan is fifth of five: the current table keeps 5 when the search leaves that row alone, the
    // older one counts again from 1. The number also goes into the template id, so the two forms
    // do not share one.
    for (const auto& [options, number] : {std::pair{kNumeric, 5}, std::pair{kLegacy, 1}}) {
        start(formWith(options, QStringLiteral("t-") + QString::number(number)));
        fill().selectClass("c1");
        hostFill();
        ASSERT_TRUE(listsRows(5));
        block->studentList()->searchField()->setText("esh");
        ASSERT_EQ(model().rowCount(), 1);
        EXPECT_EQ(model().rows().first().number, number) << options;
    }
}

TEST_F(ClassSelectorBlockTest, ChoosingTheSortHeadingsCyclesTheOrderAndAClassChangeClearsTheSearchOnly) {
    // One student has no code and one name starts in lower case, so the orders below show where a
    // blank goes and whether case matters.
    storeStudents("c1", {"Chong", "aina", "Badrul"}, {"3", "", "1"});
    storeStudents("c2", {"Devi"}, {}, "6 Gemilang");
    start(formWith(kNumeric));
    fill().selectClass("c1");
    hostFill();
    ASSERT_TRUE(listsRows(3));
    const auto names = [this] {
        QStringList shown;
        for (const ClassSelectorTableRow& row : model().rows()) shown << row.student.displayName;
        return shown;
    };
    ClassSelectorTableHeader& header = table().tableHeader();
    header.setFocus();
    QTest::keyClick(&header, Qt::Key_Right);  // to "ID"
    QTest::keyClick(&header, Qt::Key_Space);
    // Ascending by code, 1 then 3, with the missing code last.
    EXPECT_EQ(names(), (QStringList{"Badrul", "Chong", "aina"}));
    QTest::keyClick(&header, Qt::Key_Space);
    // The exact reverse, so the missing code now comes first. A third press drops the sort and
    // returns to the order of the class.
    EXPECT_EQ(names(), (QStringList{"aina", "Chong", "Badrul"}));
    QTest::keyClick(&header, Qt::Key_Space);
    EXPECT_EQ(names(), (QStringList{"Chong", "aina", "Badrul"}));
    // A point just inside the left edge of the name heading and in its upper part.
    const QPoint nameHeading(header.sectionViewportPosition(ClassSelectorStudentTableModel::nameColumn) + 4,
                             header.height() / 3);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, nameHeading);
    // Case is ignored: a comparison by character code would put "aina" after "Chong".
    EXPECT_EQ(names(), (QStringList{"aina", "Badrul", "Chong"}));

    block->studentList()->searchField()->setText("a");
    // Choosing the class already chosen is no change, so the search stays; only the move to "c2"
    // clears it, while the sort by name is kept.
    fill().selectClass("c1");
    EXPECT_EQ(block->controller().state().searchQuery, "a");
    fill().selectClass("c2");
    EXPECT_TRUE(block->controller().state().searchQuery.isEmpty());
    EXPECT_EQ(block->controller().state().sort.column, ClassSelectorSortColumn::studentName);
}

TEST_F(ClassSelectorBlockTest, AReadOnlyBlockShowsItsStoredAnswersAndCopiesThemButChangesNothing) {
    ClassSelectorBlockArgs args;
    args.field = fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"numeric"})");
    // The spaces around the name are there to be trimmed, as the summary below shows.
    args.className = QStringLiteral(" 5 Bestari ");
    for (const char* name : {"Aina", "Badrul"}) {
        Student student;
        // The ids equal the names, so the answers keyed by "Aina" and "Badrul" find their
        // students.
        student.id = name;
        student.displayName = name;
        args.students.append(student);
    }
    args.studentValues = Json::parse(R"({"Aina":{"field":78},"Badrul":{"field":64}})");
    host(std::move(args));
    ASSERT_TRUE(listsRows(2));
    EXPECT_EQ(block->controller().variant(), ClassSelectorBlockVariant::readOnly);
    EXPECT_EQ(block->summaryText(), "5 Bestari");
    table().setFocus();
    table().setCurrentIndex(model().index(0, model().firstAnswerColumn()));
    // Extends the selection to the second row, so the copy holds two cells, one to a line.
    QTest::keyClick(&table(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(env.desktop.clipboardText(), "78\n64");
    // Differs from the stored 78 and 64, so a paste that went through would be seen in the first
    // cell.
    env.desktop.setClipboardText("1\n2");
    QTest::keyClick(&table(), Qt::Key_V, Qt::ControlModifier);
    // Typing would normally open a cell editor; here none may appear and the value must still be
    // 78.
    QTest::keyClicks(&table(), "9");
    EXPECT_TRUE(table().viewport()->findChildren<ClassSelectorCellEditor*>().isEmpty());
    EXPECT_EQ(model().index(0, model().firstAnswerColumn()).data().toString(), "78");

    // With neither a class name nor students there is nothing to list, so both the list and its
    // toggle are away and the summary says so.
    ClassSelectorBlockArgs blank;
    blank.field = fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"numeric"})");
    host(std::move(blank));
    EXPECT_EQ(block->summaryText(), "Not filled");
    EXPECT_FALSE(block->studentList()->isVisible());
    EXPECT_TRUE(block->studentListToggle()->isHidden());
}

TEST_F(ClassSelectorBlockTest, TheProfilePicturesToggleStartsFromTheConfigurationAndFlipsWhatIsShown) {
    storeStudents("c1", {"Aina"});
    start(formWith(R"({"version":3,"fieldType":"text","showStudentProfilePictures":true})"));
    fill().selectClass("c1");
    hostFill();
    ASSERT_TRUE(listsRows(1));
    EXPECT_TRUE(table().profilePicturesShown());
    // The configuration gives only the first state; after that each click reverses what is shown,
    // so two clicks lead back to it.
    block->profilePicturesToggle()->click();
    EXPECT_FALSE(table().profilePicturesShown());
    block->profilePicturesToggle()->click();
    EXPECT_TRUE(table().profilePicturesShown());
}

TEST_F(ClassSelectorBlockTest, TheStudentsOfAChosenClassGetTheirStartingAnswersAfterTheFrame) {
    const QStringList ids = storeStudents("c1", {"Aina", "Badrul"});
    start(formWith(R"({"version":3,"fieldType":"text","settings":{"defaultValue":"Hadir"}})"));
    hostFill();
    fill().selectClass("c1");
    ASSERT_TRUE(listsRows(2));
    fill().updateStudentValues("field", {});  // nothing
    // Added after the class was chosen, so this student cannot have got the starting answer along
    // with the first two.
    EXPECT_TRUE(container->read(studentServiceProvider).createStudent({.classGroupId = "c1", .displayName = "Chong"}).isSuccess());
    ASSERT_TRUE(listsRows(3));
    const QString chong = model().rows().last().student.id;
    // The row is listed before its starting answer is written. Writing waits for the end of the
    // frame, so the student has no values yet.
    EXPECT_TRUE(state().valuesOfStudent(chong).empty());
    endFrame();
    EXPECT_EQ(fill().getStudentValue(chong, "field"), Json("Hadir"));
    // Read from the stored values as well, to show that the answer is in the fill's state and not
    // only supplied when asked for.
    EXPECT_EQ(jsonMember(state().valuesOfStudent(chong), "field"), Json("Hadir"));
}

TEST_F(ClassSelectorBlockTest, TheCellUnderTheMouseShowsItsHoverUntilTheMouseLeaves) {
    storeStudents("c1", {"Aina", "Badrul"});
    start(formWith(R"({"version":3,"fieldType":"starChoices"})"));
    fill().selectClass("c1");
    hostFill();
    ASSERT_TRUE(listsRows(2));
    QWidget* viewport = table().viewport();
    const QRect cell = table().visualRect(model().index(1, model().firstAnswerColumn()));
    // Grabs just this cell's rectangle, after pending repaints, so changes elsewhere in the table
    // do not count.
    const auto shown = [&] {
        QCoreApplication::processEvents();
        return viewport->grab(cell).toImage();
    };
    const QImage before = shown();
    // Sends the hover event straight to the viewport, so the case does not depend on where the
    // real mouse pointer is.
    const auto hover = [&](QEvent::Type type, QPoint at) {
        QHoverEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), QPointF(at));
        QCoreApplication::sendEvent(viewport, &event);
    };
    hover(QEvent::HoverEnter, cell.center());
    EXPECT_NE(shown(), before) << "the star square under the mouse is tinted";
    hover(QEvent::HoverMove, table().visualRect(model().index(0, model().firstAnswerColumn())).center());
    EXPECT_EQ(shown(), before) << "the mouse moved on to the row above";
    // Brings the tint back, so that the leave event has something to clear; otherwise the last
    // comparison would pass without it.
    hover(QEvent::HoverMove, cell.center());
    hover(QEvent::HoverLeave, QPoint(-1, -1));
    EXPECT_EQ(shown(), before);
}

}  // namespace
}  // namespace class_selector_block_test
}  // namespace sk
