/*
 * Checks the controller behind a transit table's actions, export labels and metadata, together
 * with the star-choice settings saved through the editor's controller. The two controllers share
 * one editor: a table action first has it save its pending rows, then calls the service, and
 * reports through a notice and sometimes a route to leave for. The fixture records both signals in
 * lists, so tests can check their order as well as their absence. Store refusals are set per box,
 * which separates a failed row save from a failed table write.
 */
#include "state/transit/transit_table_info_controller.h"

#include "application/transit/transit_service_fixture.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "state/transit/transit_table_editor_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace transit_table_info_controller_test {
namespace {

using Notice = TransitTableInfoController::Notice;
using EditorNotice = TransitTableEditorController::Notice;

class TransitTableInfoControllerTest : public test::TransitServiceFixture {
protected:
    // The members are built in declaration order: the table gives the editor its id, and info
    // refers to that editor. The lists already exist when the signals are connected in this body.
    TransitTableInfoControllerTest() : table(created()), editor(service, table.id), info(service, editor) {
        QObject::connect(&info, &TransitTableInfoController::notice, &info, [this](Notice notice) { notices << notice; });
        QObject::connect(&info, &TransitTableInfoController::leave, &info, [this](const QString& route) { routes << route; });
        // Replaces the snapshot with one that has a column, which later tests take with
        // subtopics.first(). The id does not change, so the editor built earlier still belongs to
        // this table.
        table = service.addSubtopic(table.id, table.topicPages.front().id, "1.1").value();
    }
    TransitTable stored() { return storedTable(table.id); }
    std::optional<TransitSheet> sheet() { return storedSheet(table.id); }
    // A choice whose row cannot be saved, so that the next flush fails.
    void leaveARowThatCannotBeSaved() {
        // Writes stay refused after this returns; the test has to call acceptWrites() before a row
        // can be saved.
        refuseEveryWriteTo("transitsheets");
        editor.chooseCellValue(table, sheet(), "student-1", table.subtopics.first().id, "TH");
    }

    TransitTable table;
    TransitTableEditorController editor;
    TransitTableInfoController info;
    QList<Notice> notices;
    QStringList routes;
};

TEST_F(TransitTableInfoControllerTest, EachTableActionSaysWhatItDidAndLeavesWhereItShould) {
    info.togglePin(table, sheet());
    EXPECT_TRUE(stored().isPinned);
    info.togglePin(stored(), sheet());
    EXPECT_FALSE(stored().isPinned);
    EXPECT_EQ(notices, (QList<Notice>{Notice::tablePinned, Notice::tableUnpinned}));
    EXPECT_TRUE(routes.isEmpty());

    info.duplicate(table, sheet());
    ASSERT_EQ(routes.size(), 1);
    // The route ends with the copy's id, so cutting off the fixed prefix gives the id to look it
    // up by.
    const QString copyId = routes.first().mid(QString("/forms/table/").size());
    EXPECT_EQ(storedTable(copyId).templateName, "Sains (Copy)");
    EXPECT_EQ(notices.last(), Notice::tableDuplicated);

    (void)service.togglePinned(table.id);
    // The pin was set directly through the service, so it adds no notice to the list and gives
    // archiving something to clear.
    info.setArchived(stored(), sheet(), true);
    EXPECT_TRUE(stored().archived);
    EXPECT_FALSE(stored().isPinned) << "archiving unpins";
    EXPECT_EQ(routes.last(), "/forms/archives");
    info.setArchived(stored(), sheet(), false);
    EXPECT_FALSE(stored().archived);
    EXPECT_EQ(routes.size(), 2) << "restoring stays";
    // The first three notices are pinned, unpinned and duplicated, so the list is compared from
    // position 3.
    EXPECT_EQ(notices.mid(3), (QList<Notice>{Notice::tableArchived, Notice::tableRestored}));

    info.remove(stored(), sheet());
    const std::vector<TransitTable> live = layer->transitTables().getAll().value();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live.front().id, copyId) << "only the copy is left";
    EXPECT_EQ(routes.last(), "/forms");
    EXPECT_EQ(notices.last(), Notice::tableDeleted);
}

