/*
 * Drives the transit table editor controller against a real service and its stores, with a test
 * clock and stores that can be made to refuse writes. The first fixture covers inline editors,
 * topic pages and leaving; the second covers cell values, sorting, TP calculation and columns.
 * Tests hand the controller a table and sheet, then compare its state and notices with what the
 * stores hold. A handed-in table is a snapshot, so tests that depend on an earlier write read it
 * again first. Cell choices wait as pending row edits until a save succeeds, which is why many
 * tests refuse writes, look at the pending edits, then accept writes and retry.
 */
#include "state/transit/transit_table_editor_controller.h"

#include "application/transit/transit_service_fixture.h"
#include "application/transit/transit_sheet_keys.h"
#include "state/transit/transit_cell_values.h"
#include "state/transit/transit_topic_page_rules.h"

#include <QCoreApplication>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_editor_controller_test {
namespace {

using Notice = TransitTableEditorController::Notice;

class TransitTableEditorControllerTest : public test::TransitServiceFixture {
protected:
    // The table has to exist before the editor, which is built for its id; the member order below
    // guarantees that, whatever the order written here.
    TransitTableEditorControllerTest() : table(threePages()), editor(service, table.id) {}

    // The new table already has one page, which is renamed; two more are added, giving Unit 1,
    // Unit 2 and Unit 3 in that order. Each service call returns the updated table, so the last
    // result holds all three pages.
    TransitTable threePages() {
        TransitTable made = created(QStringLiteral("Sains"), TransitTableLanguage::english);
        made = service.renameTopicPage(made.id, made.topicPages.front().id, QStringLiteral("Unit 1")).value();
        made = service.addTopicPage(made.id, QStringLiteral("Unit 2")).value();
        return service.addTopicPage(made.id, QStringLiteral("Unit 3")).value();
    }
    TransitTable stored() { return storedTable(table.id); }
    std::optional<TransitSheet> sheet() { return storedSheet(table.id); }
    QStringList pageTitles() {
        QStringList titles;
        for (const TransitTopicPage& page : resolvedTopicPages(stored())) titles << page.title;
        return titles;
    }

    // The table as it was at construction. It does not follow later writes, so use stored() where
    // the current state matters.
    TransitTable table;
    TransitTableEditorController editor;
};

// The first commit closes the inline editor, and a commit with no open editor is ignored. The
// clock moves on between the two commits because a second write would otherwise carry the same
// time and go unnoticed.
TEST_F(TransitTableEditorControllerTest, EnterAndFocusLossTogetherCommitAnEditorOnce) {
    editor.beginHeaderEdit("header.theme");
    editor.commitHeaderEdit(table, "header.theme", " Theme A ");
    const Timestamp first = stored().updatedAt;
    clock.advanceMilliseconds(1000);
    editor.commitHeaderEdit(table, "header.theme", "Theme B");
    EXPECT_EQ(stored().headerOverrides, (QMap<QString, QString>{{"header.theme", "Theme A"}}));
    EXPECT_EQ(stored().updatedAt, first);
    EXPECT_FALSE(editor.state().inlineHeaderEditKey);

    editor.beginSubjectEdit();
    editor.commitSubjectEdit(table, "Biology");
    const Timestamp subject = stored().updatedAt;
    clock.advanceMilliseconds(1000);
    editor.commitSubjectEdit(table, "Chemistry");
    EXPECT_EQ(stored().subjectName, "Biology");
    EXPECT_EQ(stored().updatedAt, subject);

    // This editor is open, unlike in the repeated commits above, so here it is the equal title
    // that prevents the write. The clock has already moved past the subject's commit, so a write
    // would change updatedAt.
    const TransitTopicPage second = resolvedTopicPages(table)[1];
    editor.beginTopicEdit(second.id);
    editor.commitTopicEdit(table, second.id, "Unit 2");
    EXPECT_EQ(stored().updatedAt, subject) << "an unchanged title is not sent";
    EXPECT_FALSE(editor.state().inlineTopicEditId);
}

// Switching tabs saves the pending rows first and goes ahead only if that works. The refused
// switch must leave both the shown page and the pending choice as they were, so that the same call
// succeeds once writes are accepted.
TEST_F(TransitTableEditorControllerTest, ARowThatCannotBeSavedStopsATabSwitchAndStaysPending) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    refuseEveryWriteTo("transitsheets");
    editor.chooseCellValue(table, sheet(), "student-1", "s1", "/");
    EXPECT_TRUE(editor.hasPendingRows());
    const QString second = resolvedTopicPages(table)[1].id;
    EXPECT_FALSE(editor.openTopicPage(table, sheet(), second));
    EXPECT_EQ(resolvedSelectedTopicPageId(table, editor.state().selectedTopicPageId), resolvedTopicPages(table)[0].id);
    // Choosing a value emits nothing before the event loop turns, and it does not turn here, so
    // both notices come from the refused switch.
    EXPECT_EQ(notices.count(), 2);

