#include "features/transit/transit_table_editor_screen.h"

#include "features/transit/delete_topic_tab_dialog.h"
#include "features/transit/transit_grid_header.h"
#include "features/transit/transit_header_cell.h"
#include "features/transit/transit_screen_fixture.h"
#include "features/transit/transit_topic_tab_strip.h"
#include "state/providers/settings_providers.h"
#include "state/transit/transit_topic_page_rules.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/loading/form_title_splash.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_editor_screen_test {
namespace {

class TransitTableEditorScreenTest : public test::TransitScreenFixture {
protected:
    TransitTableEditorScreenTest() {
        group = addClass("5 Amanah");
        addStudents(group.id, {"Aisyah", "Irfan"});
        table = addTable(group.id, "Sains Tahun 5");
        table = tables().renameTopicPage(table.id, table.topicPages.front().id, "Unit 1").value();
        table = tables().addTopicPage(table.id, "Unit 2").value();
        table = tables().addTopicPage(table.id, "Unit 3").value();
    }

    std::unique_ptr<TransitTableEditorScreen> makeScreen(const QString& tableId, bool pastSplash = true) {
        TransitTableEditorSeams seams{appBarRegistry(), notificationHost(), timers,
                                      container->read(formTitleSplashSequenceProvider), desktop, animation.seams()};
        auto screen = std::make_unique<TransitTableEditorScreen>(
            std::make_unique<TransitEditorSources>(*container, tableId),
            std::make_unique<TransitTableEditorController>(tables(), tableId), std::move(seams));
        screen->resize(900, 560);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        settle();
        if (pastSplash) {
            timers.advanceMilliseconds(TransitTableEditorScreen::kSplashMinimumMs);
            settle();
        }
        return screen;
    }
    QStringList storedTitles() {
        QStringList titles;
        for (const TransitTopicPage& page : resolvedTopicPages(layer->transitTables().getById(table.id).value()))
            titles << page.title;
        return titles;
    }
    QString selectedPage(const TransitTableEditorScreen& screen) {
        return resolvedSelectedTopicPageId(layer->transitTables().getById(table.id).value(),
                                           screen.controller().state().selectedTopicPageId);
    }
    std::optional<ShellAppBarActions> appBarOf(const QString& tableId) {
        settle();
        return appBarRegistry().actionsFor(TransitTableEditorScreen::routePath(tableId));
    }

    ClassGroup group;
    TransitTable table;
};

TEST_F(TransitTableEditorScreenTest, TheSplashStaysTwoAndAHalfSecondsAndInfoComesAfterIt) {
    auto screen = makeScreen(table.id, false);
    ASSERT_NE(screen->splash(), nullptr) << "the data are ready at once";
    EXPECT_EQ(screen->splash()->title(), "Sains Tahun 5");
    EXPECT_FALSE(appBarOf(table.id));
    timers.advanceMilliseconds(2499);
    settle();
    EXPECT_FALSE(screen->showsEditor());
    timers.advanceMilliseconds(1);
    settle();
    EXPECT_TRUE(screen->showsEditor());
    const auto actions = appBarOf(table.id);
    ASSERT_TRUE(actions && actions->secondary);
    EXPECT_EQ(actions->secondary->label, "Info");
    EXPECT_TRUE(actions->secondary->isTonal);
    EXPECT_EQ(screen->tabStrip()->tabs().size(), 3);
    EXPECT_EQ(container->read(transitSelectedTopicPageProvider(table.id)).state(), table.topicPages.front().id);
    screen.reset();
    EXPECT_FALSE(appBarOf(table.id)) << "gone with the page";
}

TEST_F(TransitTableEditorScreenTest, AMissingTableOrAClassWithoutStudentsSaySo) {
    auto missing = makeScreen("no-such-table");
    EXPECT_EQ(missing->message()->text(), "Transit table not found.");
    EXPECT_FALSE(appBarOf("no-such-table"));

    const ClassGroup empty = addClass("Kosong");
    const TransitTable lonely = addTable(empty.id, "");
    auto screen = makeScreen(lonely.id);
    EXPECT_TRUE(screen->showsEditor());
    EXPECT_EQ(screen->bodyMessage()->text(), "No students in this class.");
    EXPECT_TRUE(screen->bodyMessage()->isVisible());
}

TEST_F(TransitTableEditorScreenTest, AFailingRowSaveStopsATabSwitchAndLeavingAsks) {
    auto screen = makeScreen(table.id);
    refuseEveryWriteTo("transitsheets");
    screen->controller().editCell(table, std::nullopt, "student-x", "s1", "/");
    const QRect second = screen->tabStrip()->tabRect(1);
    QTest::mouseClick(screen->tabStrip(), Qt::LeftButton, {}, second.center());
    settle();
    EXPECT_EQ(selectedPage(*screen), table.topicPages.front().id);

    desktop.answerModal(QDialog::Rejected);
    EXPECT_FALSE(QCoro::waitFor(screen->canLeave())) << "kept: the page stays";
    desktop.answerModal(QDialog::Accepted);
    EXPECT_TRUE(QCoro::waitFor(screen->canLeave()));
    acceptWrites();
}

TEST_F(TransitTableEditorScreenTest, ATabDraggedFromFirstToLastStoresSecondThirdFirst) {
    auto screen = makeScreen(table.id);
    TransitTopicTabStrip* strip = screen->tabStrip();
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
    timers.advanceMilliseconds(TransitTopicTabStrip::kLongPressMs);
    QTest::mouseMove(strip, strip->tabRect(2).center() + QPoint(strip->tabRect(2).width() / 2 - 2, 0));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->tabRect(2).center() + QPoint(strip->tabRect(2).width() / 2 - 2, 0));
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 2", "Unit 3", "Unit 1"}));
}

