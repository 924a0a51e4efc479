/*
 * Checks how a class selector compiles marks out of saved records: picking records, ordering and
 * removing their chips, filtering them, and reading the values in a student's row. Most tests
 * store a class with quiz records, host a compiling form and reach the payload by the picker or by
 * writing one made with payloadOf. They then compare the stored payload with what the panel, its
 * header and the chips show. Read-only tests host args directly, without starting a fill. Handlers
 * for the modal picker must be registered before the key or call that opens it, because they run
 * while it is open.
 */
#include "features/fill/class_selector/compiler/compiled_records_block_fixture.h"

#include "features/fill/class_selector/class_selector_student_list.h"
#include "ui/language.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/texts/text_set_installer.h"
#include "state/fill/class_selector_sources.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_records_compiler_block_test {
namespace {

class ClassSelectorRecordsCompilerBlockTest : public test::CompiledRecordsBlockFixture {
protected:
    // Chooses `value` in the dropdown from the keyboard: opened with Space, walked with Down,
    // chosen with Enter.
    void chooseByKeys(AppAnchorDropdownField& field, const QString& label) {
        field.setFocus();
        press(Qt::Key_Space);
        // This ASSERT ends only the helper. The calling test goes on, and its own checks have to
        // notice that nothing was chosen.
        ASSERT_TRUE(field.popover().isVisible());
        const auto& rows = field.list().rows();
        // A list without a current row reports a negative one, which is read as row 0. The step
        // count ends the walk when no row has the label; Enter then takes whichever row is
        // current.
        for (std::size_t step = 0; step <= rows.size() && rows.at(std::size_t(std::max(0, field.list().currentRow()))).label != label; ++step)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
    }
    // The values list of the opened row, once it shows; none when none does.
    ClassSelectorCompiledValuesList* shownValuesList() {
        ClassSelectorCompiledValuesList* values = nullptr;
        // Looked up again on each try, so a list that is only made when the row opens is found
        // too. The outcome of the wait is ignored because the return line checks the same
        // condition again.
        settleUntil([&values, this] {
            values = block->findChild<ClassSelectorCompiledValuesList*>(QStringLiteral("class-selector-compiled-values"));
            return values && values->isVisible();
        });
        return values && values->isVisible() ? values : nullptr;
    }
    // Compiles a payload from stored records, so tests can begin with chosen records without going
    // through the picker. It reads the panel's inputs, so the block must be hosted first. Ids that
    // are not in the store are passed over.
    ClassSelectorRecordsCompilerPayload payloadOf(const QStringList& recordIds) {
        QList<SavedRecord> records;
        const SavedRecordList stored = layer->savedRecords().getAll().value();
        for (const SharedSavedRecord& record : stored) {
            if (recordIds.contains(record->id)) records.append(*record);
        }
        // The store has an order of its own, while the payload must follow recordIds: asking for
        // r1, r2 has to give r1 first.
        std::sort(records.begin(), records.end(), [&recordIds](const SavedRecord& a, const SavedRecord& b) {
            return recordIds.indexOf(a.id) < recordIds.indexOf(b.id);
        });
        return buildRecordsCompilerPayload(records, panel()->inputs(), compiler, {});
    }
};

TEST_F(ClassSelectorRecordsCompilerBlockTest, AClassIsPickedTwoRecordsAppliedReorderedAndAStudentRowReadsItsTilesByKeysAlone) {
    const QStringList ids = storeClassAndQuiz();
    // Marks stand in the order of ids, so the second one is Badrul's: 5 in r1 and "Absent" in r2.
    // Those are the two values read from his tiles at the end.
    storeQuiz("r1", "2026-03-02T08:00:00Z", ids, {"7", "5"});
    storeQuiz("r2", "2026-03-09T08:00:00Z", ids, {"9", "Absent"});
    storeQuiz("r3", "2026-03-16T08:00:00Z", ids, {"10", "8"});
    start(compilingForm(R"(,"showDate":true)"));
    hostFill(640, 900);
    // The keys in chooseByKeys walk the choices, so they must have arrived before the dropdown is
    // opened.
    ASSERT_TRUE(settleUntil([this] { return block->classPicker()->choices().size() == 2; }));
    chooseByKeys(*block->classPicker(), "4A");
    ASSERT_EQ(state().selectedClassId, QStringLiteral("c4a"));
    ASSERT_TRUE(settleUntil([this] { return panel() && panel()->isVisible() && panel()->context().eligible; }));
    // The 3 is the limit on chosen records, not the number stored: the header still reads 2/3 in
    // the next test, where only two records exist.
    EXPECT_EQ(section().headerText(), QStringLiteral("Selected records: 0/3"));

    // Set up before the button is pressed, since the press does not return until the dialog is
    // done. The checks inside are EXPECTs because the handler has to return a result, which an
    // ASSERT cannot do.
    env.desktop.answerModal([](QDialog& shown) {
        auto& dialog = static_cast<RecordsPickerDialog&>(shown);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.list()->setFocus();
        EXPECT_EQ(dialog.model().rowCount(), 3);  // newest first: r3, r2, r1
        // The list starts on r3, the newest, so the first Down leaves it unchosen.
        press(Qt::Key_Down);   // r2
        press(Qt::Key_Space);
        press(Qt::Key_Down);   // r1
        press(Qt::Key_Space);
        EXPECT_EQ(dialog.choices().selectedIds, (QStringList{"r2", "r1"}));
        EXPECT_EQ(dialog.chips()->count(), 2);
        press(Qt::Key_Return);  // applies
        return dialog.result();
    });
    panel()->addRecordsButton()->setFocus();
    press(Qt::Key_Space);
    ASSERT_EQ(storedPayload().sourceRecordIds(), (QStringList{"r2", "r1"}));
    ASSERT_TRUE(settleUntil([this] { return panel()->chips()->count() == 2; }));
    QApplication::setActiveWindow(page.get());  // the picker has closed
    EXPECT_EQ(section().headerText(), QStringLiteral("Selected records: 2/3"));

    // The first chip moves after the second.
    panel()->chips()->handleAt(0)->setFocus();
    // Alt+Right moves the focused chip one place on, and the new order is in the fill at once,
    // with no step to confirm it.
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(storedPayload().sourceRecordIds(), (QStringList{"r1", "r2"}));
    ASSERT_TRUE(settleUntil([this] { return panel()->chips()->count() == 2; }));
    EXPECT_EQ(QApplication::focusWidget(), panel()->chips()->handleAt(1)) << "the moved chip keeps the focus";

    // Badrul's row, opened from his name.
    const int badrul = model().rows().at(0).student.id == ids.at(1) ? 0 : 1;
    table().setFocus();
    // The row was found by student id, so the test does not depend on the order in which the table
    // lists the two.
    table().setCurrentIndex(model().index(badrul, ClassSelectorStudentTableModel::nameColumn));
    press(Qt::Key_Return);
    ClassSelectorCompiledValuesList* values = shownValuesList();
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->tiles().size(), 2);
    // The tiles follow the order the chips were moved into: r1 with 5 first, then r2.
    EXPECT_EQ(values->tiles().at(0).value, QStringLiteral("5"));
    EXPECT_EQ(values->tiles().at(1).value, QStringLiteral("Absen"));  // five characters
    EXPECT_FALSE(values->tiles().at(0).metadata.isEmpty()) << "the compact date of the record";
    // Room for two tiles side by side at the least.
    EXPECT_EQ(values->width() >= 2 * ClassSelectorCompiledValuesList::kTileSize.width(), true);
}

