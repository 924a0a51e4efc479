/*
 * Drives the dialog in which a user picks where a text input takes its suggestions from: nothing,
 * the classes, or one group. The groups reach the dialog through the observable value in the test
 * environment, so a test changes the rows by setting that value, even while the dialog is open.
 * Some tests build the dialog directly and read its rows and selection; others go through the
 * function that shows it modally, with an answer registered beforehand. The last ones cover the
 * loading state and the appearance.
 */
#include "ui/fields/text_input_suggestion_source_dialog.h"

#include "ui/fields/field_input_test_environment.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace text_input_suggestion_source_dialog_test {
namespace {

// The order and the details matter to the tests: Houses comes before Clubs so that sorting shows,
// the code " hs " has spaces around it so that trimming shows, Clubs has no code, and the last
// group is archived yet still expected in the list.
std::vector<Group> someGroups() {
    Group archived = test::groupOf("g3", "Old Houses", {}, QString("OH"));
    archived.archived = true;
    return {test::groupOf("g1", "Houses", {"Red"}, QString(" hs ")), test::groupOf("g2", "Clubs", {"Chess"}), archived};
}

// Keys go where the focus is, as a teacher's keyboard sends them.
void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

class TextInputSuggestionSourceDialogTest : public ::testing::Test {
protected:
    TextInputSuggestionSourceDialogTest() { env.setGroups(someGroups()); }

