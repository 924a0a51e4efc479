/*
 * Runs the editing rules of a one-line text through a table of cases, with no widget involved. A
 * case names a starting text, a filter, an optional length limit and a list of steps; the one test
 * body builds the text, runs the steps and compares text, cursor and anchor with what the case
 * expects. A text starts wholly selected, so a case that wants to type at the end first moves
 * there, or its first insert would replace everything. The cases cover moves, erasing, filters,
 * the limit, undo and redo, and word selection.
 */
#include "features/fill/class_selector/cells/numeric_input_filter.h"
#include "features/fill/class_selector/cells/typed_cell_text.h"
#include "ui/fields/character_filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sk {
namespace typed_cell_text_test {
namespace {

using Move = TypedCellText::Move;

// One line typed from its starting text (all of it selected), through a few steps, to what it
// holds: its text, the cursor and the selection's other end.
struct TypingCase {
    const char* what;
    const char* start;
    // A maker rather than a validator, so that the case table holds no live objects and the test
    // builds its own when it runs.
    std::function<std::unique_ptr<QValidator>()> filter;
    // Empty, written {} in the table, means no limit.
    std::optional<int> maxLength;
    std::function<void(TypedCellText&)> steps;
    const char* text;
    // Counted in QString's UTF-16 units, not in visible letters: an e followed by a combining
    // accent counts as two. Cursor and anchor are equal when nothing is selected.
    int cursor;
    int anchor;
};

// Gives a null pointer, which the text takes as accepting everything.
std::unique_ptr<QValidator> noFilter() { return nullptr; }
std::unique_ptr<QValidator> wholeNumbers() { return std::make_unique<NumericInputFilter>(false, nullptr); }
std::unique_ptr<QValidator> decimals() { return std::make_unique<NumericInputFilter>(true, nullptr); }
std::unique_ptr<QValidator> letters() { return std::make_unique<CharacterFilter>(QStringLiteral("[A-Za-z\\s]"), nullptr); }

class TypedCellTextTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypedCellTextTest, EndsWithItsTextCursorAndSelection) {
    const TypingCase& step = GetParam();
    // Declared before the text, which gets only the raw pointer, so that the filter is destroyed
    // after it.
    const std::unique_ptr<QValidator> filter = step.filter();
    TypedCellText text(QString::fromUtf8(step.start), step.maxLength, filter.get());
    step.steps(text);
    EXPECT_EQ(text.text(), QString::fromUtf8(step.text));
    EXPECT_EQ(text.cursor(), step.cursor);
    EXPECT_EQ(text.anchor(), step.anchor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedCellTextTest,
    ::testing::Values(
        TypingCase{"a typed character replaces the whole starting text", "Hadir", noFilter, {},
                   [](TypedCellText& t) { t.insert("L"); }, "L", 1, 1},
        TypingCase{"Left over the selection lands at its start, Right at its end", "abc", noFilter, {},
                   [](TypedCellText& t) {
                       // Left collapses the selection 0 to 3 onto 0. Right then has no selection
                       // to collapse and steps one character, to 1.
                       t.move(Move::left, false);
                       t.move(Move::right, false);
                   },
                   "abc", 1, 1},
        TypingCase{"Home then Delete takes the first character", "abc", noFilter, {},
                   [](TypedCellText& t) {
                       t.move(Move::home, false);
                       // True erases forward, as Delete does; false erases backward, as Backspace
                       // does.
                       t.erase(true);
                   },
                   "bc", 0, 0},
        TypingCase{"Backspace in the middle takes the character before the cursor", "Lewat", noFilter, {},
                   [](TypedCellText& t) {
                       // End puts the cursor at 5 and the two moves bring it to 3, so Backspace
                       // takes the "w" at index 2 and leaves the cursor there.
                       t.move(Move::end, false);
                       t.move(Move::left, false);
                       t.move(Move::left, false);
                       t.erase(false);
                   },
                   "Leat", 2, 2},
        TypingCase{"Shift+Left selects back and typing replaces the selection", "Lewat", noFilter, {},
                   [](TypedCellText& t) {
                       t.move(Move::end, false);
                       // The anchor stays at 5 while the cursor goes back to 3, so "at" is
                       // selected and the "x" takes its place.
                       t.move(Move::left, true);
                       t.move(Move::left, true);
                       t.insert("x");
                   },
                   "Lewx", 4, 4},
        TypingCase{"a selection held with Shift keeps its anchor", "Lewat", noFilter, {},
                   [](TypedCellText& t) {
                       t.move(Move::home, false);
                       t.move(Move::right, true);
                       t.move(Move::end, true);
                   },
                   "Lewat", 5, 0},
        TypingCase{"a whole-number cell refuses a point and a letter, keeping its text and cursor", "12", wholeNumbers, {},
                   [](TypedCellText& t) {
                       // Drops the starting selection, so that the refused characters would be
                       // added after "12" rather than replace it.
                       t.move(Move::end, false);
                       t.insert(".");
                       t.insert("a");
                   },
                   "12", 2, 2},
        TypingCase{"a decimal cell takes one point only", "1", decimals, {},
                   [](TypedCellText& t) {
                       t.move(Move::end, false);
                       // "1." has to be accepted although it is not yet a finished number, or
                       // "1.5" could never be typed. The second point is refused and the cursor
                       // stays at 3.
                       t.insert(".");
                       t.insert("5");
                       t.insert(".");
                   },
                   "1.5", 3, 3},
        TypingCase{"a letters-only cell drops what falls outside and keeps the rest", "", letters, {},
                   [](TypedCellText& t) { t.insert("a1 b2"); }, "a b", 3, 3},
        TypingCase{"the length limit cuts what goes in", "ab", noFilter, 4,
                   [](TypedCellText& t) {
                       t.move(Move::end, false);
                       // Two places are left under the limit of 4, so "cd" goes in and "ef" is
                       // cut; the "g" after it finds no room.
                       t.insert("cdef");
                       t.insert("g");
                   },
                   "abcd", 4, 4},
        TypingCase{"Backspace takes a letter with its accent whole", "Re\xcc\x81", noFilter, {},
                   [](TypedCellText& t) {
                       t.move(Move::end, false);
                       // The text is R, e and a combining accent, three units long. One Backspace
                       // removes the last two together, so no accent is left hanging on the R.
                       t.erase(false);
                   },
                   "R", 1, 1},
        TypingCase{"word moves stop at the words' starts going back and their ends going on", "ok 3 hari", noFilter, {},
                   [](TypedCellText& t) {
                       t.move(Move::end, false);
                       // From 9 the cursor goes back to 5, the start of "hari", then to 3, the
                       // start of "3"; going on, it stops at 4, where "3" ends.
                       t.move(Move::wordLeft, false);
                       t.move(Move::wordLeft, false);
                       t.move(Move::wordRight, false);
                   },
                   "ok 3 hari", 4, 4},
        TypingCase{"an input method's commit replaces the character before the cursor", "sela", noFilter, {},
                   [](TypedCellText& t) {
                       t.move(Move::end, false);
                       // The offset counts from the cursor: one character starting one before it,
                       // the last "a", gives way to the accented letter.
                       t.replace(-1, 1, QString::fromUtf8("\xc3\xa1"));
                   },
                   "sel\xc3\xa1", 4, 4},
        TypingCase{"an edit the filter refuses leaves the selection as it was", "12", wholeNumbers, {},
                   [](TypedCellText& t) { t.insert("x"); }, "12", 2, 0},
        TypingCase{"a run of typing is undone in one step, back to the start and its selection", "abc", noFilter, {},
                   [](TypedCellText& t) {
                       t.insert("x");
                       t.insert("y");
                       // Takes back both letters and restores the selection 0 to 3; the second
                       // undo finds nothing more and changes nothing.
                       t.undo();
                       t.undo();
                   },
                   "abc", 3, 0},
        TypingCase{"a move between two typings makes them two steps", "abc", noFilter, {},
                   [](TypedCellText& t) {
                       t.insert("x");
                       // Ends the run of typing, so the undo removes only the "y" from "yx" and
                       // puts the cursor back at 0.
                       t.move(Move::home, false);
                       t.insert("y");
                       t.undo();
                   },
                   "x", 0, 0},
        TypingCase{"erasing after typing is a step of its own", "abc", noFilter, {},
                   [](TypedCellText& t) {
                       t.insert("x");
                       t.insert("y");
                       // The two erasings join into one step, so a single undo goes from the empty
                       // text back to "xy".
                       t.erase(false);
                       t.erase(false);
                       t.undo();
                   },
                   "xy", 2, 2},
        TypingCase{"a paste is a step of its own", "abc", noFilter, {},
                   [](TypedCellText& t) {
                       t.insert("x");
                       // The paste joins neither the typing before it nor the typing after it:
                       // "xyzw" goes back to "xyz", then to "x".
                       t.paste("yz");
                       t.insert("w");
                       t.undo();
                       t.undo();
                   },
                   "x", 1, 1},
        TypingCase{"redo gives back the change undone last, the cursor where the undo found it", "abc", noFilter, {},
                   [](TypedCellText& t) {
                       t.insert("x");
                       t.move(Move::home, false);
                       t.erase(true);
                       t.undo();
                       t.undo();
                       // The first undo left "x" with the cursor at 0 and the second went back to
                       // "abc", so redo returns to "x" at 0, not at 1 where typing had left it.
                       t.redo();
                   },
                   "x", 0, 0},
        TypingCase{"a change after an undo leaves nothing to redo", "abc", noFilter, {},
                   [](TypedCellText& t) {
                       t.insert("x");
                       t.undo();
                       // Typing over the restored "abc" discards the undone "x", so the redo below
                       // has nothing to bring back.
                       t.insert("z");
                       t.redo();
                   },
                   "z", 1, 1},
        TypingCase{"an edit the filter refuses leaves nothing to undo", "12", wholeNumbers, {},
                   [](TypedCellText& t) {
                       t.insert("x");
                       // Moves off the starting selection: had the refused "x" been recorded, the
                       // undo would bring back the selection 0 to 2.
                       t.move(Move::end, false);
                       t.undo();
                   },
                   "12", 2, 2},
        TypingCase{"a word is selected from inside it", "ok 3 hari", noFilter, {},
                   [](TypedCellText& t) { t.selectWordAt(6); }, "ok 3 hari", 9, 5},
        TypingCase{"a place just after a word's last letter selects that word", "ok 3 hari", noFilter, {},
                   [](TypedCellText& t) { t.selectWordAt(2); }, "ok 3 hari", 2, 0},
        TypingCase{"a place at a word's start selects that word", "ok 3 hari", noFilter, {},
                   [](TypedCellText& t) { t.selectWordAt(5); }, "ok 3 hari", 9, 5},
        TypingCase{"a word of an accented letter is selected whole", "Re\xcc\x81 ok", noFilter, {},
                   [](TypedCellText& t) { t.selectWordAt(1); }, "Re\xcc\x81 ok", 3, 0}));

}  // namespace
}  // namespace typed_cell_text_test
}  // namespace sk
