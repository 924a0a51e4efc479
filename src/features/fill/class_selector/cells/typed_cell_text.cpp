/*
 * Keeps the state of a one-line edit: the text, a cursor, the anchor where its selection began,
 * and lists of steps for undo and redo. Insertions and deletions build an edited copy and hand it
 * to take(), which asks the filter, records the text before and swaps the new one in. Neighbouring
 * edits of the same run share one undo step; moving the cursor, selecting, undoing or redoing ends
 * the run.
 */
#include "features/fill/class_selector/cells/typed_cell_text.h"

#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace sk {
namespace {

// The next boundary of `type` after (or before) `position`, the text's ends included.
int boundaryFrom(const QString& text, int position, QTextBoundaryFinder::BoundaryType type, bool forward) {
    // In "ab cd" a word move on from 0 stops at 2 and the next at 5, passing 3 because a word only
    // starts there. Going back from 5 it stops at 3. With no boundary left the result is the
    // text's end or 0, which can be `position` itself.
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(position);
    for (;;) {
        const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        if (next < 0) return forward ? static_cast<int>(text.size()) : 0;
        // A word move stops at the start of a word going back, at its end going on, as a line
        // edit's does; a character move stops at every boundary.
        if (type != QTextBoundaryFinder::Word) return static_cast<int>(next);
        const auto reasons = finder.boundaryReasons();
        if (forward ? reasons.testFlag(QTextBoundaryFinder::EndOfItem) : reasons.testFlag(QTextBoundaryFinder::StartOfItem))
            return static_cast<int>(next);
    }
}

}  // namespace

// Anchor 0 and the cursor at the end select the whole starting text, so the first insertion
// replaces it. The starting text is neither checked by the filter nor cut to the limit.
TypedCellText::TypedCellText(QString text, std::optional<int> maxLength, const QValidator* filter)
    : text_(std::move(text)), cursor_(static_cast<int>(text_.size())), anchor_(0), maxLength_(maxLength), filter_(filter) {}

QString TypedCellText::selectedText() const { return text_.mid(selectionStart(), selectionEnd() - selectionStart()); }

bool TypedCellText::insert(const QString& typed) { return replaced(0, 0, typed, Run::typing); }

// With Run::none a paste gets an undo step of its own, and typing after it starts another.
bool TypedCellText::paste(const QString& pasted) { return replaced(0, 0, pasted, Run::none); }

bool TypedCellText::erase(bool forward) {
    if (hasSelection()) return replaced(0, 0, QString(), Run::erasing);
    // A grapheme can be several QChars, such as a letter with a combining accent, and goes as a
    // whole.
    const int other = boundaryFrom(text_, cursor_, QTextBoundaryFinder::Grapheme, forward);
    // At the text's end going forward, or at 0 going back, there is nothing to erase.
    if (other == cursor_) return false;
    QString edited = text_;
    edited.remove(std::min(other, cursor_), std::abs(other - cursor_));
    return take(std::move(edited), std::min(other, cursor_), Run::erasing);
}

// `start` counts from the cursor, or from the selection's start once the selection is removed: -1
// with length 1 replaces the QChar before it.
bool TypedCellText::replace(int start, int length, const QString& committed) {
    return replaced(start, length, committed, Run::typing);
}

bool TypedCellText::replaced(int start, int length, const QString& committed, Run run) {
    QString edited = text_;
    int position = cursor_;
    // The selection goes first, so the range and the room under the limit are measured on what is
    // left.
    if (hasSelection()) {
        edited.remove(selectionStart(), selectionEnd() - selectionStart());
        position = selectionStart();
    }
    const int from = std::clamp(position + start, 0, static_cast<int>(edited.size()));
    const int removed = std::clamp(length, 0, static_cast<int>(edited.size()) - from);
    edited.remove(from, removed);
    // What does not fit under the limit is cut from what goes in, as a line edit cuts a paste.
    QString added = committed;
    // With a limit of 5, "xyz" typed into "abcd" without a selection goes in as "x"; over a
    // selected "bc" all of it fits. The floor of 0 covers a text already past the limit.
    if (maxLength_) added.truncate(std::max<qsizetype>(0, *maxLength_ - edited.size()));
    edited.insert(from, added);
    // Typing the selected text over itself, or into a full text, changes nothing: the selection
    // collapses behind the insertion, and no undo step is made.
    if (edited == text_) {
        setCursor(static_cast<int>(from + added.size()), false);
        return false;
    }
    return take(std::move(edited), static_cast<int>(from + added.size()), run);
}

