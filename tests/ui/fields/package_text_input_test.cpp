/*
 * Covers the text field with its filters, length limits and messages, and the list of suggestions
 * that opens under it. The suggestions come from a group or from the classes in the fake
 * environment, are narrowed by the typed text, and can be worked by keyboard or mouse while the
 * field keeps the focus. Edits made by the user are reported; a value from the host is applied
 * without a report and only once the focus has left. Opening and closing the list is settled at
 * the end of a frame, so the fixture's helpers end one after each action.
 */
#include "ui/fields/package_text_input.h"

#include "support/form_field_fixture.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/text_input_suggestion_source_dialog.h"
#include "ui/fields/text_input_use_group_action.h"
#include "ui/fields/text_suggestion_list.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/popover/anchored_popover.h"
#include "ui/popover/popover_window.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace package_text_input_test {
namespace {

using test::fieldWithOptions;

// Takes its suggestions from the group "g1", which the fixture sets up. The id has to match that
// group, or the list stays empty.
constexpr const char* kGroupSource =
    R"({"allowUseGroup":true,"textSuggestionSourceType":"group","textSuggestionSourceId":"g1","textboxName":"Student"})";
constexpr const char* kClassesSource = R"({"allowUseGroup":true,"textSuggestionSourceType":"classes"})";

// A text input in a shown window, with what it reported.
class PackageTextInputTest : public ::testing::Test {
protected:
    explicit PackageTextInputTest(QSize windowSize = {800, 600}) : screen(windowSize) {
        // The group holds a repeat that differs in case and spacing, and an empty item, so that
        // the cleaning of suggestions has something to remove.
        env.setGroups({test::groupOf("g1", "Pupils", {"Ali", "ali ", "", "Bala", "Mariam"})});
        env.setClasses({test::classNamed("5 Bestari")});
    }

    // Replaces any earlier input, whose references then dangle. It does not focus the field,
    // because several tests look at the state before the focus arrives.
    PackageTextInput& show(const char* options, FieldDisplayMode mode = FieldDisplayMode::fill,
                           std::optional<Json> value = std::nullopt) {
        FieldInputArgs args;
        args.field = fieldWithOptions(FormFieldType::textInput, options);
        args.value = std::move(value);
        args.mode = mode;
        args.onChanged = [this](const std::optional<Json>& changed) { reported.push_back(changed); };
        args.onInteraction = [this] { ++interactions; };
        input = std::make_unique<PackageTextInput>(args, env.environment, &screen.window);
        input->setGeometry(40, 40, 360, 60);
        input->show();
        return *input;
    }

    void focusField() {
        input->textField()->input()->setFocus();
        // The list opens at the end of the frame after the focus comes in, so a check made before
        // this would still find it closed.
        env.frames.endFrame();
    }

    void type(const QString& text) {
        // Types into whatever has the focus and not into the field directly, so a list that stole
        // the focus would make these tests fail.
        QTest::keyClicks(QApplication::focusWidget(), text);
        env.frames.endFrame();
    }

    void press(Qt::Key key) {
        screen.press(key);
        env.frames.endFrame();
    }

    // The popover pointer may be null for a field without suggestions, which counts as closed.
    bool popoverOpen() const { return input->suggestionPopover() && input->suggestionPopover()->isShowing(); }
    // Has no such null check, so call it only when a list is known to exist.
    QStringList shownSuggestions() const { return input->suggestionList()->suggestions(); }

