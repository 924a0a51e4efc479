#include "state/transit/transit_table_editor_controller.h"

#include "application/transit/transit_service_fixture.h"
#include "state/transit/transit_topic_page_rules.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_editor_controller_test {
namespace {

using Notice = TransitTableEditorController::Notice;

class TransitTableEditorControllerTest : public test::TransitServiceFixture {
protected:
    TransitTableEditorControllerTest() : table(threePages()), editor(service, table.id) {}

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

    TransitTable table;
    TransitTableEditorController editor;
};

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

    const TransitTopicPage second = resolvedTopicPages(table)[1];
    editor.beginTopicEdit(second.id);
    editor.commitTopicEdit(table, second.id, "Unit 2");
    EXPECT_EQ(stored().updatedAt, subject) << "an unchanged title is not sent";
    EXPECT_FALSE(editor.state().inlineTopicEditId);
}

TEST_F(TransitTableEditorControllerTest, ARowThatCannotBeSavedStopsATabSwitchAndStaysPending) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    refuseEveryWriteTo("transitsheets");
    editor.editCell(table, sheet(), "student-1", "s1", "/");
    EXPECT_TRUE(editor.hasPendingRows());
    const QString second = resolvedTopicPages(table)[1].id;
    EXPECT_FALSE(editor.openTopicPage(table, sheet(), second));
    EXPECT_EQ(resolvedSelectedTopicPageId(table, editor.state().selectedTopicPageId), resolvedTopicPages(table)[0].id);
    EXPECT_EQ(notices.count(), 2);

    acceptWrites();
    EXPECT_TRUE(editor.openTopicPage(table, sheet(), second));
    EXPECT_EQ(editor.state().selectedTopicPageId, second);
    EXPECT_FALSE(editor.hasPendingRows());
    EXPECT_EQ(sheet()->rows.value("student-1").subtopicValues, (QMap<QString, QString>{{"s1", "/"}}));
}

TEST_F(TransitTableEditorControllerTest, EditsMadeForOneTableNeverReachAnother) {
    refuseEveryWriteTo("transitsheets");
    editor.editCell(table, sheet(), "student-1", "s1", "TH");
    acceptWrites();
    const TransitTable other = created(QStringLiteral("Matematik"));
    EXPECT_FALSE(editor.flushPendingRows(other, storedSheet(other.id)));
    EXPECT_TRUE(storedSheet(other.id)->rows.isEmpty());
    TransitTableEditorController otherEditor(service, other.id);
    EXPECT_FALSE(otherEditor.hasPendingRows());
}

TEST_F(TransitTableEditorControllerTest, ATabDraggedFromFirstToLastStoresSecondThirdFirst) {
    editor.reorderTopicPages(table, 0, 3);
    EXPECT_EQ(pageTitles(), (QStringList{"Unit 2", "Unit 3", "Unit 1"}));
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

    editor.createTopicPage(stored(), sheet());
    EXPECT_EQ(pageTitles(), (QStringList{"Unit 1", "Unit 2", "Unit 3"}));
    EXPECT_EQ(editor.state().selectedTopicPageId, resolvedTopicPages(stored()).last().id);

    editor.deleteTopicPage(stored(), sheet(), pages[0].id);
    EXPECT_EQ(editor.state().selectedTopicPageId, resolvedTopicPages(stored()).first().id);
}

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
    editor.editCell(stored(), sheet(), "student-2", "s1", "/");
    EXPECT_FALSE(editor.prepareToLeave(stored(), sheet(), {}));
    acceptWrites();
}

}  // namespace
}  // namespace transit_table_editor_controller_test
}  // namespace sk