// Each action stops when the pending rows cannot be saved, before it touches the table. This
// controller stays silent because the editor's own notice already tells of the failure; a second
// message would repeat it.
TEST_F(TransitTableInfoControllerTest, ARowThatCannotBeSavedStopsEveryActionSilently) {
    const std::function<void()> actions[] = {
        [this] { info.togglePin(table, sheet()); },        [this] { info.duplicate(table, sheet()); },
        [this] { info.setArchived(table, sheet(), true); }, [this] { info.remove(table, sheet()); },
        [this] { EXPECT_FALSE(info.prepareExport(table, sheet())); },
    };
    leaveARowThatCannotBeSaved();
    QSignalSpy editorNotices(&editor, &TransitTableEditorController::notice);
    const TransitTable before = stored();
    for (const auto& action : actions) action();
    // Comparing the whole table covers the pin, the archive flag and updatedAt in one check.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(layer->transitTables().getAll().value().size(), 1u) << "no copy";
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(routes.isEmpty());
    ASSERT_GE(editorNotices.count(), 5) << "each try's failed row save speaks";
    for (const QList<QVariant>& said : editorNotices) EXPECT_EQ(said.first().value<EditorNotice>(), EditorNotice::somethingWentWrong);

    acceptWrites();
    // The choice stayed pending through the five refusals, so preparing the export now stores it
    // without it being made again.
    EXPECT_TRUE(info.prepareExport(table, sheet()));
    EXPECT_EQ(sheet()->rows.value("student-1").subtopicValues.value(table.subtopics.first().id), "TH");
}

// No rows are pending, so the actions get past the row save and fail at the table write. Each of
// the four calls gives one notice, and no route is sent, since leaving follows only success.
TEST_F(TransitTableInfoControllerTest, AFailingServiceIsTheGeneralError) {
    refuseEveryWriteTo("transittables");
    info.togglePin(table, sheet());
    info.duplicate(table, sheet());
    info.setArchived(table, sheet(), true);
    info.saveFormMetadata(transitFormMetadataResult("Sains", "", "", QColor()));
    EXPECT_EQ(notices, QList<Notice>(4, Notice::somethingWentWrong));
    EXPECT_TRUE(routes.isEmpty());
}

TEST_F(TransitTableInfoControllerTest, EnterAndTheFocusLossAfterItCommitAnExportLabelOnce) {
    info.beginExportLabelEdit(TransitExportLabel::subject);
    EXPECT_TRUE(info.isEditingExportLabel(TransitExportLabel::subject));
    EXPECT_FALSE(info.isEditingExportLabel(TransitExportLabel::teacher));
    info.commitExportLabel(table, "5 Bestari", TransitExportLabel::subject, " Biologi ");
    const Timestamp first = stored().updatedAt;
    clock.advanceMilliseconds(1000);
    info.commitExportLabel(stored(), "5 Bestari", TransitExportLabel::subject, " Biologi ");
    EXPECT_EQ(stored().exportSubjectName, "Biologi");
    // The clock was moved on, so a second write would show as a later time. The first commit
    // closed the label's editor, which is why this one is ignored.
    EXPECT_EQ(stored().updatedAt, first) << "the focus loss after Enter sends nothing";

    info.beginExportLabelEdit(TransitExportLabel::teacher);
    info.commitExportLabel(stored(), "5 Bestari", TransitExportLabel::teacher, "Cikgu Aminah");
    info.beginExportLabelEdit(TransitExportLabel::subject);
    // Committing the table's own subject name removes the override set earlier, while the
    // teacher's label stays.
    info.commitExportLabel(stored(), "5 Bestari", TransitExportLabel::subject, "Science");
    EXPECT_EQ(stored().exportTeacherName, "Cikgu Aminah");
    EXPECT_EQ(stored().exportSubjectName, std::nullopt) << "the subject name itself is not stored";
    EXPECT_TRUE(notices.isEmpty()) << "a stored label says nothing";
}

// The second commit is given a table that does not yet show the first. The controller must build
// on what it last stored, or the teacher's label would be lost when the class name is written.
TEST_F(TransitTableInfoControllerTest, TwoCommitsBeforeTheTablesStreamBringsTheFirstKeepBoth) {
    const TransitTable shown = stored();  // what the drawer still shows for both
    info.beginExportLabelEdit(TransitExportLabel::teacher);
    info.commitExportLabel(shown, "5 Bestari", TransitExportLabel::teacher, "Cikgu Aminah");
    info.beginExportLabelEdit(TransitExportLabel::className);
    info.commitExportLabel(shown, "5 Bestari", TransitExportLabel::className, "5B");
    EXPECT_EQ(stored().exportTeacherName, "Cikgu Aminah");
    EXPECT_EQ(stored().exportClassName, "5B");

    TransitTable elsewhere = stored();  // a change from elsewhere, newer than the last commit
    elsewhere.exportTeacherName = "Encik Lim";
    clock.advanceMilliseconds(1000);
    // The later time is what lets this table win over the controller's memory of its last commit.
    // Without it, Cikgu Aminah could be written back over Encik Lim.
    elsewhere.updatedAt = clock.now();
    store(elsewhere);
    info.beginExportLabelEdit(TransitExportLabel::subject);
    info.commitExportLabel(elsewhere, "5 Bestari", TransitExportLabel::subject, "Biologi");
    EXPECT_EQ(stored().exportTeacherName, "Encik Lim");
}