    test::FieldInputTestEnvironment env;
};

TEST_F(TextInputSuggestionSourceDialogTest, ListsNoneClassesThenTheGroupsInOrder) {
    TextInputSuggestionSourceDialog dialog(env.groups, std::nullopt, std::nullopt);
    // The fixture hands over Houses before Clubs, so this order holds only if the groups are
    // sorted after the two fixed rows.
    EXPECT_EQ(dialog.rowTitles(), QStringList({"None", "Classes", "Clubs", "Houses", "Old Houses"}));
}

TEST_F(TextInputSuggestionSourceDialogTest, TheSearchMatchesNamesAndTrimmedCodesAndKeepsNoneAndClasses) {
    TextInputSuggestionSourceDialog dialog(env.groups, std::nullopt, std::nullopt);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.searchField()->input()->setFocus();
    // "HS" is in none of the names. It finds Houses through its code " hs ", with case ignored.
    QTest::keyClicks(dialog.searchField()->input(), "HS");
    EXPECT_EQ(dialog.rowTitles(), QStringList({"None", "Classes", "Houses"}));
    // The search text is trimmed as well: "  LUB " becomes "lub", which sits inside "Clubs", so a
    // match need not be at the start of a name.
    dialog.searchField()->setText("  LUB ");
    EXPECT_EQ(dialog.rowTitles(), QStringList({"None", "Classes", "Clubs"}));
    dialog.searchField()->setText("zz");
    EXPECT_EQ(dialog.rowTitles(), QStringList({"None", "Classes"}));
}

TEST_F(TextInputSuggestionSourceDialogTest, AGroupIsChosenFromTheKeyboardAlone) {
    TextInputSuggestionSourceDialog dialog(env.groups, QString("classes"), std::nullopt);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Focus moves only in an active window, so the window is activated and its events are
    // processed before the focus is read.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dialog.searchField()->input()) << "the search has the focus";
    QTest::keyClicks(QApplication::focusWidget(), "hou");
    // The text "hou" leaves None, Classes, Houses and Old Houses. Three presses of Down followed
    // by Return must therefore choose the third row, Houses, although the dialog was opened with
    // Classes as its current source.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.selection());
    EXPECT_EQ(*dialog.selection(), (TextInputSuggestionSourceSelection{"group", "Houses", QString("g1")}));
}

TEST_F(TextInputSuggestionSourceDialogTest, ClickingNoneGivesTheEmptySelection) {
    TextInputSuggestionSourceDialog dialog(env.groups, QString("group"), QString("g1"));
    dialog.show();
    QListView* list = dialog.sourceList();
    // Row 0 is None. A list view takes its mouse events on the viewport, and visualRect is in
    // viewport coordinates, so the click goes there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_TRUE(dialog.selection());
    EXPECT_EQ(*dialog.selection(), TextInputSuggestionSourceSelection::none());
}

TEST_F(TextInputSuggestionSourceDialogTest, GroupsAddedElsewhereAppearWhileItIsOpen) {
    TextInputSuggestionSourceDialog dialog(env.groups, std::nullopt, std::nullopt);
    std::vector<Group> more = someGroups();
    more.push_back(test::groupOf("g4", "Athletes", {}));
    // Athletes is added last but sorts before Clubs, so it lands at index 2, right after None and
    // Classes.
    env.setGroups(more);
    EXPECT_EQ(dialog.rowTitles().at(2), "Athletes");
    // An error drops the group rows, including those shown a moment ago, and leaves the two fixed
    // rows usable.
    env.groups.set(AsyncValue<std::vector<Group>>::error("gone"));
    EXPECT_EQ(dialog.rowTitles(), QStringList({"None", "Classes"}));
}

TEST_F(TextInputSuggestionSourceDialogTest, CreateNewGroupClosesWithoutAChoiceAndOpensTheGroupEditor) {
    // The answer has to be registered before the dialog is requested, because the call below
    // returns only once the dialog has been answered. The handler shows the dialog itself, acts on
    // it and passes back its result. The cast holds because this is the one dialog the call opens.
    env.desktop.answerModal([](QDialog& dialog) {
        dialog.show();
        auto& sources = static_cast<TextInputSuggestionSourceDialog&>(dialog);
        QTest::mouseClick(sources.createGroupButton(), Qt::LeftButton);
        return dialog.result();
    });
    EXPECT_EQ(showTextInputSuggestionSourceDialog(nullptr, env.environment, std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(env.locations, QStringList({"/groups/new"}));
    EXPECT_EQ(env.desktop.asked().back().title, "Choose Suggestion Source");
}

TEST_F(TextInputSuggestionSourceDialogTest, EscapeClosesWithoutAChoice) {
    env.desktop.answerModal([](QDialog& dialog) {
        dialog.show();
        QTest::keyClick(static_cast<TextInputSuggestionSourceDialog&>(dialog).searchField()->input(), Qt::Key_Escape);
        return dialog.result();
    });
    EXPECT_EQ(showTextInputSuggestionSourceDialog(nullptr, env.environment, std::nullopt, std::nullopt), std::nullopt);
    EXPECT_TRUE(env.locations.isEmpty());
}

TEST_F(TextInputSuggestionSourceDialogTest, CreateNewGroupMovesUnderTheSearchBelow420Pixels) {
    TextInputSuggestionSourceDialog dialog(env.groups, std::nullopt, std::nullopt);
    // The 420 pixels are the width of the content, and 48 more belong to the dialog around it. At
    // 468 the button is still level with the search, within 2 pixels; at 467 it has moved below.
    dialog.resize(420 + 48, 500);
    dialog.show();
    QApplication::processEvents();
    EXPECT_NEAR(dialog.createGroupButton()->geometry().center().y(), dialog.searchField()->geometry().center().y(), 2);
    dialog.resize(419 + 48, 500);
    QApplication::processEvents();
    EXPECT_GT(dialog.createGroupButton()->y(), dialog.searchField()->geometry().bottom());
}

TEST(TextInputSuggestionSourceDialogLoading, WhileTheGroupsAreFirstReadOnlyTheLoadingIndicatorShows) {
    test::FieldInputTestEnvironment env;
    // This test has no fixture because the groups must be loading before the dialog is built, not
    // already filled in.
    env.groups.set(AsyncValue<std::vector<Group>>::loading());
    TextInputSuggestionSourceDialog dialog(env.groups, std::nullopt, std::nullopt);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.loadingIndicator()->isVisible());
    EXPECT_FALSE(dialog.sourceList()->isVisible()) << "the list and the loading indicator never show together";

    env.setGroups(someGroups());
    QApplication::processEvents();
    EXPECT_FALSE(dialog.loadingIndicator()->isVisible());
    EXPECT_TRUE(dialog.sourceList()->isVisible());
    EXPECT_EQ(dialog.rowTitles(), QStringList({"None", "Classes", "Clubs", "Houses", "Old Houses"}));
}

class SuggestionSourceDialogLookTest : public ::testing::TestWithParam<test::Look> {};

TEST_P(SuggestionSourceDialogLookTest, TheCurrentGroupIsMarked) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    test::FieldInputTestEnvironment env;
    env.setGroups(someGroups());
    TextInputSuggestionSourceDialog dialog(env.groups, QString("group"), QString("g1"));
    // The size is fixed so that the picture can be compared with the stored reference.
    dialog.resize(508, 520);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "fields/suggestion_source_dialog", look.dark,
                                             look.malay));
}

INSTANTIATE_TEST_SUITE_P(Looks, SuggestionSourceDialogLookTest, ::testing::ValuesIn(test::kAllLooks),
                         test::lookCaseName);

}  // namespace
}  // namespace text_input_suggestion_source_dialog_test
}  // namespace sk