TEST_F(ClassSelectorRecordsCompilerBlockTest, TheHeaderReadsTheCountInBothLanguagesAndHideKeepsTheStudents) {
    const QStringList ids = storeClassAndQuiz();
    storeQuiz("r1", "2026-03-02T08:00:00Z", ids, {"7", "5"});
    storeQuiz("r2", "2026-03-09T08:00:00Z", ids, {"9", "6"});
    hostCompiling();
    // Writes the payload straight into the fill, as if two records had been applied, so the picker
    // plays no part in this test.
    fill().updateRecordsCompilerPayload("compiled", payloadOf({"r1", "r2"}));
    ASSERT_TRUE(settleUntil([this] { return panel()->chips()->count() == 2; }));
    EXPECT_EQ(section().headerText(), QStringLiteral("Selected records: 2/3"));
    EXPECT_EQ(panel()->countText(), QStringLiteral("Selected records: 2/3"));
    {
        // The installer lives only inside this block. Once it is gone the texts are English again,
        // which the "Show" at the end of the test relies on.
        TextSetInstaller malay;
        malay.use(test::localeOf(true));
        QCoreApplication::processEvents();
        EXPECT_EQ(section().headerText(), QStringLiteral("Rekod dipilih: 2/3"));
        EXPECT_EQ(section().showHideButton()->text(), QStringLiteral("Sembunyi"));
    }
    // Hides the panel alone; the student list lies outside the section's reach. The button's text
    // then names the opposite action.
    section().showHideButton()->click();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(block->studentList()->isVisible());
    EXPECT_EQ(section().showHideButton()->text(), QStringLiteral("Show"));
}