    test::PopoverWindow screen;
    test::FieldInputTestEnvironment env;
    // Declared after the window and the environment so that it is destroyed before them.
    std::unique_ptr<PackageTextInput> input;
    std::vector<std::optional<Json>> reported;
    int interactions = 0;
};

TEST_F(PackageTextInputTest, MaxLengthStopsTheSixthCharacter) {
    show(R"({"maxLength":5})");
    focusField();
    type("abcdef");
    EXPECT_EQ(input->textField()->text(), "abcde");
    EXPECT_EQ(input->textField()->counterText(), "5/5");
}

TEST_F(PackageTextInputTest, LettersAndDigitsTogetherLetBothThrough) {
    // Each option alone would shut out the other's characters; together they allow letters, digits
    // and spaces. "Ali 2-b!" loses only the hyphen and the exclamation mark.
    show(R"({"alphabetsOnly":true,"numbersOnly":true})");
    focusField();
    type("Ali 2-b!");
    EXPECT_EQ(input->textField()->text(), "Ali 2b");
    EXPECT_EQ(reported.back(), Json("Ali 2b"));
}

TEST_F(PackageTextInputTest, AMultiLineFieldFiltersWhatIsTyped) {
    show(R"({"multiline":true,"numbersOnly":true})");
    // A multi-line field is backed by a QPlainTextEdit, which has no validator as a line edit has,
    // so the filtering has to work in another way here.
    ASSERT_NE(input->textField()->plainTextEdit(), nullptr);
    focusField();
    type("1a2");
    EXPECT_EQ(input->textField()->text(), "12");
    EXPECT_EQ(reported.back(), Json("12"));
    // Looks at the whole history, because an unfiltered "1a" that was corrected a moment later
    // would not show in the last report.
    for (const std::optional<Json>& value : reported) EXPECT_NE(value, Json("1a")) << "filtered edits only";
}

TEST_F(PackageTextInputTest, EveryEditIsReportedAfterAnInteraction) {
    show(R"({})");
    focusField();
    type("ab");
    // One report per key, each with the full text so far.
    EXPECT_EQ(reported, (std::vector<std::optional<Json>>{Json("a"), Json("ab")}));
    EXPECT_EQ(interactions, 2);
}

TEST_F(PackageTextInputTest, ErrorsShowOnlyInFillAndOnlyAfterAnEdit) {
    show(R"({"minLength":3})", FieldDisplayMode::fill);
    // The empty text is already shorter than 3, but no message appears until the first edit.
    EXPECT_TRUE(input->textField()->errorText().isEmpty());
    focusField();
    type("a");
    EXPECT_EQ(input->textField()->errorText(), "Value must have a length greater than or equal to 3.");
    // Starts over with a fresh input in another mode; the same edit now gives no message.
    show(R"({"minLength":3})", FieldDisplayMode::builderPreview);
    focusField();
    type("a");
    EXPECT_TRUE(input->textField()->errorText().isEmpty());
}

TEST_F(PackageTextInputTest, GroupItemsAreSuggestedOnceAndFilteredByTheText) {
    show(kGroupSource);
    // "ali " repeats "Ali" after trimming and ignoring case, and the blank item is dropped, so
    // five items become three.
    EXPECT_EQ(input->allSuggestions(), QStringList({"Ali", "Bala", "Mariam"}));
    focusField();
    EXPECT_TRUE(popoverOpen()) << "the list opens with the focus";
    EXPECT_EQ(QApplication::focusWidget(), input->textField()->input()) << "the field keeps the focus";
    // Matching ignores case and looks anywhere in the item: "A" is in all three, "Al" is in Ali
    // and Bala, and "Ali" is left alone at the end.
    type("A");
    EXPECT_EQ(shownSuggestions(), QStringList({"Ali", "Bala", "Mariam"}));
    type("l");
    EXPECT_EQ(shownSuggestions(), QStringList({"Ali", "Bala"}));
    type("i");
    EXPECT_EQ(shownSuggestions(), QStringList({"Ali"}));
}

TEST_F(PackageTextInputTest, TheKeyboardWorksTheListWhileTheFieldKeepsTheFocus) {
    show(kGroupSource);
    focusField();
    ASSERT_TRUE(popoverOpen());
    // The first Down selects the first row and the second Down the next; Up and Down then go back
    // and forth, so Return takes the second row, Bala.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(input->textField()->text(), "Bala");
    EXPECT_EQ(reported.back(), Json("Bala"));
    EXPECT_FALSE(popoverOpen());
    EXPECT_EQ(QApplication::focusWidget(), input->textField()->input());
    // The chosen text is itself a change in a focused field, which would normally open the list,
    // so one more frame is run to see that it stays shut.
    env.frames.endFrame();
    EXPECT_FALSE(popoverOpen()) << "no reopening after a choice";

    // Leaves "Bal", which still matches Bala alone.
    press(Qt::Key_Backspace);
    EXPECT_TRUE(popoverOpen()) << "an edit opens it again";
    EXPECT_EQ(shownSuggestions(), QStringList({"Bala"}));
    press(Qt::Key_Escape);
    EXPECT_FALSE(popoverOpen());
    EXPECT_EQ(input->textField()->text(), "Bal") << "Escape leaves the text alone";
}

TEST_F(PackageTextInputTest, AClickOnARowChoosesItAndATapOpensTheListAgain) {
    show(kGroupSource);
    focusField();
    ASSERT_TRUE(popoverOpen());
    TextSuggestionList* list = input->suggestionList();
    // The row's rectangle is in viewport coordinates, so the click has to go to the viewport and
    // not to the list itself.
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    env.frames.endFrame();
    EXPECT_EQ(input->textField()->text(), "Mariam");
    EXPECT_FALSE(popoverOpen());

    // The field never lost the focus, so no focus change could open the list here; the click has
    // to do it.
    QTest::mouseClick(input->textField()->input(), Qt::LeftButton);
    env.frames.endFrame();
    EXPECT_TRUE(popoverOpen()) << "a tap clears the one-shot flag";
}

// The first entry is an action and not a value. Choosing it goes to the page for a new class,
// reports nothing and leaves the text empty. It is offered with one class and left out with two.
TEST_F(PackageTextInputTest, CreateNewClassComesFirstWithOneClassAndIsNeverWritten) {
    show(kClassesSource);
    EXPECT_EQ(input->allSuggestions(), QStringList({kCreateNewClassSuggestion, "5 Bestari"}));
    focusField();
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(env.locations, QStringList({"/classes/new"}));
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(input->textField()->text().isEmpty());

    env.setClasses({test::classNamed("5 Bestari"), test::classNamed("6 Cekal")});
    // The same input gives a new answer, so its suggestions follow a change in the class list
    // without being rebuilt.
    EXPECT_EQ(input->allSuggestions(), QStringList({"5 Bestari", "6 Cekal"})) << "two classes: no entry";
}

TEST_F(PackageTextInputTest, WithoutLoadedListsTheFieldWorksWithoutSuggestions) {
    // Set before the input is built, so that it meets the failed load from the start.
    env.groups.set(AsyncValue<std::vector<Group>>::error("store closed"));
    show(kGroupSource);
    focusField();
    EXPECT_FALSE(popoverOpen());
    type("x");
    // Typing and reporting go on as usual when the suggestions cannot be loaded.
    EXPECT_EQ(reported.back(), Json("x"));
}

TEST_F(PackageTextInputTest, AValueFromTheHostWaitsForTheFocusToLeaveAndIsNotReported) {
    PackageTextInput& shown = show(R"({})", FieldDisplayMode::fill, Json("first"));
    EXPECT_EQ(shown.textField()->text(), "first");
    focusField();
    FieldInputArgs next = shown.args();
    next.value = Json("from elsewhere");
    shown.updateArgs(next);
    // Ends a frame to give a deferred write its chance, so the unchanged text shows that the focus
    // held it back.
    env.frames.endFrame();
    EXPECT_EQ(shown.textField()->text(), "first") << "not while the field has focus";

    shown.textField()->input()->clearFocus();
    // The value is offered again once the focus has gone, and is written by the end of the frame.
    // It came from the host, so it must not be reported back to it.
    shown.updateArgs(next);
    env.frames.endFrame();
    EXPECT_EQ(shown.textField()->text(), "from elsewhere");
    EXPECT_TRUE(reported.empty());
}

TEST_F(PackageTextInputTest, TheUseGroupActionShowsInFillAndHandsOnTheChoice) {
    // Builds its own arguments because show() sets no handler for the chosen source.
    FieldInputArgs args;
    args.field = fieldWithOptions(FormFieldType::textInput, kGroupSource);
    args.field.id = "name";
    std::vector<TextInputSuggestionSourceSelection> chosen;
    args.onSuggestionSourceSelected = [&chosen](const TextInputSuggestionSourceSelection& selection) {
        chosen.push_back(selection);
    };
    input = std::make_unique<PackageTextInput>(args, env.environment, &screen.window);
    input->show();
    ASSERT_NE(input->useGroupAction(), nullptr);
    // The object name carries the field id and the mode; the mode was not set here, so fill is the
    // default.
    EXPECT_EQ(input->useGroupAction()->objectName(), "use-group-action-name-fill");
    EXPECT_EQ(input->useGroupAction()->toolTip(), "Use Group");
    // Queued before the key press below, which opens the dialog and waits for its answer.
    env.desktop.answerModal([](QDialog& dialog) {
        dialog.show();
        QWidget* search = static_cast<TextInputSuggestionSourceDialog&>(dialog).searchField()->input();
        // The search field gets the keys, and two Downs reach the entry for the classes.
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Return);
        return dialog.result();
    });
    input->useGroupAction()->setFocus();
    QTest::keyClick(input->useGroupAction(), Qt::Key_Space);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], TextInputSuggestionSourceSelection::classes("Classes"));
}

