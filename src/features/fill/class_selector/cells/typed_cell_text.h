#pragma once

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

class QValidator;

namespace sk {

// The text of one line being typed, with its cursor and selection, and the rules of what may go
// in: a length limit and a filter (a validator that refuses an edit whole, or changes what goes
// in). It knows no widget; the table shows it and gives it the keys. An edit it refuses leaves
// text, cursor and selection as they were, as a line edit does. Changes are undone back to the
// starting text, and redone until the next change, in a line edit's steps: a run of typing, or of
// erasing, with no move between is one step; a paste is a step of its own.
class TypedCellText {
public:
    // Where a move of the cursor goes. Moves step over whole characters as a reader sees them
    // (a letter with its accents, an emoji).
    enum class Move { left, right, wordLeft, wordRight, home, end };

    // Starts with the whole text selected, so that typing replaces it. `filter` is not owned and
    // must outlive this.
    TypedCellText(QString text, std::optional<int> maxLength, const QValidator* filter);

    const QString& text() const { return text_; }
    int cursor() const { return cursor_; }
    // Where the selection started; the cursor is its other end. Equal to the cursor when none.
    int anchor() const { return anchor_; }
    bool hasSelection() const { return anchor_ != cursor_; }
    QString selectedText() const;

    // Replaces the selection (or inserts at the cursor) with `typed`, cut to the room the limit
    // leaves; true when the text changed.
    bool insert(const QString& typed);
    // The same for a paste, undone by itself.
    bool paste(const QString& pasted);
    // Backspace (back) or Delete (forward): the selection, else the character before or after the
    // cursor; true when the text changed.
    bool erase(bool forward);
    // An input method's change: `length` characters from `start` (relative to the cursor) replaced
    // by `committed`, the selection going first.
    bool replace(int start, int length, const QString& committed);
    // With `select` the selection's anchor stays where it was (Shift).
    void move(Move to, bool select);
    void setCursor(int position, bool select);
    void selectAll();
    // Selects the word (or the run of spaces or signs between words) at `position`; a place just
    // after a word's last letter belongs to that word.
    void selectWordAt(int position);

    bool canUndo() const { return !undone_.empty(); }
    bool canRedo() const { return !redone_.empty(); }
    // Each gives back the text, cursor and selection from before (after) one change; true when
    // there was one.
    bool undo();
    bool redo();

private:
    // What kind of change the last one was: the next of the same kind joins its undo step.
    enum class Run { none, typing, erasing };
    struct Step {
        QString text;
        int cursor;
        int anchor;
    };
    // Makes the latest state of `from` current and keeps the one it replaces in `kept`.
    void restore(std::vector<Step>& from, std::vector<Step>& kept);

    // Takes `edited` with the cursor at `position` if the limit and the filter let it in.
    bool take(QString edited, int position, Run run);
    bool replaced(int start, int length, const QString& committed, Run run);
    int selectionStart() const { return std::min(anchor_, cursor_); }
    int selectionEnd() const { return std::max(anchor_, cursor_); }

    QString text_;
    int cursor_ = 0;
    int anchor_ = 0;
    std::optional<int> maxLength_;
    const QValidator* filter_;
    // The states before each change taken, the latest last; and those undone, the latest undone last.
    std::vector<Step> undone_;
    std::vector<Step> redone_;
    Run run_ = Run::none;
};

}  // namespace sk
