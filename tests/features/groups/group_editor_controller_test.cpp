/*
 * Checks the editor's rules for items, names and codes by calling the controller directly and
 * reading its state, with no screen in between. makeEditor() gives an editor for a new group or
 * one still waiting for its stored group, and editorOf() gives one already filled. A successful
 * save leaves its id in saved, a path in routes and the group in groups(). The tests of refused
 * input check that one or more of these stay untouched.
 */
#include "features/groups/group_editor_controller.h"

#include "application/import/student_import.h"
#include "features/groups/group_screens_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace group_editor_controller_test {
namespace {

class GroupEditorControllerTest : public test::GroupScreensFixture {
protected:
    // The editor of a stored group, filled from it.
    std::unique_ptr<GroupEditorController> editorOf(const Group& group) {
        auto editor = makeEditor(group.id);
        // Plays the part of the first delivery from the store; until one comes, an editor opened
        // with an id stays in its loading phase.
        editor->showStored(AsyncValue<std::optional<Group>>::data(group));
        return editor;
    }
    // Numbers from 1, so items(4) is "Room 1" to "Room 4". The texts all differ, which keeps the
    // duplicate rule out of the test for too many items.
    static QStringList items(int count) {
        QStringList texts;
        for (int i = 1; i <= count; ++i) texts << QStringLiteral("Room %1").arg(i);
        return texts;
    }
};

TEST_F(GroupEditorControllerTest, DefaultItemsAreNumberedOnAndNoNumberComesBack) {
    auto editor = makeEditor();
    EXPECT_EQ(valuesOf(*editor), (QStringList{"Item 1"}));
    editor->addItem();
    editor->addItem();
    EXPECT_EQ(valuesOf(*editor), (QStringList{"Item 1", "Item 2", "Item 3"}));
    // The higher index goes first, so that index 1 still means "Item 2" on the next line.
    editor->removeItem(2);
    editor->removeItem(1);
    editor->addItem();
    // The next number follows the highest one given out, not the count: with one item left,
    // counting would give "Item 2" again.
    EXPECT_EQ(valuesOf(*editor), (QStringList{"Item 1", "Item 4"}));

    auto stored = editorOf(addGroup(QStringLiteral("Rooms"), items(4)));
    stored->addItem();
    // None of the stored items is named "Item n", so the 5 follows from there being four of them.
    EXPECT_EQ(valuesOf(*stored).last(), "Item 5");
}

TEST_F(GroupEditorControllerTest, PastedItemsTakeThePlaceOfOnlyTheUntouchedStartingItem) {
    struct Case {
        const char* what;
        // A function and not a finished editor, so that a row's editor and stored group are made
        // when the loop reaches that row.
        std::function<std::unique_ptr<GroupEditorController>()> editor;
        QStringList pasted;
        QStringList expected;
    };
    // Pasted texts are trimmed and compared without regard to capitals, and the first spelling
    // stays: "Red", "red" and " Blue " come to Red and Blue. In the fourth row the blank drops out
    // and "item 1" repeats "Item 1", so nothing new is left and the starting item keeps its place.
    const Case cases[] = {
        {"a new group's untouched Item 1 gives way",
         [this] { return makeEditor(); },
         {"Red", "red", " Blue "},
         {"Red", "Blue"}},
        {"a changed first item stays",
         [this] {
             // Once edited, the first item counts as the user's own and is kept. The pasted
             // "green" then drops out as a repeat of "Green".
             auto editor = makeEditor();
             editor->startEditing(0);
             editor->setItemText(0, "Green");
             editor->finishEditing(0);
             return editor;
         },
         {"Red", "red", "Blue", "green"},
         {"Green", "Red", "Blue"}},
        {"a stored item named Item 1 is a real item",
         [this] { return editorOf(addGroup(QStringLiteral("Levels"), {"Item 1"})); },
         {"Red", "Blue"},
         {"Item 1", "Red", "Blue"}},
        {"nothing new changes nothing", [this] { return makeEditor(); }, {" ", "item 1"}, {"Item 1"}},
        {"one-character grades",
         [this] { return makeEditor(); },
         StudentImportUtils::extractFromText("A, B, C", NameListKind::groupItems).names,
         {"A", "B", "C"}},
    };
    for (const Case& row : cases) {
        auto editor = row.editor();
        editor->appendItems(row.pasted);
        EXPECT_EQ(valuesOf(*editor), row.expected) << row.what;
    }
    auto again = makeEditor();
    again->appendItems({"Red", "Blue"});
    again->appendItems({"Blue"});
    EXPECT_EQ(valuesOf(*again), (QStringList{"Red", "Blue"})) << "pasting Blue again adds nothing";
}

TEST_F(GroupEditorControllerTest, AClearedItemGetsItsValueBackWhenDone) {
    auto editor = makeEditor();
    editor->startEditing(0);
    editor->setItemText(0, "   ");
    editor->finishEditing(0);
    // value holds the accepted text and text the one being typed. Finishing with blanks puts the
    // old value back into text, so no empty item can result.
    EXPECT_EQ(editor->state().items[0].value, "Item 1");
    EXPECT_EQ(editor->state().items[0].text, "Item 1");
    EXPECT_FALSE(editor->state().items[0].editing);
}

TEST_F(GroupEditorControllerTest, ItemProblemsStopTheSaveUnderTheItemsAndAnyChangeClearsThem) {
    struct Case {
        std::function<void(GroupEditorController&)> items;
        QString error;
    };
    // In the first row "Math" replaces the starting item and "math" is still being typed when
    // save() runs, so the text of an open edit has to be checked too. In the third row the
    // starting item gives way to the paste, which leaves exactly 501 items, one over the limit.
    const Case cases[] = {
        {[](GroupEditorController& editor) {
             editor.appendItems({"Math"});
             editor.addItem();
             editor.startEditing(1);
             editor.setItemText(1, "math");
         },
         "Duplicate items are not allowed"},
        {[](GroupEditorController& editor) { editor.appendItems({QString(121, 'x')}); },
         "One or more items are too long"},
        {[](GroupEditorController& editor) { editor.appendItems(items(501)); },
         "Too many items. Maximum: 500"},
        {[](GroupEditorController& editor) { editor.removeItem(0); }, "Add at least one item"},
    };
    for (const Case& row : cases) {
        auto editor = makeEditor();
        // A valid name is set so that the items are the one thing standing in the way of the save.
        editor->setName("Subjects");
        row.items(*editor);
        editor->save();
        EXPECT_EQ(editor->state().itemError, row.error);
        EXPECT_TRUE(saved.isEmpty());
        editor->addItem();
        // The error goes even where the problem remains, as with 502 items now in the third row;
        // the list is judged again at the next save.
        EXPECT_FALSE(editor->state().itemError) << "a change clears the error";
    }
    EXPECT_TRUE(groups().getAllGroups().value().empty());
}

TEST_F(GroupEditorControllerTest, NamesAndCodesAreCheckedAndTheCodeIsTypedInCapitals) {
    auto editor = makeEditor();
    EXPECT_FALSE(editor->state().canSave());
    editor->setName("   ");
    EXPECT_FALSE(editor->state().canSave());
    // save() is called although canSave() is false: it must give the reason and store nothing.
    editor->save();
    EXPECT_EQ(editor->state().nameError, GroupError::nameEmpty);
    editor->setName(QString(101, 'n'));
    // This error comes from setName() itself, with no save in between.
    EXPECT_EQ(editor->state().nameError, GroupError::nameTooLong);
    editor->setCode("ab!c");
    // Capitals are made and the "!" is dropped, while the hyphen in the next code is kept.
    EXPECT_EQ(editor->state().code, "ABC");
    editor->setCode("a-b");
    EXPECT_EQ(editor->state().code, "A-B");
    // Asks the check by itself, with codes that have not gone through setCode(). Four letters are
    // too long, whereas the three of "ABC" are accepted above.
    EXPECT_EQ(GroupEditorController::codeProblem("ABCD"), GroupError::codeTooLong);
    EXPECT_EQ(GroupEditorController::codeProblem("A_"), GroupError::codeInvalid);
    EXPECT_TRUE(groups().getAllGroups().value().empty());
}

TEST_F(GroupEditorControllerTest, ACreatedGroupGetsItsInitialsAndAnEditedOneMayLoseItsCode) {
    auto editor = makeEditor();
    editor->setName("Guru Bahasa Melayu");
    editor->setDescription("   ");
    // No code is set before the save, so the initials of the three words of the name, GBM, are
    // filled in.
    editor->appendItems({"Puan Aminah", "Encik Bala"});
    editor->setPinned(true);
    editor->save();
    // front() needs an element, so the test stops here if the save was refused.
    ASSERT_EQ(saved.size(), 1);
    const Group created = groups().getGroup(saved.front()).value();
    EXPECT_EQ(created.code, "GBM");
    EXPECT_EQ(created.description, std::nullopt);
    EXPECT_EQ(created.itemValues(), (QStringList{"Puan Aminah", "Encik Bala"}));
    EXPECT_TRUE(created.isPinned);
    EXPECT_EQ(routes, (QStringList{"/groups/" + created.id}));
    EXPECT_EQ(shownNotification(), "Group created successfully");

    auto edit = editorOf(created);
    EXPECT_EQ(edit->state().code, "GBM");
    EXPECT_EQ(valuesOf(*edit), (QStringList{"Puan Aminah", "Encik Bala"}));
    // Clearing the code of an existing group must leave it without one; the initials are not
    // filled in a second time.
    edit->setCode("");
    edit->moveItem(1, 0);
    edit->save();
    const Group updated = groups().getGroup(created.id).value();
    EXPECT_EQ(updated.code, std::nullopt);
    EXPECT_EQ(updated.itemValues(), (QStringList{"Encik Bala", "Puan Aminah"}));
    EXPECT_EQ(routes.last(), "/groups/" + created.id);
}

TEST_F(GroupEditorControllerTest, AnotherGroupsNameInOtherCapitalsIsRefusedEvenWhenArchived) {
    const Group teachers = addGroup(QStringLiteral("Teachers"));
    // Archiving does not free the name, so a new group may not take it.
    ASSERT_TRUE(groups().archiveGroup(teachers.id).isSuccess());
    auto editor = makeEditor();
    // Differs from the stored name by its spaces and its small letter, and still counts as the
    // same name.
    editor->setName(" teachers ");
    editor->save();
    EXPECT_EQ(shownNotification(), "A group with this name already exists");
    EXPECT_EQ(editor->state().name, " teachers ") << "the input stays to be corrected";
    // A refused save has to end the loading state, or the user could not correct the name and try
    // again.
    EXPECT_FALSE(editor->state().loading);
    EXPECT_TRUE(routes.isEmpty());
}

TEST_F(GroupEditorControllerTest, EditModeFillsOnceAndLeavesOnceWhenTheGroupGoes) {
    const Group rooms = addGroup(QStringLiteral("Rooms"));
    auto editor = makeEditor(rooms.id);
    EXPECT_EQ(editor->state().phase, GroupEditorController::Phase::loading);
    editor->showStored(AsyncValue<std::optional<Group>>::data(std::nullopt));
    EXPECT_EQ(editor->state().phase, GroupEditorController::Phase::notFound);
    // Not found is not final: a group delivered afterwards still fills the form.
    editor->showStored(AsyncValue<std::optional<Group>>::data(rooms));
    editor->setName("Rooms 2");
    Group changed = rooms;
    changed.name = "Elsewhere";
    editor->showStored(AsyncValue<std::optional<Group>>::data(changed));
    EXPECT_EQ(editor->state().name, "Rooms 2") << "later deliveries leave the input alone";
    editor->showStored(AsyncValue<std::optional<Group>>::data(std::nullopt));
    editor->showStored(AsyncValue<std::optional<Group>>::data(std::nullopt));
    // The move comes by way of the event loop, so the test waits for the first one and then runs
    // the remaining events. A second move caused by the repeated empty delivery would then show up
    // in routes.
    spinUntil([this] { return !routes.isEmpty(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(routes, (QStringList{"/groups"}));
    EXPECT_EQ(editor->routePath(), "/groups/" + rooms.id + "/edit");
    EXPECT_EQ(editor->cancelRoute(), "/groups/" + rooms.id);
}

}  // namespace
}  // namespace group_editor_controller_test
}  // namespace sk