TEST_F(TransitTableEditorScreenTest, TheTabsWorkFromTheKeyboard) {
    auto screen = makeScreen(table.id);
    TransitTopicTabStrip* strip = screen->tabStrip();
    strip->setFocus();
    QTest::keyClick(strip, Qt::Key_PageDown, Qt::ControlModifier);
    settle();
    EXPECT_EQ(selectedPage(*screen), table.topicPages[1].id);
    QTest::keyClick(strip, Qt::Key_F2);
    settle();
    ASSERT_TRUE(strip->titleEditor()->isVisible());
    EXPECT_EQ(strip->titleEditor()->text(), "Unit 2");
    QTest::keyClicks(strip->titleEditor(), "Forces");
    QTest::keyClick(strip->titleEditor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 1", "Forces", "Unit 3"}));
    EXPECT_FALSE(strip->titleEditor()->isVisible());

    strip->setFocus();
    QTest::keyClick(strip, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 1", "Unit 3", "Forces"}));

    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Delete topic tab?");
        return int(QDialog::Accepted);
    });
    QTest::keyClick(strip, Qt::Key_Delete);
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 1", "Unit 3"}));
    EXPECT_EQ(selectedPage(*screen), table.topicPages[2].id) << "the page before the deleted one";
    EXPECT_EQ(notices.value(notices.size() - 1), "Topic tab deleted.");

    QTest::keyClick(strip, Qt::Key_Insert);
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 1", "Unit 3", "Unit 4"}));
}

TEST_F(TransitTableEditorScreenTest, AHeaderLabelIsRenamedByTabAndEnter) {
    auto screen = makeScreen(table.id);
    TransitHeaderCell* theme = screen->gridHeader()->cell("header.theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->label(), "THEME");
    theme->setFocus();
    QTest::keyClick(theme, Qt::Key_Return);
    settle();
    ASSERT_TRUE(theme->isEditing());
    QTest::keyClicks(theme->editor(), "Theme A");
    QTest::keyClick(theme->editor(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(theme->isEditing());
    EXPECT_EQ(layer->transitTables().getById(table.id).value().headerOverrides,
              (QMap<QString, QString>{{"header.theme", "Theme A"}}));
    EXPECT_EQ(theme->label(), "Theme A");

    TransitHeaderCell* subject = screen->gridHeader()->cell(TransitGridHeader::kSubjectKey);
    QTest::mouseClick(subject, Qt::LeftButton);
    settle();
    ASSERT_TRUE(subject->isEditing());
    EXPECT_EQ(subject->editor()->text(), "Science");
    subject->editor()->setText("Biology");
    EXPECT_TRUE(QCoro::waitFor(screen->canLeave())) << "leaving commits the open subject";
    EXPECT_EQ(layer->transitTables().getById(table.id).value().subjectName, "Biology");
}

TEST_F(TransitTableEditorScreenTest, TheEditorAndTheConfirmationLookAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen(table.id);
        for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "transit_table_editor_screen", look.dark,
                                                 look.malay));
        const auto dialog = deleteTopicTabQuestion(topicPageDeleteLines("Unit 1", {}));
        dialog->resize(440, dialog->sizeHint().height());
        dialog->show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog->grab().toImage(), "transit_delete_topic_tab_dialog", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace transit_table_editor_screen_test
}  // namespace sk