// A window height and the greatest height the suggestion card may have in it.
struct HeightCase {
    int windowHeight;
    int cardHeight;
};

class SuggestionPopoverHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(SuggestionPopoverHeightTest, KeepsToTheScreensHeight) {
    test::PopoverWindow screen(QSize(600, GetParam().windowHeight));
    test::FieldInputTestEnvironment env;
    QStringList many;
    // Forty rows are more than any of these windows can show, so the window sets the height and
    // not the content.
    for (int i = 0; i < 40; ++i) many.append(QString("Pupil %1").arg(i));
    env.setGroups({test::groupOf("g1", "Pupils", many)});
    FieldInputArgs args;
    args.field = fieldWithOptions(FormFieldType::textInput, kGroupSource);
    PackageTextInput input(args, env.environment, &screen.window);
    input.setGeometry(0, 0, 300, 40);
    input.show();
    input.textField()->input()->setFocus();
    env.frames.endFrame();
    ASSERT_TRUE(input.suggestionPopover()->isShowing());
    const int height = input.suggestionPopover()->cardGeometry().height();
    EXPECT_LE(height, GetParam().cardHeight);
    // The card must also not be needlessly small: at least 300 in the 400 window and at least 56
    // in the others. For the window of 90 both limits are 56, so the height is exact there.
    EXPECT_GE(height, GetParam().windowHeight == 400 ? 300 : 56) << "as tall as the room below the field allows";
}