    acceptWrites();
    EXPECT_TRUE(editor.openTopicPage(table, sheet(), second));
    EXPECT_EQ(editor.state().selectedTopicPageId, second);
    EXPECT_FALSE(editor.hasPendingRows());
    EXPECT_EQ(sheet()->rows.value("student-1").subtopicValues, (QMap<QString, QString>{{"s1", "/"}}));
}

// Pending edits belong to the table whose id the editor was built with. The write is left to fail
// first so that there is an edit to misplace; writes are accepted again before the flush, so only
// the mismatch of tables can make it return false.
TEST_F(TransitTableEditorControllerTest, EditsMadeForOneTableNeverReachAnother) {
    refuseEveryWriteTo("transitsheets");
    editor.chooseCellValue(table, sheet(), "student-1", "s1", "TH");
    acceptWrites();
    const TransitTable other = created(QStringLiteral("Matematik"));
    EXPECT_FALSE(editor.flushPendingRows(other, storedSheet(other.id)));
    EXPECT_TRUE(storedSheet(other.id)->rows.isEmpty());
    TransitTableEditorController otherEditor(service, other.id);
    EXPECT_FALSE(otherEditor.hasPendingRows());
}

// The target is a slot counted before the dragged tab is taken out, so with three tabs 3 means
// after the last. Moving 0 to 3 turns 1, 2, 3 into 2, 3, 1; moving 2 to 0 brings Unit 1 back to
// the front.
TEST_F(TransitTableEditorControllerTest, ATabDraggedFromFirstToLastStoresSecondThirdFirst) {
    editor.reorderTopicPages(table, 0, 3);
    EXPECT_EQ(pageTitles(), (QStringList{"Unit 2", "Unit 3", "Unit 1"}));
    // The indexes now refer to the new order, so the reordered table must be passed and not the
    // snapshot.
    editor.reorderTopicPages(stored(), 2, 0);
    EXPECT_EQ(pageTitles(), (QStringList{"Unit 1", "Unit 2", "Unit 3"}));
}

TEST_F(TransitTableEditorControllerTest, DeletingAPageSelectsTheOneBeforeAndANewPageIsShownAtOnce) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    const QList<TransitTopicPage> pages = resolvedTopicPages(table);
    editor.deleteTopicPage(table, sheet(), pages[2].id);
    EXPECT_EQ(editor.state().selectedTopicPageId, pages[1].id);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).value<Notice>(), Notice::topicTabDeleted);

    // Two pages are left, so the new one is titled Unit 3 again although it is a different page.
    // The selection is therefore compared by id, not by title.
    editor.createTopicPage(stored(), sheet());
    EXPECT_EQ(pageTitles(), (QStringList{"Unit 1", "Unit 2", "Unit 3"}));
    EXPECT_EQ(editor.state().selectedTopicPageId, resolvedTopicPages(stored()).last().id);

    // The first page has none before it, so the selection falls to the page that becomes first.
    editor.deleteTopicPage(stored(), sheet(), pages[0].id);
    EXPECT_EQ(editor.state().selectedTopicPageId, resolvedTopicPages(stored()).first().id);
}

// Leaving takes the text of each open inline editor, commits it, and then saves pending rows; its
// result tells whether the screen may close. All three texts are committed from one table
// snapshot, so no commit may undo the one before it.
TEST_F(TransitTableEditorControllerTest, LeavingCommitsTheOpenEditorsBeforeTheRowsAreSaved) {
    editor.beginHeaderEdit("header.tp");
    editor.beginSubjectEdit();
    const TransitTopicPage first = resolvedTopicPages(table)[0];
    editor.beginTopicEdit(first.id);
    TransitTableEditorController::OpenEditorTexts texts;
    texts.headerLabel = "Level";
    texts.subject = "Physics";
    texts.topicTitle = "Forces";
    EXPECT_TRUE(editor.prepareToLeave(table, sheet(), texts));
    EXPECT_EQ(stored().headerOverrides, (QMap<QString, QString>{{"header.tp", "Level"}}));
    EXPECT_EQ(stored().subjectName, "Physics");
    EXPECT_EQ(stored().topicPages.front().title, "Forces");

    refuseEveryWriteTo("transitsheets");
    editor.chooseCellValue(stored(), sheet(), "student-2", "s1", "/");
    // No inline editor is open any more, so the refused row save alone decides the result.
    EXPECT_FALSE(editor.prepareToLeave(stored(), sheet(), {}));
    acceptWrites();
}