bool TypedCellText::take(QString edited, int position, Run run) {
    // Only Invalid refuses, so a half-typed Intermediate text stays. A validator may rewrite both
    // the text and the position, hence the comparison with the old text after it.
    if (filter_ && filter_->validate(edited, position) == QValidator::Invalid) return false;
    if (edited == text_) return false;
    // The text before goes to the undo list by a move, so a change costs no copy of it.
    if (run == Run::none || run != run_) undone_.push_back({std::move(text_), cursor_, anchor_});
    // The undone texts followed from the state this edit replaces, so they cannot be redone after
    // it.
    redone_.clear();
    // Remembered for the next edit: typing a, b and c in a row records only the text before a, and
    // one undo takes back all three.
    run_ = run;
    text_ = std::move(edited);
    cursor_ = anchor_ = std::clamp(position, 0, static_cast<int>(text_.size()));
    return true;
}

void TypedCellText::move(Move to, bool select) {
    // Without Shift a move across a selection lands at its side, as in a line edit.
    if (!select && hasSelection() && (to == Move::left || to == Move::right))
        return setCursor(to == Move::left ? selectionStart() : selectionEnd(), false);
    int position = cursor_;
    switch (to) {
        case Move::left: position = boundaryFrom(text_, cursor_, QTextBoundaryFinder::Grapheme, false); break;
        case Move::right: position = boundaryFrom(text_, cursor_, QTextBoundaryFinder::Grapheme, true); break;
        case Move::wordLeft: position = boundaryFrom(text_, cursor_, QTextBoundaryFinder::Word, false); break;
        case Move::wordRight: position = boundaryFrom(text_, cursor_, QTextBoundaryFinder::Word, true); break;
        case Move::home: position = 0; break;
        case Move::end: position = static_cast<int>(text_.size()); break;
    }
    // With `select` the anchor stays, so the selection grows or shrinks from it.
    setCursor(position, select);
}

void TypedCellText::setCursor(int position, bool select) {
    // Ends the run even when the cursor stays where it was, so the next typing can be undone
    // separately.
    run_ = Run::none;
    cursor_ = std::clamp(position, 0, static_cast<int>(text_.size()));
    if (!select) anchor_ = cursor_;
}

void TypedCellText::selectAll() {
    run_ = Run::none;
    anchor_ = 0;
    cursor_ = static_cast<int>(text_.size());
}

void TypedCellText::selectWordAt(int position) {
    position = std::clamp(position, 0, static_cast<int>(text_.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text_);
    finder.setPosition(position);
    const auto size = static_cast<int>(text_.size());
    const auto orEnd = [](qsizetype at, int otherwise) { return at < 0 ? otherwise : static_cast<int>(at); };
    int start = position;
    int end = position;
    // In "ab cd", 2 ends a word and selects "ab", 3 selects forward to "cd", and 4 lies inside a
    // word and looks both ways.
    if (finder.isAtBoundary() && position > 0 && finder.boundaryReasons().testFlag(QTextBoundaryFinder::EndOfItem)) {
        start = orEnd(finder.toPreviousBoundary(), 0);
    } else if (finder.isAtBoundary()) {
        end = orEnd(finder.toNextBoundary(), size);
    } else {
        start = orEnd(finder.toPreviousBoundary(), 0);
        // The search back moved the finder, so it is set again before looking forward.
        finder.setPosition(position);
        end = orEnd(finder.toNextBoundary(), size);
    }
    run_ = Run::none;
    anchor_ = start;
    cursor_ = end;
}

bool TypedCellText::undo() {
    if (undone_.empty()) return false;
    restore(undone_, redone_);
    return true;
}

bool TypedCellText::redo() {
    if (redone_.empty()) return false;
    restore(redone_, undone_);
    return true;
}

// `from` must not be empty. The current text, cursor and anchor move to `kept` before the step
// overwrites them, which lets the opposite call bring them back, selection included.
void TypedCellText::restore(std::vector<Step>& from, std::vector<Step>& kept) {
    run_ = Run::none;
    Step step = std::move(from.back());
    from.pop_back();
    kept.push_back({std::move(text_), cursor_, anchor_});
    text_ = std::move(step.text);
    cursor_ = step.cursor;
    anchor_ = step.anchor;
}

}  // namespace sk