// 320 is four fifths of 400, while 102 is 150 less 48. Taking 48 from 90 would leave 42, but the
// card is still expected to be 56 high.
INSTANTIATE_TEST_SUITE_P(Screens, SuggestionPopoverHeightTest,
                         ::testing::Values(HeightCase{400, 320}, HeightCase{150, 102}, HeightCase{90, 56}));

class PackageTextInputLookTest : public ::testing::TestWithParam<test::Look> {};

TEST_P(PackageTextInputLookTest, SuggestionsUnderTheField) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    test::FieldInputTestEnvironment env;
    // With a single class, the list in the picture holds the entry for a new class as well as the
    // class.
    env.setClasses({test::classNamed("5 Bestari")});
    QWidget window;
    window.resize(420, 300);
    FieldInputArgs args;
    args.field = fieldWithOptions(FormFieldType::textInput,
                                  R"({"allowUseGroup":true,"textSuggestionSourceType":"classes","textboxName":"Class"})");
    args.onSuggestionSourceSelected = [](const TextInputSuggestionSourceSelection&) {};
    PackageTextInput input(args, env.environment, &window);
    input.setGeometry(20, 20, 380, 60);
    window.show();
    // Qt gives the keyboard focus only to a widget in the active window, and without the focus the
    // list would not open.
    QApplication::setActiveWindow(&window);
    input.textField()->input()->setFocus();
    env.frames.endFrame();
    // Lets pending layout and paint events finish, so the picture shows the settled state.
    QApplication::processEvents();
    ASSERT_TRUE(input.suggestionPopover()->isShowing());
    EXPECT_TRUE(test::matchesThemedReference(window.grab().toImage(), "fields/text_input_suggestions", look.dark, look.malay));
}

INSTANTIATE_TEST_SUITE_P(Looks, PackageTextInputLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace package_text_input_test
}  // namespace sk