// --- The grid's rows and columns

class TransitGridControllerTest : public test::TransitServiceFixture {
protected:
    TransitGridControllerTest() : table(withColumns(3)), editor(service, table.id) {}

    // Builds a table whose first page has the given number of columns, labelled 1.1, 1.2 and so
    // on: a count of 3 ends at 1.3. A count of 0 leaves the page without columns.
    TransitTable withColumns(int count) {
        TransitTable made = created(QStringLiteral("Sains"), TransitTableLanguage::english);
        for (int column = 0; column < count; ++column)
            made = service.addSubtopic(made.id, resolvedTopicPages(made).first().id, QString("1.%1").arg(column + 1)).value();
        return made;
    }
    TransitTable stored() { return storedTable(table.id); }
    std::optional<TransitSheet> sheet() { return storedSheet(table.id); }
    // The index is looked up in the stored table at each call, so it shifts once a column is
    // deleted. Tests that delete columns and need an id afterwards must take it beforehand.
    QString column(int index) { return transitSubtopicsForPage(stored(), firstPage()).at(index).id; }
    QString firstPage() { return resolvedTopicPages(stored()).first().id; }
    static std::vector<Student> students(const QStringList& ids) { return studentsWithIds(ids); }
    // Lets row saves that were put off until after the current call run. Several turns are taken
    // so that work queued by an earlier turn gets its chance too.
    void turnEventLoop() {
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    }
    // A student without pending edits gives an empty map here, the same as one with an empty
    // entry; use contains() to tell that the entry itself is gone.
    QMap<QString, QString> pendingOf(const QString& studentId) { return editor.state().pendingRowEdits.value(studentId); }

    TransitTable table;
    TransitTableEditorController editor;
};

TEST_F(TransitGridControllerTest, AnEditBackToTheStoredValueLeavesNoPendingEntry) {
    const QString c1 = column(0);
    const QString tpKey = TransitStudentRow::tpColumnKeyForPage(firstPage());
    ASSERT_TRUE(service.saveRow(table.id, "s1", {{c1, "TH"}}, firstPage(), "5").isSuccess());
    struct Case {
        const char* key;
        const char* value;
        QMap<QString, QString> pending;
    };
    const Case cases[] = {
        {"c1", "/", {{c1, "/"}}},
        {"c1", "TH", {}},  // back to the stored value
        {"tp", "3", {{tpKey, "3"}}},
        {"tp", "5", {}},
    };
    for (const Case& c : cases) {
        if (QString(c.key) == "c1") editor.setSubtopicValue(sheet(), "s1", c1, c.value);
        else editor.setTpValue(sheet(), "s1", firstPage(), c.value);
        EXPECT_EQ(pendingOf("s1"), c.pending) << c.key << "=" << c.value;
    }
    editor.setTpValue(sheet(), "s2", firstPage(), "");
    EXPECT_EQ(pendingOf("s2"), (QMap<QString, QString>{{tpKey, ""}})) << "an empty stored TP keeps every choice";
    editor.setSubtopicValue(sheet(), "s2", c1, "/");
    // The empty TP set above is still pending for this student, so only the column's entry is
    // compared and not the whole map.
    EXPECT_EQ(pendingOf("s2").value(c1), "/") << "no stored value: even the default is an edit";
}

// Choosing a value records it as pending at once and saves it later. When that save fails the
// choice stays pending, and a later flush can store it without the user choosing again.
TEST_F(TransitGridControllerTest, AFailedSaveKeepsTheValueAndSaysSoOnce) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    refuseEveryWriteTo("transitsheets");
    editor.chooseCellValue(table, sheet(), "s1", column(0), "TH");
    EXPECT_EQ(notices.count(), 0) << "the save runs after the frame";
    turnEventLoop();
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).value<Notice>(), Notice::somethingWentWrong);
    // The value shown is resolved with pending edits ahead of the sheet, so the unsaved TH still
    // appears although the store refused it.
    EXPECT_EQ(resolvedSubtopicValue(stored(), sheet(), editor.state().pendingRowEdits, "s1", column(0)).value, "TH");
    acceptWrites();
    EXPECT_TRUE(editor.flushPendingRows(table, sheet()));
    EXPECT_EQ(sheet()->rows.value("s1").subtopicValues.value(column(0)), "TH");
    EXPECT_FALSE(editor.hasPendingRows());
    // The count is unchanged, so a successful retry is silent.
    EXPECT_EQ(notices.count(), 1);
}