TEST_F(TransitTableInfoControllerTest, TheMetadataSaveAndTheExportsEndSayTheirOutcome) {
    // The name is trimmed and the code put in capitals. The colour is stored with full opacity in
    // front, so 1E, 88, E5 becomes 0xFF1E88E5.
    info.saveFormMetadata(transitFormMetadataResult(" Sains 5 ", "sn5", "", QColor(0x1E, 0x88, 0xE5)));
    EXPECT_EQ(stored().templateName, "Sains 5");
    EXPECT_EQ(stored().tableCode, "SN5");
    EXPECT_EQ(stored().codeColorValue, 0xFF1E88E5);
    info.saveFormMetadata(transitFormMetadataResult(" ", "", "", QColor()));
    EXPECT_EQ(stored().templateName, "Sains 5") << "the service refuses a blank name";
    info.exportFinished(std::nullopt);
    info.exportFinished(TransitTableExportResult{});
    info.exportFinished(TransitTableExportResult{"/tmp/x.pdf"});
    // Five calls give three notices, so an export's end does not always speak. The success notice
    // comes from the result that holds a path.
    EXPECT_EQ(notices, (QList<Notice>{Notice::changesSaved, Notice::somethingWentWrong, Notice::exportSuccessful}));
}

// --- The star-choice settings, saved through the editor's controller

class TransitStarChoiceSaveTest : public TransitTableInfoControllerTest {
protected:
    // Stores a cell holding the default mastered symbol straight into the sheet, so the editor has
    // neither a pending edit nor a notice before the test begins.
    TransitStarChoiceSaveTest() {
        QObject::connect(&editor, &TransitTableEditorController::notice, &editor,
                         [this](EditorNotice notice) { editorNotices << notice; });
        TransitStudentRow row;
        row.subtopicValues = {{table.subtopics.first().id, "/"}};
        TransitSheet stored = *sheet();
        stored.rows.insert("student-1", row);
        store(stored);
    }
    // Changes only the symbol of the first option and leaves the rest of it alone, so it is the
    // same option under a new symbol and not a new one.
    static Json masteredAs(const QString& symbol) {
        Json settings = defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage::english);
        settings["options"][0]["symbol"] = symbol.toStdString();
        return settings;
    }
    QString storedCell() { return sheet()->rows.value("student-1").subtopicValues.value(table.subtopics.first().id); }

    QList<EditorNotice> editorNotices;
};

TEST_F(TransitStarChoiceSaveTest, ANewMasteredSymbolRewritesTheCellsItHeld) {
    editor.saveStarChoiceSettings(table, masteredAs("✓"), Json::object());
    EXPECT_EQ(storedCell(), "✓");
    // The cell and the table's settings live in different stores, and both must have moved to the
    // new symbol or the cell would no longer count as mastered.
    EXPECT_TRUE(isTransitStoredSubtopicMasteredValue(stored(), "✓"));
    EXPECT_EQ(editorNotices, QList<EditorNotice>{EditorNotice::changesSaved});
}

// One save touches the sheet and the table, so a refusal by either must leave both as they were.
// Otherwise cells could hold a symbol that the table's settings do not know. As nothing changes,
// the second round starts from the same state as the first.
TEST_F(TransitStarChoiceSaveTest, ASaveThatFailsAtEitherStoreLeavesTableAndCellsAgreeing) {
    for (const char* box : {"transitsheets", "transittables"}) {
        const TransitTable before = stored();
        refuseEveryWriteTo(box);
        editor.saveStarChoiceSettings(before, masteredAs("✓"), Json::object());
        acceptWrites();
        EXPECT_EQ(stored(), before) << box;
        EXPECT_EQ(storedCell(), "/") << box << ": the cells keep the symbols of the settings kept";
        EXPECT_EQ(editorNotices.last(), EditorNotice::somethingWentWrong) << box;
    }
}

TEST_F(TransitStarChoiceSaveTest, AnOptionStillInUseIsItsOwnMessage) {
    Json without = defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage::english);
    // Removes the option whose symbol the stored cell holds. The save is refused with a notice of
    // its own, not the general error, and the cell keeps its value.
    without["options"].erase(0);
    editor.saveStarChoiceSettings(table, without, Json::object());
    EXPECT_EQ(editorNotices, QList<EditorNotice>{EditorNotice::starChoiceOptionInUse});
    EXPECT_EQ(storedCell(), "/");
}

}  // namespace
}  // namespace transit_table_info_controller_test
}  // namespace sk
