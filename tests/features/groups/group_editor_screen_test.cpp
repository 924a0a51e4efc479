/*
 * Works the group editor screen with keys, mouse, file dialogs and app bar buttons, and reads the
 * outcome from the controller's items, the stored groups and the routes. What is typed goes
 * through the screen into its controller, while the save and back buttons live in a registry under
 * the screen's path, where appBar() looks them up. Answers to dialogs are set on the desktop
 * before the button that opens them is pressed. The key tests need an active window and pending
 * events already run, which makeScreen() sees to. The closing tests compare pictures and check
 * that focus is visible.
 */
#include "features/groups/group_editor_screen.h"

#include "features/groups/group_item_dialogs.h"
#include "features/groups/group_item_list_view.h"
#include "features/groups/group_item_preview_list.h"
#include "features/groups/group_screens_fixture.h"
#include "state/panels/panel_sources.h"
#include "state/providers/teaching_data_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "support/temp_dir.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/theme/focus_visibility.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace group_editor_screen_test {
namespace {

class GroupEditorScreenTest : public test::GroupScreensFixture {
protected:
    // Without an id the screen creates a new group; with one it edits that group.
    std::unique_ptr<GroupEditorScreen> makeScreen(std::optional<QString> groupId = std::nullopt) {
        // Drops a cached result for this id, so that a group stored just before is read afresh.
        if (groupId) container->invalidate(groupProvider(*groupId));
        auto screen = std::make_unique<GroupEditorScreen>(
            makeEditor(groupId), std::make_unique<PanelSources>(*container),
            GroupEditorScreenSeams{desktop, container->read(shellAppBarActionsRegistryProvider),
                                   notifications()});
        screen->resize(760, 720);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        // The condition is never true, so this runs events until spinUntil() gives up. Focus and
        // loading that come through the event loop are then in place.
        spinUntil([] { return false; });
        return screen;
    }
    // Pending events run first because changes to the buttons may still be waiting there. An empty
    // result means that the path has no buttons at present.
    std::optional<ShellAppBarActions> appBar(const QString& path) {
        QApplication::processEvents();
        return container->read(shellAppBarActionsRegistryProvider).actionsFor(path);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Tabs on until the focus is on `target`; false when it never gets there.
    static bool tabTo(QWidget* target) {
        // The limit of 40 presses ends the loop when the target cannot be reached by Tab. No key
        // is sent if it already has the focus.
        for (int press = 0; press < 40 && focused() != target; ++press)
            QTest::keyClick(focused(), Qt::Key_Tab);
        return focused() == target;
    }
    QString written(const test::TempDir& folder, const char* name, const QByteArray& bytes) {
        const QString path = QString::fromStdString((folder / name).string());
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. The file is closed, and so fully written, when it goes out of
        // scope on return.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(GroupEditorScreenTest, RoomsWithPastedItemsIsCreatedFromTheKeyboardAlone) {
    auto screen = makeScreen();
    ASSERT_TRUE(appBar("/groups/new"));
    // The button is there but has no action, which is how it is disabled until the group can be
    // saved.
    EXPECT_FALSE(appBar("/groups/new")->primary->onPressed) << "no name yet";
    EXPECT_EQ(appBar("/groups/new")->primary->label, "Create Group");
    EXPECT_EQ(focused(), screen->nameField()->lineEdit()) << "the name takes the keyboard at once";
    QTest::keyClicks(focused(), "Rooms");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClicks(focused(), "ab!c");
    EXPECT_EQ(screen->codeField()->text(), "ABC");
    QApplication::processEvents();
    // Names the values the app bar was last built from; the typed name has turned canSave to true.
    EXPECT_EQ(screen->appliedSignature(), "loading=false;canSave=true;editing=false");

    // One button does both steps: the first press turns the text into a preview, the second
    // accepts what is left of it. Comma and semicolon both separate items, giving "Room 21", "Lab"
    // and "Hall", and End goes to the last of them for removal.
    desktop.answerModal([](QDialog& dialog) {
        auto& paste = dynamic_cast<PasteGroupItemsDialog&>(dialog);
        QTest::keyClicks(paste.textField(), "Room 21, Lab; Hall");
        QTest::keyClick(paste.textField(), Qt::Key_Tab);  // on to Paste
        paste.confirmButton()->setFocus();
        QTest::keyClick(paste.confirmButton(), Qt::Key_Space);  // Extract
        QTest::keyClick(paste.previewList(), Qt::Key_End);
        QTest::keyClick(paste.previewList(), Qt::Key_Delete);  // Hall goes
        paste.confirmButton()->setFocus();
        QTest::keyClick(paste.confirmButton(), Qt::Key_Space);  // Confirm Import
        // Passes on the result the dialog set by itself, so the import happens only if its own
        // button accepted it.
        return dialog.result();
    });
    ASSERT_TRUE(tabTo(screen->pasteListButton()));
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(valuesOf(screen->controller()), (QStringList{"Room 21", "Lab"}));

    ASSERT_TRUE(tabTo(screen->itemList()));
    QTest::keyClick(focused(), Qt::Key_Home);
    // Alt+Down moves the current item, not just the selection: "Room 21" goes from row 0 to row 1
    // and stays current, so the following Return edits row 1.
    QTest::keyClick(focused(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(valuesOf(screen->controller()), (QStringList{"Lab", "Room 21"}));
    QTest::keyClick(focused(), Qt::Key_Return);  // edits "Room 21"
    QApplication::processEvents();
    ASSERT_EQ(focused(), screen->itemList()->editorAt(1));
    // Typing replaces the old text; had it been added at the end, the item would read "Room 21Room
    // 22".
    QTest::keyClicks(focused(), "Room 22");
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(valuesOf(screen->controller()), (QStringList{"Lab", "Room 22"}));
    // Ending the edit gives the focus back to the list, which F2 on the next line needs.
    ASSERT_EQ(focused(), screen->itemList());
    QTest::keyClick(focused(), Qt::Key_F2);
    ASSERT_TRUE(spinUntil([&] { return focused() == screen->itemList()->editorAt(1); }));
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_FALSE(screen->controller().state().items[1].editing) << "Escape ends the edit";
    EXPECT_TRUE(routes.isEmpty()) << "and does not leave the screen";

    // The shortcut has to work from inside the form, with no detour to the app bar.
    QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
    const auto stored = groups().getAllGroups().value();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().name, "Rooms");
    EXPECT_EQ(stored.front().code, "ABC");
    EXPECT_EQ(stored.front().itemValues(), (QStringList{"Lab", "Room 22"}));
    EXPECT_EQ(routes, (QStringList{"/groups/" + stored.front().id}));
    EXPECT_EQ(saved, (QStringList{stored.front().id}));
}

TEST_F(GroupEditorScreenTest, ItemRowsAreEditedRemovedAndDraggedByMouse) {
    auto screen = makeScreen();
    // The starting "Item 1" gives way, so the rows are One, Two and Three at 0, 1 and 2.
    screen->controller().appendItems({"One", "Two", "Three"});
    GroupItemListView* list = screen->itemList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->buttonRect(1, GroupItemListView::Button::edit).center());
    QApplication::processEvents();
    ASSERT_NE(list->editorAt(1), nullptr);
    EXPECT_EQ(focused(), list->editorAt(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->buttonRect(1, GroupItemListView::Button::edit).center());
    EXPECT_FALSE(screen->controller().state().items[1].editing) << "the check button is Done";

    const QPoint handle = list->buttonRect(0, GroupItemListView::Button::handle).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, handle);
    // Built by hand so that the event says the left button is held down while no button changes,
    // which is what a drag looks like to the list.
    QMouseEvent move(
        QEvent::MouseMove, QPointF(handle.x(), 3 * GroupItemListView::kRowHeight - 4),
        list->viewport()->mapToGlobal(QPointF(handle.x(), 3 * GroupItemListView::kRowHeight - 4)),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    // Drop positions are the gaps between rows. The pointer is 4 pixels above the lower edge of
    // the third row, which picks gap 3, after the last row. With "One" taken out of row 0, it
    // lands in row 2.
    EXPECT_EQ(list->dropPosition(), 3);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {},
                        QPoint(handle.x(), 3 * GroupItemListView::kRowHeight - 4));
    EXPECT_EQ(valuesOf(screen->controller()), (QStringList{"Two", "Three", "One"}));
    // Row 2 now holds the dragged "One", so that is the item removed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->buttonRect(2, GroupItemListView::Button::remove).center());
    EXPECT_EQ(valuesOf(screen->controller()), (QStringList{"Two", "Three"}));
}

TEST_F(GroupEditorScreenTest, FileErrorsNameTheProblemAndAGoodFileIsPreviewedFirst) {
    const test::TempDir folder;
    auto screen = makeScreen();
    struct Case {
        QString path;
        QString message;
    };
    // The files fail at different stages: a format that is not supported, a workbook that cannot
    // be read, and a readable list with a heading but no items.
    const Case cases[] = {
        {written(folder, "list.docx", "x"), "File format not supported. Please use TXT, CSV, or XLSX files."},
        {written(folder, "broken.xlsx", "not a workbook"),
         "The file format is irregular or unrecognized. Please check the file structure."},
        {written(folder, "heading.csv", "Nama\n"), "No items found in the file"},
    };
    for (const Case& row : cases) {
        desktop.answerOpenFiles({row.path});
        screen->importFileButton()->click();
        EXPECT_EQ(shownNotification(), row.message) << row.path.toStdString();
        // Taken away before the next row, so that its check cannot be met by a message left over
        // from this one.
        if (const auto& active = notifications().state().active) notifications().dismiss(active->id);
        spinUntil([] { return false; });
    }
    // An empty answer is a file dialog closed without a choice; the screen must be ready for
    // another import after it.
    desktop.answerOpenFiles({});
    screen->importFileButton()->click();
    desktop.answerOpenFiles({written(folder, "grades.txt", "A\nB\nC\n")});
    // The import asks twice, first for the file and then for consent to its preview, so both
    // answers are set before the click.
    desktop.answerModal([](QDialog& dialog) {
        dynamic_cast<GroupImportPreviewDialog&>(dialog).confirmButton()->click();
        return dialog.result();
    });
    screen->importFileButton()->click();
    // One-letter entries count as items, and they replace the untouched starting item.
    EXPECT_EQ(valuesOf(screen->controller()), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(desktop.asked().back().title, "Import Group Items");
}

TEST_F(GroupEditorScreenTest, EditModeFillsTheFormAndSavesUnderTheSameGroup) {
    const Group rooms = addGroup({QStringLiteral("Rooms"),
                                  {"Room 21", "Lab"},
                                  QStringLiteral("RM"),
                                  QStringLiteral("Where classes meet")});
    auto screen = makeScreen(rooms.id);
    // The form page comes up once the stored group has arrived; its fields are read after that.
    ASSERT_TRUE(spinUntil([&] { return screen->currentPage() == screen->formPage(); }));
    EXPECT_EQ(screen->nameField()->text(), "Rooms");
    EXPECT_EQ(screen->codeField()->text(), "RM");
    EXPECT_EQ(screen->descriptionField()->text(), "Where classes meet");
    EXPECT_EQ(appBar("/groups/" + rooms.id + "/edit")->primary->label, "Save");
    // Blanks alone count as no description, so the stored one must be removed and not replaced by
    // spaces.
    screen->descriptionField()->setText("  ");
    (*appBar("/groups/" + rooms.id + "/edit")->primary->onPressed)();
    EXPECT_EQ(groups().getGroup(rooms.id).value().description, std::nullopt);
    EXPECT_EQ(shownNotification(), "Group updated successfully");
    (*appBar("/groups/" + rooms.id + "/edit")->leading->onPressed)();
    EXPECT_EQ(routes.last(), "/groups/" + rooms.id);
    // Destroying the screen has to take its buttons out of the registry, which would otherwise
    // hand out actions of a screen that is gone.
    screen.reset();
    QApplication::processEvents();
    EXPECT_FALSE(appBar("/groups/" + rooms.id + "/edit")) << "the buttons go with the screen";
}

TEST_F(GroupEditorScreenTest, AMissingGroupSaysSoAndTheItemErrorShowsUnderTheItems) {
    auto missing = makeScreen(QStringLiteral("gone"));
    ASSERT_TRUE(spinUntil([&] { return missing->currentPage() != missing->formPage(); }));
    EXPECT_EQ(static_cast<QLabel*>(missing->currentPage())->text(), "Group not found");
    // The first screen goes before the second is made, so that they do not compete for the active
    // window.
    missing.reset();

    auto screen = makeScreen();
    // With a valid name typed, the empty item list is what stops the save.
    QTest::keyClicks(screen->nameField()->lineEdit(), "Subjects");
    screen->controller().removeItem(0);
    screen->save();
    EXPECT_EQ(screen->itemErrorLine()->text(), "Add at least one item");
    EXPECT_TRUE(screen->itemErrorLine()->isVisible());
    // Adding an item changes the list, which clears the error and hides its line without another
    // save.
    screen->addButton()->click();
    EXPECT_FALSE(screen->itemErrorLine()->isVisible());
}

TEST_F(GroupEditorScreenTest, TheEditorLooksAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts come before the screen, which is drawn with them, and outlive it within
        // the loop body.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen();
        screen->nameField()->setText(QStringLiteral("Bilik"));
        screen->codeField()->setText(QStringLiteral("BLK"));
        screen->controller().appendItems({"Bilik 21", "Makmal Sains", "Dewan Besar"});
        // Opens the middle row, so the picture shows a row being edited between two ordinary ones.
        screen->controller().startEditing(1);
        // Events may post further events, so several turns are run before the picture is taken.
        for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "group_editor_screen", look.dark,
                                                 look.malay));
    }
}

TEST_F(GroupEditorScreenTest, EveryTabStopShowsItsFocusInBothThemes) {
    // Passes a function that makes the screen, and not a finished screen, so that the helper can
    // decide when it is built.
    test::expectVisibleFocusInBothThemes([this]() -> std::unique_ptr<QWidget> { return makeScreen(); });
}

TEST_F(GroupEditorScreenTest, EveryTabStopOfTheEditPageOfAGroupShowsItsFocusInBothThemes) {
    // Code, description and three items are all filled in, so the fields and the list have content
    // when their focus is checked.
    const Group rooms = addGroup({QStringLiteral("Rooms"), {"Room 21", "Lab", "Hall"}, QStringLiteral("RM"),
                                  QStringLiteral("Where classes meet")});
    test::expectVisibleFocusInBothThemes([&]() -> std::unique_ptr<QWidget> {
        auto screen = makeScreen(rooms.id);
        // The form has to be the current page, since widgets on a hidden page cannot take the
        // focus. EXPECT is used because this lambda returns a value.
        EXPECT_TRUE(spinUntil([&] { return screen->currentPage() == screen->formPage(); }));
        return screen;
    });
}

}  // namespace
}  // namespace group_editor_screen_test
}  // namespace sk