TEST_F(TransitGridControllerTest, AnEditMadeWhileARowIsSavedIsStillSaved) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    // The first save stores, the second cannot: the edit only the second carried stays pending.
    QObject::connect(&editor, &TransitTableEditorController::rowSaved, &editor, [this] { refuseEveryWriteTo("transitsheets"); });
    editor.chooseCellValue(table, sheet(), "s1", column(0), "TH");
    editor.chooseCellValue(table, sheet(), "s1", column(1), "TH");
    // The handler runs inside the first save's rowSaved signal, before the second save starts.
    // Column 0 is therefore stored and leaves the pending edits, while column 1 must not be
    // dropped along with it.
    turnEventLoop();
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(pendingOf("s1"), (QMap<QString, QString>{{column(1), "TH"}}));
    EXPECT_EQ(sheet()->rows.value("s1").subtopicValues.value(column(0)), "TH");
    acceptWrites();
    // The retry emits rowSaved too, and the handler would make the store refuse writes again.
    QObject::disconnect(&editor, &TransitTableEditorController::rowSaved, nullptr, nullptr);
    EXPECT_TRUE(editor.flushPendingRows(stored(), sheet()));
    EXPECT_EQ(sheet()->rows.value("s1").subtopicValues.value(column(1)), "TH");
}

// Each control goes from unset to ascending, to descending, and back to unset. Turning one on
// clears the other, so at most one order applies.
TEST_F(TransitGridControllerTest, TheSortControlsClearEachOther) {
    editor.toggleNumberSort();
    editor.toggleNumberSort();
    EXPECT_EQ(editor.state().numberSortAscending, std::optional(false));
    editor.toggleNameSort();
    EXPECT_EQ(editor.state().nameSortAscending, std::optional(true));
    // This tests that the optional is unset. One holding false, which means descending, would
    // count as true here and fail.
    EXPECT_FALSE(editor.state().numberSortAscending);
    editor.toggleNameSort();
    editor.toggleNameSort();
    EXPECT_FALSE(editor.state().nameSortAscending);
}

// The level is worked out from the marks of the page on screen, with a column that has no stored
// value counted at its default. Nine defaults out of nine give 6 and nine TH marks give 1, so
// pages with opposite marks show which page was counted.
TEST_F(TransitGridControllerTest, TheLevelCountsThePageShownAndBothModesKeepOrReplace) {
    TransitTable two = withColumns(9);
    two = service.addTopicPage(two.id, "Unit 2").value();
    const QString second = resolvedTopicPages(two).at(1).id;
    for (int at = 0; at < 9; ++at) two = service.addSubtopic(two.id, second, QString("2.%1").arg(at)).value();
    // Only the second page gets TH marks for s1. If they leaked into the first page's calculation,
    // its level could not be 6.
    QMap<QString, QString> absent;
    for (const TransitSubtopic& column : transitSubtopicsForPage(two, second)) absent.insert(column.id, "TH");
    ASSERT_TRUE(service.saveRow(two.id, "s1", absent, second, "").isSuccess());
    TransitTableEditorController twoPages(service, two.id);
    QSignalSpy notices(&twoPages, &TransitTableEditorController::notice);
    twoPages.autoFillTp(two, storedSheet(two.id), students({"s1", "s2"}), TransitTableEditorController::TpAutoFillMode::fillAndReplaceAll);
    const QString first = resolvedTopicPages(two).first().id;
    EXPECT_EQ(storedSheet(two.id)->rows.value("s1").tpValuesByPageId.value(first), "6") << "page 2's marks do not count";
    EXPECT_EQ(storedSheet(two.id)->rows.value("s2").subtopicValues.size(), 9) << "the defaults became stored values";
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).value<Notice>(), Notice::tpScoresCalculated);

    ASSERT_TRUE(twoPages.openTopicPage(two, storedSheet(two.id), second));
    // The page's default TP is put straight into the sheet under the page's storage key. Neither
    // student has a TP of their own on this page, so the default alone makes anyTpOnShownPage
    // true.
    TransitSheet seeded = *storedSheet(two.id);
    seeded.subtopicSharedFormValues[topicPageMetaStorageKey(second).toStdString()] = "2";
    store(seeded);
    EXPECT_TRUE(twoPages.anyTpOnShownPage(two, storedSheet(two.id), students({"s1", "s2"})));
    // A calculation would give 1 for s1 and 6 for s2. Both get 2 instead, because a default counts
    // as filled and is written to the row as its value.
    twoPages.autoFillTp(two, storedSheet(two.id), students({"s1", "s2"}), TransitTableEditorController::TpAutoFillMode::onlyFillEmpty);
    EXPECT_EQ(storedSheet(two.id)->rows.value("s1").tpValuesByPageId.value(second), "2") << "the page's default is kept";
    EXPECT_EQ(storedSheet(two.id)->rows.value("s2").tpValuesByPageId.value(second), "2");
    twoPages.autoFillTp(two, storedSheet(two.id), students({"s1", "s2"}), TransitTableEditorController::TpAutoFillMode::fillAndReplaceAll);
    EXPECT_EQ(storedSheet(two.id)->rows.value("s1").tpValuesByPageId.value(second), "1") << "all absent";
    EXPECT_EQ(storedSheet(two.id)->rows.value("s2").tpValuesByPageId.value(second), "6");
    EXPECT_EQ(storedSheet(two.id)->rows.value("s2").tpValuesByPageId.value(first), "6") << "the other page stays";
}