TEST_F(ClassSelectorRecordsCompilerBlockTest, DeleteOnAChipsHandleRemovesItAndRemovingTheLastRemovesTheStoredValue) {
    const QStringList ids = storeClassAndQuiz();
    storeQuiz("r1", "2026-03-02T08:00:00Z", ids, {"7", "5"});
    storeQuiz("r2", "2026-03-09T08:00:00Z", ids, {"9", "6"});
    hostCompiling();
    fill().updateRecordsCompilerPayload("compiled", payloadOf({"r1", "r2"}));
    ASSERT_TRUE(settleUntil([this] { return panel()->chips()->count() == 2; }));
    // The second handle belongs to r2, so r1 is the record that must remain.
    panel()->chips()->handleAt(1)->setFocus();
    press(Qt::Key_Delete);
    EXPECT_EQ(storedPayload().sourceRecordIds(), QStringList{"r1"});
    ASSERT_TRUE(settleUntil([this] { return panel()->chips()->count() == 1; }));
    // The chip that took the removed one's place keeps the keyboard, though alone it cannot move.
    ASSERT_EQ(QApplication::focusWidget(), panel()->chips()->handleAt(0));
    // No focus is set before this second Delete. It reaches the last chip only because removing
    // the first one passed the focus on, and that is why the line above is an ASSERT.
    press(Qt::Key_Delete);
    EXPECT_FALSE(state().commonValues.contains("compiled")) << "an empty payload is not kept";
    ASSERT_TRUE(settleUntil([this] { return panel()->emptyText()->isVisible(); }));
    EXPECT_EQ(panel()->emptyText()->text(), QStringLiteral("No source records selected yet."));
}