// Pending choices count in the calculation and are written together with the level. For s1 one
// column is TH and two are at the default, which gives 4. Only the rows calculated lose their
// pending edits.
TEST_F(TransitGridControllerTest, ACalculationKeepsAChoiceMadeForAnotherCell) {
    editor.setSubtopicValue(sheet(), "s1", column(0), "TH");
    editor.setSubtopicValue(sheet(), "s9", column(0), "TH");  // not among the rows calculated
    editor.autoFillTp(table, sheet(), students({"s1"}), TransitTableEditorController::TpAutoFillMode::fillAndReplaceAll);
    EXPECT_EQ(sheet()->rows.value("s1").tpValuesByPageId.value(firstPage()), "4");
    EXPECT_FALSE(editor.state().pendingRowEdits.contains("s1")) << "written, so no longer pending";
    EXPECT_EQ(pendingOf("s9"), (QMap<QString, QString>{{column(0), "TH"}}));
}

TEST_F(TransitGridControllerTest, NineColumnsRefuseTheTenthWithoutAskingTheService) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    // Moves the clock away from the time the fixture's columns were made, so the date checked
    // below can only be the one passed in.
    clock.advanceMilliseconds(60'000);
    // Starts from the fixture's three columns and adds six, labelled 1.4 to 1.9. The stored table
    // is read again each time because the next label and the limit both depend on the columns
    // already there.
    for (int added = 3; added < 9; ++added) editor.addSubtopic(stored(), clock.now());
    const QList<TransitSubtopic> nine = transitSubtopicsForPage(stored(), firstPage());
    ASSERT_EQ(nine.size(), 9);
    EXPECT_EQ(nine[3].label, "1.4") << "counted on from 1.3";
    EXPECT_EQ(nine.last().label, "1.9");
    EXPECT_EQ(nine.last().tarikDate, clock.now().toUtc().toIso8601());
    EXPECT_EQ(notices.count(), 0);
    const Timestamp before = stored().updatedAt;
    clock.advanceMilliseconds(1000);
    editor.addSubtopic(stored(), clock.now());
    EXPECT_EQ(stored().updatedAt, before) << "the service was not asked";
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).value<Notice>(), Notice::maximumColumnsReached);

    // With eight columns in this copy the controller's own limit check passes, and the service,
    // which sees nine, refuses. That refusal has a notice of its own, separate from the limit
    // found before asking.
    TransitTable stale = stored();
    stale.subtopics.removeLast();  // the screen's copy is behind: the service refuses
    editor.addSubtopic(stale, clock.now());
    EXPECT_EQ(notices.at(1).at(0).value<Notice>(), Notice::maximumColumnsRefused);

    // With no columns the limit cannot be the cause, so a refused write must give the general
    // message for a failed addition. The table has to be made before writes are refused.
    const TransitTable empty = withColumns(0);
    TransitTableEditorController emptyEditor(service, empty.id);
    QSignalSpy emptyNotices(&emptyEditor, &TransitTableEditorController::notice);
    refuseEveryWriteTo("transittables");
    emptyEditor.addSubtopic(empty, clock.now());
    acceptWrites();
    ASSERT_EQ(emptyNotices.count(), 1);
    EXPECT_EQ(emptyNotices.at(0).at(0).value<Notice>(), Notice::subtopicNotAdded);
}

// Marks are kept by column id across a tab switch and listed in the order made. Of four columns,
// three on the first page and one on the second, two are deleted by one call, which leaves two and
// ends delete mode.
TEST_F(TransitGridControllerTest, MarksOnTwoPagesGoWithOneConfirmation) {
    TransitTable two = service.addTopicPage(table.id, "Unit 2").value();
    const QString second = resolvedTopicPages(two).at(1).id;
    two = service.addSubtopic(table.id, second, "2.1").value();
    editor.beginSubtopicDeleteMode();
    editor.toggleSubtopicDeletion(column(1));
    editor.toggleSubtopicDeletion(column(2));
    editor.toggleSubtopicDeletion(column(2));  // marked again: unmarked
    ASSERT_TRUE(editor.openTopicPage(two, sheet(), second));
    const QString other = transitSubtopicsForPage(two, second).first().id;
    editor.toggleSubtopicDeletion(other);
    EXPECT_EQ(editor.state().stagedSubtopicDeletions, (QStringList{column(1), other}));
    editor.deleteMarkedSubtopics();
    EXPECT_EQ(stored().subtopics.size(), 2);
    EXPECT_TRUE(transitSubtopicsForPage(stored(), second).isEmpty());
    EXPECT_FALSE(editor.state().subtopicDeleteMode);
    EXPECT_TRUE(editor.state().stagedSubtopicDeletions.isEmpty());
}

TEST_F(TransitGridControllerTest, AFailedRemovalKeepsOnlyTheColumnsLeftForARetry) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    // Both ids are taken before anything is deleted, since index 2 no longer exists once a column
    // is gone.
    const QString a = column(0);
    const QString b = column(2);
    editor.markSubtopicForDeletion(a);
    editor.markSubtopicForDeletion(b);
    ASSERT_TRUE(editor.state().subtopicDeleteMode);
    // Refuses table writes as soon as one mark is left, which is after the first column has gone
    // and before the second is tried. It is connected only after both marks are made, because a
    // single mark would also meet the condition.
    const auto connection = QObject::connect(&editor, &TransitTableEditorController::changed, &editor, [this] {
        if (editor.state().stagedSubtopicDeletions.size() == 1) refuseEveryWriteTo("transittables");
    });
    editor.deleteMarkedSubtopics();
    // The retry starts with one mark left, so the handler has to go first or it would refuse that
    // write as well.
    QObject::disconnect(connection);
    acceptWrites();
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(editor.state().stagedSubtopicDeletions, QStringList{b});
    EXPECT_TRUE(editor.state().subtopicDeleteMode);
    editor.deleteMarkedSubtopics();
    EXPECT_EQ(stored().subtopics.size(), 1);
    EXPECT_FALSE(editor.state().subtopicDeleteMode);
    EXPECT_EQ(notices.count(), 1);
}

TEST_F(TransitGridControllerTest, AFailedRenameSaysSoAndAnUnchangedLabelIsNotSent) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    editor.beginSubtopicEdit(column(0));
    const Timestamp before = stored().updatedAt;
    clock.advanceMilliseconds(1000);
    // The text is trimmed before it is compared, so it equals the stored 1.1. The editor closes
    // all the same.
    editor.commitSubtopicEdit(stored(), column(0), "  1.1 ");
    EXPECT_EQ(stored().updatedAt, before);
    EXPECT_FALSE(editor.state().inlineSubtopicEditId);

    editor.beginSubtopicEdit(column(0));
    refuseEveryWriteTo("transittables");
    editor.commitSubtopicEdit(stored(), column(0), "Pecahan");
    acceptWrites();
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).value<Notice>(), Notice::somethingWentWrong);
    // A failed rename closes the editor too; the typed text is not kept open, and the stored label
    // stays as it was.
    EXPECT_FALSE(editor.state().inlineSubtopicEditId);
    EXPECT_EQ(stored().subtopics.first().label, "1.1");
}

}  // namespace
}  // namespace transit_table_editor_controller_test
}  // namespace sk