TEST_F(ClassSelectorRecordsCompilerBlockTest, EscapeInThePickerCancelsAndWritesNothing) {
    const QStringList ids = storeClassAndQuiz();
    storeQuiz("r1", "2026-03-02T08:00:00Z", ids, {"7", "5"});
    storeQuiz("r2", "2026-03-09T08:00:00Z", ids, {"9", "6"});
    hostCompiling();
    fill().updateRecordsCompilerPayload("compiled", payloadOf({"r1"}));
    ASSERT_TRUE(settleUntil([this] { return panel()->chips()->count() == 1; }));
    // A copy of the whole state, so that any change the picker makes shows up, not only one to the
    // compiled payload.
    const InlineFillState before = state();
    const int savesBefore = drafts->saves;

    // Starts as true, so the test fails if the picker never opens and the handler never runs.
    bool applied = true;
    env.desktop.answerModal([&applied](QDialog& shown) {
        auto& dialog = static_cast<RecordsPickerDialog&>(shown);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.list()->setFocus();
        press(Qt::Key_Space);  // r2, the newest, joins the selection
        // r1 was already chosen when the dialog opened and r2 joins after it. The ids follow the
        // order of choosing; the list itself has r2, the newer, on top.
        EXPECT_EQ(dialog.choices().selectedIds, (QStringList{"r1", "r2"}));
        press(Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        applied = dialog.applied().has_value();
        return dialog.result();
    });
    panel()->addRecordsButton()->setFocus();
    press(Qt::Key_Space);
    EXPECT_FALSE(applied);
    // Nothing signals that a write did not happen, so a few turns of the event loop give a late
    // one time to show.
    for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(drafts->saves, savesBefore);
    EXPECT_EQ(panel()->chips()->count(), 1);
}

TEST_F(ClassSelectorRecordsCompilerBlockTest, ThePickerWithEveryChipFitsASmallScreenAndScrollsAboveItsButtons) {
    const QStringList ids = storeClassAndQuiz();
    // The day is put after a fixed "0" in the date, so this loop cannot go past 9.
    for (int day = 1; day <= 9; ++day) {
        const QByteArray id = "r" + QByteArray::number(day);
        const QByteArray savedAt = "2026-03-0" + QByteArray::number(day) + "T08:00:00Z";
        storeQuiz(id.constData(), savedAt.constData(), ids, {"7", "5"}, "Week quiz");
    }
    // The limit is raised to 9 so that every one of the nine rows can be chosen and gets a chip,
    // which makes the body as tall as possible.
    hostCompiling(R"(,"maxRecords":9)");
    // The test platform's one screen: 800 by 800 offscreen, 800 by 600 in RecordsPickerFitsASmallScreen.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();

    env.desktop.answerModal([&screen](QDialog& shown) {
        auto& dialog = static_cast<RecordsPickerDialog&>(shown);
        dialog.show();
        for (int row = 0; row < dialog.model().rowCount(); ++row) dialog.toggleRow(row);
        EXPECT_EQ(dialog.chips()->count(), 9);
        // Adding chips changes the layout over several events; sizes read earlier could still be
        // the old ones.
        for (int turn = 0; turn < 4; ++turn) QApplication::processEvents();
        EXPECT_LE(dialog.frameGeometry().height(), screen.height());
        // A window cannot shrink below its minimum size, so that has to fit the screen as well as
        // the present height.
        EXPECT_LE(dialog.minimumSizeHint().height(), screen.height());
        QPushButton* apply = dialog.applyButton();
        EXPECT_TRUE(apply->isVisible());
        EXPECT_TRUE(dialog.rect().contains(QRect(apply->mapTo(&dialog, QPoint(0, 0)), apply->size())))
            << "the buttons stay in sight";
        auto* body = dialog.findChild<QScrollArea*>(QStringLiteral("records-picker-body"));
        EXPECT_NE(body, nullptr);
        // Checked by hand because an ASSERT cannot leave a handler that returns a value, and the
        // lines inside use the pointer.
        if (body) {
            EXPECT_TRUE(body->isAncestorOf(dialog.chips()));
            EXPECT_TRUE(body->isAncestorOf(dialog.list()));
            EXPECT_FALSE(body->isAncestorOf(apply));
            EXPECT_GT(body->verticalScrollBar()->maximum(), 0) << "what does not fit scrolls";
        }
        // Closes the picker as cancelled. The test is about its layout, so nothing needs to be
        // applied.
        return int(QDialog::Rejected);
    });
    // The handler above runs inside this call, so the screen rectangle it refers to is still
    // alive.
    panel()->openPicker();
}

TEST_F(ClassSelectorRecordsCompilerBlockTest, TheOnlyFilterFieldIsOfferedAndChoosingAValuePrunesTheCompiledRecords) {
    const QStringList ids = storeClassAndQuiz();
    // The two records differ in subject, Math and Science, so filtering on one value must drop
    // exactly one of them.
    storeQuiz("r1", "2026-03-02T08:00:00Z", ids, {"7", "5"}, "Week 1", "Math");
    storeQuiz("r2", "2026-03-09T08:00:00Z", ids, {"9", "6"}, "Week 2", "Science");
    hostCompiling(R"(,"useCustomLabel":true,"customLabelFieldId":"topic")");
    fill().updateRecordsCompilerPayload("compiled", payloadOf({"r1", "r2"}));
    ASSERT_TRUE(settleUntil([this] { return panel()->chips()->count() == 2; }));
    ASSERT_TRUE(panel()->filterControls()->isVisible());
    // No field has been chosen in the test: the dropdown shows "Subject" by itself, and only a
    // value is left to pick.
    EXPECT_EQ(panel()->fieldDropdown()->displayedText(), QStringLiteral("Subject"));
    // Both records were compiled already. Choosing Math takes r2 out of the stored payload at
    // once, together with its chip, and stores the filter's value and heading beside the records
    // that stay.
    chooseByKeys(*panel()->valueDropdown(), "Math");
    EXPECT_EQ(storedPayload().sourceRecordIds(), QStringList{"r1"});
    EXPECT_EQ(storedPayload().filterValue, QStringLiteral("Math"));
    EXPECT_EQ(storedPayload().filterHeader, QStringLiteral("Filter: Subject"));
    ASSERT_TRUE(settleUntil([this] { return panel()->chips()->count() == 1; }));
    EXPECT_EQ(panel()->valueDropdown()->displayedText(), QStringLiteral("Math"));
}

TEST_F(ClassSelectorRecordsCompilerBlockTest, ASourceMissingOnThisDeviceWarnsAndLeavesAddRecordsOff) {
    storeStudents("c4a", {"Aminah", "Badrul"}, {}, "4A");
    // The form names a source that the test never stores. The title in the warning can therefore
    // only come from the form's own options.
    start(compilingForm(R"(,"sourceTemplateId":"gone","sourceTemplateTitle":"Quiz")"));
    fill().selectClass("c4a");
    hostFill(640, 900);
    ASSERT_TRUE(settleUntil([this] { return panel() && panel()->isVisible(); }));
    ASSERT_TRUE(panel()->warning()->isVisible());
    EXPECT_EQ(panel()->warning()->text(), QStringLiteral("The selected Record Type \"Quiz\" is not available on this "
                                                         "device. Re-select it or import the required form."));
    // With no source there is nothing to add or to filter by, so the button is off but still
    // there, while the filter controls are hidden.
    EXPECT_FALSE(panel()->addRecordsButton()->isEnabled());
    EXPECT_FALSE(panel()->filterControls()->isVisible());
}

// Hosting args without a fill makes the panel read-only: it cannot change anything, and the add
// button is hidden, not merely disabled. The args carry no compiled value, so panel and row must
// both say so.
TEST_F(ClassSelectorRecordsCompilerBlockTest, AReadOnlyOpenedRowWithoutValuesSaysNoCompiledRecordsWereSaved) {
    ClassSelectorBlockArgs args;
    args.field = compilingForm().fields.first();
    args.className = QStringLiteral("4A");
    args.students = {test::studentOf("s1", "Aminah"), test::studentOf("s2", "Badrul")};
    host(std::move(args), 640, 900);
    ASSERT_TRUE(settleUntil([this] { return panel() && panel()->isVisible(); }));
    EXPECT_FALSE(panel()->canMutate());
    EXPECT_FALSE(panel()->addRecordsButton()->isVisible());
    EXPECT_EQ(panel()->emptyText()->text(), QStringLiteral("No compiled records were saved in this record."));
    // Opened through the controller, not by a key. In a read-only block this must still show the
    // values list, which then has its message and no tiles.
    block->controller().setRowOpen(QStringLiteral("s1"), true);
    ClassSelectorCompiledValuesList* values = shownValuesList();
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(values->tiles().isEmpty());
    EXPECT_EQ(values->emptyText(), QStringLiteral("No compiled records were saved in this record."));
}

TEST_F(ClassSelectorRecordsCompilerBlockTest, ThePickersDateRangeTakesWholeDaysAndClearFiltersKeepsTheSortOrder) {
    const QStringList ids = storeClassAndQuiz();
    // Noon UTC falls on the same calendar day in zones from UTC-12 to just short of UTC+12, so the
    // day filter hardly depends on where the test runs.
    storeQuiz("r1", "2026-03-02T12:00:00Z", ids, {"7", "5"});
    storeQuiz("r2", "2026-03-09T12:00:00Z", ids, {"9", "6"});
    storeQuiz("r3", "2026-03-16T12:00:00Z", ids, {"6", "8"});
    hostCompiling();
    QList<QDate> asked;
    // One answer for each click on a date button, in order: from, to, from, to. The last is empty
    // and stands for a cancelled date picker. takeFirst needs an entry, so a fifth click would
    // need a fifth answer.
    QList<std::optional<QDate>> answers = {QDate(2026, 3, 9), QDate(2026, 3, 9), QDate(2026, 3, 1), std::nullopt};
    const FilterDatePicker pickDate = [&](QWidget*, QDate initial) {
        asked << initial;
        return answers.takeFirst();
    };
    // Declared before the dialog that uses it, so it is destroyed after it.
    ClassSelectorSources sources(*container);
    RecordsPickerOffer offer;
    offer.sourceId = QStringLiteral("quiz");
    offer.dateHeader = QStringLiteral("Date");
    // Built directly and never run as a modal, so its buttons can be clicked and its list read in
    // plain steps.
    RecordsPickerDialog dialog(offer, panel()->inputs(), {sources, env.clock, pickDate}, compiler);
    const auto listed = [&dialog] {
        QStringList shown;
        for (const SavedRecordTile& tile : dialog.model().tiles()) shown << tile.recordId;
        return shown;
    };
    EXPECT_EQ(listed(), (QStringList{"r3", "r2", "r1"}));
    EXPECT_TRUE(dialog.clearButton()->isHidden());
    dialog.fromButton()->click();
    dialog.toButton()->click();
    // Start and end are both 9 March, yet the record of that noon is listed: the range takes in
    // the whole of its last day.
    EXPECT_EQ(listed(), QStringList{"r2"});
    EXPECT_EQ(asked.at(0), env.clock.now().toDateTime().toLocalTime().date()) << "a picker without a date starts from today";
    // Turning the order round cannot be seen with one record listed. It shows once the range is
    // widened: r1 then comes before r2.
    dialog.sortButton()->click();
    dialog.fromButton()->click();  // a start of 1 March, before the end
    EXPECT_EQ(listed(), (QStringList{"r1", "r2"}));
    EXPECT_EQ(asked.at(2), QDate(2026, 3, 9)) << "a picker with a date starts from it";
    dialog.toButton()->click();  // cancelled: nothing changes
    EXPECT_EQ(listed(), (QStringList{"r1", "r2"}));
    dialog.clearButton()->click();
    EXPECT_EQ(listed(), (QStringList{"r1", "r2", "r3"})) << "the sort order stays";
    EXPECT_FALSE(dialog.choices().dateFrom);
    // Hidden although the order is still turned round: sorting does not count as a filter to
    // clear.
    EXPECT_TRUE(dialog.clearButton()->isHidden());
}

TEST_F(ClassSelectorRecordsCompilerBlockTest, AReadOnlyPanelWithAStoredFilterShowsBothDropdownsThatDoNotReact) {
    ClassSelectorBlockArgs args;
    args.field = compilingForm().fields.first();
    args.className = QStringLiteral("4A");
    args.students = {test::studentOf("s1", "Aminah")};
    ClassSelectorRecordsCompilerPayload stored;
    stored.filterFieldId = QStringLiteral("subject");
    stored.filterHeader = QStringLiteral("Filter: Subject");
    stored.filterValue = QStringLiteral("Math");
    // Stored under the field's id, the same key the editable tests write to. The test stores no
    // quiz of its own, so the dropdown texts are expected from this payload: "Subject" out of the
    // heading "Filter: Subject", and "Math" from the value.
    args.commonValues["compiled"] = stored.toMap();
    host(std::move(args), 640, 900);
    ASSERT_TRUE(settleUntil([this] { return panel() && panel()->isVisible(); }));
    ASSERT_TRUE(panel()->filterControls()->isVisible());
    EXPECT_EQ(panel()->fieldDropdown()->displayedText(), QStringLiteral("Subject"));
    EXPECT_EQ(panel()->valueDropdown()->displayedText(), QStringLiteral("Math"));
    // The dropdowns are there to be read: they are visible and filled in, but do not open.
    EXPECT_FALSE(panel()->fieldDropdown()->isInteractive());
    EXPECT_FALSE(panel()->valueDropdown()->isInteractive());
    EXPECT_FALSE(panel()->warning()->isVisible()) << "a stored value looked at never warns";
}

}  // namespace
}  // namespace class_selector_records_compiler_block_test
}  // namespace sk
